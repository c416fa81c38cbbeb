// Which copy of a set of identical files stays, for both programs. Each program says for itself what lies
// inside a folder; the order of the decision is the same for both.
#pragma once

#include <cstddef>
#include <ranges>

namespace korvane::places {

/// The copy that a set keeps, by its position among the set's members.
struct KeptCopy {
    std::size_t member = 0;
    /// The place of the deciding preferred folder in their order, counted from 1, or 0 when none holds a
    /// member and the first member stays.
    std::size_t priority = 0;
};

/// The first preferred folder that holds any member decides, and within it the first member in the set's
/// order; when no folder holds one, the first member stays. `inside(member, folder)` tells whether a member
/// lies in a folder. The set must not be empty.
template <std::ranges::forward_range Members, std::ranges::forward_range Folders, class Inside>
[[nodiscard]] KeptCopy choose_keeper(const Members& members, const Folders& preferred, Inside inside) {
    std::size_t priority = 1;
    for (const auto& folder : preferred) {
        std::size_t position = 0;
        for (const auto& member : members) {
            if (inside(member, folder)) {
                return {position, priority};
            }
            ++position;
        }
        ++priority;
    }
    return {};
}

} // namespace korvane::places
