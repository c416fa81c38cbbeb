// The engine through its C interface, and the agent tool as a whole process, against standard tools that do
// the least that the same job needs.
#include "measure.h"
#include "suites.h"
#include "trees.h"

#include <korvane/engine.h>

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace korvane::bench {
namespace {

using testing::TempFolder;

constexpr int runs = 5;

// Tallies of what the engine reports, filled in by the callbacks of `scan`.
struct Counts {
    std::size_t records = 0;
    std::size_t sets = 0;
    std::size_t issues = 0;
};

// The last stage to carry out, so Comparison includes the walk before it.
enum class Stage { Walk, Comparison };

Counts scan(const std::vector<const char*>& roots, Stage last) {
    // These lambdas capture nothing, since only then do they convert to the function pointers that
    // a C interface takes. The tally reaches them as the untyped first argument instead.
    const auto onFile = [](void* counts, size_t, size_t, const char*, uint64_t, int64_t) {
        ++static_cast<Counts*>(counts)->records;
    };
    const auto onSet = [](void* counts, const size_t*, size_t) { ++static_cast<Counts*>(counts)->sets; };
    const auto onIssue = [](void* counts, const char*, const char*) {
        ++static_cast<Counts*>(counts)->issues;
    };
    const auto skipNothing = [](void*, const char*, bool) { return false; };
    const auto goOn = [](void*, size_t, size_t) { return true; };

    Counts counts;
    // Owns the scan from here on, so that it is freed even when a `require` below throws.
    const std::unique_ptr<DFScan, decltype(&df_free)> handle(
        df_scan_roots(roots.data(), roots.size(), false, false, &counts, onFile, onIssue, skipNothing, goOn),
        df_free);
    // A null handle fails at once. For a walk the second half is true without calling
    // `df_check_contents`, so no contents are compared.
    require(handle && (last == Stage::Walk || df_check_contents(handle.get(), &counts, onSet, onIssue, goOn)),
            "the scan ends");
    // Both stages report to the same tally, so a single issue in either stops the benchmark.
    require(counts.issues == 0, "the scan has no issues");
    return counts;
}

Counts scan(const TempFolder& root, Stage last) {
    return scan({root.path().c_str()}, last);
}

// One contest between a standard tool, the engine and the agent. The targets are multiples of the
// tool's time: at 1.5, a tool that takes 200 ms allows 300 ms.
struct Race {
    std::string what;
    void (*makeTree)(const TempFolder&);
    Stage last;
    bool (*isRight)(const Counts&);
    double engineTarget;
    double agentTarget;
};

void run(const Race& race) {
    const TempFolder root;
    race.makeTree(root);

    const bool hashes = race.last == Stage::Comparison;
    testing::Command reference{"find", root.path(), "-type", "f"};
    if (hashes) {
        // The plus sign has find pass many paths to each openssl, so that the reference does not
        // pay for a process per file.
        reference.insert(reference.end(), {"-exec", "openssl", "dgst", "-sha256", "{}", "+"});
    } else {
        // Printing the size makes find look up each file's status, which a mere list of names
        // could do without.
        reference.insert(reference.end(), {"-printf", "%s"});
    }
    // The order fixes the indices below: 0 is the reference, 1 the engine and 2 the agent. The
    // engine runs inside this process, while the times of the other two include starting a
    // program.
    const std::vector<double> seconds = bestOfEach(
        runs, {[&] { runQuietly(reference); },
               [&] { require(race.isRight(scan(root, race.last)), "the scan finds what the tree holds"); },
               [&] { runQuietly({KORVANE_AGENT, "scan", "--root", root.path()}); }});

    print(race.what + (hashes ? ": find and openssl" : ": find"), seconds[0] * 1000, "ms");
    printAtMost("  the engine", seconds[1] / seconds[0], race.engineTarget, "x");
    printAtMost("  korvane-agent scan", seconds[2] / seconds[0], race.agentTarget, "x");
}

void measureGrowth() {
    const TempFolder small;
    const TempFolder large;
    makeCandidates(small, 100'000);
    makeCandidates(large, 1'000'000);
    // The count is checked within the timed work, so a walk that missed files cannot pass for a
    // fast one.
    const Work walkSmall = [&] { require(scan(small, Stage::Walk).records == 100'000, "all are recorded"); };
    const Work walkLarge = [&] {
        require(scan(large, Stage::Walk).records == 1'000'000, "all are recorded");
    };

    const double peak = peakMemoryOf(walkLarge);
    const std::vector<double> seconds = bestOfEach(3, {walkSmall, walkLarge});
    print("Walk of 1,000,000 candidates", seconds[1] * 1000, "ms");
    // Ten times the files may take twelve times as long, which leaves a little room above linear
    // growth; quadratic growth would come to about a hundred times.
    printAtMost("  against 100,000", seconds[1] / seconds[0], 12, "x");
    printAtMost("  peak memory for each file", peak / 1'000'000, 200, "bytes");
}

/// A folder on the volume that holds /dev/shm, which is kept in memory.
std::unique_ptr<TempFolder> inMemory() {
    // The return value is built before this local is destroyed, so the folder is made while the
    // variable is set.
    const testing::ScopedVariable there("TMPDIR", "/dev/shm");
    return std::make_unique<TempFolder>();
}

std::uint64_t deviceOf(const TempFolder& folder) {
    struct stat status{};
    require(::stat(folder.path().c_str(), &status) == 0, "the folder can be looked at");
    return status.st_dev;
}

/// One set of identical files, half of them on each of two volumes, where each file on one could be a view of
/// any on the other until their change times are compared.
void measureSetOverTwoVolumes() {
    const TempFolder smallOnDisk;
    const TempFolder largeOnDisk;
    const std::unique_ptr<TempFolder> smallInMemory = inMemory();
    const std::unique_ptr<TempFolder> largeInMemory = inMemory();
    // On a single volume the files would not pose the case to be measured, so the suite says so
    // and goes on without a figure.
    if (deviceOf(smallOnDisk) == deviceOf(*smallInMemory)) {
        std::puts("Identical set over two volumes: skipped, as /dev/shm is on the temporary folder's volume");
        return;
    }
    makeIdenticalFiles(smallOnDisk, 500);
    makeIdenticalFiles(*smallInMemory, 500);
    makeIdenticalFiles(largeOnDisk, 2'000);
    makeIdenticalFiles(*largeInMemory, 2'000);
    const auto compare = [](const TempFolder& onDisk, const TempFolder& inMemory) {
        return [&] {
            const Counts counts = scan({onDisk.path().c_str(), inMemory.path().c_str()}, Stage::Comparison);
            require(counts.sets == 1, "all are one set");
        };
    };

    // The sets hold 1,000 and 4,000 files, half on each volume. Four times the files may take six
    // times as long, whereas comparing each file with each other one would take about sixteen.
    const std::vector<double> seconds =
        bestOfEach(3, {compare(smallOnDisk, *smallInMemory), compare(largeOnDisk, *largeInMemory)});
    print("Comparison of 4,000 identical files over two volumes", seconds[1] * 1000, "ms");
    printAtMost("  against 1,000", seconds[1] / seconds[0], 6, "x");
}

} // namespace

void engineSuite() {
    // With no two sizes alike, a right walk records no file at all.
    run({"Walk of 200,000 files of different sizes", makeDistinctSizes, Stage::Walk,
         [](const Counts& counts) { return counts.records == 0; }, 1.5, 2.2});
    // A target of 1.0 asks the engine and the agent to be no slower than find with openssl.
    run({"Comparison of 16 pairs of 32 MiB", makeLargePairs, Stage::Comparison,
         [](const Counts& counts) { return counts.sets == 16; }, 1.0, 1.0});
    run({"Comparison of 100,000 small files", makeSmallFiles, Stage::Comparison,
         [](const Counts& counts) { return counts.records > 99'000; }, 1.25, 1.25});
    measureGrowth();
    measureSetOverTwoVolumes();
}

} // namespace korvane::bench
