#include "playback/PlaySound.h"

#include "playback/SoundPlayer.h"

namespace tonelark {

bool sndPlaySoundA(const std::string& name, std::uint32_t flags) {
    return SoundPlayer::instance().request(name, flags);
}

}  // namespace tonelark
