#!/usr/bin/python3
"""A read-only FUSE folder that mirrors another one, whose files named "stall-*" answer no
read until a file named RELEASE exists: a network share that has stopped answering. What
lies inside a folder named "stall-*" answers nothing at all until then (not even whether it
is there): a folder of the user's own data on such a share.

Usage: stallfs.py SOURCE MOUNTPOINT RELEASE  (runs in the foreground until unmounted)

Run with Debian's own python3, which has the fusepy module (package python3-fusepy).
"""

import os
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean

from fusepy import FUSE  # noqa: E402

from mirrorfs import ReadOnlyMirror  # noqa: E402

STALLED_PREFIX = "stall-"


class StallingMirror(ReadOnlyMirror):
    def __init__(self, source, release):
        super().__init__(source)
        # A file outside the mount, not a signal: Python's handlers run only between the
        # FUSE loop's calls into Python, which a stalled read never makes.
        self.release_path = release

    def _wait_for_release(self):
        while not os.path.exists(self.release_path):
            time.sleep(0.05)

    def _wait_if_inside_stalled(self, path):
        folders = os.path.dirname(path).split("/")
        if any(name.startswith(STALLED_PREFIX) for name in folders):
            self._wait_for_release()

    def before_look(self, path):
        self._wait_if_inside_stalled(path)

    def before_list(self, path):
        self._wait_if_inside_stalled(path + "/")

    def before_open(self, path):
        self._wait_if_inside_stalled(path)

    def before_read(self, path):
        if os.path.basename(path).startswith(STALLED_PREFIX):
            self._wait_for_release()


def main():
    source, mountpoint, release = sys.argv[1:4]
    # Reads from the kernel go straight to read(), uncached, so every open reads again.
    FUSE(StallingMirror(source, release), mountpoint, foreground=True, nothreads=False, ro=True,
         direct_io=True)


if __name__ == "__main__":
    main()
