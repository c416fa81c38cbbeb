/*
 * Keeps a running sum for the last set of ids and corrects it by the difference to the new one.
 */
#include "window/results/byte_total.h"

#include <algorithm>
#include <limits>

namespace korvane::window {

std::int64_t ByteTotal::operator()(const model::MatchGroups& groups, const model::FileSet& ids) {
    // Sizes from another list cannot be taken out again, so counting restarts at zero.
    if (!groups.isSameList(groups_)) {
        groups_ = groups;
        ids_ = {};
        sum_ = 0;
    }
    // Going from {1, 2} to {2, 3} visits only 1 and 3: the bytes of 3 are added, those of 1
    // subtracted.
    for (const model::FileID id : ids ^ ids_) {
        if (const model::MatchFile* file = groups.file(id)) {
            sum_ += ids.contains(id) ? file->bytes : -file->bytes;
        }
    }
    ids_ = ids;
    return static_cast<std::int64_t>(std::min<Sum>(sum_, std::numeric_limits<std::int64_t>::max()));
}

} // namespace korvane::window
