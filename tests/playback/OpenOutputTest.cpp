#include "playback/OpenOutput.h"

#include <gtest/gtest.h>

#include <vector>

namespace tonelark {
namespace {

using Kinds = std::vector<OutputKind>;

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

}  // namespace
}  // namespace tonelark
