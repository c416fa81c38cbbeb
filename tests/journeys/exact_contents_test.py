"""From two folders to the Trash and, after a restart, back."""

from driver import desktop
from driver.journey import Journey


class ExactContents(Journey):
    def test_extra_copies_go_to_the_trash_and_one_comes_back(self):
        documents, downloads = self.home / "Documents", self.home / "Downloads"
        staying = {
            self.write("Documents/report.txt", "The yearly report."),
            self.write("Documents/2024/taxes.csv", "year,sum\n2024,1200\n"),
            # As the report in name and size, but not in contents.
            self.write("Downloads/report.txt", "The weekly report."),
        }
        report = self.write("Downloads/old/Résumé 100% <b>.txt", "The yearly report.")
        taxes = self.write("Downloads/taxes (1).csv", "year,sum\n2024,1200\n")

        with self.launch() as app:
            app.scan("Exact contents", documents, downloads)
            app.window.click("Select 2 extra copies")
            review = app.review(2)
            for file in (report, taxes):
                review.find(f"Move to Trash: {file}")
            self.assertEqual(self.files_in(documents, downloads), staying | {report, taxes})
            review.click("Move to Trash")
            app.window.find("No identical files found")
            self.assertEqual(self.trash_list(), {report, taxes})
            self.assertEqual(self.files_in(documents, downloads), staying)

        with self.launch() as app:
            history = app.open_history()
            history.find("2 files moved to Trash")
            history.find(str(report)).parent.click("Restore…")
            app.confirm(app.active_window("Restore Item"), "Restore Item")
            app.confirm(app.active_window("Choose Restore Folder"), "Choose Restore Folder")
            history.find(f"Restored to {report}.")
            self.assertEqual(report.read_text(), "The yearly report.")
            self.assertEqual(self.trash_list(), {taxes})

            # The sheet has the keyboard again after the choosers.
            app.await_keyboard()
            desktop.press("Return")
            app.window.wait_until_gone("Cleanup history")
