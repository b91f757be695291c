#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "playback/FrameRing.h"
#include "playback/HandedFrames.h"
#include "playback/OutputDevice.h"

namespace tonelark {

class SoundFile;
class SoundStream;

// The process-wide sound player behind sndPlaySoundA. Each request ends the sound that
// is playing and returns at once. Every request gets a thread of its own that opens and
// decodes its file into a small ring of its own, so memory stays bounded however long
// the file, and a file system that hangs in an open or a read holds only that thread:
// a later request (Stop included) never waits behind it. The output device is opened
// for the first sound there is to play, and again after it was lost or could not be
// had; it is released when nothing has played for a while, so the sound server can
// let its output sleep. A name that cannot be played gives silence, and so does a
// request made while there is no output device. A sound that a request ends while it
// is sounding fades out over about 5 ms instead of stopping mid-wave with a click; one
// that ends by itself plays to its last frame untouched.
class SoundPlayer {
  public:
    struct Progress {
        std::uint64_t request = 0;       // the latest request, counted from 1
        bool idle = true;                // that request has played out (or had nothing to play)
        std::uint64_t framesPlayed = 0;  // device frames of its sound handed to the device
        // When its first frame was handed to the device, if it has been.
        std::optional<std::chrono::steady_clock::time_point> firstFrameAt;
        // Silent frames the device was given, since the process started, because a
        // sound under way was not decoded in time (a starved decoding thread), counting
        // those missing from the fade of a sound cut while its thread lagged behind.
        std::uint64_t starvedFrames = 0;
        // The output device is held and running (one stopped while idle, kept to start
        // again at once, holds nothing of the server's).
        bool deviceOpen = false;
    };

    // What is being heard of the latest request's sound.
    struct Position {
        bool playing = false;     // the request has not yet been heard to its end
        std::int64_t frame = -1;  // the file's frame heard now; -1 before the first one
    };

    // Opens the named file for playing, or null. The tests put a file system that
    // hangs in its place.
    using Opener = std::function<std::unique_ptr<SoundFile>(const std::string& name)>;

    // How long the device is kept after the last sound has played out or was stopped:
    // a sound selected soon after starts without opening it again.
    static constexpr std::chrono::milliseconds kIdleRelease{5000};

    // Never destroyed: a thread stuck in a hung file system may still refer to it when
    // the process ends. The device is closed at exit all the same.
    static SoundPlayer& instance();

    SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;
    ~SoundPlayer();

    // `flags` as sndPlaySoundA takes them. Without SND_ASYNC a single sound is waited
    // for. Returns whether there was a name to play; whether it plays is found later.
    // A sound played from `startFrame` goes to the file's end; when looping it then
    // repeats the whole file from its first frame.
    bool request(const std::string& name, std::uint32_t flags, std::int64_t startFrame = 0);

    Progress progress() const;

    // Reckoned from the frames the device has taken, less what it holds before they are
    // heard, and the time since it took the last ones. Never waits.
    Position position() const;

    // The gain every sound is played at from now on, the one playing included: it moves
    // there over a few milliseconds. At 1 the frames go out untouched. What a sound
    // server holds of the sound but has not played comes back and goes out again at the
    // new level, so that the change is heard at once.
    void setLevel(float gain);
    float level() const { return level_.load(std::memory_order_relaxed); }

    // Waits until the latest request has played out; false if `timeout` passed first
    // (a looping sound never plays out).
    bool waitUntilIdle(std::chrono::milliseconds timeout) const;

    // Ends any sound, closes the device and SDL's audio, and waits for the threads of
    // earlier requests to end, except those stuck in a file system that does not
    // answer (they end by themselves, without a sound, when it does). A later request
    // starts everything again.
    void shutdown();

    // For requests made from now on.
    void setOpener(Opener opener);
    void setIdleRelease(std::chrono::milliseconds delay);

  private:
    // One request and, once its file is open, its sound: shared by the request's
    // thread and, while it is the device's current sound, the device's thread.
    struct Sound {
        std::uint64_t id = 0;
        std::string name;
        std::uint32_t flags = 0;
        std::int64_t startFrame = 0;
        // What position() needs to know of it, set once its file is open.
        std::int64_t fileFrames = 0;
        int fileRate = 0;
        FrameRing ring;
        std::atomic<bool> complete{false};  // the ring has been given the sound's last frame
    };

    static void fillFromRing(void* self, float* frames, std::size_t frameCount);
    void fill(float* frames, std::size_t frameCount);
    std::size_t playSound(Sound& sound, float* frames, std::size_t frameCount);
    void cutSound(bool forNewSound);
    std::size_t playFade(float* frames, std::size_t frameCount);
    void prepareFade(int rate, std::size_t channels);
    void applyLevel(float* frames, std::size_t frameCount, bool fromSilence);
    void aimAt(float target);
    float nextGain();
    bool lockDeviceSoon(std::unique_lock<std::mutex>& lock);
    void relevel(float target);
    std::size_t replay(float* frames, std::size_t frameCount);
    void noteFill(std::uint64_t framesBefore);
    std::int64_t heardFrames() const;
    std::int64_t fileFrameOf(std::int64_t deviceFrames) const;

    void serve(const std::shared_ptr<Sound>& sound, const Opener& opener);
    std::unique_ptr<SoundStream> prepareSound(Sound& sound, std::unique_ptr<SoundFile> file);
    bool startSound(const std::shared_ptr<Sound>& sound);
    bool ensureDevice();
    void prepareDevice();
    void stopDevice();
    void closeDevice();
    void makeCurrent(const std::shared_ptr<Sound>& sound);
    bool feed(const std::shared_ptr<Sound>& sound, SoundStream& stream);
    void waitUntilPlayedOut(const Sound& sound);
    void releaseWhenIdle(std::uint64_t id);
    bool deviceLost();
    void waitForRoom(const Sound& sound);
    bool superseded(std::uint64_t id) const;
    // A request's thread counts as busy except while it waits on the file system.
    void leaveForFile();
    void backFromFile();

    // About 1.5 s at 44.1 kHz: enough to ride out a busy machine, small whatever the file.
    static constexpr std::size_t kRingFrames = 65536;
    // A sound starts once this much is decoded (or all of it), so that a thread slowed
    // down just after the start does not leave a gap. It takes well under a millisecond.
    static constexpr std::size_t kPrebufferFrames = 16384;
    // A cut sound fades out over this long: short enough that Stop is heard as at once,
    // long enough that the fade itself makes no click.
    static constexpr int kFadeMilliseconds = 5;
    // A change of level moves over this long, so that it makes no click either.
    static constexpr int kLevelRampMilliseconds = 5;

    // Between callers and the requests' threads.
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // a newer request, or shutdown
    std::condition_variable room_;  // the same
    std::condition_variable done_;  // a request's thread is no longer busy
    int busyThreads_ = 0;
    Opener opener_;
    std::chrono::milliseconds idleRelease_ = kIdleRelease;

    // Between callers, the requests' threads and the device's thread.
    std::atomic<std::uint64_t> latest_{0};        // id of the latest request
    std::atomic<std::uint64_t> finished_{0};      // id of the latest request played out
    std::atomic<std::uint64_t> currentSound_{0};  // id of the device's current sound
    std::atomic<std::uint64_t> framesPlayed_{0};
    std::atomic<std::int64_t> firstFrameTicks_{0};  // steady_clock ticks; 0 = not yet
    std::atomic<std::uint64_t> starvedFrames_{0};
    std::atomic<bool> deviceOpen_{false};
    std::atomic<bool> latestNamed_{false};  // the latest request has a name to play
    std::atomic<float> level_{1.0f};

    // Of the current sound, for position(): its facts, and when the device last took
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

    // The device's own: changed only with deviceMutex_ held and the device locked (or
    // not started), read on the device's thread.
    std::shared_ptr<Sound> current_;
    bool soundStarted_ = false;      // the current sound has begun and has not been cut
    std::vector<float> gains_;       // the fade's curve, from just under 1 to just over 0
    std::vector<float> fade_;        // the faded frames of a cut sound, still to be played
    std::size_t channels_ = 2;       // of the device's frames
    std::size_t fadeLength_ = 0;     // frames in fade_
    std::size_t fadePlayed_ = 0;     // frames of fade_ handed to the device
    float gainNow_ = 1.0f;           // the level the last frame of a sound went out at
    float gainTarget_ = 1.0f;        // where the ramp under way goes
    float gainStep_ = 0.0f;          // its change per frame
    std::size_t rampFrames_ = 1;     // a ramp's length at the device's rate
    std::vector<float> frameGains_;  // the gain of each frame being handed out
    HandedFrames handed_;            // what the device holds, before the level
    std::size_t replayLeft_ = 0;     // frames it gave back for a new level, to hand again

    // Opening, closing and asking after the device: one thread at a time.
    std::mutex deviceMutex_;
    std::unique_ptr<OutputDevice> device_;
    bool deviceStopped_ = false;  // kept, stopped while idle
};

}  // namespace tonelark
