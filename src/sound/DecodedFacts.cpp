/*
 * Reads a sound file's header facts through libsndfile and turns them into one line of text.
 * read(path) opens the file from disk and passes its bytes to read(source), which records the size
 * and then either the format, channels, rate and frame count or, when libsndfile cannot open it, a
 * reason. describeDecodedFacts joins kind, rate, channels, length and size with commas, or gives
 * only the reason when the facts are not readable.
 */
#include "sound/DecodedFacts.h"

#include <sndfile.h>

#include <limits>

#include "platform/DiskFileOpener.h"
#include "sound/SndfileSource.h"
#include "sound/WaveFactsText.h"

namespace tonelark {

namespace {

std::string containerName(int format) {
    // Only the container bits are looked at; a container not listed gives "Sound file".
    switch (format & SF_FORMAT_TYPEMASK) {
        case SF_FORMAT_WAV:
        case SF_FORMAT_WAVEX:
            return "WAV";
        case SF_FORMAT_AIFF:
            return "AIFF";
        case SF_FORMAT_AU:
            return "AU";
        case SF_FORMAT_FLAC:
            return "FLAC";
        case SF_FORMAT_CAF:
            return "CAF";
        case SF_FORMAT_W64:
            return "Wave64";
        case SF_FORMAT_RF64:
            return "RF64";
        case SF_FORMAT_OGG:
            return "Ogg";
        case SF_FORMAT_MPEG:
            return "MPEG";
        case SF_FORMAT_NIST:
            return "NIST Sphere";
        case SF_FORMAT_SVX:
            return "IFF";
        case SF_FORMAT_VOC:
            return "VOC";
        case SF_FORMAT_IRCAM:
            return "IRCAM";
        case SF_FORMAT_SD2:
            return "Sound Designer II";
        default:
            return "Sound file";
    }
}

// The coding's name; empty for the lossy codings, whose name is the whole description.
std::string codingName(int format) {
    // Only the coding bits are looked at; any coding not listed here gives "compressed".
    switch (format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8:
            return "8-bit";
        case SF_FORMAT_PCM_16:
            return "16-bit";
        case SF_FORMAT_PCM_24:
            return "24-bit";
        case SF_FORMAT_PCM_32:
            return "32-bit";
        case SF_FORMAT_FLOAT:
            return "32-bit float";
        case SF_FORMAT_DOUBLE:
            return "64-bit float";
        case SF_FORMAT_ULAW:
            return "\xC2\xB5-law";
        case SF_FORMAT_ALAW:
            return "A-law";
        case SF_FORMAT_IMA_ADPCM:
            return "IMA ADPCM";
        case SF_FORMAT_MS_ADPCM:
            return "MS ADPCM";
        case SF_FORMAT_GSM610:
            return "GSM 6.10";
        case SF_FORMAT_ALAC_16:
            return "ALAC 16-bit";
        case SF_FORMAT_ALAC_20:
            return "ALAC 20-bit";
        case SF_FORMAT_ALAC_24:
            return "ALAC 24-bit";
        case SF_FORMAT_ALAC_32:
            return "ALAC 32-bit";
        default:
            return "compressed";
    }
}

}  // namespace

std::string describeSoundKind(int format) {
    // The lossy codings are named whole, with no container; the rest read as container then
    // coding, so a WAV or WAVEX file in 16-bit PCM gives "WAV, 16-bit".
    switch (format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_VORBIS:
            return "Ogg Vorbis";
        case SF_FORMAT_OPUS:
            return "Ogg Opus";
        case SF_FORMAT_MPEG_LAYER_I:
            return "MP1";
        case SF_FORMAT_MPEG_LAYER_II:
            return "MP2";
        case SF_FORMAT_MPEG_LAYER_III:
            return "MP3";
        default:
            return containerName(format) + ", " + codingName(format);
    }
}

DecodedFacts DecodedFacts::read(const std::string& path) {
    std::int32_t openError = 0;
    // When the open fails, the facts carry only the reason and fileSize keeps its default.
    auto source = DiskFileOpener().open(path, openError);
    if (!source) {
        DecodedFacts facts;
        facts.reason = "cannot open the file";
        return facts;
    }
    return read(std::move(source));
}

DecodedFacts DecodedFacts::read(std::unique_ptr<ByteSource> source) {
    SndfileSource file(std::move(source));
    DecodedFacts facts;
    // The size is taken before the open is checked, so a file that libsndfile cannot read still
    // reports it.
    facts.fileSize = file.fileSize();
    if (!file.opened()) {
        facts.reason = file.reason();
        return facts;
    }
    const SF_INFO& info = file.info();
    facts.format = info.format;
    facts.channels = info.channels;
    facts.sampleRate = info.samplerate;
    // A count of zero or below, or one at the type's maximum, is stored as 0, which is later shown
    // as "length unknown".
    facts.frames =
        info.frames > 0 && info.frames < std::numeric_limits<sf_count_t>::max() ? info.frames : 0;
    return facts;
}

std::string describeDecodedFacts(const DecodedFacts& facts) {
    if (!facts.readable()) return facts.reason;
    std::string text = describeSoundKind(facts.format);
    text += ", " + std::to_string(facts.sampleRate) + " Hz";
    text += ", " + describeChannels(static_cast<std::uint16_t>(facts.channels));
    // Length needs both values positive: 88200 frames at 44100 Hz pass 2.0 seconds to
    // describeLength.
    if (facts.frames > 0 && facts.sampleRate > 0) {
        text += ", " + describeLength(static_cast<double>(facts.frames) / facts.sampleRate);
    } else {
        text += ", length unknown";
    }
    text += ", " + describeFileSize(facts.fileSize);
    return text;
}

}  // namespace tonelark
