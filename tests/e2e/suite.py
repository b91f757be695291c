"""The user's session with Tonelark, step by step: each step acts with keys and clicks
and then waits, within a bound, for what a person would see or hear."""

import os
import re
import time
import urllib.parse

import wavfixtures
from diskaudio import DiskAudio
from dndpeer import SOURCE_TITLE, TARGET_TITLE, DndPeer
from program import (CLIENT_HEIGHT, CLIENT_WIDTH, FILE_LIST, FIRST_ENTRY_MIDDLE, PLAY_BUTTON,
                     STOP_BUTTON, STRIP, STRIP_HEIGHT_SHOWN, Settings, Tonelark)
from screen import bands, is_black, is_green, is_ink, write_ppm
from waiting import CheckFailed, check, stays_true, wait_until

MAIN_TITLE = "^Tonelark$"
BROWSE_TITLE = "^Browse for Folder$"

# Bounds on the waits. Generous: the program is a Debug build on a shared machine.
START_TIMEOUT = 20
UI_TIMEOUT = 5
SOUND_TIMEOUT = 10
# An absence has no event to wait for; this is how long it must last.
QUIET_PERIOD = 0.5
TYPE_AHEAD_PAUSE = 0.6

# Device bytes of silence that mean a sound has ended: at least a quarter second of
# 32-bit float stereo at any usual rate, far longer than any pause inside the tones.
ENDED_SILENCE = 96 * 1024


class Step:
    def __init__(self, name, action):
        self.name = name
        self.action = action


class Traces:
    """The green traces on the waveform strip, seen as bands of rows holding green."""

    def __init__(self, image):
        # Look inside the strip's frame only.
        inner = image.crop(3, 3, image.width - 6, image.height - 6)
        self.height = inner.height
        self.middle = inner.height // 2
        self.green = inner.count(is_green)
        self.black = inner.count(is_black)
        self.area = inner.width * inner.height
        self.bands = bands(inner.rows_with(is_green, minimum=3))

    def __repr__(self):
        return (f"<{len(self.bands)} trace(s) at rows {self.bands} of {self.height}, "
                f"{self.green} green and {self.black} black of {self.area} pixels>")

    def empty(self):
        return self.green == 0 and self.black >= 0.95 * self.area

    def green_on_black(self):
        return self.green >= 100 and self.black >= 0.2 * self.area and \
            self.green + self.black >= 0.98 * self.area

    def one_trace(self):
        """One trace across the middle, as a file with one channel draws it."""
        return self.green_on_black() and len(self.bands) == 1 and \
            self.bands[0][0] < self.middle < self.bands[0][1]

    def two_traces(self, upper_flat=False):
        """An upper trace above the middle and a lower one below it, as a file with two
        channels draws them; with upper_flat the upper one is a level line (silence)."""
        if not self.green_on_black() or len(self.bands) != 2:
            return False
        (upper_top, upper_bottom), (lower_top, lower_bottom) = self.bands
        upper_rows = upper_bottom - upper_top + 1
        lower_rows = lower_bottom - lower_top + 1
        upper_ok = upper_rows <= 3 if upper_flat else upper_rows >= 6
        return upper_bottom < self.middle < lower_top and upper_ok and lower_rows >= 6


class Session:
    """One run of the suite: the workspace, the fixtures and the program's lifetimes."""

    def __init__(self, binary, workspace, desktop, dnd_peer=None, desktop_entry=None):
        self.binary = binary
        self.desktop_entry = desktop_entry
        self.workspace = workspace
        self.desktop = desktop
        self.home = os.path.join(workspace, "home")
        self.config_home = os.path.join(workspace, "config")
        self.runtime_dir = os.path.join(workspace, "runtime")
        self.browsed = os.path.join(workspace, "sounds")
        # Chosen in the folder dialog by walking its tree down from the root volume.
        self.chosen = os.path.join(self.home, "chosen-sounds")
        # A folder that only a drop opens.
        self.dropped = os.path.join(workspace, "dropped")
        self.audio = DiskAudio(os.path.join(workspace, "heard.raw"))
        self.settings = Settings(self.config_home)
        self.program = None
        self.window = None
        self.window_geometry = None
        self.play_bytes = None
        self.peer = DndPeer(dnd_peer, desktop.display, self.runtime_dir,
                            os.path.join(workspace, "dnd-peer.log")) if dnd_peer else None

    # --- Set-up and tear-down ---------------------------------------------------------

    def prepare(self):
        for folder in (self.home, self.config_home):
            os.makedirs(folder)
        os.makedirs(self.runtime_dir, mode=0o700)
        wavfixtures.write_all(wavfixtures.BROWSED, self.browsed)
        wavfixtures.write_all(wavfixtures.CHOSEN, self.chosen)
        wavfixtures.write_all(wavfixtures.CHOSEN, self.dropped)
        self.settings.write_default_path(self.browsed)

    def start_program(self, arguments=(), log_name="tonelark.log"):
        self.program = Tonelark(self.binary, self.desktop.display, self.home, self.config_home,
                                self.runtime_dir, self.audio.path,
                                os.path.join(self.workspace, log_name))
        self.program.start(arguments)
        self.window = wait_until(self._main_window, START_TIMEOUT,
                                 "a visible window titled \"Tonelark\"")
        self.window_geometry = wait_until(lambda: self.desktop.geometry(self.window),
                                          UI_TIMEOUT, "the window's geometry")
        self.focus_main_window()

    def _main_window(self):
        if not self.program.running():
            raise CheckFailed(f"the program ended with status {self.program.process.returncode}"
                              f" before showing its window:\n{self.program.log_tail()}")
        found = self.desktop.visible_windows(MAIN_TITLE, pid=self.program.pid)
        return found[0] if len(found) == 1 else None

    def stop_program(self):
        if self.peer is not None:
            self.peer.stop()
        if self.program is not None:
            self.program.stop()

    def save_screen(self, name):
        """Keeps a picture of the main window for a person to look at after a failure."""
        if self.window is None:
            return None
        try:
            path = os.path.join(self.workspace, f"{name}.ppm")
            write_ppm(self.desktop.screenshot(self.window), path)
            return path
        except Exception:  # the window may be gone; the failure itself matters more
            return None

    # --- What a person sees -----------------------------------------------------------

    def menu_bar_height(self):
        return self.window_geometry[3] - CLIENT_HEIGHT

    def strip(self):
        x, y, width, height = STRIP
        shot = self.desktop.screenshot(self.window)
        return Traces(shot.crop(x, self.menu_bar_height() + y, width, height))

    def play_picture_is_black(self):
        """The Play button's triangle is drawn black while the button is enabled and
        grey while it is disabled."""
        x, y, width, height = PLAY_BUTTON
        face = self.desktop.screenshot(self.window).crop(
            x + 4, self.menu_bar_height() + y + 4, width - 8, height - 8)
        return face.count(is_black) >= 20

    def wait_for_strip(self, condition, what):
        seen = []

        def looks_right():
            traces = self.strip()
            seen[:] = [traces]
            return condition(traces)

        try:
            wait_until(looks_right, UI_TIMEOUT, what)
        except CheckFailed as failure:
            raise CheckFailed(f"{failure}; the strip shows {seen[0] if seen else 'nothing'}")

    def other_tonelark_windows(self):
        return [w for w in self.desktop.visible_windows(MAIN_TITLE, pid=self.program.pid)
                if w != self.window]

    def read_message(self, box):
        """Reads a message box's text as a person can copy it: a triple click on its
        first line of text selects that line."""
        shot = wait_until(lambda: (image := self.desktop.screenshot(box)) and
                          image.rows_with(is_ink) and image, UI_TIMEOUT,
                          "the message box to show its text")
        top, bottom = bands(shot.rows_with(is_ink))[0]
        line = (top + bottom) // 2
        left = next(x for x in range(shot.width) if is_ink(shot.pixel(x, line)))
        self.desktop.click(box, left + 1, line, times=3)
        try:
            return wait_until(self.desktop.selected_text, UI_TIMEOUT,
                              "the message text to be selected")
        except CheckFailed:
            return ""

    def focus_main_window(self):
        self.desktop.focus(self.window)
        wait_until(lambda: self.desktop.focused_window() == self.window, UI_TIMEOUT,
                   "the keyboard focus on the main window")

    def press(self, *keys):
        self.desktop.keys(*keys)

    # --- Steps ------------------------------------------------------------------------

    def steps(self):
        return [
            Step("the window appears with its caption and designed size", self.window_appears),
            Step("keyboard selections draw one trace for mono and two for stereo files",
                 self.selections_draw_traces),
            Step("a .wav file that is not a WAV gives one message box", self.not_a_wave_message),
            Step("with All Sound Files off, a folder of mixed files lists only the .wav files",
                 self.only_wave_files_listed),
            Step("AutoPlay plays a selection once", self.autoplay_plays_once),
            Step("Loop repeats the sound and Stop ends it", self.loop_then_stop),
            Step("Show Graph hides the strip and shows it again", self.show_graph),
            Step("Default Folder writes the folder chosen in its dialog", self.default_folder),
            *([Step("a file dragged out of the list reaches another program as a file URL",
                    self.drag_file_out),
               Step("a WAV file dropped on the window opens its folder and is drawn",
                    self.drop_file_in)] if self.peer else []),
            Step("Exit ends the program with status 0", self.exit_with_status_zero),
            Step("the next start opens the chosen folder", self.restart_opens_chosen_folder),
            Step("a file copied into the folder on show appears, and its Latin-1 name draws "
                 "and plays", self.copied_file_appears_and_plays),
            Step("--version and --help print and end, with no display and no settings",
                 self.information_without_window),
            Step("a WAV file named on the command line, in Latin-1, opens selected and drawn",
                 self.command_line_file),
            Step("a folder named on the command line opens in the lists",
                 self.command_line_folder),
            Step("a path that cannot be opened gives one line on standard error and a normal "
                 "start", self.command_line_bad_path),
        ]

    def window_appears(self):
        self.start_program()
        title = self.desktop.title(self.window)
        check(title == "Tonelark", f"the caption is {title!r}")
        _, _, width, height = self.window_geometry
        # Without a window manager the window is its client area plus the menu bar.
        check(width == CLIENT_WIDTH, f"the window is {width} px wide, not {CLIENT_WIDTH}")
        check(15 <= self.menu_bar_height() <= 60,
              f"the window is {height} px high: a client area of {CLIENT_HEIGHT} px leaves "
              f"{self.menu_bar_height()} px for the menu bar")
        if self.desktop_entry:
            wanted = startup_wm_class(self.desktop_entry)
            seen = self.desktop.window_class(self.window)
            check(seen == wanted, f"the window's class is {seen!r}, the entry's "
                  f"StartupWMClass {wanted!r}")
        traces = self.strip()
        check(traces.empty(), f"the strip is not empty and black at start: {traces}")
        check(not self.play_picture_is_black(), "Play looks enabled before any selection")
        check(self.audio.size() == 0, "sound was written before anything was played")

    def selections_draw_traces(self):
        # The focus starts on the drive list; the file list is the third stop. Its files
        # are listed by name, so each Down selects the next sound file of the fixtures.
        self.press("Tab", "Tab")
        for fixture in wavfixtures.SOUNDS:
            if fixture.channels == 1:
                description, condition = "one trace", Traces.one_trace
            else:
                description, condition = "two traces", Traces.two_traces
            self.press("Down")
            self.wait_for_strip(condition,
                                f"{fixture.name} to draw {description} in green on black")
            wait_until(self.play_picture_is_black, UI_TIMEOUT,
                       f"Play to look enabled after selecting {fixture.name}")
        check(self.audio.size() == 0, "a selection played with AutoPlay off")

    def not_a_wave_message(self):
        self.press("Down")  # the last file, which is not a sound file
        boxes = wait_until(self.other_tonelark_windows, UI_TIMEOUT,
                           "a message box titled \"Tonelark\"")
        check(len(boxes) == 1, f"{len(boxes)} windows titled \"Tonelark\" opened")
        box = boxes[0]
        text = self.read_message(box)
        check(text == "Not a wave file", f"the message box says {text!r}")
        self.press("Return")
        wait_until(lambda: not self.other_tonelark_windows(), UI_TIMEOUT,
                   "the message box to close on Enter")
        check(stays_true(lambda: not self.other_tonelark_windows(), QUIET_PERIOD),
              "a second message box opened")
        check(self.strip().empty(), "the strip still shows a picture after a failed load")
        self.focus_main_window()

    def only_wave_files_listed(self):
        # The last .wav file is selected; the files of other kinds sort after it. Were any
        # listed, End would select it and load it: a message box or a picture would show.
        self.press("End")
        check(stays_true(lambda: not self.other_tonelark_windows() and self.strip().empty(),
                         QUIET_PERIOD),
              "End selected an entry past the last .wav file")
        self.focus_main_window()

    def autoplay_plays_once(self):
        check(self.audio.size() == 0, "sound was written before anything was played")
        self.press("ctrl+a", "Up")  # AutoPlay on, then d-stereo-8bit.wav
        wait_until(lambda: self.audio.sound_after(0), SOUND_TIMEOUT,
                   "sound in the output after an AutoPlay selection")
        heard_at, heard_size = time.monotonic(), self.audio.size()
        self.wait_for_strip(Traces.two_traces, "the selected stereo file's two traces")
        # Played once: the sound ends by itself and silence follows.
        wait_until(lambda: self.audio.silent_tail() >= ENDED_SILENCE, SOUND_TIMEOUT,
                   "the sound to end by itself")
        first = first_sound(self.audio.read(0))
        self.play_bytes = self.audio.last_sound_end() - first
        ended_at = self.audio.last_sound_end()
        self._wait_for_growth(ended_at + 2 * self.play_bytes)
        check(not self.audio.sound_after(ended_at), "the sound came back without a request")
        # The driver writes in real time, so its pace turns bytes into seconds.
        pace = (self.audio.size() - heard_size) / (time.monotonic() - heard_at)
        heard = self.play_bytes / pace
        expected = wavfixtures.named("d-stereo-8bit.wav").seconds
        print(f"             heard {heard:.2f} s of a {expected:.2f} s file "
              f"({self.play_bytes} bytes at {pace / 1000:.0f} kB/s)")
        check(0.6 * expected <= heard <= 1.75 * expected,
              f"the sound lasted {heard:.2f} s, the file {expected:.2f} s")

    def _wait_for_growth(self, size):
        wait_until(lambda: self.audio.size() >= size, SOUND_TIMEOUT,
                   f"the output to reach {size} bytes")

    def loop_then_stop(self):
        start = self.audio.size()
        self.press("ctrl+l", "Up")  # Loop on, then c-stereo-16bit.wav, played at once
        wait_until(lambda: self.audio.sound_after(start), SOUND_TIMEOUT,
                   "sound after a looped selection")
        sound_start = start + first_sound(self.audio.read(start))
        # Still sounding three plays later, with no silence in between worth the name.
        beyond = sound_start + 3 * self.play_bytes
        wait_until(lambda: self.audio.sound_after(beyond), SOUND_TIMEOUT,
                   "the looped sound to go on beyond three plays of the file")
        longest_gap = longest_zero_run(self.audio.read(sound_start, beyond))
        check(longest_gap < self.play_bytes // 8,
              f"the loop fell silent for {longest_gap} bytes on its way")

        x, y, width, height = STOP_BUTTON
        self.desktop.click(self.window, x + width // 2, self.menu_bar_height() + y + height // 2)
        wait_until(lambda: self.audio.silent_tail(beyond) >= ENDED_SILENCE, SOUND_TIMEOUT,
                   "silence after Stop")
        stopped_at = self.audio.last_sound_end(beyond)
        self._wait_for_growth(stopped_at + 2 * self.play_bytes)
        check(not self.audio.sound_after(stopped_at), "sound came back after Stop")
        self.focus_main_window()

    def show_graph(self):
        x, y, width, height = self.window_geometry
        self.press("ctrl+g")
        short = wait_until(
            lambda: (g := self.desktop.geometry(self.window)) and g[3] != height and g,
            UI_TIMEOUT, "the window to change its height")
        check(short == (x, y, width, height - STRIP_HEIGHT_SHOWN),
              f"with the graph hidden the window is at {short}, expected "
              f"{(x, y, width, height - STRIP_HEIGHT_SHOWN)}")
        self.press("ctrl+g")
        tall = wait_until(
            lambda: (g := self.desktop.geometry(self.window)) and g[3] != short[3] and g,
            UI_TIMEOUT, "the window to change its height back")
        check(tall == self.window_geometry,
              f"with the graph shown again the window is at {tall}, expected "
              f"{self.window_geometry}")
        # Nothing is redrawn or loaded: the strip shows again what it held.
        self.wait_for_strip(Traces.two_traces, "the strip to show its picture again")

    def default_folder(self):
        self.press("ctrl+f")
        dialog = wait_until(
            lambda: (found := self.desktop.visible_windows(BROWSE_TITLE, pid=self.program.pid))
            and found[0], UI_TIMEOUT, "the folder dialog")
        self.desktop.focus(dialog)
        self.check_root_item(dialog)
        self.open_in_tree(self.chosen)
        self.press("Return")  # OK is the default button
        wait_until(lambda: not self.desktop.visible_windows(BROWSE_TITLE, pid=self.program.pid),
                   UI_TIMEOUT, "the folder dialog to close on Enter")
        wait_until(lambda: self.settings.default_path() == self.chosen, UI_TIMEOUT,
                   f"the Default Path setting to name {self.chosen}, "
                   f"now {self.settings.default_path()!r}")
        self.focus_main_window()

    def type_ahead(self, name):
        """Types a name into the focused tree, which selects the next item it begins."""
        # Keys typed within Qt's keyboard input interval (400 ms) extend the previous
        # search instead of starting a new one; a person pauses between names too.
        time.sleep(TYPE_AHEAD_PAUSE)
        self.desktop.type_text(name)

    def check_root_item(self, dialog):
        """The tree's root item is "My Computer" and holds the volumes: selected by its
        name, it folds them away and unfolds them again."""
        def ink_lines():
            return len(bands(self.desktop.screenshot(dialog).rows_with(is_ink)))

        self.press("Down")  # from the root to the first volume
        self.type_ahead("My Computer")
        unfolded = wait_until(ink_lines, UI_TIMEOUT, "the folder dialog to show text")
        self.press("Left")
        wait_until(lambda: ink_lines() < unfolded, UI_TIMEOUT,
                   "the volumes to fold away under the item named \"My Computer\"")
        self.press("Right")
        wait_until(lambda: ink_lines() == unfolded, UI_TIMEOUT,
                   "the volumes to show again under \"My Computer\"")

    def open_in_tree(self, folder):
        """Walks the tree from the root volume down to the folder, name by name."""
        names = [name for name in folder.split(os.sep) if name]
        self.type_ahead(os.sep)
        for name in names:
            self.press("Right")  # expand the current folder
            self.type_ahead(name)

    def peer_window(self, title):
        return wait_until(
            lambda: (found := self.desktop.visible_windows(title, pid=self.peer.pid)) and found[0],
            START_TIMEOUT, f"the other program's window titled {title!r}")

    def drag_file_out(self):
        self.peer.start("target")
        target = self.peer_window(TARGET_TITLE)
        x, y, width, _ = FILE_LIST
        entry_y = self.menu_bar_height() + y + FIRST_ENTRY_MIDDLE
        self.desktop.drag(self.window, x + width // 3, entry_y, target, 100, 100)
        drops = wait_until(self.peer.drops, UI_TIMEOUT, "the other program to receive a drop")
        path = os.path.join(self.browsed, wavfixtures.BROWSED[0].name)
        expected = {"uriList": "file://" + urllib.parse.quote(path) + "\r\n", "text": path,
                    "action": 1}  # Qt::CopyAction
        check(drops == [expected], f"the other program received {drops}, expected {[expected]}")
        self.peer.stop()
        self.focus_main_window()

    def drop_file_in(self):
        fixture = wavfixtures.CHOSEN[0]
        self.peer.start("source", os.path.join(self.dropped, fixture.name))
        source = self.peer_window(SOURCE_TITLE)
        x, y, width, height = STRIP
        self.desktop.drag(source, 100, 100, self.window, x + width // 2,
                          self.menu_bar_height() + y + height // 2)
        self.wait_for_strip(lambda t: t.two_traces(upper_flat=True),
                            f"the dropped {fixture.name} to draw a flat upper trace over a full "
                            "lower one")
        self.peer.stop()
        check(self.settings.default_path() == self.chosen,
              f"after the drop the Default Path names {self.settings.default_path()!r}")
        self.focus_main_window()

    def exit_with_status_zero(self):
        self.press("ctrl+x")
        status = self.program.wait_for_exit(UI_TIMEOUT)
        check(status == 0, f"the program ended with status {status}")
        check(not self.desktop.visible_windows(MAIN_TITLE), "a Tonelark window is still shown")
        self.window = None

    def restart_opens_chosen_folder(self):
        self.start_program()
        self.press("Tab", "Tab", "Down")
        self.wait_for_strip(lambda t: t.two_traces(upper_flat=True),
                            "the chosen folder's one file to draw a flat upper trace over a "
                            "full lower one")
        self.press("ctrl+x")
        status = self.program.wait_for_exit(UI_TIMEOUT)
        check(status == 0, f"the program ended with status {status}")
        self.window = None

    def copied_file_appears_and_plays(self):
        # A new process writes its sound from the start of the output file.
        if os.path.exists(self.audio.path):
            os.remove(self.audio.path)
        self.start_program()
        self.press("Tab", "Tab")
        # Written elsewhere, then moved in under a name that is not UTF-8, as a copy from
        # an old archive would be.
        written = wavfixtures.Tone("arriving.wav", 1, 16, 22050, 0.4, [440]).write(
            self.workspace)
        os.rename(written, os.fsencode(self.chosen) + b"/caf\xe9.wav")
        check(stays_true(lambda: self.strip().empty(), QUIET_PERIOD),
              "the strip drew something when a file arrived")
        time.sleep(1.0)  # the lists follow the disk within a second
        # The file list's current row is still the file it had; Home goes to the first
        # row, where "caf\xE9.wav" sorts before "only-lower-channel.wav".
        self.press("Home")
        self.wait_for_strip(Traces.one_trace, "the arrived mono file to draw one trace")
        self.press("Return")  # plays like a double click
        wait_until(lambda: self.audio.sound_after(0), SOUND_TIMEOUT,
                   "sound from the file with the Latin-1 name")
        self.press("ctrl+x")
        status = self.program.wait_for_exit(UI_TIMEOUT)
        check(status == 0, f"the program ended with status {status}")
        self.window = None


    # --- The command line -------------------------------------------------------------

    def information_without_window(self):
        program = Tonelark(self.binary, self.desktop.display, self.home, self.config_home,
                           self.runtime_dir, self.audio.path, os.devnull)
        before = os.listdir(self.config_home)
        for arguments, expected in ((["--version"], "Tonelark 1.0.9\n"),
                                    (["--help"], "Usage: tonelark [FOLDER | FILE.wav]\n")):
            status, out, err = program.run_to_end(arguments, START_TIMEOUT)
            check(status == 0, f"{arguments} ended with status {status}: {err!r}")
            check(out.startswith(expected), f"{arguments} printed {out!r}")
        check(os.listdir(self.config_home) == before,
              f"the settings folder changed: {os.listdir(self.config_home)}")

    def _end_program(self):
        self.press("ctrl+x")
        status = self.program.wait_for_exit(UI_TIMEOUT)
        check(status == 0, f"the program ended with status {status}")
        self.window = None

    def command_line_file(self):
        self.start_program([os.fsencode(self.chosen) + b"/caf\xe9.wav"])
        self.wait_for_strip(Traces.one_trace, "the named mono file to draw one trace")
        wait_until(self.play_picture_is_black, UI_TIMEOUT, "Play to look enabled")
        check(self.settings.default_path() == self.chosen,
              f"the Default Path now names {self.settings.default_path()!r}")
        self._end_program()

    def command_line_folder(self):
        self.start_program([self.browsed])
        # The second file of the folder named, a mono one; in the default folder it would
        # be a stereo file.
        self.press("Tab", "Tab", "Down", "Down")
        self.wait_for_strip(Traces.one_trace, "the named folder's second file to draw one trace")
        self._end_program()

    def command_line_bad_path(self):
        missing = os.fsencode(self.workspace) + b"/gone/caf\xe9.wav"
        self.start_program([missing], log_name="bad-path.log")
        # The default folder, as at any start: its second file is the stereo one.
        self.press("Tab", "Tab", "Down", "Down")
        self.wait_for_strip(lambda t: t.two_traces(upper_flat=True),
                            "the default folder's stereo file to draw a flat upper trace")
        with open(os.path.join(self.workspace, "bad-path.log"), "rb") as log:
            lines = [line for line in log.read().splitlines() if line.startswith(b"tonelark: ")]
        check(len(lines) == 1 and missing in lines[0],
              f"standard error holds {lines}, not one line naming {missing!r}")
        self._end_program()

def startup_wm_class(entry_path):
    with open(entry_path, encoding="utf-8") as entry:
        for line in entry:
            if line.startswith("StartupWMClass="):
                return line.split("=", 1)[1].strip()
    return None


def first_sound(data):
    return re.search(rb"[^\0]", data).start()


def longest_zero_run(data):
    return max((len(run) for run in re.findall(rb"\0+", data)), default=0)
