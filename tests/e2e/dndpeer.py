"""The other program of a drag: tests/e2e/DndPeer.cpp, run on the suite's display."""

import json
import os
import subprocess

from children import start_child, stop_child

TARGET_TITLE = "^Drop target$"
SOURCE_TITLE = "^Drag source$"


class DndPeer:
    def __init__(self, binary, display, runtime_dir, log_path):
        self.binary = binary
        self.log_path = log_path
        self.process = None
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "DISPLAY": display,
            "QT_QPA_PLATFORM": "xcb",
            "XDG_RUNTIME_DIR": runtime_dir,
            "NO_AT_BRIDGE": "1",
        }

    def start(self, *args):
        """`target`, or `source PATH`."""
        self.stop()
        with open(self.log_path, "wb") as log:
            self.process = start_child([self.binary, *args], env=self.env,
                                       stdin=subprocess.DEVNULL, stdout=log,
                                       stderr=subprocess.DEVNULL)

    @property
    def pid(self):
        return self.process.pid

    def drops(self):
        """What the target has received, one dictionary per drop."""
        try:
            with open(self.log_path, encoding="utf-8") as f:
                return [json.loads(line) for line in f if line.startswith("{")]
        except FileNotFoundError:
            return []

    def stop(self):
        if self.process is not None:
            stop_child(self.process)
            self.process = None
