/*
 * Checks compositorDrawsTitleBars against a Wayland server the test runs itself. FakeCompositor
 * creates a display and binds a Unix socket at a temporary path. It hands the socket's descriptor
 * to the display and announces wl_compositor and xdg_wm_base, plus the decoration manager when
 * asked. It then dispatches clients on its own thread until destroyed. One test expects the
 * probe's answer to match whether the decoration manager was announced; the other asks at a path
 * where nothing listens and expects no answer.
 */
#include "app/wayland/CompositorDecorations.h"

#include <wayland-server.h>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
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

// Every global binds through this. It only creates a resource of the interface passed as data,
// with no implementation attached, so the client's bind succeeds.
void bindGlobal(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
    wl_resource_create(client, static_cast<const wl_interface*>(data), static_cast<int>(version),
                       id);
}

// A compositor of the test's own, listening on a socket at `path`, serving its clients on
// a thread until it goes.
class FakeCompositor {
  public:
    FakeCompositor(const std::string& path, bool offersDecorations) {
        display_ = wl_display_create();
        listening_ = listen(path);
        // The display is given the descriptor only if bind and listen both succeeded. listening_
        // then records whether the display accepted it, and the destructor relies on that to
        // decide who closes it.
        if (listening_) listening_ = wl_display_add_socket_fd(display_, listener_) == 0;
        for (const wl_interface* global : {&kCompositor, &kShell})
            wl_global_create(display_, global, 1, const_cast<wl_interface*>(global), bindGlobal);
        if (offersDecorations)
            wl_global_create(display_, &kDecorationManager, 1,
                             const_cast<wl_interface*>(&kDecorationManager), bindGlobal);
        // Started only after every global is created, so the serve loop never runs against a
        // display still being filled in.
        thread_ = std::thread([this] { serve(); });
    }
    ~FakeCompositor() {
        // serve checks stop_ on each pass and each dispatch waits at most 20 ms, so join returns
        // shortly after this.
        stop_ = true;
        thread_.join();
        wl_display_destroy(display_);  // closes the listening socket it was given
        // If the display never took the descriptor, the test still owns it; the >= 0 check skips a
        // socket() that failed.
        if (!listening_ && listener_ >= 0) close(listener_);
    }
    bool listening() const { return listening_; }

  private:
    bool listen(const std::string& path) {
        listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path must hold the path plus its terminating null, so a path of sizeof sun_path
        // bytes or more is refused; the memcpy below copies size()+1 bytes to include the null.
        if (listener_ < 0 || path.size() >= sizeof address.sun_path) return false;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        return bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
               ::listen(listener_, 4) == 0;
    }

    // wl_display_run would miss a terminate that comes before it starts.
    void serve() {
        while (!stop_) {
            // The loop is driven by hand, so queued events are flushed to clients before each
            // wait.
            wl_display_flush_clients(display_);
            wl_event_loop_dispatch(wl_display_get_event_loop(display_), 20);
        }
    }

    std::atomic<bool> stop_ = false;
    wl_display* display_ = nullptr;
    int listener_ = -1;
    bool listening_ = false;
    std::thread thread_;
};

TEST(CompositorDecorationsTest, TellsWhetherTheCompositorOffersServerSideDecorations) {
    // Each pass gets its own folder and compositor, so the two answers never come from the same
    // server.
    for (bool offers : {false, true}) {
        SCOPED_TRACE(offers ? "offers them" : "leaves them to the client");
        TempFolder folder;
        const std::string socket = (folder.path() / "compositor").string();
        FakeCompositor compositor(socket, offers);
        ASSERT_TRUE(compositor.listening());
        EXPECT_EQ(compositorDrawsTitleBars(socket.c_str()), std::optional<bool>(offers));
    }
}

TEST(CompositorDecorationsTest, NoCompositorNoAnswer) {
    TempFolder folder;
    FakeCompositor compositor((folder.path() / "compositor").string(), true);
    ASSERT_TRUE(compositor.listening());
    // A compositor is running, but at another path, so the probe must report no answer rather than
    // false.
    EXPECT_EQ(compositorDrawsTitleBars((folder.path() / "elsewhere").string().c_str()),
              std::nullopt);
}

}  // namespace
}  // namespace tonelark
