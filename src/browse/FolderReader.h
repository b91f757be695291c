#pragma once

#include <string>
#include <system_error>

#include "browse/FolderContents.h"

namespace tonelark {

// How the lists read a folder. One listing serves both lists: while the folder list
// hands a listing over (Handover), the file list reading the same folder gets that
// listing instead of going to the disk again. Tests derive from it to refuse folders.
class FolderReader {
  public:
    virtual ~FolderReader() = default;

    // Lists `folder` into `contents`; the system's reason on failure.
    std::error_code read(const std::string& folder, FolderContents& contents);

    // True when `folder` can be opened for listing, without listing it.
    virtual bool canList(const std::string& folder);

    // For as long as it lives, read() of `folder` copies `contents` instead of listing.
    // Ends at the end of the scope that made it, so a listing is never reused later,
    // when the disk may have changed.
    class Handover {
      public:
        Handover(FolderReader& reader, const std::string& folder, const FolderContents& contents);
        ~Handover();
        Handover(const Handover&) = delete;
        Handover& operator=(const Handover&) = delete;

      private:
        FolderReader& reader_;
    };

  protected:
    // The listing itself; the disk unless a test says otherwise.
    virtual std::error_code list(const std::string& folder, FolderContents& contents);

  private:
    const std::string* handedFolder_ = nullptr;
    const FolderContents* handedContents_ = nullptr;
};

}  // namespace tonelark
