"""What SDL's disk audio driver writes: the exact samples that would be heard.

The program's output device takes 32-bit float frames, whose silence is all zero bytes;
every audible sample has some non-zero byte.
"""

import os


class DiskAudio:
    def __init__(self, path):
        self.path = path

    def size(self):
        try:
            return os.path.getsize(self.path)
        except FileNotFoundError:
            return 0

    def read(self, start, end=None):
        try:
            with open(self.path, "rb") as f:
                f.seek(start)
                return f.read() if end is None else f.read(max(end - start, 0))
        except FileNotFoundError:
            return b""

    def sound_after(self, start):
        """True when a non-zero byte was written at or after `start`."""
        return any(self.read(start))

    def last_sound_end(self, start=0):
        """One past the last non-zero byte written at or after `start` (start when none)."""
        data = self.read(start)
        stripped = data.rstrip(b"\0")
        return start + len(stripped)

    def silent_tail(self, start=0):
        """How many zero bytes end the file, counting only from `start`."""
        return self.size() - self.last_sound_end(start)
