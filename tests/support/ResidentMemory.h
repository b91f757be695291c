#pragma once

// How much memory the process really holds, for tests and benchmarks that a large block
// stays untouched.
#include <cstdint>
#include <fstream>
#include <string>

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

// Starts the peak resident set afresh from the current one, so that peakResidentBytes
// shows the peak of what follows. False where the system cannot.
inline bool resetPeakResident() {
#ifdef __linux__
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.flush();
    return static_cast<bool>(clearRefs);
#else
    return false;
#endif
}

// The peak resident set in bytes (VmHWM in /proc/self/status), or -1.
inline std::int64_t peakResidentBytes() {
#ifdef __linux__
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
    }
#endif
    return -1;
}

inline constexpr std::int64_t kMiB = std::int64_t{1} << 20;

}  // namespace tonelark::test
