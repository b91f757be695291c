#!/usr/bin/env python3
"""The built tonelark in each of its languages, chosen by the locale as a desktop sets it.

Usage: run_languages.py [--keep] /path/to/tonelark

For each locale, starts the program on a private Xvfb with that environment, opens the
About box with F1 and reads its title: the program's own translation must be in use
(English in the C and English locales). Ends every program it started, by its id.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from privatex import main_on_private_x, report  # noqa: E402
from program import Tonelark  # noqa: E402
from waiting import CheckFailed, wait_until  # noqa: E402

START_TIMEOUT = 30
UI_TIMEOUT = 10
LOCALE_VARIABLES = ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")

# The locale's variables, and the About box's title the program must show in it.
CASES = [
    ({"LANG": "C"}, "About Tonelark"),
    ({"LANG": "en_US.UTF-8"}, "About Tonelark"),
    ({"LANG": "de_DE.UTF-8"}, "Über Tonelark"),
    ({"LC_ALL": "fr_FR.UTF-8", "LANG": "de_DE.UTF-8"}, "À propos de Tonelark"),
    ({"LC_MESSAGES": "es_ES.UTF-8"}, "Acerca de Tonelark"),
    ({"LANGUAGE": "ru:it:de", "LANG": "en_GB.UTF-8"}, "Informazioni su Tonelark"),
    ({"LANG": "pt_BR.UTF-8"}, "Sobre o Tonelark"),
    ({"LANG": "ja_JP.UTF-8"}, "Tonelark について"),
    ({"LANG": "zh_CN.UTF-8"}, "关于 Tonelark"),
    # LANGUAGE counts only outside the C locale.
    ({"LANGUAGE": "de", "LANG": "C.UTF-8"}, "About Tonelark"),
]


def about_title(binary, workspace, desktop, environment, index):
    home = os.path.join(workspace, f"home-{index}")
    runtime = os.path.join(workspace, f"runtime-{index}")
    os.makedirs(home)
    os.makedirs(runtime, mode=0o700)
    program = Tonelark(binary, desktop.display, home, os.path.join(home, ".config"), runtime,
                       os.path.join(workspace, f"audio-{index}.raw"),
                       os.path.join(workspace, f"tonelark-{index}.log"))
    for name in LOCALE_VARIABLES:
        program.env.pop(name, None)
    program.env.update(environment)
    program.start()
    try:
        window = wait_until(lambda: desktop.visible_windows("^Tonelark$", program.pid),
                            START_TIMEOUT, "the window")[0]
        desktop.focus(window)
        desktop.keys("F1")
        about = wait_until(
            lambda: [w for w in desktop.visible_windows(".", program.pid) if w != window],
            UI_TIMEOUT, "the About box")[0]
        return desktop.title(about)
    finally:
        program.stop()


def run(binary, workspace, desktop):
    failures = []
    for index, (environment, expected) in enumerate(CASES):
        try:
            title = about_title(binary, workspace, desktop, environment, index)
        except CheckFailed as failure:
            title = f"(none: {failure})"
        shown = " ".join(f"{k}={v}" for k, v in environment.items())
        print(f"{shown}: {title}")
        if title != expected:
            failures.append(f"{shown}: the About box reads {title!r}, not {expected!r}")
    return report("languages", failures)


def main():
    return main_on_private_x(__doc__.splitlines()[0], "languages", "languages",
                             ("Xvfb", "xdotool", "xprop"), run)


if __name__ == "__main__":
    sys.exit(main())
