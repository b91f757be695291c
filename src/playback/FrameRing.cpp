/*
 * Implements a lock-free single-producer, single-consumer ring on two 64-bit frame counts that
 * only ever grow. Their difference is the fill level, and each count modulo the capacity gives a
 * slot. push and pop read the other side's count with acquire and publish their own with release
 * after copying, so the consumer never sees a frame before its samples are written. A copy that
 * crosses the ring's end is split in two.
 */
#include "playback/FrameRing.h"

#include <algorithm>

namespace tonelark {

void FrameRing::reset(std::size_t capacityFrames, std::size_t channels) {
    capacity_ = capacityFrames;
    // A channel count of 0 is taken as 1, so every frame keeps a slot width.
    channels_ = std::max<std::size_t>(channels, 1);
    samples_.assign(capacity_ * channels_, 0.0f);
    clear();
}

void FrameRing::clear() {
    // Relaxed stores are enough only because both threads are stopped during a reset or clear.
    written_.store(0, std::memory_order_relaxed);
    read_.store(0, std::memory_order_relaxed);
}

std::size_t FrameRing::freeFrames() const {
    return capacity_ - storedFrames();
}

std::size_t FrameRing::storedFrames() const {
    return static_cast<std::size_t>(written_.load(std::memory_order_acquire) -
                                    read_.load(std::memory_order_acquire));
}

std::size_t FrameRing::push(const float* in, std::size_t frames) {
    const std::uint64_t at = written_.load(std::memory_order_relaxed);
    const std::uint64_t stored = at - read_.load(std::memory_order_acquire);
    // The producer reads its own count relaxed, since only it writes that count. The read count
    // only grows, so the free space seen here is never more than the real free space.
    const std::size_t count = std::min(frames, capacity_ - static_cast<std::size_t>(stored));
    copyIn(in, at, count);
    written_.store(at + count, std::memory_order_release);
    return count;
}

std::size_t FrameRing::pop(float* out, std::size_t frames) {
    const std::uint64_t at = read_.load(std::memory_order_relaxed);
    const std::uint64_t stored = written_.load(std::memory_order_acquire) - at;
    // The write count only grows, so the consumer never sees more stored frames than exist.
    const std::size_t count = std::min<std::size_t>(frames, static_cast<std::size_t>(stored));
    copyOut(out, at, count);
    read_.store(at + count, std::memory_order_release);
    return count;
}

void FrameRing::copyIn(const float* in, std::uint64_t at, std::size_t frames) {
    if (frames == 0) return;
    const auto start = static_cast<std::size_t>(at % capacity_);
    // Example: capacity 8, start slot 6, 5 frames: 2 go into slots 6 and 7, and the other 3 wrap
    // into slots 0 to 2.
    const std::size_t first = std::min(frames, capacity_ - start);
    std::copy(in, in + first * channels_,
              samples_.begin() + static_cast<std::ptrdiff_t>(start * channels_));
    // When the first part took every frame, this range is empty and copies nothing.
    std::copy(in + first * channels_, in + frames * channels_, samples_.begin());
}

void FrameRing::copyOut(float* out, std::uint64_t at, std::size_t frames) {
    if (frames == 0) return;
    const auto start = static_cast<std::size_t>(at % capacity_);
    const std::size_t first = std::min(frames, capacity_ - start);
    const float* base = samples_.data();
    std::copy(base + start * channels_, base + (start + first) * channels_, out);
    std::copy(base, base + (frames - first) * channels_, out + first * channels_);
}

}  // namespace tonelark
