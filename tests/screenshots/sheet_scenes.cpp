/*
 * Opens the sheets of the application, such as help, folder lists, suggestions and history, and
 * takes pictures of them empty, filled, with awkward names and after a failed save. Choosers and
 * the language model are scripted: an answer for a chooser is queued before the click that asks
 * for it, while a suggestion is answered after it has been requested.
 */
#include "scene.h"
#include "scenes.h"

#include "model/saved_state.h"
#include "support/scripted_model.h"

#include <filesystem>

namespace korvane::screenshots {
namespace {

using platform::FilePath;

const std::string longFolder =
    "A folder whose name goes on for far longer than anyone could have meant it to";
// Paths below a home, with one to three levels each: a very long one, one written from right to
// left, and one that would change its look if it were drawn as markup.
const std::vector<std::string> awkwardFolders{
    longFolder + "/" + longFolder + "/" + std::string(120, 'm'),
    "مستندات/أرشيف 2024",
    "<img src=logo.png> <b>Shelf & \"co\"",
};

void helpScenes(const Studio& studio) {
    Scene scene(studio);
    scene.window.click("Guide");
    scene.shoot("guide");
    scene.window.click("Done");
    scene.window.click("What’s New");
    scene.shoot("changelog");
}

void folderScenes(const Studio& studio) {
    std::vector<std::string> folders{studio.home() / "Documents"};
    for (const std::string& folder : awkwardFolders) {
        folders.push_back(studio.home().makeFolder(folder));
    }
    // The application starts in this second home, so the folders it remembers stay out of the
    // scenes that follow. The files it scans and the folders it is given still lie in the studio's
    // home, so this must come before the Scene and after the folders are made.
    const testing::TempHome home;
    Scene scene(studio);
    scene.startScan();
    scene.wait();
    const auto shootEmptyAndFilled = [&](const QString& name) {
        scene.shoot(name + "-empty");
        scene.dialogs.willChoose(folders);
        scene.window.click("Add Folders…");
        scene.shoot(name);
    };

    scene.finder.commands()->showPreferredFolders();
    shootEmptyAndFilled("preferred-folders");
    scene.window.click("Done");

    scene.finder.ui()->setShowExcluded(true);
    shootEmptyAndFilled("excluded-folders");
    // The single byte E9 is é in Latin-1 but not valid UTF-8. A Linux path may hold it, while JSON
    // text can't, which brings about the unsaved state.
    scene.model.addProtectedFolder(FilePath(studio.home() / "Caf\xe9"));
    scene.shoot("excluded-folders-unsaved");
}

void suggestionScenes(const Studio& studio) {
    const testing::ScriptedModel program;
    Scene scene(studio);
    const auto shoot = [&](const QString& name) {
        // As Tab enters the list, at its first row.
        scene.window.find("Files of the group").forceActiveFocus(Qt::TabFocusReason);
        scene.window.settle();
        scene.shoot(name);
    };
    scene.model.selectScanMode(/*sameName=*/false);
    scene.startScan();
    scene.wait();
    shoot("suggestion-offered");
    // Left unanswered until the next picture is taken, which shows the request under way.
    scene.finder.suggestion()->requestLocalSuggestion();
    shoot("suggestion-asked");
    program.answer(0, "KEEP=2\nREASON=It is filed with its kind, where it will be looked for.");
    // Finds the suggestion in the window first, so that it has arrived before it is applied.
    scene.window.find("Suggested copy to keep");
    scene.finder.suggestion()->apply();
    shoot("suggestion");

    // Three files with one name and the same contents make a single group, as the scan mode is
    // still by contents.
    for (const std::string& folder : awkwardFolders) {
        studio.home().write("Shelf/" + folder + "/<i>תקציב 2024.txt", "the same");
    }
    scene.startScan({"Shelf"});
    scene.wait();
    scene.finder.suggestion()->requestLocalSuggestion();
    // Requests are numbered from 0 within this scene, so 1 is the second.
    program.answer(1, "KEEP=2\nREASON=<img src=logo.png> " + longFolder + ". " + longFolder + ".");
    scene.window.find("Suggested copy to keep");
    shoot("suggestion-awkward");

    scene.dialogs.willChoose({studio.home() / "Shelf"});
    scene.model.choosePreferredFolder();
    shoot("suggestion-overruled");
}

void historyScenes(const Studio& studio) {
    Scene scene(studio);
    scene.window.click("History");
    scene.shoot("history-empty");
    scene.window.click("Done");

    scene.model.selectScanMode(/*sameName=*/false);
    scene.startScan();
    scene.wait();
    scene.model.selectAllButOne();
    scene.model.reviewSelection();
    scene.finder.review()->confirm();
    // The move must be over before its history is read below for the path of the trashed file.
    scene.wait();
    scene.window.click("History");
    scene.dialogs.willChoose({scene.model.cleanupHistory().at(0).items.at(0).trashPath.value().bytes()});
    scene.window.click("Restore…");
    scene.shoot("history");
    scene.window.click("Clear History");
    scene.shoot("history-clearing");
}

// Writes a history of three cleanups with one item each, and starts the application afterwards so
// that it finds them. The paths are there to be shown; no files are written at them.
void awkwardHistoryScenes(const Studio& studio) {
    model::CleanupHistory history;
    for (const std::string& folder : awkwardFolders) {
        const FilePath path(studio.home() / folder + "/סיכום.txt");
        const model::CleanupItem item{.id = QUuid::createUuid(),
                                      .originalPath = path,
                                      .trashPath = path,
                                      .bytes = 48'000,
                                      .moved = true};
        history.push_back({QUuid::createUuid(), model::HistoryDate::now(), {item}});
    }
    // The middle entry stands for an item that was left in place, and gives the reason.
    history[1].items[0].moved = false;
    history[1].items[0].reason = "The file changed after it was checked.";
    const FilePath file = model::defaultHistoryURL();
    model::saveHistory(file, history).value();

    Scene scene(studio);
    scene.window.click("History");
    scene.shoot("history-awkward");
    // This merely asks. The entry is removed by the click on "Remove Entry" below, once its save
    // has been made to fail.
    scene.finder.history()->askToRemove(0);
    scene.shoot("history-removing");

    // A folder in the file's place makes the save fail.
    std::filesystem::remove(file.bytes());
    std::filesystem::create_directory(file.bytes());
    scene.window.click("Remove Entry");
    scene.window.click("Restore…");
    scene.shoot("history-unsaved");
}

} // namespace

// suggestionScenes needs the identical copies, so it runs before historyScenes moves them. That
// one also expects an empty history at its start. awkwardHistoryScenes goes last, as it leaves a
// folder where the history file belongs.
void sheetScenes(const Studio& studio) {
    helpScenes(studio);
    folderScenes(studio);
    suggestionScenes(studio);
    historyScenes(studio);
    awkwardHistoryScenes(studio);
}

} // namespace korvane::screenshots
