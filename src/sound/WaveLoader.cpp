#include "sound/WaveLoader.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/DiskFileOpener.h"
#include "platform/FourCC.h"
#include "platform/LittleEndian.h"
#include "platform/Nearest.h"
#include "platform/RiffFile.h"
#include "sound/OpenToLoad.h"
#include "sound/WaveFormatTags.h"

namespace tonelark {
namespace {

constexpr std::size_t kFormatBytes = 18;
using FormatBytes = std::array<std::uint8_t, kFormatBytes>;

void put16(FormatBytes& b, std::size_t at, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    b[at] = static_cast<std::uint8_t>(u);
    b[at + 1] = static_cast<std::uint8_t>(u >> 8);
}

void put32(FormatBytes& b, std::size_t at, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (std::size_t i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

// The store keeps the format's fields as signed numbers of the same widths.
std::int16_t get16(const FormatBytes& b, std::size_t at) {
    return static_cast<std::int16_t>(littleEndian16(b.data() + at));
}

std::int32_t get32(const FormatBytes& b, std::size_t at) {
    return static_cast<std::int32_t>(littleEndian32(b.data() + at));
}

FormatBytes bytesOf(const WaveFormat& f) {
    FormatBytes b{};
    put16(b, 0, f.wFormatTag);
    put16(b, 2, f.nChannels);
    put32(b, 4, f.nSamplesPerSec);
    put32(b, 8, f.nAvgBytesPerSec);
    put16(b, 12, f.nBlockAlign);
    put16(b, 14, f.wBitsPerSample);
    put16(b, 16, f.cbSize);
    return b;
}

WaveFormat formatOf(const FormatBytes& b) {
    WaveFormat f;
    f.wFormatTag = get16(b, 0);
    f.nChannels = get16(b, 2);
    f.nSamplesPerSec = get32(b, 4);
    f.nAvgBytesPerSec = get32(b, 8);
    f.nBlockAlign = get16(b, 12);
    f.wBitsPerSample = get16(b, 14);
    f.cbSize = get16(b, 16);
    return f;
}

// Copies the format chunk's first 18 bytes over the store's format, byte for byte in the
// file's layout: when the file ends sooner, the fields it does not reach keep their values.
std::int32_t readFormat(RiffFile& file, WaveFormat& format) {
    FormatBytes bytes = bytesOf(format);
    const std::int32_t result = file.read(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    if (result > 0) format = formatOf(bytes);
    return result;
}

SampleEncoding encodingOfTag(std::uint16_t tag) {
    switch (tag) {
        case formatTag::pcm:
            return SampleEncoding::pcm;
        case formatTag::ieeeFloat:
            return SampleEncoding::ieeeFloat;
        case formatTag::aLaw:
            return SampleEncoding::aLaw;
        case formatTag::muLaw:
            return SampleEncoding::muLaw;
        default:
            return SampleEncoding::other;
    }
}

// What the extensible format adds after the first 18 bytes, its sub-format GUID last.
constexpr std::size_t kExtensionBytes = kExtensibleFormatBytes - kFormatBytes;

// How the samples are coded. Called with the file just past the format's first 18 bytes
// (`formatRead` of them were read); for the extensible format it reads the rest of the
// format from there, never past the chunk's declared end, and any doubt gives `other`.
SampleEncoding readEncoding(RiffFile& file, const ChunkInfo& formatChunk, const WaveFormat& format,
                            std::int32_t formatRead) {
    const auto tag = static_cast<std::uint16_t>(format.wFormatTag);
    if (tag != formatTag::extensible) return encodingOfTag(tag);
    if (formatRead != static_cast<std::int32_t>(kFormatBytes) ||
        static_cast<std::uint32_t>(formatChunk.cksize) < kExtensibleFormatBytes) {
        return SampleEncoding::other;
    }
    std::array<std::uint8_t, kExtensionBytes> extension{};
    const std::int32_t got =
        file.read(extension.data(), static_cast<std::int32_t>(kExtensionBytes));
    if (got != static_cast<std::int32_t>(kExtensionBytes)) return SampleEncoding::other;
    const std::optional<std::uint16_t> subFormat =
        subFormatTag(extension.data() + (kSubFormatOffset - kFormatBytes));
    return subFormat ? encodingOfTag(*subFormat) : SampleEncoding::other;
}

// Every failure after the open ends here: the file is closed before the user sees why.
void closeAndReport(SampleStore& store, RiffFile& file, LoadMessages& messages,
                    const std::string& text) {
    store.lResult = file.close();
    messages.showMessage(text);
}

}  // namespace

void LoadWaveFile(SampleStore& store, const std::string& path, LoadMessages& messages) {
    LoadWaveFile(store, path, messages, DiskFileOpener());
}

void LoadWaveFile(SampleStore& store, const std::string& path, LoadMessages& messages,
                  const FileOpener& opener) {
    auto source = OpenToLoad(store, path, messages, opener);
    if (!source) return;
    RiffFile file(std::move(source));

    store.RiffChunk.fccType = fourCC("WAVE");
    store.lResult = file.descend(store.RiffChunk, nullptr, RiffFile::Find::riff);
    if (store.lResult != 0) return closeAndReport(store, file, messages, "Not a wave file");

    store.SubChunk.ckid = fourCC("fmt");
    store.lResult = file.descend(store.SubChunk, &store.RiffChunk, RiffFile::Find::chunk);
    if (store.lResult != 0) {
        return closeAndReport(store, file, messages, "Couldn't get format chunk");
    }

    store.lResult = readFormat(file, store.waveFormat);
    // A frame of less than one byte has no frame count and no frame positions: treated
    // like a format that cannot be read.
    if (store.lResult == -1 || store.waveFormat.nBlockAlign < 1) {
        return closeAndReport(store, file, messages, "Error reading format");
    }

    // Not part of the format record: read from the rest of the chunk before leaving it.
    const SampleEncoding encoding =
        readEncoding(file, store.SubChunk, store.waveFormat, store.lResult);

    store.lResult = file.ascend(store.SubChunk);

    store.SubChunk.ckid = fourCC("data");
    store.lResult = file.descend(store.SubChunk, &store.RiffChunk, RiffFile::Find::chunk);
    if (store.lResult != 0) {
        return closeAndReport(store, file, messages, "Couldn't get data chunk");
    }

    // A size of 2 GiB or more reads as negative; no block is made for it.
    const std::int32_t dataSize = store.SubChunk.cksize;
    if (dataSize < 0) return closeAndReport(store, file, messages, "Data chunk too large");
    // The new block is obtained before the old one goes, so that a failure keeps the last
    // good file whole.
    SampleBlock block;
    if (!block.allocate(static_cast<std::size_t>(dataSize))) {
        return closeAndReport(store, file, messages, "Not enough memory for the data chunk");
    }
    store.hWaveData.swap(block);
    block.release();
    store.lpWaveData = store.hWaveData.data();

    store.lResult = file.read(store.hWaveData.data(), dataSize);
    // A file shorter than its header says leaves the rest of the block untouched.
    store.hWaveData.markFilled(store.lResult > 0 ? static_cast<std::size_t>(store.lResult) : 0);

    store.lTotalFrames = nearest<std::int32_t>(static_cast<double>(dataSize) /
                                               static_cast<double>(store.waveFormat.nBlockAlign));
    store.sampleEncoding = encoding;
    store.lResult = file.close();
    store.bLoaded = true;
}

}  // namespace tonelark
