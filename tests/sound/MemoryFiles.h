/*
 * Serves test files from an in-memory map through the FileOpener interface. Each open, failed open
 * and close is written into an EventLog shared with LoggedMessages, so one log shows the order of
 * file and message events. Each open hands out a LoggedSource that takes the failure settings as
 * they stand at that moment.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LoggedMessages.h"
#include "platform/ByteSource.h"
#include "platform/FileOpener.h"
#include "platform/MemoryByteSource.h"
#include "platform/RiffError.h"
#include "support/WavFixture.h"

namespace tonelark {

// Files by path, served from memory, logging their open and close. A source can be told
// to fail its reads from an offset on, or to report an error when closed.
class MemoryFiles : public FileOpener {
  public:
    explicit MemoryFiles(EventLog& log) : log_(log) {}

    // Adding a path again replaces its bytes.
    void add(const std::string& path, Bytes bytes) { files_[path] = std::move(bytes); }
    // Reads at or past this offset fail; at the default, every offset below UINT64_MAX stays
    // readable.
    std::uint64_t failReadsFrom = UINT64_MAX;
    std::int32_t closeResult = riffOk;

    // Stays const even though it logs, because log_ is a reference. A failed open logs no path,
    // sets errorCode and returns null.
    std::unique_ptr<ByteSource> open(const std::string& path,
                                     std::int32_t& errorCode) const override {
        const auto found = files_.find(path);
        if (found == files_.end()) {
            log_.push_back("open failed");
            errorCode = riffFileNotFound;
            return nullptr;
        }
        log_.push_back("open " + path);
        // failReadsFrom and closeResult are passed by value, so changing them later leaves sources
        // that are already open as they were.
        return std::make_unique<LoggedSource>(found->second, log_, failReadsFrom, closeResult);
    }

  private:
    class LoggedSource : public ByteSource {
      public:
        LoggedSource(const Bytes& bytes, EventLog& log, std::uint64_t failFrom,
                     std::int32_t closeResult)
            : memory_(bytes), log_(log), failFrom_(failFrom), closeResult_(closeResult) {}
        std::uint64_t size() const override { return memory_.size(); }
        std::int64_t readAt(std::uint64_t offset, void* dest, std::size_t count) override {
            // Only the start offset is checked, so a read that begins before failFrom_ and runs
            // past it still succeeds.
            if (offset >= failFrom_) return -1;
            return memory_.readAt(offset, dest, count);
        }
        // Logs every call, so a second close shows up as a second "close" entry.
        std::int32_t close() override {
            log_.push_back("close");
            return closeResult_;
        }

      private:
        MemoryByteSource memory_;
        EventLog& log_;
        std::uint64_t failFrom_;
        std::int32_t closeResult_;
    };

    std::map<std::string, Bytes> files_;
    EventLog& log_;
};

}  // namespace tonelark
