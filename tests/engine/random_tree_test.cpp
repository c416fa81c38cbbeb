/*
 * Checks the engine against a simple comparison in memory on random trees. Each seed gives a map
 * from path to contents, which is written to disk, scanned and compared, and also handed to
 * referenceSets. Both results must match in their sets, in the order of the sets and in the order
 * of the paths within a set.
 */
#include "engine_client.h"

#include <map>
#include <random>

namespace korvane::testing {
namespace {

namespace fs = std::filesystem;
using Mode = EngineClient::Mode;

/// Contents by path. `std::filesystem::path` compares component by component, as the engine has to.
using Tree = std::map<fs::path, std::string>;

// A seed gives the same tree everywhere: the output of mt19937 is fixed by the standard, while
// that of the library's distributions is not. Taking the remainder avoids them.
Tree randomTree(unsigned seed) {
    std::mt19937 random(seed);
    const auto oneOf = [&](const auto& choices) { return choices[random() % std::size(choices)]; };
    // The names test the order by component. As plain text "d-/a" comes before "d/a", because a
    // hyphen sorts before a slash, but by component "d" comes before "d-".
    const char* const folders[] = {
        "d", "d-", "d d", "dd", "d\xC3\xA9", "a rather long name", "a rather long"};
    const char* const names[] = {"a", "A", "a.txt", "b", "\xFF", "line\nbreak"};
    const std::size_t sizes[] = {0, 1, 2, 4096, 65'535, 65'536, 65'537, 140'000};

    Tree tree;
    // A path that comes up twice replaces its earlier contents, so the loop counts distinct paths
    // and not rounds. No folder name is also a file name, so a path is never both.
    while (tree.size() < 120) {
        fs::path path;
        for (auto depth = random() % 4; depth > 0; --depth) {
            path /= oneOf(folders);
        }
        // Many files are equal; the others differ in one byte, at a place where a read begins or ends.
        std::string contents(oneOf(sizes), 'x');
        // For an empty file, size() - 1 wraps to a huge number, which the check below rejects. A
        // place equal to the size leaves the file unchanged too.
        const std::size_t places[] = {0, 65'535, 65'536, contents.size() - 1, contents.size()};
        if (const std::size_t place = oneOf(places); place < contents.size()) {
            contents[place] = 'y';
        }
        tree[path / oneOf(names)] = contents;
    }
    return tree;
}

/// Holds every file in memory and compares the bytes.
Sets referenceSets(const Tree& tree, Mode mode) {
    std::map<std::pair<std::string, std::size_t>, std::vector<Tree::const_iterator>> groups;
    for (auto file = tree.begin(); file != tree.end(); ++file) {
        const bool byName = mode == Mode::SameName;
        // The unused half of the key is constant, so files are grouped by name alone or by size
        // alone. The map also sets the order of the groups: by name or by rising size.
        groups[{byName ? file->first.filename() : "", byName ? 0 : file->second.size()}].push_back(file);
    }
    Sets sets;
    for (auto& [key, files] : groups) {
        // Each round takes out the first file with all its equals. The first file equals itself,
        // so the list shrinks each time and the loop ends.
        while (!files.empty()) {
            Paths set;
            // Captures a copy of the first entry, because erase_if moves the entries of `files`
            // while it still uses this function.
            const auto isEqual = [first = files.front()](auto file) { return file->second == first->second; };
            for (const auto file : files) {
                if (isEqual(file)) {
                    set.push_back(file->first);
                }
            }
            std::erase_if(files, isEqual);
            if (set.size() > 1) {
                sets.push_back(set);
            }
        }
    }
    return sets;
}

TEST(RandomTrees, GiveTheSetsOfAByteByByteComparisonInOrder) {
    for (unsigned seed = 0; seed < 20; ++seed) {
        SCOPED_TRACE(seed);
        EngineClient client;
        const Tree tree = randomTree(seed);
        for (const auto& [path, contents] : tree) {
            client.folder.write(path.native(), contents);
        }
        for (const Mode mode : {Mode::SameName, Mode::SameSize}) {
            ASSERT_TRUE(client.scan(mode));
            ASSERT_TRUE(client.compare());
            // Keeps the next check from passing merely because both sides are empty.
            EXPECT_THAT(client.sets, ::testing::Not(::testing::IsEmpty()));
            EXPECT_EQ(client.sets, referenceSets(tree, mode));
            EXPECT_EQ(client.issues, Issues());
        }
    }
}

} // namespace
} // namespace korvane::testing
