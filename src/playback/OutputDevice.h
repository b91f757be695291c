#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "playback/DeviceFormat.h"

namespace tonelark {

// The system's default audio output through SDL, in 32-bit float frames. SDL is
// initialised for audio only, with its signal handlers left out so that Ctrl+C and
// kill still end the program. The device pulls frames from `Source` on SDL's own
// thread. Lockable: while locked, the source is not being called.
class OutputDevice {
  public:
    // Called on SDL's audio thread; must fill `frames` whole frames.
    using Source = void (*)(void* context, float* frames, std::size_t frameCount);

    OutputDevice() = default;
    OutputDevice(const OutputDevice&) = delete;
    OutputDevice& operator=(const OutputDevice&) = delete;
    ~OutputDevice();

    // Opens the default output, paused; false (and nothing open) when there is none.
    bool open(Source source, void* context);
    void start();
    void close();

    bool isOpen() const { return device_ != 0; }
    // True once an open device has gone away (unplugged, server gone, write failure).
    bool isLost() const;
    const DeviceFormat& format() const { return format_; }
    // Frames the device holds after taking them before they are heard: its period.
    std::int64_t bufferedFrames() const { return bufferedFrames_; }

    void lock();
    void unlock();

  private:
    static void pull(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    DeviceFormat format_;
    std::size_t channels_ = 2;
    std::int64_t bufferedFrames_ = 0;
    Source source_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace tonelark
