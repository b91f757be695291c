/*
 * read hands back a copy of the handed-over listing while a Handover for exactly that folder text
 * is alive, and otherwise calls the virtual list. A Handover only stores pointers to the caller's
 * folder and contents, which must outlive it.
 */
#include "browse/FolderReader.h"

namespace tonelark {

std::error_code FolderReader::read(const std::string& folder, FolderContents& contents) {
    // The folder is compared as exact text, not in normal form.
    if (handedContents_ != nullptr && *handedFolder_ == folder) {
        contents = *handedContents_;
        return {};
    }
    return list(folder, contents);
}

bool FolderReader::canList(const std::string& folder) {
    return FolderContents::canOpen(folder);
}

std::error_code FolderReader::list(const std::string& folder, FolderContents& contents) {
    return contents.read(folder);
}

FolderReader::Handover::Handover(FolderReader& reader, const std::string& folder,
                                 const FolderContents& contents)
    : reader_(reader) {
    // A second Handover made while one lives replaces it, and its destructor clears the pointers
    // rather than restoring the first.
    reader_.handedFolder_ = &folder;
    reader_.handedContents_ = &contents;
}

FolderReader::Handover::~Handover() {
    reader_.handedFolder_ = nullptr;
    reader_.handedContents_ = nullptr;
}

}  // namespace tonelark
