"""The wheel and the keys, as a hand works them."""

from driver import desktop
from driver.journey import Journey


class Scrolling(Journey):
    def test_a_notch_is_one_step_and_after_a_click_the_keys_choose(self):
        for number in range(30):
            for folder in ("a", "b"):
                self.write(f"{folder}/file {number}.txt", f"Copy {number}")

        with self.launch() as app:
            app.scan("Exact contents", self.home / "a", self.home / "b")
            desktop.click(*app.window.find("file 1.txt", {"list item"}).centre())
            for key, group in (("Down", 2), ("End", 29), ("Up", 28), ("Home", 0)):
                desktop.press(key)
                row = app.window.find(f"file {group}.txt", {"list item"})
                app.window.wait_for(f"{key} to choose group {group}", lambda: row.selected)

            app.window.click("Select 30 extra copies")
            review = app.review(30)
            for notches, row in ((1, 0), (2, 1)):
                path = review.find(f"Move to Trash: {self.home / 'b' / f'file {row}.txt'}")
                x, y = path.centre()
                desktop.turn_wheel(x, y, notches)
                review.wait_for("the list to move", lambda: path.centre() != (x, y))
                self.assertEqual(path.centre(), (x, y - 60 * notches))
