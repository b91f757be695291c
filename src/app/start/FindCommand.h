#pragma once

#include <iosfwd>
#include <string>

#include "app/start/CommandLine.h"

namespace tonelark {

// `tonelark --find WORD...` and `--favourites [WORD...]`: the paths Find Sounds would list,
// best first, printed one a line (or NUL-ended), with no window and no display. --find
// scans the library folders set in the window again first (what has not changed is not
// read again), waiting a while for a share that does not answer.
class FindCommand {
  public:
    struct Places {
        std::string indexFolder;
        std::string favouritesFolder;
    };
    // The exit status: 0 when a path was printed, 1 when none was found, 2 on an error
    // (said on `errors`).
    static int run(const CommandLine& line, const Places& places, std::ostream& out,
                   std::ostream& errors);
};

}  // namespace tonelark
