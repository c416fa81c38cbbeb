#pragma once

#include "platform/prints/alignment.h"

namespace korvane::platform::prints {

/// A picture's fine detail. Two different pictures may share a layout and colours, but not this.
class Detail {
public:
    explicit Detail(const Luma& luma);

    /// Lays the two over each other. 0 when their details agree, about 1 when they are unrelated. This costs
    /// a thousand times what the other comparisons do.
    [[nodiscard]] float distanceTo(const Detail& other) const;

private:
    Relief relief_;
    Grid<lumaSide, std::uint8_t> luma_;
};

} // namespace korvane::platform::prints
