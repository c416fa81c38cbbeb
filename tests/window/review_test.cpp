/*
 * Checks what the review sheet says and permits before selected files go to the Trash. The fixture
 * scans three groups of two files, compares their contents and opens the sheet on a selection made
 * in the model. The tests read the sheet's texts and rows, or confirm it and look at the finder's
 * panel and at whether the model is busy. The photo test fills a separate presenter directly.
 */
#include "window/presenter_test.h"

namespace korvane::window {
namespace {

/// Files 0 and 1 are identical, and so are 2 and 3; 4 and 5 only share a name.
class Review : public PresenterTest {
protected:
    Review() {
        writeCopies({"a/1", "b/1"}, "first");
        writeCopies({"a/2", "b/2"}, "other");
        // Same name and size but different contents, so only comparing contents tells these two
        // apart. Every file is 5 bytes long, hence 20 bytes for four.
        files.write("a/3", "12345");
        files.write("b/3", "54321");
        scan();
        model->checkContents();
        settle();
    }

    ReviewPresenter& open(const model::FileSet& selection) {
        model->setSelection(selection);
        model->reviewSelection();
        return *finder->review();
    }
};

TEST_F(Review, WarnsOfWhatHasNoCopyKept) {
    struct Case {
        model::FileSet selection;
        const char* title;
        const char* subtitle;
        QStringList warnings;
        const char* confirmLabel;
    };
    // File 1 can be compared with file 0. File 4 has nothing to compare with although file 5
    // stays, so {1, 4} earns the first warning but not the one about groups. {0, 1} empties a
    // group and earns both.
    const std::vector<Case> cases{
        {{1},
         "Move 1 file to Trash?",
         "5 bytes selected. 1 will be compared with a retained copy.",
         {},
         "Move to Trash"},
        {{1, 4},
         "Move 2 files to Trash?",
         "10 bytes selected. 1 will be compared with a retained copy.",
         {"1 selected file will move without a retained copy to compare."},
         "Move to Trash"},
        {{0, 1},
         "Move 2 files to Trash?",
         "10 bytes selected. 0 will be compared with a retained copy.",
         {"2 selected files will move without a retained copy to compare.",
          "1 group contains a selection with no copy kept."},
         "Move All Selected to Trash"},
        {{0, 1, 2, 3},
         "Move 4 files to Trash?",
         "20 bytes selected. 0 will be compared with a retained copy.",
         {"4 selected files will move without a retained copy to compare.",
          "2 groups contain a selection with no copy kept."},
         "Move All Selected to Trash"},
    };
    for (const Case& each : cases) {
        const ReviewPresenter& sheet = open(each.selection);
        EXPECT_EQ(sheet.title(), each.title);
        EXPECT_EQ(sheet.subtitle(), each.subtitle);
        EXPECT_EQ(sheet.warnings(), each.warnings);
        EXPECT_EQ(sheet.confirmLabel(), each.confirmLabel);
        EXPECT_EQ(sheet.canConfirm(), each.warnings.empty());
        EXPECT_EQ(sheet.acknowledgement().isEmpty(), each.warnings.empty());
    }
}

TEST_F(Review, PairsEachFileWithTheCopyThatStays) {
    const QAbstractItemModel* rows = open({0, 4}).rows();
    EXPECT_THAT(column(rows, "path"), ElementsAre(url("a/1").text(), url("a/3").text()));
    EXPECT_THAT(column(rows, "keeperPath"), ElementsAre(url("b/1").text(), ""));
    EXPECT_THAT(column(rows, "hasKeeper"), ElementsAre(true, false));
}

TEST_F(Review, AnAcknowledgementCoversOnlyItsOwnBatch) {
    open({4}).setAllowUnverified(true);
    // If the consent given for file 4 carried over, this would start a move that takes file 5 too.
    open({4, 5}).confirm();
    EXPECT_EQ(finder->panel(), FinderPresenter::Panel::Review);
    EXPECT_FALSE(model->busy());
}

TEST_F(Review, ClosesEvenWhenTheModelRefusesTheMove) {
    ReviewPresenter& sheet = open({1});
    // File 1 raises no warning, so the confirmation gets past the sheet, and it is this changed
    // setting that makes the model refuse.
    model->setIncludePackages(true);
    sheet.confirm();
    EXPECT_EQ(finder->panel(), FinderPresenter::Panel::NoPanel);
    EXPECT_FALSE(model->busy());
}

TEST_F(Review, PhotosAreNeverCalledDuplicates) {
    ReviewPresenter sheet;
    // The pair is identical, so the wording for photos can only come from the flag.
    sheet.present(std::make_shared<model::BatchReview>(model->groups(), model::FileSet{0, 1}, nullptr),
                  /*similarPhotos=*/true);
    EXPECT_EQ(sheet.subtitle(), "10 bytes selected. Visual similarity does not confirm an exact copy.");
    EXPECT_TRUE(sheet.warnings().first().startsWith("These photos were grouped by visual similarity only."));
    EXPECT_EQ(sheet.confirmLabel(), "Move Selected Photos to Trash");
    EXPECT_FALSE(sheet.canConfirm());
}

} // namespace
} // namespace korvane::window
