"""What a screen reader hears: each control says what it is, and one of them has the keys."""

import re

import pyatspi

from driver import desktop
from driver.journey import Journey

POPUPS = {"dialog", "popup menu", "tool tip"}


class ScreenReader(Journey):
    def test_each_control_says_what_it_is_and_one_has_the_keys(self):
        with self.launch() as app:
            window = app.window
            windows = app.windows
            for mode in ("Same filename", "Exact contents", "Similar photos"):
                window.find(re.compile(re.escape(mode) + r"\. .*"), {"radio button"})
            window.find("New here? Read the 5-step guide", {"link"})
            window.find("File", {"menu item"})
            advanced = window.find("Advanced scan settings", {"push button"})
            self.assertTrue(advanced.collapsed)
            window.click("Advanced scan settings")
            window.wait_for("the settings to be expanded", lambda: advanced.expanded)

            def with_the_keys():
                return windows.heard(pyatspi.STATE_FOCUSED)

            def nameless_popups():
                return [popup for popup in windows.heard(roles=POPUPS) if popup.endswith(" ''")]

            app.open_history()
            window.wait_for(
                "the sheet's button to get the keys", lambda: with_the_keys() == ["push button 'Done'"]
            )
            self.assertEqual(nameless_popups(), [])
            desktop.press("Escape")
            window.wait_until_gone("Cleanup history")

            window.find("Main menu", {"menu bar"})
            desktop.press("alt+f")
            window.wait_for("the menu", lambda: with_the_keys() == ["menu item 'Choose Folders…'"])
            self.assertEqual(nameless_popups(), [])
            desktop.press("Escape")

            window.click("Choose folders")
            chooser = app.active_window("Scan Folders")
            chooser.wait_for("the path to get the keys", lambda: with_the_keys() == ["text 'Path'"])
            desktop.press("shift+Tab")
            desktop.press("shift+Tab")
            chooser.wait_for("the places to get the keys", lambda: with_the_keys()[0] == "list 'Places'")
            self.assertEqual(with_the_keys(), ["list 'Places'", "list item 'Home'"])
            desktop.press("Tab")
            chooser.wait_for(
                "the button to get the keys", lambda: with_the_keys() == ["push button 'Parent folder'"]
            )
            self.assertEqual(nameless_popups(), [])
            desktop.press("Escape")
            windows.wait_until_gone("Scan Folders")
