"""A window that is larger than its screen at the user's scale."""

from driver import desktop
from driver.journey import Journey


class ScreenFit(Journey):
    # At a scale of 1.5 the window's own size is larger than this, and at 2 its least size is too.
    screen = "1600x1000"

    def test_the_window_and_its_footer_are_on_the_screen_at_every_scale(self):
        for folder in ("a", "b"):
            self.write(f"{folder}/report.txt", "The yearly report.")

        for scale in ("1.5", "2"):
            with self.subTest(scale=scale), self.launch(QT_SCALE_FACTOR=scale) as app:
                app.scan("Exact contents", self.home / "a", self.home / "b")
                app.window.click("Select 1 extra copy")
                # Clicked where it is drawn, so it must be in sight.
                review = app.review(1)
                left, top, right, bottom = desktop.available_area()
                frame = desktop.frame_of_active_window()
                self.assertTrue(
                    left <= frame[0] and top <= frame[1] and frame[2] <= right and frame[3] <= bottom,
                    f"The frame {frame} is not within {left, top, right, bottom}",
                )
                review.find(f"Move to Trash: {self.home / 'b/report.txt'}")
                desktop.press("Escape")
                app.window.wait_until_gone("Move 1 file to Trash?")
