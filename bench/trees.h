// Input trees, the same in every run. Each is written out to the disk before its maker returns, so that no
// measurement competes with the writing.
#pragma once

#include "support/temp_folder.h"

namespace korvane::bench {

/// 200,000 sparse files, no two of one size, in 4,000 folders.
void makeDistinctSizes(const testing::TempFolder& root);

/// 16 pairs of identical files of 32 MiB.
void makeLargePairs(const testing::TempFolder& root);

/// 100,000 files of 1 to 16,384 random bytes, up to 6 folders deep, no two of one name.
void makeSmallFiles(const testing::TempFolder& root);

/// Pairs of small identical files. The two of a pair share their name, and lie in different folders.
void makePairs(const testing::TempFolder& root, int count);

/// Identical files of 3 KB, 250 in a folder.
void makeIdenticalFiles(const testing::TempFolder& root, int count);

/// Sparse files with paths of about 80 bytes. Each shares its size with nine others, so all are candidates.
void makeCandidates(const testing::TempFolder& root, int count);

} // namespace korvane::bench
