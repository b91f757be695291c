#!/usr/bin/env python3
"""`tonelark --find` and `--favourites` as a shell user meets them: the built program with no
display, no Wayland and no session bus, in a home of its own.

Usage: run_find_command.py /path/to/tonelark

Checks the exit status (0 found, 1 none, 2 an error), that an error is one line on standard
error, that the favourites are printed one path a line or NUL-ended with -0, and that
nothing is made where nothing was asked for.
"""

import os
import sqlite3
import subprocess
import sys
import tempfile


def run(binary, home, *arguments):
    environment = {"PATH": "/usr/bin:/bin", "HOME": home}
    return subprocess.run([binary, *arguments], env=environment, capture_output=True,
                          timeout=60)


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def star(data, paths):
    """Favourites as a second program would have starred them: their file, made here."""
    os.makedirs(data)
    with sqlite3.connect(os.path.join(data, "favourites.sqlite")) as db:
        db.execute("CREATE TABLE favourites(path BLOB PRIMARY KEY, starred INTEGER NOT NULL)"
                   " WITHOUT ROWID")
        for order, path in enumerate(paths):
            db.execute("INSERT INTO favourites VALUES(?, ?)", (path.encode(), order))


def main():
    binary = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="tonelark-find-command-") as home:
        nothing = run(binary, home, "--find", "kick")
        check(nothing.returncode == 2, f"--find with no library folders exited {nothing.returncode}")
        check(nothing.stdout == b"", "--find with no library folders printed something")
        check(nothing.stderr.count(b"\n") == 1 and b"no library folders" in nothing.stderr,
              f"--find's error was not one line: {nothing.stderr!r}")

        refused = run(binary, home, "--find")
        check(refused.returncode == 2 and b"--find needs at least one WORD" in refused.stderr,
              f"--find without a word: {refused.returncode} {refused.stderr!r}")

        none = run(binary, home, "--favourites")
        check(none.returncode == 1 and none.stdout == b"", "--favourites with none starred")
        data = os.path.join(home, ".local", "share", "Tonelark")
        check(not os.path.exists(data), "--favourites made a favourites file")

        star(data, ["/sounds/Snare.wav", "/sounds/Kick 2.wav"])
        favourites = run(binary, home, "--favourites")
        check(favourites.returncode == 0, f"--favourites exited {favourites.returncode}: "
              f"{favourites.stderr!r}")
        check(favourites.stdout == b"/sounds/Kick 2.wav\n/sounds/Snare.wav\n",
              f"--favourites printed {favourites.stdout!r}")
        found = run(binary, home, "--favourites", "-0", "SNARE")
        check(found.stdout == b"/sounds/Snare.wav\0", f"--favourites -0 SNARE: {found.stdout!r}")
    print("find command: ok")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except AssertionError as failure:
        print(f"find command: {failure}")
        sys.exit(1)
