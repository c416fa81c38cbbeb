#pragma once

#include "support/process.h"

#include <functional>
#include <string_view>

namespace korvane::bench {

using Work = std::function<void()>;

/// The seconds that the fastest of several runs took: other programs can only ever add time.
[[nodiscard]] double bestOf(int runs, const Work& work);

/// As `bestOf` for each work. They take turns, so that a busy spell does not fall on one of them alone.
[[nodiscard]] std::vector<double> bestOfEach(int runs, const std::vector<Work>& works);

/// The processor time that the calling thread has used so far.
[[nodiscard]] double threadSeconds();

/// By how many bytes the resident memory of this process grew, at its peak, during the work.
[[nodiscard]] double peakMemoryOf(const Work& work);

/// The same for this process and the processes that it started together, as it is seen every few
/// milliseconds; the libraries that they share count in each.
[[nodiscard]] double peakMemoryWithHelpersOf(const Work& work);

/// Runs a program with its output thrown away. It throws unless the program succeeds.
void runQuietly(const testing::Command& command);

/// Throws unless the condition holds, since a figure for work that went wrong would mislead.
void require(bool condition, std::string_view what);

/// Without a display no window can be raised, and Qt would say so between the figures: this keeps it quiet.
void muteWindowRaises();

/// Each prints one line: what was measured, the figure and, when it has one, the target and whether it is
/// met.
void print(std::string_view what, double figure, std::string_view unit);
void printAtMost(std::string_view what, double figure, double target, std::string_view unit);
void printAtLeast(std::string_view what, double figure, double target, std::string_view unit);

} // namespace korvane::bench
