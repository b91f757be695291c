#pragma once

#include <cstddef>
#include <cstdint>

#include "playback/DeviceFormat.h"

namespace tonelark {

// One way to the system's sound output (a sound server's stream, or one of SDL's
// drivers), pulling 32-bit float frames at the rate the output runs at. Which one a
// player gets is decided in one place, openOutput().
//
// The source's contract, for every output: `Source` is called on a thread of the
// output's (a realtime one for some; for one that writes ahead, also on the thread that
// unlocks it) and only while the output's lock is held, so lock() keeps it from being
// called; it must fill `frameCount` whole frames at once, without waiting on a lock,
// allocating or touching a file. An output whose thread must never wait does not call
// the source while another thread holds the lock: it plays silence for that cycle.
class OutputDevice {
  public:
    using Source = void (*)(void* context, float* frames, std::size_t frameCount);

    OutputDevice() = default;
    OutputDevice(const OutputDevice&) = delete;
    OutputDevice& operator=(const OutputDevice&) = delete;
    virtual ~OutputDevice() = default;

    // Opens the default output, not yet pulling; false (and nothing open) when there is
    // none.
    virtual bool open(Source source, void* context) = 0;
    // Begins pulling, or pulls again after stop().
    virtual void start() = 0;
    // Nothing is to play for a while: stops pulling so that the server can let its
    // output sleep. True when the output stays open, to be started again at once; an
    // output that would hold the server awake while stopped, or that opens as quickly
    // as it starts, closes instead and gives false.
    virtual bool stop() = 0;
    virtual void close() = 0;

    // True once an open output has gone away (unplugged, server gone, write failure).
    virtual bool isLost() const = 0;
    const DeviceFormat& format() const { return format_; }
    // Frames the output holds after taking them before they are heard: its period, or
    // the sound server's buffer.
    std::int64_t bufferedFrames() const { return bufferedFrames_; }

    virtual void lock() = 0;
    virtual void unlock() = 0;

    // How soon what a take-back gives back is written over, for what that replaces: a
    // new sound must lose none of its start; a new level arriving late costs at most a
    // part of its ramp, and is worth hearing sooner.
    enum class Rewrite { NewSound, NewLevel };

    // Locked: takes back what was pulled but will not have been heard by the time new
    // frames reach the output (no more than the latest `mostFrames`), so that the frames
    // pulled next replace it at once instead of queueing behind it; returns how many. The
    // caller keeps what it handed out. 0 for an output that cannot (SDL's), or need not
    // (one that pulls just in time).
    virtual std::size_t takeBack(std::size_t mostFrames, Rewrite rewrite) {
        (void)mostFrames;
        (void)rewrite;
        return 0;
    }
    // Whether takeBack can give anything back.
    virtual bool takesBack() const { return false; }

  protected:
    DeviceFormat format_;
    std::int64_t bufferedFrames_ = 0;
};

}  // namespace tonelark
