// A suite makes its own inputs and prints its figures. It has a process to itself, so it may create the Qt
// application that it needs. It throws when it cannot measure, or when the measured work went wrong.
#pragma once

namespace korvane::bench {

void engineSuite();
void modelSuite();
void previewsSuite();
void windowSuite();

} // namespace korvane::bench
