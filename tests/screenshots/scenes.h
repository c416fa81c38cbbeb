// Each of these leads the real windows through some of their states, and takes their pictures.
#pragma once

#include "studio.h"

namespace korvane::screenshots {

void finderScenes(const Studio& studio);
void previewScenes(const Studio& studio);
void sheetScenes(const Studio& studio);
void welcomeScenes(const Studio& studio);

} // namespace korvane::screenshots
