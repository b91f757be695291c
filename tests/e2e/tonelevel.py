"""How loud one frequency is in what the disk audio driver wrote: a Goertzel filter over a
Hann window, read as a spectrum analyser's bin reads a steady tone."""

import array
import math
import sys

FLOAT_BYTES = 4


def channels_of(data, channels):
    """The samples of 32-bit float frames, one sequence per channel."""
    frame_bytes = FLOAT_BYTES * channels
    samples = array.array("f")
    samples.frombytes(data[:len(data) // frame_bytes * frame_bytes])
    if sys.byteorder != "little":  # the driver writes the machine's own order
        samples.byteswap()
    return [samples[channel::channels] for channel in range(channels)]


class Spectrum:
    """The Hann-windowed samples of one channel, ready to be asked about any frequency."""

    def __init__(self, samples, rate):
        count = len(samples)
        self.rate = rate
        weights = [0.5 - 0.5 * math.cos(2 * math.pi * i / (count - 1)) for i in range(count)]
        self.windowed = [weight * sample for weight, sample in zip(weights, samples)]
        self.weight_sum = sum(weights)

    def amplitude(self, frequency):
        """The peak amplitude of a sine at `frequency` (1.0 is full scale)."""
        coefficient = 2 * math.cos(2 * math.pi * frequency / self.rate)
        before, before_that = 0.0, 0.0
        for sample in self.windowed:
            before, before_that = sample + coefficient * before - before_that, before
        power = before * before + before_that * before_that - coefficient * before * before_that
        return 2 * math.sqrt(max(power, 0.0)) / self.weight_sum


def decibels(amplitude):
    """Decibels relative to full scale; silence reads as -200."""
    return 20 * math.log10(amplitude) if amplitude > 1e-10 else -200.0
