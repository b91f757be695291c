#pragma once

#include <QChar>
#include <QString>

#include "browse/AddBackslash.h"

namespace tonelark {

// The same rule as the std::string AddBackslash, for the window's QString paths.
QString AddBackslash(const QString& path, QChar separator = QChar(kPathSeparator));

}  // namespace tonelark
