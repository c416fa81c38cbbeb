"""Starts the built programs, under a rule that they cannot get round."""

import os
import signal
import socket
import subprocess
from pathlib import Path

import seccomp

# Read before the desktop replaces the environment.
FOLDER = Path(os.environ["KORVANE_PROGRAMS"])
SANITIZED = bool(os.environ.get("KORVANE_SANITIZERS"))

KNOWN_LEAKS = Path(__file__).with_name("known_leaks.txt")


def _forbid_network():
    """The kernel ends a process that asks for anything but a local socket. Unlike a tracer, this leaves the
    sanitizers at work."""
    rules = seccomp.SyscallFilter(seccomp.ALLOW)
    rules.add_rule(seccomp.KILL_PROCESS, "socket", seccomp.Arg(0, seccomp.NE, socket.AF_UNIX))
    rules.load()


def start(name, *arguments, home, variables=None, **streams):
    """`variables` are added to its environment."""
    environment = dict(os.environ, **(variables or {}), HOME=str(home), QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    # Through GLX, Xlib now and then writes "sequence lost" to standard error. EGL does without Xlib.
    environment.update(QT_XCB_GL_INTEGRATION="xcb_egl")
    if SANITIZED:
        environment.update(LSAN_OPTIONS=f"suppressions='{KNOWN_LEAKS}':print_suppressions=0")
        # The OpenGL driver leaks when it is unloaded, after which no suppression can name it.
        environment.update(QT_QUICK_BACKEND="software", QT_XCB_GL_INTEGRATION="none")
    return subprocess.Popen(
        [FOLDER / name, *arguments], env=environment, preexec_fn=_forbid_network, **streams
    )


def describe_end(status):
    if status == -signal.SIGSYS:
        return "was ended for opening a network connection"
    return f"was ended by {signal.Signals(-status).name}" if status < 0 else f"exited with {status}"
