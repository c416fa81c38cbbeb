"""Controls are found as a screen reader finds them, and worked as a person works them."""

import contextlib

import pyatspi
from gi.repository import GLib

from driver import desktop
from driver.waiting import PATIENCE_SECONDS, wait_for

WORKABLE = {"push button", "radio button", "check box", "link", "menu item"}


def _has(node, state):
    return node.getState().contains(state)


def _shown_children(node):
    return (child for child in node if child is not None and _has(child, pyatspi.STATE_VISIBLE))


def _shown_descendants(node):
    for child in _shown_children(node):
        yield child
        yield from _shown_descendants(child)


def _is_named(node, name):
    return node.name == name if isinstance(name, str) else name.fullmatch(node.name)


class Control:
    """An application, a window or something in one. Every method that looks for something waits for it."""

    def __init__(self, node, check_alive, scale=1):
        self._node = node
        self._check_alive = check_alive
        self._scale = scale

    @classmethod
    def of_process(cls, pid, check_alive, scale=1):
        """`check_alive` raises once the process is gone, which ends every wait. Qt tells places on the screen
        in its own pixels, so many of the screen's as `scale`."""
        pyatspi.setTimeout(PATIENCE_SECONDS * 1000, -1)
        root = cls(pyatspi.Registry.getDesktop(0), check_alive)
        node = root.wait_for(
            "the application",
            lambda: next((app for app in root._node if app and app.get_process_id() == pid), None),
        )
        return cls(node, check_alive, scale)

    def wait_for(self, what, look):
        def look_again():
            self._check_alive()
            # Whatever is being read may vanish meanwhile.
            with contextlib.suppress(GLib.Error, IndexError):
                return look()

        return wait_for(what, look_again)

    def find(self, name, roles=None):
        """The first visible control with that name, which is a text or a compiled pattern."""
        node = self.wait_for(f"“{name}”", lambda: self._search(name, roles))
        return Control(node, self._check_alive, self._scale)

    def shows(self, name):
        """Whether it is there now."""
        return self.wait_for("an answer", lambda: [self._search(name) is not None])[0]

    def wait_until_gone(self, name):
        self.wait_for(f"“{name}” to go", lambda: self._search(name) is None)

    def _search(self, name, roles=None):
        for node in _shown_descendants(self._node):
            if _is_named(node, name) and (roles is None or node.getRoleName() in roles):
                return node
        return None

    @property
    def parent(self):
        return Control(self._node.parent, self._check_alive, self._scale)

    @property
    def enabled(self):
        return _has(self._node, pyatspi.STATE_ENABLED)

    @property
    def checked(self):
        return _has(self._node, pyatspi.STATE_CHECKED)

    @property
    def selected(self):
        return _has(self._node, pyatspi.STATE_SELECTED)

    @property
    def focused(self):
        return _has(self._node, pyatspi.STATE_FOCUSED)

    @property
    def active(self):
        return _has(self._node, pyatspi.STATE_ACTIVE)

    @property
    def expanded(self):
        return _has(self._node, pyatspi.STATE_EXPANDED)

    @property
    def collapsed(self):
        return _has(self._node, pyatspi.STATE_COLLAPSED)

    def heard(self, state=None, roles=None):
        """What a screen reader hears of each visible control within, as "push button 'Done'": of each that
        has the state, or has one of the roles."""
        return [
            f"{node.getRoleName()} {node.name!r}"
            for node in _shown_descendants(self._node)
            if (state is None or _has(node, state)) and (roles is None or node.getRoleName() in roles)
        ]

    @property
    def text(self):
        return self._node.queryText().getText(0, -1)

    def centre(self):
        """On the screen, once the control has stopped moving."""
        places = []

        def resting_place():
            box = self._node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            places.append(
                (
                    round((box.x + box.width // 2) * self._scale),
                    round((box.y + box.height // 2) * self._scale),
                )
            )
            return places[-1] if places[-3:] == [places[-1]] * 3 else None

        return self.wait_for(f"“{self._node.name}” to come to rest", resting_place)

    def click(self, name):
        control = self.find(name, WORKABLE)
        self.wait_for(f"“{name}” to be enabled", lambda: control.enabled)
        desktop.click(*control.centre())

    def turn_wheel(self, notches):
        desktop.turn_wheel(*self.centre(), notches)

    def type(self, text):
        """Expects the keyboard to come here by itself, and what is typed to replace what is there."""
        self.wait_for(f"the focus on “{self._node.name}”", lambda: self.focused)
        desktop.type_text(text)
        self.wait_for(f"“{text}” to arrive", lambda: self.text == text)

    def outline(self, depth=0):
        """A line for everything visible."""
        marks = [state for state in ("checked", "focused", "active") if getattr(self, state)]
        marks += [] if self.enabled else ["disabled"]
        yield "  " * depth + " ".join([self._node.getRoleName(), repr(self._node.name), *marks])
        for child in _shown_children(self._node):
            yield from Control(child, self._check_alive, self._scale).outline(depth + 1)
