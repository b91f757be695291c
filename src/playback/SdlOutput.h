#pragma once

#include <SDL.h>

#include "playback/OutputDevice.h"

namespace tonelark {

// The default output of SDL's audio: on platforms without a sound server of ours, and
// for SDL's own drivers by name (its disk driver for tests). SDL is initialised for
// audio only, with its signal handlers left out so that Ctrl+C and kill still end the
// program. The source is called on SDL's audio thread, with SDL's device lock held.
class SdlOutput final : public OutputDevice {
  public:
    ~SdlOutput() override;

    bool open(Source source, void* context) override;
    void start() override;
    bool stop() override;
    void close() override;
    bool isLost() const override;
    void lock() override;
    void unlock() override;

  private:
    static void pull(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    std::size_t channels_ = 2;
    Source source_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace tonelark
