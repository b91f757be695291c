/*
 * Gives a byte path that ends in the separator, appending at most one.
 */
#include "browse/AddBackslash.h"

namespace tonelark {

std::string AddBackslash(const std::string& path, char separator) {
    // Checking for empty first keeps back() defined.
    if (!path.empty() && path.back() == separator) return path;
    return path + separator;
}

}  // namespace tonelark
