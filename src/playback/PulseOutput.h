#pragma once

#include <pulse/pulseaudio.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "playback/OutputDevice.h"

namespace tonelark {

// The default output of a PulseAudio server (PipeWire's pulse server too), talked to
// directly: a stream of 32-bit float frames at the output's own rate, with a buffer
// on the server large enough to ride out a busy machine. What is written but not yet
// read by the server can be taken back and written over, so that a new sound never
// waits behind it. The source is called on the connection's own thread, or on the
// thread that unlocks, with the connection's lock held. Its buffer is what
// bufferedFrames() gives.
class PulseOutput final : public OutputDevice {
  public:
    ~PulseOutput() override;

    // Connects as Tonelark and opens a stereo stream on the default output, not yet
    // pulling; false (and nothing open) when no server answers.
    bool open(Source source, void* context) override;
    void start() override;
    bool stop() override;
    void close() override;

    // True once the server or the stream has gone away.
    bool isLost() const override { return lost_.load(std::memory_order_acquire); }

    void lock() override;
    // Writes at once what a take-back left to be written over (and what the server asked
    // for meanwhile), then unlocks.
    void unlock() override;

    // What a take-back leaves after what the server has read, so that what replaces it
    // gets there first: the time a write takes to reach it, with room for a busy machine
    // (at 10 ms, a machine with four times more work than cores lost the first few
    // milliseconds of a sound now and then). A new stream starts with this much silence
    // too: what the server does as a stream joins a running output lands on it.
    static constexpr int kTakeBackMarginMilliseconds = 20;
    // A new level is written over what the server will read after this long: a write that
    // arrives later than that shortens the start of the level's ramp, it loses no sound.
    static constexpr int kNewLevelMarginMilliseconds = 10;

    // Locked: takes back the frames written that the server will not have read within
    // the margin of `rewrite`, no more than the latest `mostFrames`; returns how many.
    // All of them are written over by what the source gives next.
    std::size_t takeBack(std::size_t mostFrames, Rewrite rewrite) override;
    bool takesBack() const override { return true; }

  private:
    static void onContextState(pa_context* context, void* self);
    static void onStreamState(pa_stream* stream, void* self);
    static void onWrite(pa_stream* stream, std::size_t bytes, void* self);
    static void onSinkInfo(pa_context* context, const pa_sink_info* info, int last, void* self);

    bool connect();
    bool waitFor(pa_operation* operation);
    bool openStream();
    std::uint64_t framesRead();
    std::size_t writableFrames() const;
    void write(std::size_t frames);

    pa_threaded_mainloop* mainloop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    Source source_ = nullptr;
    void* sourceContext_ = nullptr;
    std::size_t channels_ = 2;
    int rate_ = 0;
    std::atomic<bool> lost_{false};

    // With the lock held.
    bool started_ = false;
    bool writing_ = false;
    bool seekPending_ = false;      // the next write goes to `written_`, not after the last
    bool rewritePending_ = false;   // a take-back outside a write: unlock writes
    bool requestPending_ = false;   // what the server asked for waits for the unlock
    std::uint64_t written_ = 0;     // frames from the stream's start to where the next write goes
    std::uint64_t coverUntil_ = 0;  // frames written before a take-back, to be written over
    std::vector<float> buffer_;
};

}  // namespace tonelark
