#include "browse/MountTable.h"

#include <algorithm>
#include <array>
#include <map>

#include "browse/FolderPath.h"

namespace tonelark {

namespace {

// The byte a three-digit octal escape ("040") stands for, or -1 when `digits` is not one.
int OctalByte(std::string_view digits) {
    const auto octal = [](char c) { return c >= '0' && c <= '7'; };
    if (digits.size() < 3 || digits[0] > '3' || !octal(digits[0]) || !octal(digits[1]) ||
        !octal(digits[2])) {
        return -1;
    }
    return (digits[0] - '0') * 64 + (digits[1] - '0') * 8 + (digits[2] - '0');
}

// mountinfo writes space, tab, newline and backslash in a field as \ooo.
std::string DecodeField(std::string_view field) {
    std::string text;
    text.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        const int byte = field[i] == '\\' ? OctalByte(field.substr(i + 1, 3)) : -1;
        if (byte >= 0) {
            text.push_back(static_cast<char>(static_cast<unsigned char>(byte)));
            i += 3;
        } else {
            text.push_back(field[i]);
        }
    }
    return text;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t end = std::min(line.find(' ', start), line.size());
        if (end > start) fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

// id, parent, device, root, mount folder, options, optional fields..., "-", type, source, ...
bool ParseLine(std::string_view line, MountTable::Entry& entry) {
    const std::vector<std::string_view> fields = SplitFields(line);
    constexpr std::size_t kFirstOptional = 6;
    if (fields.size() < kFirstOptional + 3) return false;
    const auto dash = std::find(fields.begin() + kFirstOptional, fields.end(), "-");
    if (fields.end() - dash < 3) return false;
    entry.root = DecodeField(fields[3]);
    entry.mountFolder = DecodeField(fields[4]);
    entry.fileSystem = DecodeField(dash[1]);
    entry.source = DecodeField(dash[2]);
    return true;
}

bool IsPseudoFileSystem(const std::string& type) {
    static constexpr std::array<std::string_view, 28> kPseudo = {
        "autofs",  "binfmt_misc", "bpf",         "cgroup",         "cgroup2",  "configfs",
        "debugfs", "devpts",      "devtmpfs",    "efivarfs",       "fusectl",  "hugetlbfs",
        "mqueue",  "nfsd",        "nsfs",        "overlay",        "proc",     "pstore",
        "ramfs",   "rpc_pipefs",  "securityfs",  "selinuxfs",      "squashfs", "sysfs",
        "tracefs", "fuse.lxcfs",  "fuse.portal", "fuse.gvfsd-fuse"};
    return std::find(kPseudo.begin(), kPseudo.end(), type) != kPseudo.end();
}

// Whether the normal absolute `path` is `folder` or lies inside it, whole names compared:
// in that form a whole-name prefix is a text prefix ending at a separator.
bool IsUnder(std::string_view folder, std::string_view path) {
    return path.substr(0, folder.size()) == folder &&
           (path.size() == folder.size() || path[folder.size()] == '/');
}

bool IsInSystemFolder(const std::string& folder) {
    static constexpr std::array<std::string_view, 11> kSystem = {
        "/boot", "/dev", "/efi", "/etc", "/proc", "/run", "/snap", "/sys", "/tmp", "/usr", "/var"};
    // Cleaned once for all the comparisons (the table has dozens of entries on a desktop).
    const std::string path = NormalFolderPath(folder);
    // Desktops mount removable media under /run/media/<user>.
    if (IsUnder("/run/media", path)) return false;
    return std::any_of(kSystem.begin(), kSystem.end(),
                       [&](std::string_view system) { return IsUnder(system, path); });
}

}  // namespace

MountTable MountTable::parse(std::string_view mountInfo) {
    MountTable table;
    std::size_t start = 0;
    while (start < mountInfo.size()) {
        const std::size_t end = std::min(mountInfo.find('\n', start), mountInfo.size());
        Entry entry;
        if (ParseLine(mountInfo.substr(start, end - start), entry)) {
            table.entries_.push_back(std::move(entry));
        }
        start = end + 1;
    }
    return table;
}

bool MountTable::isUserVolume(const Entry& entry) {
    // A container's root may be an overlay; it is still the root.
    if (entry.mountFolder == "/") return true;
    return !IsPseudoFileSystem(entry.fileSystem) && !IsInSystemFolder(entry.mountFolder);
}

std::vector<std::string> MountTable::userVolumes() const {
    std::map<std::string, const Entry*> seen;
    for (const Entry& entry : entries_) seen[entry.mountFolder] = &entry;
    std::vector<std::string> folders;
    for (const auto& [folder, entry] : seen) {
        if (isUserVolume(*entry)) folders.push_back(folder);
    }
    return folders;
}

}  // namespace tonelark
