#pragma once

#include "platform/desktop/motion_preference.h"

#include <QEasingCurve>
#include <QtQml/qqmlregistration.h>

namespace korvane::style {

/// How things move. Views animate through Ease and Spring, which take no time when motion is reduced.
class Motion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool reduced READ reduced NOTIFY reducedChanged)
    Q_PROPERTY(int choice MEMBER choice CONSTANT)
    Q_PROPERTY(int disclosure MEMBER disclosure CONSTANT)
    Q_PROPERTY(int phase MEMBER phase CONSTANT)
    Q_PROPERTY(int reordering MEMBER reordering CONSTANT)

public:
    // In milliseconds.
    static constexpr int choice = 160;
    static constexpr int disclosure = 180;
    static constexpr int phase = 200;
    static constexpr int reordering = 200;

    explicit Motion(QObject* parent = nullptr);

    [[nodiscard]] bool reduced() const { return preference_.reduced(); }

    /// The milliseconds until a spring is at rest. `response` is its undamped period in seconds, and
    /// `damping` a fraction of the critical one, between 0 and 1.
    Q_INVOKABLE static int springDuration(qreal response, qreal damping);
    /// Its way over that time.
    Q_INVOKABLE static QEasingCurve springCurve(qreal damping);

signals:
    void reducedChanged();

private:
    platform::MotionPreference preference_;
};

} // namespace korvane::style
