"""Nothing is lost when the application is killed, at whatever moment of a move.

KORVANE_TEST_ROUNDS asks for more kills than the one of each kind."""

import collections
import contextlib
import os
import random
import time
from fcntl import DN_ACCESS, DN_CREATE, DN_DELETE, DN_MODIFY, DN_RENAME
from pathlib import Path
from signal import SIGKILL

import large_move
from driver.tripwire import tripwire

KINDS_OF_MOMENT = 7
ROUNDS = max(int(os.environ.get("KORVANE_TEST_ROUNDS") or 0), KINDS_OF_MOMENT)

BEFORE = "before the first file moved"
INSIDE = "between the first file and the last"
UNRECORDED = "between the last file and the writing of the history"
AFTER = "after the history was written"


class KilledMove(large_move.LargeMove):
    def kill_at(self, app, review, event, folder):
        with tripwire(app.process, SIGKILL, event, folder):
            review.click("Move to Trash")
            app.await_end(-SIGKILL)

    def kill_after(self, app, review, event, folder, seconds):
        with self.paused_move(app, review, event, folder):
            pass
        time.sleep(seconds)
        app.process.kill()
        app.await_end(-SIGKILL)

    def kill_in_the_trash(self, app, review, folder, event):
        """At the record of the next file, which has not moved yet."""
        with contextlib.ExitStack() as wires:
            with self.paused_move(app, review, DN_DELETE, folder):
                wires.enter_context(tripwire(app.process, SIGKILL, event, self.trash / "info"))
            app.await_end(-SIGKILL)

    def moment(self, number):
        """A way to kill, and its arguments. Each kind comes once; after that, half are timed blindly."""
        chance = random.Random(number)
        first, *_, last = folders = [spare.parent for spare in self.spares]
        data = self.history_file.parent
        timed = (self.kill_after, DN_DELETE, chance.choice(folders), chance.uniform(0, 0.002))
        kinds = [
            (self.kill_at, DN_ACCESS, first),
            (self.kill_at, DN_DELETE, chance.choice(folders[:-1])),
            # A pause takes a moment to catch on, and there must be a next file then.
            (self.kill_in_the_trash, chance.choice(folders[:500]), chance.choice([DN_CREATE, DN_MODIFY])),
            timed,
            (self.kill_after, DN_DELETE, last, chance.uniform(0, 0.02)),
            (self.kill_at, chance.choice([DN_CREATE, DN_MODIFY]), data),
            (self.kill_at, DN_RENAME, data),
        ]
        return kinds[number] if number < KINDS_OF_MOMENT else chance.choice([timed, chance.choice(kinds)])

    def names_beside_the_history(self):
        """Without the locks, which stay once made."""
        return {name for name in os.listdir(self.history_file.parent) if not name.endswith(".lock")}

    def check_kept_records(self, earlier, trashed):
        """The next launch finds a record of each file in the Trash: in the batch as it was written, or as
        the move had got by the kill."""
        latest, *rest = self.history()
        self.assertTrue(rest == earlier, "The earlier history has changed")
        moved = {
            Path(item["originalPath"]): Path(item["trashPath"]) for item in latest["items"] if item["moved"]
        }
        self.assertTrue(moved == trashed, "The history differs from the Trash")
        self.assertIn(len(latest["items"]), {len(trashed), large_move.COUNT})

    def test_nothing_is_lost(self):
        stages = collections.Counter()
        for number in range(ROUNDS):
            earlier = self.history()
            kill, *arguments = self.moment(number)
            with self.launch() as app:
                kill(app, self.review_the_move(app), *arguments)

            trashed = self.check_files()
            written = self.history() != earlier
            # What the killed copy had no time to write, the next to start writes.
            self.check_history_loads()
            if trashed or self.history() != earlier:
                self.check_kept_records(earlier, trashed)
            if written:
                stage = AFTER
            else:
                stage = {0: BEFORE, large_move.COUNT: UNRECORDED}.get(len(trashed), INSIDE)
            print(f"Seed {number}: killed {stage}, with {len(trashed)} in the Trash", flush=True)
            stages[stage] += 1
        self.assertEqual(
            self.names_beside_the_history(), {self.history_file.name}, "Nothing else is left there"
        )

        print(*(f"{count:4} {stage}" for stage, count in stages.items()), sep="\n")
        self.assertLessEqual({BEFORE, INSIDE, AFTER}, stages.keys())
