/*
 * Checks the words, offers and lists that the presenters give for a set of results, without
 * opening a window. The `Results` fixture writes a small set of files and scans it by name, so its
 * tests begin with matches that have not been compared. They then act through a presenter or on
 * the model itself and read the outcome from the other presenters, which all stand over that one
 * model. Work that runs in the background must settle before its outcome is read. `ModeWording`
 * leaves the scanning to its test, which pairs each scan mode with each mode chosen afterwards.
 */
#include "support/pictures.h"
#include "support/process.h"
#include "window/presenter_test.h"
#include "window/suggestion/verified_copies.h"

#include <QSignalSpy>

namespace korvane::window {
namespace {

/// Three name groups: "mixed" holds two identical sets and a stranger, "one" one set, "unlike" none.
class Results : public PresenterTest {
protected:
    // The numbers in the tests come from here. There are 3 name groups in 5 + 1 + 2 + 2 = 10
    // locations. The identical sets are also 3, but they are different things: two lie in "mixed"
    // and one in "one". Their extra copies are 2 + 1 + 1 = 4, with 2 × 1,000 + 1,000 + 50,000 =
    // 53,000 bytes, shown as 53 KB.
    Results() {
        writeCopies({"a/mixed", "b/mixed", "c/mixed"}, std::string(1000, 'm'));
        writeCopies({"d/mixed", "e/mixed"}, std::string(1000, 'n'));
        files.write("f/mixed", "stranger");
        writeCopies({"a/one", "b/one"}, std::string(50'000, 'o'));
        files.write("a/unlike", "1");
        files.write("z/unlike", "2");
        scan();
    }

    // checkContents() only starts the comparison; without settle() a test would read the state
    // from before its end.
    void compare() {
        summary.checkContents();
        settle();
    }
    // The answer has to be lined up before the model opens the dialog that takes it.
    void prefer(const Names& folders) {
        dialogs.willChoose(folders);
        model->choosePreferredFolder();
    }

    // Taken once from the finder that the base constructor made. restart() builds another finder
    // and does not update these, so a test that calls it must fetch the presenters again.
    GroupListPresenter& list = *finder->groupList();
    GroupDetailPresenter& detail = *finder->groupDetail();
    SummaryPresenter& summary = *finder->summary();
    FooterPresenter& footer = *finder->footer();
};

TEST_F(Results, BeforeAComparisonNothingIsCalledACopy) {
    EXPECT_EQ(summary.title(), "Matching filenames");
    EXPECT_EQ(summary.counts(), "3 groups · 10 locations");
    EXPECT_TRUE(summary.offersCompare());
    EXPECT_FALSE(summary.offersSelect() || detail.canAdd() || list.offersOnlyIdentical());
    // Joined texts are empty only if each of them is, so one check covers both.
    EXPECT_EQ(summary.identicalCounts() + summary.keepRule(), "");
    EXPECT_THAT(list.sortTitles(), ElementsAre("Name", "Most locations"));
    EXPECT_EQ(detail.matchNote(), "Filename match");
    EXPECT_THAT(column(detail.rows(), "status"), ::testing::Each(""));
    EXPECT_THAT(column(detail.rows(), "keeper"), ::testing::Each(false));
}

TEST_F(Results, AComparisonOffersTheExtraCopies) {
    compare();
    EXPECT_EQ(summary.identicalCounts(), "3 identical groups · 4 extra copies");
    EXPECT_TRUE(summary.offersSelect() && !summary.offersCompare() && list.offersOnlyIdentical());
    EXPECT_EQ(summary.selectLabel(), "Select 4 extra copies");
    EXPECT_EQ(summary.selectDetail(), "53 KB · review before moving");
    EXPECT_EQ(summary.keepRule(), "Replaces your selection across all groups · keeps the first path.");
    EXPECT_THAT(list.sortTitles(), ElementsAre("Name", "Most extra copies", "Largest extra size"));
    EXPECT_EQ(detail.matchNote(), "Contents checked");
    // The first group, "mixed", is the one shown: a, b and c, then d and e, then the stranger in
    // f. Each identical set has its own keeper, so two rows are kept.
    EXPECT_THAT(
        column(detail.rows(), "status"),
        ElementsAre(
            "3 identical copies in this group · Kept as the first path when no preferred folder matches",
            "3 identical copies in this group · Extra copy; review before moving",
            "3 identical copies in this group · Extra copy; review before moving",
            "2 identical copies in this group · Kept as the first path when no preferred folder matches",
            "2 identical copies in this group · Extra copy; review before moving",
            "No identical copy found"));
}

// The model holds a chosen mode and the matches of the last scan, and the two may differ. The
// wording must describe the matches; the chosen mode shows only in the guidance to rescan and in
// canAct().
TEST_F(Results, TheWordingFollowsTheScanNotTheNextMode) {
    compare();
    const auto wording = [&] {
        return QStringList{summary.title(),    footer.status(),           list.symbol(),
                           detail.matchNote(), summary.identicalCounts(), footer.guidance()};
    };
    const QStringList byName{"Matching filenames",
                             "3 matching filenames",
                             "doc.text",
                             "Contents checked",
                             "3 identical groups · 4 extra copies",
                             "Select files to review before moving them to Trash."};
    EXPECT_EQ(wording(), byName);

    for (const auto& [sameName, similarPhotos] : {std::pair{false, false}, {false, true}}) {
        model->selectScanMode(sameName, similarPhotos);
        QStringList stale = byName;
        stale.last() = "Rescan before reviewing files.";
        EXPECT_EQ(wording(), stale) << similarPhotos;
        EXPECT_TRUE(list.offersOnlyIdentical() && !detail.showsPhotos() && !summary.showsPhotoNote());
        EXPECT_FALSE(summary.canAct());
    }

    // Now the matches themselves come from a contents scan, so the wording changes. The sixth
    // text, the guidance, is left out of this check.
    scanContents();
    EXPECT_THAT(wording().mid(0, 5),
                ElementsAre("Identical files", "3 identical groups", "doc.text", "Contents checked", ""));
    EXPECT_FALSE(list.offersOnlyIdentical());
}

TEST_F(Results, AddingTakesOnlyTheMissingExtraCopiesOfTheGroup) {
    compare();
    // Row 1 is b/mixed, one of the group's 3 extra copies (b, c and e), so 2 are left to add.
    detail.setSelected(1, true);
    EXPECT_EQ(footer.status(), "1 file selected");
    EXPECT_EQ(footer.reviewLabel(), "Review 1 File…");
    EXPECT_EQ(detail.addLabel(), "Add 2 extra copies");

    detail.addExtraCopies();
    // b/one is an extra copy too, but it belongs to another group and stays out. The three files
    // here make up the 3 KB.
    EXPECT_THAT(names(model->selection()), ElementsAre("b/mixed", "c/mixed", "e/mixed"));
    EXPECT_FALSE(detail.canAdd());
    EXPECT_EQ(footer.guidance(), "3 KB selected for Trash · review before moving");
    EXPECT_EQ(footer.reviewLabel(), "Review 3 Files…");

    detail.setSelected(2, false);
    EXPECT_EQ(detail.addLabel(), "Add 1 extra copy");
    EXPECT_EQ(detail.addToolTip(),
              "Add 1 extra copies (1 KB) from this group to your current selection. Your "
              "preferred copy stays unselected.");

    footer.clearSelection();
    EXPECT_FALSE(footer.hasSelection() || footer.canReview());
    EXPECT_EQ(footer.reviewLabel(), "Review Selection…");
}

TEST_F(Results, APreferredFolderChangesWhatIsKeptAtOnce) {
    compare();
    // The spy has to exist before the folders are chosen, or it would miss the signal.
    const QSignalSpy refreshes(detail.rows(), &QAbstractItemModel::dataChanged);
    // The order given is the priority. No copy in "mixed" lies in z, so the first set keeps
    // c/mixed by priority 2. Neither d nor e matches, so the second set still keeps its first
    // path, d/mixed.
    prefer({files / "z", files / "c"});

    EXPECT_FALSE(refreshes.empty());
    EXPECT_THAT(column(detail.rows(), "keeper"), ElementsAre(false, false, true, true, false, false));
    EXPECT_EQ(column(detail.rows(), "status")[2],
              "3 identical copies in this group · Kept by preferred folder priority 2");
    EXPECT_EQ(summary.priorityLabel(), "Edit priority…");
    EXPECT_TRUE(summary.keepRule().contains("highest-priority folder match"));
    detail.addExtraCopies();
    EXPECT_THAT(names(model->selection()), ElementsAre("a/mixed", "b/mixed", "e/mixed"));
}

TEST_F(Results, APlansKeeperOutranksAPreferredFolder) {
    // The preferred folder and the plan are set against each other: the folder would keep a/one,
    // the plan b/one.
    prefer({files / "a"});
    const auto plan =
        testing::runProgram({KORVANE_AGENT, "plan", "--root", files.path(), "--prefer", files / "b"});
    // Two dialogs open during the import, and the answers are lined up in that order: the plan
    // file, then the folder it applies to.
    dialogs.willChoose({home.write("plan.json", plan.output)});
    dialogs.willChoose({files.path()});
    model->importCleanupPlan();
    settle();

    // The filter leaves a single group, so the detail shows "one", whose last row is b/one.
    list.setFilter("one");
    EXPECT_EQ(column(detail.rows(), "status").last(),
              "2 identical copies in this group · Suggested keeper from imported plan");
    EXPECT_EQ(summary.keepRule(),
              "Replaces your selection · keeps imported plan suggestions where available.");
}

TEST_F(Results, OnlyAGroupWithOneSetHasVerifiedCopies) {
    compare();
    const model::MatchGroups& groups = model->groups();
    const auto copiesIn = [&](std::size_t group) {
        return verifiedCopySet(groups[group], groups, *model->matches());
    };
    EXPECT_TRUE(copiesIn(0).empty());
    // The matchers compare addresses, so the result has to point at the files held in `groups`,
    // not at equal copies of them.
    EXPECT_THAT(copiesIn(1), ElementsAre(&groups[1].files[0], &groups[1].files[1]));
    EXPECT_TRUE(copiesIn(2).empty());
}

TEST_F(Results, TheChosenGroupFollowsTheFilterButNotTheSort) {
    compare();
    // Index 2 is the largest extra size, a choice that exists only after a comparison. "one" has
    // 50 KB to spare, "mixed" 3 KB and "unlike" nothing. "mixed" stays chosen although it is now
    // the second row.
    list.setSortIndex(2);
    EXPECT_THAT(column(list.rows(), "name"), ElementsAre("one", "mixed", "unlike"));
    EXPECT_THAT(column(list.rows(), "chosen"), ElementsAre(false, true, false));

    list.setFilter("mix");
    EXPECT_EQ(detail.name(), "mixed");
    list.setFilter("no such name");
    EXPECT_FALSE(model->groupID() || detail.hasGroup());
    EXPECT_EQ(list.placeholder(), "No files match your filters");
    // With the choice lost to the empty list, the first row in the current sort is chosen, not
    // "mixed" as before.
    list.setFilter("");
    EXPECT_EQ(detail.name(), "one");

    // Row 2 is "unlike", which has no identical files. Hiding it passes the choice to the first
    // row that remains.
    list.choose(2);
    list.setOnlyIdentical(true);
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(detail.name(), "one");
}

TEST_F(Results, TheSortIsForgottenOnlyWithTheMatches) {
    list.setSortIndex(1);
    // This scan comes before any comparison, so it has no compared matches to drop and the sort
    // survives. The scan after compare() does drop them, and the sort goes back to the name.
    scan();
    compare();
    EXPECT_EQ(finder->ui()->groupSort(), GroupSort::mostCopies);
    scan();
    EXPECT_EQ(finder->ui()->groupSort(), GroupSort::name);
}

TEST_F(Results, TheFooterReportsAMove) {
    compare();
    EXPECT_EQ(footer.historyLink() + footer.restoreHint() + footer.issuesLink(), "");
    moveExtraCopies();
    EXPECT_EQ(footer.receipt(), "Moved 4 of 4 files to Trash.");
    EXPECT_EQ(footer.restoreHint(), "Restore files from Trash in Finder if needed.");
    EXPECT_EQ(footer.historyLink(), "53 KB moved to Trash");

    // Cancelled without settling first, so the comparison is still under way. Even an operation
    // that never finishes takes the hint of the last move away.
    summary.checkContents();
    model->cancelCurrentOperation();
    settle();
    EXPECT_EQ(footer.restoreHint(), "");
}

/// The same picture under two names: no name repeats, but the contents and the look do.
class ModeWording : public PresenterTest {
protected:
    ModeWording() { writeCopies({"a.png", "b.png"}, testing::encoded(testing::scene(7), "PNG")); }

    /// The wording of the results, or of their absence, whatever the screen.
    QStringList wording() const {
        // An empty result gives two texts and a full one five, so one can never pass for the
        // other.
        if (model->groups().empty()) {
            const auto& none = *finder->noResults();
            return {none.title(), none.message()};
        }
        const auto& detail = *finder->groupDetail();
        return {finder->summary()->title(), finder->footer()->status(), finder->groupList()->symbol(),
                detail.matchNote(), detail.showsPhotos() ? "photos" : "files"};
    }
};

TEST_F(ModeWording, ResultsAndTheirAbsenceSpeakForTheScanThatMadeThem) {
    struct Mode {
        bool sameName;
        bool similarPhotos;
    };
    // `expected` follows the same order, as both are indexed by `scanned`. The name scan finds
    // nothing, since a.png and b.png differ in name.
    const Mode modes[] = {{true, false}, {false, false}, {false, true}};
    const QStringList expected[] = {
        {"No repeated filenames found", "Every checked filename appears once in this folder."},
        {"Identical files", "1 identical group", "doc.text", "Contents checked", "files"},
        {"Similar photo groups", "1 similar photo group", "photo.stack", "Visual similarity · not verified",
         "photos"},
    };
    for (std::size_t scanned = 0; scanned < std::size(modes); ++scanned) {
        model->selectScanMode(modes[scanned].sameName, modes[scanned].similarPhotos);
        scan();
        ASSERT_EQ(model->phase(), model::Phase::ready);
        // The inner loop changes only the chosen mode and does not scan, so the wording must stay
        // that of the outer loop's scan in all nine pairs.
        for (const Mode chosen : modes) {
            model->selectScanMode(chosen.sameName, chosen.similarPhotos);
            EXPECT_EQ(wording(), expected[scanned])
                << scanned << " then " << chosen.sameName << chosen.similarPhotos;
        }
        // The inner loop always ends on the photo mode, the last in `modes`. Only the photo scan,
        // index 2, then agrees with the chosen mode and needs no rescan.
        EXPECT_EQ(model->scanNeedsRefresh(), scanned != 2) << "the notice to rescan stays";
    }
}

} // namespace
} // namespace korvane::window
