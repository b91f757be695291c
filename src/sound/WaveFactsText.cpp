/*
 * Turns a WaveFacts into the tooltip line by joining rate, sample kind, channels, length and size,
 * each built by its own function so that it can be called alone. Unreadable facts give their
 * reason alone.
 */
#include "sound/WaveFactsText.h"

#include <array>

#include "platform/Nearest.h"
#include "sound/WaveFormatTags.h"

namespace tonelark {
namespace {

struct NamedCoding {
    std::uint16_t tag;
    const char* name;
};

// Codings named for what they are rather than for their width.
constexpr std::array<NamedCoding, 7> kNamedCodings{{
    {formatTag::msAdpcm, "MS ADPCM"},
    {formatTag::aLaw, "A-law"},
    {formatTag::muLaw, "\u00b5-law"},
    {formatTag::imaAdpcm, "IMA ADPCM"},
    {formatTag::gsm610, "GSM 6.10"},
    {formatTag::mpeg, "MPEG"},
    {formatTag::mp3, "MP3"},
}};

// `value` in decimal, with leading zeros up to `width` digits.
std::string padded(std::int64_t value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return digits;
}

std::string hex4(std::uint16_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "0x";
    // Four hex digits, most significant first: 0x55 prints as 0x0055.
    for (int shift = 12; shift >= 0; shift -= 4) text += kDigits[(value >> shift) & 0xF];
    return text;
}

}  // namespace

std::string describeSampleKind(const WaveFacts& facts) {
    const std::string bits = std::to_string(facts.bitsPerSample);
    if (facts.formatTag == formatTag::pcm) return bits + "-bit";
    if (facts.formatTag == formatTag::ieeeFloat) return bits + "-bit float";
    // Tags missing from the table, including an extensible tag whose sub-format was not
    // recognised, fall back to the hex form.
    for (const NamedCoding& coding : kNamedCodings) {
        if (coding.tag == facts.formatTag) return coding.name;
    }
    return "format " + hex4(facts.formatTag);
}

std::string describeChannels(std::uint16_t channels) {
    if (channels == 1) return "mono";
    if (channels == 2) return "stereo";
    return std::to_string(channels) + " channels";
}

std::string describeLength(double seconds) {
    // Rounding once to whole milliseconds before splitting means 59.9996 s becomes 60000 ms and
    // reads 1:00.000 rather than 0:60.000.
    const auto ms = nearest<std::int64_t>(seconds * 1000.0);
    const std::int64_t whole = ms / 1000;
    return std::to_string(whole / 60) + ":" + padded(whole % 60, 2) + "." + padded(ms % 1000, 3);
}

std::string describeFileSize(std::uint64_t bytes) {
    if (bytes < 1024) {
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    }
    static constexpr std::array<const char*, 3> kUnits{"KiB", "MiB", "GiB"};
    // Pick the unit after rounding, so 1048575 bytes read "1.0 MiB", not "1024.0 KiB".
    double scaled = static_cast<double>(bytes) / 1024.0;
    std::size_t unit = 0;
    // The loop stops at GiB, so larger sizes show as a large GiB figure; for example, 1536 bytes
    // give scaled 1.5 and tenths 15, stay in KiB and read 1.5 KiB.
    while (unit + 1 < kUnits.size() && nearest<std::int64_t>(scaled * 10.0) >= 10240) {
        scaled /= 1024.0;
        ++unit;
    }
    const auto tenths = nearest<std::int64_t>(scaled * 10.0);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " " + kUnits[unit];
}

std::string describeWaveFacts(const WaveFacts& facts) {
    if (!facts.readable()) return facts.reason;
    const std::optional<double> seconds = facts.seconds();
    // A format whose length is unknown still shows the other four parts.
    return std::to_string(facts.sampleRate) + " Hz, " + describeSampleKind(facts) + ", " +
           describeChannels(facts.channels) + ", " +
           (seconds ? describeLength(*seconds) : std::string("length unknown")) + ", " +
           describeFileSize(facts.fileSize);
}

}  // namespace tonelark
