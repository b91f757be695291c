#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tonelark {

using Bytes = std::vector<std::uint8_t>;

// Builds a RIFF file in memory, chunk by chunk, for tests and fuzz seeds. By default the
// chunks go into one RIFF form of type "WAVE" whose size is worked out:
//   RiffBuilder().chunk("fmt ", WavFixture::format(2, 16)).chunk("data", pcm).bytes()
// Every size can be declared wrong on purpose, and bytes can be put before or after the
// form, so that broken files are as easy to write as good ones.
class RiffBuilder {
  public:
    enum class Pad {
        asDeclared,  // one zero byte after the data when the declared size is odd
        none,        // no pad byte, whatever the size
    };

    explicit RiffBuilder(std::string_view formType = "WAVE") : formType_(formType) {}

    // A chunk declaring the size of `data`.
    RiffBuilder& chunk(std::string_view id, const Bytes& data);
    // A chunk declaring `declaredSize`, whatever `data` holds.
    RiffBuilder& chunk(std::string_view id, std::uint32_t declaredSize, const Bytes& data,
                       Pad pad = Pad::asDeclared);
    // Bytes inside the form, after the chunks so far, as they are.
    RiffBuilder& raw(const Bytes& bytes);
    // Declares this form size instead of the true one (form type plus chunks).
    RiffBuilder& formSize(std::uint32_t declaredSize);
    // Top-level bytes before or after the form (another chunk, junk, a second form).
    RiffBuilder& before(const Bytes& bytes);
    RiffBuilder& after(const Bytes& bytes);

    // The whole file.
    Bytes bytes() const;

  private:
    std::string formType_;
    Bytes content_;
    Bytes before_;
    Bytes after_;
    bool sizeGiven_ = false;
    std::uint32_t formSize_ = 0;
};

// Small pieces of WAV files, and files on disk for code that opens by path.
namespace WavFixture {

Bytes le16(std::int32_t v);
Bytes le32(std::uint32_t v);
Bytes concat(std::initializer_list<Bytes> parts);
// One chunk as top-level bytes: header declaring data's size, data, pad byte when odd.
Bytes chunk(std::string_view id, const Bytes& data);

// The 16 bytes of a plain "fmt " chunk; nBlockAlign = channels * bits / 8 (at least 1)
// unless `blockAlign` is given.
Bytes format(std::int16_t channels, std::int16_t bits, std::int32_t samplesPerSec = 8000,
             std::int16_t formatTag = 1, std::int32_t blockAlign = -1);
// The same with an 18th and 19th byte: cbSize.
Bytes formatEx(std::int16_t channels, std::int16_t bits, std::int16_t cbSize);

// The 40 bytes of an extensible "fmt " chunk (format tag 0xFFFE, cbSize 22) whose
// sub-format is the GUID of the format tag `subFormatTag`
// ({subFormatTag-0000-0010-8000-00AA00389B71}).
Bytes extensibleFormat(std::int16_t channels, std::int16_t bits, std::uint16_t subFormatTag);

// The 16-bit value of a mu-law or A-law code, as G.711 tabulates it: a sign, a segment e
// and a step m, decoded to a 14-bit (mu-law) or 13-bit (A-law) magnitude, then scaled.
std::int16_t muLawLinear(std::uint8_t code);
std::int16_t aLawLinear(std::uint8_t code);

// Sample bytes as a data chunk holds them.
Bytes samples16(std::initializer_list<std::int16_t> values);
Bytes samples8(std::initializer_list<std::uint8_t> values);

// A whole RIFF WAVE file: a 16-byte "fmt " chunk and a "data" chunk with these frames
// (each frame lists one sample per channel; 16-bit samples are signed, 8-bit unsigned).
Bytes pcm(std::int16_t channels, std::int16_t bits,
          const std::vector<std::vector<std::int32_t>>& frames);

// Writes `contents` to `path`, replacing the file; throws when it cannot.
void writeFile(const std::filesystem::path& path, const Bytes& contents);

// A small silent mono 16-bit WAV file of `frames` frames at `path` (its folders made), with
// `description` in a Broadcast Wave bext chunk when not empty: a sound of a library.
void writeDescribedFile(const std::filesystem::path& path, const std::string& description = {},
                        int frames = 4);

}  // namespace WavFixture

}  // namespace tonelark
