#pragma once

#include <vector>

namespace tonelark {

// Where a channel is meant to be heard. Mono is a lone channel meant for every front
// speaker; Other is a channel with no place we know (top speakers, ambisonics, extras).
enum class Speaker {
    Mono,
    FrontLeft,
    FrontRight,
    FrontCenter,
    LowFrequency,
    BackLeft,
    BackRight,
    BackCenter,
    FrontLeftOfCenter,
    FrontRightOfCenter,
    SideLeft,
    SideRight,
    Other,
};

using SpeakerLayout = std::vector<Speaker>;

// The usual meaning of a WAV file's channels when the file does not say: the
// extensible format's speaker order for the common counts (4 is quadraphonic).
SpeakerLayout defaultFileLayout(int channels);

// The channel order SDL uses for an output device with that many channels.
SpeakerLayout deviceLayout(int channels);

}  // namespace tonelark
