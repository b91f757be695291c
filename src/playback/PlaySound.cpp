/*
 * Implements the program's playback interface on the process-wide SoundPlayer: each call forwards
 * to it, and the position is copied field by field into SoundPosition.
 */
#include "playback/PlaySound.h"

#include "playback/SoundPlayer.h"

namespace tonelark {

bool sndPlaySoundA(const std::string& name, std::uint32_t flags) {
    return SoundPlayer::instance().request(name, flags);
}

bool sndPlaySoundFrom(const std::string& name, std::uint32_t flags, std::int64_t startFrame) {
    return SoundPlayer::instance().request(name, flags, startFrame);
}

SoundPosition currentSoundPosition() {
    const SoundPlayer::Position position = SoundPlayer::instance().position();
    return {position.playing, position.frame};
}

void setPlaybackLevel(float gain) {
    SoundPlayer::instance().setLevel(gain);
}

}  // namespace tonelark
