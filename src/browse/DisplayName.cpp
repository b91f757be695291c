#include "browse/DisplayName.h"

#include "browse/NaturalOrder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace tonelark {

namespace {

void appendEscape(QString& text, unsigned char byte) {
    static const char kHex[] = "0123456789ABCDEF";
    text += QStringLiteral("\\x");
    text += QChar(kHex[byte >> 4]);
    text += QChar(kHex[byte & 0xF]);
}

// The length of the valid UTF-8 sequence starting at `at`, and its code point; 0 when the
// bytes there are not one (bad lead byte, missing continuation, overlong form, surrogate,
// beyond U+10FFFF).
std::size_t validSequence(const std::string& bytes, std::size_t at, char32_t& code) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() - at < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

bool isControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

}  // namespace

QString displayName(const std::string& bytes) {
    QString text;
    std::size_t runStart = 0;  // the start of the valid text not yet appended
    for (std::size_t at = 0; at < bytes.size();) {
        char32_t code = 0;
        const std::size_t length = validSequence(bytes, at, code);
        if (length != 0 && !isControl(code)) {
            at += length;
            continue;
        }
        text += QString::fromUtf8(bytes.data() + runStart, static_cast<qsizetype>(at - runStart));
        // An invalid byte is escaped alone and reading goes on at the next byte; a control
        // character has each of its bytes escaped.
        const std::size_t escaped = length == 0 ? 1 : length;
        for (std::size_t i = 0; i < escaped; ++i) {
            appendEscape(text, static_cast<unsigned char>(bytes[at + i]));
        }
        at += escaped;
        runStart = at;
    }
    if (runStart == 0) return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    text +=
        QString::fromUtf8(bytes.data() + runStart, static_cast<qsizetype>(bytes.size() - runStart));
    return text;
}

QString describeError(std::error_code error) {
    return QString::fromLocal8Bit(QByteArray::fromStdString(error.message()));
}

std::vector<ShownName> sortedForDisplay(const std::vector<std::string>& names) {
    std::vector<ShownName> shown;
    shown.reserve(names.size());
    for (const std::string& name : names) shown.push_back({name, displayName(name)});
    NaturalOrder().sort(shown);
    return shown;
}

}  // namespace tonelark
