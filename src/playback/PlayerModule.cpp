#include "playback/PlayerModule.h"

#include <iostream>
#include <optional>
#include <system_error>
#include <utility>

// How a module is loaded: LoadLibrary on Windows, dlopen where the system has it. A
// system with neither builds too; there no module loads and requests play nothing.
#if defined(_WIN32)
#include <windows.h>
#define TONELARK_LOAD_WITH_LOADLIBRARY 1
#elif __has_include(<dlfcn.h>)
#include <dlfcn.h>
#define TONELARK_LOAD_WITH_DLOPEN 1
#endif
#if defined(__APPLE__)
#include <mach-o/dyld.h>
#endif

namespace tonelark {

namespace {

namespace fs = std::filesystem;

fs::path executablePath() {
#if defined(_WIN32)
    std::wstring buffer(32768, L'\0');
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0 || length >= buffer.size()) return {};
    buffer.resize(length);
    return fs::path(buffer);
#elif defined(__APPLE__)
    std::uint32_t size = 0;
    _NSGetExecutablePath(nullptr, &size);
    std::string buffer(size, '\0');
    if (_NSGetExecutablePath(buffer.data(), &size) != 0) return {};
    buffer.resize(buffer.find('\0'));
    std::error_code error;
    const fs::path resolved = fs::canonical(buffer, error);
    return error ? fs::path() : resolved;
#else
    std::error_code error;
    const fs::path resolved = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : resolved;
#endif
}

// The module's entries, or nothing when `path` is not a library that has them all, with
// `failure` saying why. A library without them is unloaded again.
std::optional<PlayerModule::Entries> openEntries(const fs::path& path, std::string& failure) {
#if defined(TONELARK_LOAD_WITH_LOADLIBRARY)
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module == nullptr) {
        failure = path.string() + ": error " + std::to_string(GetLastError());
        return std::nullopt;
    }
    const auto find = [module](const char* name) {
        return reinterpret_cast<void*>(GetProcAddress(module, name));
    };
    const auto release = [module] { FreeLibrary(module); };
#elif defined(TONELARK_LOAD_WITH_DLOPEN)
    // Everything bound now, so that a module that cannot work fails here and not midway
    // through a request; local, so that its symbols cannot stand in for the program's.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* reason = dlerror();  // names the file, as the loader saw it
        failure = reason != nullptr ? reason : path.string() + ": cannot be loaded";
        return std::nullopt;
    }
    const auto find = [module](const char* name) { return dlsym(module, name); };
    const auto release = [module] { dlclose(module); };
#else
    failure = path.string() + ": this system loads no modules";
    const auto find = [](const char*) -> void* { return nullptr; };
    const auto release = [] {};
#endif
    PlayerModule::Entries entries;
    entries.playFrom = reinterpret_cast<TonelarkPlayFromEntry>(find(kPlayFromEntryName));
    entries.position = reinterpret_cast<TonelarkPositionEntry>(find(kPositionEntryName));
    entries.setLevel = reinterpret_cast<TonelarkLevelEntry>(find(kLevelEntryName));
    if (entries.playFrom == nullptr || entries.position == nullptr || entries.setLevel == nullptr) {
        if (failure.empty()) failure = path.string() + ": lacks the player's entries";
        release();
        return std::nullopt;
    }
    return entries;
}

}  // namespace

PlayerModule::PlayerModule(std::vector<fs::path> candidates) : candidates_(std::move(candidates)) {}

std::vector<fs::path> PlayerModule::defaultCandidates() {
    const fs::path executable = executablePath();
    if (executable.empty() || !executable.is_absolute()) return {};
    const fs::path folder = executable.parent_path();
    const fs::path file = TONELARK_PLAYER_MODULE_FILE;
    return {folder / file,
            (folder / TONELARK_PLAYER_MODULE_FROM_EXECUTABLE / file).lexically_normal()};
}

bool PlayerModule::request(const std::string& name, std::uint32_t flags, std::int64_t startFrame) {
    const Entries* entries = entries_.load();
    if (entries == nullptr && !name.empty()) entries = loadEntries();
    if (entries == nullptr) return !name.empty();
    return entries->playFrom(name.data(), name.size(), flags, startFrame) != 0;
}

SoundPosition PlayerModule::position() const {
    const Entries* entries = entries_.load();
    if (entries == nullptr) return {};
    SoundPosition position;
    position.playing = entries->position(&position.frame) != 0;
    return position;
}

void PlayerModule::setLevel(float gain) {
    const std::lock_guard lock(loading_);
    level_.store(gain);
    if (const Entries* entries = entries_.load()) entries->setLevel(gain);
}

const PlayerModule::Entries* PlayerModule::loadEntries() {
    const std::lock_guard lock(loading_);
    if (const Entries* entries = entries_.load()) return entries;  // another caller loaded it
    std::string failures;
    for (const fs::path& candidate : candidates_) {
        if (!candidate.is_absolute()) continue;
        std::string failure;
        if (const std::optional<Entries> found = openEntries(candidate, failure)) {
            loadedEntries_ = *found;
            loadedEntries_.setLevel(level_.load());
            entries_.store(&loadedEntries_);
            return &loadedEntries_;
        }
        failures += (failures.empty() ? "" : "; ") + failure;
    }
    // Said once: the window stays silent, but whoever started the program from a
    // terminal learns why nothing plays.
    if (!reportedMissing_) {
        reportedMissing_ = true;
        std::cerr << "tonelark: nothing plays: the sound player module could not be loaded ("
                  << (failures.empty() ? "no place to look for it" : failures) << ")\n";
    }
    return nullptr;
}

}  // namespace tonelark
