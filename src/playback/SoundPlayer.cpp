#include "playback/SoundPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <numbers>
#include <thread>
#include <vector>

#include "playback/OpenOutput.h"
#include "playback/PlaySound.h"
#include "playback/SoundFile.h"
#include "playback/SoundStream.h"

namespace tonelark {

namespace {

using Clock = std::chrono::steady_clock;

// How long a request's thread sleeps while its ring is full, or its sound plays out. The
// device's thread does not wake it: that may be a realtime thread, which must not touch
// a lock (a condition variable's own included) that a preempted thread could hold. A
// ring lasts far longer than this.
constexpr auto kRoomPoll = std::chrono::milliseconds(10);
constexpr auto kIdlePoll = std::chrono::milliseconds(1);
// How long shutdown waits for the threads of earlier requests that are not waiting on
// a file: they end within a period of the device.
constexpr auto kShutdownPatience = std::chrono::seconds(5);
// How long a change of level waits for the device, which other threads hold only briefly
// unless they are opening it.
constexpr auto kLevelPatience = std::chrono::milliseconds(5);
constexpr auto kLevelRetry = std::chrono::microseconds(100);

// Closes the player's device when the process ends, leaving the player itself in
// place for any thread still stuck in a file system.
struct CloseAtExit {
    SoundPlayer* player;
    ~CloseAtExit() { player->shutdown(); }
};

}  // namespace

SoundPlayer& SoundPlayer::instance() {
    static auto* player = new SoundPlayer;
    static const CloseAtExit closer{player};
    return *closer.player;
}

SoundPlayer::SoundPlayer() : opener_(&SoundFile::open) {}

SoundPlayer::~SoundPlayer() {
    shutdown();
}

bool SoundPlayer::request(const std::string& name, std::uint32_t flags, std::int64_t startFrame) {
    auto sound = std::make_shared<Sound>();
    sound->name = name;
    sound->flags = flags;
    sound->startFrame = std::max<std::int64_t>(startFrame, 0);
    {
        std::lock_guard lock(mutex_);
        sound->id = latest_.load() + 1;
        latestNamed_.store(!name.empty(), std::memory_order_release);
        // From here on the device's thread gives silence instead of the old sound.
        latest_.store(sound->id, std::memory_order_release);
        ++busyThreads_;
        try {
            std::thread(&SoundPlayer::serve, this, sound, opener_).detach();
        } catch (const std::system_error&) {
            // No thread to be had: nothing plays.
            --busyThreads_;
            finished_.store(sound->id, std::memory_order_release);
        }
    }
    wake_.notify_all();
    room_.notify_all();
    if ((flags & SND_ASYNC) == 0 && (flags & SND_LOOP) == 0) {
        while (finished_.load(std::memory_order_acquire) < sound->id && latest_.load() == sound->id)
            std::this_thread::sleep_for(kIdlePoll);
    }
    return !name.empty();
}

SoundPlayer::Progress SoundPlayer::progress() const {
    Progress progress;
    progress.request = latest_.load(std::memory_order_acquire);
    progress.idle = finished_.load(std::memory_order_acquire) >= progress.request;
    progress.starvedFrames = starvedFrames_.load(std::memory_order_relaxed);
    progress.deviceOpen = deviceOpen_.load(std::memory_order_acquire);
    if (currentSound_.load(std::memory_order_acquire) == progress.request) {
        progress.framesPlayed = framesPlayed_.load(std::memory_order_acquire);
        const std::int64_t ticks = firstFrameTicks_.load(std::memory_order_acquire);
        if (ticks != 0) progress.firstFrameAt = Clock::time_point(Clock::duration(ticks));
    }
    return progress;
}

SoundPlayer::Position SoundPlayer::position() const {
    Position position;
    const std::uint64_t request = latest_.load(std::memory_order_acquire);
    const bool over = finished_.load(std::memory_order_acquire) >= request;
    // A stop request has nothing to play: the sound it ends is no longer heard.
    position.playing = !over && latestNamed_.load(std::memory_order_acquire);
    if (currentSound_.load(std::memory_order_acquire) != request) return position;
    const std::uint64_t played = framesPlayed_.load(std::memory_order_acquire);
    if (played == 0) return position;
    const auto handed = static_cast<std::int64_t>(played);
    const std::int64_t reckoned = heardFrames();
    // The last frames handed over are still in the device's buffer when the player is done.
    if (over && reckoned >= handed) return position;
    position.playing = true;
    // Never past what the device can have played: while more is to come, a late call
    // of the device must not carry the reckoning beyond where its next call puts it.
    const std::int64_t latest =
        over ? handed : handed - latencyFrames_.load(std::memory_order_relaxed);
    const std::int64_t heard = std::min(reckoned, latest);
    if (heard >= 0) position.frame = fileFrameOf(heard);
    return position;
}

// Device frames of the current sound heard by now: those the device had taken at its
// last call, less what it holds before playing them, plus the time since that call.
std::int64_t SoundPlayer::heardFrames() const {
    std::int64_t ticks = 0;
    std::uint64_t before = 0;
    for (;;) {
        const std::uint32_t sequence = fillSequence_.load(std::memory_order_acquire);
        if (sequence % 2 != 0) continue;
        // Acquire loads keep the second look at the count after them (no fence, which
        // ThreadSanitizer cannot follow).
        ticks = lastFillTicks_.load(std::memory_order_acquire);
        before = framesBeforeFill_.load(std::memory_order_acquire);
        if (fillSequence_.load(std::memory_order_relaxed) == sequence) break;
    }
    const auto since = Clock::now().time_since_epoch() - Clock::duration(ticks);
    const double seconds = std::chrono::duration<double>(since).count();
    const auto elapsed = static_cast<std::int64_t>(std::max(seconds, 0.0) *
                                                   factDeviceRate_.load(std::memory_order_relaxed));
    return static_cast<std::int64_t>(before) + elapsed -
           latencyFrames_.load(std::memory_order_relaxed);
}

// The file's frame that the current sound's device frame `deviceFrames` came from.
std::int64_t SoundPlayer::fileFrameOf(std::int64_t deviceFrames) const {
    const std::int64_t start = factStart_.load(std::memory_order_relaxed);
    const std::int64_t total = factFileFrames_.load(std::memory_order_relaxed);
    const double ratio = static_cast<double>(factFileRate_.load(std::memory_order_relaxed)) /
                         factDeviceRate_.load(std::memory_order_relaxed);
    const std::int64_t frame = start + static_cast<std::int64_t>(deviceFrames * ratio);
    if (total <= 0 || frame < total) return frame;
    if (!factLoop_.load(std::memory_order_relaxed)) return total - 1;
    return (frame - total) % total;
}

void SoundPlayer::setLevel(float gain) {
    const float level = std::clamp(gain, 0.0f, 1.0f);
    level_.store(level, std::memory_order_relaxed);
    // Never held up by a device being opened (a server that does not answer must not hold
    // up the window): then the new level is heard once the output has played what it holds.
    std::unique_lock device(deviceMutex_, std::defer_lock);
    if (!lockDeviceSoon(device) || device_ == nullptr || deviceStopped_) return;
    std::lock_guard silenced(*device_);
    relevel(level);
}

// Locks deviceMutex_ if it is to be had within kLevelPatience. Tried again and again
// rather than a timed lock, which ThreadSanitizer cannot follow.
bool SoundPlayer::lockDeviceSoon(std::unique_lock<std::mutex>& lock) {
    const auto deadline = Clock::now() + kLevelPatience;
    while (!lock.try_lock()) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kLevelRetry);
    }
    return true;
}

bool SoundPlayer::waitUntilIdle(std::chrono::milliseconds timeout) const {
    const auto deadline = Clock::now() + timeout;
    while (!progress().idle) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kIdlePoll);
    }
    return true;
}

void SoundPlayer::shutdown() {
    {
        std::unique_lock lock(mutex_);
        // A request of its own that plays nothing supersedes every thread there is.
        const std::uint64_t id = latest_.load() + 1;
        latest_.store(id, std::memory_order_release);
        finished_.store(id, std::memory_order_release);
        wake_.notify_all();
        room_.notify_all();
        done_.wait_for(lock, kShutdownPatience, [this] { return busyThreads_ == 0; });
    }
    std::lock_guard device(deviceMutex_);
    closeDevice();
}

void SoundPlayer::setOpener(Opener opener) {
    std::lock_guard lock(mutex_);
    opener_ = std::move(opener);
}

void SoundPlayer::setIdleRelease(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    idleRelease_ = delay;
}

void SoundPlayer::fillFromRing(void* self, float* frames, std::size_t frameCount) {
    static_cast<SoundPlayer*>(self)->fill(frames, frameCount);
}

// On the device's thread: the fade of a sound a request has cut, then the current
// sound's frames, silence for the rest.
void SoundPlayer::fill(float* frames, std::size_t frameCount) {
    Sound* sound = current_.get();
    const bool current = sound != nullptr && sound->id == latest_.load(std::memory_order_acquire);
    std::size_t filled = replay(frames, frameCount);
    // A newer request: what the ring holds of this sound is cut, unless the request's
    // thread has already made its own sound current and done so.
    if (!current) cutSound(false);
    const std::size_t faded = playFade(frames + filled * channels_, frameCount - filled);
    handed_.add(frames + filled * channels_, HandedFrames::kAsItWas, faded);
    filled += faded;
    if (current) filled += playSound(*sound, frames + filled * channels_, frameCount - filled);
    std::fill(frames + filled * channels_, frames + frameCount * channels_, 0.0f);
    handed_.add(frames + filled * channels_, HandedFrames::kAsItWas, frameCount - filled);
}

// On the device's thread: up to `frameCount` frames of the current sound once it may start.
std::size_t SoundPlayer::playSound(Sound& sound, float* frames, std::size_t frameCount) {
    // Read before popping: when set, every frame of the sound is already in the ring.
    const bool complete = sound.complete.load(std::memory_order_acquire);
    if (!soundStarted_) soundStarted_ = complete || sound.ring.storedFrames() >= kPrebufferFrames;
    const std::size_t got = soundStarted_ ? sound.ring.pop(frames, frameCount) : 0;
    if (got > 0) {
        const std::uint64_t before = framesPlayed_.load(std::memory_order_relaxed);
        noteFill(before);
        // A sound's first frames start at the level as it stands, with nothing to ramp from.
        applyLevel(frames, got, before == 0);
        if (before == 0)
            firstFrameTicks_.store(
                std::max<std::int64_t>(Clock::now().time_since_epoch().count(), 1),
                std::memory_order_release);
        framesPlayed_.fetch_add(got, std::memory_order_release);
    }
    const bool over = complete && sound.ring.storedFrames() == 0;
    if (over) finished_.store(sound.id, std::memory_order_release);
    if (soundStarted_ && !over && got < frameCount)
        starvedFrames_.fetch_add(frameCount - got, std::memory_order_relaxed);
    return got;
}

// With the device's thread or lock: the current sound has been ended by a request. If
// it is sounding, the frames it was about to play fade out; the rest of it is never
// heard. What the output holds but will not have played by then comes back from it
// (where it can), so that the fade starts right after what is heard and whatever
// follows it does not queue behind the output's buffer. With `forNewSound`, what the
// output holds comes back even when nothing sounds: the new sound replaces the silence.
void SoundPlayer::cutSound(bool forNewSound) {
    // A sound that has not yet played a frame, queued behind the fade of the one
    // before it, has nothing to fade.
    if (fadePlayed_ < fadeLength_) return;
    const bool sounding = soundStarted_ && current_ != nullptr;
    soundStarted_ = false;
    if (!sounding && !forNewSound) return;
    // Frames given back for a new level and not yet handed again are cut with the rest.
    replayLeft_ = 0;
    const std::size_t takenBack =
        device_->takeBack(handed_.kept(), OutputDevice::Rewrite::NewSound);
    handed_.drop(takenBack);
    std::size_t length = std::min(takenBack, gains_.size());
    for (std::size_t frame = 0; frame < length; ++frame)
        handed_.copyHanded(frame, fade_.data() + frame * channels_);
    const auto taken = static_cast<std::ptrdiff_t>(length * channels_);
    // Silence taken back need not be played again.
    if (!sounding &&
        std::all_of(fade_.begin(), fade_.begin() + taken, [](float v) { return v == 0.0f; }))
        length = 0;
    if (sounding && length < gains_.size()) {
        const std::size_t wanted = gains_.size() - length;
        float* topUp = fade_.data() + length * channels_;
        const std::size_t got = current_->ring.pop(topUp, wanted);
        // What the output gave back went out at the level already; these frames did not.
        if (gainNow_ != 1.0f)
            std::transform(topUp, topUp + got * channels_, topUp,
                           [this](float v) { return v * gainNow_; });
        // A thread that has fallen behind leaves too little to fade: what is missing is
        // silence the sound was starved into, as when the ring runs dry.
        if (got < wanted && !current_->complete.load(std::memory_order_acquire))
            starvedFrames_.fetch_add(wanted - got, std::memory_order_relaxed);
        length += got;
    }
    // Near its end a sound has fewer frames left than the fade: the curve is squeezed
    // onto what there is.
    for (std::size_t frame = 0; frame < length; ++frame) {
        const float gain = gains_[frame * gains_.size() / length];
        for (std::size_t channel = 0; channel < channels_; ++channel)
            fade_[frame * channels_ + channel] *= gain;
    }
    fadeLength_ = length;
    fadePlayed_ = 0;
}

// On the device's thread: the device takes frames of the current sound now, after
// `framesBefore` of them.
void SoundPlayer::noteFill(std::uint64_t framesBefore) {
    const std::uint32_t sequence = fillSequence_.load(std::memory_order_relaxed);
    fillSequence_.store(sequence + 1, std::memory_order_relaxed);
    // Release stores keep the odd count before them.
    lastFillTicks_.store(Clock::now().time_since_epoch().count(), std::memory_order_release);
    framesBeforeFill_.store(framesBefore, std::memory_order_release);
    fillSequence_.store(sequence + 2, std::memory_order_release);
}

// On the device's thread: a sound's frames go out at the level, which moves towards a
// new value over a short ramp unless they start the sound. At unity the frames are not
// touched at all.
void SoundPlayer::applyLevel(float* frames, std::size_t frameCount, bool fromSilence) {
    const float target = level_.load(std::memory_order_relaxed);
    if (fromSilence) gainNow_ = gainTarget_ = target;
    aimAt(target);
    if (gainNow_ == 1.0f && gainTarget_ == 1.0f) {
        handed_.add(frames, 1.0f, frameCount);
        return;
    }
    frameGains_.resize(frameCount);
    for (float& gain : frameGains_) gain = nextGain();
    handed_.add(frames, frameGains_.data(), frameCount);
    for (std::size_t frame = 0; frame < frameCount; ++frame)
        for (std::size_t channel = 0; channel < channels_; ++channel)
            frames[frame * channels_ + channel] *= frameGains_[frame];
}

// Starts a ramp from where the level is towards `target`, unless one is under way there.
void SoundPlayer::aimAt(float target) {
    if (target == gainTarget_) return;
    gainTarget_ = target;
    gainStep_ = (target - gainNow_) / static_cast<float>(rampFrames_);
}

// The level for the next frame, one step further along the ramp.
float SoundPlayer::nextGain() {
    if (gainNow_ != gainTarget_) {
        gainNow_ += gainStep_;
        const bool reached = gainStep_ > 0 ? gainNow_ >= gainTarget_ : gainNow_ <= gainTarget_;
        if (reached) gainNow_ = gainTarget_;
    }
    return gainNow_;
}

// With deviceMutex_ and the device locked: what the output holds of the current sound
// but will not have played by the time new frames reach it comes back, to be handed
// again at `target`, ramped from the level of the last frame it keeps. A sound being
// cut is left to the cut, which takes all that back anyway.
void SoundPlayer::relevel(float target) {
    if (current_ == nullptr || !soundStarted_ || !device_->takesBack()) return;
    if (current_->id != latest_.load(std::memory_order_acquire)) return;
    const std::size_t taken = device_->takeBack(handed_.kept(), OutputDevice::Rewrite::NewLevel);
    if (taken == 0) return;
    handed_.drop(taken);
    replayLeft_ = taken;
    const float last = handed_.lastGain();
    gainNow_ = gainTarget_ = last == HandedFrames::kAsItWas ? target : last;
    aimAt(target);
}

// On the device's thread: the frames the output gave back for a new level, handed again
// in the same order, those of a sound at the level (a sound that starts among them
// starts at it), the rest as they went out.
std::size_t SoundPlayer::replay(float* frames, std::size_t frameCount) {
    const std::size_t count = std::min(frameCount, replayLeft_);
    for (std::size_t i = 0; i < count; ++i) {
        float* out = frames + i * channels_;
        const float* kept = handed_.frame(0);
        std::copy(kept, kept + channels_, out);
        float gain = HandedFrames::kAsItWas;
        if (handed_.gain(0) != HandedFrames::kAsItWas) {
            if (handed_.lastGain() == HandedFrames::kAsItWas) gainNow_ = gainTarget_;
            gain = nextGain();
        }
        handed_.add(out, gain, 1);
        if (gain != HandedFrames::kAsItWas && gain != 1.0f)
            for (std::size_t channel = 0; channel < channels_; ++channel) out[channel] *= gain;
    }
    replayLeft_ -= count;
    return count;
}

std::size_t SoundPlayer::playFade(float* frames, std::size_t frameCount) {
    const std::size_t count = std::min(frameCount, fadeLength_ - fadePlayed_);
    const float* from = fade_.data() + fadePlayed_ * channels_;
    std::copy(from, from + count * channels_, frames);
    fadePlayed_ += count;
    return count;
}

// While the device is stopped: the fade's curve at the device's rate, a raised cosine.
void SoundPlayer::prepareFade(int rate, std::size_t channels) {
    const auto length = static_cast<std::size_t>(std::max(rate * kFadeMilliseconds / 1000, 1));
    channels_ = channels;
    gains_.resize(length);
    for (std::size_t i = 0; i < length; ++i) {
        const double x =
            std::numbers::pi * static_cast<double>(i + 1) / static_cast<double>(length + 1);
        gains_[i] = static_cast<float>(0.5 + 0.5 * std::cos(x));
    }
    fade_.assign(length * channels, 0.0f);
    fadeLength_ = 0;
    fadePlayed_ = 0;
    rampFrames_ = static_cast<std::size_t>(std::max(rate * kLevelRampMilliseconds / 1000, 1));
    // The largest request an output makes is well under a second: no allocation on the
    // device's thread.
    frameGains_.reserve(static_cast<std::size_t>(rate));
    // Nothing plays yet: the first sound starts at the level as it stands.
    gainNow_ = gainTarget_ = level_.load(std::memory_order_relaxed);
}

// On the request's own thread, which ends when the sound is over (and the device has
// been released, if nothing came after it) or a newer request supersedes it.
void SoundPlayer::serve(const std::shared_ptr<Sound>& sound, const Opener& opener) {
    leaveForFile();
    std::unique_ptr<SoundFile> file = opener(sound->name);
    backFromFile();
    std::unique_ptr<SoundStream> stream;
    if (!superseded(sound->id)) stream = prepareSound(*sound, std::move(file));
    if (stream != nullptr && feed(sound, *stream)) waitUntilPlayedOut(*sound);
    releaseWhenIdle(sound->id);
    // The file may be on a file system that hangs in close too.
    leaveForFile();
    stream.reset();
    std::lock_guard lock(mutex_);
    done_.notify_all();
}

// Opens the device if need be and the stream that brings the file to it. For a name
// that cannot be played, ends the sound that is playing and gives null.
std::unique_ptr<SoundStream> SoundPlayer::prepareSound(Sound& sound,
                                                       std::unique_ptr<SoundFile> file) {
    std::lock_guard lock(deviceMutex_);
    if (superseded(sound.id)) return nullptr;
    std::unique_ptr<SoundStream> stream;
    // The device is opened for the first sound there is to play, and again after a
    // failure, so that a later request tries anew.
    if (file != nullptr && ensureDevice()) {
        sound.fileFrames = file->frames();
        sound.fileRate = file->rate();
        stream = SoundStream::create(std::move(file), device_->format(),
                                     (sound.flags & SND_LOOP) != 0, sound.startFrame);
    }
    if (stream == nullptr) {
        if (device_ != nullptr) makeCurrent(nullptr);
        finished_.store(sound.id, std::memory_order_release);
        return nullptr;
    }
    sound.ring.reset(kRingFrames, channels_);
    return stream;
}

// Makes the request's sound the device's current one, unless a newer request came or
// the device went away meanwhile.
bool SoundPlayer::startSound(const std::shared_ptr<Sound>& sound) {
    std::lock_guard lock(deviceMutex_);
    if (superseded(sound->id)) return false;
    if (device_ == nullptr || device_->isLost()) {
        finished_.store(sound->id, std::memory_order_release);
        return false;
    }
    makeCurrent(sound);
    return true;
}

// With deviceMutex_: the device is open and running, opened anew if need be (or started
// again where it was kept while idle).
bool SoundPlayer::ensureDevice() {
    if (device_ != nullptr && device_->isLost()) closeDevice();
    if (device_ != nullptr && !deviceStopped_) return true;
    if (device_ == nullptr) {
        device_ = openOutput(&SoundPlayer::fillFromRing, this);
        if (device_ == nullptr) return false;
    }
    prepareDevice();
    device_->start();
    deviceStopped_ = false;
    deviceOpen_.store(true, std::memory_order_release);
    return true;
}

// With deviceMutex_, the device not pulling: every sound starts from a device at rest.
void SoundPlayer::prepareDevice() {
    std::lock_guard silenced(*device_);
    current_.reset();
    currentSound_.store(0);
    soundStarted_ = false;
    prepareFade(device_->format().rate, device_->format().speakers.size());
    // What the output can give back: its buffer, with room to spare.
    handed_.reset(device_->takesBack() ? static_cast<std::size_t>(device_->bufferedFrames() +
                                                                  device_->format().rate / 2)
                                       : 0,
                  channels_);
    replayLeft_ = 0;
    latencyFrames_.store(device_->bufferedFrames(), std::memory_order_relaxed);
    factDeviceRate_.store(device_->format().rate, std::memory_order_relaxed);
}

// With deviceMutex_: nothing has played for a while.
void SoundPlayer::stopDevice() {
    if (device_ == nullptr || deviceStopped_) return;
    if (!device_->stop()) {
        closeDevice();
        return;
    }
    deviceStopped_ = true;
    {
        std::lock_guard silenced(*device_);
        current_.reset();
    }
    deviceOpen_.store(false, std::memory_order_release);
}

// With deviceMutex_.
void SoundPlayer::closeDevice() {
    if (device_ != nullptr) device_->close();
    device_.reset();
    deviceStopped_ = false;
    current_.reset();
    deviceOpen_.store(false, std::memory_order_release);
}

// With deviceMutex_, the device open.
void SoundPlayer::makeCurrent(const std::shared_ptr<Sound>& sound) {
    std::lock_guard silenced(*device_);
    cutSound(sound != nullptr);
    if (sound != nullptr) {
        factStart_.store(sound->startFrame, std::memory_order_relaxed);
        factFileFrames_.store(sound->fileFrames, std::memory_order_relaxed);
        factFileRate_.store(sound->fileRate, std::memory_order_relaxed);
        factLoop_.store((sound->flags & SND_LOOP) != 0, std::memory_order_relaxed);
    }
    current_ = sound;
    soundStarted_ = false;
    framesPlayed_.store(0, std::memory_order_relaxed);
    firstFrameTicks_.store(0, std::memory_order_relaxed);
    currentSound_.store(sound == nullptr ? 0 : sound->id, std::memory_order_release);
}

// Decodes into the ring as fast as the device takes frames, until the sound is over
// or a newer request (or shutdown) ends it. The sound becomes the device's once its
// start is decoded, so that it can be written to the output in one go. False if it
// never did.
bool SoundPlayer::feed(const std::shared_ptr<Sound>& sound, SoundStream& stream) {
    FrameRing& ring = sound->ring;
    const std::size_t channels = ring.channels();
    std::vector<float> block;
    std::size_t offset = 0;  // frames of `block` already in the ring
    bool more = true;
    bool started = false;
    while (!superseded(sound->id)) {
        if (!started && (sound->complete.load() || ring.storedFrames() >= kPrebufferFrames)) {
            if (!startSound(sound)) return false;
            started = true;
        }
        if (started && deviceLost()) {
            finished_.store(sound->id, std::memory_order_release);
            return true;
        }
        if (offset * channels == block.size()) {
            if (!more) {
                // Complete; a sound shorter than the start still has to be made the device's.
                if (sound->complete.exchange(true, std::memory_order_acq_rel) || started)
                    return started;
                continue;
            }
            block.clear();
            offset = 0;
            leaveForFile();
            more = stream.produce(block);
            backFromFile();
            continue;
        }
        const std::size_t pushed =
            ring.push(block.data() + offset * channels, block.size() / channels - offset);
        offset += pushed;
        if (pushed == 0) waitForRoom(*sound);
    }
    return started;
}

void SoundPlayer::waitUntilPlayedOut(const Sound& sound) {
    std::unique_lock lock(mutex_);
    while (!superseded(sound.id) && finished_.load(std::memory_order_acquire) < sound.id) {
        if (!sound.complete.load(std::memory_order_acquire)) return;  // lost device
        room_.wait_for(lock, kRoomPoll);
    }
}

// Once the request's sound is over, the device is kept a while for the next one, then
// stopped or closed if none came: a running stream keeps the sound server's output awake.
void SoundPlayer::releaseWhenIdle(std::uint64_t id) {
    {
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, idleRelease_, [&] { return superseded(id); })) return;
    }
    std::lock_guard device(deviceMutex_);
    if (superseded(id)) return;
    stopDevice();
}

bool SoundPlayer::deviceLost() {
    std::lock_guard lock(deviceMutex_);
    return device_ != nullptr && device_->isLost();
}

void SoundPlayer::waitForRoom(const Sound& sound) {
    std::unique_lock lock(mutex_);
    room_.wait_for(lock, kRoomPoll,
                   [&] { return superseded(sound.id) || sound.ring.freeFrames() > 0; });
}

bool SoundPlayer::superseded(std::uint64_t id) const {
    return latest_.load(std::memory_order_acquire) != id;
}

void SoundPlayer::leaveForFile() {
    std::lock_guard lock(mutex_);
    --busyThreads_;
    done_.notify_all();
}

void SoundPlayer::backFromFile() {
    std::lock_guard lock(mutex_);
    ++busyThreads_;
}

}  // namespace tonelark
