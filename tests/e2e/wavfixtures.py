"""The sound files the suite browses, written with the standard `wave` module."""

import math
import os
import struct
import wave


class Tone:
    """A WAV file of sine tones, one per channel (0 Hz gives a silent channel)."""

    def __init__(self, name, channels, bits, rate, seconds, frequencies, amplitude=0.5):
        assert len(frequencies) == channels
        self.name = name
        self.channels = channels
        self.bits = bits
        self.rate = rate
        self.seconds = seconds
        self.frequencies = frequencies
        self.amplitude = amplitude

    def sample(self, channel, frame):
        frequency = self.frequencies[channel]
        return self.amplitude * math.sin(2 * math.pi * frequency * frame / self.rate)

    def encode(self, value):
        if self.bits == 8:
            return struct.pack("<B", max(0, min(255, round(128 + value * 127))))
        return struct.pack("<h", max(-32768, min(32767, round(value * 32767))))

    def write(self, folder):
        path = os.path.join(folder, self.name)
        frames = bytearray()
        for frame in range(round(self.rate * self.seconds)):
            for channel in range(self.channels):
                frames += self.encode(self.sample(channel, frame))
        with wave.open(path, "wb") as out:
            out.setnchannels(self.channels)
            out.setsampwidth(self.bits // 8)
            out.setframerate(self.rate)
            out.writeframes(bytes(frames))
        return path


class NotAWave:
    """A text file that carries the .wav extension (or another sound file's)."""

    def __init__(self, name):
        self.name = name

    def write(self, folder):
        path = os.path.join(folder, self.name)
        with open(path, "w", encoding="ascii") as out:
            out.write("These are words, not sound. A RIFF WAVE file begins differently.\n")
        return path


# The browsed folder, in the order the file list shows it (by name, letter case aside):
# the sound files, then the one that is not a sound file, then files of other kinds that
# sort last and are not listed.
SOUNDS = [
    Tone("a-mono-16bit.wav", 1, 16, 22050, 0.4, [440]),
    Tone("b-mono-8bit.wav", 1, 8, 11025, 0.4, [330]),
    Tone("c-stereo-16bit.wav", 2, 16, 22050, 0.4, [440, 660]),
    Tone("d-stereo-8bit.wav", 2, 8, 11025, 0.4, [330, 550]),
]
NOT_A_WAVE = NotAWave("e-not-a-wave.wav")
OTHER_FILES = [NotAWave(name) for name in
               ("zz-archive.flac", "zz-pack.AIFF", "zz-preview.mp3", "zz-readme.txt")]
BROWSED = SOUNDS + [NOT_A_WAVE] + OTHER_FILES

# The folder chosen as the default: one stereo file whose first channel is silent, so
# its picture (a flat upper line over a full lower trace) is unlike any browsed file's.
CHOSEN = [Tone("only-lower-channel.wav", 2, 16, 22050, 0.4, [0, 440])]


def named(name):
    return next(f for f in BROWSED + CHOSEN if f.name == name)


def write_all(fixtures, folder):
    os.makedirs(folder, exist_ok=True)
    return [fixture.write(folder) for fixture in fixtures]
