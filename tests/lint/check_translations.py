#!/usr/bin/env python3
"""The translations are complete and up to date with the sources.

Usage: check_translations.py LUPDATE LRELEASE SOURCE_DIR GENERATED_DIR WORK_DIR

lupdate reads the window's sources into copies of the .ts files (the files themselves are
left alone): a text that is new in the sources comes out unfinished and a text the sources
no longer have comes out vanished, and either fails here. lrelease then compiles each file
and must report no unfinished translation. Fails with the texts at fault.
"""
import pathlib
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET


def untranslated(ts_file):
    faults = []
    for context in ET.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            kind = message.find("translation").get("type")
            if kind is not None or not (message.findtext("translation") or ""):
                faults.append(f"{name}: {message.findtext('source')!r} ({kind or 'empty'})")
    return faults


def main():
    lupdate, lrelease, source_dir, generated_dir, work_dir = sys.argv[1:6]
    source = pathlib.Path(source_dir)
    work = pathlib.Path(work_dir)
    shutil.rmtree(work, ignore_errors=True)
    work.mkdir(parents=True)
    ts_files = sorted((source / "src/app/translations").glob("tonelark_*.ts"))
    if len(ts_files) < 7:
        print(f"expected 7 languages, found {[f.name for f in ts_files]}")
        return 1
    failed = False
    for ts_file in ts_files:
        copy = work / ts_file.name
        shutil.copyfile(ts_file, copy)
        subprocess.run([lupdate, "-silent", "-locations", "none", "-I", str(source / "src"),
                        "-I", generated_dir, str(source / "src/app"), "-ts", str(copy)],
                       check=True)
        faults = untranslated(copy)
        released = subprocess.run([lrelease, str(ts_file), "-qm", str(work / "out.qm")],
                                  check=True, capture_output=True, text=True).stdout
        counts = re.search(r"Generated (\d+) translation\(s\) \((\d+) finished and (\d+) "
                           r"unfinished\)", released)
        print(f"{ts_file.name}: {released.strip().splitlines()[-1]}")
        if counts is None or counts.group(3) != "0" or counts.group(1) == "0":
            faults.append("lrelease: " + released.strip())
        if faults:
            failed = True
            print(f"{ts_file.name} is not complete and up to date:")
            for fault in faults:
                print("    " + fault)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
