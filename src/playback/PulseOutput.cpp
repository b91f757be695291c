#include "playback/PulseOutput.h"

#include <algorithm>

#include "AppId.h"

namespace tonelark {

namespace {

// The stream's buffer on the server: what a client must keep ahead of the output. On a
// busy machine (two cores, load 5 to 10) a looped tone dropped out 26 times a minute at
// 25 ms, 9 at 50 ms, 0.75 at 100 ms and never at 200 ms. Its size costs no time to
// start: a new sound takes back what the server has not yet read of it.
constexpr int kBufferMilliseconds = 200;
// How far ahead the server asks for more: each request wakes the connection's thread.
// With early requests this is also all the output itself renders ahead of what is heard,
// which a take-back cannot reach.
constexpr int kRequestMilliseconds = 20;

std::uint32_t bytesFor(int milliseconds, int rate, std::size_t channels) {
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(rate) * milliseconds / 1000 *
                                      static_cast<std::int64_t>(channels * sizeof(float)));
}

}  // namespace

PulseOutput::~PulseOutput() {
    close();
}

bool PulseOutput::open(Source source, void* context) {
    close();
    source_ = source;
    sourceContext_ = context;
    channels_ = 2;
    lost_.store(false);
    if (!connect() || !openStream()) {
        close();
        return false;
    }
    format_ = {rate_, deviceLayout(channels_)};
    return true;
}

bool PulseOutput::connect() {
    mainloop_ = pa_threaded_mainloop_new();
    if (mainloop_ == nullptr) return false;
    // How the desktop's sound settings name us.
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Tonelark");
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, kAppId);
    pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, kAppId);
    context_ = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(mainloop_), "Tonelark",
                                            properties);
    pa_proplist_free(properties);
    if (context_ == nullptr) return false;
    pa_context_set_state_callback(context_, &PulseOutput::onContextState, this);
    // No server is started for us: without one, SDL's other drivers are tried.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return false;
    if (pa_threaded_mainloop_start(mainloop_) < 0) return false;
    pa_threaded_mainloop_lock(mainloop_);
    pa_context_state_t state = pa_context_get_state(context_);
    while (state != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(state)) {
        pa_threaded_mainloop_wait(mainloop_);
        state = pa_context_get_state(context_);
    }
    bool ready = state == PA_CONTEXT_READY;
    // The rate the default output runs at, so that the server mixes our stream without
    // converting it again.
    if (ready)
        ready = waitFor(pa_context_get_sink_info_by_name(context_, "@DEFAULT_SINK@",
                                                         &PulseOutput::onSinkInfo, this)) &&
                rate_ > 0;
    pa_threaded_mainloop_unlock(mainloop_);
    return ready;
}

// Locked.
bool PulseOutput::waitFor(pa_operation* operation) {
    if (operation == nullptr) return false;
    while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
        pa_threaded_mainloop_wait(mainloop_);
    const bool done = pa_operation_get_state(operation) == PA_OPERATION_DONE;
    pa_operation_unref(operation);
    return done;
}

bool PulseOutput::openStream() {
    pa_threaded_mainloop_lock(mainloop_);
    pa_sample_spec spec{};
    spec.format = PA_SAMPLE_FLOAT32NE;
    spec.rate = static_cast<std::uint32_t>(rate_);
    spec.channels = static_cast<std::uint8_t>(channels_);
    pa_channel_map map{};
    pa_channel_map_init_extend(&map, spec.channels, PA_CHANNEL_MAP_WAVEEX);
    pa_proplist* properties = pa_proplist_new();
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "music");
    stream_ = pa_stream_new_with_proplist(context_, "Playback", &spec, &map, properties);
    pa_proplist_free(properties);
    bool ready = stream_ != nullptr;
    if (ready) {
        pa_stream_set_state_callback(stream_, &PulseOutput::onStreamState, this);
        pa_stream_set_write_callback(stream_, &PulseOutput::onWrite, this);
        pa_buffer_attr buffer{};
        buffer.maxlength = static_cast<std::uint32_t>(-1);
        buffer.tlength = bytesFor(kBufferMilliseconds, rate_, channels_);
        buffer.prebuf = static_cast<std::uint32_t>(-1);
        buffer.minreq = bytesFor(kRequestMilliseconds, rate_, channels_);
        buffer.fragsize = static_cast<std::uint32_t>(-1);
        // Interpolated timing tells, at any moment, how far the server has read. Early
        // requests keep the output's own share of the buffer down to a request: the rest
        // waits in the stream, where a take-back can replace it.
        const auto flags = static_cast<pa_stream_flags_t>(
            PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_EARLY_REQUESTS);
        ready = pa_stream_connect_playback(stream_, nullptr, &buffer, flags, nullptr, nullptr) == 0;
    }
    pa_stream_state_t state = ready ? pa_stream_get_state(stream_) : PA_STREAM_FAILED;
    while (state != PA_STREAM_READY && PA_STREAM_IS_GOOD(state)) {
        pa_threaded_mainloop_wait(mainloop_);
        state = pa_stream_get_state(stream_);
    }
    // What the server holds before a frame written now is heard, as it granted it.
    if (state == PA_STREAM_READY)
        if (const pa_buffer_attr* granted = pa_stream_get_buffer_attr(stream_))
            bufferedFrames_ = granted->tlength / (sizeof(float) * channels_);
    written_ = 0;
    coverUntil_ = 0;
    pa_threaded_mainloop_unlock(mainloop_);
    return state == PA_STREAM_READY;
}

void PulseOutput::start() {
    if (stream_ == nullptr) return;
    pa_threaded_mainloop_lock(mainloop_);
    started_ = true;
    // Too little to start the stream: it starts when its first sound is made current
    // (the next unlock writes the rest of what the server asked for), so that the sound
    // never races a stream that has just begun to play silence.
    write(static_cast<std::size_t>(rate_) * kTakeBackMarginMilliseconds / 1000);
    requestPending_ = true;
    pa_threaded_mainloop_unlock(mainloop_);
}

// A corked stream keeps the server's output awake no less than a running one.
bool PulseOutput::stop() {
    close();
    return false;
}

void PulseOutput::close() {
    if (mainloop_ != nullptr) {
        pa_threaded_mainloop_lock(mainloop_);
        if (stream_ != nullptr) {
            pa_stream_set_write_callback(stream_, nullptr, nullptr);
            pa_stream_set_state_callback(stream_, nullptr, nullptr);
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
            stream_ = nullptr;
        }
        if (context_ != nullptr) {
            pa_context_set_state_callback(context_, nullptr, nullptr);
            pa_context_disconnect(context_);
            pa_context_unref(context_);
            context_ = nullptr;
        }
        pa_threaded_mainloop_unlock(mainloop_);
        pa_threaded_mainloop_stop(mainloop_);
        pa_threaded_mainloop_free(mainloop_);
        mainloop_ = nullptr;
    }
    started_ = false;
    writing_ = false;
    seekPending_ = false;
    rewritePending_ = false;
    requestPending_ = false;
}

void PulseOutput::lock() {
    if (mainloop_ != nullptr) pa_threaded_mainloop_lock(mainloop_);
}

void PulseOutput::unlock() {
    if (mainloop_ == nullptr) return;
    if (rewritePending_ && !writing_) {
        rewritePending_ = false;
        // At least the margin, so that the server has something after what is heard.
        const auto least = static_cast<std::uint64_t>(rate_) * kTakeBackMarginMilliseconds / 1000;
        write(static_cast<std::size_t>(std::max(coverUntil_, written_ + least) - written_));
    }
    if (requestPending_ && !writing_) {
        requestPending_ = false;
        write(writableFrames());
    }
    pa_threaded_mainloop_unlock(mainloop_);
}

std::size_t PulseOutput::takeBack(std::size_t mostFrames, Rewrite rewrite) {
    if (!started_ || stream_ == nullptr || lost_.load()) return 0;
    const int marginMilliseconds =
        rewrite == Rewrite::NewSound ? kTakeBackMarginMilliseconds : kNewLevelMarginMilliseconds;
    const auto margin = static_cast<std::uint64_t>(rate_) * marginMilliseconds / 1000;
    std::uint64_t from = framesRead() + margin;
    if (written_ > mostFrames) from = std::max<std::uint64_t>(from, written_ - mostFrames);
    if (from >= written_) return 0;
    const auto total = static_cast<std::size_t>(written_ - from);
    coverUntil_ = std::max(coverUntil_, written_);
    written_ = from;
    seekPending_ = true;
    if (!writing_) rewritePending_ = true;
    return total;
}

// Locked: how far the server has read the stream by now. What it has read may be rewound
// by the output, or may not (a null sink rewinds no more than its monitor's latency,
// PipeWire none at all): a take-back starts after it. The connection's timing is
// interpolated from the server's last report: asking afresh would make the caller wait
// on the server, and on a busy machine lost more than it gained.
std::uint64_t PulseOutput::framesRead() {
    pa_usec_t heard = 0;
    if (pa_stream_get_time(stream_, &heard) < 0) return written_;
    const pa_timing_info* timing = pa_stream_get_timing_info(stream_);
    // What the output holds between the read and what is heard; nothing while the
    // stream waits to start, where the output holds none of it.
    const pa_usec_t held = timing != nullptr && timing->playing != 0 ? timing->sink_usec : 0;
    return (heard + held) * static_cast<std::uint64_t>(rate_) / PA_USEC_PER_SEC;
}

std::size_t PulseOutput::writableFrames() const {
    const std::size_t writable = pa_stream_writable_size(stream_);
    return writable == static_cast<std::size_t>(-1) ? 0 : writable / (channels_ * sizeof(float));
}

// Locked, on any thread: `frames` frames from the source to the server, and then as
// many more as it takes to write over what a take-back left behind.
void PulseOutput::write(std::size_t frames) {
    if (stream_ == nullptr || !started_) return;
    writing_ = true;
    while (frames > 0 && !lost_.load()) {
        buffer_.resize(frames * channels_);
        // The source may take back what was written; then this goes where that began.
        source_(sourceContext_, buffer_.data(), frames);
        const auto bytes = frames * channels_ * sizeof(float);
        const std::int64_t offset =
            seekPending_ ? static_cast<std::int64_t>(written_ * channels_ * sizeof(float)) : 0;
        const pa_seek_mode_t mode = seekPending_ ? PA_SEEK_ABSOLUTE : PA_SEEK_RELATIVE;
        seekPending_ = false;
        if (pa_stream_write(stream_, buffer_.data(), bytes, nullptr, offset, mode) < 0) {
            lost_.store(true, std::memory_order_release);
            break;
        }
        written_ += frames;
        frames = coverUntil_ > written_ ? static_cast<std::size_t>(coverUntil_ - written_) : 0;
    }
    writing_ = false;
}

void PulseOutput::onContextState(pa_context* context, void* self) {
    auto* output = static_cast<PulseOutput*>(self);
    if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context)))
        output->lost_.store(true, std::memory_order_release);
    pa_threaded_mainloop_signal(output->mainloop_, 0);
}

void PulseOutput::onStreamState(pa_stream* stream, void* self) {
    auto* output = static_cast<PulseOutput*>(self);
    if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
        output->lost_.store(true, std::memory_order_release);
    pa_threaded_mainloop_signal(output->mainloop_, 0);
}

void PulseOutput::onWrite(pa_stream*, std::size_t bytes, void* self) {
    auto* output = static_cast<PulseOutput*>(self);
    output->write(bytes / (output->channels_ * sizeof(float)));
}

void PulseOutput::onSinkInfo(pa_context*, const pa_sink_info* info, int, void* self) {
    auto* output = static_cast<PulseOutput*>(self);
    if (info != nullptr) output->rate_ = static_cast<int>(info->sample_spec.rate);
    pa_threaded_mainloop_signal(output->mainloop_, 0);
}

}  // namespace tonelark
