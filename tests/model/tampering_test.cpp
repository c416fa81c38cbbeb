// Whatever happens to files between the scan and the move, none goes to the Trash unless an identical copy
// stays.
#include "model/model_test.h"

#include <fstream>
#include <iostream>
#include <random>
#include <set>

namespace korvane::model {
namespace {

namespace fs = std::filesystem;

constexpr int setCount = 12;
// Three copies leave two proposed for the Trash and one that stays, so tampering can strike either
// kind.
constexpr int copiesInASet = 3;

std::string nameOf(int set, int copy) {
    return "set" + std::to_string(set) + "/folder" + std::to_string(copy) + "/file";
}

/// Rewrites one byte and puts the time back, so that only the contents give it away.
void editSecretly(const fs::path& file, std::mt19937& random) {
    const auto modified = fs::last_write_time(file);
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    // The sets are filled with the letters a to l, so '!' always changes the contents. The flush
    // must come before the time is put back, or closing the stream would write later and set a new
    // time.
    stream.seekp(static_cast<std::streamoff>(random() % fs::file_size(file))) << '!' << std::flush;
    fs::last_write_time(file, modified);
}

void tamperWith(const fs::path& file, const fs::path& sibling, std::mt19937& random) {
    // The values 6 to 9 leave the file alone, so that some sets stay fit to be moved.
    switch (random() % 10) {
    case 0:
        return editSecretly(file, random);
    case 1:
        return fs::resize_file(file, fs::file_size(file) / 2);
    case 2:
        fs::remove(file);
        return;
    case 3:
        fs::remove(file);
        std::ofstream(file) << "something new " << random();
        return;
    case 4:
        fs::remove(file);
        // The path still reads as the same contents, but there is one real copy fewer.
        return fs::create_symlink(sibling, file);
    case 5:
        fs::remove_all(file.parent_path());
        // The file's path now leads through the linked folder to the sibling's own file, so two
        // paths name one copy.
        return fs::create_directory_symlink(sibling.parent_path(), file.parent_path());
    default:
        return;
    }
}

/// Links are not followed: a link to a moved file is no copy of it.
std::set<std::string> contentsBelow(const fs::path& folder) {
    std::set<std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (fs::is_regular_file(entry.symlink_status())) {
            contents.insert(testing::readFile(entry.path()));
        }
    }
    return contents;
}

class Tampering : public ModelTest {};

TEST_F(Tampering, NoContentsLeaveTheFolders) {
    // The variable can only raise the number of rounds: unset or unreadable, it gives 0, and 10 is
    // used.
    const int rounds = std::max(qEnvironmentVariableIntValue("KORVANE_TEST_ROUNDS"), 10);
    std::size_t proposed = 0;
    std::size_t moved = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("seed " + std::to_string(round));
        // The round is the seed, so a failing round can be repeated from its trace.
        std::mt19937 random(round);
        const testing::TempFolder root;
        for (int set = 0; set < setCount; ++set) {
            const std::string contents(2 + random() % 100'000, static_cast<char>('a' + set));
            for (int copy = 0; copy < copiesInASet; ++copy) {
                root.write(nameOf(set, copy), contents);
            }
        }
        scanContents({root.path()});
        model->selectAllButOne();
        proposed += model->selection().size();

        for (int set = 0; set < setCount; ++set) {
            for (int copy = 0; copy < copiesInASet; ++copy) {
                tamperWith(root / nameOf(set, copy), root / nameOf(set, (copy + 1) % copiesInASet), random);
            }
        }
        // Taken after the tampering, so that only what the move removes can make a difference.
        const std::set<std::string> before = contentsBelow(root.path());
        model->trash(review());
        settle();
        // ASSERT_EQ would print the contents, up to 100,001 bytes each.
        ASSERT_TRUE(contentsBelow(root.path()) == before);

        moved += model->movedFilesTotal();
        model->clearCleanupHistory();
    }
    // Some files must move and some must be held back, or the rounds would have proved nothing.
    EXPECT_GT(moved, 0);
    EXPECT_LT(moved, proposed);
    std::cout << rounds << " rounds: " << moved << " of " << proposed << " proposed files moved\n";
}

} // namespace
} // namespace korvane::model
