#pragma once

#include <cstdio>
#include <cstdlib>

namespace tonelark {

// A property every input must keep: a broken one aborts, which the fuzzer reports as a
// finding with the input that broke it.
inline void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

}  // namespace tonelark
