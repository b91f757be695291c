#pragma once

#include <string>
#include <vector>

namespace tonelark {

// Which files the file list shows: those whose name (the listing's bytes) ends in a dot
// and one of the rule's extensions, letter case ignored. The file list, a drop on the
// window, the command line and the first folder's choice all ask this one rule.
class ListedFileRule {
  public:
    // "*.wav": what the list shows by default.
    ListedFileRule();
    // `extensions` lower case, without the dot.
    explicit ListedFileRule(std::vector<std::string> extensions);

    bool matches(const std::string& name) const;
    const std::vector<std::string>& extensions() const { return extensions_; }

  private:
    std::vector<std::string> extensions_;
};

}  // namespace tonelark
