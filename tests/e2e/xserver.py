"""A private Xvfb server on a display number that it picks itself."""

import os
import select
import time

from children import start_child, stop_child


class XServer:
    def __init__(self, log_path, width=1280, height=1024, depth=24, dpi=96):
        self.log_path = log_path
        self.screen = f"{width}x{height}x{depth}"
        self.dpi = dpi
        self.process = None
        self.display = None

    def start(self, timeout=15):
        # -displayfd lets the server choose a free display and tell us which, so
        # parallel runs never race for a number.
        read_end, write_end = os.pipe()
        try:
            with open(self.log_path, "wb") as log:
                self.process = start_child(
                    ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
                     "-dpi", str(self.dpi), "-noreset", "-nolisten", "tcp"],
                    stdout=log, stderr=log, pass_fds=(write_end,))
            os.close(write_end)
            write_end = None
            self.display = ":" + self._read_display_number(read_end, timeout)
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)
        return self.display

    def _read_display_number(self, fd, timeout):
        deadline = time.monotonic() + timeout
        text = b""
        while not text.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            ready, _, _ = select.select([fd], [], [], max(remaining, 0))
            if not ready:
                raise RuntimeError(f"Xvfb named no display within {timeout} s")
            chunk = os.read(fd, 32)
            if not chunk:
                raise RuntimeError(f"Xvfb ended before naming a display; see {self.log_path}")
            text += chunk
        return text.decode().strip()

    def stop(self):
        if self.process is not None:
            stop_child(self.process)
            self.process = None
