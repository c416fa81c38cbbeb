/*
 * Leads the finder window through its states and takes a picture of each. Every function here
 * builds its own Scene, so the window and the model start afresh, but all scenes share the home of
 * one Studio, and what one does to the files or the saved state is there for the next. The usual
 * path is to scan, wait for the model, select, review and shoot.
 */
#include "scene.h"
#include "scenes.h"

#include <filesystem>

namespace korvane::screenshots {
namespace {

/// The picture at the top of the README, before anything has been moved: three identical files, one kept.
void readmeScene(const Studio& studio) {
    // The default scan looks for repeated names, so the mode is changed before the scan to group
    // files by their contents.
    Scene scene(studio);
    scene.model.selectScanMode(/*sameName=*/false);
    scene.startScan();
    scene.wait();
    scene.finder.groupList()->choose(0);
    scene.finder.groupDetail()->addExtraCopies();
    scene.shoot("results-exact");
}

void filenameScenes(const Studio& studio) {
    Scene scene(studio);
    scene.startScan();
    scene.shoot("results-filenames");

    scene.model.checkContents();
    scene.wait();
    scene.model.selectAllButOne();
    scene.shoot("results-compared");
    scene.shootReview("review");
    // Ticks the rows of the chosen group, including the copy that selectAllButOne left, so this
    // review differs from the one above.
    scene.selectChosenGroup();
    scene.shootReview("review-unverified");

    // No sample file or folder has this word in its path, so the list comes out empty.
    scene.finder.groupList()->setFilter("invoice");
    scene.shoot("results-filtered-out");
    scene.finder.groupList()->setFilter("");

    scene.finder.ui()->setShowScanOptions(true);
    scene.model.addProtectedFolder(platform::FilePath(studio.home() / "Music"));
    scene.shoot("scan-settings");
    // Index 0 is the folder added above. It is taken out again because the home serves the later
    // scenes too.
    scene.model.removeProtectedFolder(0);
}

void photoScenes(const Studio& studio) {
    Scene scene(studio);
    scene.model.selectScanMode(/*sameName=*/false, /*similarPhotos=*/true);
    scene.startScan();
    scene.wait();
    scene.finder.groupDetail()->setSelected(0, true);
    scene.shoot("results-photos");
    scene.shootReview("review-photos");
}

void awkwardScenes(const Studio& studio) {
    const std::string shelf = "<b>Shelf & \"co\"/";
    const std::string deep = "A folder whose name goes on for far longer than anyone could have meant it to";
    // 23 + 140 + 29 = 192 characters: too long for a row, yet within the 255 bytes that common
    // Linux file systems allow a name.
    const std::string longName =
        "Annual general meeting " + std::string(140, 'm') + " minutes, final version 2.txt";
    // Four names in three folders make four groups of three copies. The contents are the name
    // itself, so they agree within a group and differ between groups.
    for (const std::string& name :
         {longName, std::string("<img src=logo.png> <i>draft.txt"),
          std::string("تقرير الميزانية السنوية 2024.txt"), std::string("סיכום\nפגישה.txt")}) {
        for (const std::string& folder :
             {deep + "/" + deep + "/" + deep, std::string("مستندات/أرشيف"), std::string("Lost")}) {
            studio.home().write(shelf + folder + "/" + name, name);
        }
    }
    Scene scene(studio);
    scene.startScan({shelf});
    scene.wait();
    // Removed after the scan has listed it, so that the check of contents misses one copy in each
    // group and there are issues to show.
    std::filesystem::remove_all(studio.home() / (shelf + "Lost"));
    scene.model.checkContents();
    scene.wait();
    scene.finder.groupList()->choose(1);
    scene.model.selectAllButOne();
    scene.shoot("awkward-names");
    scene.finder.groupList()->choose(3);
    scene.shoot("right-to-left-names");
    scene.shootReview("awkward-review");
    scene.finder.commands()->showIssues();
    scene.shoot("issues");
    scene.window.press(Qt::Key_Escape);

    scene.model.setWatchingSelectedFolders(true);
    scene.window.find("Selected folders changed");
    scene.shoot("banners");

    scene.model.setWatchingSelectedFolders(false);
    // With the only scanned folder gone, the rescan has nothing to read.
    std::filesystem::remove_all(studio.home() / shelf);
    scene.finder.commands()->rescan();
    scene.shoot("failed");
}

void progressScenes(const Studio& studio) {
    // Each phase passes through those before it: "moving" scans, compares, selects and confirms.
    // There is no wait after the last step, since the picture is of work still going on.
    for (const QString phase : {"scanning", "comparing", "moving"}) {
        Scene scene(studio);
        scene.startScan({"Backup", "Downloads"});
        if (phase != "scanning") {
            scene.wait();
            scene.model.checkContents();
        }
        if (phase == "moving") {
            scene.wait();
            scene.model.selectAllButOne();
            scene.model.reviewSelection();
            scene.finder.review()->confirm();
        }
        scene.freezeAndShoot(phase);
    }
}

void receiptScene(const Studio& studio) {
    Scene scene(studio);
    scene.model.selectScanMode(/*sameName=*/false);
    scene.startScan();
    scene.wait();
    scene.finder.groupDetail()->addExtraCopies();
    scene.model.reviewSelection();
    scene.finder.review()->confirm();
    scene.shoot("receipt");
}

void shellScenes(const Studio& studio) {
    for (const char* file : {"cleanup-history.json", "excluded-folders.json"}) {
        studio.home().write(std::string(".local/share/Korvane/") + file, "damaged");
    }
    Scene scene(studio);
    scene.startScan({"Backup", "Documents"});
    scene.shoot("warnings");
    scene.window.click("Korvane");
    // Taken by the studio directly, as Scene::shoot would resize the window under the open menu.
    studio.shoot(scene.window, "menu");
    scene.window.click("About Korvane");
    studio.shoot(scene.window, "about");
}

} // namespace

// The order counts. The first three leave the sample files alone, while progressScenes and
// receiptScene confirm moves. shellScenes comes last because it damages saved files, which would
// put its warnings into other pictures.
void finderScenes(const Studio& studio) {
    readmeScene(studio);
    filenameScenes(studio);
    photoScenes(studio);
    progressScenes(studio);
    receiptScene(studio);
    awkwardScenes(studio);
    shellScenes(studio);
}

} // namespace korvane::screenshots
