/*
 * Builds the file trees that the measurements run on, under a temporary folder given by the
 * caller. Sizes and contents come from counters or from a random engine with its default seed,
 * which repeats the same numbers in each run. Each maker ends with flush, whose syncfs waits until
 * the root's file system has written its data.
 */
#include "trees.h"

#include "measure.h"

#include <korvane/descriptor.h>

#include <fcntl.h>

#include <algorithm>
#include <random>

namespace korvane::bench {
namespace {

using std::to_string;
using testing::TempFolder;

std::string randomBytes(std::mt19937& random, std::size_t count) {
    std::string bytes(count, '\0');
    std::ranges::generate(bytes, [&] { return static_cast<char>(random()); });
    return bytes;
}

void makeSparseFile(const std::string& path, off_t size) {
    const Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    require(file && ftruncate(file.get(), size) == 0, path + " can be made");
}

void flush(const TempFolder& root) {
    const Descriptor folder(open(root.path().c_str(), O_RDONLY | O_CLOEXEC));
    require(syncfs(folder.get()) == 0, "the files reach the disk");
}

} // namespace

void makeDistinctSizes(const TempFolder& root) {
    off_t size = 0;
    for (int number = 0; number < 4'000; ++number) {
        const std::string folder =
            root.makeFolder("year-" + to_string(number / 100) + "/day-" + to_string(number));
        // size goes up before each call, so file 0 of folder 0 has 1 byte and file 49 of folder
        // 3,999 has 200,000.
        for (int file = 0; file < 50; ++file) {
            makeSparseFile(folder + "/file-" + to_string(file) + ".dat", ++size);
        }
    }
    flush(root);
}

void makeLargePairs(const TempFolder& root) {
    std::mt19937 random;
    std::string contents = randomBytes(random, 32 << 20);
    for (int pair = 0; pair < 16; ++pair) {
        // Only the first byte tells the pairs apart: all 32 files share one size and every later
        // byte.
        contents.front() = static_cast<char>(pair);
        root.write("originals/film-" + to_string(pair) + ".mov", contents);
        root.write("copies/film-" + to_string(pair) + ".mov", contents);
    }
    flush(root);
}

void makeSmallFiles(const TempFolder& root) {
    constexpr std::size_t largest = 16'384;
    std::mt19937 random;
    const std::string noise = randomBytes(random, 16 << 20);
    for (int number = 0; number < 100'000; ++number) {
        std::string folders;
        for (auto depth = 1 + random() % 6; depth > 0; --depth) {
            folders += "folder-" + to_string(random() % 4) + '/';
        }
        const std::size_t size = 1 + random() % largest;
        // The offset stays below noise.size() - largest, so a slice of up to 16,384 bytes ends
        // inside the noise.
        root.write(folders + "file-" + to_string(number) + ".dat",
                   std::string_view(noise).substr(random() % (noise.size() - largest), size));
    }
    flush(root);
}

void makePairs(const TempFolder& root, int count) {
    for (int number = 0; number < count; ++number) {
        const std::string name =
            "album-" + to_string(number / 250) + "/Document " + to_string(number) + ".txt";
        // The name, album folder included, is the content, so a file matches its twin and no
        // other, though many pairs share a size.
        root.write("originals/" + name, name);
        root.write("copies/" + name, name);
    }
    flush(root);
}

void makeIdenticalFiles(const TempFolder& root, int count) {
    const std::string contents(3'000, 'c');
    for (int number = 0; number < count; ++number) {
        root.write("folder-" + to_string(number / 250) + "/file-" + to_string(number), contents);
    }
    flush(root);
}

void makeCandidates(const TempFolder& root, int count) {
    constexpr std::size_t pathLength = 80;
    constexpr int filesInFolder = 250;
    for (int first = 0; first < count; first += filesInFolder) {
        const std::string folder = root.makeFolder("a-long-name-for-the-folder-" + to_string(first));
        for (int number = first; number < std::min(first + filesInFolder, count); ++number) {
            std::string path = folder + "/file-" + to_string(number);
            // The padding comes after the number and never shortens a path over 80 bytes.
            path.resize(std::max(path.size(), pathLength), 'x');
            // With a count of 1,000 the sizes run from 0 to 99, and files 7, 107, 207 and so on up
            // to 907 have 7 bytes.
            makeSparseFile(path, number % (count / 10));
        }
    }
    flush(root);
}

} // namespace korvane::bench
