#include "style/motion/motion.h"

#include <QPointF>

#include <cmath>
#include <numbers>

namespace korvane::style {
namespace {

/// A spring counts as at rest when its swing has decayed by e to this power, to a thousandth.
constexpr qreal restingDecay = 7;

} // namespace

Motion::Motion(QObject* parent) : QObject(parent) {
    connect(&preference_, &platform::MotionPreference::changed, this, &Motion::reducedChanged);
}

int Motion::springDuration(qreal response, qreal damping) {
    return qRound(1000 * restingDecay * response / (2 * std::numbers::pi * damping));
}

QEasingCurve Motion::springCurve(qreal damping) {
    const qreal frequency = restingDecay * std::sqrt(1 - damping * damping) / damping;
    const auto point = [&](qreal time) {
        const qreal swing =
            std::cos(frequency * time) + restingDecay / frequency * std::sin(frequency * time);
        return QPointF(time, time < 1 ? 1 - std::exp(-restingDecay * time) * swing : 1);
    };
    const auto tangent = [&](qreal time) {
        const qreal speed = frequency + restingDecay * restingDecay / frequency;
        return QPointF(1, speed * std::exp(-restingDecay * time) * std::sin(frequency * time));
    };

    // Qt 6.4 overruns its buffers with more segments than this.
    constexpr int segments = 10;
    // Just short of a third: exact thirds would leave Qt's solver no cubic to solve.
    constexpr qreal handle = 0.32 / segments;
    QEasingCurve curve(QEasingCurve::BezierSpline);
    for (int segment = 0; segment < segments; ++segment) {
        const qreal from = qreal(segment) / segments;
        const qreal to = qreal(segment + 1) / segments;
        curve.addCubicBezierSegment(point(from) + handle * tangent(from), point(to) - handle * tangent(to),
                                    point(to));
    }
    return curve;
}

} // namespace korvane::style
