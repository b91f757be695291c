#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <system_error>

namespace tonelark {

// Names crossing between the widgets (QString) and the file system (native encoding).

std::string ToNativeText(const QString& text);
QString FromNativeText(const std::string& text);

// The system's description of a failure, as the drive recovery shows it.
QString DescribeError(std::error_code error);

// Sorts names the way the lists show them: letter case ignored, ties broken by the exact
// text so the order never depends on how the system listed them.
void SortNames(QStringList& names);

}  // namespace tonelark
