/*
 * Checks what the presenters make of the model's state: titles, captions, counts, notices and
 * which commands are open. A scan starts from a queued chooser answer and counts as running until
 * settle(), so texts about progress are read between the two and results after it. Several tests
 * change files on disk between a scan and the next step to bring about failures. The last test
 * calls a wording function on its own.
 */
#include "window/presenter_test.h"
#include "window/wording.h"

namespace korvane::window {
namespace {

using Screen = FinderPresenter::Screen;
using Mode = ScanControlsPresenter::Mode;

class Frame : public PresenterTest {
protected:
    // Leaves the scan under way, so that a test can look at it before it settles.
    void startScan(const Names& folders) {
        dialogs.willChoose(folders);
        model->chooseFolder();
    }
};

TEST_F(Frame, NamesOneFolderAndCountsSeveral) {
    const std::string one = files.makeFolder("one");
    const QString path = QString::fromStdString(one);
    EXPECT_EQ(finder->subtitle(), "");

    startScan({one});
    EXPECT_EQ(finder->subtitle(), path);
    EXPECT_EQ(finder->progress()->folders(), path);
    EXPECT_EQ(finder->scope()->title(), "one");
    EXPECT_EQ(finder->scope()->caption(), "Scanning folder");
    settle();
    EXPECT_EQ(finder->scope()->caption(), "Scanned folder");

    // From two folders on, a count takes the place of the name, and the tool tip still lists the
    // paths, one to a line.
    startScan({one, files.makeFolder("two")});
    EXPECT_EQ(finder->subtitle(), "2 folders selected");
    EXPECT_EQ(finder->progress()->folders(), "2 selected folders");
    EXPECT_EQ(finder->scope()->title(), "2 folders selected");
    EXPECT_EQ(finder->scope()->toolTip(), path + '\n' + QString::fromStdString(files / "two"));
    EXPECT_EQ(finder->scope()->caption(), "Scanning 2 folders");
    settle();
    EXPECT_EQ(finder->scope()->caption(), "Scanned 2 folders");
}

TEST_F(Frame, FollowsThePhases) {
    // Checks the phase that is running and then lets it finish, so the lines after a call see its
    // outcome.
    const auto expectProgress = [&](const char* title, const char* caption, bool cancellable) {
        EXPECT_EQ(finder->screen(), Screen::Progress);
        EXPECT_EQ(finder->progress()->title(), title);
        EXPECT_EQ(finder->scope()->caption(), caption);
        EXPECT_EQ(finder->progress()->cancellable(), cancellable);
        // None of the three may hold while work is going on.
        EXPECT_FALSE(finder->commands()->idle() || finder->showsFooter() ||
                     finder->scanControls()->canWatch());
        settle();
    };
    writeCopies({"a/x", "b/x"});
    EXPECT_EQ(finder->screen(), Screen::Welcome);

    startScan({files.path()});
    expectProgress("Scanning selected folders…", "Scanning folder", true);
    EXPECT_EQ(finder->screen(), Screen::Results);
    EXPECT_TRUE(finder->showsFooter() && finder->commands()->idle());

    model->checkContents();
    expectProgress("Checking file contents…", "Checking file contents", true);

    // One of the two copies is selected. Once it is in the Trash the other has no match left,
    // hence no results.
    model->selectAllButOne();
    model->trash(review());
    expectProgress("Moving files to Trash…", "Moving selected files", false);
    EXPECT_EQ(finder->screen(), Screen::NoResults);
    EXPECT_FALSE(finder->showsFooter());
}

TEST_F(Frame, AFailedScanGivesTheLastReason) {
    // Without a failed scan there is a general text to fall back on.
    EXPECT_EQ(finder->issues()->failureDetail(), "Choose a folder you can read.");
    scan({files.makeFolder("gone")});
    // The folder has to exist for the first scan, so that the second one goes over the same choice
    // and fails.
    std::filesystem::remove(files / "gone");
    finder->commands()->rescan();
    settle();

    EXPECT_EQ(finder->screen(), Screen::Failed);
    EXPECT_EQ(finder->scope()->caption(), "Scan incomplete");
    EXPECT_EQ(finder->issues()->failureDetail(), model->issues().back().reason);
    EXPECT_TRUE(finder->showsFooter());
    EXPECT_EQ(finder->footer()->status(), "0 matching filenames");
}

TEST_F(Frame, CountsAndListsWhatCouldNotBeChecked) {
    writeCopies({"a/x", "b/x", "c/x"});
    scan();
    EXPECT_FALSE(finder->issues()->incomplete());
    // The file goes after the scan and before the comparison, so it counts as 0 scan issues and 1
    // comparison issue.
    std::filesystem::remove(files / "c/x");
    model->checkContents();
    settle();

    EXPECT_TRUE(finder->issues()->incomplete());
    EXPECT_EQ(finder->issues()->counts(), "0 scan issues · 1 comparison issues");
    EXPECT_EQ(finder->footer()->issuesLink(), "1 couldn’t be checked…");
    EXPECT_THAT(column(finder->issues()->rows(), "path"), ElementsAre(url("c/x").text()));
    EXPECT_EQ(column(finder->groupDetail()->rows(), "status").last(), "Couldn’t compare this file");
}

TEST_F(Frame, OnlyAPanelOfTheModelHoldsBackAScan) {
    scan();
    // The history is a flag of the interface and leaves the commands open, while the guide is a
    // panel of the model and closes them.
    finder->ui()->setShowHistory(true);
    EXPECT_TRUE(finder->commands()->idle());

    finder->commands()->showGuide();
    EXPECT_EQ(finder->panel(), FinderPresenter::Panel::Guide);
    finder->commands()->rescan();
    // A model that is not busy shows that the rescan was not even started.
    EXPECT_FALSE(finder->commands()->idle() || model->busy());
}

TEST_F(Frame, AChooserOpensOnlyOnceTheHandlerHasReturned) {
    finder->commands()->chooseFolder();
    finder->commands()->importCleanupPlan();
    // Both calls have returned, yet no one has been asked. The requests arrive when the wait runs
    // the event loop, and each is cancelled, as no answer is queued.
    EXPECT_THAT(dialogs.requests, IsEmpty());
    EXPECT_TRUE(testing::waitUntil([&] { return dialogs.requests.size() == 2; }));
}

TEST_F(Frame, TellsWhenTheSettingsNoLongerMatchTheScan) {
    ScanControlsPresenter& controls = *finder->scanControls();
    controls.setMode(Mode::SimilarPhotos);
    EXPECT_TRUE(model->similarPhotosOnly() && !model->sameNameOnly());
    // There is no scan yet that the settings could differ from, so the notice speaks of the next
    // one.
    EXPECT_EQ(controls.refreshNotice(), "These settings apply to your next scan.");
    EXPECT_FALSE(controls.canWatch());

    controls.setMode(Mode::SameFilename);
    scan();
    // The last scan went by filename, so this mode no longer fits its results.
    controls.setMode(Mode::ExactContents);
    EXPECT_EQ(controls.mode(), Mode::ExactContents);
    EXPECT_EQ(controls.refreshNotice(), "Choose Rescan Now above to apply these changes.");
    EXPECT_EQ(finder->scope()->rescanLabel(), "Rescan Now");

    // Going back to the scanned mode is enough to clear the notice, without a new scan.
    controls.setMode(Mode::SameFilename);
    EXPECT_FALSE(controls.needsRefresh());
    EXPECT_EQ(finder->scope()->rescanLabel(), "Rescan");

    // The settings match the scan again, so the notice below can come only from the changed
    // folders. Watching is on before the file is written, and the news of it needs the event loop.
    controls.setWatching(true);
    files.write("new", "");
    ASSERT_TRUE(testing::waitUntil([&] { return finder->foldersChanged(); }));
    EXPECT_EQ(controls.refreshNotice(), "These folders changed. Rescan before reviewing or moving files.");
}

TEST(SearchDuration, HasOneDecimalInTheUsersLocale) {
    // 0.05 is less than one decimal can show, while 0.1 is already given as a number.
    EXPECT_EQ(searchDuration(0.05), "Search finished in under 0.1 seconds");
    EXPECT_EQ(searchDuration(0.1), "Search finished in 0.1 seconds");
    EXPECT_EQ(searchDuration(1), "Search finished in 1.0 seconds");

    // The default locale belongs to the whole process, so it is kept here and put back for the
    // tests that follow.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German));
    // 1234.56 is rounded to one decimal, and German groups thousands with a point and sets off
    // decimals with a comma.
    EXPECT_EQ(searchDuration(1234.56), "Search finished in 1.234,6 seconds");
    QLocale::setDefault(before);
}

} // namespace
} // namespace korvane::window
