#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "playback/FrameRing.h"
#include "playback/OutputDevice.h"

namespace tonelark {

class SoundStream;

// The process-wide sound player behind sndPlaySoundA. Each request ends the sound that
// is playing and returns at once; a worker thread opens the output device (for the
// first file there is to play, and again after it was lost or could not be had; then
// it stays open), opens and decodes the file and feeds the device through a small
// ring, so memory stays bounded however long the file. A name that cannot be played gives silence,
// and so does a request made while there is no output device. A sound that a request
// ends while it is sounding fades out over about 5 ms instead of stopping mid-wave with
// a click; one that ends by itself plays to its last frame untouched.
class SoundPlayer {
  public:
    struct Progress {
        std::uint64_t request = 0;       // the latest request, counted from 1
        bool idle = true;                // that request has played out (or had nothing to play)
        std::uint64_t framesPlayed = 0;  // device frames of its sound handed to the device
        // When its first frame was handed to the device, if it has been.
        std::optional<std::chrono::steady_clock::time_point> firstFrameAt;
        // Silent frames the device was given, since the process started, because a
        // sound under way was not decoded in time (a starved worker thread), counting
        // those missing from the fade of a sound cut while its worker lagged behind.
        std::uint64_t starvedFrames = 0;
    };

    // What is being heard of the latest request's sound.
    struct Position {
        bool playing = false;     // the request has not yet been heard to its end
        std::int64_t frame = -1;  // the file's frame heard now; -1 before the first one
    };

    static SoundPlayer& instance();

    SoundPlayer() = default;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;
    ~SoundPlayer();

    // `flags` as sndPlaySoundA takes them. Without SND_ASYNC a single sound is waited
    // for. Returns whether there was a name to play; whether it plays is found later.
    // A sound played from `startFrame` goes to the file's end; when looping it then
    // repeats the whole file from its first frame.
    bool request(const std::string& name, std::uint32_t flags, std::int64_t startFrame = 0);

    Progress progress() const;

    // Reckoned from the frames the device has taken, less the period it holds before they
    // are heard, and the time since it took the last ones. Never waits.
    Position position() const;

    // The gain every sound is played at from now on, the one playing included: it moves
    // there over a few milliseconds. At 1 the frames go out untouched.
    void setLevel(float gain);
    float level() const { return level_.load(std::memory_order_relaxed); }

    // Waits until the latest request has played out; false if `timeout` passed first
    // (a looping sound never plays out).
    bool waitUntilIdle(std::chrono::milliseconds timeout) const;

    // Ends any sound, closes the device and SDL's audio, and stops the worker. A later
    // request starts everything again.
    void shutdown();

  private:
    struct Request {
        std::uint64_t id;
        std::string name;
        std::uint32_t flags;
        std::int64_t startFrame;
    };

    // What position() needs of the sound the ring holds, set before its frames are.
    struct SoundFacts {
        std::int64_t startFrame = 0;
        std::int64_t fileFrames = 0;
        int fileRate = 44100;
        int deviceRate = 44100;
        bool loop = false;
    };

    static void fillFromRing(void* self, float* frames, std::size_t frameCount);
    void fill(float* frames, std::size_t frameCount);
    std::size_t playSound(std::uint64_t sound, float* frames, std::size_t frameCount);
    void cutSound();
    std::size_t playFade(float* frames, std::size_t frameCount);
    void prepareFade(int rate);
    void applyLevel(float* frames, std::size_t frameCount, bool fromSilence);
    void noteFill(std::uint64_t framesBefore);
    std::int64_t heardFrames() const;
    std::int64_t fileFrameOf(std::int64_t deviceFrames) const;

    void run();
    std::optional<Request> takeRequest();
    void serve(const Request& request);
    bool ensureDevice();
    void beginSound(std::uint64_t id, bool complete, const SoundFacts& facts);
    void feed(SoundStream& stream, std::uint64_t id);
    void waitForRoom();
    bool superseded(std::uint64_t id) const;

    // About 1.5 s at 44.1 kHz: enough to ride out a busy machine, small whatever the file.
    static constexpr std::size_t kRingFrames = 65536;
    // A sound starts once this much is decoded (or all of it), so that a worker slowed
    // down just after the start does not leave a gap. It takes well under a millisecond.
    static constexpr std::size_t kPrebufferFrames = 16384;
    // A cut sound fades out over this long: short enough that Stop is heard as at once,
    // long enough that the fade itself makes no click.
    static constexpr int kFadeMilliseconds = 5;
    // A change of level moves over this long, so that it makes no click either.
    static constexpr int kLevelRampMilliseconds = 5;

    // Between callers and the worker.
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // a request, or shutdown
    std::condition_variable room_;  // the same, or the device took frames from the ring
    std::optional<Request> pending_;
    std::atomic<bool> quit_{false};
    std::thread worker_;

    // Between callers, the worker and the device's thread.
    std::atomic<std::uint64_t> latest_{0};     // id of the latest request
    std::atomic<bool> latestNamed_{false};     // that request has a name to play
    std::atomic<std::uint64_t> finished_{0};   // id of the latest request played out
    std::atomic<std::uint64_t> ringSound_{0};  // id of the request whose frames the ring holds
    std::atomic<bool> ringComplete_{false};    // the ring has been given that sound's last frame
    std::atomic<std::uint64_t> framesPlayed_{0};
    std::atomic<std::int64_t> firstFrameTicks_{0};  // steady_clock ticks; 0 = not yet
    std::atomic<std::uint64_t> starvedFrames_{0};
    std::atomic<float> level_{1.0f};

    // Of the ring's sound, for position(): its facts, and when the device last took
    // frames of it and how many it had taken before (a sequence count guards the pair).
    std::atomic<std::int64_t> factStart_{0};
    std::atomic<std::int64_t> factFileFrames_{0};
    std::atomic<int> factFileRate_{44100};
    std::atomic<int> factDeviceRate_{44100};
    std::atomic<bool> factLoop_{false};
    std::atomic<std::int64_t> latencyFrames_{0};
    std::atomic<std::uint32_t> fillSequence_{0};
    std::atomic<std::int64_t> lastFillTicks_{0};
    std::atomic<std::uint64_t> framesBeforeFill_{0};

    // The device's own: touched only on its thread or with the device locked.
    bool ringStarted_ = false;    // the ring's sound has begun and has not been cut
    std::vector<float> gains_;    // the fade's curve, from just under 1 to just over 0
    std::vector<float> fade_;     // the faded frames of a cut sound, still to be played
    std::size_t fadeLength_ = 0;  // frames in fade_
    std::size_t fadePlayed_ = 0;  // frames of fade_ handed to the device
    float gainNow_ = 1.0f;        // the level the last frame went out at
    float gainTarget_ = 1.0f;     // where the ramp under way goes
    float gainStep_ = 0.0f;       // its change per frame
    std::size_t rampFrames_ = 1;  // a ramp's length at the device's rate

    // The worker's own.
    OutputDevice device_;
    FrameRing ring_;
};

}  // namespace tonelark
