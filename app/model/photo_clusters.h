#pragma once

#include "model/results.h"
#include "model/similar_photos.h"
#include "platform/files/error.h"

#include <span>

namespace korvane::model {

/// How unlike two photos are, by their positions.
using PhotoDistance = std::function<platform::Result<float>(std::size_t photo, std::size_t member)>;

/// Puts each photo into the first cluster to all of whose members it is close, or else into a new one, and
/// makes a group of each cluster of two or more. Progress carries on from `stepsDone`. With more threads than
/// one, the distance is measured on that many at once, and must allow that; the outcome stays the same.
[[nodiscard]] PhotoGroups clusterPhotos(std::span<const MatchFile> photos, const PhotoDistance& distance,
                                        OperationControl& operation, std::size_t stepsDone,
                                        std::size_t threads = 1);

} // namespace korvane::model
