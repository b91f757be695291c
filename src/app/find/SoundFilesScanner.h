#pragma once

#include <memory>
#include <string>
#include <vector>

#include "library/IndexFile.h"
#include "library/LibraryScanner.h"

namespace tonelark {

// The library's scanner for the files the file list shows (`extensions`, lower case, no
// dot): the Find window's and the command line's are the same, so that neither makes the
// other list every folder again.
std::unique_ptr<LibraryScanner> makeSoundFilesScanner(const IndexFile& index,
                                                      const std::vector<std::string>& extensions);
// The name the index keeps of that choice: another name lists every folder again.
std::string soundFilesFilterName(const std::vector<std::string>& extensions);

}  // namespace tonelark
