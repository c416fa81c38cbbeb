"""A move of 2,000 files in a home with an earlier history, and what must hold however it ends."""

import contextlib
import json
import random
import shutil
import signal
import uuid
from pathlib import Path
from urllib.parse import unquote

from driver.journey import Journey
from driver.tripwire import tripwire

COUNT = 2000


def new_id():
    return str(uuid.uuid4()).upper()


class LargeMove(Journey):
    def setUp(self):
        super().setUp()
        chance = random.Random(0)
        self.contents = [chance.randbytes(100 + 10 * number).hex() for number in range(COUNT)]
        # A folder for each file lets a tripwire pick one. Names repeat, so that they collide in the Trash.
        names = [f"{number:04}/letter {number // 2:04}.txt" for number in range(COUNT)]
        self.kept = [self.write(f"Kept/{name}", text) for name, text in zip(names, self.contents)]
        self.spares = [self.home / "Spare" / name for name in names]

        item = {"id": new_id(), "originalPath": "/earlier.txt", "bytes": 7, "moved": True}
        batch = {"id": new_id(), "date": 700_000_000, "items": [item, item | {"id": new_id()}]}
        self.history_file = self.write(".local/share/Korvane/cleanup-history.json", json.dumps([batch]))

    def history(self):
        return json.loads(self.history_file.read_text())

    def review_the_move(self, app):
        """Starts from every file in its place, and returns the sheet that asks whether to move the spares."""
        shutil.rmtree(self.trash, ignore_errors=True)
        for spare, text in zip(self.spares, self.contents):
            if not spare.exists():
                self.write(spare, text)
        app.scan("Exact contents", self.home / "Kept", self.home / "Spare")
        app.window.click(f"Select {COUNT} extra copies")
        return app.review(COUNT)

    @contextlib.contextmanager
    def paused_move(self, app, review, event, folder):
        """Starts the move, and holds the application still from the event until the end of the block."""
        with tripwire(app.process, signal.SIGSTOP, event, folder):
            review.click("Move to Trash")
            app.await_pause()
        yield
        app.process.send_signal(signal.SIGCONT)

    def check_files(self):
        """Every kept copy is intact, and so is every spare: in its place, or in the Trash with its record.
        Returns the items of the Trash by where they came from."""
        trashed = {}
        for item in self.trash.glob("files/*"):
            record = (self.trash / "info" / f"{item.name}.trashinfo").read_text().splitlines()
            trashed[Path(unquote(record[1].removeprefix("Path=")))] = item
        self.assertEqual(self.files_in(self.home / "Spare"), set(self.spares) - trashed.keys())
        for kept, spare, text in zip(self.kept, self.spares, self.contents):
            for file in (kept, trashed.get(spare, spare)):
                self.assertTrue(file.read_text() == text, f"{file} is damaged")
        return trashed

    def check_recorded(self, earlier, trashed):
        latest, *rest = self.history()
        self.assertTrue(rest == earlier, "The earlier history has changed")
        recorded = {Path(item["originalPath"]): Path(item["trashPath"]) for item in latest["items"]}
        self.assertTrue(len(recorded) == COUNT and recorded == trashed, "The history differs from the Trash")

    @contextlib.contextmanager
    def launch(self):
        """The application must have loaded all of the history."""
        with super().launch() as app:
            total = sum(len(batch["items"]) for batch in self.history())
            history = app.open_history()
            history.find(f"{total} files moved to Trash")
            history.click("Done")
            app.window.wait_until_gone("Cleanup history")
            yield app

    def check_history_loads(self):
        with self.launch():
            pass
