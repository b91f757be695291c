"""A run of its own: a temporary workspace and a private Xvfb, both gone afterwards."""

import argparse
import os
import shutil
import tempfile
import traceback

from desktop import Desktop
from xserver import XServer


def run_on_private_x(name, keep, run):
    """Calls run(workspace, desktop) with a fresh workspace and a private Xvfb and returns
    its exit status (1 when it raised). Ends the X server and removes the workspace
    afterwards, unless `keep`. `run` ends whatever it starts itself."""
    workspace = tempfile.mkdtemp(prefix=f"tonelark-{name}-")
    xserver = XServer(os.path.join(workspace, "xvfb.log"))
    try:
        return run(workspace, Desktop(xserver.start()))
    except Exception:
        print(f"{name}: could not run:\n" + traceback.format_exc())
        return 1
    finally:
        xserver.stop()
        if keep:
            print(f"{name}: workspace kept at {workspace}")
        else:
            shutil.rmtree(workspace, ignore_errors=True)


def report(name, faults):
    """Prints each fault, then whether the run passed; gives its exit status."""
    for fault in faults:
        print(f"{name}: {fault}")
    print(f"{name}: " + ("passed" if not faults else "FAILED"))
    return 1 if faults else 0


def main_on_private_x(description, name, workspace_name, tools, run):
    """The command line of a run that takes the program's path (and --keep): checks that
    `tools` are installed, then calls run(binary, workspace, desktop) on a private X
    server. Gives its exit status."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("binary")
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    missing = [tool for tool in tools if shutil.which(tool) is None]
    if missing:
        print(f"{name}: missing {', '.join(missing)} (make deps installs "
              f"{'it' if len(missing) == 1 else 'them'})")
        return 1
    binary = os.path.abspath(args.binary)
    return run_on_private_x(workspace_name, args.keep,
                            lambda workspace, desktop: run(binary, workspace, desktop))
