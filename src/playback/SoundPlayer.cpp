#include "playback/SoundPlayer.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <numbers>
#include <vector>

#include "playback/PlaySound.h"
#include "playback/SoundFile.h"
#include "playback/SoundStream.h"

namespace tonelark {

namespace {

using Clock = std::chrono::steady_clock;

// How long the worker sleeps at most while the ring is full; the device's thread
// usually wakes it sooner.
constexpr auto kRoomPoll = std::chrono::milliseconds(10);
constexpr auto kIdlePoll = std::chrono::milliseconds(1);

}  // namespace

SoundPlayer& SoundPlayer::instance() {
    static SoundPlayer player;
    return player;
}

SoundPlayer::~SoundPlayer() {
    shutdown();
}

bool SoundPlayer::request(const std::string& name, std::uint32_t flags, std::int64_t startFrame) {
    std::uint64_t id = 0;
    {
        std::lock_guard lock(mutex_);
        id = latest_.load() + 1;
        pending_ = Request{id, name, flags, std::max<std::int64_t>(startFrame, 0)};
        latestNamed_.store(!name.empty(), std::memory_order_release);
        // From here on the device's thread gives silence instead of the old sound.
        latest_.store(id, std::memory_order_release);
        if (!worker_.joinable()) worker_ = std::thread(&SoundPlayer::run, this);
    }
    wake_.notify_all();
    room_.notify_all();
    if ((flags & SND_ASYNC) == 0 && (flags & SND_LOOP) == 0) {
        while (finished_.load(std::memory_order_acquire) < id && latest_.load() == id)
            std::this_thread::sleep_for(kIdlePoll);
    }
    return !name.empty();
}

SoundPlayer::Progress SoundPlayer::progress() const {
    Progress progress;
    progress.request = latest_.load(std::memory_order_acquire);
    progress.idle = finished_.load(std::memory_order_acquire) >= progress.request;
    progress.starvedFrames = starvedFrames_.load(std::memory_order_relaxed);
    if (ringSound_.load(std::memory_order_acquire) == progress.request) {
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
    if (ringSound_.load(std::memory_order_acquire) != request) return position;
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

// Device frames of the ring's sound heard by now: those the device had taken at its last
// call, less the period it holds before playing them, plus the time since that call.
std::int64_t SoundPlayer::heardFrames() const {
    std::int64_t ticks = 0;
    std::uint64_t before = 0;
    for (;;) {
        const std::uint32_t sequence = fillSequence_.load(std::memory_order_acquire);
        if (sequence % 2 != 0) continue;
        ticks = lastFillTicks_.load(std::memory_order_relaxed);
        before = framesBeforeFill_.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (fillSequence_.load(std::memory_order_relaxed) == sequence) break;
    }
    const auto since = Clock::now().time_since_epoch() - Clock::duration(ticks);
    const double seconds = std::chrono::duration<double>(since).count();
    const auto elapsed = static_cast<std::int64_t>(std::max(seconds, 0.0) *
                                                   factDeviceRate_.load(std::memory_order_relaxed));
    return static_cast<std::int64_t>(before) + elapsed -
           latencyFrames_.load(std::memory_order_relaxed);
}

// The file's frame that the ring sound's device frame `deviceFrames` came from.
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
    level_.store(std::clamp(gain, 0.0f, 1.0f), std::memory_order_relaxed);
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
        std::lock_guard lock(mutex_);
        if (!worker_.joinable()) return;
        quit_.store(true);
    }
    wake_.notify_all();
    room_.notify_all();
    worker_.join();
    std::lock_guard lock(mutex_);
    quit_.store(false);
    pending_.reset();
    finished_.store(latest_.load(), std::memory_order_release);
}

void SoundPlayer::fillFromRing(void* self, float* frames, std::size_t frameCount) {
    static_cast<SoundPlayer*>(self)->fill(frames, frameCount);
}

// On the device's thread: the fade of a sound a request has cut, then the current
// sound's frames, silence for the rest.
void SoundPlayer::fill(float* frames, std::size_t frameCount) {
    const std::size_t channels = ring_.channels();
    const std::uint64_t sound = ringSound_.load(std::memory_order_acquire);
    const bool current = sound == latest_.load(std::memory_order_acquire);
    // A newer request: what the ring holds of this sound is cut, unless the worker has
    // already started on the request and done so.
    if (!current) cutSound();
    // Nothing sounding (no sound begun, no fade left): a new sound starts at the level as
    // it stands, with nothing to ramp from.
    const bool silent = !ringStarted_ && fadePlayed_ >= fadeLength_;
    std::size_t filled = playFade(frames, frameCount);
    if (current) filled += playSound(sound, frames + filled * channels, frameCount - filled);
    std::fill(frames + filled * channels, frames + frameCount * channels, 0.0f);
    applyLevel(frames, filled, silent);
    room_.notify_one();
}

// On the device's thread: up to `frameCount` frames of the ring's sound once it may start.
std::size_t SoundPlayer::playSound(std::uint64_t sound, float* frames, std::size_t frameCount) {
    // Read before popping: when set, every frame of the sound is already in the ring.
    const bool complete = ringComplete_.load(std::memory_order_acquire);
    if (!ringStarted_) ringStarted_ = complete || ring_.storedFrames() >= kPrebufferFrames;
    const std::size_t got = ringStarted_ ? ring_.pop(frames, frameCount) : 0;
    if (got > 0) {
        noteFill(framesPlayed_.load(std::memory_order_relaxed));
        if (framesPlayed_.load(std::memory_order_relaxed) == 0)
            firstFrameTicks_.store(
                std::max<std::int64_t>(Clock::now().time_since_epoch().count(), 1),
                std::memory_order_release);
        framesPlayed_.fetch_add(got, std::memory_order_release);
    }
    const bool over = complete && ring_.storedFrames() == 0;
    if (over) finished_.store(sound, std::memory_order_release);
    if (ringStarted_ && !over && got < frameCount)
        starvedFrames_.fetch_add(frameCount - got, std::memory_order_relaxed);
    return got;
}

// With the device's thread or lock: the ring's sound has been ended by a request. If it
// is sounding, the frames it was about to play fade out; the rest of it is never heard.
void SoundPlayer::cutSound() {
    if (!ringStarted_) return;
    ringStarted_ = false;
    // A sound that has not yet played a frame, queued behind the fade of the one
    // before it, has nothing to fade.
    if (fadePlayed_ < fadeLength_) return;
    const std::size_t channels = ring_.channels();
    const std::size_t length = ring_.pop(fade_.data(), gains_.size());
    // A worker that has fallen behind leaves too little to fade: what is missing is
    // silence the sound was starved into, as when the ring runs dry.
    if (length < gains_.size() && !ringComplete_.load(std::memory_order_acquire))
        starvedFrames_.fetch_add(gains_.size() - length, std::memory_order_relaxed);
    // Near its end a sound has fewer frames left than the fade: the curve is squeezed
    // onto what there is.
    for (std::size_t frame = 0; frame < length; ++frame) {
        const float gain = gains_[frame * gains_.size() / length];
        for (std::size_t channel = 0; channel < channels; ++channel)
            fade_[frame * channels + channel] *= gain;
    }
    fadeLength_ = length;
    fadePlayed_ = 0;
}

// On the device's thread: the device takes frames of the ring's sound now, after
// `framesBefore` of them.
void SoundPlayer::noteFill(std::uint64_t framesBefore) {
    const std::uint32_t sequence = fillSequence_.load(std::memory_order_relaxed);
    fillSequence_.store(sequence + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    lastFillTicks_.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
    framesBeforeFill_.store(framesBefore, std::memory_order_relaxed);
    fillSequence_.store(sequence + 2, std::memory_order_release);
}

// On the device's thread: the first `frameCount` frames (those with sound; silence
// follows) go out at the level, which moves towards a new value over a short ramp unless
// they follow silence. At unity the frames are not touched at all.
void SoundPlayer::applyLevel(float* frames, std::size_t frameCount, bool fromSilence) {
    const float target = level_.load(std::memory_order_relaxed);
    if (fromSilence) gainNow_ = gainTarget_ = target;
    if (target != gainTarget_) {
        gainTarget_ = target;
        gainStep_ = (target - gainNow_) / static_cast<float>(rampFrames_);
    }
    if (target == 1.0f && gainNow_ == 1.0f) return;
    const std::size_t channels = ring_.channels();
    for (std::size_t frame = 0; frame < frameCount; ++frame) {
        if (gainNow_ != gainTarget_) {
            gainNow_ += gainStep_;
            const bool reached = gainStep_ > 0 ? gainNow_ >= gainTarget_ : gainNow_ <= gainTarget_;
            if (reached) gainNow_ = gainTarget_;
        }
        for (std::size_t channel = 0; channel < channels; ++channel)
            frames[frame * channels + channel] *= gainNow_;
    }
}

std::size_t SoundPlayer::playFade(float* frames, std::size_t frameCount) {
    const std::size_t channels = ring_.channels();
    const std::size_t count = std::min(frameCount, fadeLength_ - fadePlayed_);
    const float* from = fade_.data() + fadePlayed_ * channels;
    std::copy(from, from + count * channels, frames);
    fadePlayed_ += count;
    return count;
}

// While the device is stopped: the fade's curve at the device's rate, a raised cosine.
void SoundPlayer::prepareFade(int rate) {
    const auto length = static_cast<std::size_t>(std::max(rate * kFadeMilliseconds / 1000, 1));
    gains_.resize(length);
    for (std::size_t i = 0; i < length; ++i) {
        const double x =
            std::numbers::pi * static_cast<double>(i + 1) / static_cast<double>(length + 1);
        gains_[i] = static_cast<float>(0.5 + 0.5 * std::cos(x));
    }
    fade_.assign(length * ring_.channels(), 0.0f);
    fadeLength_ = 0;
    fadePlayed_ = 0;
    rampFrames_ = static_cast<std::size_t>(std::max(rate * kLevelRampMilliseconds / 1000, 1));
    // Nothing plays yet: the first sound starts at the level as it stands.
    gainNow_ = gainTarget_ = level_.load(std::memory_order_relaxed);
}

void SoundPlayer::run() {
    while (const std::optional<Request> next = takeRequest()) serve(*next);
    device_.close();
}

std::optional<SoundPlayer::Request> SoundPlayer::takeRequest() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return quit_.load() || pending_.has_value(); });
    if (quit_.load()) return std::nullopt;
    std::optional<Request> next = std::move(pending_);
    pending_.reset();
    return next;
}

void SoundPlayer::serve(const Request& request) {
    std::unique_ptr<SoundFile> file = SoundFile::open(request.name);
    std::unique_ptr<SoundStream> stream;
    // The device is opened for the first sound there is to play, and again after a
    // failure, so that a later request tries anew.
    SoundFacts facts;
    if (file != nullptr && ensureDevice()) {
        facts = {request.startFrame, file->frames(), file->rate(), device_.format().rate,
                 (request.flags & SND_LOOP) != 0};
        stream =
            SoundStream::create(std::move(file), device_.format(), facts.loop, request.startFrame);
    }
    if (stream == nullptr) {
        if (device_.isOpen()) beginSound(request.id, true, SoundFacts{});
        finished_.store(request.id, std::memory_order_release);
        return;
    }
    beginSound(request.id, false, facts);
    feed(*stream, request.id);
}

bool SoundPlayer::ensureDevice() {
    if (device_.isLost()) device_.close();
    if (device_.isOpen()) return true;
    if (!device_.open(&SoundPlayer::fillFromRing, this)) return false;
    ring_.reset(kRingFrames, device_.format().speakers.size());
    ringSound_.store(0);
    ringStarted_ = false;
    prepareFade(device_.format().rate);
    latencyFrames_.store(device_.bufferedFrames(), std::memory_order_relaxed);
    device_.start();
    return true;
}

void SoundPlayer::beginSound(std::uint64_t id, bool complete, const SoundFacts& facts) {
    std::lock_guard silenced(device_);
    factStart_.store(facts.startFrame, std::memory_order_relaxed);
    factFileFrames_.store(facts.fileFrames, std::memory_order_relaxed);
    factFileRate_.store(facts.fileRate, std::memory_order_relaxed);
    factDeviceRate_.store(facts.deviceRate, std::memory_order_relaxed);
    factLoop_.store(facts.loop, std::memory_order_relaxed);
    cutSound();
    ring_.clear();
    ringStarted_ = false;
    ringComplete_.store(complete, std::memory_order_relaxed);
    framesPlayed_.store(0, std::memory_order_relaxed);
    firstFrameTicks_.store(0, std::memory_order_relaxed);
    ringSound_.store(id, std::memory_order_release);
}

// Decodes into the ring as fast as the device takes frames, until the sound is over
// or a newer request (or shutdown) ends it.
void SoundPlayer::feed(SoundStream& stream, std::uint64_t id) {
    const std::size_t channels = ring_.channels();
    std::vector<float> block;
    std::size_t offset = 0;  // frames of `block` already in the ring
    bool more = true;
    while (!superseded(id)) {
        if (device_.isLost()) {
            finished_.store(id, std::memory_order_release);
            return;
        }
        if (offset * channels == block.size()) {
            if (!more) {
                ringComplete_.store(true, std::memory_order_release);
                return;
            }
            block.clear();
            offset = 0;
            more = stream.produce(block);
            continue;
        }
        const std::size_t pushed =
            ring_.push(block.data() + offset * channels, block.size() / channels - offset);
        offset += pushed;
        if (pushed == 0) waitForRoom();
    }
}

void SoundPlayer::waitForRoom() {
    std::unique_lock lock(mutex_);
    room_.wait_for(lock, kRoomPoll, [this] {
        return quit_.load() || pending_.has_value() || ring_.freeFrames() > 0;
    });
}

bool SoundPlayer::superseded(std::uint64_t id) const {
    return quit_.load() || latest_.load(std::memory_order_acquire) != id;
}

}  // namespace tonelark
