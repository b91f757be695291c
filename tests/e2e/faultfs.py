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
import os
import sys

from fusepy import FUSE, FuseOSError, Operations


class FaultyMirror(Operations):
    def __init__(self, source, faults):
        self.source = source
        self.faults_path = faults

    def _real(self, path):
        return os.path.join(self.source, path.lstrip("/"))

    def _fault(self, kind, path):
        try:
            with open(self.faults_path, encoding="utf-8") as faults:
                for line in faults:
                    parts = line.split()
                    if len(parts) == 3 and parts[0] == kind and parts[1] == path:
                        return getattr(errno, parts[2])
        except OSError:
            pass
        return 0

    def getattr(self, path, fh=None):
        failure = self._fault("stat", path)
        if failure:
            raise FuseOSError(failure)
        try:
            st = os.lstat(self._real(path))
        except OSError as error:
            raise FuseOSError(error.errno)
        return {key: getattr(st, key) for key in
                ("st_mode", "st_nlink", "st_size", "st_uid", "st_gid",
                 "st_atime", "st_mtime", "st_ctime")}

    def readdir(self, path, fh):
        failure = self._fault("list", path)
        if failure:
            raise FuseOSError(failure)
        return [".", ".."] + os.listdir(self._real(path))

    def open(self, path, flags):
        if flags & (os.O_WRONLY | os.O_RDWR):
            raise FuseOSError(errno.EROFS)
        return os.open(self._real(path), os.O_RDONLY)

    def read(self, path, size, offset, fh):
        return os.pread(fh, size, offset)

    def release(self, path, fh):
        os.close(fh)
        return 0


def main():
    source, mountpoint, faults = sys.argv[1:4]
    # Nothing cached by the kernel: a fault turned on or off holds at the next call.
    FUSE(FaultyMirror(source, faults), mountpoint, foreground=True, nothreads=False, ro=True,
         direct_io=True, attr_timeout=0, entry_timeout=0, negative_timeout=0)


if __name__ == "__main__":
    main()
