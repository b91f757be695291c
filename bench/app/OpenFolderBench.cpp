// Opening a folder of 10,000 WAV files in the main window (the folder list and the file
// list filled, the window's pending layout done, so the next key is handled at once)
// against the least any program does to show that folder: readdir plus one stat of each
// entry. Both run alternately in this process on warm caches; medians are compared.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/window/frmPlay.h"
#include "browse/DirListBox.h"
#include "browse/FileListBox.h"
#include "browse/FixedVolumeSource.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFiles = 10000;
constexpr int kRounds = 21;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// What a plain program does: list the folder and stat every entry. Returns the number of
// regular files seen, so the work cannot be left out.
int readdirAndStat(const std::string& folder) {
    DIR* stream = ::opendir(folder.c_str());
    if (stream == nullptr) return -1;
    int files = 0;
    while (const dirent* entry = ::readdir(stream)) {
        struct stat status {};
        if (::fstatat(::dirfd(stream), entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode))
            ++files;
    }
    ::closedir(stream);
    return files;
}

void makeFolder(const fs::path& folder) {
    fs::create_directories(folder);
    for (int i = 0; i < kFiles; ++i) {
        const std::string name = "take " + std::to_string(i) + ".wav";
        const int fd = ::open((folder / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) ::close(fd);
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);

    std::string pattern = (fs::temp_directory_path() / "open-folder-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    const fs::path base = pattern;
    const std::string big = (base / "big").string();
    const std::string small = (base / "small").string();
    makeFolder(big);
    fs::create_directories(small);

    tonelark::frmPlay::Services services;
    services.volumes =
        std::make_shared<tonelark::FixedVolumeSource>(std::vector<std::string>{base.string()});
    services.programFolder = small;
    services.homeFolder = small;
    services.playSound = [](const std::string&, std::uint32_t) { return true; };
    tonelark::frmPlay window(services);
    window.show();
    window.Dir1->setPath(small);
    QApplication::processEvents();

    std::vector<double> openMs, plainMs;
    for (int round = 0; round <= kRounds; ++round) {
        Clock::time_point start = Clock::now();
        window.Dir1->setPath(big);
        QApplication::processEvents();  // the delayed layout of both lists, and any paint
        const double opened = millisecondsSince(start);
        if (window.File1->listCount() != kFiles) {
            std::fprintf(stderr, "the file list shows %d files\n", window.File1->listCount());
            return 1;
        }
        window.Dir1->setPath(small);
        QApplication::processEvents();

        start = Clock::now();
        if (readdirAndStat(big) != kFiles) return 1;
        const double plain = millisecondsSince(start);
        if (round == 0) continue;  // warms the caches
        openMs.push_back(opened);
        plainMs.push_back(plain);
    }
    fs::remove_all(base);

    std::printf("open_folder_10k_ms: %.2f\n", median(openMs));
    std::printf("readdir_stat_10k_ms: %.2f\n", median(plainMs));
    std::printf("open_folder_10k_vs_readdir_stat: %.3f\n", median(openMs) / median(plainMs));
    return 0;
}
