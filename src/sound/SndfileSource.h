#pragma once

#include <sndfile.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ByteSource.h"
#include "sound/SndfileLibrary.h"

namespace tonelark {

// A sound file opened by libsndfile over one of our byte sources (a disk file, or bytes in
// memory for the tests and the fuzzer). Opening reads the header only. The byte source is
// closed when this object closes or goes.
class SndfileSource {
  public:
    // Opens `source`; see opened() and reason() for the outcome.
    explicit SndfileSource(std::unique_ptr<ByteSource> source);
    ~SndfileSource();
    SndfileSource(const SndfileSource&) = delete;
    SndfileSource& operator=(const SndfileSource&) = delete;

    bool opened() const { return handle_ != nullptr; }
    // Why the open or the last read failed, in libsndfile's words made plain ("format not
    // recognised"); empty when nothing failed.
    std::string reason() const;
    const SF_INFO& info() const { return info_; }
    std::uint64_t fileSize() const { return source_ ? source_->size() : 0; }
    const SndfileLibrary& library() const { return *library_; }
    SNDFILE* handle() const { return handle_; }

    // Closes libsndfile's handle and then the byte source.
    void close();

  private:
    static sf_count_t lengthOf(void* self);
    static sf_count_t seekTo(sf_count_t offset, int whence, void* self);
    static sf_count_t readInto(void* dest, sf_count_t count, void* self);
    static sf_count_t refuseWrite(const void* data, sf_count_t count, void* self);
    static sf_count_t tellPosition(void* self);

    const SndfileLibrary* library_ = nullptr;
    std::unique_ptr<ByteSource> source_;
    std::uint64_t position_ = 0;
    SF_INFO info_{};
    SNDFILE* handle_ = nullptr;
    std::string openFailure_;
};

// libsndfile's message as plain words: without its "Error : " lead-in and its closing
// full stop, and "" for its "No Error.".
std::string plainSndfileReason(const char* message);

}  // namespace tonelark
