"""Child processes that cannot outlive the suite."""

import ctypes
import signal
import subprocess

_PR_SET_PDEATHSIG = 1


def _die_with_parent():
    # Should the suite itself be killed (a CTest timeout sends SIGKILL), the kernel
    # ends the X server and the program too, instead of leaving them behind.
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


def start_child(args, **kwargs):
    return subprocess.Popen(args, preexec_fn=_die_with_parent, **kwargs)


def stop_child(process, grace=5):
    """Ends one child by its process id: SIGTERM, then SIGKILL after `grace` seconds."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(timeout=grace)
    return process.returncode
