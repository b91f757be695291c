#!/usr/bin/env python3
"""Installs the build under several prefixes and checks the desktop entry's command in
each: under /usr the bare program name, found on every PATH; under any other prefix the
installed executable's full path, quoted as freedesktop.org's desktop entry rules say when the
path holds a reserved character, so that the entry launches whether or not the prefix's
bin folder is on the session's PATH. Each entry passes desktop-file-validate too. And an
install into a prefix whose icon theme keeps a cache brings that cache up to date, so that
the desktop finds the new icon.

Usage: check_desktop_command.py BUILD_DIR WORK_DIR
"""

import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
from checks import report  # noqa: E402

ENTRY = os.path.join("share", "applications", "org.tonelark.Tonelark.desktop")


def unescape_string(value):
    """The value of a string key: \\s, \\n, \\t, \\r and \\\\ stand for their characters."""
    out, i = [], 0
    while i < len(value):
        if value[i] == "\\" and i + 1 < len(value):
            out.append({"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}.get(
                value[i + 1], "\\" + value[i + 1]))
            i += 2
        else:
            out.append(value[i])
            i += 1
    return "".join(out)


def exec_arguments(value):
    """The arguments of an Exec value: split on spaces outside double quotes; inside them
    \\ escapes ", `, $ and \\; %% stands for %."""
    args, current, quoted, i, started = [], [], False, 0, False
    while i < len(value):
        c = value[i]
        if quoted:
            if c == "\\" and i + 1 < len(value) and value[i + 1] in '"`$\\':
                current.append(value[i + 1])
                i += 1
            elif c == '"':
                quoted = False
            else:
                current.append(c)
        elif c == '"':
            quoted, started = True, True
        elif c == " ":
            if started or current:
                args.append("".join(current))
            current, started = [], False
        else:
            current.append(c)
        i += 1
    if started or current:
        args.append("".join(current))
    return [arg.replace("%%", "%") for arg in args]


def exec_value(entry_path):
    with open(entry_path, encoding="utf-8") as entry:
        for line in entry:
            if line.startswith("Exec="):
                return line[len("Exec="):].rstrip("\n")
    return None


def install(build_dir, prefix, destdir=None):
    env = dict(os.environ)
    env.pop("DESTDIR", None)
    if destdir:
        env["DESTDIR"] = destdir
    done = subprocess.run(["cmake", "--install", build_dir, "--prefix", prefix], env=env,
                          capture_output=True, text=True, check=False)
    if done.returncode != 0:
        raise RuntimeError(f"install to {prefix} failed:\n{done.stdout}{done.stderr}")


def check_icon_cache(build_dir, prefix):
    theme = os.path.join(prefix, "share", "icons", "hicolor")
    # A theme with another program's icon and its cache, as a desktop's /usr has.
    os.makedirs(os.path.join(theme, "16x16", "apps"))
    with open(os.path.join(theme, "16x16", "apps", "other.png"), "wb") as icon:
        icon.write(b"\x89PNG\r\n\x1a\n")  # the cache records names, not pictures
    subprocess.run(["gtk-update-icon-cache", "--quiet", "--ignore-theme-index", theme],
                   check=True)
    install(build_dir, prefix)
    with open(os.path.join(theme, "icon-theme.cache"), "rb") as cache:
        if b"org.tonelark.Tonelark" not in cache.read():
            return [f"the icon cache of {theme} was not brought up to date"]
    return []


def main():
    build_dir, work_dir = sys.argv[1:3]
    shutil.rmtree(work_dir, ignore_errors=True)
    os.makedirs(work_dir)
    failures = []
    staged = os.path.join(work_dir, "staged")
    cases = [
        ("/usr, staged as a package is", "/usr", staged, "tonelark"),
        ("a plain prefix", os.path.join(work_dir, "local"), None, None),
        ("a prefix with reserved characters", os.path.join(work_dir, "my \"odd\" $HOME `x` 100%"),
         None, None),
    ]
    try:
        for name, prefix, destdir, want in cases:
            install(build_dir, prefix, destdir)
            root = (destdir or "") + prefix
            entry = os.path.join(root, ENTRY)
            value = exec_value(entry)
            args = exec_arguments(unescape_string(value or ""))
            program = want or os.path.join(prefix, "bin", "tonelark")
            print(f"{name}: Exec={value} -> {args}")
            if args != [program, "%f"]:
                failures.append(f"{name}: Exec={value!r} runs {args}, not [{program!r}, '%f']")
            if want is None and not os.access(program, os.X_OK):
                failures.append(f"{name}: {program} is not an installed executable")
            valid = subprocess.run(["desktop-file-validate", entry], capture_output=True,
                                   text=True, check=False)
            if valid.returncode != 0 or valid.stdout.strip() or valid.stderr.strip():
                failures.append(f"{name}: desktop-file-validate: {valid.stdout}{valid.stderr}")
        failures += check_icon_cache(build_dir, os.path.join(work_dir, "cached"))
    finally:
        shutil.rmtree(work_dir, ignore_errors=True)
    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
