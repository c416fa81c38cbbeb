/*
 * Checks that an imported cleanup plan is only a suggestion, which a new scan of its folders has
 * to confirm before files are selected. SetUp creates three equal files and has the agent tool
 * write a real plan for them; the tests then alter the files or the plan's JSON and pass it to
 * import(). That scripts the dialogs, starts the import and waits for the model to settle. The
 * results show in the selection, the receipt and the alerts.
 */
#include "model/model_test.h"
#include "support/process.h"

#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace korvane::model {
namespace {

using Json = nlohmann::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// A plan from the built agent tool, which keeps right/x and proposes the two copies on the left.
class PlanImport : public ModelTest {
protected:
    void SetUp() override {
        writeCopies({"left/x", "left/y", "right/x"});
        plan = Json::parse(testing::runProgram({KORVANE_AGENT, "plan", "--root", files / "left", "--root",
                                                files / "right", "--prefer", files / "right"})
                               .output);
    }

    // The answers are queued in the order of the questions: first the plan's file, then the
    // folders to scan again. Empty folders are for plans that are refused before the second
    // question.
    void import(const std::string& text, const Names& folders) {
        dialogs.willChoose({home.write("plan.json", text)});
        if (!folders.empty()) {
            dialogs.willChoose(folders);
        }
        model->importCleanupPlan();
        settle();
    }
    // The folders are given in the opposite order to the plan's roots, as only the set of them has
    // to match.
    void import() { import(plan.dump(), {files / "right", files / "left"}); }

    // Refers into the plan itself, so a change made through it is part of the next plan.dump().
    Json& candidates() { return plan["groups"][0]["candidates"]; }
    [[nodiscard]] Json entry(std::string_view name) const {
        return {{"path", files / name}, {"same_storage_as_keeper", false}};
    }

    Json plan;
};

TEST_F(PlanImport, RescansAndSelectsButMovesNothing) {
    // Differs from what the import needs, so that the check below shows the option being switched
    // off.
    model->setIncludeHiddenAndSystem(true);
    import();

    EXPECT_EQ(dialogs.requests.back().message, u"Choose these folders to check the plan again:\n%1\n%2"_s.arg(
                                                   url("left").text(), url("right").text()));
    EXPECT_EQ(model->receipt(), u"Plan rechecked: 2 files selected for review. Nothing has been moved."_s);
    EXPECT_FALSE(model->includeHiddenAndSystem() || model->sameNameOnly() || model->scanNeedsRefresh());
    EXPECT_THAT(names(model->selection()), ElementsAre("left/x", "left/y"));
    EXPECT_THAT(names(model->defaultKeepers()), ElementsAre("right/x"));

    // The plan's keeper is not fixed: a preferred folder chosen afterwards moves the default from
    // right/x to left/x.
    dialogs.willChoose({files / "left"});
    model->choosePreferredFolder();
    EXPECT_THAT(names(model->defaultKeepers()), ElementsAre("left/x"));
}

TEST_F(PlanImport, BelievesNothingThatTheRescanDoesNotProve) {
    // Eight bytes, as long as "the same", so the size alone can't reveal the change.
    files.write("left/y", "now else");
    files.write("left/unique", "no copy of this anywhere");
    writeCopies({"left/pair", "right/pair"}, "another set");
    std::filesystem::create_hard_link(files / "right/x", files / "right/link");
    for (const char* name : {"left/unique", "left/pair", "right/x", "right/link", "../outside"}) {
        candidates().push_back(entry(name));
    }
    candidates().push_back({{"path", files / "right/link"}, {"same_storage_as_keeper", true}});
    // Reverses the first group. Accepting both would select left/x and right/x, each on the
    // strength of the other being kept.
    plan["groups"].push_back({{"keeper", entry("left/x")}, {"candidates", Json::array({entry("right/x")})}});
    import();

    // Of nine suggestions, left/x is selected and seven are reported as unverified, so one is in
    // neither count.
    EXPECT_THAT(names(model->selection()), ElementsAre("left/x"));
    EXPECT_EQ(model->receipt(), u"Plan rechecked: 1 file selected for review. 7 suggestions couldn’t be "
                                "verified. Nothing has been moved."_s);
}

TEST_F(PlanImport, SelectsNothingAfterARescanWithIssues) {
    // Excluding one of the plan's folders gives the rescan an issue, and then even the copies on
    // the left stay unselected.
    model->addProtectedFolder(url("right"));
    import();
    EXPECT_TRUE(model->receipt().startsWith(u"The plan wasn’t selected because"));
    EXPECT_THAT(model->selection(), IsEmpty());
}

TEST_F(PlanImport, SelectsNothingFromAPlanThatKeepsACopyInTheTrash) {
    const std::string trash = home / ".local/share/Trash";
    home.write(".local/share/Trash/files/x", "the same");
    plan["roots"].push_back(trash);
    // Must come before the keeper is replaced, as it reads the old one. The plan then proposes
    // left/x, left/y and right/x, and keeps only the copy in the Trash.
    candidates().push_back(plan["groups"][0]["keeper"]);
    plan["groups"][0]["keeper"] = {{"path", trash + "/files/x"}, {"same_storage_as_keeper", false}};
    import(plan.dump(), {files / "left", files / "right", trash});
    EXPECT_TRUE(model->receipt().startsWith(u"The plan wasn’t selected because"));
    EXPECT_THAT(model->selection(), IsEmpty());
}

TEST_F(PlanImport, ACancelledRescanDropsThePlan) {
    dialogs.willChoose({home.write("plan.json", plan.dump())});
    dialogs.willChoose({files / "left", files / "right"});
    model->importCleanupPlan();
    // Comes before settle(), while the import is still under way, which is why import() can't be
    // used here. The ordinary scan afterwards covers the same files and would show a plan that had
    // been left behind.
    model->cancelCurrentOperation();
    settle();
    scan();
    EXPECT_THAT(model->selection(), IsEmpty());
}

TEST_F(PlanImport, RefusalsExplainThemselvesAndChangeNothing) {
    const auto with = [&](const char* pointer, const Json& value) {
        Json changed = plan;
        changed[Json::json_pointer(pointer)] = value;
        return changed.dump();
    };
    // The size counts the leading slash. PATH_MAX includes the terminating null, so a path of
    // PATH_MAX - 1 bytes is the longest accepted and one more byte is refused.
    const auto longPath = [](std::size_t size) { return "/" + std::string(size - 1, 'a'); };
    // Gives exactly the size asked for: trailing spaces leave the JSON valid, while a size of 50
    // cuts it off in the middle.
    const auto padded = [&](std::size_t size) { return plan.dump().append(size, ' ').substr(0, size); };
    const QString unsupported = u"This plan is incomplete or unsupported."_s;
    // Reached only once the plan itself is accepted, so this text marks the cases that are just
    // within a limit, such as 32 roots against 33.
    const QString otherFolders = u"Choose exactly the folders listed in the plan, then try again."_s;
    const struct {
        std::string text;
        QString detail;
        Names folders;
    } cases[] = {
        {with("/schema", "v2"), unsupported},
        {with("/match_type", "name"), unsupported},
        {with("/complete", false), unsupported},
        {with("/roots", Json::array()), unsupported},
        {with("/roots", Names(33, "/a")), unsupported},
        {with("/groups", std::vector<Json>(10'001, plan["groups"][0])), unsupported},
        {with("/roots", Names{longPath(400'000)}), unsupported},
        {with("/roots/1", longPath(PATH_MAX)), unsupported},
        {with("/groups/0/keeper/path", longPath(PATH_MAX)), unsupported},
        {with("/groups/0/candidates/1/path", longPath(PATH_MAX)), unsupported},
        {with("/groups", nullptr), u"“groups” is missing."_s},
        {with("/complete", "yes"), u"Expected true or false in “complete”."_s},
        {padded(50), u"The data isn’t valid JSON."_s},
        {std::string(1'000'000, '['), u"The data is nested too deeply or holds too many values."_s},
        {padded(8'000'001), u"Plan must be 8 MB or smaller."_s},
        {padded(8'000'000), otherFolders, {files / "left"}},
        {with("/roots", Names(32, files / "left")), otherFolders, {files / "left", files / "right"}},
        {with("/roots/1", longPath(PATH_MAX - 1)), otherFolders, {files / "left", files / "right"}},
    };
    for (const auto& [text, detail, folders] : cases) {
        dialogs.alerts.clear();
        import(text, folders);
        EXPECT_THAT(dialogs.alerts, ElementsAre(std::pair(u"Couldn’t open cleanup plan"_s, detail)));
    }

    // Opening a pipe that has no writer would normally block, so the import has to refuse it
    // without waiting for data.
    ASSERT_EQ(mkfifo((home / "pipe.json").c_str(), 0600), 0);
    dialogs.willChoose({home / "pipe.json"});
    model->importCleanupPlan();
    // One alert remains from the last case above, and the pipe adds the second.
    EXPECT_EQ(dialogs.alerts.size(), 2);
    EXPECT_EQ(model->phase(), Phase::initial);
    EXPECT_TRUE(model->sameNameOnly());
}

} // namespace
} // namespace korvane::model
