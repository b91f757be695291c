#!/usr/bin/env python3
"""Builds the Debian package exactly as `make package` does (the `package` workflow
preset) and checks it as Debian would: lintian with no error and no warning, runtime
dependencies found by dpkg-shlibdeps, and the files a desktop and a packager look for.

Usage: check_package.py SOURCE_DIR VERSION
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
from checks import report  # noqa: E402

# What the package must hold, by path; the icons where dpkg's icon-cache trigger sees them.
EXPECTED_FILES = [
    "./usr/bin/tonelark",
    "./usr/share/applications/org.tonelark.Tonelark.desktop",
    "./usr/share/metainfo/org.tonelark.Tonelark.metainfo.xml",
    "./usr/share/icons/hicolor/48x48/apps/org.tonelark.Tonelark.png",
    "./usr/share/icons/hicolor/256x256/apps/org.tonelark.Tonelark.png",
    "./usr/share/man/man1/tonelark.1.gz",
    "./usr/share/doc/tonelark/copyright",
    "./usr/share/doc/tonelark/changelog.gz",
    "./usr/share/doc/tonelark/changelog.Debian.gz",
]
# Libraries the program and its player module link, by the packages that hold them.
EXPECTED_DEPENDS = ["libqt6widgets6", "libsdl2-2.0-0", "libsndfile1", "libsoxr0"]


def run(args, **kwargs):
    print("$ " + " ".join(args), flush=True)
    return subprocess.run(args, check=False, text=True, capture_output=True, **kwargs)


def main():
    source_dir, version = sys.argv[1:3]
    failures = []

    built = run(["cmake", "--workflow", "--preset", "package"], cwd=source_dir)
    if built.returncode != 0:
        print(built.stdout + built.stderr)
        print("FAILED: the package workflow")
        return 1
    arch = run(["dpkg", "--print-architecture"]).stdout.strip()
    deb = os.path.join(source_dir, "build", "package", f"tonelark_{version}-1_{arch}.deb")
    if not os.path.isfile(deb):
        print(f"FAILED: {deb} was not made")
        return 1

    # Errors and warnings fail; overrides (each with its reason) are honoured.
    lint = run(["lintian", "--fail-on", "error,warning", "--display-info", deb])
    print(lint.stdout + lint.stderr)
    if lint.returncode != 0:
        failures.append(f"lintian reports errors or warnings (status {lint.returncode})")

    contents = run(["dpkg-deb", "--contents", deb]).stdout
    paths = {line.split()[-1] for line in contents.splitlines() if line.strip()}
    for path in EXPECTED_FILES:
        if path not in paths:
            failures.append(f"the package lacks {path}")

    depends = run(["dpkg-deb", "--field", deb, "Depends"]).stdout
    print(f"Depends: {depends.strip()}")
    for package in EXPECTED_DEPENDS:
        if package not in depends:
            failures.append(f"Depends lacks {package}")

    # Qt's own dialog texts in the user's language come from the system's Qt translations.
    recommends = run(["dpkg-deb", "--field", deb, "Recommends"]).stdout
    print(f"Recommends: {recommends.strip()}")
    if "qt6-translations-l10n" not in recommends:
        failures.append("Recommends lacks qt6-translations-l10n")

    return report(failures)


if __name__ == "__main__":
    sys.exit(main())
