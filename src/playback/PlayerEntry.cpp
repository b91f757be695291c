#include "playback/PlayerEntry.h"

#include <string>

#include "playback/PlaySound.h"

#if defined(_WIN32)
#define TONELARK_PLAYER_EXPORT __declspec(dllexport)
#else
#define TONELARK_PLAYER_EXPORT __attribute__((visibility("default")))
#endif

extern "C" TONELARK_PLAYER_EXPORT int tonelark_playFrom(const char* name, std::size_t length,
                                                        std::uint32_t flags,
                                                        std::int64_t startFrame) {
    // An exception must not unwind into the loader's C call; a request that could not
    // even be queued (out of memory) plays nothing.
    try {
        const std::string copy = name == nullptr ? std::string() : std::string(name, length);
        return tonelark::sndPlaySoundFrom(copy, flags, startFrame) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

extern "C" TONELARK_PLAYER_EXPORT int tonelark_soundPosition(std::int64_t* frame) {
    const tonelark::SoundPosition position = tonelark::currentSoundPosition();
    if (frame != nullptr) *frame = position.frame;
    return position.playing ? 1 : 0;
}

extern "C" TONELARK_PLAYER_EXPORT void tonelark_setLevel(float gain) {
    tonelark::setPlaybackLevel(gain);
}
