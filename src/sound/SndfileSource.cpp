/*
 * Adapts a ByteSource to libsndfile's virtual I/O. The constructor opens through static callbacks
 * that get this object as their user pointer and share one read position. libsndfile's failures
 * become plain reasons, taken at open or asked of the handle later. close releases the handle
 * before the source, and the destructor does the same.
 */
#include "sound/SndfileSource.h"

#include <cstdio>
#include <limits>
#include <string_view>

namespace tonelark {

namespace {

// sf_count_t is signed, so clamping to this keeps every length and position handed back
// non-negative.
constexpr std::uint64_t kLargestCount = std::numeric_limits<sf_count_t>::max();

SndfileSource& sourceOf(void* self) {
    return *static_cast<SndfileSource*>(self);
}

}  // namespace

std::string plainSndfileReason(const char* message) {
    std::string_view text = message != nullptr ? message : "";
    // The no-error text becomes empty, which callers read as no fault.
    if (text == "No Error.") return {};
    constexpr std::string_view kLeadIn = "Error : ";
    // Example: "Error : bad header.\n" loses its lead-in, then its trailing newline and dot,
    // giving "bad header".
    if (text.substr(0, kLeadIn.size()) == kLeadIn) text.remove_prefix(kLeadIn.size());
    while (!text.empty() && (text.back() == '.' || text.back() == '\n' || text.back() == ' '))
        text.remove_suffix(1);
    return std::string(text);
}

SndfileSource::SndfileSource(std::unique_ptr<ByteSource> source)
    : library_(SndfileLibrary::get()), source_(std::move(source)) {
    if (library_ == nullptr) {
        openFailure_ = "the sound file library cannot be loaded";
        return;
    }
    SF_VIRTUAL_IO io{&SndfileSource::lengthOf, &SndfileSource::seekTo, &SndfileSource::readInto,
                     &SndfileSource::refuseWrite, &SndfileSource::tellPosition};
    // Passing this as user data ties the callbacks to this object, so it must stay at one address
    // while the handle is open.
    handle_ = library_->openVirtual(&io, SFM_READ, &info_, this);
    // The reason of a failed open is kept by libsndfile for the whole process, so it is
    // taken at once, before another open anywhere can replace it.
    if (handle_ == nullptr) openFailure_ = plainSndfileReason(library_->strerror(nullptr));
    // A failed open always carries a reason, even when libsndfile gives none.
    if (handle_ == nullptr && openFailure_.empty()) openFailure_ = "not a sound file";
}

SndfileSource::~SndfileSource() {
    close();
}

std::string SndfileSource::reason() const {
    if (handle_ == nullptr) return openFailure_;
    if (library_->error(handle_) == SF_ERR_NO_ERROR) return {};
    return plainSndfileReason(library_->strerror(handle_));
}

void SndfileSource::close() {
    // Both pointers are cleared, so a second close, such as the destructor's after an explicit
    // one, does nothing.
    if (handle_ != nullptr) library_->close(handle_);
    handle_ = nullptr;
    if (source_) source_->close();
    source_.reset();
}

sf_count_t SndfileSource::lengthOf(void* self) {
    const std::uint64_t size = sourceOf(self).source_->size();
    return static_cast<sf_count_t>(size < kLargestCount ? size : kLargestCount);
}

// Positions may go past the end (a read there gives nothing) but not before the start.
sf_count_t SndfileSource::seekTo(sf_count_t offset, int whence, void* self) {
    SndfileSource& s = sourceOf(self);
    std::uint64_t base = 0;
    if (whence == SEEK_CUR) base = s.position_;
    if (whence == SEEK_END) base = s.source_->size();
    std::uint64_t target = 0;
    if (offset >= 0) {
        const auto forward = static_cast<std::uint64_t>(offset);
        // Example: base 10 and offset 5 give 15; a sum past the largest sf_count_t fails with -1
        // and leaves the position as it was.
        if (base > kLargestCount || forward > kLargestCount - base) return -1;
        target = base + forward;
    } else {
        // -(offset + 1) cannot overflow, even for the most negative offset.
        const std::uint64_t back = static_cast<std::uint64_t>(-(offset + 1)) + 1;
        // Example: base 4 and offset -5 make back 5, more than base, so the seek fails.
        if (back > base) return -1;
        target = base - back;
    }
    s.position_ = target;
    return static_cast<sf_count_t>(target);
}

sf_count_t SndfileSource::readInto(void* dest, sf_count_t count, void* self) {
    SndfileSource& s = sourceOf(self);
    if (count <= 0) return 0;
    const std::int64_t got = s.source_->readAt(s.position_, dest, static_cast<std::size_t>(count));
    // A failed or empty read leaves the position where it was.
    if (got <= 0) return 0;
    s.position_ += static_cast<std::uint64_t>(got);
    return static_cast<sf_count_t>(got);
}

// The source is only read, so every write reports 0 bytes written.
sf_count_t SndfileSource::refuseWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t SndfileSource::tellPosition(void* self) {
    return static_cast<sf_count_t>(sourceOf(self).position_);
}

}  // namespace tonelark
