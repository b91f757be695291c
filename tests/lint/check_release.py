#!/usr/bin/env python3
"""The version and its release date are written in several files; this checks that they
agree with the project's: the AppStream release, both changelogs and the package's
Debian revision 1.

Usage: check_release.py SOURCE_DIR VERSION DATE
"""

import datetime
import email.utils
import os
import re
import sys
import xml.etree.ElementTree as ElementTree

sys.dont_write_bytecode = True  # keep the source tree clean
from checks import report  # noqa: E402


def main():
    source_dir, version, date = sys.argv[1:4]
    failures = []

    metainfo = ElementTree.parse(os.path.join(
        source_dir, "src", "app", "desktop", "org.tonelark.Tonelark.metainfo.xml"))
    releases = [(r.get("version"), r.get("date")) for r in metainfo.iter("release")]
    if not releases or releases[0] != (version, date):
        failures.append(f"the metainfo's latest release is {releases[:1]}, not {(version, date)}")

    with open(os.path.join(source_dir, "docs", "changelog.Debian"), encoding="utf-8") as f:
        debian = f.read()
    first = debian.splitlines()[0]
    if not first.startswith(f"tonelark ({version}-1) "):
        failures.append(f"changelog.Debian begins {first!r}, not with version {version}-1")
    signed = re.search(r"^ -- .+?  (.+)$", debian, re.MULTILINE)
    day = email.utils.parsedate_to_datetime(signed.group(1)).date() if signed else None
    if day != datetime.date.fromisoformat(date):
        failures.append(f"changelog.Debian's first entry is dated {day}, not {date}")

    with open(os.path.join(source_dir, "docs", "changelog"), encoding="utf-8") as f:
        upstream = f.readline().strip()
    if upstream != f"Tonelark {version} ({date})":
        failures.append(f"the changelog begins {upstream!r}, not 'Tonelark {version} ({date})'")

    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
