"""Quitting ends the application, whatever its work and its folder watcher wait for on a share that stopped
answering."""

import os
import shutil
import signal
import subprocess
import sys
import time
import unittest
from pathlib import Path

from driver import programs
from driver.journey import Journey
from driver.waiting import wait_for

OWN_MOUNTS = "KORVANE_OWN_MOUNTS"
# Read before the desktop replaces the environment.
IN_OWN_MOUNTS = OWN_MOUNTS in os.environ
# Of a thread that waits for a FUSE server to answer.
WAITING_FOR_FUSE = "request_wait_answer"


def waiting_threads(pid):
    """The names of the threads of the process that wait for a FUSE server."""
    names = set()
    for task in Path(f"/proc/{pid}/task").iterdir():
        try:
            if (task / "wchan").read_text() == WAITING_FOR_FUSE:
                names.add((task / "comm").read_text().strip())
        except OSError:
            pass
    return names


@unittest.skipUnless(os.geteuid() == 0, "Mounting a FUSE server needs root.")
class StoppedShare(Journey):
    def setUp(self):
        # The test runs again in a mount and process namespace of its own, where the server ends with it.
        if IN_OWN_MOUNTS:
            super().setUp()

    def test_quitting_ends_while_the_scan_and_the_watcher_wait(self):
        if not IN_OWN_MOUNTS:
            test = f"{__name__}.{type(self).__name__}.{self._testMethodName}"
            command = ["unshare", "--mount", "--pid", "--fork", "--mount-proc", sys.executable, "-B", "-m"]
            again = subprocess.run([*command, "unittest", test], env=dict(os.environ, **{OWN_MOUNTS: "1"}))
            self.assertEqual(again.returncode, 0)
            return

        server = self.home / "server"
        share = self.home / "share"
        share.mkdir()
        for name in ("Music/song.ogg", "Music/Old/song.ogg"):
            self.write(f"server/{name}", "la la la")
        bindfs = self.enterContext(subprocess.Popen(["bindfs", "-f", server, share]))
        self.addCleanup(bindfs.terminate)
        self.addCleanup(bindfs.send_signal, signal.SIGCONT)
        wait_for("the share", lambda: share.stat().st_dev != server.stat().st_dev)

        variables = {}
        if programs.SANITIZED:
            # LeakSanitizer stops every thread at the end, and one that the stopped server holds never stops.
            variables["ASAN_OPTIONS"] = ":".join(
                filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"])
            )
        for way in ("Ctrl+Q", "SIGTERM"):
            print("Quitting by", way, flush=True)
            with self.launch(**variables) as app:
                app.scan("Exact contents", share / "Music")
                app.window.find("Select 1 extra copy")
                app.watch_folders()

                bindfs.send_signal(signal.SIGSTOP)
                # What the share has not yet told waits, for the new watcher as for the new scan.
                self.write("server/Music/New/song.ogg", "la la la")
                app.window.click("Rescan")
                wait_for(
                    "the scan and the watcher to wait on the share",
                    lambda: {"korvane.worker", "folder-watcher"} <= waiting_threads(app.process.pid),
                )

                quitting = time.monotonic()
                if way == "SIGTERM":
                    app.process.terminate()
                    app.await_end()
                else:
                    app.quit()
                took = time.monotonic() - quitting
                print(f"It ended {took:.1f} s after it was asked to", flush=True)
                self.assertLess(took, 10)
            bindfs.send_signal(signal.SIGCONT)
            shutil.rmtree(server / "Music/New")
