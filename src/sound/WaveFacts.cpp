/*
 * Reads a WAV header through RiffFile: it finds the WAVE form, reads up to 40 bytes of the format
 * chunk, then finds the data chunk and closes the file without reading any samples. Each failure
 * returns a WaveFacts whose reason is a short phrase, keeping the file size once the file has
 * opened. takeFormat decodes the format bytes and folds a recognised extensible sub-format into
 * the plain tag. seconds() later turns dataBytes into a length by the rule that tag selects.
 */
#include "sound/WaveFacts.h"

#include <algorithm>
#include <array>

#include "platform/FileByteSource.h"
#include "platform/FourCC.h"
#include "platform/LittleEndian.h"
#include "platform/RiffError.h"
#include "platform/RiffFile.h"
#include "sound/WaveFormatTags.h"

namespace tonelark {
namespace {

// WAVEFORMATEXTENSIBLE is the longest format header that matters here.
constexpr std::size_t kPlainFormatBytes = 16;
using WholeFormat = std::array<std::uint8_t, kExtensibleFormatBytes>;

// Any error code not listed here reads as the generic open failure.
std::string openFailure(std::int32_t code) {
    switch (code) {
        case riffFileNotFound:
            return "file not found";
        case riffPathNotFound:
            return "folder not found";
        case riffAccessDenied:
            return "permission denied";
        case riffOutOfMemory:
            return "not enough memory";
        case riffTooManyOpenFiles:
            return "too many open files";
        default:
            return "cannot open the file";
    }
}

WaveFacts failure(std::string reason, std::uint64_t fileSize = 0) {
    WaveFacts facts;
    facts.reason = std::move(reason);
    facts.fileSize = fileSize;
    return facts;
}

// A search that could not read a header is a read error, not a missing chunk.
std::string searchFailure(std::int32_t result, const char* missing) {
    return result == riffCannotRead ? "cannot read the file" : missing;
}

void takeFormat(WaveFacts& facts, const WholeFormat& b, std::size_t length) {
    facts.formatTag = littleEndian16(b.data());
    facts.channels = littleEndian16(b.data() + 2);
    facts.sampleRate = littleEndian32(b.data() + 4);
    facts.bytesPerSecond = littleEndian32(b.data() + 8);
    facts.blockAlign = littleEndian16(b.data() + 12);
    facts.bitsPerSample = littleEndian16(b.data() + 14);
    // cbSize counts bytes after the first 18 and is cut to what was really read, so a 20-byte
    // chunk claiming cbSize 22 gives an extra of 2.
    const std::size_t extra =
        length >= 18 ? std::min<std::size_t>(littleEndian16(b.data() + 16), length - 18) : 0;
    if ((facts.formatTag == formatTag::imaAdpcm || facts.formatTag == formatTag::msAdpcm) &&
        extra >= 2) {
        facts.samplesPerBlock = littleEndian16(b.data() + 18);
    }
    // The extensible part needs 22 bytes past the first 18, which brings it to byte 40, where the
    // 16-byte GUID ends.
    if (facts.formatTag == formatTag::extensible && extra >= 22) {
        // A sub-format of no known family leaves the tag as it is: its coding is unknown.
        facts.extensible = true;
        facts.formatTag = subFormatTag(b.data() + kSubFormatOffset).value_or(facts.formatTag);
        // A valid-bits value of 0 says nothing, so the container's width stays.
        if (const std::uint16_t valid = littleEndian16(b.data() + 18); valid != 0)
            facts.bitsPerSample = valid;
    }
}

// Frames in the last, short block of an ADPCM stream: each block's header holds the
// first sample(s) of every channel, the rest packs two samples a byte.
std::uint64_t framesInShortBlock(const WaveFacts& f, std::uint64_t bytes) {
    // For IMA stereo with 1024 bytes left, the header is 8 bytes and frames = 1 + 1016 * 2 / 2 =
    // 1017, then capped at samplesPerBlock.
    const std::uint64_t header = (f.formatTag == formatTag::imaAdpcm ? 4u : 7u) * f.channels;
    const std::uint64_t headerFrames = f.formatTag == formatTag::imaAdpcm ? 1 : 2;
    if (bytes < header) return 0;
    const std::uint64_t frames = headerFrames + (bytes - header) * 2 / f.channels;
    return std::min<std::uint64_t>(frames, f.samplesPerBlock);
}

}  // namespace

std::optional<double> WaveFacts::seconds() const {
    if (!readable() || sampleRate == 0) return std::nullopt;
    const double rate = static_cast<double>(sampleRate);
    switch (formatTag) {
        case formatTag::pcm:
        case formatTag::ieeeFloat:
        case formatTag::aLaw:
        case formatTag::muLaw:
            if (blockAlign == 0) return std::nullopt;
            // Only whole frames count: 1001 bytes at a blockAlign of 4 give 250 frames.
            return static_cast<double>(dataBytes / blockAlign) / rate;
        case formatTag::imaAdpcm:
        case formatTag::msAdpcm:
            if (blockAlign != 0 && samplesPerBlock != 0 && channels != 0) {
                // Each full block holds samplesPerBlock frames and the remainder forms the short
                // last block; with blockAlign 2048 and 4196 bytes, that is 2 full blocks plus
                // framesInShortBlock(100).
                const std::uint64_t frames = dataBytes / blockAlign * samplesPerBlock +
                                             framesInShortBlock(*this, dataBytes % blockAlign);
                return static_cast<double>(frames) / rate;
            }
            break;
        default:
            break;
    }
    // Any other coding: its average byte rate is the best the header offers.
    if (bytesPerSecond == 0) return std::nullopt;
    return static_cast<double>(dataBytes) / static_cast<double>(bytesPerSecond);
}

WaveFacts WaveFacts::read(const std::string& path) {
    std::int32_t error = 0;
    std::unique_ptr<FileByteSource> source = FileByteSource::open(path, error);
    if (!source) return failure(openFailure(error));
    return read(std::move(source));
}

WaveFacts WaveFacts::read(std::unique_ptr<ByteSource> source) {
    // The size is taken before the source moves into RiffFile.
    const std::uint64_t fileSize = source->size();
    RiffFile file(std::move(source));

    ChunkInfo riff;
    riff.fccType = fourCC("WAVE");
    if (const auto r = file.descend(riff, nullptr, RiffFile::Find::riff); r != 0) {
        return failure(searchFailure(r, "not a WAV file"), fileSize);
    }
    ChunkInfo format;
    format.ckid = fourCC("fmt ");
    if (const auto r = file.descend(format, &riff, RiffFile::Find::chunk); r != 0) {
        return failure(searchFailure(r, "no format chunk"), fileSize);
    }
    WholeFormat bytes{};
    // Reading stops at 40 bytes for a longer chunk and at the chunk's size for a shorter one.
    const auto wanted = std::min<std::uint32_t>(static_cast<std::uint32_t>(format.cksize),
                                                static_cast<std::uint32_t>(kExtensibleFormatBytes));
    const std::int32_t got = file.read(bytes.data(), static_cast<std::int32_t>(wanted));
    if (got < 0) return failure("cannot read the file", fileSize);
    // Fewer than 16 bytes cannot hold the fixed fields that takeFormat reads.
    if (static_cast<std::size_t>(got) < kPlainFormatBytes) {
        return failure("format chunk too short", fileSize);
    }
    // Leaving the format chunk first makes the search for the data chunk go on from past it.
    file.ascend(format);
    ChunkInfo data;
    data.ckid = fourCC("data");
    if (const auto r = file.descend(data, &riff, RiffFile::Find::chunk); r != 0) {
        return failure(searchFailure(r, "no data chunk"), fileSize);
    }
    // Only the data chunk's header is needed, so the file closes before any sample is read.
    file.close();

    WaveFacts facts;
    facts.fileSize = fileSize;
    takeFormat(facts, bytes, static_cast<std::size_t>(got));
    // An offset at or past the end gives 0 bytes left instead of wrapping; with fileSize 1000,
    // offset 44 and cksize 5000, dataBytes is 956.
    const std::uint64_t left = fileSize > data.dwDataOffset ? fileSize - data.dwDataOffset : 0;
    facts.dataBytes = std::min<std::uint64_t>(static_cast<std::uint32_t>(data.cksize), left);
    return facts;
}

}  // namespace tonelark
