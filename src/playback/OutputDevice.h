#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "playback/DeviceFormat.h"

namespace tonelark {

class PulseOutput;

// The system's default audio output, in 32-bit float frames, at the rate it runs at.
// On Linux a PulseAudio server (or PipeWire's) is talked to directly, unless
// SDL_AUDIODRIVER names one of SDL's drivers; everywhere else, and when there is no
// such server, it is SDL's. SDL is initialised for audio only, with its signal
// handlers left out so that Ctrl+C and kill still end the program. The device pulls
// frames from `Source` on a thread of its own. Lockable: while locked, the source is
// not being called.
class OutputDevice {
  public:
    // Called on SDL's audio thread; must fill `frames` whole frames.
    using Source = void (*)(void* context, float* frames, std::size_t frameCount);

    OutputDevice();
    OutputDevice(const OutputDevice&) = delete;
    OutputDevice& operator=(const OutputDevice&) = delete;
    ~OutputDevice();

    // Opens the default output, paused; false (and nothing open) when there is none.
    bool open(Source source, void* context);
    void start();
    void close();

    bool isOpen() const { return device_ != 0 || pulse_ != nullptr; }
    // True once an open device has gone away (unplugged, server gone, write failure).
    bool isLost() const;
    const DeviceFormat& format() const { return format_; }
    // Frames the device holds after taking them before they are heard: its period, or
    // the sound server's buffer.
    std::int64_t bufferedFrames() const { return bufferedFrames_; }

    void lock();
    void unlock();

    // How soon what a take-back gives back is written over, for what that replaces: a
    // new sound must lose none of its start; a new level arriving late costs at most a
    // part of its ramp, and is worth hearing sooner.
    enum class Rewrite { NewSound, NewLevel };

    // Locked: takes back what was written to the output but will not have been heard
    // by the time new frames reach it (no more than the latest `mostFrames`), so that
    // the frames pulled next replace it at once instead of queueing behind it. Returns
    // how many frames came back; the first `copyFrames` of them go to `frames`. 0 for
    // an output that cannot do this (SDL's): there the frames pulled next follow what
    // was written.
    std::size_t takeBack(float* frames, std::size_t copyFrames, std::size_t mostFrames,
                         Rewrite rewrite);
    // Whether takeBack can give anything back.
    bool takesBack() const { return pulse_ != nullptr; }

  private:
    static void pull(void* self, Uint8* stream, int bytes);
    bool openSdl();

    std::unique_ptr<PulseOutput> pulse_;
    SDL_AudioDeviceID device_ = 0;
    DeviceFormat format_;
    std::size_t channels_ = 2;
    std::int64_t bufferedFrames_ = 0;
    Source source_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace tonelark
