"""Asked to quit in the middle of a move, the application finishes it and records it first."""

from fcntl import DN_DELETE

import large_move
from driver import desktop


class QuitDuringMove(large_move.LargeMove):
    def test_move_is_finished_and_recorded(self):
        for way in ("closing the window", "SIGTERM"):
            print("Quitting by", way, flush=True)
            earlier = self.history()
            with self.launch() as app:
                with self.paused_move(app, self.review_the_move(app), DN_DELETE, self.spares[0].parent):
                    self.assertLess(len(self.check_files()), large_move.COUNT)
                    if way == "SIGTERM":
                        app.process.terminate()
                    else:
                        desktop.close_active_window()
                app.await_end()
            self.check_recorded(earlier, self.check_files())
        self.check_history_loads()
