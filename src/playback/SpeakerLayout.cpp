/*
 * Gives the order of speakers for a channel count: one list for files that do not say, and one for
 * SDL's device order, which differs from it only at 3 and 5 channels.
 */
#include "playback/SpeakerLayout.h"

#include <algorithm>

namespace tonelark {

namespace {

using enum Speaker;

// Keeps the known speakers up to the count and fills any beyond with Other; a count of 0 or below
// gives an empty layout.
SpeakerLayout padded(SpeakerLayout known, int channels) {
    known.resize(static_cast<std::size_t>(std::max(channels, 0)), Other);
    return known;
}

}  // namespace

SpeakerLayout defaultFileLayout(int channels) {
    switch (channels) {
        case 1:
            return {Mono};
        case 2:
            return {FrontLeft, FrontRight};
        case 3:
            return {FrontLeft, FrontRight, FrontCenter};
        case 4:
            return {FrontLeft, FrontRight, BackLeft, BackRight};
        case 5:
            return {FrontLeft, FrontRight, FrontCenter, BackLeft, BackRight};
        case 6:
            return {FrontLeft, FrontRight, FrontCenter, LowFrequency, BackLeft, BackRight};
        case 7:
            return {FrontLeft,  FrontRight, FrontCenter, LowFrequency,
                    BackCenter, SideLeft,   SideRight};
        default:
            // 8 channels take the eight named exactly; 10 add two Other; 0 or a negative count
            // gives an empty list.
            return padded({FrontLeft, FrontRight, FrontCenter, LowFrequency, BackLeft, BackRight,
                           SideLeft, SideRight},
                          channels);
    }
}

SpeakerLayout deviceLayout(int channels) {
    // SDL puts the subwoofer where a WAV file of 3 or 5 channels has its centre; every
    // other count is ordered alike.
    if (channels == 3) return {FrontLeft, FrontRight, LowFrequency};
    if (channels == 5) return {FrontLeft, FrontRight, LowFrequency, BackLeft, BackRight};
    return defaultFileLayout(channels);
}

}  // namespace tonelark
