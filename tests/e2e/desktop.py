"""What a person does on a display and sees of it, through the X command-line tools.

There is no window manager: windows have no decorations, so a top-level window's size
is its client area plus the menu bar, and focus is given with `windowfocus`. Keys and
clicks go through XTEST, so the program receives them exactly as from a keyboard.
"""

import os
import re
import subprocess

from screen import Image


class Desktop:
    def __init__(self, display, tool_timeout=10):
        self.display = display
        self.tool_timeout = tool_timeout
        self.env = {"DISPLAY": display, "PATH": os.environ.get("PATH", "/usr/bin:/bin")}

    def _run(self, args, check=True, binary=False):
        done = subprocess.run(args, env=self.env, capture_output=True, timeout=self.tool_timeout,
                              text=not binary)
        if check and done.returncode != 0:
            raise RuntimeError(f"{' '.join(args)} failed ({done.returncode}): {done.stderr!r}")
        return done

    # --- Seeing windows ---------------------------------------------------------------

    def visible_windows(self, title_pattern, pid=None):
        """Ids of the mapped top-level windows whose title matches the regular expression."""
        done = self._run(["xdotool", "search", "--onlyvisible", "--name", title_pattern],
                         check=False)
        ids = [int(word) for word in done.stdout.split()]
        if pid is not None:
            ids = [w for w in ids if self.window_pid(w) == pid]
        return ids

    def window_pid(self, window):
        done = self._run(["xprop", "-id", str(window), "_NET_WM_PID"], check=False)
        match = re.search(r"=\s*(\d+)", done.stdout)
        return int(match.group(1)) if match else None

    def window_class(self, window):
        """The class half of the window's WM_CLASS, which docks match to desktop entries."""
        done = self._run(["xprop", "-id", str(window), "WM_CLASS"], check=False)
        names = re.findall(r'"([^"]*)"', done.stdout)
        return names[1] if len(names) == 2 else None

    def title(self, window):
        done = self._run(["xdotool", "getwindowname", str(window)], check=False)
        return done.stdout.rstrip("\n") if done.returncode == 0 else None

    def geometry(self, window):
        """(x, y, width, height) on the screen, or None when the window is gone."""
        done = self._run(["xwininfo", "-id", str(window)], check=False)
        if done.returncode != 0:
            return None
        fields = {}
        for name, key in (("Absolute upper-left X", "x"), ("Absolute upper-left Y", "y"),
                          ("Width", "width"), ("Height", "height"), ("Map State", "map")):
            match = re.search(rf"^\s*{name}:\s*(\S+)", done.stdout, re.MULTILINE)
            if match:
                fields[key] = match.group(1)
        if fields.get("map") != "IsViewable":
            return None
        return tuple(int(fields[k]) for k in ("x", "y", "width", "height"))

    def focused_window(self):
        done = self._run(["xdotool", "getwindowfocus", "-f"], check=False)
        return int(done.stdout) if done.returncode == 0 and done.stdout.strip() else None

    def screenshot(self, window):
        """The window's pixels as they are on the screen now."""
        done = self._run(["import", "-silent", "-window", str(window), "-depth", "8", "ppm:-"],
                         binary=True)
        return Image.from_ppm(done.stdout)

    def selected_text(self):
        """The text last selected with the mouse (the X primary selection)."""
        done = self._run(["xclip", "-selection", "primary", "-o"], check=False)
        return done.stdout if done.returncode == 0 else ""

    # --- Acting -----------------------------------------------------------------------

    def focus(self, window):
        self._run(["xdotool", "windowfocus", "--sync", str(window)])

    def move(self, window, x, y):
        """Moves a top-level window's corner to (x, y) on the screen, as dragging its
        title bar would: without a window manager new windows all open at (0, 0)."""
        self._run(["xdotool", "windowmove", "--sync", str(window), str(x), str(y)])

    def keys(self, *names):
        """Presses each key or chord in turn (xdotool names: Tab, Down, ctrl+a...)."""
        self._run(["xdotool", "key", "--delay", "30", *names])

    def type_text(self, text):
        self._run(["xdotool", "type", "--delay", "20", text])

    def drag(self, window, x, y, to_window, to_x, to_y, steps=8):
        """Presses the left button at (x, y) in one window, moves in steps to (to_x, to_y)
        in another and lingers there a moment, as a hand does, then releases."""
        start = self.geometry(window)
        end = self.geometry(to_window)
        if start is None or end is None:
            raise RuntimeError("a window of the drag is not shown")
        x0, y0 = start[0] + x, start[1] + y
        x1, y1 = end[0] + to_x, end[1] + to_y
        moves = []
        for i in range(1, steps + 1):
            moves += ["mousemove", str(x0 + (x1 - x0) * i // steps),
                      str(y0 + (y1 - y0) * i // steps), "sleep", "0.05"]
        # A few small moves over the target: each one is answered before the release.
        for dx in (2, -2, 1):
            moves += ["mousemove", str(x1 + dx), str(y1), "sleep", "0.1"]
        self._run(["xdotool", "mousemove", str(x0), str(y0), "sleep", "0.1", "mousedown", "1",
                   "sleep", "0.1", *moves, "mouseup", "1"])

    def click(self, window, x, y, times=1):
        """Clicks the left button at (x, y) relative to the window's top-left corner;
        three times selects a line of text."""
        self._run(["xdotool", "mousemove", "--window", str(window), str(x), str(y),
                   "click", "--repeat", str(times), "--delay", "80", "1"])
