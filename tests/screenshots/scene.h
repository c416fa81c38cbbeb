#pragma once

#include "studio.h"

#include "support/running_app.h"
#include "support/wait_until.h"

namespace korvane::screenshots {

/// The application in the studio's home.
class Scene : public testing::RunningApp {
public:
    explicit Scene(const Studio& studio) : studio_(studio) {}

    void startScan(std::vector<std::string> folders = {"Backup", "Documents", "Downloads", "Pictures"}) {
        for (std::string& folder : folders) {
            folder = studio_.home() / folder;
        }
        RunningApp::startScan(folders);
    }

    void wait() {
        if (!testing::waitUntil([this] { return !model.busy(); })) {
            throw std::runtime_error("The model stays busy");
        }
    }

    void shoot(const QString& name) {
        wait();
        studio_.shootBothSizes(window, name);
    }

    /// The window hears no more of the model, and so keeps showing a phase that would be over in an instant.
    void freezeAndShoot(const QString& name) {
        model.blockSignals(true);
        studio_.shootBothSizes(window, name);
    }

    void selectChosenGroup() {
        for (int row = 0; row < finder.groupDetail()->rows()->rowCount(); ++row) {
            finder.groupDetail()->setSelected(row, true);
        }
    }

    void shootReview(const QString& name) {
        model.reviewSelection();
        shoot(name);
        window.press(Qt::Key_Escape);
    }

private:
    const Studio& studio_;
};

} // namespace korvane::screenshots
