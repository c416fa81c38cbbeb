#pragma once

#include "shell/korvane_app.h"
#include "support/scripted_desktop.h"
#include "support/window_driver.h"

namespace korvane::testing {

/// The whole application in the current home, with nobody at the desktop.
struct RunningApp {
    /// Only starts the scan, in the current mode.
    void startScan(const std::vector<std::string>& folders) {
        dialogs.willChoose(folders);
        model.chooseFolder();
    }

    ScriptedDialogs dialogs;
    RecordingWorkspace workspace;
    shell::KorvaneApp app{dialogs, workspace};
    korvane::model::FinderModel& model = app.model();
    korvane::window::FinderPresenter& finder = app.finder();
    WindowDriver window{*app.window()};
};

} // namespace korvane::testing
