/*
 * Tests two functions of the output chooser: chooseOutputs, which turns a forced output name, an
 * SDL driver name and whether a PipeWire socket was found into an ordered list of outputs to try,
 * and pipeWireSocketExists, which looks for PipeWire's socket through environment variables. The
 * first test feeds chooseOutputs its arguments straight from a table. The second builds a
 * temporary folder holding a bound Unix socket, a second socket under another name and a plain
 * file named like the socket. Each case then sets three variables through ScopedVariable, which
 * puts back their earlier values when the case's scope ends.
 */
#include "playback/OpenOutput.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace tonelark {
namespace {

using Kinds = std::vector<OutputKind>;

// Copies the `count` entries of the choice's array into a vector, so that a whole order can be
// compared with EXPECT_EQ.
Kinds kindsOf(const OutputChoice& choice) {
    return Kinds(choice.kinds, choice.kinds + choice.count);
}

TEST(OpenOutputTest, TheEnvironmentChoosesWhichOutputsAreTried) {
    struct Case {
        const char* name;
        const char* forced;  // TONELARK_AUDIO
        const char* sdlDriver;
        bool pipeWireSocket;
        Kinds expected;
    };
    const Kinds all = {OutputKind::PipeWire, OutputKind::Pulse, OutputKind::Sdl};
    const Kinds noPipeWire = {OutputKind::Pulse, OutputKind::Sdl};
    // Read together, the cases show that a known forced name wins over everything, that a named
    // SDL driver narrows the list to SDL alone, and that empty strings and an unknown forced name
    // count as unset.
    const Case cases[] = {
        {"PipeWire running: native first", nullptr, nullptr, true, all},
        {"no PipeWire: PulseAudio, then SDL", nullptr, nullptr, false, noPipeWire},
        {"empty settings count as unset", "", "", true, all},
        {"an SDL driver named: SDL alone", nullptr, "disk", true, {OutputKind::Sdl}},
        {"forced PipeWire: nothing else", "pipewire", nullptr, false, {OutputKind::PipeWire}},
        {"forced PulseAudio, even beside PipeWire", "pulse", nullptr, true, {OutputKind::Pulse}},
        {"forced SDL", "sdl", nullptr, true, {OutputKind::Sdl}},
        {"forcing wins over an SDL driver", "pipewire", "disk", true, {OutputKind::PipeWire}},
        {"an unknown name is ignored", "jack", nullptr, true, all},
        {"an unknown name leaves SDL's driver its say", "jack", "dummy", true, {OutputKind::Sdl}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kindsOf(chooseOutputs(c.forced, c.sdlDriver, c.pipeWireSocket)), c.expected);
    }
}

namespace fs = std::filesystem;

// Sets an environment variable (or unsets it, for nullopt) until the end of the scope.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        // The earlier value is copied into a string before setenv runs, since the pointer getenv
        // returns may not survive the change.
        if (const char* before = std::getenv(name)) before_ = before;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable() {
        // A variable that was unset before leaves `before_` empty, so the destructor unsets it
        // again rather than setting it to an empty value.
        if (before_) {
            setenv(name_, before_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    // Only the pointer is kept, so the caller's name must outlive the object; here every name is a
    // string literal.
    const char* name_;
    std::optional<std::string> before_;
};

// A listening Unix socket at `path`, as a daemon makes; -1 on failure.
int listenAt(const fs::path& path) {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The value-initialized address keeps its last byte zero, so the copied path always ends in a
    // terminator.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // The bind creates the socket file at `path`, which is what pipeWireSocketExists looks for.
    if (socket < 0 || bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return -1;
    return socket;
}

TEST(OpenOutputTest, PipeWireIsFoundWhereItsClientsLookForIt) {
    std::string pattern = (fs::temp_directory_path() / "tonelark-socket-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, so `pattern` becomes the new folder's path; data()
    // gives the writable buffer it needs.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const fs::path other = folder / "other";
    fs::create_directory(other);
    const int daemon = listenAt(folder / "pipewire-0");
    const int named = listenAt(other / "named");
    ASSERT_GE(daemon, 0);
    ASSERT_GE(named, 0);
    // A regular file under the socket's usual name, so that cases pointing at `other` check the
    // file's type and not merely that something is there.
    std::ofstream(other / "pipewire-0") << "not a socket";

    struct Case {
        const char* name;
        std::optional<std::string> runtime;  // PIPEWIRE_RUNTIME_DIR
        std::optional<std::string> xdg;      // XDG_RUNTIME_DIR
        std::optional<std::string> remote;   // PIPEWIRE_REMOTE
        bool found;
    };
    // The expectations show that PIPEWIRE_RUNTIME_DIR, when set, is searched instead of
    // XDG_RUNTIME_DIR and not before it, that a PIPEWIRE_REMOTE name replaces pipewire-0 inside
    // the chosen folder, and that a remote given as a path is used as it stands.
    const Case cases[] = {
        {"in PipeWire's runtime folder", folder.string(), std::nullopt, std::nullopt, true},
        {"in the session's runtime folder", std::nullopt, folder.string(), std::nullopt, true},
        {"PipeWire's folder before the session's", other.string(), folder.string(), std::nullopt,
         false},
        {"a remote by name", folder.string(), std::nullopt, "named", false},
        {"a remote by name in its folder", other.string(), std::nullopt, "named", true},
        {"a remote by path, wherever the folders are", std::nullopt, std::nullopt,
         (other / "named").string(), true},
        {"no folder at all", std::nullopt, std::nullopt, std::nullopt, false},
        {"a file that is not a socket", other.string(), std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that each case starts from the environment the test began
        // with; they are destroyed in reverse order at each iteration's end.
        const ScopedVariable runtime("PIPEWIRE_RUNTIME_DIR", c.runtime);
        const ScopedVariable xdg("XDG_RUNTIME_DIR", c.xdg);
        const ScopedVariable remote("PIPEWIRE_REMOTE", c.remote);
        EXPECT_EQ(pipeWireSocketExists(), c.found);
    }
    ::close(daemon);
    ::close(named);
    // Deletes both socket files and the plain file along with the folder, after their descriptors
    // are closed.
    fs::remove_all(folder);
}

}  // namespace
}  // namespace tonelark
