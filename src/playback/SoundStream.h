#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "playback/ChannelMixer.h"
#include "playback/DeviceFormat.h"
#include "playback/RateConverter.h"
#include "playback/SoundFile.h"

namespace tonelark {

// One sound on its way to the device: frames read from the file, mapped onto the
// device's speakers and brought to its rate. At the device's own rate the frames go
// through untouched, bit for bit; at any other the rate converter takes them. A looping
// stream goes back to the file's start at its end and carries on as one continuous
// signal, so the seam has no gap and no click the file itself does not have; a single
// one ends with what the converter still holds, so its tail plays out.
class SoundStream {
  public:
    // Null when the file's rate cannot be converted to the device's. The sound starts
    // at the file's frame `startFrame`; a loop goes round to the file's first frame.
    static std::unique_ptr<SoundStream> create(std::unique_ptr<SoundFile> file,
                                               const DeviceFormat& device, bool loop,
                                               std::int64_t startFrame = 0);

    // Appends the next device frames (a few thousand at most) to `out`. Returns false
    // when the sound is over: whatever it appended then is its last part.
    bool produce(std::vector<float>& out);

  private:
    SoundStream(std::unique_ptr<SoundFile> file, const DeviceFormat& device, bool loop,
                std::unique_ptr<RateConverter> converter);
    std::size_t readFrames(std::size_t frames);

    static constexpr std::size_t kOutputFramesPerBlock = 4096;
    static constexpr std::size_t kMaxInputSamplesPerBlock = 65536;

    std::unique_ptr<SoundFile> file_;
    bool loop_;
    bool ended_ = false;
    ChannelMixer mixer_;
    std::unique_ptr<RateConverter> converter_;  // null at the device's own rate
    std::size_t blockFrames_;
    std::vector<float> decoded_;
    std::vector<float> mixed_;
};

}  // namespace tonelark
