#include "style/motion/motion.h"

#include <gtest/gtest.h>

namespace korvane::style {
namespace {

TEST(Spring, OvershootsAsItsDampingSaysAndComesToRest) {
    // With damping 0.7 a spring peaks 4.6 % beyond its goal, after 0.7 of its response.
    const QEasingCurve curve = Motion::springCurve(0.7);
    EXPECT_NEAR(curve.valueForProgress(0.7 * 540 / Motion::springDuration(0.54, 0.7)), 1.046, 0.002);
    EXPECT_NEAR(curve.valueForProgress(0.001), 0, 0.002);
    EXPECT_NEAR(curve.valueForProgress(0.98), 1, 0.002);
}

} // namespace
} // namespace korvane::style
