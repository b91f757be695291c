/*
 * Gives a QString path that ends in the separator, appending at most one.
 */
#include "browse/AddBackslashQString.h"

namespace tonelark {

QString AddBackslash(const QString& path, QChar separator) {
    // An empty path fails endsWith, so it gets the separator.
    if (path.endsWith(separator)) return path;
    return path + separator;
}

}  // namespace tonelark
