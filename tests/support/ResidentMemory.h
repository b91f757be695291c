#pragma once

// How much memory the process really holds, for tests that a large block stays untouched.
#include <cstdint>
#include <fstream>

#ifdef __linux__
#include <unistd.h>
#endif

namespace tonelark::test {

// The process's resident set in bytes (/proc/self/statm), or -1 where it cannot be read.
inline std::int64_t residentBytes() {
#ifdef __linux__
    std::ifstream statm("/proc/self/statm");
    std::int64_t pages = 0;
    std::int64_t resident = -1;
    if (!(statm >> pages >> resident)) return -1;
    return resident * static_cast<std::int64_t>(::sysconf(_SC_PAGESIZE));
#else
    return -1;
#endif
}

inline constexpr std::int64_t kMiB = std::int64_t{1} << 20;

}  // namespace tonelark::test
