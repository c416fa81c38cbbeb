"""The one way in which a journey lets time pass."""

import time

# Only a failure takes this long. A sanitized build on a busy machine needs a good part of it.
PATIENCE_SECONDS = 120


def wait_for(what, look):
    """Asks `look` until its answer is true, and returns that answer."""
    deadline = time.monotonic() + PATIENCE_SECONDS
    while not (answer := look()):
        if time.monotonic() > deadline:
            raise AssertionError(f"Waited in vain for {what}")
        time.sleep(0.05)
    return answer
