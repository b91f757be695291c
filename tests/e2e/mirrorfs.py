"""A read-only FUSE mirror of a folder, for the file systems of the tests to build on: each
call first asks a hook of its own, which a share that misbehaves overrides (it may wait, or
raise FuseOSError).

Needs Debian's own python3, which has the fusepy module (package python3-fusepy).
"""

import errno
import os

from fusepy import FuseOSError, Operations


class ReadOnlyMirror(Operations):
    def __init__(self, source):
        self.source = source

    def _real(self, path):
        return os.path.join(self.source, path.lstrip("/"))

    # Hooks: `path` as seen inside the mount.
    def before_look(self, path):
        pass

    def before_list(self, path):
        pass

    def before_open(self, path):
        pass

    def before_read(self, path):
        pass

    def getattr(self, path, fh=None):
        self.before_look(path)
        try:
            st = os.lstat(self._real(path))
        except OSError as error:
            raise FuseOSError(error.errno)
        return {key: getattr(st, key) for key in
                ("st_mode", "st_nlink", "st_size", "st_uid", "st_gid",
                 "st_atime", "st_mtime", "st_ctime")}

    def readdir(self, path, fh):
        self.before_list(path)
        return [".", ".."] + os.listdir(self._real(path))

    def open(self, path, flags):
        self.before_open(path)
        if flags & (os.O_WRONLY | os.O_RDWR):
            raise FuseOSError(errno.EROFS)
        return os.open(self._real(path), os.O_RDONLY)

    def read(self, path, size, offset, fh):
        self.before_read(path)
        return os.pread(fh, size, offset)

    def release(self, path, fh):
        os.close(fh)
        return 0
