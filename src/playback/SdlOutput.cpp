#include "playback/SdlOutput.h"

// Only Linux has libasound; dlopen is how we reach it without linking it.
#if defined(__linux__) && __has_include(<dlfcn.h>)
#include <dlfcn.h>
#define TONELARK_SILENCE_ALSA 1
#endif

namespace tonelark {

namespace {

// When the output cannot say what it prefers (SDL's disk driver states this one).
constexpr int kFallbackRate = 44100;
constexpr Uint16 kFramesPerPeriod = 1024;

// With no sound card, libasound writes a dozen lines to stderr at every attempt SDL
// makes to open it. The library is a process-wide single instance, so its error
// handler can be set before SDL loads it; our handle keeps it (and the setting) loaded.
#if defined(TONELARK_SILENCE_ALSA)
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa() {
    static const bool done = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (alsa == nullptr) return true;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        auto* set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (set != nullptr) set(&ignoreAlsaMessage);
        return true;
    }();
    (void)done;
}
#else
void silenceAlsa() {}
#endif

// The rate the default output runs at, so that a sound server mixes our stream without
// converting it again: a file at that rate reaches it untouched, any other is converted
// once, by us.
int preferredRate() {
    SDL_AudioSpec spec{};
    char* name = nullptr;
    const bool known = SDL_GetDefaultAudioInfo(&name, &spec, 0) == 0 && spec.freq > 0;
    SDL_free(name);
    return known ? spec.freq : kFallbackRate;
}

}  // namespace

SdlOutput::~SdlOutput() {
    close();
}

bool SdlOutput::open(Source source, void* context) {
    close();
    source_ = source;
    context_ = context;
    silenceAlsa();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Tonelark");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;

    SDL_AudioSpec wanted{};
    // SDL's own SDL_AUDIO_FREQUENCY, when set, picks the rate to ask for: SDL reads it
    // only for a request of rate 0.
    wanted.freq = SDL_getenv("SDL_AUDIO_FREQUENCY") != nullptr ? 0 : preferredRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kFramesPerPeriod;
    wanted.callback = &SdlOutput::pull;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Rate and channels are taken as the device has them (we convert to them
    // ourselves); SDL converts only the sample format, a step that loses nothing.
    device_ =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE |
                                SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    channels_ = obtained.channels;
    bufferedFrames_ = obtained.samples;
    format_ = {obtained.freq, deviceLayout(obtained.channels)};
    return true;
}

void SdlOutput::start() {
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

// A paused SDL device keeps the server's stream (and so its output) running.
bool SdlOutput::stop() {
    close();
    return false;
}

void SdlOutput::close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlOutput::isLost() const {
    return device_ != 0 && SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED;
}

void SdlOutput::lock() {
    if (device_ != 0) SDL_LockAudioDevice(device_);
}

void SdlOutput::unlock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void SdlOutput::pull(void* self, Uint8* stream, int bytes) {
    auto* output = static_cast<SdlOutput*>(self);
    const auto frameBytes = output->channels_ * sizeof(float);
    // SDL hands out buffers of the float format it was asked for, suitably aligned.
    output->source_(output->context_, reinterpret_cast<float*>(stream),
                    static_cast<std::size_t>(bytes) / frameBytes);
}

}  // namespace tonelark
