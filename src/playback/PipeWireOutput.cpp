#include "playback/PipeWireOutput.h"

#include <spa/param/audio/format-utils.h>

#include <cstring>
#include <string>
#include <string_view>

#include "AppId.h"

namespace tonelark {

namespace {

constexpr std::uint32_t kChannels = 2;
constexpr int kDefaultRate = 48000;
// How long connecting may wait on a daemon that does not answer.
constexpr int kPatienceSeconds = 2;
// How often the realtime thread tries the lock before it gives the cycle silence: the
// other threads hold it for microseconds, never across a wait.
constexpr int kLockTries = 64;

// PipeWire's calls to its objects are macros built on statement expressions, which ISO
// C++ lacks; GCC and Clang have them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
void listenToCore(pw_core* core, spa_hook* hook, const pw_core_events* events, void* data) {
    pw_core_add_listener(core, hook, events, data);
}

int syncWith(pw_core* core, int seq) {
    return pw_core_sync(core, PW_ID_CORE, seq);
}

pw_registry* registryOf(pw_core* core) {
    return pw_core_get_registry(core, PW_VERSION_REGISTRY, 0);
}

void listenToRegistry(pw_registry* registry, spa_hook* hook, const pw_registry_events* events,
                      void* data) {
    pw_registry_add_listener(registry, hook, events, data);
}
#pragma GCC diagnostic pop

// Once per process: the library's own setup, never undone while a thread of it may run.
void initPipeWire() {
    static const bool done = [] {
        pw_init(nullptr, nullptr);
        return true;
    }();
    (void)done;
}

// The same properties name us to the desktop's sound settings whether they read the
// client's or the stream's.
void nameUs(pw_properties* properties) {
    pw_properties_set(properties, PW_KEY_APP_NAME, "Tonelark");
    pw_properties_set(properties, PW_KEY_APP_ID, kAppId);
    pw_properties_set(properties, PW_KEY_APP_ICON_NAME, kAppId);
}

}  // namespace

PipeWireOutput::~PipeWireOutput() {
    close();
}

bool PipeWireOutput::open(Source source, void* context) {
    close();
    source_ = source;
    sourceContext_ = context;
    lost_.store(false);
    if (!connect() || !openStream()) {
        close();
        return false;
    }
    format_ = {rate_, deviceLayout(kChannels)};
    // A frame handed out now is heard after the cycle it goes out in.
    bufferedFrames_ = static_cast<std::int64_t>(kCycleFramesAt48k) * rate_ / kDefaultRate;
    return true;
}

bool PipeWireOutput::connect() {
    initPipeWire();
    loop_ = pw_thread_loop_new("tonelark-pw", nullptr);
    if (loop_ == nullptr) return false;
    // The realtime module comes with client-rt.conf: without it the stream's thread
    // runs at ordinary priority, and a busy machine makes it miss cycles.
    pw_properties* properties = pw_properties_new(PW_KEY_CONFIG_NAME, "client-rt.conf", nullptr);
    nameUs(properties);
    context_ = pw_context_new(pw_thread_loop_get_loop(loop_), properties, 0);
    if (context_ == nullptr || pw_thread_loop_start(loop_) < 0) return false;
    pw_thread_loop_lock(loop_);
    core_ = pw_context_connect(context_, nullptr, 0);
    const bool ready = core_ != nullptr && waitForDaemon();
    pw_thread_loop_unlock(loop_);
    return ready && hasSink_;
}

// Locked: the daemon's facts (the graph's rate) and its objects (is there a sink?) have
// all arrived once it answers a sync.
bool PipeWireOutput::waitForDaemon() {
    // Each table names the events this output follows; the rest stay null.
    static const pw_core_events coreEvents = [] {
        pw_core_events events{};
        events.version = PW_VERSION_CORE_EVENTS;
        events.info = &PipeWireOutput::onCoreInfo;
        events.done = &PipeWireOutput::onCoreDone;
        events.error = &PipeWireOutput::onCoreError;
        return events;
    }();
    static const pw_registry_events registryEvents = [] {
        pw_registry_events events{};
        events.version = PW_VERSION_REGISTRY_EVENTS;
        events.global = &PipeWireOutput::onGlobal;
        return events;
    }();
    listenToCore(core_, &coreListener_, &coreEvents, this);
    registry_ = registryOf(core_);
    if (registry_ == nullptr) return false;
    listenToRegistry(registry_, &registryListener_, &registryEvents, this);
    synced_ = false;
    syncSeq_ = syncWith(core_, 0);
    while (!synced_ && !lost_.load())
        if (pw_thread_loop_timed_wait(loop_, kPatienceSeconds) != 0) return false;
    if (rate_ <= 0) rate_ = kDefaultRate;
    // Every object that comes and goes on the daemon would wake our thread.
    spa_hook_remove(&registryListener_);
    pw_proxy_destroy(reinterpret_cast<pw_proxy*>(registry_));
    registry_ = nullptr;
    return synced_ && !lost_.load();
}

bool PipeWireOutput::openStream() {
    static const pw_stream_events streamEvents = [] {
        pw_stream_events events{};
        events.version = PW_VERSION_STREAM_EVENTS;
        events.state_changed = &PipeWireOutput::onStreamState;
        events.process = &PipeWireOutput::onProcess;
        return events;
    }();
    pw_thread_loop_lock(loop_);
    const std::string latency =
        std::to_string(kCycleFramesAt48k * rate_ / kDefaultRate) + "/" + std::to_string(rate_);
    pw_properties* properties = pw_properties_new(
        PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, "Playback", PW_KEY_MEDIA_ROLE, "Music",
        PW_KEY_NODE_LATENCY, latency.c_str(), PW_KEY_NODE_NAME, "Tonelark", nullptr);
    nameUs(properties);
    stream_ = pw_stream_new(core_, "Playback", properties);
    bool ready = stream_ != nullptr;
    if (ready) {
        pw_stream_add_listener(stream_, &streamListener_, &streamEvents, this);
        spa_audio_info_raw info{};
        info.format = SPA_AUDIO_FORMAT_F32;
        info.rate = static_cast<std::uint32_t>(rate_);
        info.channels = kChannels;
        info.position[0] = SPA_AUDIO_CHANNEL_FL;
        info.position[1] = SPA_AUDIO_CHANNEL_FR;
        std::uint8_t buffer[1024];
        spa_pod_builder builder{};
        spa_pod_builder_init(&builder, buffer, sizeof buffer);
        const spa_pod* format = spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &info);
        // Inactive until start(); the realtime thread calls the source, and nothing is
        // converted but the sample format the sink may want.
        const auto flags =
            static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_INACTIVE |
                                         PW_STREAM_FLAG_MAP_BUFFERS | PW_STREAM_FLAG_RT_PROCESS);
        ready = pw_stream_connect(stream_, PW_DIRECTION_OUTPUT, PW_ID_ANY, flags, &format, 1) == 0;
    }
    pw_thread_loop_unlock(loop_);
    return ready;
}

void PipeWireOutput::start() {
    setActive(true);
}

bool PipeWireOutput::stop() {
    setActive(false);
    return true;
}

void PipeWireOutput::setActive(bool active) {
    if (stream_ == nullptr) return;
    pw_thread_loop_lock(loop_);
    pw_stream_set_active(stream_, active);
    pw_thread_loop_unlock(loop_);
}

void PipeWireOutput::close() {
    if (loop_ != nullptr) {
        pw_thread_loop_lock(loop_);
        if (stream_ != nullptr) {
            pw_stream_destroy(stream_);
            stream_ = nullptr;
        }
        if (registry_ != nullptr) {
            spa_hook_remove(&registryListener_);
            pw_proxy_destroy(reinterpret_cast<pw_proxy*>(registry_));
            registry_ = nullptr;
        }
        if (core_ != nullptr) {
            spa_hook_remove(&coreListener_);
            pw_core_disconnect(core_);
            core_ = nullptr;
        }
        pw_thread_loop_unlock(loop_);
        pw_thread_loop_stop(loop_);
        if (context_ != nullptr) pw_context_destroy(context_);
        context_ = nullptr;
        pw_thread_loop_destroy(loop_);
        loop_ = nullptr;
    }
    coreListener_ = {};
    registryListener_ = {};
    streamListener_ = {};
    rate_ = 0;
    hasSink_ = false;
}

void PipeWireOutput::onCoreInfo(void* self, const pw_core_info* info) {
    auto* output = static_cast<PipeWireOutput*>(self);
    const char* rate =
        info->props != nullptr ? spa_dict_lookup(info->props, "default.clock.rate") : nullptr;
    if (rate != nullptr) output->rate_ = std::atoi(rate);
}

void PipeWireOutput::onCoreDone(void* self, std::uint32_t id, int seq) {
    auto* output = static_cast<PipeWireOutput*>(self);
    if (id != PW_ID_CORE || seq != output->syncSeq_) return;
    output->synced_ = true;
    pw_thread_loop_signal(output->loop_, false);
}

// The connection to the daemon is gone (killed, restarted): nothing more will play.
void PipeWireOutput::onCoreError(void* self, std::uint32_t id, int, int result, const char*) {
    auto* output = static_cast<PipeWireOutput*>(self);
    if (id == PW_ID_CORE && result == -EPIPE) {
        output->lost_.store(true, std::memory_order_release);
        pw_thread_loop_signal(output->loop_, false);
    }
}

void PipeWireOutput::onGlobal(void* self, std::uint32_t, std::uint32_t, const char* type,
                              std::uint32_t, const spa_dict* properties) {
    auto* output = static_cast<PipeWireOutput*>(self);
    if (properties == nullptr || std::strcmp(type, PW_TYPE_INTERFACE_Node) != 0) return;
    const char* kind = spa_dict_lookup(properties, PW_KEY_MEDIA_CLASS);
    if (kind != nullptr && std::string_view(kind) == "Audio/Sink") output->hasSink_ = true;
}

void PipeWireOutput::onStreamState(void* self, pw_stream_state, pw_stream_state state,
                                   const char*) {
    auto* output = static_cast<PipeWireOutput*>(self);
    if (state == PW_STREAM_STATE_ERROR || state == PW_STREAM_STATE_UNCONNECTED)
        output->lost_.store(true, std::memory_order_release);
}

// On PipeWire's realtime thread, once a cycle: the frames the graph asks for, from the
// source, into the buffer that goes out. Nothing here waits, allocates or reads a file.
void PipeWireOutput::onProcess(void* self) {
    auto* output = static_cast<PipeWireOutput*>(self);
    pw_buffer* buffer = pw_stream_dequeue_buffer(output->stream_);
    if (buffer == nullptr) return;
    spa_data& data = buffer->buffer->datas[0];
    if (data.data == nullptr) {
        pw_stream_queue_buffer(output->stream_, buffer);
        return;
    }
    constexpr std::uint32_t stride = kChannels * sizeof(float);
    std::uint32_t frames = data.maxsize / stride;
    if (buffer->requested != 0 && buffer->requested < frames)
        frames = static_cast<std::uint32_t>(buffer->requested);
    auto* samples = static_cast<float*>(data.data);
    bool locked = false;
    for (int i = 0; i < kLockTries && !locked; ++i) locked = output->sourceLock_.try_lock();
    if (locked) {
        output->source_(output->sourceContext_, samples, frames);
        output->sourceLock_.unlock();
    } else {
        std::memset(samples, 0, static_cast<std::size_t>(frames) * stride);
    }
    data.chunk->offset = 0;
    data.chunk->stride = static_cast<std::int32_t>(stride);
    data.chunk->size = frames * stride;
    pw_stream_queue_buffer(output->stream_, buffer);
}

}  // namespace tonelark
