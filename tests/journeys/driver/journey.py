"""What every journey starts from: a desktop, an empty home, and an account of any failure."""

import contextlib
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

from driver import desktop
from driver.application import Application


class Journey(unittest.TestCase):
    # Width and height in pixels, the same for every journey in the process.
    screen = "1280x800"

    def setUp(self):
        desktop.enter(self.screen)
        self.home = Path(self.enterContext(tempfile.TemporaryDirectory(prefix="korvane-"))).resolve()
        self.trash = self.home / ".local/share/Trash"

    @contextlib.contextmanager
    def launch(self, **variables):
        """The running application, with those variables added to its environment. Unless the block awaits its
        end, it must quit cleanly afterwards."""
        with contextlib.closing(Application(self.home, variables)) as app:
            try:
                app.await_window()
                yield app
                if not app.ended:
                    app.quit()
            except Exception:
                picture = Path(f"{type(self).__name__}.png").resolve()
                desktop.picture().save(picture)
                print(f"The screen is saved as {picture}", *app.describe(), sep="\n", file=sys.stderr)
                raise

    def write(self, name, contents):
        file = self.home / name
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(contents)
        return file

    def files_in(self, *folders):
        return {path for folder in folders for path in folder.rglob("*") if path.is_file()}

    def trash_list(self):
        """Where the files in the Trash came from, according to a tool that is not ours."""
        listing = subprocess.check_output("trash-list", env=dict(os.environ, HOME=str(self.home)), text=True)
        paths = (Path(line.split(" ", 2)[2]) for line in listing.splitlines())
        # It also lists the Trash of every other volume.
        return {path for path in paths if path.is_relative_to(self.home)}
