/*
 * One ListedFileRule holds the extensions of listed files; a name matches when any extension fits.
 */
#include "browse/ListedFileRule.h"

#include <algorithm>
#include <utility>

#include "platform/PathRules.h"

namespace tonelark {

ListedFileRule::ListedFileRule() : extensions_{std::string(kWaveExtension)} {}

ListedFileRule::ListedFileRule(std::vector<std::string> extensions)
    : extensions_(std::move(extensions)) {}

bool ListedFileRule::matches(const std::string& name) const {
    // An empty extension list matches no name.
    return std::any_of(
        extensions_.begin(), extensions_.end(),
        [&name](const std::string& extension) { return hasExtension(name, extension); });
}

}  // namespace tonelark
