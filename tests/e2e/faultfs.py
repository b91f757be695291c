#!/usr/bin/python3
"""A read-only FUSE folder that mirrors another one and fails where told: a share that
answers some calls with an error for a while, then recovers.

Usage: faultfs.py SOURCE MOUNTPOINT FAULTS  (runs in the foreground until unmounted)

FAULTS is a file outside the mount, read again at every call; each line is
"list PATH ERRNO" (listing the folder PATH fails) or
"stat PATH ERRNO" (looking at PATH fails), PATH as seen inside the mount ("/a/b.wav") and
ERRNO a name such as EIO or EACCES. A missing or empty file means no faults.

Run with Debian's own python3, which has the fusepy module (package python3-fusepy).
"""

import errno
import sys

sys.dont_write_bytecode = True  # keep the source tree clean

from fusepy import FUSE, FuseOSError  # noqa: E402

from mirrorfs import ReadOnlyMirror  # noqa: E402


class FaultyMirror(ReadOnlyMirror):
    def __init__(self, source, faults):
        super().__init__(source)
        self.faults_path = faults

    def _fail_if_told(self, kind, path):
        try:
            with open(self.faults_path, encoding="utf-8") as faults:
                lines = faults.readlines()
        except OSError:
            return
        for line in lines:
            parts = line.split()
            if len(parts) == 3 and parts[0] == kind and parts[1] == path:
                raise FuseOSError(getattr(errno, parts[2]))

    def before_look(self, path):
        self._fail_if_told("stat", path)

    def before_list(self, path):
        self._fail_if_told("list", path)


def main():
    source, mountpoint, faults = sys.argv[1:4]
    # Nothing cached by the kernel: a fault turned on or off holds at the next call.
    FUSE(FaultyMirror(source, faults), mountpoint, foreground=True, nothreads=False, ro=True,
         direct_io=True, attr_timeout=0, entry_timeout=0, negative_timeout=0)


if __name__ == "__main__":
    main()
