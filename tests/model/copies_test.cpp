// Copies of the application that share a history, each in a process of its own, as in two network
// namespaces or on two machines that share the home: the guard against a second copy sees neither.
#include "model/saved_state.h"
#include "support/privileges.h"
#include "support/process.h"
#include "support/qt_testing.h"
#include "support/temp_folder.h"

#include <poll.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <functional>
#include <iostream>
#include <utility>

namespace korvane::model {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string programBeside(const std::string& name) {
    return (fs::read_symlink("/proc/self/exe").parent_path() / name).string();
}

/// A running `model_copy`, killed with this.
class ModelCopy {
public:
    /// In its own home, or with the arguments of `hold` or `hold-all`.
    explicit ModelCopy(const std::string& home, const std::vector<std::string>& hold = {}, bool all = false) {
        std::array<int, 2> input{};
        std::array<int, 2> output{};
        EXPECT_EQ(::pipe2(input.data(), O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(output.data(), O_CLOEXEC), 0);
        testing::Command command{"env", "HOME=" + home, "XDG_DATA_HOME=" + home + "/.local/share",
                                 "XDG_RUNTIME_DIR=" + home, programBeside("model_copy")};
        if (!hold.empty()) {
            command.emplace_back(all ? "hold-all" : "hold");
            command.insert(command.end(), hold.begin(), hold.end());
        }
        process_.emplace(command, testing::Streams{.input = input[0], .output = output[1]});
        ::close(input[0]);
        ::close(output[1]);
        input_ = Descriptor(input[1]);
        output_ = Descriptor(output[0]);
    }

    void send(const std::string& command) {
        const std::string line = command + '\n';
        EXPECT_EQ(::write(input_.get(), line.data(), line.size()), std::ssize(line));
    }

    /// The next line, or "" when none comes in time.
    std::string reply(std::chrono::milliseconds patience = std::chrono::seconds(120)) {
        const auto deadline = Clock::now() + patience;
        for (std::size_t end = buffered_.find('\n'); end == std::string::npos; end = buffered_.find('\n')) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd ready{.fd = output_.get(), .events = POLLIN};
            char bytes[4096];
            const ssize_t count = left.count() > 0 && ::poll(&ready, 1, static_cast<int>(left.count())) == 1
                                      ? ::read(output_.get(), bytes, sizeof bytes)
                                      : 0;
            if (count <= 0) {
                return {};
            }
            buffered_.append(bytes, count);
        }
        const std::size_t end = buffered_.find('\n');
        std::string line = buffered_.substr(0, end);
        buffered_.erase(0, end + 1);
        return line;
    }

    std::string ask(const std::string& command) {
        send(command);
        return reply();
    }

    /// The number after the word that the reply begins with, or -1.
    static long numberIn(const std::string& reply) {
        const std::size_t space = reply.find(' ');
        return space == std::string::npos ? -1 : std::stol(reply.substr(space + 1));
    }

    /// As a logout does.
    void kill() { process_.reset(); }
    /// Ends its input, which lets a holder go.
    void letGo() { input_ = {}; }

private:
    std::optional<testing::Process> process_;
    Descriptor input_;
    Descriptor output_;
    std::string buffered_;
};

/// In each round every copy moves the file that `selected` names for it, all at once; then they quit.
void moveInRoundsAndQuit(const std::vector<std::unique_ptr<ModelCopy>>& copies, int rounds,
                         const std::function<std::string(std::size_t copy, int round)>& selected) {
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t copy = 0; copy < copies.size(); ++copy) {
            copies[copy]->send("select " + selected(copy, round));
            copies[copy]->send("move");
        }
        for (const auto& copy : copies) {
            ASSERT_EQ(copy->reply(), "selected 1");
            ASSERT_EQ(copy->reply(), "moved 1");
        }
    }
    for (const auto& copy : copies) {
        copy->send("quit");
        ASSERT_EQ(copy->reply(), "quitting");
        ASSERT_TRUE(copy->reply().starts_with("quit "));
    }
}

class Copies : public ::testing::Test {
protected:
    [[nodiscard]] std::string historyOf(const testing::TempFolder& in) const {
        return in / ".local/share/Korvane/cleanup-history.json";
    }

    testing::TempFolder home;
    testing::TempFolder files;
};

TEST_F(Copies, NeverMoveBothCopiesOfAPair) {
    constexpr int pairs = 500;
    for (int pair = 0; pair < pairs; ++pair) {
        files.write("left/" + std::to_string(pair), "pair " + std::to_string(pair));
        files.write("right/" + std::to_string(pair), "pair " + std::to_string(pair));
    }
    // One follows the agent's plan and keeps the right, the other its own choice and keeps the left.
    ModelCopy first(home.path());
    ModelCopy second(home.path());
    for (auto [copy, moving] : {std::pair{&first, "right"}, std::pair{&second, "left"}}) {
        ASSERT_GE(ModelCopy::numberIn(copy->reply()), 0);
        ASSERT_EQ(copy->ask("scan " + files.path()), "scanned " + std::to_string(pairs));
        ASSERT_EQ(copy->ask("select " + (files / moving)), "selected " + std::to_string(pairs));
    }
    first.send("move");
    second.send("move");
    const long moved = ModelCopy::numberIn(first.reply()) + ModelCopy::numberIn(second.reply());

    int lost = 0;
    for (int pair = 0; pair < pairs; ++pair) {
        lost += !fs::exists(files / ("left/" + std::to_string(pair))) &&
                !fs::exists(files / ("right/" + std::to_string(pair)));
    }
    std::cout << moved << " files moved; pairs with both copies in the Trash: " << lost << " of " << pairs
              << '\n';
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(moved, pairs);
}

/// A copy that holds the locks and is stopped, as by Ctrl+Z or a suspended laptop, for as long as the test
/// lasts.
TEST_F(Copies, AStoppedCopyThatHoldsTheLocksHoldsUpNothing) {
    files.write("private/a", "a");
    ModelCopy stopped(home.path(), {historyOf(home), home / ".local/share/Korvane/excluded-folders.json"});
    fs::create_directories(home / ".local/share/Korvane");
    ASSERT_EQ(stopped.reply(), "held");

    ModelCopy copy(home.path());
    const long launch = ModelCopy::numberIn(copy.reply(std::chrono::seconds(5)));
    copy.send("exclude " + (files / "private"));
    const long stall = ModelCopy::numberIn(copy.reply(std::chrono::seconds(5)));
    std::cout << "launch beside a stopped copy: " << launch << " ms, excluding a folder: " << stall
              << " ms\n";
    EXPECT_GE(launch, 0);
    EXPECT_LE(launch, 1500);
    EXPECT_GE(stall, 0);
    EXPECT_LE(stall, 250);

    // What waited is written once the lock is free.
    stopped.letGo();
    EXPECT_TRUE(testing::waitUntil([&] {
        const auto saved = loadExclusions(FilePath(home / ".local/share/Korvane/excluded-folders.json"));
        return saved && saved->size() == 1;
    }));
}

/// A copy that is stopped in the middle of a move: the other waits for its turn only so long, and then moves
/// nothing and says why.
TEST_F(Copies, AMoveWaitsForItsTurnOnlySoLong) {
    files.write("keep/a", "a");
    files.write("copies/a", "a");
    ModelCopy copy(home.path());
    ASSERT_GE(ModelCopy::numberIn(copy.reply()), 0);
    ASSERT_EQ(copy.ask("scan " + files.path()), "scanned 1");
    ASSERT_EQ(copy.ask("select " + (files / "copies")), "selected 1");
    fs::create_directories(home / ".local/share/Korvane");
    ModelCopy stopped(home.path(), {historyOf(home)}, /*all=*/true);
    ASSERT_EQ(stopped.reply(), "held");

    copy.send("move");
    EXPECT_EQ(copy.reply(std::chrono::seconds(15)), "moved 0");
    EXPECT_TRUE(fs::exists(files / "copies/a"));
    stopped.kill();
    EXPECT_TRUE(testing::waitUntil([&] {
        const auto saved = loadHistory(FilePath(historyOf(home)));
        return saved && saved->size() == 1 &&
               saved->front().items.at(0).reason ==
                   u"Another copy of Korvane is moving files. Try again once it has finished.";
    }));
}

/// The other copy holds the history's lock while this one moves files, restores one and quits, or is
/// killed; the next copy finds every record.
TEST_F(Copies, ACopyKilledUnderAnothersLockLosesNoRecord) {
    constexpr int pairs = 9;
    for (const bool quits : {true, false}) {
        SCOPED_TRACE(quits ? "killed while it quits" : "killed right after the move");
        const testing::TempFolder where;
        const testing::TempFolder in;
        for (int pair = 0; pair < pairs; ++pair) {
            in.write("keep/" + std::to_string(pair), std::to_string(pair));
            in.write("copies/" + std::to_string(pair), std::to_string(pair));
        }
        ModelCopy copy(where.path());
        ASSERT_GE(ModelCopy::numberIn(copy.reply(std::chrono::seconds(5))), 0);
        fs::create_directories(where / ".local/share/Korvane");
        ModelCopy stopped(where.path(), {historyOf(where)});
        ASSERT_EQ(stopped.reply(), "held");
        ASSERT_EQ(copy.ask("scan " + in.path()), "scanned " + std::to_string(pairs));
        ASSERT_EQ(copy.ask("select " + (in / "copies")), "selected " + std::to_string(pairs));
        ASSERT_EQ(copy.ask("move"), "moved " + std::to_string(pairs));
        if (quits) {
            ASSERT_TRUE(copy.ask("restore").starts_with("restored Restored to "));
            copy.send("quit");
            ASSERT_EQ(copy.reply(), "quitting");
            const long quitting = ModelCopy::numberIn(copy.reply(std::chrono::seconds(4)));
            std::cout << "quitting beside a stopped copy: " << quitting << " ms\n";
            EXPECT_GE(quitting, 0);
            EXPECT_LE(quitting, 2500);
        }
        copy.kill();
        stopped.kill();

        ModelCopy next(where.path());
        ASSERT_GE(ModelCopy::numberIn(next.reply(std::chrono::seconds(5))), 0);
        const std::string kept = next.ask("history");
        std::cout << "records after the kill: " << kept << '\n';
        EXPECT_EQ(kept, "history " + std::to_string(pairs) + (quits ? " 1 1" : " 0 1"));
    }
}

/// One history file on a share, and in the home of each machine a link to it.
TEST_F(Copies, TwoLinksToOneHistoryKeepEveryBatch) {
    constexpr int rounds = 40;
    const testing::TempFolder share;
    const testing::TempFolder otherHome;
    share.write("cleanup-history.json", "[]");
    std::vector<std::unique_ptr<ModelCopy>> copies;
    for (const testing::TempFolder* each : {&std::as_const(home), &otherHome}) {
        fs::create_directories(fs::path(historyOf(*each)).parent_path());
        fs::create_symlink(share / "cleanup-history.json", historyOf(*each));
        for (int round = 0; round < rounds; ++round) {
            const std::string name =
                each->path().substr(each->path().rfind('/')) + "/" + std::to_string(round);
            files.write("keep" + name, name);
            files.write("copies" + name, name);
        }
        copies.push_back(std::make_unique<ModelCopy>(each->path()));
        ASSERT_GE(ModelCopy::numberIn(copies.back()->reply()), 0);
        ASSERT_GT(ModelCopy::numberIn(copies.back()->ask("scan " + files.path())), 0);
    }
    ASSERT_NO_FATAL_FAILURE(moveInRoundsAndQuit(copies, rounds, [&](std::size_t copy, int round) {
        const testing::TempFolder& each = copy == 0 ? home : otherHome;
        return files / ("copies" + each.path().substr(each.path().rfind('/')) + "/" + std::to_string(round));
    }));
    const auto saved = loadHistory(FilePath(share / "cleanup-history.json"));
    ASSERT_TRUE(saved);
    std::cout << "batches kept: " << saved->size() << " of " << 2 * rounds << '\n';
    EXPECT_EQ(saved->size(), 2 * rounds);
    EXPECT_TRUE(fs::is_symlink(historyOf(home)));
}

/// Two FUSE views of one share, as two machines see it. A server that implements locks carries them from one
/// view to the other; of one that does not, the copy says so in the window.
TEST_F(Copies, TwoViewsOfAShareKeepEveryRecordOrSayTheyCannot) {
    REQUIRE_ROOT_MOUNTS();
    constexpr int rounds = 25;
    for (const bool forwarding : {false, true}) {
        SCOPED_TRACE(forwarding ? "a server that implements locks" : "one that does not");
        const testing::TempFolder share;
        const testing::TempFolder views;
        const testing::TempFolder in;
        fs::create_directories(share / "Korvane");
        std::vector<testing::Mount> mounts;
        std::vector<std::unique_ptr<ModelCopy>> copies;
        std::vector<std::unique_ptr<testing::TempFolder>> homes;
        for (const std::string view : {"first", "second"}) {
            fs::create_directories(views / view);
            testing::Command bindfs{"bindfs", share.path()};
            if (forwarding) {
                bindfs.insert(bindfs.begin() + 1, {"--enable-lock-forwarding", "--multithreaded"});
            }
            SKIP_IF_UNAVAILABLE(mounts.push_back(testing::Mount::made(bindfs, views / view)));
            const auto& each = *homes.emplace_back(std::make_unique<testing::TempFolder>());
            fs::create_directories(each / ".local/share");
            fs::create_directory_symlink(views / (view + "/Korvane"), each / ".local/share/Korvane");
            for (int round = 0; round < rounds; ++round) {
                in.write("keep/" + view + "/" + std::to_string(round), view + std::to_string(round));
                in.write("copies/" + view + "/" + std::to_string(round), view + std::to_string(round));
            }
            copies.push_back(std::make_unique<ModelCopy>(each.path()));
            ASSERT_GE(ModelCopy::numberIn(copies.back()->reply()), 0);
        }
        for (const auto& copy : copies) {
            EXPECT_EQ(copy->ask("warning") == "warning ", forwarding);
            ASSERT_GT(ModelCopy::numberIn(copy->ask("scan " + in.path())), 0);
        }
        if (!forwarding) {
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(moveInRoundsAndQuit(copies, rounds, [&](std::size_t copy, int round) {
            return in /
                   ("copies/" + std::string(copy == 0 ? "first" : "second") + "/" + std::to_string(round));
        }));
        const auto saved = loadHistory(FilePath(share / "Korvane/cleanup-history.json"));
        ASSERT_TRUE(saved);
        std::cout << "batches kept through two views: " << saved->size() << " of " << 2 * rounds << '\n';
        EXPECT_EQ(saved->size(), 2 * rounds);
    }
}

} // namespace
} // namespace korvane::model
