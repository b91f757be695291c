#!/usr/bin/env python3
"""The built tonelark on a native Wayland compositor: Weston, nested in a private Xvfb.

Usage: run_wayland.py [--keep] /path/to/tonelark

Starts Xvfb, Weston on it (its X11 backend, with a runtime folder and socket of its own)
and the program with QT_QPA_PLATFORM=wayland and SDL's disk audio driver. Weston draws no
title bars, so the window draws its own. Checks that the program starts, draws a file,
plays it, shows Always on Top unavailable, and lives on, at its own size, through Weston's
maximize and full-screen key bindings (each seen asked for in the protocol log); that its
title bar shows a minimize and a close glyph and nothing where a maximize button would be,
that clicks along the bar change neither size nor state, that dragging the bar moves the
window and that its close button ends the program cleanly. Then, with Qt's own decoration
asked for (QT_WAYLAND_DECORATION=bradient), that the window lives on through that
decoration's maximize button and a corner of its frame dragged; and, in a last run, that
the bar's minimize button minimizes. Ends every process it started, by its id, and
removes what it wrote (--keep leaves the workspace).
"""

import argparse
import os
import re
import shutil
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import wavfixtures  # noqa: E402
from children import start_child, stop_child  # noqa: E402
from diskaudio import DiskAudio  # noqa: E402
from program import Settings, Tonelark  # noqa: E402
from screen import is_black, is_green, write_ppm  # noqa: E402
from titlebar import CLOSE_CROSS, MINIMIZE_BAR, find_title_bar  # noqa: E402
from waiting import CheckFailed, check, stays_true, wait_until  # noqa: E402
from privatex import run_on_private_x  # noqa: E402

SOCKET = "tonelark-e2e"
OUTPUT_WIDTH, OUTPUT_HEIGHT = 800, 600
START_TIMEOUT = 30
UI_TIMEOUT = 10
# The strip (297 x 69 pixels, inside a 2-pixel frame) is the largest black area on show.
STRIP_WIDTH, STRIP_HEIGHT = 297, 69
# From the strip's top-left corner to the middle of the file list's first entry.
FIRST_ENTRY_FROM_STRIP = (168 + 30 - 8, 4 + 10 - 200)
# A configure event as WAYLAND_DEBUG logs it: width, height.
LARGE_CONFIGURE = re.compile(r"xdg_toplevel@\d+\.configure\((\d+), (\d+), array")
# The request Qt's frame makes when an edge or corner is dragged.
INTERACTIVE_RESIZE = re.compile(r"-> xdg_toplevel@\d+\.resize\(")
# Requests that change a window's size or state.
SIZE_OR_STATE_REQUEST = re.compile(
    r"-> xdg_toplevel@\d+\.(set_maximized|unset_maximized|set_fullscreen|unset_fullscreen|"
    r"set_minimized|resize)\(")
MINIMIZE_REQUEST = re.compile(r"-> xdg_toplevel@\d+\.set_minimized\(")
MOVE_REQUEST = re.compile(r"-> xdg_toplevel@\d+\.move\(")
# The compositor telling the program where the pointer is over its window.
POINTER_EVENT = re.compile(r"wl_pointer@\d+\.(enter|motion)\(")
# How far the bar is dragged, towards the middle of the output.
DRAG_DISTANCE = (60, 40)
# Clicks along the bar stop this far short of the minimize glyph: off its button.
GLYPH_MARGIN = 12


class Weston:
    def __init__(self, display, runtime_dir, log_path):
        self.env = {key: value for key, value in os.environ.items()
                    if not key.startswith(("XDG_", "WAYLAND_"))}
        self.env.update({"DISPLAY": display, "XDG_RUNTIME_DIR": runtime_dir})
        self.socket = os.path.join(runtime_dir, SOCKET)
        self.log_path = log_path
        self.process = None

    def start(self):
        with open(self.log_path, "wb") as log:
            self.process = start_child(
                ["weston", "--backend=x11-backend.so", "--use-pixman", "--no-config",
                 f"--width={OUTPUT_WIDTH}", f"--height={OUTPUT_HEIGHT}", f"--socket={SOCKET}",
                 "--idle-time=0"],
                env=self.env, stdout=log, stderr=log)
        wait_until(lambda: os.path.exists(self.socket) or self.process.poll() is not None,
                   START_TIMEOUT, "Weston's socket")
        check(self.process.poll() is None, f"Weston ended at start; see {self.log_path}")

    def stop(self):
        if self.process is not None:
            stop_child(self.process)


def on_strip(p):
    return is_black(p) or is_green(p)


def strip_of(image):
    """The strip's top-left corner in the image: the first row and column of a black run
    as wide as the strip, black or green below it and with the window's light face to its
    left; or None (also while the compositor's output is still all black)."""
    for y in range(image.height - STRIP_HEIGHT):
        run = 0
        for x in range(image.width):
            run = run + 1 if is_black(image.pixel(x, y)) else 0
            if run == STRIP_WIDTH - 8:
                # Confirm downwards: the strip is black all the way down its left part.
                left = x - run + 1
                framed = left >= 4 and not is_black(image.pixel(left - 4, y + 8))
                if framed and all(on_strip(image.pixel(left + 4, y + d))
                                  for d in range(STRIP_HEIGHT - 8)):
                    return left, y
    return None


class WaylandSession:
    def __init__(self, binary, workspace, desktop):
        self.binary = binary
        self.workspace = workspace
        self.desktop = desktop
        self.runtime = os.path.join(workspace, "runtime")
        os.makedirs(self.runtime, mode=0o700)
        self.weston = Weston(desktop.display, self.runtime, os.path.join(workspace, "weston.log"))
        self.home = os.path.join(workspace, "home")
        self.config = os.path.join(self.home, ".config")
        self.folder = os.path.join(self.home, "sounds")
        wavfixtures.write_all(wavfixtures.SOUNDS, self.folder)
        self.settings = Settings(self.config)
        self.settings.write_default_path(self.folder)
        self.audio = DiskAudio(os.path.join(workspace, "audio.raw"))
        self.runs = 0
        self.program = None
        self.output = None  # Weston's window on the X server
        self.strip = None   # where the strip is in it
        self.bar = None     # the window's own title bar, where it draws one

    def start_program(self, extra_env=None):
        """A new run of the program on Weston, with its own protocol log; waits for its
        window."""
        if self.runs > 0:
            # The last run's window may still be on the screen for a moment after it ended:
            # its strip would pass for the new window's.
            wait_until(lambda: strip_of(self.screen()) is None, UI_TIMEOUT,
                       "the last run's window to leave the screen")
        self.runs += 1
        self.program = Tonelark(self.binary, self.desktop.display, self.home, self.config,
                                self.runtime, self.audio.path,
                                os.path.join(self.workspace, f"tonelark-{self.runs}.log"))
        # WAYLAND_DEBUG logs the protocol, which shows each size the compositor asks for.
        self.program.env.update({"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": SOCKET,
                                 "WAYLAND_DEBUG": "1"})
        self.program.env.update(extra_env or {})
        self.program.start()
        self.strip = wait_until(lambda: strip_of(self.screen()), START_TIMEOUT,
                                "the program's window on Weston")
        check(self.program.running(), "the program ended")

    def weston_window(self):
        # Weston names its window in a way xdotool's name search does not see; its class
        # is plain.
        done = self.desktop._run(["xdotool", "search", "--onlyvisible", "--class",
                                  "Weston Compositor"], check=False)
        ids = [int(word) for word in done.stdout.split()]
        return ids[0] if ids else None

    def screen(self):
        return self.desktop.screenshot(self.output)

    def strip_image(self):
        x, y = self.strip
        return self.screen().crop(x + 2, y + 2, STRIP_WIDTH - 4, STRIP_HEIGHT - 4)

    def alive_at_its_size(self):
        return self.program.running() and strip_of(self.screen()) == self.strip

    def pointer_to(self, x, y):
        self.desktop._run(["xdotool", "mousemove", "--window", str(self.output), str(x), str(y)])

    def point_at(self, x, y):
        """Moves the pointer to (x, y) on Weston's output and waits until the program is
        told that the pointer is over its window. Weston follows the X pointer only once it
        has seen it enter its window, and the private X server starts with the pointer
        already inside it: a click before that lands where Weston last saw the pointer,
        the panel's terminal launcher in the corner."""
        seen = self.requests_logged(POINTER_EVENT)
        self.desktop._run(["xdotool", "mousemove", str(OUTPUT_WIDTH + 10),
                           str(OUTPUT_HEIGHT + 10)])
        self.pointer_to(x, y)
        wait_until(lambda: self.requests_logged(POINTER_EVENT) > seen, UI_TIMEOUT,
                   "Weston to tell the program the pointer is over its window")

    def bar_seen(self):
        """The title bar with the pointer off it (a button under the pointer shows a face
        of its own), and the glyphs in its right half."""
        self.pointer_to(OUTPUT_WIDTH - 1, OUTPUT_HEIGHT - 1)
        image = self.screen()
        bar = find_title_bar(image, self.strip)
        return (bar, bar.glyphs_in_right_half(image)) if bar else (None, [])

    def requests_logged(self, pattern):
        return len(pattern.findall(self.protocol_log()))

    # --- Steps ------------------------------------------------------------------------

    def starts_natively(self):
        self.weston.start()
        self.output = wait_until(self.weston_window, START_TIMEOUT, "Weston's window")
        self.start_program()

    def draws_a_file(self):
        ox, oy = self.strip
        dx, dy = FIRST_ENTRY_FROM_STRIP
        self.point_at(ox + dx, oy + dy)
        self.desktop.click(self.output, ox + dx, oy + dy)
        wait_until(lambda: self.strip_image().count(is_green) >= 100, UI_TIMEOUT,
                   "the first file's waveform")

    def plays_it(self):
        start = self.audio.size()
        self.desktop.keys("Return")
        wait_until(lambda: self.audio.sound_after(start), UI_TIMEOUT, "the file's sound")

    def offers_no_always_on_top(self):
        # The menu opened from the keyboard highlights its first item, Default Folder; Down
        # passes over a disabled item. So Down and Return reach Show Graph, which hides the
        # strip, only when Always on Top is disabled.
        self.desktop.keys("alt+o")
        time.sleep(0.5)
        self.desktop.keys("Down", "Return")
        wait_until(lambda: strip_of(self.screen()) is None, UI_TIMEOUT,
                   "Down to pass over Always on Top onto Show Graph and hide the strip")
        self.desktop.keys("ctrl+g")
        wait_until(lambda: strip_of(self.screen()) == self.strip, UI_TIMEOUT,
                   "the strip shown again")
        # Its shortcut does nothing either: the window stays where it is, as it is.
        self.desktop.keys("ctrl+t")
        check(stays_true(self.alive_at_its_size, 1.0), "Ctrl+T moved or unmapped the window")

    def protocol_log(self):
        with open(self.program.log_path, encoding="utf-8", errors="replace") as log:
            return log.read()

    def large_sizes_asked(self):
        """How often the compositor has asked the window to take more than its own width:
        the maximized and full-screen configures in the protocol log."""
        sizes = LARGE_CONFIGURE.findall(self.protocol_log())
        return sum(1 for width, _height in sizes if int(width) > 2 * STRIP_WIDTH)

    def survives(self, requests):
        for name, request in requests:
            asked = self.large_sizes_asked()
            request()
            wait_until(lambda: self.large_sizes_asked() > asked, UI_TIMEOUT,
                       f"Weston to ask for a large size after {name}")
            wait_until(self.alive_at_its_size, UI_TIMEOUT,
                       f"the window back at its size after {name}")
            check(stays_true(self.alive_at_its_size, 1.0),
                  f"the window did not stay at its size after {name}")

    def survives_maximize_and_full_screen_bindings(self):
        self.desktop.focus(self.output)
        self.survives([("super+shift+m", lambda: self.desktop.keys("super+shift+m")),
                       ("super+shift+f", lambda: self.desktop.keys("super+shift+f"))])

    def shows_its_own_bar_without_maximize(self):
        # The strip back in place after the bindings: the bar above it is the window's.
        self.bar, glyphs = wait_until(lambda: (lambda seen: seen if seen[0] else None)(
            self.bar_seen()), UI_TIMEOUT, "the window's border and its own title bar")
        shapes = [glyph.shape for glyph in glyphs]
        check(shapes == [MINIMIZE_BAR, CLOSE_CROSS],
              f"the bar's right half shows {glyphs}, not exactly a minimize and a close glyph")
        minimize, close = glyphs
        # Each glyph in the middle of its button, the two buttons side by side at the
        # bar's right end: nothing else between them and the border.
        check(close.left + close.width - 1 < self.bar.right() and
              self.bar.right() - (close.left + close.width) < close.left - minimize.left,
              f"the close glyph {close} is not the last thing on the bar")
        self.glyphs = glyphs

    def bar_clicks_change_nothing(self):
        minimize = self.glyphs[0]
        y = self.bar.middle_row()
        before = self.requests_logged(SIZE_OR_STATE_REQUEST)
        # Every few pixels from the bar's middle to just short of the minimize button,
        # where a maximize button would be; and double clicks, which maximize elsewhere.
        xs = range(self.bar.left + self.bar.width // 2, minimize.left - GLYPH_MARGIN, 5)
        actions = []
        for x in xs:
            actions += ["mousemove", "--window", str(self.output), str(x), str(y),
                        "click", "1", "sleep", "0.05"]
        for x in (xs[0], xs[len(xs) // 2], xs[-1]):
            actions += ["mousemove", "--window", str(self.output), str(x), str(y),
                        "click", "--repeat", "2", "--delay", "80", "1", "sleep", "0.2"]
        self.desktop._run(["xdotool", *actions])
        check(stays_true(self.alive_at_its_size, 1.0),
              "a click on the bar moved, resized or unmapped the window")
        check(self.requests_logged(SIZE_OR_STATE_REQUEST) == before,
              "a click on the bar asked for another size or state")
        check(self.bar_seen()[0].box() == self.bar.box(), "the window's border moved")

    def dragging_the_bar_moves_the_window(self):
        sx, sy = self.strip
        dx = DRAG_DISTANCE[0] if sx < OUTPUT_WIDTH // 2 else -DRAG_DISTANCE[0]
        dy = DRAG_DISTANCE[1] if sy < OUTPUT_HEIGHT // 2 else -DRAG_DISTANCE[1]
        x0, y0 = self.bar.left + self.bar.width // 2, self.bar.middle_row()
        moves = []
        for step in range(1, 5):
            moves += ["mousemove", "--window", str(self.output), str(x0 + dx * step // 4),
                      str(y0 + dy * step // 4), "sleep", "0.1"]
        self.desktop._run(["xdotool", "mousemove", "--window", str(self.output), str(x0),
                           str(y0), "sleep", "0.2", "mousedown", "1", "sleep", "0.2", *moves,
                           "sleep", "0.2", "mouseup", "1"])
        moved = (sx + dx, sy + dy)
        wait_until(lambda: strip_of(self.screen()) == moved, UI_TIMEOUT,
                   f"the window moved by {(dx, dy)} with the pointer")
        check(self.requests_logged(MOVE_REQUEST) >= 1, "no move was asked of the compositor")
        self.strip = moved
        check(stays_true(self.alive_at_its_size, 0.5), "the window did not stay where it went")

    def close_button_ends_the_program(self):
        # A setting changed in this run, written as the window always writes it.
        self.desktop.keys("ctrl+Down")
        wait_until(lambda: self.settings.value("Preview%20Level") is not None, UI_TIMEOUT,
                   "the lowered preview level in the settings")
        level = self.settings.value("Preview%20Level")
        self.bar, glyphs = self.bar_seen()
        check(self.bar is not None and len(glyphs) == 2, "the bar is not seen after the move")
        self.desktop.click(self.output, *glyphs[1].centre())
        status = self.program.wait_for_exit(UI_TIMEOUT)
        check(status == 0, f"the program ended with status {status}")
        check(self.settings.default_path() == self.folder,
              f"the Default Path now names {self.settings.default_path()!r}")
        check(self.settings.value("Preview%20Level") == level,
              f"the preview level was saved as {self.settings.value('Preview%20Level')!r}")

    def survives_qts_own_maximize_button(self):
        # Asked for by name, Qt's own decoration: its maximize button and resize frame.
        self.start_program({"QT_WAYLAND_DECORATION": "bradient"})
        self.desktop.focus(self.output)
        # At its place in Qt 6.4's decoration: 49 pixels left of the frame's right edge.
        sx, sy = self.strip
        button = (sx + STRIP_WIDTH - 22, sy - 237)
        self.survives([("the maximize button", lambda: self.desktop.click(self.output, *button))])
        # A corner of Qt's frame dragged outwards: the compositor offers a larger size
        # while the drag lasts; the window keeps its own.
        x0, y0 = sx + STRIP_WIDTH + 7, sy + STRIP_HEIGHT + 8
        self.desktop._run(["xdotool", "mousemove", str(x0), str(y0), "sleep", "0.2",
                           "mousedown", "1", "sleep", "0.2", "mousemove", str(x0 + 30),
                           str(y0 + 20), "sleep", "0.2", "mousemove", str(x0 + 80), str(y0 + 60),
                           "sleep", "0.3", "mouseup", "1"])
        wait_until(lambda: INTERACTIVE_RESIZE.search(self.protocol_log()), UI_TIMEOUT,
                   "Qt's frame to start a resize")
        check(stays_true(self.alive_at_its_size, 1.0),
              "the window did not keep its size while a corner was dragged")
        # And it still answers: the next file draws.
        self.desktop.click(self.output, sx + FIRST_ENTRY_FROM_STRIP[0],
                           sy + FIRST_ENTRY_FROM_STRIP[1])
        drawn = self.strip_image().rgb
        self.desktop.keys("Down")
        wait_until(lambda: self.strip_image().rgb != drawn, UI_TIMEOUT, "the next file's picture")
        self.program.stop()

    def minimize_button_minimizes(self):
        self.start_program()
        bar, glyphs = wait_until(lambda: (lambda seen: seen if seen[0] else None)(
            self.bar_seen()), UI_TIMEOUT, "the window's own title bar")
        self.desktop.click(self.output, *glyphs[0].centre())
        wait_until(lambda: self.requests_logged(MINIMIZE_REQUEST) == 1, UI_TIMEOUT,
                   "the window to ask to be minimized")
        wait_until(lambda: strip_of(self.screen()) is None, UI_TIMEOUT,
                   "the minimized window to leave the screen")
        check(stays_true(self.program.running, 0.5), "the program ended on minimize")

    def steps(self):
        return [("starts natively on Weston", self.starts_natively),
                ("draws a file", self.draws_a_file),
                ("plays it", self.plays_it),
                ("offers no Always on Top", self.offers_no_always_on_top),
                ("survives maximize and full-screen bindings",
                 self.survives_maximize_and_full_screen_bindings),
                ("shows its own title bar without maximize",
                 self.shows_its_own_bar_without_maximize),
                ("clicks along the bar change nothing", self.bar_clicks_change_nothing),
                ("dragging the bar moves the window", self.dragging_the_bar_moves_the_window),
                ("the close button ends the program", self.close_button_ends_the_program),
                ("survives Qt's own maximize button", self.survives_qts_own_maximize_button),
                ("the minimize button minimizes", self.minimize_button_minimizes)]

    def stop(self):
        if self.program is not None:
            self.program.stop()
        self.weston.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    for tool in ("weston", "Xvfb", "xdotool", "import"):
        if shutil.which(tool) is None:
            print(f"wayland: missing tool {tool} (make deps installs it)")
            return 1
    return run_on_private_x("wayland", args.keep,
                            lambda workspace, desktop: run(args.binary, workspace, desktop))


def run(binary, workspace, desktop):
    session = WaylandSession(os.path.abspath(binary), workspace, desktop)
    try:
        for name, action in session.steps():
            print(f"[ RUN      ] {name}", flush=True)
            try:
                action()
            except CheckFailed as failure:
                print(f"[  FAILED  ] {name}: {failure}")
                if session.output is not None:
                    write_ppm(session.screen(), os.path.join(workspace, "failed.ppm"))
                print("the program's output ends with:\n" + session.program.log_tail())
                return 1
            print(f"[       OK ] {name}", flush=True)
        return 0
    finally:
        session.stop()

if __name__ == "__main__":
    sys.exit(main())
