/*
 * Picks benchmarks by name from one table and runs them. A single suite runs in this process;
 * several, or all when none is named, each run in a process of their own, started from this same
 * program with one name as its argument. Thus no suite inherits the memory or application object
 * of another.
 */
#include "suites.h"

#include "support/process.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <iostream>
#include <string>

namespace korvane::bench {
namespace {

/// A suite, or a command that measures the files in a folder of the user's choice.
struct Entry {
    // Each entry of the table sets one of the two pointers, and the null one tells `run` and
    // `usage` which kind it is.
    std::string_view name;
    void (*suite)() = nullptr;
    void (*command)(const std::string& folder) = nullptr;
};

constexpr auto entries = std::to_array<Entry>({
    {.name = "chooser", .suite = chooserSuite},
    {.name = "engine", .suite = engineSuite},
    {.name = "model", .suite = modelSuite},
    {.name = "photo-quality", .suite = photoQualitySuite},
    {.name = "photo-speed", .suite = photoSpeedSuite},
    {.name = "photos", .command = photosCommand},
    {.name = "picture-budget", .suite = pictureBudgetSuite},
    {.name = "previews", .suite = previewsSuite},
    {.name = "window", .suite = windowSuite},
});

int usage() {
    std::cerr << "Usage: korvane-bench [SUITE...]\n";
    std::string suites;
    for (const Entry& entry : entries) {
        if (entry.suite != nullptr) {
            suites.append(" ").append(entry.name);
        } else {
            std::cerr << "       korvane-bench " << entry.name << " FOLDER\n";
        }
    }
    std::cerr << "Suites:" << suites << '\n';
    return 2;
}

// Gives null for an unknown name. The result points into the constant table, so it stays valid.
const Entry* find(std::string_view name) {
    const auto* entry = std::ranges::find(entries, name, &Entry::name);
    return entry != entries.end() ? entry : nullptr;
}

bool isSuite(std::string_view name) {
    const Entry* entry = find(name);
    return entry != nullptr && entry->suite != nullptr;
}

int run(std::vector<std::string> arguments) {
    // Two suite names also make two arguments, but a suite has no `command` and falls through to
    // the checks below.
    if (const Entry* entry = arguments.size() == 2 ? find(arguments[0]) : nullptr; entry && entry->command) {
        entry->command(arguments[1]);
        return 0;
    }
    // True for an empty list too, which is then filled with every suite. A command without its one
    // folder ends here, as it is no suite.
    if (!std::ranges::all_of(arguments, isSuite)) {
        return usage();
    }
    if (arguments.size() == 1) {
        std::cout << "\n== " << arguments[0] << std::endl;
        find(arguments[0])->suite();
        return 0;
    }
    if (arguments.empty()) {
        for (const Entry& entry : entries) {
            if (entry.suite != nullptr) {
                arguments.emplace_back(entry.name);
            }
        }
    }
    bool failed = false;
    for (const std::string& suite : arguments) {
        // The wait happens whatever `failed` holds, so one failure does not keep later suites from
        // running. A missed target is only printed and does not count as a failure.
        failed |= testing::Process({std::filesystem::read_symlink("/proc/self/exe"), suite}).wait() != 0;
    }
    return failed ? 1 : 0;
}

} // namespace
} // namespace korvane::bench

int main(int argc, char** argv) {
    try {
        return korvane::bench::run({argv + 1, argv + argc});
    } catch (const std::exception& error) {
        std::cerr << "korvane-bench: " << error.what() << '\n';
        return 1;
    }
}
