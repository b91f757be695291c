/*
 * Builds a per-output list of taps (an input channel and its gain) from two speaker layouts once,
 * at construction, then applies them frame by frame. route chooses the targets for each input
 * speaker, and send adds a tap only when that target exists in the output layout. normaliseOutputs
 * then scales down every output whose gains sum above 1. When the two layouts are equal, all of
 * this is skipped and frames are copied straight through.
 */
#include "playback/ChannelMixer.h"

#include <algorithm>

namespace tonelark {

namespace {

// 1/sqrt(2): a channel split equally over two speakers keeps its power.
constexpr float kMinus3dB = 0.70710678f;

using enum Speaker;

bool holds(const SpeakerLayout& layout, Speaker speaker) {
    return std::find(layout.begin(), layout.end(), speaker) != layout.end();
}

}  // namespace

// When identity_ holds, taps_ keeps only empty lists; gain and mix then never read it.
ChannelMixer::ChannelMixer(const SpeakerLayout& from, const SpeakerLayout& to)
    : inputs_(from.size()), outputs_(to.size()), identity_(from == to), taps_(to.size()) {
    if (identity_) return;
    for (std::size_t input = 0; input < from.size(); ++input) route(input, from[input], to);
    normaliseOutputs();
}

float ChannelMixer::gain(std::size_t out, std::size_t in) const {
    if (identity_) return out == in ? 1.0f : 0.0f;
    float sum = 0.0f;
    for (const Tap& tap : taps_.at(out))
        if (tap.input == in) sum += tap.gain;
    return sum;
}

void ChannelMixer::mix(const float* in, std::size_t frames, float* out) const {
    if (identity_) {
        // Equal layouts have equal sizes, so copying frames * inputs_ values fills exactly frames
        // output frames.
        std::copy(in, in + frames * inputs_, out);
        return;
    }
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const float* source = in + frame * inputs_;
        float* target = out + frame * outputs_;
        for (std::size_t channel = 0; channel < outputs_; ++channel) {
            float sum = 0.0f;
            // An output with no taps is written as silence.
            for (const Tap& tap : taps_[channel]) sum += tap.gain * source[tap.input];
            target[channel] = sum;
        }
    }
}

void ChannelMixer::route(std::size_t input, Speaker speaker, const SpeakerLayout& to) {
    // Example: a stereo file on a mono device sends left and right at 1 each; the sum of 2 is then
    // normalised to 0.5 each.
    if (to.size() == 1) {
        // A mono device hears everything but the effects channel.
        if (speaker != LowFrequency) send(input, to.front(), 1.0f, to);
        return;
    }
    if (speaker == Mono) {
        // Each front speaker receives the mono channel at 1 as its only tap, so normalising leaves
        // it at full level.
        if (holds(to, FrontLeft) && holds(to, FrontRight)) {
            send(input, FrontLeft, 1.0f, to);
            send(input, FrontRight, 1.0f, to);
        } else {
            send(input, to.front(), 1.0f, to);
        }
        return;
    }
    // Other never matches by place, even when the device lists an Other speaker; it goes to the
    // left/right alternation below.
    if (speaker != Other && holds(to, speaker)) {
        send(input, speaker, 1.0f, to);
        return;
    }
    switch (speaker) {
        case FrontCenter:
            // Example: a file with left, right and centre on a stereo device gives FrontLeft left
            // at 1 and centre at 0.7071; the sum of 1.7071 normalises these to about 0.586 and
            // 0.414.
            send(input, FrontLeft, kMinus3dB, to);
            send(input, FrontRight, kMinus3dB, to);
            break;
        case BackLeft:
            send(input, holds(to, SideLeft) ? SideLeft : FrontLeft, kMinus3dB, to);
            break;
        case BackRight:
            send(input, holds(to, SideRight) ? SideRight : FrontRight, kMinus3dB, to);
            break;
        case SideLeft:
            send(input, holds(to, BackLeft) ? BackLeft : FrontLeft, kMinus3dB, to);
            break;
        case SideRight:
            send(input, holds(to, BackRight) ? BackRight : FrontRight, kMinus3dB, to);
            break;
        case BackCenter:
            if (holds(to, BackLeft) && holds(to, BackRight)) {
                send(input, BackLeft, kMinus3dB, to);
                send(input, BackRight, kMinus3dB, to);
            } else {
                send(input, FrontLeft, kMinus3dB, to);
                send(input, FrontRight, kMinus3dB, to);
            }
            break;
        case FrontLeftOfCenter:
            send(input, FrontLeft, 1.0f, to);
            break;
        case FrontRightOfCenter:
            send(input, FrontRight, 1.0f, to);
            break;
        case Other:
            // Unplaced channels alternate by index: even inputs go left, odd inputs go right.
            send(input, input % 2 == 0 ? FrontLeft : FrontRight, kMinus3dB, to);
            break;
        default:
            // Any other speaker the device lacks, including front left or right, is dropped here.
            break;  // the low frequency channel without a subwoofer
    }
}

void ChannelMixer::send(std::size_t input, Speaker target, float gain, const SpeakerLayout& to) {
    const auto place = std::find(to.begin(), to.end(), target);
    // A fallback target that the device lacks is skipped, so that input adds nothing to any
    // output.
    if (place == to.end()) return;
    taps_[static_cast<std::size_t>(place - to.begin())].push_back({input, gain});
}

void ChannelMixer::normaliseOutputs() {
    for (auto& taps : taps_) {
        float sum = 0.0f;
        for (const Tap& tap : taps) sum += tap.gain;
        // Outputs summing to 1 or less are left unchanged, so a lone tap keeps its -3 dB.
        if (sum <= 1.0f) continue;
        for (Tap& tap : taps) tap.gain /= sum;
    }
}

}  // namespace tonelark
