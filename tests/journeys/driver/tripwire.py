"""Signals a process from within its own file operation, so that no load on the machine can make it late."""

import contextlib
import fcntl
import os


@contextlib.contextmanager
def tripwire(process, signal, event, folder):
    """The kernel sends the signal when the event (a DN_* of fcntl) first befalls a file in the folder."""
    descriptor = os.open(folder, os.O_RDONLY)
    try:
        fcntl.fcntl(descriptor, fcntl.F_SETOWN, process.pid)
        fcntl.fcntl(descriptor, fcntl.F_SETSIG, signal)
        fcntl.fcntl(descriptor, fcntl.F_NOTIFY, event)
        yield
    finally:
        os.close(descriptor)
