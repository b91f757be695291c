"""The built tonelark binary, run as a user would run it, in a home of its own."""

import os
import subprocess

from children import start_child, stop_child
from waiting import wait_until

# The client area is 4695 x 4170 twips, at 15 twips per pixel.
CLIENT_WIDTH = 313
CLIENT_HEIGHT = 278
STRIP_HEIGHT_SHOWN = 80  # the client area loses 1200 twips when the strip is hidden

# Left, top, width and height in pixels, relative to the client area below the menu bar.
STRIP = (8, 200, 297, 69)
FILE_LIST = (168, 4, 137, 188)
# The middle of the file list's first entry, below the list's top edge.
FIRST_ENTRY_MIDDLE = 10
PLAY_BUTTON = (8, 168, 73, 25)
STOP_BUTTON = (88, 168, 73, 25)

# Variables that would scale the window away from its designed pixel size, or give it
# another look than the one the checks read.
_SCALING_VARIABLES = ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
                      "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_DEVICE_PIXEL_RATIO",
                      "QT_USE_PHYSICAL_DPI", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE")


class Settings:
    """The per-user settings file that QSettings keeps for organisation and application
    "Tonelark" under $XDG_CONFIG_HOME."""

    def __init__(self, config_home):
        self.path = os.path.join(config_home, "Tonelark", "Tonelark.conf")

    def write_default_path(self, folder):
        os.makedirs(os.path.dirname(self.path), exist_ok=True)
        with open(self.path, "w", encoding="utf-8") as out:
            out.write(f"[Settings]\nDefault%20Path={folder}\n")

    def default_path(self):
        """The stored Default Path, or None while there is none."""
        return self.value("Default%20Path")

    def value(self, key):
        """The value stored under `key` (as the file spells it) in the group Settings, or
        None while there is none."""
        try:
            with open(self.path, encoding="utf-8") as f:
                text = f.read()
        except FileNotFoundError:
            return None
        section = None
        for line in text.splitlines():
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                section = line[1:-1]
            elif section == "Settings" and "=" in line:
                name, value = line.split("=", 1)
                if name.strip() == key:
                    value = value.strip()
                    if len(value) >= 2 and value[0] == value[-1] == '"':
                        value = value[1:-1]
                    return value
        return None


class Tonelark:
    def __init__(self, binary, display, home, config_home, runtime_dir, audio_file, log_path):
        self.binary = binary
        self.log_path = log_path
        self.process = None
        self.env = {key: value for key, value in os.environ.items()
                    if key not in _SCALING_VARIABLES and not key.startswith("XDG_")}
        self.env.update({
            "DISPLAY": display,
            "QT_QPA_PLATFORM": "xcb",
            "QT_ENABLE_HIGHDPI_SCALING": "0",
            "HOME": home,
            "XDG_CONFIG_HOME": config_home,
            "XDG_RUNTIME_DIR": runtime_dir,
            "XDG_CACHE_HOME": os.path.join(runtime_dir, "cache"),
            "XDG_DATA_HOME": os.path.join(runtime_dir, "data"),
            "SDL_AUDIODRIVER": "disk",
            "SDL_DISKAUDIOFILE": audio_file,
            "NO_AT_BRIDGE": "1",
        })

    def start(self, arguments=()):
        """Starts the program with command-line arguments (str or bytes)."""
        log = open(self.log_path, "ab")
        try:
            self.process = start_child([self.binary, *arguments], env=self.env,
                                       stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                       cwd=self.env["HOME"])
        finally:
            log.close()

    def run_to_end(self, arguments, timeout):
        """Runs the program with no display at all and waits for it to end; returns the
        exit status and what it printed on standard output and on standard error."""
        env = {key: value for key, value in self.env.items()
               if key not in ("DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY")}
        done = subprocess.run([self.binary, *arguments], env=env, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, timeout=timeout,
                              cwd=self.env["HOME"])
        return done.returncode, done.stdout, done.stderr

    @property
    def pid(self):
        return self.process.pid

    def running(self):
        return self.process is not None and self.process.poll() is None

    def wait_for_exit(self, timeout):
        wait_until(lambda: self.process.poll() is not None, timeout, "the program to end")
        return self.process.returncode

    def log_tail(self, lines=20):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                return "".join(f.readlines()[-lines:])
        except FileNotFoundError:
            return ""

    def stop(self):
        if self.process is not None:
            stop_child(self.process)

