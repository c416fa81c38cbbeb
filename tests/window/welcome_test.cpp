/*
 * Covers the window when it has no results to list: the welcome page before a scan or after a
 * cancelled one, and the page for a search that found nothing. Most checks click or tab through
 * the real window and then read the texts shown or the presenters' state. The illustration is
 * tested in a small scene of its own, because the window fixture holds reduced motion for its
 * whole life and the entrance could not be seen moving there.
 */
#include "window/window_test.h"

namespace korvane::window {
namespace {

using Welcome = WindowTest;
using NoResults = WindowTest;

const QString headline = "Find duplicates.\nChoose what stays.";
const QString illustration = "Matching files gather around one copy to keep";

TEST_F(Welcome, LeadsToAScanInTheModeChosenOnItsCard) {
    // The names differ, so these files match only by contents; finding them shows that the mode
    // picked on the card was used.
    writeCopies({"a", "b"});
    EXPECT_TRUE(window->shows(headline));
    EXPECT_FALSE(window->shows("ONE TO KEEP"));
    EXPECT_THAT(window->names().filter("cleanup history"), IsEmpty());

    window->click("Exact contents. Exact · compares file data; can take longer.");
    // The dialog's answer has to be in place before the click that opens it.
    dialogs.willChoose({files.path()});
    window->click("Choose folders");
    window->find("Identical files");
    EXPECT_FALSE(window->shows(headline));
}

TEST_F(Welcome, TellsOfACancelledScanAndLeadsToTheHistoryAndTheGuide) {
    writeCopies({"a", "b"});
    scanContents();
    moveExtraCopies();
    finder->commands()->rescan();
    // Cancelled without settling first, so that the rescan is still under way.
    model->cancelCurrentOperation();
    settle();
    // An empty receipt would leave the next check with nothing to look for.
    ASSERT_FALSE(model->receipt().isEmpty());
    EXPECT_TRUE(window->shows(model->receipt()));

    window->click("View cleanup history · 1 item in Trash");
    EXPECT_TRUE(finder->ui()->showHistory());
    finder->ui()->setShowHistory(false);
    window->click("New here? Read the 5-step guide");
    EXPECT_EQ(finder->panel(), FinderPresenter::Panel::Guide);
}

TEST_F(Welcome, KeepsEveryControlWithinReachInTheSmallestWindow) {
    window->window().resize(840, 560);
    window->click("Advanced scan settings");
    for (const QString name :
         {"Similar photos. Visual suggestions · inspect before moving.", "Include app bundles and libraries",
          "Manage exclusions", "New here? Read the 5-step guide", "Choose folders"}) {
        // Reaching a control by Tab must also bring it into view, which is why sight is checked
        // only after the focus has moved.
        window->tabTo(name);
        EXPECT_TRUE(isInSight(window->find(name))) << name.toStdString();
    }
}

/// The place, scale and opacity of every part that takes part in the entrance.
QList<qreal> arrangementOf(const QQuickItem& item) {
    QList<qreal> figures;
    for (const QQuickItem* part : item.childItems()) {
        // An item without this property adds no figures, but its children are still searched. The
        // order is depth first, four numbers a part, so two lists can be compared directly.
        if (part->property("settled").isValid()) {
            figures << part->x() << part->y() << part->scale() << part->opacity();
        }
        figures += arrangementOf(*part);
    }
    return figures;
}

TEST(DuplicateFlowIllustration, GlidesEachTimeToWhereReducedMotionPutsItAtOnce) {
    constexpr auto source = R"(
        import QtQuick
        import Korvane.Window
        Window {
            property bool shown
            width: 284; height: 310
            Loader { anchors.fill: parent; active: shown; sourceComponent: DuplicateFlowIllustration {} }
        })";
    // Turning the loader off and on creates a new picture, so one from an earlier entrance must
    // not be used after this call.
    const auto enter = [](const testing::QmlScene& scene) {
        scene.set("shown", false);
        scene.set("shown", true);
        return scene->findAll(illustration).first();
    };
    QList<qreal> atRest;
    {
        // Reduced motion ends with this block, before the animated scene is made. The temporary
        // scene lasts until the end of the statement, long enough for the figures to be copied
        // out.
        const testing::ReducedMotion reduced;
        atRest = arrangementOf(*enter(testing::QmlScene(source)));
    }

    const testing::QmlScene scene(source);
    // The second round shows that the entrance plays again and not just the first time.
    for (int entrance = 0; entrance < 2; ++entrance) {
        const QQuickItem& picture = *enter(scene);
        // Read before any waiting, while the parts are still away from their places. It also fails
        // if no part has the property, as both lists would then be empty.
        EXPECT_NE(arrangementOf(picture), atRest);
        EXPECT_TRUE(testing::waitUntil([&] { return arrangementOf(picture) == atRest; }));
    }
}

TEST_F(NoResults, SpeaksInTheWordsOfTheModeAndOfTheFolders) {
    const Names folders{files.makeFolder("one"), files.makeFolder("two")};
    // One folder here and two below, because the message changes between "this folder" and "these
    // folders".
    scan({folders[0]});
    window->find("No repeated filenames found");
    EXPECT_TRUE(window->shows("Every checked filename appears once in this folder."));
    EXPECT_EQ(window->names().filter("Search finished in").size(), 1);
    EXPECT_EQ(finder->noResults()->issuesLink(), "");

    scanContents(folders);
    EXPECT_EQ(finder->noResults()->title(), "No identical files found");
    EXPECT_EQ(finder->noResults()->message(),
              "No files with identical contents were found in these folders.");

    model->selectScanMode(/*sameName=*/false, /*similarPhotos=*/true);
    scan(folders);
    EXPECT_EQ(finder->noResults()->title(), "No similar photo groups found");
    EXPECT_TRUE(finder->noResults()->message().contains("images were found in these folders. Similarity"));
}

TEST_F(NoResults, DoesNotPassOffAnIncompleteSearchAsAnAnswer) {
    // Text under a picture's name can be found but not analyzed, which makes the one item listed
    // as unchecked.
    files.write("kept/damaged.jpg", "no picture");
    model->selectScanMode(/*sameName=*/false, /*similarPhotos=*/true);
    const Names folders{files / "kept", files.makeFolder("gone")};
    scan(folders);
    EXPECT_TRUE(finder->noResults()->message().startsWith("Some images could not be analyzed."));

    window->click("View 1 item that couldn’t be checked…");
    EXPECT_TRUE(window->shows("Couldn’t check these items"));
    EXPECT_FALSE(window->find("Choose Folders…").isEnabled());
    // Closes the list, behind which choosing folders is disabled, before Rescan is clicked.
    window->press(Qt::Key_Return);

    // A folder that was part of the scan is now missing, so the search by name is incomplete too
    // and must speak only of the files it checked.
    std::filesystem::remove(folders[1]);
    model->selectScanMode(/*sameName=*/true);
    window->click("Rescan");
    settle();
    EXPECT_TRUE(finder->noResults()->message().startsWith("No matches were found among the checked files."));
}

} // namespace
} // namespace korvane::window
