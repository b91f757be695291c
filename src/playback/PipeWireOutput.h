#pragma once

#include <pipewire/pipewire.h>

#include <atomic>
#include <cstdint>
#include <mutex>

#include "playback/OutputDevice.h"

namespace tonelark {

// The default output of a PipeWire daemon, talked to natively: a stereo stream of
// 32-bit float frames at the graph's rate, asking for a short cycle. PipeWire pulls
// each cycle just before it is heard, so a new sound or Stop needs nothing taken back.
// The source is called on PipeWire's realtime thread, each cycle, once that thread has
// taken this output's lock with a few tries that never wait: while lock() holds it, the
// tries fail and the cycle is silent rather than late.
// Stopped while idle, the stream stays connected but inactive: the graph lets the sink
// sleep, no thread of ours wakes, and the next sound starts it again at once.
class PipeWireOutput final : public OutputDevice {
  public:
    ~PipeWireOutput() override;

    // Connects as Tonelark and opens the stream, not yet pulling; false (and nothing
    // open) when no daemon answers or it has no audio output (a PipeWire that serves
    // only video, beside a PulseAudio).
    bool open(Source source, void* context) override;
    void start() override;
    bool stop() override;
    void close() override;

    // True once the daemon or the stream has gone away.
    bool isLost() const override { return lost_.load(std::memory_order_acquire); }

    void lock() override { sourceLock_.lock(); }
    void unlock() override { sourceLock_.unlock(); }

    // The cycle asked for, in frames at 48 kHz (scaled to the graph's rate): long
    // enough that a busy machine does not make the stream miss a cycle, short enough
    // that a new sound starts within a cycle or two.
    static constexpr int kCycleFramesAt48k = 512;

  private:
    static void onCoreInfo(void* self, const pw_core_info* info);
    static void onCoreDone(void* self, std::uint32_t id, int seq);
    static void onCoreError(void* self, std::uint32_t id, int seq, int result, const char* message);
    static void onGlobal(void* self, std::uint32_t id, std::uint32_t permissions, const char* type,
                         std::uint32_t version, const spa_dict* properties);
    static void onStreamState(void* self, pw_stream_state old, pw_stream_state state,
                              const char* error);
    static void onProcess(void* self);

    bool connect();
    bool waitForDaemon();
    bool openStream();
    void setActive(bool active);

    pw_thread_loop* loop_ = nullptr;
    pw_context* context_ = nullptr;
    pw_core* core_ = nullptr;
    pw_registry* registry_ = nullptr;
    pw_stream* stream_ = nullptr;
    spa_hook coreListener_{};
    spa_hook registryListener_{};
    spa_hook streamListener_{};
    Source source_ = nullptr;
    void* sourceContext_ = nullptr;
    std::atomic<bool> lost_{false};
    std::mutex sourceLock_;

    // With the loop's lock held.
    int rate_ = 0;
    bool hasSink_ = false;
    int syncSeq_ = -1;
    bool synced_ = false;
};

}  // namespace tonelark
