#!/usr/bin/env python3
"""The built tonelark browsing a share that stops answering: a FUSE folder (stallfs.py)
whose "stall-*" files answer no read until the test lets them.

Usage: run_stalled_share.py [--keep] /path/to/tonelark

On a private Xvfb: selects a file that reads, then one that hangs, then another that reads:
the window must draw that one while the hung read goes on, and must not draw the hung file
once its read comes back. Ends every process it started, by its id, and unmounts the folder.
"""

import argparse
import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import wavfixtures  # noqa: E402
from children import start_child, stop_child  # noqa: E402
from program import CLIENT_HEIGHT, FILE_LIST, FIRST_ENTRY_MIDDLE, STRIP, Settings, Tonelark  # noqa: E402,E501
from screen import is_green  # noqa: E402
from waiting import CheckFailed, check, stays_true, wait_until  # noqa: E402
from privatex import run_on_private_x  # noqa: E402

START_TIMEOUT = 20
UI_TIMEOUT = 10
# The FUSE binding is Debian's python3-fusepy, installed for Debian's own interpreter.
FUSE_PYTHON = "/usr/bin/python3"
# The exit status CTest counts as a skip (SKIP_RETURN_CODE).
SKIPPED = 77


class StalledShare:
    def __init__(self, workspace):
        self.source = os.path.join(workspace, "share-files")
        self.mountpoint = os.path.join(workspace, "share")
        self.release_path = os.path.join(workspace, "release")
        self.log_path = os.path.join(workspace, "stallfs.log")
        self.process = None
        os.makedirs(self.mountpoint)
        sounds = wavfixtures.SOUNDS
        wavfixtures.write_all(sounds[:2], self.source)
        stalled = wavfixtures.Tone("stall-c.wav", 2, 16, 22050, 0.4, [440, 660])
        stalled.write(self.source)

    def mount(self):
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "stallfs.py")
        with open(self.log_path, "wb") as log:
            self.process = start_child([FUSE_PYTHON, script, self.source, self.mountpoint,
                                        self.release_path], stdout=log, stderr=log)
        wait_until(lambda: os.path.ismount(self.mountpoint) or self.process.poll() is not None,
                   START_TIMEOUT, "the FUSE folder to mount")
        check(self.process.poll() is None, f"stallfs ended at start; see {self.log_path}")

    def release(self):
        open(self.release_path, "w").close()

    def unmount(self):
        self.release()
        if os.path.ismount(self.mountpoint):
            subprocess.run(["fusermount3", "-u", self.mountpoint], timeout=10, check=False)
        if self.process is not None:
            stop_child(self.process)


class Session:
    def __init__(self, binary, workspace, desktop):
        self.desktop = desktop
        self.share = StalledShare(workspace)
        home = os.path.join(workspace, "home")
        config = os.path.join(home, ".config")
        Settings(config).write_default_path(self.share.mountpoint)
        runtime = os.path.join(workspace, "runtime")
        os.makedirs(runtime, mode=0o700)
        self.program = Tonelark(binary, desktop.display, home, config, runtime,
                                os.path.join(workspace, "audio.raw"),
                                os.path.join(workspace, "tonelark.log"))
        self.window = None

    def strip(self):
        x, y, width, height = STRIP
        menu_bar = self.desktop.geometry(self.window)[3] - CLIENT_HEIGHT
        return self.desktop.screenshot(self.window).crop(x, menu_bar + y, width, height)

    def run(self):
        self.share.mount()
        self.program.start()
        found = wait_until(lambda: self.desktop.visible_windows("^Tonelark$", self.program.pid),
                           START_TIMEOUT, "the window")
        self.window = found[0]
        self.desktop.focus(self.window)
        x, y, width, _ = FILE_LIST
        menu_bar = self.desktop.geometry(self.window)[3] - CLIENT_HEIGHT
        self.desktop.click(self.window, x + width // 3, menu_bar + y + FIRST_ENTRY_MIDDLE)
        wait_until(lambda: self.strip().count(is_green) >= 100, UI_TIMEOUT,
                   "the first file's waveform")
        first = self.strip().rgb

        self.desktop.keys("End")  # stall-c.wav: its read hangs
        time.sleep(0.5)
        self.desktop.keys("Up")   # b-mono-8bit.wav reads at once
        wait_until(lambda: self.strip().rgb != first and self.strip().count(is_green) >= 100,
                   UI_TIMEOUT, "the file selected after the hung one to draw meanwhile")
        drawn = self.strip().rgb
        check(self.program.running(), "the program ended")

        self.share.release()
        check(stays_true(lambda: self.strip().rgb == drawn, 1.5),
              "the hung file drew over the later selection once its read came back")
        check(self.program.running(), "the program ended")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    for tool in ("fusermount3", FUSE_PYTHON, "Xvfb", "xdotool", "import"):
        if shutil.which(tool) is None:
            print(f"stalled share: missing {tool} (make deps installs it)")
            return 1
    if not os.access("/dev/fuse", os.R_OK | os.W_OK):
        # A container started without the FUSE device: nothing can be mounted here.
        print("stalled share: skipped, /dev/fuse is not available")
        return SKIPPED
    return run_on_private_x("stalled-share", args.keep,
                            lambda workspace, desktop: run(args.binary, workspace, desktop))


def run(binary, workspace, desktop):
    session = Session(os.path.abspath(binary), workspace, desktop)
    try:
        session.run()
        print("stalled share: passed")
        return 0
    except CheckFailed as failure:
        print(f"stalled share: FAILED: {failure}")
        print("the program's output ends with:\n" + session.program.log_tail())
        return 1
    finally:
        session.share.release()  # a read still held would keep the program from ending
        session.program.stop()
        session.share.unmount()

if __name__ == "__main__":
    sys.exit(main())
