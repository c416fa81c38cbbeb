#pragma once

#include "model/results.h"

#include <QImage>

namespace korvane::bench {

/// The groups that the application finds in the folder. It throws when the scan as a whole fails.
[[nodiscard]] model::MatchGroups scanForSimilarPhotos(const std::string& folder);

/// Installed wallpapers: those on which the feature print was developed, and others that it was kept from.
enum class PhotoSet { tuning, heldOut };
[[nodiscard]] std::vector<QImage> photographs(PhotoSet set);
/// Where those lie.
[[nodiscard]] std::vector<std::string> photographPaths(PhotoSet set);

} // namespace korvane::bench
