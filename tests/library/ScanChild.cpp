// A separate process that scans one library folder into the index of one cache folder and
// ends: the tests run two at once, or kill one by its id mid-scan.
//   library_scan_child CACHE-FOLDER LIBRARY-FOLDER [MICROSECONDS-PER-FILE]
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "browse/ListedFileRule.h"
#include "library/IndexFile.h"
#include "library/LibraryScanner.h"

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const auto pause = std::chrono::microseconds(argc > 3 ? std::atoi(argv[3]) : 0);
    const tonelark::IndexFile index = tonelark::IndexFile::open(argv[1]);
    if (index.state() != tonelark::IndexFile::State::ready) return 3;
    tonelark::LibraryScanner scanner(
        index,
        [pause, rule = tonelark::ListedFileRule()](const std::string& name) {
            // Slows the scan down on purpose, so that a kill lands in the middle of it.
            std::this_thread::sleep_for(pause);
            return rule.matches(name);
        },
        "wav");
    scanner.scan({argv[2]});
    scanner.waitUntilIdle(std::chrono::minutes(5));
    return scanner.progress().writeFailure == 0 ? 0 : 4;
}
