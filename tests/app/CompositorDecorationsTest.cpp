/*
 * Checks compositorDrawsTitleBars against a Wayland compositor the test runs itself.
 * FakeCompositor points XDG_RUNTIME_DIR at a private folder, opens an automatically named socket
 * there, and announces wl_compositor, xdg_wm_base and, when asked, the decoration manager. It then
 * dispatches clients on its own thread. The probe must answer exactly whether the manager was
 * announced, and must give no answer for a name nothing listens on.
 */
#include "app/CompositorDecorations.h"

#include <wayland-server.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "support/TempFolder.h"

namespace tonelark {
namespace {

// Interfaces as a compositor announces them; the probe reads nothing but their names.
const wl_interface kDecorationManager = {"zxdg_decoration_manager_v1", 1, 0, nullptr, 0, nullptr};
const wl_interface kShell = {"xdg_wm_base", 1, 0, nullptr, 0, nullptr};
const wl_interface kCompositor = {"wl_compositor", 1, 0, nullptr, 0, nullptr};

// Shared bind handler: data is the wl_interface given to wl_global_create, so each bound resource
// gets the interface and version the client asked for.
void bindGlobal(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
    wl_resource_create(client, static_cast<const wl_interface*>(data), static_cast<int>(version),
                       id);
}

// A compositor of the test's own, on a socket in a runtime folder of its own, serving its
// clients on a thread until it goes.
class FakeCompositor {
  public:
    FakeCompositor(const std::string& runtimeFolder, bool offersDecorations) {
        const char* previous = std::getenv("XDG_RUNTIME_DIR");
        if (previous != nullptr) previousRuntime_ = previous;
        // Set before the socket is added, because wl_display_add_socket_auto creates the socket in
        // this folder.
        setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
        display_ = wl_display_create();
        const char* socket = wl_display_add_socket_auto(display_);
        if (socket != nullptr) socket_ = socket;
        for (const wl_interface* global : {&kCompositor, &kShell})
            wl_global_create(display_, global, 1, const_cast<wl_interface*>(global), bindGlobal);
        if (offersDecorations)
            wl_global_create(display_, &kDecorationManager, 1,
                             const_cast<wl_interface*>(&kDecorationManager), bindGlobal);
        thread_ = std::thread([this] { serve(); });
    }
    ~FakeCompositor() {
        stop_ = true;
        // Joined before wl_display_destroy, since serve() keeps dispatching on display_ until it
        // sees stop_.
        thread_.join();
        wl_display_destroy(display_);
        if (previousRuntime_)
            setenv("XDG_RUNTIME_DIR", previousRuntime_->c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
    }
    const std::string& socket() const { return socket_; }

  private:
    // wl_display_run would miss a terminate that comes before it starts.
    void serve() {
        while (!stop_) {
            wl_display_flush_clients(display_);
            // The 20 ms timeout bounds how long the loop can take to notice stop_ once the
            // destructor sets it.
            wl_event_loop_dispatch(wl_display_get_event_loop(display_), 20);
        }
    }

    std::atomic<bool> stop_ = false;
    // Empty when the variable was unset, so the destructor unsets it again rather than leaving the
    // test's folder in place.
    std::optional<std::string> previousRuntime_;
    wl_display* display_ = nullptr;
    std::string socket_;
    std::thread thread_;
};

TEST(CompositorDecorationsTest, TellsWhetherTheCompositorOffersServerSideDecorations) {
    for (bool offers : {false, true}) {
        SCOPED_TRACE(offers ? "offers them" : "leaves them to the client");
        TempFolder runtime;
        std::filesystem::permissions(runtime.path(), std::filesystem::perms::owner_all);
        FakeCompositor compositor(runtime.string(), offers);
        ASSERT_FALSE(compositor.socket().empty());
        EXPECT_EQ(compositorDrawsTitleBars(compositor.socket().c_str()),
                  std::optional<bool>(offers));
    }
}

// The compositor still runs here, so the empty answer can come only from the name, which has no
// socket behind it.
TEST(CompositorDecorationsTest, NoCompositorNoAnswer) {
    TempFolder runtime;
    FakeCompositor compositor(runtime.string(), true);
    EXPECT_EQ(compositorDrawsTitleBars("no-compositor-here"), std::nullopt);
}

}  // namespace
}  // namespace tonelark
