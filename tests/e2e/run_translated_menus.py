#!/usr/bin/env python3
"""The built tonelark's menus in each language, read as a screen reader reads them.

Usage: run_translated_menus.py [--keep] /path/to/tonelark

Starts a private accessibility bus (atspi.py) on a private Xvfb, then the program under
each language's locale, and reads every menu item through the accessibility tree: in the
C and English locales the menus read as they always have; in every other language each
title and item reads as its translation in src/app/translations (access keys aside), none
is left in English; the keys read in the bus's portable form ("Ctrl+X") in every language.
Ends every process it started, by its id.
"""

import os
import sys
import xml.etree.ElementTree as ET

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import atspi  # noqa: E402
from privatex import main_on_private_x, report  # noqa: E402
from program import Tonelark  # noqa: E402
from waiting import CheckFailed  # noqa: E402

TRANSLATIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src",
                            "app", "translations")
LOCALE_VARIABLES = ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")
ENGLISH = [("&File", "Find &Sounds...", "Ctrl+K"),
           ("&File", "E&xit", "Ctrl+X"),
           ("&Options", "Default &Folder...", "Ctrl+F"),
           ("&Options", "Always on &Top", "Ctrl+T"),
           ("&Options", "Show &Graph", "Ctrl+G"),
           ("&Options", "&AutoPlay", "Ctrl+A"),
           ("&Options", "&Loop", "Ctrl+L"),
           ("&Options", "All &Sound Files", "Ctrl+S"),
           ("&Help", "&About", "F1")]
# Captions a language writes as English does.
SAME_AS_ENGLISH = {"fr": {"&Options"}, "it": {"&File"}}
LANGUAGES = ["de", "es", "fr", "it", "ja", "pt_BR", "zh_CN"]


def read(caption):
    """A caption as the accessibility tree gives it: without its access-key marker."""
    return caption.replace("&&", "\0").replace("&", "").replace("\0", "&")


def window_translations(language):
    tree = ET.parse(os.path.join(TRANSLATIONS, f"tonelark_{language}.ts"))
    for context in tree.getroot().iter("context"):
        if context.findtext("name") == "tonelark::frmPlay":
            return {m.findtext("source"): m.findtext("translation")
                    for m in context.iter("message")}
    return {}


def expected_menus(language):
    if language is None:
        return [(read(t), read(i), k) for t, i, k in ENGLISH]
    words = window_translations(language)
    return [(read(words[t]), read(words[i]), k) for t, i, k in ENGLISH]


def menus_under(binary, workspace, desktop, bus, environment, index):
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
    program.env.update(bus.environment())
    program.start()
    try:
        return atspi.menu_texts(atspi.application(program.pid))
    finally:
        program.stop()


def run(binary, workspace, desktop):
    cases = [({"LANG": "C"}, None), ({"LANG": "en_US.UTF-8"}, None)]
    cases += [({"LANG": f"{language}.UTF-8"}, language) for language in LANGUAGES]
    bus = atspi.AccessibilityBus(workspace, desktop.display)
    faults = []
    try:
        bus.start()
        for index, (environment, language) in enumerate(cases):
            shown = " ".join(f"{k}={v}" for k, v in environment.items())
            try:
                items = menus_under(binary, workspace, desktop, bus, environment, index)
            except CheckFailed as failure:
                faults.append(f"{shown}: {failure}")
                continue
            print(f"{shown}: {items}")
            if items != expected_menus(language):
                faults.append(f"{shown}: the menus read {items}, not {expected_menus(language)}")
            if language is not None:
                same = SAME_AS_ENGLISH.get(language, set())
                english = expected_menus(None)
                for (title, item, _), (en_title, en_item, _), (raw_title, raw_item, _) in zip(
                        items, english, ENGLISH):
                    if title == en_title and raw_title not in same:
                        faults.append(f"{shown}: the menu {title!r} is still English")
                    if item == en_item and raw_item not in same:
                        faults.append(f"{shown}: the item {item!r} is still English")
    finally:
        bus.stop()
    return report("translated menus", faults)


def main():
    return main_on_private_x(__doc__.splitlines()[0], "translated menus", "translated-menus",
                             ("Xvfb", "dbus-daemon", atspi.BUS_LAUNCHER), run)


if __name__ == "__main__":
    sys.exit(main())
