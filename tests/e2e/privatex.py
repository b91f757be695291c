"""A run of its own: a temporary workspace and a private Xvfb, both gone afterwards."""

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
