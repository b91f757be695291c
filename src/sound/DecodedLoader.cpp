#include "sound/DecodedLoader.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/DiskFileOpener.h"
#include "sound/OpenToLoad.h"
#include "sound/SndfileSource.h"

namespace tonelark {

namespace {

// How the decoded frames are held: which libsndfile read fills the block, at what width.
enum class HeldAs { pcm16, pcm32, float32 };

HeldAs heldAsFor(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_24:
        case SF_FORMAT_PCM_32:
        case SF_FORMAT_ALAC_20:
        case SF_FORMAT_ALAC_24:
        case SF_FORMAT_ALAC_32:
        case SF_FORMAT_DWVW_24:
            return HeldAs::pcm32;
        case SF_FORMAT_FLOAT:
        case SF_FORMAT_DOUBLE:
        case SF_FORMAT_VORBIS:
        case SF_FORMAT_OPUS:
        case SF_FORMAT_MPEG_LAYER_I:
        case SF_FORMAT_MPEG_LAYER_II:
        case SF_FORMAT_MPEG_LAYER_III:
            return HeldAs::float32;
        default:
            return HeldAs::pcm16;
    }
}

std::int16_t bytesPerSample(HeldAs held) {
    return held == HeldAs::pcm16 ? 2 : 4;
}

// libsndfile refuses more channels than this, so a frame always fits a 16-bit block align.
constexpr int kMostChannels = 1024;

WaveFormat formatFor(const SF_INFO& info, HeldAs held) {
    WaveFormat format;
    format.wFormatTag = held == HeldAs::float32 ? 3 : 1;
    format.nChannels = static_cast<std::int16_t>(info.channels);
    format.nSamplesPerSec = info.samplerate;
    format.wBitsPerSample = static_cast<std::int16_t>(8 * bytesPerSample(held));
    format.nBlockAlign = static_cast<std::int16_t>(info.channels * bytesPerSample(held));
    const std::int64_t perSecond = static_cast<std::int64_t>(info.samplerate) * format.nBlockAlign;
    format.nAvgBytesPerSec = perSecond > std::numeric_limits<std::int32_t>::max()
                                 ? std::numeric_limits<std::int32_t>::max()
                                 : static_cast<std::int32_t>(perSecond);
    return format;
}

// Frames to make room for: what the header declares, at most what fits the largest block.
// An unknown length (0 or libsndfile's "as long as it goes") gets the largest block: its
// untouched pages cost nothing.
sf_count_t framesToHold(const SF_INFO& info, std::int16_t blockAlign) {
    const sf_count_t most = std::numeric_limits<std::int32_t>::max() / blockAlign;
    if (info.frames <= 0 || info.frames > most) return most;
    return info.frames;
}

sf_count_t readFrames(const SndfileSource& file, HeldAs held, std::uint8_t* at, sf_count_t frames) {
    const SndfileLibrary& sf = file.library();
    switch (held) {
        case HeldAs::pcm16:
            return sf.readShort(file.handle(), reinterpret_cast<short*>(at), frames);
        case HeldAs::pcm32:
            return sf.readInt(file.handle(), reinterpret_cast<int*>(at), frames);
        case HeldAs::float32:
            return sf.readFloat(file.handle(), reinterpret_cast<float*>(at), frames);
    }
    return 0;
}

// Decodes up to `room` frames into `block`; gives the number decoded. A read that comes up
// short ends the sound: libsndfile reports a fault in the stream with that read only (the
// next read clears it), so the reason is taken there.
sf_count_t decodeInto(const SndfileSource& file, HeldAs held, std::int16_t blockAlign,
                      SampleBlock& block, sf_count_t room, std::string& failure) {
    // Pieces of about a megabyte: few calls, and libsndfile's own buffers stay warm.
    const sf_count_t piece = std::max<sf_count_t>(1, (1 << 20) / blockAlign);
    sf_count_t done = 0;
    while (done < room) {
        const sf_count_t want = std::min(piece, room - done);
        const sf_count_t got = readFrames(file, held, block.data() + done * blockAlign, want);
        if (got > 0) done += got;
        if (got < want) {
            failure = file.reason();
            break;
        }
    }
    return done;
}

// Whether the file still has a frame to decode.
bool decodesPast(const SndfileSource& file) {
    float frame[kMostChannels];
    return file.library().readFloat(file.handle(), frame, 1) > 0;
}

void report(LoadMessages& messages, SndfileSource& file, const std::string& reason) {
    file.close();
    messages.showMessage("Couldn't read sound file: " + reason);
}

}  // namespace

void LoadDecodedFile(SampleStore& store, const std::string& path, LoadMessages& messages) {
    LoadDecodedFile(store, path, messages, DiskFileOpener());
}

void LoadDecodedFile(SampleStore& store, const std::string& path, LoadMessages& messages,
                     const FileOpener& opener) {
    auto source = OpenToLoad(store, path, messages, opener);
    if (!source) return;
    SndfileSource file(std::move(source));
    if (!file.opened()) return report(messages, file, file.reason());
    const SF_INFO& info = file.info();
    if (info.channels < 1 || info.channels > kMostChannels || info.samplerate < 1) {
        return report(messages, file, "the file names no channels or no sample rate");
    }

    const HeldAs held = heldAsFor(info.format);
    const WaveFormat format = formatFor(info, held);
    const sf_count_t room = framesToHold(info, format.nBlockAlign);
    // Decoded into a block of its own, so that a failure keeps the last good file whole.
    SampleBlock block;
    if (!block.allocate(static_cast<std::size_t>(room) * format.nBlockAlign)) {
        return report(messages, file, "not enough memory for the sound");
    }
    std::string failure;
    const sf_count_t decoded = decodeInto(file, held, format.nBlockAlign, block, room, failure);
    // A header may declare fewer frames than the file holds; only a length cut to the
    // largest block is a sound too long to load.
    const bool cut = info.frames <= 0 || info.frames > room;
    if (failure.empty() && cut && decoded == room && decodesPast(file)) {
        failure = "the sound is too long to load";
    }
    if (!failure.empty()) return report(messages, file, failure);
    block.markFilled(static_cast<std::size_t>(decoded) * format.nBlockAlign);
    file.close();

    store.hWaveData.swap(block);
    store.lpWaveData = store.hWaveData.data();
    store.waveFormat = format;
    store.sampleEncoding =
        held == HeldAs::float32 ? SampleEncoding::ieeeFloat : SampleEncoding::pcm;
    store.lTotalFrames = static_cast<std::int32_t>(decoded);
    store.lResult = 0;
    store.bLoaded = true;
}

}  // namespace tonelark
