#pragma once

#include "platform/prints/alignment.h"

namespace korvane::platform::prints {

/// A picture's fine detail. Two different pictures may share a layout and colours, but not this.
class Detail {
public:
    explicit Detail(const Luma& luma);

    struct Verdict {
        float dissent = 1;  ///< 0 when the details agree, about 1 when they are unrelated.
        float evidence = 0; ///< 0 for a bare sky, 1 when there is detail enough to judge by.
    };

    /// Lays the two over each other. It costs a thousand times what the other comparisons do, and less when
    /// the dissent soon passes `mostDissent`: the verdict then tells only a dissent beyond that.
    [[nodiscard]] Verdict compare(const Detail& other,
                                  float mostDissent = std::numeric_limits<float>::infinity()) const;

private:
    Relief relief_;
    Grid<lumaSide, std::uint8_t> luma_;
};

} // namespace korvane::platform::prints
