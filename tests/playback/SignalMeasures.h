#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace tonelark::test {

// Measures of what a listener hears, on one channel of interleaved frames.
struct Channel {
    std::span<const float> samples;  // interleaved
    int channels = 1;
    int channel = 0;

    std::size_t frames() const { return samples.size() / static_cast<std::size_t>(channels); }
    float at(std::size_t frame) const {
        return samples[frame * static_cast<std::size_t>(channels) +
                       static_cast<std::size_t>(channel)];
    }
};

// The frames [first, first + count) of a channel.
struct Stretch {
    Channel channel;
    std::size_t first = 0;
    std::size_t count = 0;
};

// Amplitude of the sine at `frequency` (Hz, at `rate` frames a second) in a stretch: a
// Goertzel filter behind a 4-term Blackman-Harris window, whose side lobes (-92 dB) keep
// tones a few dozen bins away from leaking in. The stretch should hold 20 cycles or more.
double toneAmplitude(const Stretch& stretch, double frequency, double rate);

// Root mean square of a stretch.
double rms(const Stretch& stretch);

// The largest root mean square of any `window` frames of a channel, stepping by half a
// window: the loudest moment of a sound.
double loudestRms(const Channel& channel, std::size_t window);

// The largest difference between neighbouring samples of a stretch.
double largestStep(const Stretch& stretch);

// The sine of a known frequency that fits a stretch best (least squares), as a function
// of the frame number counted from the stretch's first frame (earlier or later frames
// extend it).
struct FittedSine {
    double cosine = 0.0;  // amplitude of the cosine part
    double sine = 0.0;    // amplitude of the sine part
    double radiansPerFrame = 0.0;
    double at(double frame) const;
};
FittedSine fitSine(const Stretch& stretch, double frequency, double rate);

// The largest difference between a stretch and the sine of `frequency` that fits it
// best: what is not that pure, steady tone (a gap, a click, a jump in phase, distortion).
double largestDeparture(const Stretch& stretch, double frequency, double rate);

// Faults in a steady tone of `frequency` that should fill a channel from its first
// sounding frame to its last: each block of `block` frames gets the sine that fits it
// best, and counts as a fault when what does not fit is above -40 dB of the tone (a
// click, a gap inside the block), when it is near-silent (a dropout), or when its
// phase differs from the block before it by more than 0.05 rad (lost or doubled
// frames). The first and last blocks (the tone's start and end) are left out.
struct ToneFaults {
    int blocks = 0;
    int faults = 0;
    int events = 0;  // runs of faulty blocks: one dropout often spoils two
};
ToneFaults toneFaults(const Channel& channel, double frequency, double rate, std::size_t block);

// Level of `value` against `reference`, in dB.
double decibels(double value, double reference);

// A sine of `amplitude` at each of `frequencies`, summed, `frames` frames at `rate`,
// mono, each starting at `phase` (radians). With `ramp` > 0 it fades in and out over
// that many frames (raised cosine), so that its start and end add nothing far from its
// frequencies.
std::vector<float> sines(const std::vector<double>& frequencies, double amplitude, double rate,
                         std::size_t frames, std::size_t ramp = 0, double phase = 0.0);

}  // namespace tonelark::test
