"""Two running copies would overwrite each other's history."""

import contextlib

from driver import desktop
from driver.application import Application
from driver.journey import Journey


class SecondLaunch(Journey):
    def test_it_brings_back_the_first_window_and_ends(self):
        with self.launch() as app:
            desktop.minimise_active_window()
            app.window.wait_for("the window to lose the keyboard", lambda: not app.window.active)
            with contextlib.closing(Application(self.home)) as second:
                second.await_end()
            app.await_keyboard()
