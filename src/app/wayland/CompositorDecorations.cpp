#include "app/wayland/CompositorDecorations.h"

#ifdef TONELARK_HAVE_WAYLAND_CLIENT
#include <dlfcn.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstring>
#endif

namespace tonelark {

#ifdef TONELARK_HAVE_WAYLAND_CLIENT

namespace {

// The client library is loaded only when asked, that is on Wayland, where Qt's own Wayland
// plugin has loaded it already: on X11 it stays off the program's start. Its header's
// inline helpers would bind to it at link time, so the few calls they make are spelled
// out here through the loaded entries.
struct WaylandClient {
    void* library = nullptr;
    wl_display* (*connect)(const char*) = nullptr;
    void (*disconnect)(wl_display*) = nullptr;
    int (*roundtrip)(wl_display*) = nullptr;
    wl_proxy* (*marshalFlags)(wl_proxy*, std::uint32_t, const wl_interface*, std::uint32_t,
                              std::uint32_t, ...) = nullptr;
    int (*addListener)(wl_proxy*, void (**)(void), void*) = nullptr;
    std::uint32_t (*version)(wl_proxy*) = nullptr;
    void (*destroy)(wl_proxy*) = nullptr;
    const wl_interface* registryInterface = nullptr;

    bool complete() const {
        return connect && disconnect && roundtrip && marshalFlags && addListener && version &&
               destroy && registryInterface;
    }
};

template <typename Entry>
void find(void* library, const char* name, Entry& entry) {
    entry = reinterpret_cast<Entry>(dlsym(library, name));
}

// Loaded once and kept: the library is the one Qt's Wayland plugin uses.
const WaylandClient* waylandClient() {
    static const WaylandClient loaded = [] {
        WaylandClient client;
        client.library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
        if (client.library == nullptr) return client;
        find(client.library, "wl_display_connect", client.connect);
        find(client.library, "wl_display_disconnect", client.disconnect);
        find(client.library, "wl_display_roundtrip", client.roundtrip);
        find(client.library, "wl_proxy_marshal_flags", client.marshalFlags);
        find(client.library, "wl_proxy_add_listener", client.addListener);
        find(client.library, "wl_proxy_get_version", client.version);
        find(client.library, "wl_proxy_destroy", client.destroy);
        client.registryInterface =
            static_cast<const wl_interface*>(dlsym(client.library, "wl_registry_interface"));
        return client;
    }();
    return loaded.complete() ? &loaded : nullptr;
}

void noteGlobal(void* data, wl_registry* /*registry*/, std::uint32_t /*name*/,
                const char* interface, std::uint32_t /*version*/) {
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) *static_cast<bool*>(data) = true;
}

void ignoreRemovedGlobal(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

const wl_registry_listener kRegistryListener = {noteGlobal, ignoreRemovedGlobal};

}  // namespace

std::optional<bool> compositorDrawsTitleBars(const char* displayName) {
    const WaylandClient* client = waylandClient();
    if (client == nullptr) return std::nullopt;
    wl_display* display = client->connect(displayName);
    if (display == nullptr) return std::nullopt;
    bool offered = false;
    // wl_display_get_registry and wl_registry_add_listener, as the header defines them.
    auto* displayProxy = reinterpret_cast<wl_proxy*>(display);
    wl_proxy* registry =
        client->marshalFlags(displayProxy, WL_DISPLAY_GET_REGISTRY, client->registryInterface,
                             client->version(displayProxy), 0, nullptr);
    client->addListener(
        registry,
        reinterpret_cast<void (**)(void)>(const_cast<wl_registry_listener*>(&kRegistryListener)),
        &offered);
    // The compositor sends every global before it answers the round trip.
    const bool answered = client->roundtrip(display) >= 0;
    client->destroy(registry);
    client->disconnect(display);
    if (!answered) return std::nullopt;
    return offered;
}

#else

std::optional<bool> compositorDrawsTitleBars(const char* /*displayName*/) {
    return std::nullopt;
}

#endif

}  // namespace tonelark
