"""A page that would be drawn forever holds up neither a processor nor the application as it quits."""

import time
from pathlib import Path

from driver.journey import Journey
from driver.waiting import wait_for


def looping_pdf():
    """A PDF whose page tree lists itself."""
    objects = ["<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [2 0 R] /Count 1 >>"]
    pdf = "%PDF-1.4\n"
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(pdf))
        pdf += f"{number} 0 obj\n{body}\nendobj\n"
    table = len(pdf)
    pdf += f"xref\n0 {len(objects) + 1}\n0000000000 65535 f \n"
    pdf += "".join(f"{offset:010} 00000 n \n" for offset in offsets)
    return pdf + f"trailer\n<< /Size {len(objects) + 1} /Root 1 0 R >>\nstartxref\n{table}\n%%EOF\n"


def ticks(process):
    """The processor time that a process has used, or None once it is gone."""
    try:
        fields = Path(f"/proc/{process}/stat").read_text().rpartition(")")[2].split()
    except FileNotFoundError:
        return None
    return int(fields[11]) + int(fields[12])


def children(process):
    tasks = Path(f"/proc/{process}/task")
    return {int(child) for task in tasks.iterdir() for child in (task / "children").read_text().split()}


class QuitWhileDrawing(Journey):
    def test_quitting_ends_a_page_drawn_forever(self):
        for folder in ("a", "b"):
            (self.home / folder).mkdir()
            (self.home / folder / "loop.pdf").write_text(looping_pdf())

        with self.launch() as app:
            app.scan("Exact contents", self.home / "a", self.home / "b")
            app.window.click("Preview")
            app.active_window("Preview — loop.pdf")
            busy = wait_for(
                "a helper to draw the page",
                lambda: [child for child in children(app.process.pid) if (ticks(child) or 0) > 50],
            )
            began = time.monotonic()
            app.process.terminate()
            app.await_end()
            self.assertLess(time.monotonic() - began, 5)
            for helper in busy:
                self.assertIsNone(ticks(helper), "the helper has ended")
