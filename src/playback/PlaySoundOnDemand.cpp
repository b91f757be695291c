// sndPlaySoundA for the program: the player itself is a module loaded at the first
// request that has something to play (see PlayerModule).
#include "playback/PlaySound.h"
#include "playback/PlayerModule.h"

namespace tonelark {

bool sndPlaySoundA(const std::string& name, std::uint32_t flags) {
    static PlayerModule player(PlayerModule::defaultCandidates());
    return player.request(name, flags);
}

}  // namespace tonelark
