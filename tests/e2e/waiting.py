"""Bounded waiting for a condition, and the failure a check raises."""

import time


class CheckFailed(AssertionError):
    """A check saw something other than what a user should see."""


def wait_until(condition, timeout, what, interval=0.05):
    """Polls condition() until it returns a true value, which is returned.

    Raises CheckFailed naming `what` once `timeout` seconds have passed.
    """
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise CheckFailed(f"waited {timeout:g} s for {what}")
        time.sleep(interval)


def stays_true(condition, duration, interval=0.05):
    """True when condition() holds at every poll for `duration` seconds.

    Only for absences (no second message box, no more sound), which no event announces.
    """
    deadline = time.monotonic() + duration
    while time.monotonic() < deadline:
        if not condition():
            return False
        time.sleep(interval)
    return bool(condition())


def check(condition, message):
    if not condition:
        raise CheckFailed(message)
