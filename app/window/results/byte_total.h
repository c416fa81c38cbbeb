#pragma once

#include "model/results.h"

namespace korvane::window {

/// The bytes of a set of files that changes a little at a time. It counts only what differs from the set it
/// was last asked about, so ticking one file is as quick with 100,000 others selected as with none.
class ByteTotal {
public:
    /// Ids that no group holds add nothing. The total stops at the largest value.
    [[nodiscard]] std::int64_t operator()(const model::MatchGroups& groups, const model::FileSet& ids);

private:
    /// Too wide to overflow, which a sum must not do if files are to be taken out of it again.
    __extension__ using Sum = __int128;

    model::MatchGroups groups_;
    model::FileSet ids_;
    Sum sum_ = 0;
};

} // namespace korvane::window
