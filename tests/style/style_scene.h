#pragma once

#include "support/qml_test.h"

namespace korvane::testing {

/// A window of 400 x 300 that holds `content`, whose handlers may add to the window's property `log`.
inline QmlScene sceneOf(const QByteArray& content, const QVariantMap& properties = {}) {
    return QmlScene(R"(
        import QtQuick
        import QtQuick.Layouts
        import Korvane.Style
        Window { width: 400; height: 300; property string log; )" +
                        content + "\n}",
                    properties);
}

} // namespace korvane::testing
