#!/usr/bin/env python3
"""Finding a sound in the library with the built tonelark on a private X server.

Usage: run_find.py [--keep] /path/to/tonelark

Writes a library of a few folders of WAV tones, each at a frequency of its own, and starts
the program on the library's root, in a home of its own, with SDL's disk audio driver.
Opens Find Sounds with Ctrl+K and types a query that one file matches; checks that it is
the one heard (its tone at the file's level, no other file's tone), that it is drawn in the
main window's strip, that the main window's Play and a click on the result again play it,
that dragged onto the main window it is selected there and drawn, and that Ctrl+Return
shows it selected in the main window's lists.
Ends every process it started, by its id, and removes what it wrote (--keep leaves the
workspace, with logs and a screenshot of a failed step). Exits 0 only if every step passed.
"""

import argparse
import os
import shutil
import signal
import sys
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from diskaudio import DiskAudio  # noqa: E402
from privatex import run_on_private_x  # noqa: E402
from program import (CLIENT_HEIGHT, CLIENT_WIDTH, FILE_LIST, PLAY_BUTTON, STRIP,  # noqa: E402
                     Settings, Tonelark)
from run_e2e import Interrupted, end_on_signal, run_steps  # noqa: E402
from screen import bands, is_black, is_ink, write_ppm  # noqa: E402
from suite import ENDED_SILENCE, Step, Traces  # noqa: E402
from tonelevel import Spectrum, channels_of, decibels  # noqa: E402
from waiting import CheckFailed, check, stays_true, wait_until  # noqa: E402
from wavfixtures import Tone  # noqa: E402

START_TIMEOUT = 20
UI_TIMEOUT = 5
# The first look at the library scans it: generous, for a Debug build on a shared machine.
RESULTS_TIMEOUT = 15
SOUND_TIMEOUT = 10
QUIET_PERIOD = 0.5

# The files' rate, and the output's (SDL_AUDIO_FREQUENCY): what is heard is the file's
# samples, unconverted, on both channels of a stereo device.
RATE = 44100
OUTPUT_CHANNELS = 2
SECONDS = 1.0
AMPLITUDE = 0.5


def tone(name, frequency):
    return Tone(name, 1, 16, RATE, SECONDS, [frequency], amplitude=AMPLITUDE)


# The library, by folder. "door" finds the Doors folder's four files, "creak" the creaky
# door and the creaking branch: both words together, the creaky door alone.
LIBRARY = {
    "Doors/Wood": [tone("Bang_01.wav", 1000), tone("Creaky_Door_03.wav", 660),
                   tone("Knock.wav", 880)],
    "Doors/Metal": [tone("Gate_Clang.wav", 1500)],
    "Wind": [tone("Creaking_Branch.wav", 250), tone("Howl_01.wav", 330)],
}
FOUND = LIBRARY["Doors/Wood"][1]
# Typed in two goes: the results follow each.
QUERIES = [("door", 4), (" creak", 1)]

FIND_TITLE = "^Find Sounds$"
# Beside the main window: without a window manager the Find window opens over it.
FIND_WINDOW_LEFT = CLIENT_WIDTH + 40
# The heard level may differ from the file's by the rounding of its 16-bit samples and
# the window's reading of the tone: well inside this.
LEVEL_TOLERANCE_DB = 1.0
# Another file's tone would come through at its full level; a leak of the window reads
# far below this.
ABSENT_BELOW_DB = decibels(AMPLITUDE) - 40


def wait_seeing(look, wanted, what, timeout=UI_TIMEOUT):
    """Waits until wanted(look()) holds; a failure tells what was seen last."""
    seen = []

    def holds():
        seen[:] = [look()]
        return wanted(seen[0])

    try:
        wait_until(holds, timeout, what)
    except CheckFailed as failure:
        raise CheckFailed(f"{failure}; it shows {seen[0] if seen else 'nothing'}") from None


def is_white(p):
    return p == (255, 255, 255)


def is_highlight(p):
    """The blue of a selected entry."""
    r, g, b = p
    return b >= 150 and b - r >= 80


class FindSession:
    """One run: the library, the program, its windows and what they show and play."""

    def __init__(self, binary, workspace, desktop):
        self.workspace = workspace
        self.desktop = desktop
        self.library = os.path.join(workspace, "library")
        self.audio = DiskAudio(os.path.join(workspace, "heard.raw"))
        home = os.path.join(workspace, "home")
        config = os.path.join(workspace, "config")
        runtime = os.path.join(workspace, "runtime")
        self.cache = os.path.join(workspace, "cache")
        self.settings = Settings(config)
        for folder in (home, config):
            os.makedirs(folder)
        os.makedirs(runtime, mode=0o700)
        for folder, tones in LIBRARY.items():
            os.makedirs(os.path.join(self.library, folder))
            for fixture in tones:
                fixture.write(os.path.join(self.library, folder))
        self.program = Tonelark(binary, desktop.display, home, config, runtime, self.audio.path,
                                os.path.join(workspace, "tonelark.log"))
        self.program.env.update({
            "XDG_CACHE_HOME": self.cache,
            "XDG_DATA_HOME": os.path.join(workspace, "data"),
            "SDL_AUDIO_FREQUENCY": str(RATE),
        })
        self.window = None
        self.find = None
        self.results_area = None

    # --- What a person sees -----------------------------------------------------------

    def save_screen(self, name):
        """Keeps a picture of the whole screen for a person to look at after a failure."""
        try:
            path = os.path.join(self.workspace, f"{name}.ppm")
            write_ppm(self.desktop.screenshot("root"), path)
            return path
        except Exception:  # the failure itself matters more
            return None

    def client(self, x, y, width, height):
        """A part of the main window's client area, below its menu bar."""
        menu_bar = self.desktop.geometry(self.window)[3] - CLIENT_HEIGHT
        return self.desktop.screenshot(self.window).crop(x, menu_bar + y, width, height)

    def strip(self):
        return Traces(self.client(*STRIP))

    def file_list(self):
        """The file list's text lines and highlighted bands, as (first, last) rows."""
        x, y, width, height = FILE_LIST
        # Inside its frame, left of where a scroll bar would be.
        inner = self.client(x + 2, y + 2, width - 20, height - 4)
        return bands(inner.rows_with(is_ink)), bands(inner.rows_with(is_highlight, minimum=20))

    def play_looks_enabled(self):
        """The Play button's triangle is black while it is enabled, grey while not."""
        x, y, width, height = PLAY_BUTTON
        return self.client(x + 4, y + 4, width - 8, height - 8).count(is_black) >= 20

    def result_lines(self):
        """The lines of text in the Find window's list of results."""
        left, top, width, height = self.results_area
        shot = self.desktop.screenshot(self.find).crop(left, top, width, height)
        return bands(shot.rows_with(is_ink))

    def empty_results_area(self):
        """The list of results, while it is empty: the tallest white area of the window,
        as (left, top, width, height) inside its edges; None until it is drawn."""
        shot = self.desktop.screenshot(self.find)
        middle = shot.width // 2
        column = bands([y for y in range(shot.height) if is_white(shot.pixel(middle, y))])
        if not column:
            return None
        top, bottom = max(column, key=lambda band: band[1] - band[0])
        row = (top + bottom) // 2
        left = right = middle
        while left > 0 and is_white(shot.pixel(left - 1, row)):
            left -= 1
        while right < shot.width - 1 and is_white(shot.pixel(right + 1, row)):
            right += 1
        if bottom - top < 100 or right - left < 200:
            return None
        # Clear of the edges, where the focus frame is drawn.
        return (left + 2, top + 2, right - left - 3, bottom - top - 3)

    def wait_for_found_drawn(self):
        """Waits for the strip to show one trace, as the found file (mono) draws."""
        wait_seeing(self.strip, Traces.one_trace, f"the strip to draw {FOUND.name}'s one trace")

    # --- What a person hears ----------------------------------------------------------

    def quiet(self, since):
        """Waits for silence that began after the output had `since` bytes, and returns
        its size then: whatever played or was asked for before has ended."""
        wait_until(lambda: self.audio.silent_tail(since) >= ENDED_SILENCE, SOUND_TIMEOUT,
                   "the output to fall silent")
        return self.audio.size()

    def heard_once(self, start, what):
        """Waits for one sound after `start` to play to its end; checks that it is the
        found file's tone, whole and at its level, and no other file's."""
        wait_until(lambda: self.audio.sound_after(start), SOUND_TIMEOUT, f"sound from {what}")
        wait_until(lambda: self.audio.silent_tail(start) >= ENDED_SILENCE, SOUND_TIMEOUT,
                   f"the sound from {what} to end")
        channels = channels_of(self.audio.read(start), OUTPUT_CHANNELS)
        # The frames that sound: a tone has hardly a zero sample, silence nothing else.
        sounding = [i for i, frame in enumerate(zip(*channels)) if any(frame)]
        seconds = len(sounding) / RATE
        check(abs(seconds - SECONDS) <= 0.05,
              f"{what}: {seconds:.3f} s of sound, the file lasts {SECONDS:.3f} s: "
              "it played cut short, or more than once")
        # The middle of the sound, clear of its edges.
        first, last = sounding[0], sounding[-1]
        channels = [samples[first:last + 1] for samples in channels]
        quarter = len(channels[0]) // 4
        for index, samples in enumerate(channels):
            spectrum = Spectrum(samples[quarter:3 * quarter], RATE)
            levels = {fixture.name: decibels(spectrum.amplitude(fixture.frequencies[0]))
                      for tones in LIBRARY.values() for fixture in tones}
            wanted = decibels(FOUND.amplitude)
            heard = levels.pop(FOUND.name)
            print(f"             channel {index + 1}: {FOUND.frequencies[0]} Hz at "
                  f"{heard:.2f} dBFS (the file: {wanted:.2f}); loudest other tone "
                  f"{max(levels.values()):.1f} dBFS")
            check(abs(heard - wanted) <= LEVEL_TOLERANCE_DB,
                  f"{what}: channel {index + 1} holds {FOUND.name}'s tone at {heard:.2f} dBFS, "
                  f"the file at {wanted:.2f}")
            loud = {name: round(level, 1) for name, level in levels.items()
                    if level > ABSENT_BELOW_DB}
            check(not loud, f"{what}: channel {index + 1} also holds the tones of {loud} (dBFS)")

    # --- Set-up and tear-down ---------------------------------------------------------

    def stop(self):
        self.program.stop()

    # --- Steps ------------------------------------------------------------------------

    def steps(self):
        return [
            Step("the program starts on the library's root, whose file list is empty",
                 self.starts_on_library),
            Step("Ctrl+K opens a focused \"Find Sounds\" window; the folder on show becomes "
                 "the library, and its index is made", self.find_opens),
            Step("the results follow the query as it is typed", self.results_follow_query),
            Step("Down selects the one result: with AutoPlay it is heard, and it is drawn",
                 self.down_plays_and_draws),
            Step("Enter plays the result again", self.enter_plays),
            Step("the main window's Play plays the result drawn there, with no file selected "
                 "in its file list", self.main_play_plays_result),
            Step("a click on the result already selected plays it again (AutoPlay)",
                 self.click_again_plays),
            Step("the result dragged onto the main window opens its folder there, selected, "
                 "heard (AutoPlay) and drawn", self.dropped_result_drawn),
            Step("Ctrl+Return selects the file in its folder in the main window, where "
                 "Enter plays it", self.shown_in_folder),
            Step("the file selected by Ctrl+Return stays drawn and Play is enabled, as "
                 "after a click in the file list", self.shown_file_drawn),
        ]

    def starts_on_library(self):
        self.program.start([self.library])
        self.window = wait_until(
            lambda: self.program.running() and
            (found := self.desktop.visible_windows("^Tonelark$", pid=self.program.pid)) and
            found[0], START_TIMEOUT, "a visible window titled \"Tonelark\"")
        self.desktop.focus(self.window)
        wait_until(lambda: self.desktop.focused_window() == self.window, UI_TIMEOUT,
                   "the keyboard focus on the main window")
        # Its subfolders are listed in the folder list; no file is.
        check(stays_true(lambda: self.file_list() == ([], []), QUIET_PERIOD),
              f"the file list shows (text rows, highlighted rows) {self.file_list()}")
        check(self.strip().empty(), f"the strip is not empty at start: {self.strip()}")
        self.desktop.keys("ctrl+a")  # AutoPlay on

    def find_opens(self):
        self.desktop.keys("ctrl+k")
        self.find = wait_until(
            lambda: (found := self.desktop.visible_windows(FIND_TITLE, pid=self.program.pid))
            and found[0], UI_TIMEOUT, "a visible window titled \"Find Sounds\"")
        wait_until(lambda: self.desktop.focused_window() == self.find, UI_TIMEOUT,
                   "the keyboard focus on the Find Sounds window")
        self.desktop.move(self.find, FIND_WINDOW_LEFT, 0)
        wait_seeing(lambda: self.settings.value("Library%20Folders"),
                    lambda saved: saved is not None and self.library in saved,
                    f"the saved library folders to name {self.library}")
        index = os.path.join(self.cache, "Tonelark", "index.sqlite")
        wait_until(lambda: os.path.isfile(index), UI_TIMEOUT, f"the index at {index}")
        self.results_area = wait_until(self.empty_results_area, UI_TIMEOUT,
                                       "an empty list of results, a white area of the window")

    def results_follow_query(self):
        for typed, count in QUERIES:
            self.desktop.type_text(typed)
            wait_seeing(self.result_lines, lambda lines: len(lines) == count,
                        f"{count} line(s) of results after typing {typed!r} (lines as rows)",
                        RESULTS_TIMEOUT)
            check(stays_true(lambda: len(self.result_lines()) == count, QUIET_PERIOD),
                  f"the results changed from {count} lines to lines at rows "
                  f"{self.result_lines()}")

    def down_plays_and_draws(self):
        start = self.audio.size()
        check(start == 0, "sound was written before a result was selected")
        self.desktop.keys("Down")
        self.heard_once(start, "the result selected with Down and AutoPlay")
        self.wait_for_found_drawn()

    def enter_plays(self):
        start = self.quiet(self.audio.size())
        self.desktop.keys("Return")
        self.heard_once(start, "Enter on the result")

    def focus_find(self):
        self.desktop.focus(self.find)
        wait_until(lambda: self.desktop.focused_window() == self.find, UI_TIMEOUT,
                   "the keyboard focus on the Find Sounds window")

    def result_middle(self):
        """The middle of the one result's line in the Find window: its text, or the
        highlight it is drawn on while selected."""
        left, top, width, height = self.results_area
        shot = self.desktop.screenshot(self.find).crop(left, top, width, height)
        rows = bands(sorted(set(shot.rows_with(is_ink)) |
                            set(shot.rows_with(is_highlight, minimum=20))))
        check(len(rows) == 1, f"one line of results expected, lines at rows {rows}")
        return left + min(width // 3, 60), top + (rows[0][0] + rows[0][1]) // 2

    def main_play_plays_result(self):
        start = self.quiet(self.audio.size())
        x, y, width, height = PLAY_BUTTON
        menu_bar = self.desktop.geometry(self.window)[3] - CLIENT_HEIGHT
        self.desktop.click(self.window, x + width // 2, menu_bar + y + height // 2)
        self.heard_once(start, "Play in the main window")

    def click_again_plays(self):
        self.focus_find()
        start = self.quiet(self.audio.size())
        self.desktop.click(self.find, *self.result_middle())
        self.heard_once(start, "a click on the result already selected")

    def dropped_result_drawn(self):
        start = self.quiet(self.audio.size())
        self.desktop.drag(self.find, *self.result_middle(), self.window, 100, 100)
        self.heard_once(start, "the result dropped on the main window")
        self.wait_for_found_drawn()
        # A drop leaves the keyboard where it was: the highlight is read in the main window
        # made active.
        self.desktop.focus(self.window)
        wait_seeing(self.file_list, second_of_three_selected,
                    "the file list to show three files with the second selected (text rows, "
                    "highlighted rows)")

    def shown_in_folder(self):
        self.focus_find()
        self.desktop.keys("ctrl+Return")
        wait_seeing(self.file_list, second_of_three_selected,
                    "the file list to show three files with the second selected (text rows, "
                    "highlighted rows)")
        wait_until(lambda: self.desktop.focused_window() == self.window, UI_TIMEOUT,
                   "the keyboard focus on the main window")
        # Whatever the selection started, Escape stops; Enter in the file list plays the
        # file selected there.
        pressed = self.audio.size()
        self.desktop.keys("Escape")
        start = self.quiet(pressed)
        self.desktop.keys("Return")
        self.heard_once(start, "Enter in the main window's file list")

    def shown_file_drawn(self):
        problems = []
        try:
            self.wait_for_found_drawn()
        except CheckFailed as failure:
            problems.append(str(failure))
        if not self.play_looks_enabled():
            problems.append("Play looks disabled with the file selected")
        check(not problems, "; ".join(problems))


def second_of_three_selected(seen):
    """The selected entry's text is light on the highlight, between the other two entries'
    dark lines. Only the creaky door's folder lists three files, and the creaky door is its
    second."""
    text, highlighted = seen
    return len(text) == 2 and len(highlighted) == 1 and \
        text[0][1] < highlighted[0][0] <= highlighted[0][1] < text[1][0]


def run(binary, workspace, desktop):
    started = time.monotonic()
    print(f"find: Xvfb on display {desktop.display}, workspace {workspace}", flush=True)
    session = FindSession(binary, workspace, desktop)
    passed, failed, not_run = 0, 1, 0
    try:
        passed, failed, not_run = run_steps(session)
    except Interrupted as stop:
        print(f"find: {stop}")
    finally:
        session.stop()
    print(f"find: {passed} passed, {failed} failed, {not_run} not run "
          f"({time.monotonic() - started:.1f} s)")
    return 0 if failed == 0 and not_run == 0 else 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary", help="the built tonelark executable")
    parser.add_argument("--keep", action="store_true",
                        help="leave the temporary workspace behind for inspection")
    args = parser.parse_args()
    missing = [tool for tool in ("Xvfb", "xdotool", "xwininfo", "xprop", "import")
               if shutil.which(tool) is None]
    if missing:
        print(f"find: missing tools: {', '.join(missing)} (make deps installs them)")
        return 1
    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, end_on_signal)
    return run_on_private_x("find", args.keep,
                            lambda workspace, desktop: run(os.path.abspath(args.binary),
                                                           workspace, desktop))


if __name__ == "__main__":
    sys.exit(main())
