#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace korvane::style {

/// The sizes of the text styles, for `font.pixelSize`, and the font families.
class TextStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int title2 MEMBER title2 CONSTANT)
    Q_PROPERTY(int body MEMBER body CONSTANT)
    Q_PROPERTY(int callout MEMBER callout CONSTANT)
    Q_PROPERTY(int caption MEMBER caption CONSTANT)
    Q_PROPERTY(QString family READ family CONSTANT)
    Q_PROPERTY(QString titleFamily READ titleFamily CONSTANT)
    Q_PROPERTY(QString monospacedFamily READ monospacedFamily CONSTANT)

public:
    static constexpr int title2 = 17;
    static constexpr int body = 13;
    static constexpr int callout = 12;
    static constexpr int caption = 10;

    /// The application's font. A Text has it already; a control would take the desktop theme's.
    [[nodiscard]] static QString family();
    /// Geist, or the application's font in a build that lacks it.
    [[nodiscard]] static QString titleFamily();
    [[nodiscard]] static QString monospacedFamily();

    /// `platform::needsShaping`, for `font.preferShaping`.
    Q_INVOKABLE [[nodiscard]] static bool needsShaping(const QString& text);
};

} // namespace korvane::style
