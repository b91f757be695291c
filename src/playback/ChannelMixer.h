#pragma once

#include <cstddef>
#include <vector>

#include "playback/SpeakerLayout.h"

namespace tonelark {

// Maps frames of a file's channels onto a device's channels. A channel goes to the
// speaker of the same place; a mono file goes to both front speakers; a channel the
// device lacks is folded into its neighbours (the centre into left and right, the low
// frequency channel is dropped). Each output's gains sum to at most 1, so a mix of
// full-scale channels never clips.
class ChannelMixer {
  public:
    ChannelMixer(const SpeakerLayout& from, const SpeakerLayout& to);

    std::size_t inputChannels() const { return inputs_; }
    std::size_t outputChannels() const { return outputs_; }

    // The gain from input channel `in` to output channel `out`.
    float gain(std::size_t out, std::size_t in) const;

    // Mixes `frames` interleaved input frames into as many interleaved output frames.
    void mix(const float* in, std::size_t frames, float* out) const;

  private:
    struct Tap {
        std::size_t input;
        float gain;
    };

    void route(std::size_t input, Speaker speaker, const SpeakerLayout& to);
    void send(std::size_t input, Speaker target, float gain, const SpeakerLayout& to);
    void normaliseOutputs();

    std::size_t inputs_;
    std::size_t outputs_;
    bool identity_;
    std::vector<std::vector<Tap>> taps_;  // per output channel
};

}  // namespace tonelark
