"""What the agent tool proposes is proved again by the application before it can be moved."""

import subprocess

from driver import desktop, programs
from driver.journey import Journey
from driver.waiting import PATIENCE_SECONDS


class AgentPlan(Journey):
    def plan(self, *arguments):
        agent = programs.start(
            "korvane-agent",
            "plan",
            *arguments,
            home=self.home,
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            text=True
        )
        plan, errors = agent.communicate(timeout=PATIENCE_SECONDS)
        self.assertEqual((agent.returncode, errors), (0, ""), programs.describe_end(agent.returncode))
        return self.write("plan.json", plan)

    def test_plan_is_proved_again_and_moved(self):
        backup, work = self.home / "Backups/laptop", self.home / "Work"
        # The preferred copy does not have the first path, so only the plan can make it stay.
        extra = self.write("Backups/laptop/contract.txt", "Signed and sealed.")
        kept = self.write("Work/Clients/contract, final.txt", "Signed and sealed.")
        edited = self.write("Backups/laptop/notes.txt", "Call Ann.")
        notes = self.write("Work/notes.txt", "Call Ann.")
        plan = self.plan("--root", backup, "--root", work, "--prefer", work)
        edited.write_text("Call Bob.")
        unplanned = self.write("Work/notes, newer.txt", "Call Ann.")

        with self.launch() as app:
            app.window.click("File")
            app.window.click("Open Cleanup Plan…")
            app.active_window("Open Plan").find("Path").type(str(plan))
            desktop.press("Return")
            app.choose_folders("Allow and Re-scan", backup, work)
            app.window.find(
                "Plan rechecked: 1 file selected for review. 1 suggestion couldn’t be verified. "
                "Nothing has been moved."
            )
            self.assertEqual(self.files_in(backup, work), {extra, kept, edited, notes, unplanned})

            app.review(1).click("Move to Trash")
            app.window.find("Moved 1 of 1 file to Trash.")
            self.assertEqual(self.trash_list(), {extra})
            self.assertEqual(self.files_in(backup, work), {kept, edited, notes, unplanned})
