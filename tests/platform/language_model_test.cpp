/*
 * Runs small shell commands in place of the language model's program and checks the answer, the
 * error text and the processes that remain. A test puts a command line into the environment
 * variable, asks through askLanguageModel, and waits until the callback has run or the processes
 * are gone. outcomeOf folds reply and failure into one string, so one comparison covers both.
 * StubbornProgram reports its process ids through a file, so its state is read from /proc and not
 * from the code under test.
 */
#include "platform/desktop/language_model.h"

#include "support/qt_testing.h"

#include <fstream>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace korvane::platform {
namespace {

using testing::ScopedVariable;
using testing::waitUntil;

constexpr const char* variable = "KORVANE_MODEL_COMMAND";

/// The reply, or "error: " and the failure's text.
QString outcomeOf(const std::string& command, std::chrono::milliseconds patience = 1min) {
    const ScopedVariable model(variable, command);
    QObject owner;
    std::optional<QString> outcome;
    askLanguageModel({u"Be brief."_s, u"Which café?"_s, patience}, owner, [&](const Result<QString>& reply) {
        EXPECT_FALSE(outcome) << "answered twice";
        outcome = reply ? *reply : u"error: "_s + reply.error().text;
    });
    // The answer has to come after askLanguageModel has returned, even for a program that cannot
    // be started.
    EXPECT_FALSE(outcome) << "answered before returning";
    EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    // Without an answer this is an empty string, which matches no expected text, so the caller's
    // comparison fails too.
    return outcome.value_or(QString());
}

/// A program that ignores polite requests to end, starts a child that does too, and then does `ending`.
class StubbornProgram {
public:
    // Signals ignored by the trap stay ignored in the sleep that the shell starts. The ids of the
    // shell ($$) and of the sleep ($!) are written under another name and then renamed, so a
    // reader never finds half a list.
    explicit StubbornProgram(const std::string& ending)
        : command("sh " + folder_.write("program", "trap '' TERM HUP PIPE; sleep 600 & echo $$ $! >$0.new\n"
                                                   "mv $0.new $0.ids\n" +
                                                       ending)) {}

    [[nodiscard]] bool hasStarted() const { return std::filesystem::exists(folder_ / "program.ids"); }

    /// Both processes are gone, or dead and waiting to be collected.
    [[nodiscard]] bool hasEnded() const {
        // Without the file there are no ids to read and the result is true, so it means something
        // only once hasStarted() holds.
        std::ifstream ids(folder_ / "program.ids");
        for (std::string id; ids >> id;) {
            std::string status;
            // A process without a stat file is gone. In the file the state follows the name in
            // parentheses, so "4711 (sleep) Z 1" is a dead one not yet collected.
            if (std::getline(std::ifstream("/proc/" + id + "/stat"), status) && !status.contains(") Z ")) {
                return false;
            }
        }
        return true;
    }

private:
    testing::TempFolder folder_;

public:
    // Declared after folder_, because members are initialised in that order and this one writes
    // into the folder.
    const std::string command;
};

TEST(LanguageModel, IsAvailableExactlyWhenItsProgramIsFound) {
    EXPECT_FALSE(isLanguageModelAvailable());
    const testing::TempFolder folder;
    // Only the first word decides, once its quotes are removed: '/bin/sh' -c true looks for
    // /bin/sh. An empty word, a folder and a file that may not be executed count as not found.
    const std::vector<std::pair<std::string, bool>> commands{
        {"  cat --number", true},
        {"'/bin/sh' -c true", true},
        {"", false},
        {" '' ", false},
        {"no-such-model run", false},
        {folder.path(), false},
        {folder.write("not-executable", ""), false},
    };
    for (const auto& [command, found] : commands) {
        const ScopedVariable model(variable, command);
        EXPECT_EQ(isLanguageModelAvailable(), found) << command;
    }
}

TEST(LanguageModel, ReadsInstructionsAndPromptAndIsStartedWithoutAShell) {
    EXPECT_EQ(outcomeOf("cat"), u"Be brief.\n\nWhich café?"_s);
    // printf repeats its format for each argument, so each pair of brackets shows one argument as
    // it arrived. $HOME and * come through unexpanded. The backslash is kept inside single quotes
    // but joins e and f outside them, and '' remains an argument.
    EXPECT_EQ(outcomeOf(R"(printf [%s] $HOME; * "a 'b" 'c\ "d' e\ f '')"),
              uR"([$HOME;][*][a 'b][c\ "d][e f][])"_s);
    // Three million bytes are more than a pipe holds by default, so an error output that nobody
    // empties would block the program before it replies.
    EXPECT_EQ(outcomeOf("sh -c 'head -c 3000000 /dev/zero >&2; printf reply'"), u"reply"_s);
}

TEST(LanguageModel, TellsPlainlyHowItsProgramFailed) {
    EXPECT_EQ(outcomeOf("no-such-model"), u"error: The on-device model’s program couldn’t be started."_s);
    EXPECT_EQ(outcomeOf("sh -c 'echo KEEP=1; exit 3'"),
              u"error: The on-device model’s program failed with exit status 3."_s);
    EXPECT_EQ(outcomeOf("sh -c 'kill -KILL $$'"),
              u"error: The on-device model’s program quit unexpectedly."_s);
    EXPECT_EQ(outcomeOf("sleep 600", 50ms),
              u"error: The on-device model took too long to answer and was stopped."_s);
}

TEST(LanguageModel, LeavesNothingRunningAfterAReplyOrAFlood) {
    // The sleep in the background inherits the output and keeps it open, so the reply has to
    // arrive without waiting for the end of that stream.
    for (const auto& [ending, outcome] :
         {std::pair{"printf reply", u"reply"_s},
          {"yes", u"error: The on-device model’s answer was far too long, so it was stopped."_s}}) {
        const StubbornProgram program(ending);
        EXPECT_EQ(outcomeOf(program.command), outcome);
        EXPECT_TRUE(program.hasStarted());
        EXPECT_TRUE(waitUntil([&] { return program.hasEnded(); })) << ending;
    }
}

TEST(LanguageModel, EndsWithoutAReplyWhenItsOwnerGoesOrTheApplicationQuits) {
    for (const bool quitting : {false, true}) {
        const StubbornProgram program("wait");
        const ScopedVariable model(variable, program.command);
        auto owner = std::make_unique<QObject>();
        askLanguageModel({}, *owner, [](const Result<QString>&) { ADD_FAILURE() << "answered"; });
        // Ending the request earlier could miss the shell before its trap is set, and hasEnded()
        // would be true for lack of ids.
        ASSERT_TRUE(waitUntil([&] { return program.hasStarted(); }));
        ASSERT_FALSE(program.hasEnded());

        if (quitting) {
            // Emits the signal by name while the owner still lives and the application runs on, so
            // only the signal can end the program here.
            QMetaObject::invokeMethod(qApp, "aboutToQuit");
        } else {
            owner.reset();
        }
        EXPECT_TRUE(waitUntil([&] { return program.hasEnded(); })) << quitting;
    }
}

} // namespace
} // namespace korvane::platform
