/*
 * Runs a whole KorvaneApp with scripted dialogs, from its first window to a scan without results
 * and one with an item it could not check. Each step starts from the state the last one left.
 */
#include "scenes.h"

#include "shell/korvane_app.h"
#include "support/scripted_desktop.h"

namespace korvane::screenshots {

void welcomeScenes(const Studio& studio) {
    testing::ScriptedDialogs dialogs;
    testing::RecordingWorkspace workspace;
    shell::KorvaneApp app(dialogs, workspace);
    const testing::WindowDriver window(*app.window());
    studio.shootBothSizes(window, "welcome");

    window.click("Advanced scan settings");
    studio.shootBothSizes(window, "welcome-advanced");
    // Closed again so that the settings don't show in the pictures below.
    app.finder().ui()->setShowScanOptions(false);

    dialogs.willChoose({studio.home() / "Music"});
    app.model().chooseFolder();
    window.find("No repeated filenames found");
    studio.shootBothSizes(window, "no-results");

    // These bytes are no JPEG in spite of the name, so the photo scan has one item to report.
    studio.home().write("Music/Cover.jpg", "damaged");
    app.model().selectScanMode(/*sameName=*/false, /*similarPhotos=*/true);
    app.finder().commands()->rescan();
    window.find("View 1 item that couldn’t be checked…");
    studio.shootBothSizes(window, "no-results-incomplete");
}

} // namespace korvane::screenshots
