/*
 * Checks a command-line path in steps: empty text, no absolute form, nothing a drop would take,
 * and a folder that cannot be listed. Each refusal sets a one-line problem that starts with the
 * argument and leaves the default Dropped behind.
 */
#include "app/start/PathArgument.h"

#include <filesystem>
#include <system_error>

#include "browse/FolderReader.h"

namespace tonelark {

namespace {

namespace fs = std::filesystem;

using Kind = WindowDropTarget::Kind;

// Why `path` is not taken: the system's reason when it cannot be reached.
std::string reasonNotTaken(const fs::path& path) {
    // The system's message when the status cannot be read or names nothing; otherwise the path
    // exists but is of a kind a drop refuses.
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error || !fs::exists(status)) return error.message();
    return "neither a folder nor a WAV file";
}

}  // namespace

PathArgument::PathArgument(const std::string& argument, const ListedFileRule& listed,
                           FolderReader& reader) {
    if (argument.empty()) {
        problem_ = "an empty path names no folder or file";
        return;
    }
    std::error_code error;
    // A relative argument is resolved against the current folder, so classifyPath and the drop
    // code only ever see absolute paths.
    const fs::path absolute = fs::absolute(fs::path(argument), error);
    if (error) {
        problem_ = argument + ": " + error.message();
        return;
    }
    const WindowDropTarget::Dropped dropped =
        WindowDropTarget::classifyPath(QByteArray::fromStdString(absolute.string()), listed);
    if (dropped.kind == Kind::nothing) {
        problem_ = argument + ": " + reasonNotTaken(absolute);
        return;
    }
    // For a wave file its parent is what must be listable: "/music/a.wav" checks "/music".
    const fs::path folder = dropped.kind == Kind::folder ? absolute : absolute.parent_path();
    if (!reader.canList(folder.string())) {
        problem_ = argument + ": the folder cannot be listed";
        return;
    }
    // Set only after every check has passed, so a refusal leaves Kind::nothing.
    dropped_ = dropped;
}

}  // namespace tonelark
