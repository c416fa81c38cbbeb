#pragma once

#include "support/temp_folder.h"

namespace korvane::screenshots {

/// Fills the folders Backup, Documents, Downloads and Pictures. Between them they have identical copies,
/// files that share only a name, and similar photos. Music has no two files alike in any way.
void makeSampleFiles(const testing::TempFolder& home);

} // namespace korvane::screenshots
