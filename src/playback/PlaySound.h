#pragma once

#include <cstdint>
#include <string>

// The player's interface to the program. It has two implementations, chosen at link time:
// - PlaySound.cpp (in tonelark_playback) is the player itself; the tests and benchmarks
//   link it directly, and the player module (tonelark_player) wraps it;
// - PlaySoundOnDemand.cpp (in tonelark_playback_loader) is what the program links: it
//   loads the player module at the first request that has something to play and forwards
//   every call to it, so that the sound libraries stay off the program's start.

namespace tonelark {

// Flags of a play request, with the values of the Windows Multimedia interface.
inline constexpr std::uint32_t SND_ASYNC = 1;      // return at once; play in the background
inline constexpr std::uint32_t SND_NODEFAULT = 2;  // no stand-in sound for a name that cannot play
inline constexpr std::uint32_t SND_LOOP = 8;       // repeat until the next request

// Asks the process-wide player to play the WAV file `name` (a path, passed to the file
// system byte for byte), or nothing for the empty name. Every request first ends the
// sound that is playing. A name that cannot be played gives silence; there is never a
// stand-in sound, with or without SND_NODEFAULT. With SND_ASYNC the call returns at
// once; without it (and without SND_LOOP) it returns once the sound has played out.
// The name is copied: the caller may release it as soon as the call returns.
// The result says only whether a name was given.
bool sndPlaySoundA(const std::string& name, std::uint32_t flags);

// The same request for a sound that starts at the file's frame `startFrame` and plays to
// the file's end; with SND_LOOP it then repeats the whole file from its first frame.
bool sndPlaySoundFrom(const std::string& name, std::uint32_t flags, std::int64_t startFrame);

// What is being heard of the latest request's sound: whether it is still sounding, and
// the file's frame heard now (-1 while not yet known). Answers at once.
struct SoundPosition {
    bool playing = false;
    std::int64_t frame = -1;
};
SoundPosition currentSoundPosition();

// The gain, 0 to 1, of every sound from now on, the one playing included.
void setPlaybackLevel(float gain);

}  // namespace tonelark
