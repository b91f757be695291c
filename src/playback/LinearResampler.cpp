/*
 * Resamples interleaved frames as a stream. process walks output positions across the kept last
 * frame and each new block, copying a frame where the position is whole and interpolating between
 * neighbours elsewhere. It then keeps the block's last frame and rebases the position on it, and
 * finish drains the positions between that frame and silence.
 */
#include "LinearResampler.h"

#include <algorithm>

namespace tonelark {

// A channel count or rate of 0 is raised to 1, so the divisions and frame strides below stay
// defined.
LinearResampler::LinearResampler(std::size_t channels, std::int64_t inRate, std::int64_t outRate)
    : channels_(std::max<std::size_t>(channels, 1)),
      inRate_(std::max<std::int64_t>(inRate, 1)),
      outRate_(std::max<std::int64_t>(outRate, 1)),
      silence_(channels_, 0.0f) {}

void LinearResampler::process(std::span<const float> in, std::vector<float>& out) {
    const std::size_t history = last_.empty() ? 0 : 1;
    const std::size_t frames = history + in.size() / channels_;
    if (frames == history) return;
    const auto available = static_cast<std::int64_t>(frames);
    for (;;) {
        // A whole position is copied rather than interpolated, which keeps equal rates bit for
        // bit; a fractional one waits for the next block when the frame after it has not arrived.
        if (frac_ == 0 && index_ < available) {
            const float* a = frameAt(static_cast<std::size_t>(index_), in);
            out.insert(out.end(), a, a + channels_);
        } else if (frac_ != 0 && index_ + 1 < available) {
            emit(frameAt(static_cast<std::size_t>(index_), in),
                 frameAt(static_cast<std::size_t>(index_ + 1), in), out);
        } else {
            break;
        }
        advance();
    }
    // Every frame still to come needs the last input frame at the most: keep it, and
    // count positions from it.
    const float* tail = frameAt(frames - 1, in);
    last_.assign(tail, tail + channels_);
    // Rebases on the kept frame: with 5 frames and the loop stopping at index 5 with frac 0, the
    // next position becomes 1, which is the next block's first frame.
    index_ -= available - 1;
}

void LinearResampler::finish(std::vector<float>& out) {
    if (!last_.empty()) {
        while (index_ == 0) {
            if (frac_ == 0)
                out.insert(out.end(), last_.begin(), last_.end());
            else
                emit(last_.data(), silence_.data(), out);
            advance();
        }
    }
    last_.clear();
    index_ = 0;
    frac_ = 0;
}

std::size_t LinearResampler::inputFramesFor(std::size_t outputFrames) const {
    const auto frames = static_cast<std::int64_t>(outputFrames) * inRate_ / outRate_;
    return static_cast<std::size_t>(std::max<std::int64_t>(frames, 1));
}

const float* LinearResampler::frameAt(std::size_t index, std::span<const float> in) const {
    if (!last_.empty()) {
        if (index == 0) return last_.data();
        --index;
    }
    return in.data() + index * channels_;
}

void LinearResampler::emit(const float* a, const float* b, std::vector<float>& out) const {
    const double t = static_cast<double>(frac_) / static_cast<double>(outRate_);
    for (std::size_t channel = 0; channel < channels_; ++channel)
        out.push_back(
            static_cast<float>(a[channel] + (static_cast<double>(b[channel]) - a[channel]) * t));
}

void LinearResampler::advance() {
    frac_ += inRate_;
    index_ += frac_ / outRate_;
    frac_ %= outRate_;
}

}  // namespace tonelark
