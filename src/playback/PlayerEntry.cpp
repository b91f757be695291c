#include "playback/PlayerEntry.h"

#include <string>

#include "playback/PlaySound.h"

#if defined(_WIN32)
#define TONELARK_PLAYER_EXPORT __declspec(dllexport)
#else
#define TONELARK_PLAYER_EXPORT __attribute__((visibility("default")))
#endif

extern "C" TONELARK_PLAYER_EXPORT int tonelark_sndPlaySound(const char* name, std::size_t length,
                                                            std::uint32_t flags) {
    // An exception must not unwind into the loader's C call; a request that could not
    // even be queued (out of memory) plays nothing.
    try {
        const std::string copy = name == nullptr ? std::string() : std::string(name, length);
        return tonelark::sndPlaySoundA(copy, flags) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
