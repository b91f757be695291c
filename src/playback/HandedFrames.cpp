/*
 * Keeps the latest handed-out frames and their gains in two parallel rings, indexed by a frame
 * number modulo the capacity. add writes after count_ and advances it. drop moves count_ back
 * without clearing anything, so frame(i) and gain(i) read the dropped frames again from count_
 * onward until a later add overwrites them.
 */
#include "playback/HandedFrames.h"

#include <algorithm>

namespace tonelark {

void HandedFrames::reset(std::size_t capacityFrames, std::size_t channels) {
    capacity_ = capacityFrames;
    channels_ = channels;
    samples_.assign(capacity_ * channels_, 0.0f);
    // Every slot starts as kAsItWas, so a slot not yet written reads as a frame with no level
    // applied.
    gains_.assign(capacity_, kAsItWas);
    count_ = 0;
    oldest_ = 0;
}

std::size_t HandedFrames::kept() const {
    return static_cast<std::size_t>(count_ - oldest_);
}

void HandedFrames::add(const float* frames, const float* gains, std::size_t count) {
    add(frames, gains, 1, count);
}

void HandedFrames::add(const float* frames, float gain, std::size_t count) {
    // A gain step of 0 makes every frame read the single gain.
    add(frames, &gain, 0, count);
}

// Frame i's gain is gains[i * gainStep].
void HandedFrames::add(const float* frames, const float* gains, std::size_t gainStep,
                       std::size_t count) {
    // With zero capacity nothing is kept and the counts stay put, which also avoids a modulo by
    // zero in slot.
    if (capacity_ == 0) return;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = slot(count_ + i);
        std::copy(frames + i * channels_, frames + (i + 1) * channels_,
                  samples_.begin() + static_cast<std::ptrdiff_t>(at * channels_));
        gains_[at] = gains[i * gainStep];
    }
    count_ += count;
    // Example: capacity 4 and 6 frames added gives oldest_ 2 and kept() 4. oldest_ never moves
    // back, so frames dropped and later overwritten are not counted as kept again.
    oldest_ = std::max<std::uint64_t>(oldest_, count_ > capacity_ ? count_ - capacity_ : 0);
}

void HandedFrames::drop(std::size_t count) {
    // Clamped to kept(), so count_ never falls below oldest_.
    count_ -= std::min<std::uint64_t>(count, kept());
}

const float* HandedFrames::frame(std::size_t index) const {
    return samples_.data() + slot(count_ + index) * channels_;
}

float HandedFrames::gain(std::size_t index) const {
    return gains_[slot(count_ + index)];
}

// The same product the level's own code forms, so the copy is bit for bit what went out.
void HandedFrames::copyHanded(std::size_t index, float* to) const {
    const float* samples = frame(index);
    const float level = gain(index);
    for (std::size_t channel = 0; channel < channels_; ++channel)
        to[channel] =
            level == kAsItWas || level == 1.0f ? samples[channel] : samples[channel] * level;
}

float HandedFrames::lastGain() const {
    // The kept() check keeps count_ - 1 from wrapping around when nothing is kept.
    return kept() == 0 ? kAsItWas : gains_[slot(count_ - 1)];
}

std::size_t HandedFrames::slot(std::uint64_t frameNumber) const {
    return static_cast<std::size_t>(frameNumber % capacity_);
}

}  // namespace tonelark
