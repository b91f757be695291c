#!/usr/bin/env python3
"""The built tonelark with the desktop's text scaled: nothing clipped, the same proportions.

Usage: run_scaling.py [--keep] /path/to/tonelark

Starts the program on a private Xvfb at the usual density, then with the X resource
Xft.dpi at 120, 144 and 192 (what a desktop's text-scaling setting writes; with Qt's own
scaling on and off) and with QT_SCALE_FACTOR at 1.25, 1.5 and 2, each time on the same folder of sound files, and
reads the window's pixels: the window must grow by the factor and keep its proportions,
and the menu titles, the drive list's entry and every file name must lie whole inside
their controls (ink clear of the controls' edges, as tall as the factor makes it, and the
menu titles clear of the level in the bar's corner). Ends every program it started, by
its id.
"""

import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import wavfixtures  # noqa: E402
from privatex import main_on_private_x, report  # noqa: E402
from program import CLIENT_HEIGHT, CLIENT_WIDTH, FILE_LIST, Settings, Tonelark  # noqa: E402
from screen import bands, write_ppm  # noqa: E402
from waiting import CheckFailed, wait_until  # noqa: E402

START_TIMEOUT = 30
SETTLE_SECONDS = 1.0
# The drive list, at the usual density, relative to the client area.
DRIVE_LIST = (8, 8, 153, 21)
LISTED = len(wavfixtures.SOUNDS) + 1  # the sound files and the one that is not a sound

# Name, Xft.dpi (None: not set), QT_SCALE_FACTOR (None: not set), Qt's own scaling on,
# factor. With Qt's scaling on (as in a desktop session) Xft.dpi scales the whole window;
# with it off, the window is laid out afresh at that many dots per inch, twips and fonts.
CASES = [
    ("96 dpi", None, None, True, 1.0),
    ("Xft.dpi 120", 120, None, True, 1.25),
    ("Xft.dpi 144", 144, None, True, 1.5),
    ("Xft.dpi 192", 192, None, True, 2.0),
    ("Xft.dpi 120, Qt scaling off", 120, None, False, 1.25),
    ("Xft.dpi 144, Qt scaling off", 144, None, False, 1.5),
    ("Xft.dpi 192, Qt scaling off", 192, None, False, 2.0),
    ("QT_SCALE_FACTOR 1.25", None, "1.25", True, 1.25),
    ("QT_SCALE_FACTOR 1.5", None, "1.5", True, 1.5),
    ("QT_SCALE_FACTOR 2", None, "2", True, 2.0),
]


def set_xft_dpi(desktop, dpi):
    """Writes Xft.dpi into the root window's resources, as a desktop's settings do."""
    if dpi is None:
        subprocess.run(["xprop", "-root", "-remove", "RESOURCE_MANAGER"], env=desktop.env,
                       check=False, timeout=10)
    else:
        subprocess.run(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set",
                        "RESOURCE_MANAGER", f"Xft.dpi:\t{dpi}\n"], env=desktop.env,
                       check=True, timeout=10)


def scaled(rect, factor, top):
    x, y, width, height = rect
    return (round(x * factor), top + round(y * factor), round(width * factor),
            round(height * factor))


def is_text(p):
    """Text on a light ground, anti-aliased edges included: a thin stroke at the usual
    density is grey more than black."""
    return max(p) < 170


def joined(runs):
    """Bands of rows with gaps of one row closed: a thin diagonal leaves such gaps."""
    merged = []
    for top, bottom in runs:
        if merged and top - merged[-1][1] <= 2:
            merged[-1] = (merged[-1][0], bottom)
        else:
            merged.append((top, bottom))
    return merged


def ink_rows(image, rect, inset):
    """Bands of rows holding ink inside `rect` shrunk by `inset` on every side, as absolute
    rows, with the inner rectangle."""
    x, y, width, height = rect
    inner = (x + inset, y + inset, width - 2 * inset, height - 2 * inset)
    area = image.crop(*inner)
    found = joined(bands(area.rows_with(is_text)))
    return [(top + inner[1], bottom + inner[1]) for top, bottom in found], inner


def column_runs(image, rect, gap):
    """Runs of columns inside `rect` that hold text, as absolute (first, last) pairs, with
    runs less than `gap` apart joined."""
    x, y, width, height = rect
    area = image.crop(x, y, width, height)
    runs = []
    for column in range(area.width):
        if any(is_text(area.pixel(column, row)) for row in range(area.height)):
            if runs and column - runs[-1][1] <= gap:
                runs[-1] = (runs[-1][0], column)
            else:
                runs.append((column, column))
    return [(x + first, x + last) for first, last in runs]


def rightmost_ink(image, rect):
    x, y, width, height = rect
    area = image.crop(x, y, width, height)
    right = -1
    for row in range(area.height):
        for column in range(area.width - 1, right, -1):
            if is_text(area.pixel(column, row)):
                right = column
                break
    return x + right if right >= 0 else None


class Look:
    """What one run shows: the window's size and the measured text."""

    def __init__(self, name, factor, image, geometry):
        self.name = name
        self.factor = factor
        self.image = image
        self.width, self.height = geometry[2], geometry[3]
        self.menu_bar = self.height - round(CLIENT_HEIGHT * factor)
        self.faults = []

    def fault(self, text):
        self.faults.append(f"{self.name}: {text}")

    def check_size(self):
        f = self.factor
        if abs(self.width - CLIENT_WIDTH * f) > 2 or abs(self.height - self.menu_bar -
                                                           CLIENT_HEIGHT * f) > 2:
            self.fault(f"window {self.width} x {self.height}, menu bar {self.menu_bar}: "
                       f"not the client area {CLIENT_WIDTH} x {CLIENT_HEIGHT} times {f}")

    def text_inside(self, what, rect, inset, expected_bands):
        """The ink bands inside `rect`, each clear of its inner edges; None on a fault."""
        found, inner = ink_rows(self.image, rect, inset)
        if expected_bands is not None and len(found) != expected_bands:
            self.fault(f"{what}: {len(found)} lines of text, not {expected_bands}")
            return None
        for top, bottom in found:
            if top <= inner[1] or bottom >= inner[1] + inner[3] - 1:
                self.fault(f"{what}: text at rows {top}-{bottom} touches the edge of "
                           f"{inner}: clipped")
                return None
        right = rightmost_ink(self.image, inner)
        if right is not None and right >= inner[0] + inner[2] - 1:
            self.fault(f"{what}: text reaches the right edge of {inner}: clipped")
        return found

    def measure(self):
        """Heights of the file names, the drive entry and the menu titles, or None."""
        f = self.factor
        # Inside the controls' frames.
        inset = max(1, round(f))
        files = self.text_inside("file list", scaled(FILE_LIST, f, self.menu_bar), inset,
                                 LISTED)
        # The drive's name, left of the list's arrow.
        x, y, width, height = scaled(DRIVE_LIST, f, self.menu_bar)
        drive = self.text_inside("drive list", (x, y, width * 2 // 3, height), inset, 1)
        # The titles, then the level in the bar's corner: apart, with the bar's own gap.
        runs = column_runs(self.image, (0, 1, self.width, self.menu_bar - 2), round(6 * f))
        titles = None
        if len(runs) < 2 or runs[-1][0] - runs[-2][1] < round(4 * f):
            self.fault(f"the menu titles run into the level in the bar's corner: {runs}")
        else:
            titles = self.text_inside("menu bar", (0, 0, runs[-2][1] + 4, self.menu_bar), 1, 1)
        if files is None or drive is None or titles is None:
            return None
        return {"file names": [b - t + 1 for t, b in files],
                "drive entry": [b - t + 1 for t, b in drive],
                "menu titles": [b - t + 1 for t, b in titles]}


def look_at(binary, workspace, desktop, index, case):
    name, xft_dpi, scale, qt_scaling, factor = case
    home = os.path.join(workspace, f"home-{index}")
    runtime = os.path.join(workspace, f"runtime-{index}")
    os.makedirs(runtime, mode=0o700)
    folder = os.path.join(home, "Sounds")
    wavfixtures.write_all(wavfixtures.BROWSED, folder)
    config = os.path.join(home, ".config")
    Settings(config).write_default_path(folder)
    set_xft_dpi(desktop, xft_dpi)
    program = Tonelark(binary, desktop.display, home, config, runtime,
                       os.path.join(workspace, f"audio-{index}.raw"),
                       os.path.join(workspace, f"tonelark-{index}.log"))
    if qt_scaling:
        program.env.pop("QT_ENABLE_HIGHDPI_SCALING", None)
    if scale is not None:
        program.env["QT_SCALE_FACTOR"] = scale
    program.start()
    try:
        window = wait_until(lambda: desktop.visible_windows("^Tonelark$", program.pid),
                            START_TIMEOUT, "the window")[0]
        time.sleep(SETTLE_SECONDS)
        image = desktop.screenshot(window)
        write_ppm(image, os.path.join(workspace, f"{index}.ppm"))
        return Look(name, factor, image, desktop.geometry(window))
    finally:
        program.stop()


def run(binary, workspace, desktop):
    faults = []
    baseline = None
    for index, case in enumerate(CASES):
        try:
            look = look_at(binary, workspace, desktop, index, case)
        except CheckFailed as failure:
            faults.append(f"{case[0]}: {failure}")
            continue
        look.check_size()
        heights = look.measure()
        print(f"{look.name}: window {look.width} x {look.height}, text heights {heights}")
        if baseline is None:
            baseline = heights
        elif heights is not None and baseline is not None:
            # The text grows with the window: taller by the factor, give or take a pixel.
            for what, sizes in heights.items():
                expected = max(baseline[what]) * look.factor
                if not all(abs(size - expected) <= max(2, 0.2 * expected) for size in sizes):
                    look.fault(f"{what}: text {sizes} pixels tall, not about {expected:.0f}")
        faults.extend(look.faults)
    return report("scaling", faults)


def main():
    return main_on_private_x(__doc__.splitlines()[0], "scaling", "scaling",
                             ("Xvfb", "xdotool", "xprop", "import"), run)


if __name__ == "__main__":
    sys.exit(main())
