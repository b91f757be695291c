/*
 * Builds the decoding path for one sound and runs it a block at a time. create seeks the file and
 * picks a rate converter only when the file's rate differs from the device's, and the constructor
 * sizes the per-block buffers from that choice. produce then reads a block through readFrames,
 * maps its channels, and either writes it straight into the caller's vector or hands it to the
 * converter. readFrames does the looping by rewinding the file, and once produce has returned
 * false it returns false on every later call without reading.
 */
#include "playback/SoundStream.h"

#include <algorithm>
#include <span>

namespace tonelark {

std::unique_ptr<SoundStream> SoundStream::create(std::unique_ptr<SoundFile> file,
                                                 const DeviceFormat& device, bool loop,
                                                 std::int64_t startFrame) {
    // A start of 0 or below skips the seek; a failed seek gives null, just as an unconvertible
    // rate does.
    if (startFrame > 0 && !file->seek(startFrame)) return nullptr;
    std::unique_ptr<RateConverter> converter;
    // With equal rates the converter stays null, and produce then lets the mixer write the device
    // frames directly.
    if (file->rate() != device.rate) {
        converter = RateConverter::create(device.speakers.size(), file->rate(), device.rate);
        if (converter == nullptr) return nullptr;
    }
    return std::unique_ptr<SoundStream>(
        new SoundStream(std::move(file), device, loop, std::move(converter)));
}

SoundStream::SoundStream(std::unique_ptr<SoundFile> file, const DeviceFormat& device, bool loop,
                         std::unique_ptr<RateConverter> converter)
    : file_(std::move(file)),
      loop_(loop),
      mixer_(file_->layout(), device.speakers),
      converter_(std::move(converter)) {
    const std::size_t channels = mixer_.inputChannels();
    // Caps a block's input samples whatever the channel count: 8 channels allow at most 65536 / 8
    // = 8192 frames, and the max with 1 keeps one frame even at more channels than 65536.
    const std::size_t limit = std::max<std::size_t>(kMaxInputSamplesPerBlock / channels, 1);
    // With a converter, a block is the input it needs for 4096 output frames, which the cap above
    // may cut short at a high file rate.
    const std::size_t wanted = converter_ == nullptr
                                   ? kOutputFramesPerBlock
                                   : converter_->inputFramesFor(kOutputFramesPerBlock);
    blockFrames_ = std::min(wanted, limit);
    // decoded_ holds file channels and mixed_ device channels, both sized once for a whole block.
    decoded_.resize(blockFrames_ * channels);
    mixed_.resize(blockFrames_ * mixer_.outputChannels());
}

bool SoundStream::produce(std::vector<float>& out) {
    if (ended_) return false;
    const std::size_t frames = readFrames(blockFrames_);
    // Only a read of 0 ends the sound; finish appends what the converter still holds, so the tail
    // is heard, and ended_ stops any further read.
    if (frames == 0) {
        if (converter_ != nullptr) converter_->finish(out);
        ended_ = true;
        return false;
    }
    const std::size_t samples = frames * mixer_.outputChannels();
    if (converter_ == nullptr) {
        const std::size_t before = out.size();
        out.resize(before + samples);
        mixer_.mix(decoded_.data(), frames, out.data() + before);
        return true;
    }
    mixer_.mix(decoded_.data(), frames, mixed_.data());
    converter_->process(std::span<const float>(mixed_.data(), samples), out);
    return true;
}

// Fills the block from the file, going round to its start when looping. Gives 0 only
// at the real end: a single sound that is over, or a file that yields no frames at all.
std::size_t SoundStream::readFrames(std::size_t frames) {
    const std::size_t channels = mixer_.inputChannels();
    std::size_t got = file_->read(decoded_.data(), frames);
    // A single sound returns a short read as it is; the next call reads 0 and ends it.
    if (!loop_) return got;
    bool rewound = false;
    while (got < frames) {
        // Keeps rewinding while the block is short, so a short file fills it: 1000 frames, block
        // 4096, at frame 900 gives 100, then 1000, 1000, 1000, 996. A failed rewind returns the
        // short count.
        if (rewound || !file_->rewind()) break;
        const std::size_t more = file_->read(decoded_.data() + got * channels, frames - got);
        // A second read from the start that gives nothing means an empty file.
        rewound = more == 0;
        got += more;
    }
    return got;
}

}  // namespace tonelark
