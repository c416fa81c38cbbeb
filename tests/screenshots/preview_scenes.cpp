/*
 * Shows one file after another in a single FilePreview and takes a picture of each result. Tables
 * open in a window of their own and other files in the panel, so the name of the picture, by its
 * "table" prefix, decides which window is taken.
 */
#include "scenes.h"

#include "previews/file_preview.h"
#include "support/pictures.h"
#include "support/scripted_desktop.h"
#include "support/wait_until.h"

namespace korvane::screenshots {

void previewScenes(const Studio& studio) {
    const testing::TempFolder& home = studio.home();
    testing::RecordingWorkspace workspace;
    previews::FilePreview preview(workspace);
    const auto shoot = [&](const QString& name, const std::string& file) {
        preview.show(platform::FilePath(file));
        const testing::WindowDriver window(name.startsWith("table") ? *preview.tableWindow()
                                                                    : *preview.panel());
        // A preview still in progress when the wait runs out gets no picture, and the run goes on.
        if (testing::waitUntil([&] { return !window.shows("In progress"); })) {
            studio.shoot(window, name);
        }
    };

    shoot("table", home / "Documents/Household/Expenses 2024.csv");
    shoot("table-unclosed-quote", home.write("Guests.csv", "Name;Town\nAna;Porto\nTomás;\"Vigo"));
    shoot("table-empty", home.write("Empty.tsv", ""));
    // This file is not written anywhere, which gives the unavailable state.
    shoot("table-unavailable", home / "Gone.csv");

    shoot("panel-picture", home / "Pictures/Holiday/Sunset.jpg");
    shoot("panel-pdf", home.write("Letter.pdf", testing::pdfOf(testing::pageOfText(1))));
    shoot("panel-text", home / "Documents/Travel/Packing list.txt");
    shoot("panel-other", home / "Downloads/Floor plans.zip");
}

} // namespace korvane::screenshots
