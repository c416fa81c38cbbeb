"""A desktop of our own: X server, window manager and session bus, with a mouse and a keyboard."""

import atexit
import contextlib
import functools
import os
import signal
import subprocess
import tempfile
from pathlib import Path

from PIL import ImageGrab

from driver.waiting import wait_for


@functools.cache
def enter(screen="1280x800"):
    """Makes it the desktop of this process and its children, for good: AT-SPI connects only once, so a
    process has one size of screen."""
    cleanup = contextlib.ExitStack()
    atexit.register(cleanup.close)
    folder = cleanup.enter_context(tempfile.TemporaryDirectory(prefix="korvane-", ignore_cleanup_errors=True))

    def start(*command):
        service = subprocess.Popen(
            command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, process_group=0
        )
        cleanup.enter_context(service)
        # The group holds what the service starts in its turn, such as the accessibility bus.
        cleanup.callback(os.killpg, service.pid, signal.SIGTERM)
        return service.stdout

    inherited = {name: value for name, value in os.environ.items() if name.endswith("SAN_OPTIONS")}
    os.environ.clear()
    os.environ.update(inherited, PATH=os.defpath, LANG="C.UTF-8", HOME=folder, XDG_RUNTIME_DIR=folder)

    # Without -r, a key that a busy machine releases late would repeat.
    display = start(
        "Xvfb", "-displayfd", "1", "-screen", "0", f"{screen}x24", "-nolisten", "tcp", "-noreset", "-r"
    )
    os.environ["DISPLAY"] = ":" + display.readline().strip()
    bus = start("dbus-daemon", "--session", "--nofork", "--print-address", f"--address=unix:dir={folder}")
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = bus.readline().strip()
    managed = Path(folder, "managed")
    start("openbox", "--startup", f"touch {managed}")
    wait_for("the window manager", managed.exists)


def _xdotool(*arguments):
    return subprocess.run(
        ["xdotool", *map(str, arguments)], check=True, stdout=subprocess.PIPE, text=True
    ).stdout


def click(x, y):
    _xdotool("mousemove", x, y, "click", 1)


def turn_wheel(x, y, notches):
    """Over the point, as quickly as the X server takes them; a negative number of notches scrolls up."""
    _xdotool("mousemove", x, y, "click", "--repeat", abs(notches), "--delay", 1, 5 if notches > 0 else 4)


def press(keys):
    _xdotool("key", keys)


def type_text(text):
    _xdotool("type", "--delay", 0, "--", text)


def minimise_active_window():
    _xdotool("getactivewindow", "windowminimize", "--sync")


def close_active_window():
    """Returns when the request is on its way to the window, also to one that does not respond."""
    press("alt+F4")
    # The window manager works in order, so it has done the one when it has done the other.
    desktops = int(_xdotool("get_num_desktops")) + 1
    _xdotool("set_num_desktops", desktops)
    wait_for("the window manager", lambda: int(_xdotool("get_num_desktops")) == desktops)


def available_area():
    """Left, top, right and bottom of the area that the window manager leaves to windows."""
    x, y, width, height = map(int, _x11("xprop", "-root", "_NET_WORKAREA").split("=")[1].split(",")[:4])
    return x, y, x + width, y + height


def frame_of_active_window():
    """Left, top, right and bottom of the active window with the frame that the window manager gives it."""
    window = _xdotool("getactivewindow").strip()
    extents = _x11("xprop", "-id", window, "_NET_FRAME_EXTENTS").split("=")[1]
    left, right, top, bottom = map(int, extents.split(","))
    # Unlike xdotool, it does not count the frame twice.
    lines = _x11("xwininfo", "-id", window).splitlines()
    place = dict(line.strip().split(": ", 1) for line in lines if line.startswith("  ") and ": " in line)
    x, y = int(place["Absolute upper-left X"]), int(place["Absolute upper-left Y"])
    return x - left, y - top, x + int(place["Width"]) + right, y + int(place["Height"]) + bottom


def _x11(*command):
    return subprocess.run(command, check=True, stdout=subprocess.PIPE, text=True).stdout


def picture():
    return ImageGrab.grab(xdisplay=os.environ["DISPLAY"])
