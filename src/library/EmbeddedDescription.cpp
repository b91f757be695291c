#include "library/EmbeddedDescription.h"

#include <sndfile.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "library/BorrowedByteSource.h"
#include "platform/MemoryByteSource.h"
#include "platform/RiffFile.h"
#include "sound/SndfileSource.h"

namespace tonelark {

namespace {

// The Description field's size: the first field of a "bext" chunk.
constexpr std::int32_t kBextDescriptionBytes = 256;
// At most this much of one INFO list, and of one text in it, is read.
constexpr std::int32_t kInfoListBytes = 64 * 1024;
constexpr std::int32_t kTextBytes = 1024;

// The text of a fixed or counted field: up to its first NUL, without surrounding blanks.
std::string fieldText(const char* bytes, std::size_t count) {
    std::string_view text(bytes, count);
    text = text.substr(0, text.find('\0'));
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// Adds a part on a line of its own, unless it is empty or there already.
void addPart(std::string& description, const std::string& part) {
    if (part.empty()) return;
    std::string_view rest = description;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        if (rest.substr(0, end) == part) return;
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    if (!description.empty()) description += '\n';
    description += part;
}

// Reads up to `limit` bytes of the chunk the file is positioned at.
std::string readChunkText(RiffFile& file, const ChunkInfo& chunk, std::int32_t limit) {
    const std::int32_t wanted = chunk.cksize < 0 || chunk.cksize > limit ? limit : chunk.cksize;
    if (wanted == 0) return {};
    std::vector<char> bytes(static_cast<std::size_t>(wanted));
    const std::int32_t got = file.read(bytes.data(), wanted);
    return got > 0 ? fieldText(bytes.data(), static_cast<std::size_t>(got)) : std::string();
}

// Opens a RIFF view of `source` and descends into its WAVE form.
bool descendWave(RiffFile& file, ChunkInfo& form) {
    form.fccType = fourCC("WAVE");
    return file.descend(form, nullptr, RiffFile::Find::riff) == 0;
}

std::string bextDescription(ByteSource& source) {
    RiffFile file(std::make_unique<BorrowedByteSource>(source));
    ChunkInfo form;
    if (!descendWave(file, form)) return {};
    ChunkInfo bext;
    bext.ckid = fourCC("bext");
    if (file.descend(bext, &form, RiffFile::Find::chunk) != 0) return {};
    return readChunkText(file, bext, kBextDescriptionBytes);
}

// The data of the first "LIST" chunk of type "INFO", without the type, bounded.
std::vector<std::uint8_t> infoList(ByteSource& source) {
    RiffFile file(std::make_unique<BorrowedByteSource>(source));
    ChunkInfo form;
    if (!descendWave(file, form)) return {};
    for (;;) {
        ChunkInfo list;
        list.ckid = fourCC("LIST");
        if (file.descend(list, &form, RiffFile::Find::chunk) != 0) return {};
        std::array<char, 4> type{};
        if (list.cksize >= 4 && file.read(type.data(), 4) == 4 &&
            std::string_view(type.data(), 4) == "INFO") {
            const std::int32_t size =
                list.cksize - 4 > kInfoListBytes ? kInfoListBytes : list.cksize - 4;
            std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
            const std::int32_t got = file.read(bytes.data(), size);
            bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
            return bytes;
        }
        file.ascend(list);
    }
}

std::string infoText(const std::vector<std::uint8_t>& list, std::string_view id) {
    RiffFile file(std::make_unique<MemoryByteSource>(list));
    ChunkInfo text;
    text.ckid = fourCC(id);
    if (file.descend(text, nullptr, RiffFile::Find::chunk) != 0) return {};
    return readChunkText(file, text, kTextBytes);
}

}  // namespace

std::string readWaveDescription(ByteSource& source) {
    std::string description;
    addPart(description, bextDescription(source));
    const std::vector<std::uint8_t> list = infoList(source);
    for (const std::string_view id : {"INAM", "ISBJ", "ICMT", "IKEY"}) {
        addPart(description, infoText(list, id));
    }
    return description;
}

std::string readDecodedDescription(std::unique_ptr<ByteSource> source) {
    SndfileSource file(std::move(source));
    if (!file.opened()) return {};
    std::string description;
    for (const int kind : {SF_STR_TITLE, SF_STR_COMMENT, SF_STR_ARTIST, SF_STR_ALBUM}) {
        const char* text = file.library().getString(file.handle(), kind);
        if (text == nullptr) continue;
        std::string_view bounded(text);
        addPart(description,
                fieldText(bounded.data(), std::min<std::size_t>(bounded.size(), kTextBytes)));
    }
    return description;
}

}  // namespace tonelark
