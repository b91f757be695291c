"""What the lint scripts share: how a check reports what it found wrong."""


def report(failures):
    """Prints each failure on a line of its own; returns the script's exit status."""
    for failure in failures:
        print(f"FAILED: {failure}")
    return 1 if failures else 0
