#!/usr/bin/python3
"""What a screen reader reads of the built tonelark binary, and that the keyboard reaches
everything.

Usage: run_accessibility.py [--keep] /path/to/tonelark

Starts a private Xvfb, a private D-Bus session with the accessibility bus on it, and the
program in a home of its own; reads the program's tree and events through pyatspi (as
Orca does) while keys are pressed with xdotool. Ends every process it started, by its id.
Runs under Debian's python3, which has python3-pyatspi.
"""

import argparse
import os
import shutil
import subprocess
import sys
import time
import traceback

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import atspi  # noqa: E402
import wavfixtures  # noqa: E402
from desktop import Desktop  # noqa: E402
from privatex import run_on_private_x  # noqa: E402
from program import Settings, Tonelark  # noqa: E402
from waiting import CheckFailed, check, wait_until  # noqa: E402

TIMEOUT = 10
# A tone long enough to be heard while the keys move through it.
LONG = wavfixtures.Tone("f-long-mono.wav", 1, 16, 8000, 10.0, [220])
FILES = wavfixtures.SOUNDS + [wavfixtures.NOT_A_WAVE]


class Run:
    def __init__(self, binary, workspace, desktop):
        self.binary = binary
        self.workspace = workspace
        self.desktop = desktop
        self.bus = atspi.AccessibilityBus(workspace, desktop.display)
        self.program = None
        self.window = None
        self.app = None
        self.sounds = os.path.join(workspace, "sounds")

    def start(self):
        self.bus.start()
        for folder in ("home", "config"):
            os.makedirs(os.path.join(self.workspace, folder))
        runtime = os.path.join(self.workspace, "runtime")
        os.makedirs(runtime, mode=0o700)
        wavfixtures.write_all(FILES, self.sounds)
        LONG.write(self.sounds)
        config = os.path.join(self.workspace, "config")
        Settings(config).write_default_path(self.sounds)
        self.program = Tonelark(self.binary, self.desktop.display,
                                os.path.join(self.workspace, "home"), config, runtime,
                                os.path.join(self.workspace, "heard.raw"),
                                os.path.join(self.workspace, "tonelark.log"))
        self.program.env.update(self.bus.environment())
        self.program.start()
        self.app = atspi.application(self.program.pid)
        self.window = wait_until(lambda: self.desktop.visible_windows("^Tonelark$",
                                                                      pid=self.program.pid),
                                 TIMEOUT, "the main window")[0]
        self.focus_window()

    def focus_window(self):
        self.desktop.focus(self.window)
        wait_until(lambda: self.desktop.focused_window() == self.window, TIMEOUT,
                   "the keyboard focus on the main window")

    def stop(self):
        if self.program is not None:
            self.program.stop()
        self.bus.stop()

    def keys(self, *names):
        self.desktop.keys(*names)

    def node(self, role, name):
        return atspi.find_one(self.app, role, name)

    # --- Checks ---------------------------------------------------------------------------

    def controls_have_names(self):
        drive = wait_until(lambda: atspi.pump() or atspi.find(self.app, "combo box"),
                           TIMEOUT, "the drive list")[0]
        check(atspi.labelled_by(drive) == ["Drive"],
              f"the drive list is labelled by {atspi.labelled_by(drive)}")
        for role, name in (("list", "Folders"), ("list", "Sound files"),
                           ("scroll bar", "Display start"), ("scroll bar", "Display end"),
                           ("push button", "Play"), ("push button", "Stop"),
                           ("push button", "Player"), ("image", "Waveform")):
            self.node(role, name)
        check(not atspi.find(self.app, "push button", "Dummy"), "a button still reads Dummy")
        check("sensitive" not in atspi.states(self.node("push button", "Play")),
              "Play is not marked unavailable with no file selected")
        check("sensitive" in atspi.states(self.node("push button", "Stop")),
              "Stop is marked unavailable")
        strip = self.node("image", "Waveform")
        check(atspi.description(strip) == "No file shown", f"the strip reads {atspi.description(strip)!r}")
        level = self.node("slider", "Preview level")
        check(level.parent.getRoleName() == "menu bar", "the level is not in the menu bar")
        check(atspi.description(level) == "0 dB", f"the level reads {atspi.description(level)!r}")

    def menus_read_with_keys(self):
        items = atspi.menu_texts(self.app)
        expected = [("File", "Find Sounds...", "Ctrl+K"),
                    ("File", "Exit", "Ctrl+X"),
                    ("Options", "Default Folder...", "Ctrl+F"),
                    ("Options", "Always on Top", "Ctrl+T"),
                    ("Options", "Show Graph", "Ctrl+G"),
                    ("Options", "AutoPlay", "Ctrl+A"),
                    ("Options", "Loop", "Ctrl+L"),
                    ("Options", "All Sound Files", "Ctrl+S"),
                    ("Help", "About", "F1")]
        check(items == expected, f"the menus read {items}")
        checked = [name for _, name, _ in items
                   if "checked" in atspi.states(self.node("menu item", name))]
        check(checked == ["Show Graph"], f"the items read as checked are {checked}")

    def tab_runs_in_reading_order(self):
        focus = atspi.EventLog(self.program.pid, ["focus:"])
        try:
            # The focus starts on the drive list; Play is unavailable with nothing selected.
            self.keys(*["Tab"] * 7)
            wait_until(lambda: atspi.pump() or len(focus.events) >= 8, TIMEOUT,
                       "a focus event for each Tab")
            reported = [(name, role) for _, name, role, _, _ in focus.events]
        finally:
            focus.close()
        controls = [name for name, role in reported if role != "list item"]
        expected = ["Folders", "Sound files", "Display start", "Display end", "Stop",
                    "Waveform", "/"]
        check(controls[-len(expected):] == expected, f"Tab moved the focus through {reported}")
        # In a list, the entry with the focus is heard after the list itself.
        for index, (name, role) in enumerate(reported):
            if role == "list":
                after = reported[index + 1] if index + 1 < len(reported) else None
                check(after is not None and after[1] == "list item",
                      f"no entry was reported after the list {name}: {reported}")

    def arrows_report_file_names(self):
        # From the drive list: the file list is the second stop.
        events = atspi.EventLog(self.program.pid, ["focus:", "object:state-changed:selected"])
        try:
            self.keys("Tab", "Tab")
            atspi.pump(0.5)
            events.clear()
            for fixture in wavfixtures.SOUNDS:
                self.keys("Down")
                wait_until(lambda: atspi.pump() or self._last_focus(events) == fixture.name,
                           TIMEOUT, f"{fixture.name} to be reported focused; events: "
                           f"{events.events}")
                selected = [name for kind, name, _, detail, _ in events.events
                            if kind.endswith("selected") and detail == 1]
                check(selected[-1:] == [fixture.name], f"selected: {selected}")
                events.clear()
        finally:
            events.close()
        strip = self.node("image", "Waveform")
        wait_until(lambda: atspi.pump() or
                   atspi.description(strip) == "d-stereo-8bit.wav, stereo, 0.4 seconds",
                   TIMEOUT, f"the strip's description; it reads {atspi.description(strip)!r}")
        check(atspi.description(self.node("scroll bar", "Display end")) == "1000 per mille of the file",
              "the end bar does not read 1000 per mille")
        check("sensitive" in atspi.states(self.node("push button", "Play")),
              "Play still reads unavailable with a file selected")

    @staticmethod
    def _last_focus(events):
        focused = [name for kind, name, _, _, _ in events.events if kind == "focus:"]
        return focused[-1] if focused else None

    def autoplay_reports_and_plays(self):
        events = atspi.EventLog(self.program.pid, ["focus:"])
        strip = self.node("image", "Waveform")
        try:
            self.keys("ctrl+a", "End")
            wait_until(lambda: atspi.pump() or self._last_focus(events) == LONG.name,
                       TIMEOUT, f"{LONG.name} to be reported focused: {events.events}")
        finally:
            events.close()
        heard = wait_until(lambda: atspi.pump() or self._heard_at(atspi.description(strip), 1.5),
                           TIMEOUT, f"the strip to tell the point heard: {atspi.description(strip)!r}")
        # Back a tenth of the file, a second: the point heard goes back, which time alone
        # never does.
        self.keys("shift+Left")
        wait_until(lambda: atspi.pump() or
                   (self._heard_at(atspi.description(strip), 0) or heard) < heard,
                   TIMEOUT, f"Shift+Left to go back from {heard} s: {atspi.description(strip)!r}")
        self.keys("Escape", "ctrl+a")

    @staticmethod
    def _heard_at(description, at_least):
        marker = ", playing at "
        if marker not in description:
            return None
        seconds = float(description.split(marker)[1].split()[0])
        return seconds if seconds >= at_least else None

    def level_reads_in_decibels(self):
        level = self.node("slider", "Preview level")
        self.keys("ctrl+Down", "ctrl+Down")
        wait_until(lambda: atspi.pump() or atspi.description(level) == "\u22126 dB", TIMEOUT,
                   f"the level to read -6 dB; it reads {atspi.description(level)!r}")
        self.keys(*["ctrl+Down"] * 19)
        wait_until(lambda: atspi.pump() or atspi.description(level) == "off", TIMEOUT,
                   f"the level to read off; it reads {atspi.description(level)!r}")
        self.keys(*["ctrl+Up"] * 21)
        wait_until(lambda: atspi.pump() or atspi.description(level) == "0 dB", TIMEOUT,
                   f"the level to read 0 dB again; it reads {atspi.description(level)!r}")

    def failed_load_is_an_alert(self):
        self.keys("Up")  # the file that is not a sound file, just above the long tone
        alert = wait_until(lambda: atspi.pump() or atspi.find(self.app, "alert"), TIMEOUT,
                           "an alert")[0]
        texts = [node.name for node in atspi.walk(alert) if node.getRoleName() == "label"]
        check("Not a wave file" in texts, f"the alert reads {texts}")
        check(self.node("push button", "OK") is not None, "the alert has no OK button")
        self.keys("Return")
        wait_until(lambda: atspi.pump() or not atspi.find(self.app, "alert"), TIMEOUT,
                   "the alert to close")

    def dialogs_have_names(self):
        self.focus_window()  # no window manager gives it back when a box closes
        self.keys("F1")
        about = wait_until(lambda: atspi.pump() or atspi.find(self.app, "dialog"), TIMEOUT,
                           "the About box")[0]
        names = [(n.getRoleName(), n.name) for n in atspi.walk(about)
                 if n.getRoleName() in ("label", "push button", "image")]
        unnamed = [role for role, name in names if not name]
        check(not unnamed, f"the About box has unnamed {unnamed}: {names}")
        check(("push button", "OK") in names, f"the About box reads {names}")
        self.keys("Escape")
        wait_until(lambda: atspi.pump() or not atspi.find(self.app, "dialog"), TIMEOUT,
                   "the About box to close")
        self.focus_window()
        self.keys("ctrl+f")
        browse = wait_until(lambda: atspi.pump() or atspi.find(self.app, "dialog"), TIMEOUT,
                            "the folder dialog")[0]
        trees = [n for n in atspi.walk(browse) if n.getRoleName() in ("tree", "tree table")]
        check(len(trees) == 1 and trees[0].name == "Folders",
              f"the folder dialog's tree reads {[t.name for t in trees]}")
        buttons = {n.name for n in atspi.walk(browse) if n.getRoleName() == "push button"}
        check({"OK", "Cancel"} <= buttons, f"the folder dialog's buttons read {buttons}")
        self.keys("Escape")
        wait_until(lambda: atspi.pump() or not atspi.find(self.app, "dialog"), TIMEOUT,
                   "the folder dialog to close")

    def steps(self):
        return [("every control has a role, a name and a state", self.controls_have_names),
                ("the menus read with their keys", self.menus_read_with_keys),
                ("Tab runs in reading order", self.tab_runs_in_reading_order),
                ("the arrow keys report each file's name", self.arrows_report_file_names),
                ("AutoPlay reports the file, and Shift+Left steps back in it",
                 self.autoplay_reports_and_plays),
                ("the level reads in dB", self.level_reads_in_decibels),
                ("a file that cannot load gives an alert with its text",
                 self.failed_load_is_an_alert),
                ("the About box and the folder dialog read their controls",
                 self.dialogs_have_names)]


def run(binary, workspace, desktop):
    started = time.monotonic()
    session = Run(binary, workspace, desktop)
    failed = 0
    try:
        session.start()
        for name, step in session.steps():
            print(f"[ RUN      ] {name}", flush=True)
            try:
                step()
            except CheckFailed as failure:
                print(f"[  FAILED  ] {name}: {failure}", flush=True)
                failed = 1
                break
            except Exception:
                print(f"[  FAILED  ] {name}: error:\n{traceback.format_exc()}", flush=True)
                failed = 1
                break
            print(f"[       OK ] {name}", flush=True)
    finally:
        if failed and session.program is not None:
            print("the program's output ends with:\n" + session.program.log_tail())
        session.stop()
    print(f"accessibility: {'failed' if failed else 'passed'} "
          f"({time.monotonic() - started:.1f} s)")
    return failed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    missing = [tool for tool in ("Xvfb", "xdotool", "dbus-daemon", atspi.BUS_LAUNCHER)
               if shutil.which(tool) is None]
    if missing:
        print(f"accessibility: missing {', '.join(missing)} (make deps installs them)")
        return 1
    return run_on_private_x("accessibility", args.keep,
                            lambda workspace, desktop: run(os.path.abspath(args.binary),
                                                           workspace, desktop))


if __name__ == "__main__":
    sys.exit(main())
