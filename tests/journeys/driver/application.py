"""The running application, and the steps that several journeys take in it."""

import os
import re
import signal
import tempfile

from driver import desktop, programs
from driver.controls import Control
from driver.waiting import PATIENCE_SECONDS


class Application:
    def __init__(self, home, variables=None):
        self._errors = tempfile.TemporaryFile("w+", errors="replace")
        self.process = programs.start("Korvane", home=home, variables=variables, stderr=self._errors)
        self._scale = float((variables or {}).get("QT_SCALE_FACTOR", 1))
        self.windows = None
        self.window = None
        self.ended = False

    def await_window(self):
        self.windows = Control.of_process(self.process.pid, self._check_alive, self._scale)
        self.window = self.active_window(re.compile("Korvane.*"))

    def await_keyboard(self):
        self.window.wait_for("the main window to get the keyboard", lambda: self.window.active)

    def active_window(self, title):
        window = self.windows.find(title)
        window.wait_for(f"“{title}” to get the keyboard", lambda: window.active)
        return window

    def choose_mode(self, title):
        name = re.compile(title + r"\. .*")
        self.window.click(name)
        self.window.wait_for(title, lambda: self.window.find(name, {"radio button"}).checked)

    def choose_folders(self, prompt, *folders):
        """Answers the chooser that is opening."""
        chooser = self.active_window(prompt)
        for folder in folders:
            chooser.find("Path").type(str(folder))
            desktop.press("ctrl+Return")
            chooser.find("Chosen folders").find(str(folder))
        self.confirm(chooser, prompt)

    def confirm(self, chooser, prompt):
        chooser.click(prompt)
        self.windows.wait_until_gone(prompt)

    def scan(self, mode, *folders):
        self.choose_mode(mode)
        self.window.click("Choose folders")
        self.choose_folders("Scan Folders", *folders)

    def watch_folders(self):
        """Turns on watching from the results, whose scan controls are a turn of the wheel above them."""
        self.window.find("Identical files").turn_wheel(-5)
        self.window.click("Advanced scan settings")
        self.window.click("Watch these folders while Korvane is open")
        watching = self.window.find("Watch these folders while Korvane is open")
        watching.wait_for("the watch to start", lambda: watching.checked)

    def review(self, count):
        """Opens the review of the selection, and returns the sheet."""
        ending = "" if count == 1 else "s"
        self.window.click(f"Review {count} File{ending}…")
        return self.window.find(f"Move {count} file{ending} to Trash?", {"dialog"})

    def open_history(self):
        self.window.click("History")
        return self.window.find("Cleanup history", {"dialog"})

    def quit(self):
        self.await_keyboard()
        desktop.press("ctrl+q")
        self.await_end()

    def await_pause(self):
        self.window.wait_for(
            "a pause", lambda: os.waitid(os.P_PID, self.process.pid, os.WSTOPPED | os.WNOHANG)
        )

    def await_end(self, expected_status=0):
        """The application must end as expected, without a word on standard error."""
        if self.process.wait(PATIENCE_SECONDS) != expected_status or self._error_text():
            self._report_end()
        self.ended = True

    def describe(self):
        """Lines for whoever has to understand a failure."""
        if self.process.poll() is None:
            yield f"Standard error: {self._error_text()}"
            # It may have been paused.
            self.process.send_signal(signal.SIGCONT)
            if self.windows:
                yield from self.windows.wait_for("an outline", lambda: list(self.windows.outline()))

    def close(self):
        self.process.kill()
        self.process.wait()
        self._errors.close()

    def _error_text(self):
        self._errors.seek(0)
        return self._errors.read()

    def _check_alive(self):
        if self.process.poll() is not None:
            self._report_end()

    def _report_end(self):
        end = programs.describe_end(self.process.returncode)
        raise AssertionError(f"Korvane {end}. Its standard error:\n{self._error_text()}")
