#include "SoundFile.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

namespace tonelark {

namespace {

bool isWaveFamily(const SF_INFO& info) {
    const int major = info.format & SF_FORMAT_TYPEMASK;
    return major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_RF64;
}

// Only regular files: opening a pipe or a device could block the player for good.
bool isRegularFile(const std::string& name) {
    std::error_code error;
    return std::filesystem::is_regular_file(std::filesystem::path(name), error);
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
    if (name.empty() || !isRegularFile(name)) return nullptr;
    SF_INFO info{};
    SNDFILE* handle = sf_open(name.c_str(), SFM_READ, &info);
    if (handle == nullptr) return nullptr;
    if (!isWaveFamily(info) || info.channels < 1 || info.samplerate < 1) {
        sf_close(handle);
        return nullptr;
    }
    return std::unique_ptr<SoundFile>(new SoundFile(name, handle, info));
}

SoundFile::SoundFile(std::string name, SNDFILE* handle, const SF_INFO& info)
    : name_(std::move(name)), handle_(handle), info_(info), layout_(readLayout()) {}

SoundFile::~SoundFile() {
    if (handle_ != nullptr) sf_close(handle_);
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
    sf_close(handle_);
    handle_ = nullptr;
    if (!isRegularFile(name_)) return false;
    SF_INFO info{};
    handle_ = sf_open(name_.c_str(), SFM_READ, &info);
    if (handle_ == nullptr) return false;
    if (info.channels != info_.channels || info.samplerate != info_.samplerate) {
        sf_close(handle_);
        handle_ = nullptr;
        return false;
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
