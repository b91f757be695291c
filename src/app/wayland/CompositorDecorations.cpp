#include "app/wayland/CompositorDecorations.h"

#ifdef TONELARK_HAVE_WAYLAND_CLIENT
#include <wayland-client.h>

#include <cstdint>
#include <cstring>
#endif

namespace tonelark {

#ifdef TONELARK_HAVE_WAYLAND_CLIENT

namespace {

void noteGlobal(void* data, wl_registry* /*registry*/, std::uint32_t /*name*/,
                const char* interface, std::uint32_t /*version*/) {
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) *static_cast<bool*>(data) = true;
}

void ignoreRemovedGlobal(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

const wl_registry_listener kRegistryListener = {noteGlobal, ignoreRemovedGlobal};

}  // namespace

std::optional<bool> compositorDrawsTitleBars(const char* displayName) {
    wl_display* display = wl_display_connect(displayName);
    if (display == nullptr) return std::nullopt;
    bool offered = false;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &offered);
    // The compositor sends every global before it answers the round trip.
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!answered) return std::nullopt;
    return offered;
}

#else

std::optional<bool> compositorDrawsTitleBars(const char* /*displayName*/) {
    return std::nullopt;
}

#endif

}  // namespace tonelark
