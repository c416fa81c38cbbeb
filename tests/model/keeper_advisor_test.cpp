/*
 * Checks how a local model is asked which of several copies to keep, and how its reply is read.
 * Request starts a recommendation and turns the result passed to its callback into one string,
 * which wait() returns. ScriptedModel supplies replies by request index and records the texts it
 * was sent; it has to exist before a Request that should reach the model.
 */
#include "model/keeper_advisor.h"

#include "support/qt_testing.h"
#include "support/scripted_model.h"

using namespace Qt::StringLiterals;

namespace korvane::model {
namespace {

using enum LocalKeeperAdvisorError;
using LocalKeeperAdvisor::Answer;
using testing::waitUntil;

constexpr std::chrono::sys_seconds someDay{std::chrono::seconds(1'700'000'000)};

std::vector<KeeperAdviceCandidate> copies(int count) {
    std::vector<KeeperAdviceCandidate> candidates;
    for (int number = 1; number <= count; ++number) {
        candidates.emplace_back(number, u"a.txt"_s, u"Notes"_s, someDay, 10);
    }
    return candidates;
}

/// A request whose `outcome` becomes "number: reason", or the failure's text.
struct Request {
    explicit Request(const std::vector<KeeperAdviceCandidate>& candidates) {
        LocalKeeperAdvisor::recommend(candidates, owner, [this](const Answer& answer) {
            outcome =
                answer ? u"%1: %2"_s.arg(answer->candidateNumber).arg(answer->reason) : answer.error().text;
        });
        // An empty outcome stands for "no answer yet" in wait(), so the callback must not run
        // before the constructor ends.
        EXPECT_EQ(outcome, QString()) << "answered before returning";
    }

    QString wait() const {
        EXPECT_TRUE(waitUntil([this] { return !outcome.isEmpty(); }));
        return outcome;
    }

    QObject owner;
    QString outcome;
};

TEST(KeeperAdviceCandidate, CleansAndCutsItsTextsByWholeCharacters) {
    // Each unwanted character becomes one space and runs are not merged: tab and newline give two,
    // as do U+202E and U+E0041, although the latter takes two UTF-16 units.
    const KeeperAdviceCandidate cleaned(1, u" a\t\nb\u202e\U000E0041c "_s, u"x\r\ny"_s, someDay, 1);
    EXPECT_EQ(cleaned.name(), u" a  b  c "_s);
    EXPECT_EQ(cleaned.folder(), u"x  y"_s);

    // Two UTF-16 units but one character, so the limit of 96 keeps 192 units and no accent loses
    // its letter.
    const QString character = u"e\u0301"_s;
    const KeeperAdviceCandidate cut(1, character.repeated(100), u"🙂"_s.repeated(200), someDay, 1);
    EXPECT_EQ(cut.name(), character.repeated(96));
    EXPECT_EQ(cut.folder(), u"🙂"_s.repeated(160));
}

TEST(KeeperAdvisor, SendsTheInstructionsAndTheMetadata) {
    const testing::ScriptedModel model;
    model.answer(0, "KEEP=7\nREASON=It is filed.\n");
    EXPECT_EQ(
        Request({{7, u"\"é\".txt"_s, u"2019/Trip"_s, someDay, 5'000'000'000}, {2, u"b"_s, u"c"_s, {}, 0}})
            .wait(),
        u"7: It is filed."_s);

    const std::string input = model.requests().at(0);
    EXPECT_THAT(input, ::testing::StartsWith("You are a cautious file organization adviser. "));
    // The instructions fill the first 591 bytes, so a change to their length moves this offset.
    // Keys come out sorted, while candidates keep the order given.
    EXPECT_EQ(input.substr(591),
              "\n\nChoose the most sensible copy to keep from this local metadata:\n"
              R"([{"folder":"2019\/Trip","modified":"Nov 14, 2023","name":"\"é\".txt","number":7,)"
              R"("sizeInBytes":5000000000},)"
              R"({"folder":"c","modified":"Jan 1, 1970","name":"b","number":2,"sizeInBytes":0}])");
}

TEST(KeeperAdvisor, RefusesWithoutAskingTheModel) {
    EXPECT_FALSE(LocalKeeperAdvisor::isAvailable());
    EXPECT_EQ(Request(copies(1)).wait(), errorDescription(unavailable));

    const testing::ScriptedModel model;
    EXPECT_TRUE(LocalKeeperAdvisor::isAvailable());
    // A single copy gets the same error as seventeen do below.
    EXPECT_EQ(Request(copies(1)).wait(), errorDescription(tooManyCopies));
    auto preferred = copies(15);
    // Sixteen copies are within the limit, so only the sixth argument causes this refusal; with a
    // seventeenth, the count is reported instead.
    preferred.emplace_back(16, u"a"_s, u"b"_s, someDay, 10, 1);
    EXPECT_EQ(Request(preferred).wait(), errorDescription(preferredFolderApplies));
    preferred.push_back(preferred.back());
    EXPECT_EQ(Request(preferred).wait(), errorDescription(tooManyCopies));
    EXPECT_THAT(model.requests(), ::testing::IsEmpty());
}

TEST(KeeperAdvisor, AcceptsOnlyRepliesInTheAgreedForm) {
    const QString invalid = errorDescription(invalidResponse);
    const std::vector<std::pair<std::string, QString>> replies{
        {"KEEP= 2 \n\nREASON= Tidy. ", u"2: Tidy."_s},
        {"\r\nKEEP=\t+03\u00a0\r\nREASON=\u3000a=b\u2028KEEP=1", u"3: a=b"_s},
        {"KEEP=1\u0085REASON=" + std::string(250, 'x'), u"1: "_s + QString(180, u'x')},
        {"", invalid},
        {"KEEP=1 REASON=One line.", invalid},
        {"keep=1\nREASON=x", invalid},
        {" KEEP=1\nREASON=x", invalid},
        {"KEEP=7\nREASON=x", invalid},
        {"KEEP=-1\nREASON=x", invalid},
        {"KEEP=two\nREASON=x", invalid},
        {"KEEP=1.0\nREASON=x", invalid},
        {"KEEP=+ 1\nREASON=x", invalid},
        {"KEEP=\u0662\nREASON=x", invalid},
        {"KEEP=18446744073709551617\nREASON=x", invalid},
        {"KEEP=1\nREASON= \t", invalid},
        {"KEEP=1\n \nREASON=x", invalid},
        {"REASON=x\nKEEP=1", invalid},
    };
    const testing::ScriptedModel model;
    for (std::size_t request = 0; const auto& [reply, outcome] : replies) {
        model.answer(request++, reply);
        EXPECT_EQ(Request(copies(3)).wait(), outcome) << reply;
    }
}

TEST(KeeperAdvisor, RunsRequestsSideBySideAndPassesOnTheModelsFailure) {
    const testing::ScriptedModel model;
    Request first(copies(2));
    // The first request must have reached the model before the second starts, or the indexes 0 and
    // 1 could be swapped.
    ASSERT_TRUE(waitUntil([&] { return model.requests().size() == 1; }));
    Request second(copies(16));

    model.answer(1, "KEEP=16\nREASON=Last.");
    EXPECT_EQ(second.wait(), u"16: Last."_s);
    EXPECT_EQ(first.outcome, QString());
    // The reply is well formed, but the exit status of 2 outweighs it.
    model.answer(0, "KEEP=1\nREASON=First.", 2);
    EXPECT_EQ(first.wait(), u"The on-device model’s program failed with exit status 2."_s);
}

} // namespace
} // namespace korvane::model
