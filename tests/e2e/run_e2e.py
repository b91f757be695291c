#!/usr/bin/env python3
"""End-to-end run of the built tonelark binary on a private X server.

Usage: run_e2e.py [--keep] [--dnd-peer /path/to/tonelark_dnd_peer]
                  [--desktop-entry /path/to/org.tonelark.Tonelark.desktop] /path/to/tonelark

Starts Xvfb, a temporary home with settings that point at generated WAV files, and the
program with SDL's disk audio driver; drives the window with keys and clicks; checks the
window, the strip, the message box, the sound written and the saved setting. Ends every
process it started, by its id, and removes everything it wrote (--keep leaves the
workspace, with logs and a screenshot of a failed step). Exits 0 only if every step passed.
"""

import argparse
import os
import shutil
import signal
import sys
import tempfile
import time
import traceback

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Desktop  # noqa: E402
from suite import Session  # noqa: E402
from waiting import CheckFailed  # noqa: E402
from xserver import XServer  # noqa: E402

REQUIRED_TOOLS = ("Xvfb", "xdotool", "xwininfo", "xprop", "import", "xclip")


class Interrupted(BaseException):
    pass


def end_on_signal(signum, _frame):
    # Turns SIGTERM and friends into an exception, so that the clean-up still runs.
    raise Interrupted(f"interrupted by signal {signum}")


def run_steps(session):
    """Runs the steps in order, stopping at the first failure: later steps build on the
    state the earlier ones leave. Returns (passed, failed, not run)."""
    steps = session.steps()
    passed = 0
    for index, step in enumerate(steps):
        print(f"[ RUN      ] {step.name}", flush=True)
        started = time.monotonic()
        try:
            step.action()
        except CheckFailed as failure:
            outcome = f"{failure}"
        except Exception:
            outcome = "error:\n" + traceback.format_exc()
        else:
            print(f"[       OK ] {step.name} ({time.monotonic() - started:.1f} s)", flush=True)
            passed += 1
            continue
        shot = session.save_screen(f"failed-step-{index + 1}")
        print(f"[  FAILED  ] {step.name}: {outcome}", flush=True)
        if shot:
            print(f"             screenshot: {shot} (kept with --keep)")
        if session.program is not None:
            log = session.program.log_tail()
            if log:
                print("             the program's output ends with:\n" + log)
        return passed, 1, len(steps) - index - 1
    return passed, 0, 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary", help="the built tonelark executable")
    parser.add_argument("--keep", action="store_true",
                        help="leave the temporary workspace behind for inspection")
    parser.add_argument("--dnd-peer", help="the built tonelark_dnd_peer, for the drag steps "
                        "(they are left out without it)")
    parser.add_argument("--desktop-entry", help="the program's desktop entry, whose "
                        "StartupWMClass the window's class must match")
    args = parser.parse_args()

    binary = os.path.abspath(args.binary)
    if not os.access(binary, os.X_OK):
        print(f"e2e: {binary} is not an executable")
        return 1
    missing = [tool for tool in REQUIRED_TOOLS if shutil.which(tool) is None]
    if missing:
        print(f"e2e: missing tools: {', '.join(missing)} (make deps installs them)")
        return 1

    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, end_on_signal)

    started = time.monotonic()
    workspace = tempfile.mkdtemp(prefix="tonelark-e2e-")
    xserver = XServer(os.path.join(workspace, "xvfb.log"))
    session = None
    passed, failed, not_run = 0, 1, 0
    try:
        display = xserver.start()
        print(f"e2e: Xvfb on display {display}, workspace {workspace}", flush=True)
        peer = os.path.abspath(args.dnd_peer) if args.dnd_peer else None
        session = Session(binary, workspace, Desktop(display), dnd_peer=peer,
                          desktop_entry=args.desktop_entry)
        session.prepare()
        passed, failed, not_run = run_steps(session)
    except Interrupted as stop:
        print(f"e2e: {stop}")
    except Exception:
        print("e2e: the suite could not run:\n" + traceback.format_exc())
    finally:
        if session is not None:
            session.stop_program()
        xserver.stop()
        if args.keep:
            print(f"e2e: workspace kept at {workspace}")
        else:
            shutil.rmtree(workspace, ignore_errors=True)

    print(f"e2e: {passed} passed, {failed} failed, {not_run} not run "
          f"({time.monotonic() - started:.1f} s)")
    return 0 if failed == 0 and not_run == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
