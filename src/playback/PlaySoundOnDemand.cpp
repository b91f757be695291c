// sndPlaySoundA for the program: the player itself is a module loaded at the first
// request that has something to play (see PlayerModule).
#include "playback/PlaySound.h"
#include "playback/PlayerModule.h"

namespace tonelark {

namespace {

PlayerModule& player() {
    static PlayerModule module(PlayerModule::defaultCandidates());
    return module;
}

}  // namespace

bool sndPlaySoundA(const std::string& name, std::uint32_t flags) {
    return player().request(name, flags);
}

bool sndPlaySoundFrom(const std::string& name, std::uint32_t flags, std::int64_t startFrame) {
    return player().request(name, flags, startFrame);
}

SoundPosition currentSoundPosition() {
    return player().position();
}

void setPlaybackLevel(float gain) {
    player().setLevel(gain);
}

}  // namespace tonelark
