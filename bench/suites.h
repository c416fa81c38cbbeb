// A suite makes its own inputs and prints its figures. It has a process to itself, so it may create the Qt
// application that it needs. It throws when it cannot measure, or when the measured work went wrong.
#pragma once

#include <string>

namespace korvane::bench {

void chooserSuite();
void engineSuite();
void modelSuite();
void previewsSuite();
void windowSuite();
void photoQualitySuite();
void photoSpeedSuite();
void pictureBudgetSuite();

/// Prints the groups of similar photos in the folder: a path on each line, and a blank line between groups.
void photosCommand(const std::string& folder);

} // namespace korvane::bench
