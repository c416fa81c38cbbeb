#pragma once

#include "platform/prints/grid.h"

#include <QImage>

namespace korvane::platform::prints {

/// The mean colour of each region of a picture, and its contrast.
class ColourLayout {
public:
    ColourLayout(const QImage& image, const Luma& luma);

    /// 1 is the most that a change of exposure or of frame explains. The flatter the pictures, the less that
    /// is, because their colour is then all that they show.
    [[nodiscard]] float distanceTo(const ColourLayout& other) const;

private:
    static constexpr int cellsAcross = 3;

    Grid<cellsAcross> brightness_;
    Grid<cellsAcross> redness_;
    Grid<cellsAcross> blueness_;
    float saturation_ = 0;
    float contrast_ = 0; ///< Among all points.
    float shading_ = 0;  ///< The contrast among the regions, which a caption hardly changes.
};

} // namespace korvane::platform::prints
