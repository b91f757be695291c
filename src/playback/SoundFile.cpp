#include "playback/SoundFile.h"

#include "sound/WaveFileName.h"

#include <algorithm>
#include <cmath>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tonelark {

namespace {

bool isWaveFamily(const SF_INFO& info) {
    const int major = info.format & SF_FORMAT_TYPEMASK;
    return major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_RF64;
}

// A file named as a WAV file plays only when it is one, as it always has; any other name
// is a sound file of whatever kind libsndfile reads (AIFF, FLAC, Ogg, MP3, ...).
bool playable(const std::string& name, const SF_INFO& info) {
    return !isWaveFileName(name) || isWaveFamily(info);
}

#ifdef _WIN32
int openForReading(const char* name) {
    return ::_open(name, _O_RDONLY | _O_BINARY);
}
bool isRegular(int fd) {
    struct _stat64 status {};
    return ::_fstat64(fd, &status) == 0 && (status.st_mode & _S_IFREG) != 0;
}
void closeFile(int fd) {
    ::_close(fd);
}
#else
// Non-blocking, so that naming a pipe cannot hang the player; only regular files are kept.
int openForReading(const char* name) {
    return ::open(name, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}
bool isRegular(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}
void closeFile(int fd) {
    ::close(fd);
}
#endif

// Opens the file ourselves and hands libsndfile the descriptor: its own open copies the
// name into a buffer of 1,024 bytes and refuses longer paths, while the system takes any
// path up to its own limit. The name goes to the system byte for byte. The descriptor
// stays ours (libsndfile is told not to close it), so it is closed exactly once whatever
// libsndfile does on failure. Null, and `fd` -1, for anything but a regular file
// libsndfile can read.
SNDFILE* openSound(const std::string& name, SF_INFO& info, int& fd) {
    fd = -1;
    if (name.empty() || name.find('\0') != std::string::npos) return nullptr;
    const int opened = openForReading(name.c_str());
    if (opened < 0) return nullptr;
    SNDFILE* handle = isRegular(opened) ? sf_open_fd(opened, SFM_READ, &info, SF_FALSE) : nullptr;
    if (handle == nullptr) {
        closeFile(opened);
        return nullptr;
    }
    fd = opened;
    return handle;
}

Speaker speakerOf(int position) {
    switch (position) {
        case SF_CHANNEL_MAP_MONO:
            return Speaker::Mono;
        case SF_CHANNEL_MAP_LEFT:
        case SF_CHANNEL_MAP_FRONT_LEFT:
            return Speaker::FrontLeft;
        case SF_CHANNEL_MAP_RIGHT:
        case SF_CHANNEL_MAP_FRONT_RIGHT:
            return Speaker::FrontRight;
        case SF_CHANNEL_MAP_CENTER:
        case SF_CHANNEL_MAP_FRONT_CENTER:
            return Speaker::FrontCenter;
        case SF_CHANNEL_MAP_LFE:
            return Speaker::LowFrequency;
        case SF_CHANNEL_MAP_REAR_LEFT:
            return Speaker::BackLeft;
        case SF_CHANNEL_MAP_REAR_RIGHT:
            return Speaker::BackRight;
        case SF_CHANNEL_MAP_REAR_CENTER:
            return Speaker::BackCenter;
        case SF_CHANNEL_MAP_FRONT_LEFT_OF_CENTER:
            return Speaker::FrontLeftOfCenter;
        case SF_CHANNEL_MAP_FRONT_RIGHT_OF_CENTER:
            return Speaker::FrontRightOfCenter;
        case SF_CHANNEL_MAP_SIDE_LEFT:
            return Speaker::SideLeft;
        case SF_CHANNEL_MAP_SIDE_RIGHT:
            return Speaker::SideRight;
        default:
            return Speaker::Other;
    }
}

float clipped(float value) {
    if (std::isnan(value)) return 0.0f;
    return std::clamp(value, -1.0f, 1.0f);
}

}  // namespace

std::unique_ptr<SoundFile> SoundFile::open(const std::string& name) {
    SF_INFO info{};
    int fd = -1;
    SNDFILE* handle = openSound(name, info, fd);
    if (handle == nullptr) return nullptr;
    if (!playable(name, info) || info.channels < 1 || info.samplerate < 1) {
        sf_close(handle);
        closeFile(fd);
        return nullptr;
    }
    return std::unique_ptr<SoundFile>(new SoundFile(name, fd, handle, info));
}

SoundFile::SoundFile(std::string name, int fd, SNDFILE* handle, const SF_INFO& info)
    : name_(std::move(name)), fd_(fd), handle_(handle), info_(info), layout_(readLayout()) {}

SoundFile::~SoundFile() {
    close();
}

void SoundFile::close() {
    if (handle_ != nullptr) sf_close(handle_);
    handle_ = nullptr;
    if (fd_ >= 0) closeFile(fd_);
    fd_ = -1;
}

std::size_t SoundFile::read(float* out, std::size_t frames) {
    if (handle_ == nullptr) return 0;
    const sf_count_t got = sf_readf_float(handle_, out, static_cast<sf_count_t>(frames));
    if (got <= 0) return 0;
    const auto count = static_cast<std::size_t>(got);
    std::transform(out, out + count * static_cast<std::size_t>(info_.channels), out, clipped);
    return count;
}

bool SoundFile::rewind() {
    if (handle_ == nullptr) return false;
    if (sf_seek(handle_, 0, SEEK_SET) == 0) return true;
    // Some codecs cannot seek; opening the file again puts it at its start too.
    close();
    SF_INFO info{};
    handle_ = openSound(name_, info, fd_);
    if (handle_ == nullptr) return false;
    if (info.channels != info_.channels || info.samplerate != info_.samplerate) {
        close();
        return false;
    }
    return true;
}

bool SoundFile::seek(std::int64_t frame) {
    const std::int64_t target = std::clamp<std::int64_t>(frame, 0, info_.frames);
    if (handle_ != nullptr && sf_seek(handle_, target, SEEK_SET) == target) return true;
    // A codec that cannot seek gets there by reading from the start.
    if (!rewind()) return false;
    std::vector<float> skipped(4096 * static_cast<std::size_t>(info_.channels));
    for (std::int64_t left = target; left > 0;) {
        const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(left, 4096));
        const std::size_t got = read(skipped.data(), wanted);
        if (got == 0) break;
        left -= static_cast<std::int64_t>(got);
    }
    return true;
}

SpeakerLayout SoundFile::readLayout() {
    std::vector<int> positions(static_cast<std::size_t>(info_.channels));
    const int bytes = static_cast<int>(positions.size() * sizeof(int));
    if (info_.channels > 1 &&
        sf_command(handle_, SFC_GET_CHANNEL_MAP_INFO, positions.data(), bytes) == SF_TRUE) {
        SpeakerLayout layout;
        for (int position : positions) layout.push_back(speakerOf(position));
        return layout;
    }
    return defaultFileLayout(info_.channels);
}

}  // namespace tonelark
