#pragma once

#include <memory>

#include "playback/OutputDevice.h"

namespace tonelark {

// The outputs there are, in the order they are tried.
enum class OutputKind { PipeWire, Pulse, Sdl };

// Which outputs to try, from the environment: TONELARK_AUDIO (`pipewire`, `pulse` or
// `sdl`) names the only one; else SDL_AUDIODRIVER set to one of SDL's drivers means SDL;
// else PipeWire natively where its daemon has a socket, then a PulseAudio server, then
// SDL. `pipeWireSocket` tells whether PipeWire's socket is there; outputs this build
// lacks are left out.
struct OutputChoice {
    OutputKind kinds[3] = {OutputKind::Sdl, OutputKind::Sdl, OutputKind::Sdl};
    int count = 0;
};
OutputChoice chooseOutputs(const char* forced, const char* sdlDriver, bool pipeWireSocket);

// Whether a PipeWire daemon's socket is where its clients look for it:
// $PIPEWIRE_REMOTE (default `pipewire-0`) in $PIPEWIRE_RUNTIME_DIR, else in
// $XDG_RUNTIME_DIR, unless it is a path of its own.
bool pipeWireSocketExists();

// The first output of the environment's choice that opens, not yet pulling from
// `source`; null when none does.
std::unique_ptr<OutputDevice> openOutput(OutputDevice::Source source, void* context);

}  // namespace tonelark
