/*
 * Converts names between QString and the native encoding through QFile, and sorts names for
 * display.
 */
#include "NativeText.h"

#include <QFile>
#include <algorithm>

namespace tonelark {

std::string ToNativeText(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

QString FromNativeText(const std::string& text) {
    return QFile::decodeName(QByteArray::fromStdString(text));
}

QString DescribeError(std::error_code error) {
    return QString::fromLocal8Bit(QByteArray::fromStdString(error.message()));
}

void SortNames(QStringList& names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        // Names equal apart from case, like "a" and "A", get a fixed order from the exact text,
        // making the order total.
        return folded != 0 ? folded < 0 : a < b;
    });
}

}  // namespace tonelark
