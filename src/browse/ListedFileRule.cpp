#include "browse/ListedFileRule.h"

#include <algorithm>
#include <utility>

namespace tonelark {
namespace {

// True when the name's bytes end in a dot and `extension` (lower case), letter case
// ignored.
bool hasExtension(const std::string& name, const std::string& extension) {
    if (name.size() <= extension.size()) return false;
    const std::size_t dot = name.size() - extension.size() - 1;
    if (name[dot] != '.') return false;
    for (std::size_t i = 0; i < extension.size(); ++i) {
        char c = name[dot + 1 + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != extension[i]) return false;
    }
    return true;
}

}  // namespace

ListedFileRule::ListedFileRule() : extensions_{"wav"} {}

ListedFileRule::ListedFileRule(std::vector<std::string> extensions)
    : extensions_(std::move(extensions)) {}

bool ListedFileRule::matches(const std::string& name) const {
    return std::any_of(
        extensions_.begin(), extensions_.end(),
        [&name](const std::string& extension) { return hasExtension(name, extension); });
}

}  // namespace tonelark
