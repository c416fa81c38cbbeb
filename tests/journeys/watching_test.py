"""Results that the disk has overtaken cannot be acted on."""

import re

from driver.journey import Journey

BANNER = "Selected folders changed"


class Watching(Journey):
    def test_change_on_disk_blocks_the_review_until_a_rescan(self):
        self.write("Music/song.ogg", "la la la")
        self.write("Music/Old/song.ogg", "la la la")

        with self.launch() as app:
            self.assertTrue(app.window.find(re.compile("Same filename.*")).checked)
            app.scan("Exact contents", self.home / "Music")
            app.window.click("Select 1 extra copy")
            app.watch_folders()
            self.assertTrue(app.window.find("Review 1 File…").enabled)
            self.assertFalse(app.window.shows(BANNER))

            self.write("Music/Old/song again.ogg", "la la la")
            app.window.find(BANNER)
            self.assertFalse(app.window.find("Review 1 File…").enabled)
            self.assertFalse(app.window.find("Select 1 extra copy").enabled)

            app.window.find("Identical files").turn_wheel(-5)
            app.window.click("Advanced scan settings")
            app.window.click("Rescan")
            app.window.click("Select 2 extra copies")
            self.assertFalse(app.window.shows(BANNER))
            app.review(2)
