/*
 * Measures played sound on one channel of interleaved float frames, each reading going through a
 * Stretch's first frame and count. The measures are a windowed Goertzel tone amplitude, root mean
 * square and its loudest half-overlapping window, the largest step between neighbours, and a
 * least-squares sine fit. The fit feeds both largestDeparture and toneFaults, which fits one sine
 * per block and compares neighbouring blocks' phases. decibels turns two levels into a ratio, and
 * sines builds faded test tones for the same checks.
 */
#include "SignalMeasures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace tonelark::test {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Weight n of a symmetric count-point window, because dividing by count - 1 gives both ends the
// same weight. The ends weigh 0.35875 - 0.48829 + 0.14128 - 0.01168 = 0.00006, and the middle (x =
// pi) weighs exactly 1.0; count 1 would divide by zero.
double blackmanHarris(std::size_t n, std::size_t count) {
    const double x = kTwoPi * static_cast<double>(n) / static_cast<double>(count - 1);
    return 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
}

}  // namespace

double toneAmplitude(const Stretch& stretch, double frequency, double rate) {
    // Also keeps blackmanHarris from dividing by zero.
    if (stretch.count < 2) return 0.0;
    // The Goertzel recurrence s[n] = w x[n] + coefficient s[n-1] - s[n-2] leaves the bin's squared
    // magnitude in the last two states.
    const double coefficient = 2.0 * std::cos(kTwoPi * frequency / rate);
    double previous = 0.0;
    double beforeThat = 0.0;
    double weights = 0.0;
    for (std::size_t n = 0; n < stretch.count; ++n) {
        const double w = blackmanHarris(n, stretch.count);
        weights += w;
        const double current =
            w * stretch.channel.at(stretch.first + n) + coefficient * previous - beforeThat;
        beforeThat = previous;
        previous = current;
    }
    // Rounding can make power slightly negative, so it is clamped at zero before the square root.
    const double power =
        previous * previous + beforeThat * beforeThat - coefficient * previous * beforeThat;
    // A sine of amplitude A gives A / 2 times the window's sum at its own frequency.
    return 2.0 * std::sqrt(std::max(power, 0.0)) / weights;
}

double rms(const Stretch& stretch) {
    // An empty stretch reads as silence rather than dividing by zero.
    if (stretch.count == 0) return 0.0;
    double sum = 0.0;
    for (std::size_t n = 0; n < stretch.count; ++n) {
        const double v = stretch.channel.at(stretch.first + n);
        sum += v * v;
    }
    return std::sqrt(sum / static_cast<double>(stretch.count));
}

double loudestRms(const Channel& channel, std::size_t window) {
    double loudest = 0.0;
    // The minimum step of 1 keeps a window of 0 or 1 from looping forever. For 10 frames with a
    // window of 4, windows start at 0, 2, 4 and 6; a window longer than the channel yields 0.
    const std::size_t step = std::max<std::size_t>(window / 2, 1);
    for (std::size_t first = 0; first + window <= channel.frames(); first += step)
        loudest = std::max(loudest, rms({channel, first, window}));
    return loudest;
}

double largestStep(const Stretch& stretch) {
    double largest = 0.0;
    for (std::size_t n = 1; n < stretch.count; ++n) {
        // Converted to double before subtracting, so the difference is taken in double. Fewer than
        // two frames give 0.
        const double step = static_cast<double>(stretch.channel.at(stretch.first + n)) -
                            stretch.channel.at(stretch.first + n - 1);
        largest = std::max(largest, std::abs(step));
    }
    return largest;
}

// frame counts from the stretch's first frame, as the fit was made.
double FittedSine::at(double frame) const {
    return cosine * std::cos(radiansPerFrame * frame) + sine * std::sin(radiansPerFrame * frame);
}

// Solves [cc cs; cs ss][cosine; sine] = [yc; ys] by Cramer's rule.
FittedSine fitSine(const Stretch& stretch, double frequency, double rate) {
    FittedSine fitted;
    fitted.radiansPerFrame = kTwoPi * frequency / rate;
    // The 2 x 2 normal equations for cosine and sine.
    double cc = 0, ss = 0, cs = 0, yc = 0, ys = 0;
    for (std::size_t n = 0; n < stretch.count; ++n) {
        const double c = std::cos(fitted.radiansPerFrame * static_cast<double>(n));
        const double s = std::sin(fitted.radiansPerFrame * static_cast<double>(n));
        const double y = stretch.channel.at(stretch.first + n);
        cc += c * c;
        ss += s * s;
        cs += c * s;
        yc += y * c;
        ys += y * s;
    }
    const double determinant = cc * ss - cs * cs;
    // A zero determinant leaves both amplitudes 0 with radiansPerFrame still set. This happens for
    // an empty stretch, a single frame (cc = 1, ss = cs = 0) or frequency 0.
    if (determinant == 0.0) return fitted;
    fitted.cosine = (yc * ss - ys * cs) / determinant;
    fitted.sine = (ys * cc - yc * cs) / determinant;
    return fitted;
}

ToneFaults toneFaults(const Channel& channel, double frequency, double rate, std::size_t block) {
    std::size_t first = 0;
    std::size_t end = channel.frames();
    while (first < end && std::abs(channel.at(first)) < 0.01f) ++first;
    while (end > first && std::abs(channel.at(end - 1)) < 0.01f) --end;
    ToneFaults result;
    if (end - first < 3 * block) return result;
    // Every block's phase is taken at the sound's first frame, so that steady blocks agree.
    const double radiansPerFrame = 2.0 * std::numbers::pi * frequency / rate;
    std::optional<double> previousPhase;
    bool previousFault = false;
    // Starts one block in and stops while a whole block still follows. For 1000 sounding frames
    // and block 100, blocks start at 100 through 800, eight in all, leaving out 0 to 99 and 900 to
    // 999.
    for (std::size_t at = first + block; at + 2 * block <= end; at += block) {
        const Stretch stretch{channel, at, block};
        const FittedSine fitted = fitSine(stretch, frequency, rate);
        const double amplitude = std::hypot(fitted.cosine, fitted.sine);
        double residual = 0.0;
        for (std::size_t i = 0; i < block; ++i) {
            const double error = channel.at(at + i) - fitted.at(static_cast<double>(i));
            residual += error * error;
        }
        // Multiplying by sqrt(2) turns the error's root mean square into the peak of a sine with
        // that RMS, so it compares with amplitude; 0.01 of it is the -40 dB threshold.
        residual = std::sqrt(residual / static_cast<double>(block)) * std::numbers::sqrt2;
        // cosine cos t + sine sin t equals amplitude cos(t + p) with p = atan2(-sine, cosine);
        // remainder wraps the result into [-pi, pi].
        const double phase = std::remainder(std::atan2(-fitted.sine, fitted.cosine) -
                                                radiansPerFrame * static_cast<double>(at - first),
                                            2.0 * std::numbers::pi);
        bool fault = amplitude < 0.01 || residual > 0.01 * amplitude;
        // Wrapping the difference lets phases near -pi and pi agree. One lost frame of a 1000 Hz
        // tone at 44100 shifts phase by 0.1425 rad, above 0.05.
        if (previousPhase)
            fault = fault ||
                    std::abs(std::remainder(phase - *previousPhase, 2.0 * std::numbers::pi)) > 0.05;
        // Counts only the block where a run of faults begins.
        result.events += fault && !previousFault;
        previousPhase = phase;
        previousFault = fault;
        ++result.blocks;
        result.faults += fault;
    }
    return result;
}

double largestDeparture(const Stretch& stretch, double frequency, double rate) {
    const FittedSine fitted = fitSine(stretch, frequency, rate);
    double largest = 0.0;
    for (std::size_t n = 0; n < stretch.count; ++n)
        largest = std::max(largest, std::abs(stretch.channel.at(stretch.first + n) -
                                             fitted.at(static_cast<double>(n))));
    return largest;
}

double decibels(double value, double reference) {
    // Amplitude ratio: 0.5 against 1 gives -6.02 dB, and a zero value gives minus infinity.
    return 20.0 * std::log10(value / reference);
}

std::vector<float> sines(const std::vector<double>& frequencies, double amplitude, double rate,
                         std::size_t frames, std::size_t ramp, double phase) {
    std::vector<float> samples(frames);
    for (std::size_t n = 0; n < frames; ++n) {
        double value = 0.0;
        for (double frequency : frequencies)
            value +=
                amplitude * std::sin(kTwoPi * frequency * static_cast<double>(n) / rate + phase);
        // edge is the distance to the nearer end. With ramp 4, edges 0 to 3 scale by 0, 0.146, 0.5
        // and 0.854.
        const std::size_t edge = std::min(n, frames - 1 - n);
        if (edge < ramp)
            value *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(edge) /
                                          static_cast<double>(ramp));
        samples[n] = static_cast<float>(value);
    }
    return samples;
}

}  // namespace tonelark::test
