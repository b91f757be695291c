#pragma once

#include <sndfile.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "playback/SpeakerLayout.h"

namespace tonelark {

// A sound file opened for streaming through libsndfile: frames come as floats between
// -1 and 1, a block at a time, so memory does not grow with the file.
class SoundFile {
  public:
    // The file of that name, or null when it is not a sound file libsndfile can decode
    // (missing, a folder, a device or pipe, a damaged header), or when it is named as a
    // WAV file (".wav", any letter case) and is of another format. The name
    // goes to the file system as it is, byte for byte, and may be as long as the system
    // allows.
    static std::unique_ptr<SoundFile> open(const std::string& name);

    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;
    ~SoundFile();

    int channels() const { return info_.channels; }
    int rate() const { return info_.samplerate; }
    // Frames in the file, as its header gives them.
    std::int64_t frames() const { return info_.frames; }
    const SpeakerLayout& layout() const { return layout_; }

    // Reads up to `frames` frames; fewer only at the end of the file. Values outside
    // -1..1 (float files may hold them) are clipped and NaN becomes silence.
    std::size_t read(float* out, std::size_t frames);

    // Goes back to the first frame; false if the file can no longer be read.
    bool rewind();

    // Goes to `frame` (clamped to the file), so that the next read starts there; false
    // if the file can no longer be read.
    bool seek(std::int64_t frame);

  private:
    SoundFile(std::string name, int fd, SNDFILE* handle, const SF_INFO& info);
    SpeakerLayout readLayout();
    void close();

    std::string name_;
    int fd_;  // ours: libsndfile reads through it but never closes it
    SNDFILE* handle_;
    SF_INFO info_;
    SpeakerLayout layout_;
};

}  // namespace tonelark
