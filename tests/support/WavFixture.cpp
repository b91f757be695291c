/*
 * Writes RIFF and WAV bytes in memory and on disk. RiffBuilder gathers chunk bytes in call order
 * and only bytes() assembles the file, so the form size is worked out last unless formSize()
 * overrode it. The WavFixture functions make the pieces (little-endian integers, fmt chunk bodies,
 * sample bytes, G.711 reference values) that pcm() and writeDescribedFile() combine through
 * RiffBuilder.
 */
#include "support/WavFixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace tonelark {
namespace {

void append(Bytes& to, const Bytes& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// IDs are always four bytes: shorter ones are padded with spaces, longer ones cut.
void appendId(Bytes& to, std::string_view id) {
    for (std::size_t i = 0; i < 4; ++i) {
        to.push_back(i < id.size() ? static_cast<std::uint8_t>(id[i]) : std::uint8_t{' '});
    }
}

}  // namespace

RiffBuilder& RiffBuilder::chunk(std::string_view id, const Bytes& data) {
    return chunk(id, static_cast<std::uint32_t>(data.size()), data);
}

RiffBuilder& RiffBuilder::chunk(std::string_view id, std::uint32_t declaredSize, const Bytes& data,
                                Pad pad) {
    appendId(content_, id);
    append(content_, WavFixture::le32(declaredSize));
    append(content_, data);
    // The pad follows the declared size, not data's: declaring 3 for 4 bytes of data adds a fifth,
    // zero byte.
    if (pad == Pad::asDeclared && declaredSize % 2 == 1) content_.push_back(0);
    return *this;
}

RiffBuilder& RiffBuilder::raw(const Bytes& bytes) {
    append(content_, bytes);
    return *this;
}

RiffBuilder& RiffBuilder::formSize(std::uint32_t declaredSize) {
    sizeGiven_ = true;
    formSize_ = declaredSize;
    return *this;
}

RiffBuilder& RiffBuilder::before(const Bytes& bytes) {
    append(before_, bytes);
    return *this;
}

RiffBuilder& RiffBuilder::after(const Bytes& bytes) {
    append(after_, bytes);
    return *this;
}

Bytes RiffBuilder::bytes() const {
    Bytes out = before_;
    appendId(out, "RIFF");
    // The form size counts the form type and the chunks but not before_ or after_: a 24-byte fmt
    // chunk and a 12-byte data chunk give 40, in a 44-byte file.
    const auto trueSize = static_cast<std::uint32_t>(4 + content_.size());
    append(out, WavFixture::le32(sizeGiven_ ? formSize_ : trueSize));
    appendId(out, formType_);
    append(out, content_);
    append(out, after_);
    return out;
}

namespace WavFixture {

Bytes le16(std::int32_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8)};
}

Bytes le32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) append(out, p);
    return out;
}

Bytes chunk(std::string_view id, const Bytes& data) {
    Bytes out;
    appendId(out, id);
    append(out, le32(static_cast<std::uint32_t>(data.size())));
    append(out, data);
    // Unlike RiffBuilder, the pad here follows the true data size.
    if (data.size() % 2 == 1) out.push_back(0);
    return out;
}

Bytes format(std::int16_t channels, std::int16_t bits, std::int32_t samplesPerSec,
             std::int16_t formatTag, std::int32_t blockAlign) {
    // Two 16-bit channels give 4; one 4-bit channel gives 0, raised to 1. The byte rate is the
    // rate times this: 8000 * 4 = 32000.
    const std::int32_t align = blockAlign >= 0 ? blockAlign : std::max(1, channels * bits / 8);
    return concat({le16(formatTag), le16(channels), le32(static_cast<std::uint32_t>(samplesPerSec)),
                   le32(static_cast<std::uint32_t>(samplesPerSec * align)), le16(align),
                   le16(bits)});
}

Bytes formatEx(std::int16_t channels, std::int16_t bits, std::int16_t cbSize) {
    return concat({format(channels, bits), le16(cbSize)});
}

Bytes extensibleFormat(std::int16_t channels, std::int16_t bits, std::uint16_t subFormatTag) {
    const Bytes guidTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                            0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    const std::uint32_t channelMask = (1u << channels) - 1;
    // Tag -2 is written as FE FF; after the 16 base bytes come cbSize, valid bits, a mask with the
    // low `channels` bits set (2 channels give 3), the sub-format tag and the tail, 24 more bytes.
    return concat({format(channels, bits, 8000, -2), le16(22), le16(bits), le32(channelMask),
                   le16(subFormatTag), guidTail});
}

std::int16_t muLawLinear(std::uint8_t code) {
    const int u = ~code & 0xFF;  // every bit is stored inverted
    const int e = (u >> 4) & 7;
    const int m = u & 15;
    // Code 0x00 gives u = 0xFF, e = 7, m = 15, so 4 * ((63 << 7) - 33) = 32124 with the sign bit
    // set: -32124; code 0xFF gives 0.
    const int magnitude = 4 * (((2 * m + 33) << e) - 33);
    return static_cast<std::int16_t>((u & 0x80) ? -magnitude : magnitude);
}

std::int16_t aLawLinear(std::uint8_t code) {
    const int a = code ^ 0x55;  // every other bit is stored inverted
    const int e = (a >> 4) & 7;
    const int m = a & 15;
    // Segment 0 is linear; a set sign bit means positive here, the opposite of mu-law: code 0xD5
    // gives a = 0x80, magnitude 8, result +8.
    const int magnitude = 8 * (e == 0 ? 2 * m + 1 : (2 * m + 33) << (e - 1));
    return static_cast<std::int16_t>((a & 0x80) ? magnitude : -magnitude);
}

Bytes samples16(std::initializer_list<std::int16_t> values) {
    Bytes out;
    for (std::int16_t v : values) append(out, le16(v));
    return out;
}

Bytes samples8(std::initializer_list<std::uint8_t> values) {
    return Bytes(values);
}

Bytes pcm(std::int16_t channels, std::int16_t bits,
          const std::vector<std::vector<std::int32_t>>& frames) {
    Bytes data;
    for (const auto& frame : frames) {
        for (std::int32_t sample : frame) {
            // Any width but 16 stores only the sample's low byte, so 8-bit samples are given as 0
            // to 255.
            if (bits == 16) {
                append(data, le16(sample));
            } else {
                data.push_back(static_cast<std::uint8_t>(sample));
            }
        }
    }
    return RiffBuilder().chunk("fmt ", format(channels, bits)).chunk("data", data).bytes();
}

void writeFile(const std::filesystem::path& path, const Bytes& contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(contents.data()),
              static_cast<std::streamsize>(contents.size()));
    // The stream state is checked after the write, so a failed open and a short write both throw.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void writeDescribedFile(const std::filesystem::path& path, const std::string& description,
                        int frames) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    RiffBuilder builder;
    builder.chunk("fmt ", format(1, 16, 8000));
    if (!description.empty()) {
        // The description goes to the front of a zero-filled 602-byte body; with an empty
        // description no bext chunk is written.
        Bytes bext(602, 0);
        std::copy(description.begin(), description.end(), bext.begin());
        builder.chunk("bext", bext);
    }
    // Silence: two zero bytes per mono 16-bit frame, 8 bytes for the default 4 frames.
    builder.chunk("data", Bytes(static_cast<std::size_t>(frames) * 2, 0));
    writeFile(path, builder.bytes());
}

}  // namespace WavFixture

}  // namespace tonelark
