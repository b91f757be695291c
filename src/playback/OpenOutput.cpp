/*
 * Decides from the environment which sound outputs to try and in what order, then opens them one
 * at a time. chooseOutputs lists only kinds this build has, pipeWireSocketExists tells it whether
 * a PipeWire daemon is listening, and openOutput returns the first output whose open succeeds.
 */
#include "playback/OpenOutput.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/PathRules.h"
#include "playback/SdlOutput.h"
#if defined(TONELARK_HAVE_PULSE)
#include "playback/PulseOutput.h"
#endif
#if defined(TONELARK_HAVE_PIPEWIRE)
#include "playback/PipeWireOutput.h"
#endif

namespace tonelark {

namespace {

bool isSet(const char* value) {
    return value != nullptr && *value != '\0';
}

// Whether this build was compiled with the kind's output; SDL is always built in.
bool built(OutputKind kind) {
    switch (kind) {
        case OutputKind::PipeWire:
#if defined(TONELARK_HAVE_PIPEWIRE)
            return true;
#else
            return false;
#endif
        case OutputKind::Pulse:
#if defined(TONELARK_HAVE_PULSE)
            return true;
#else
            return false;
#endif
        case OutputKind::Sdl:
            return true;
    }
    return false;
}

std::unique_ptr<OutputDevice> makeOutput(OutputKind kind) {
    switch (kind) {
#if defined(TONELARK_HAVE_PIPEWIRE)
        case OutputKind::PipeWire:
            return std::make_unique<PipeWireOutput>();
#endif
#if defined(TONELARK_HAVE_PULSE)
        case OutputKind::Pulse:
            return std::make_unique<PulseOutput>();
#endif
        // Covers SDL and any kind this build lacks, though chooseOutputs never lists one.
        default:
            return std::make_unique<SdlOutput>();
    }
}

}  // namespace

OutputChoice chooseOutputs(const char* forced, const char* sdlDriver, bool pipeWireSocket) {
    OutputChoice choice;
    const auto add = [&](OutputKind kind) {
        if (built(kind)) choice.kinds[choice.count++] = kind;
    };
    // A TONELARK_AUDIO value other than the three names counts as unset and falls through to the
    // later cases.
    const std::string name = isSet(forced) ? forced : "";
    if (name == "pipewire") {
        // A forced output this build lacks leaves the list empty, so openOutput then gives null.
        add(OutputKind::PipeWire);
    } else if (name == "pulse") {
        add(OutputKind::Pulse);
    } else if (name == "sdl" || isSet(sdlDriver)) {
        // SDL_AUDIODRIVER=pulseaudio or pipewire is SDL's own way to the same servers.
        add(OutputKind::Sdl);
    } else {
        // PipeWire is tried only where it runs: connecting costs a thread and a context.
        if (pipeWireSocket) add(OutputKind::PipeWire);
        add(OutputKind::Pulse);
        add(OutputKind::Sdl);
    }
    return choice;
}

bool pipeWireSocketExists() {
    const char* remote = std::getenv("PIPEWIRE_REMOTE");
    const std::string name = isSet(remote) ? remote : "pipewire-0";
    std::string path = name;
    // A name starting with '/' is a path of its own; any other is looked up in the runtime folder.
    if (name.front() != '/') {
        const char* folder = std::getenv("PIPEWIRE_RUNTIME_DIR");
        if (!isSet(folder)) folder = std::getenv("XDG_RUNTIME_DIR");
        if (!isSet(folder)) return false;
        path = joinPath(folder, name);
    }
    struct stat facts {};
    // Only a socket counts; a missing path or a plain file gives false.
    return ::stat(path.c_str(), &facts) == 0 && S_ISSOCK(facts.st_mode);
}

std::unique_ptr<OutputDevice> openOutput(OutputDevice::Source source, void* context) {
    const OutputChoice choice = chooseOutputs(
        std::getenv("TONELARK_AUDIO"), std::getenv("SDL_AUDIODRIVER"), pipeWireSocketExists());
    for (int i = 0; i < choice.count; ++i) {
        std::unique_ptr<OutputDevice> output = makeOutput(choice.kinds[i]);
        // An output that fails to open is destroyed when the loop moves on; the one returned is
        // open but not started.
        if (output->open(source, context)) return output;
    }
    return nullptr;
}

}  // namespace tonelark
