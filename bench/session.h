#pragma once

#include "measure.h"

#include "model/finder_model.h"
#include "support/scripted_desktop.h"
#include "support/temp_folder.h"

#include <QCoreApplication>

namespace korvane::bench {

/// A model in a home of its own.
struct Session {
    testing::TempHome home;
    testing::ScriptedDialogs dialogs;
    testing::RecordingWorkspace workspace;
    model::FinderModel model{dialogs, workspace};

    void startScan(const std::string& folder, bool sameName, bool similarPhotos = false) {
        model.selectScanMode(sameName, similarPhotos);
        dialogs.willChoose({folder});
        model.chooseFolder();
    }

    /// Runs the event loop until the condition holds. Returns the most processor time that one turn took.
    double runUntil(const std::function<bool()>& condition) {
        double longest = 0;
        while (!condition()) {
            const double before = threadSeconds();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            longest = std::max(longest, threadSeconds() - before);
        }
        return longest;
    }

    double settle() {
        return runUntil([this] { return !model.busy(); });
    }
};

} // namespace korvane::bench
