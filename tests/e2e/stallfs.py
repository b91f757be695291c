#!/usr/bin/python3
"""A read-only FUSE folder that mirrors another one, whose files named "stall-*" answer no
read until a file named RELEASE exists: a network share that has stopped answering. What
lies inside a folder named "stall-*" answers nothing at all until then (not even whether it
is there): a folder of the user's own data on such a share.

Usage: stallfs.py SOURCE MOUNTPOINT RELEASE  (runs in the foreground until unmounted)

Run with Debian's own python3, which has the fusepy module (package python3-fusepy).
"""

import errno
import os
import sys
import time

from fusepy import FUSE, FuseOSError, Operations

STALLED_PREFIX = "stall-"


class StallingMirror(Operations):
    def __init__(self, source, release):
        # A file outside the mount, not a signal: Python's handlers run only between the
        # FUSE loop's calls into Python, which a stalled read never makes.
        self.source = source
        self.release_path = release

    def _real(self, path):
        return os.path.join(self.source, path.lstrip("/"))

    def _wait_for_release(self):
        while not os.path.exists(self.release_path):
            time.sleep(0.05)

    def _wait_if_inside_stalled(self, path):
        folders = os.path.dirname(path).split("/")
        if any(name.startswith(STALLED_PREFIX) for name in folders):
            self._wait_for_release()

    def getattr(self, path, fh=None):
        self._wait_if_inside_stalled(path)
        try:
            st = os.lstat(self._real(path))
        except OSError as error:
            raise FuseOSError(error.errno)
        return {key: getattr(st, key) for key in
                ("st_mode", "st_nlink", "st_size", "st_uid", "st_gid",
                 "st_atime", "st_mtime", "st_ctime")}

    def readdir(self, path, fh):
        self._wait_if_inside_stalled(path + "/")
        return [".", ".."] + os.listdir(self._real(path))

    def open(self, path, flags):
        self._wait_if_inside_stalled(path)
        if flags & (os.O_WRONLY | os.O_RDWR):
            raise FuseOSError(errno.EROFS)
        return os.open(self._real(path), os.O_RDONLY)

    def read(self, path, size, offset, fh):
        if os.path.basename(path).startswith(STALLED_PREFIX):
            self._wait_for_release()
        return os.pread(fh, size, offset)

    def release(self, path, fh):
        os.close(fh)
        return 0


def main():
    source, mountpoint, release = sys.argv[1:4]
    # Reads from the kernel go straight to read(), uncached, so every open reads again.
    FUSE(StallingMirror(source, release), mountpoint, foreground=True, nothreads=False, ro=True,
         direct_io=True)


if __name__ == "__main__":
    main()
