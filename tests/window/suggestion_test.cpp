/*
 * Drives the card that asks an on-device model which copy to keep, through the real window and
 * with a scripted model giving the replies. A test scans groups of copies, asks, and then releases
 * a reply by the number of its request, so it can change the group or the scan while a request is
 * still pending. Replies name a copy by its position, counted from 1, among the identical copies
 * of the group. The last test needs no window and checks how the folders of candidates are named.
 */
#include "support/screen_reader.h"
#include "support/scripted_model.h"
#include "window/window_test.h"

#include <algorithm>

namespace korvane::window {
namespace {

using ::testing::HasSubstr;
using testing::waitUntil;

const QString ask = u"Ask the model"_s;

class Suggestion : public WindowTest {
protected:
    Suggestion() { window->window().resize(1080, 1000); }

    // The first group has three copies, in a, b and c, and the second has two. KEEP=2 for the
    // first group therefore means b/first and leaves two others to select.
    void scanTwoGroups() {
        writeCopies({"a/first", "b/first", "c/first"}, "1");
        writeCopies({"a/second", "b/second"}, "22");
        scanContents();
        settle();
    }

    /// Returns when the program has read the request, so that the requests are numbered in this order.
    void clickAsk() {
        // Counted before the click, because a request that arrived before the count would leave
        // the wait below without an end to see. A failed ASSERT leaves only this helper, not the
        // test that called it.
        const std::size_t earlier = program->requests().size();
        window->click(ask);
        ASSERT_TRUE(waitUntil([&] { return program->requests().size() > earlier; }));
    }

    /// Returns when the answer has been delivered, also one that is then dropped without a trace.
    void answer(std::size_t request, std::string_view reply) {
        // A pending request is counted as a child of the presenter, and the count falls once its
        // reply has been dealt with, whether it was used or dropped. It has to be read before the
        // reply is released.
        const auto running = [&] { return finder->suggestion()->children().size(); };
        const qsizetype before = running();
        program->answer(request, reply);
        ASSERT_TRUE(waitUntil([&] {
            window->settle();
            return running() < before;
        }));
        window->settle();
    }

    // The three parts rule out a note about a problem, a request in progress and a suggestion on
    // display.
    [[nodiscard]] bool isIdle() const {
        return finder->suggestion()->note().startsWith("Uses filenames") && window->find(ask).isEnabled() &&
               !window->shows("Suggested copy to keep");
    }

    // Optional so that a test can take the model away and bring it back. As a member of the
    // derived class it is created after the base has opened the window and destroyed before that
    // window.
    std::optional<testing::ScriptedModel> program{std::in_place};
};

TEST_F(Suggestion, IsAskedShownAndApplied) {
    scanTwoGroups();
    window->click("Select " + url("b/first").text());
    window->click("second");
    window->click("Add 1 extra copy");
    window->click("first");
    EXPECT_TRUE(isIdle());

    clickAsk();
    EXPECT_THAT(program->requests()[0], HasSubstr(R"("folder":"c")"));
    EXPECT_FALSE(window->find(ask).isEnabled());
    EXPECT_TRUE(window->shows("In progress"));

    answer(0, "KEEP=2\nREASON=<img src=b.png> is tidy.");
    EXPECT_TRUE(window->shows(url("b/first").text()));
    // The markup has to appear as plain characters; rendered as rich text it would vanish from the
    // sentence.
    EXPECT_TRUE(window->shows("<img src=b.png> is tidy."));
    // An answer changes no selection by itself: b/first is the copy to keep, yet it stays selected
    // until the link is clicked.
    EXPECT_EQ(names(model->selection()), (Names{"b/first", "b/second"}));

    window->click("Select the other 2 copies");
    // Applying replaces the selection within this group, so b/first is released, while b/second in
    // the other group is left alone.
    EXPECT_EQ(names(model->selection()), (Names{"a/first", "c/first", "b/second"}));
    EXPECT_TRUE(window->shows("Suggested copy to keep"));
    window->click("second");
    EXPECT_TRUE(isIdle());
}

TEST_F(Suggestion, TheKeysReachTheAskingAndItsLinkAndTheAnswerIsSpoken) {
    testing::ScreenReader reader;
    scanTwoGroups();
    const QString link = u"Select the other 2 copies"_s;
    window->tabTo(ask);
    window->press(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return !program->requests().empty(); }));
    answer(0, "KEEP=2\nREASON=It is tidy.");
    EXPECT_THAT(reader.events(), ::testing::Contains("notification: 'Suggested copy to keep: " +
                                                     url("b/first").text() + ". It is tidy.'"));

    window->tabTo(link);
    const QStringList forwards = window->tabLap();
    EXPECT_THAT(forwards,
                ::testing::IsSupersetOf({ask, url("a/first").text(), "Select " + url("c/first").text()}));
    // Walking back must meet the same controls in the opposite order. Both laps also have to end
    // on the link, because Return goes to whatever has the focus.
    QStringList backwards = window->tabLap(/*backwards=*/true);
    std::ranges::reverse(backwards);
    EXPECT_EQ(backwards, forwards);
    window->press(Qt::Key_Return);
    EXPECT_EQ(names(model->selection()), (Names{"a/first", "c/first"}));
}

TEST_F(Suggestion, AFailureIsShownAndCanBeRetried) {
    scanTwoGroups();
    clickAsk();
    // The group has three copies, so 4 is out of range and must be reported without touching the
    // selection.
    answer(0, "KEEP=4\nREASON=There is no such copy.");
    EXPECT_TRUE(window->shows(errorDescription(model::LocalKeeperAdvisorError::invalidResponse)));
    EXPECT_TRUE(model->selection().empty());

    clickAsk();
    EXPECT_TRUE(finder->suggestion()->note().startsWith("Uses filenames"));
}

TEST_F(Suggestion, AnAnswerBelongsToTheRequestThatProducedIt) {
    scanTwoGroups();
    clickAsk();
    window->click("second");
    clickAsk();
    window->click("first");
    // Request 0 was replaced by the one for the second group. Its number would fit the group now
    // shown, so it must be dropped for its origin, and request 1 must stay in progress.
    answer(0, "KEEP=1\nREASON=For the first group, but replaced.");
    EXPECT_TRUE(isIdle());
    window->click("second");
    EXPECT_FALSE(window->shows("Suggested copy to keep"));
    EXPECT_TRUE(window->shows("In progress"));

    window->click("first");
    // Arrives while the first group is shown, so it is dropped and not kept for the return to the
    // second.
    answer(1, "KEEP=1\nREASON=For the second group, which is not chosen.");
    window->click("second");
    EXPECT_TRUE(isIdle());
}

TEST_F(Suggestion, ANewScanClearsItAndDropsTheAnswerOnItsWay) {
    scanTwoGroups();
    clickAsk();
    answer(0, "KEEP=1\nREASON=Shown.");
    scan();
    EXPECT_TRUE(isIdle());

    clickAsk();
    std::filesystem::remove(files / "b/first");
    scan();
    // With b/first gone, position 2 is now c/first. The number is still valid, so only the new
    // scan can tell that the answer is out of date.
    answer(1, "KEEP=2\nREASON=That number is another file's now.");
    EXPECT_TRUE(isIdle());
}

TEST_F(Suggestion, StepsAsideWhenTheModelCannotHelp) {
    const SuggestionPresenter& card = *finder->suggestion();
    // Seventeen copies are one too many; removing the last below leaves sixteen, which are
    // accepted.
    for (int copy = 0; copy < 17; ++copy) {
        writeCopies({std::to_string(copy) + "/many"});
    }
    scanContents();
    EXPECT_TRUE(card.note().startsWith("This group is too large"));
    EXPECT_FALSE(card.offersAsking());

    std::filesystem::remove(files / "16/many");
    scan();
    EXPECT_TRUE(isIdle());

    program.reset();
    scan();
    EXPECT_TRUE(card.note().startsWith("Apple’s on-device model needs"));
    EXPECT_FALSE(card.offersAsking());

    program.emplace();
    dialogs.willChoose({files / "3"});
    model->choosePreferredFolder();
    window->find("Folder priority applies");
    EXPECT_TRUE(card.note().startsWith("A copy is in one of your preferred folders"));
    EXPECT_FALSE(window->shows(ask));
    // Calls the presenter directly, past the hidden button, to show that the request itself is
    // refused and leaves the state at its default.
    finder->suggestion()->requestLocalSuggestion();
    EXPECT_EQ(finder->ui()->suggestion(), SuggestionState());
}

TEST_F(Suggestion, CoversOnlyAGroupsOneIdenticalSet) {
    // The odd file shares the name but not the contents, so the candidates are b and c, and KEEP=2
    // means c/one set. The odd file's own selection survives the link.
    files.write("a/one set", "odd");
    writeCopies({"b/one set", "c/one set"}, "1");
    writeCopies({"a/two sets", "b/two sets"}, "2");
    writeCopies({"c/two sets", "d/two sets"}, "3");
    scan();
    EXPECT_FALSE(finder->suggestion()->hasCopies()) << "nothing is verified yet";
    model->checkContents();
    settle();

    window->click("Select " + url("a/one set").text());
    clickAsk();
    answer(0, "KEEP=2\nREASON=The last.");
    window->click("Select the other 1 copies");
    EXPECT_EQ(names(model->selection()), (Names{"a/one set", "b/one set"}));

    // Two identical pairs share this name, so there is no single set to advise on and the card is
    // absent.
    window->click("two sets");
    EXPECT_FALSE(window->shows("On-device copy suggestion"));
}

// With one root the folder is given relative to it; with several, the root's own name comes first.
// Among nested roots the deepest one counts: /u/Photos/2019/Trip/x lies under all three, and
// /u/Photos/2019 gives "2019/Trip". That root stands in the middle of the list, so taking the
// first or last match would fail.
TEST(AdviceCandidates, NameFoldersFromTheScannedOnesDown) {
    const struct {
        Names roots;
        std::string file;
        QString folder;
    } cases[] = {
        {{"/u/Backup"}, "/u/Backup/2019/Trip/x", "2019/Trip"},
        {{"/u/Backup"}, "/u/Backup/x", "Selected folder"},
        {{"/"}, "/u/Backup/x", "u/Backup"},
        {{"/u/Photos", "/u/Backup"}, "/u/Backup/2019/Trip/x", "Backup/2019/Trip"},
        {{"/u/Photos", "/u/Backup"}, "/u/Photos/x", "Photos"},
        {{"/u", "/u/Photos/2019", "/u/Photos"}, "/u/Photos/2019/Trip/x", "2019/Trip"},
    };
    for (const auto& [roots, path, folder] : cases) {
        const model::MatchFile file{.url = FilePath(path)};
        const auto candidates =
            adviceCandidates({&file}, std::vector<FilePath>(roots.begin(), roots.end()), {});
        EXPECT_EQ(candidates.at(0).folder(), folder) << path;
    }
}

} // namespace
} // namespace korvane::window
