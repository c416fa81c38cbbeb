/*
 * Keeps the application's colours in one place, as compile-time constants that C++ code uses
 * directly and QML reads as properties of a singleton. A new colour needs both a member and a
 * property line before QML can see it.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace korvane::style {

/// The application's palette.
class Brand : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor violet MEMBER violet CONSTANT)
    Q_PROPERTY(QColor ink MEMBER ink CONSTANT)
    Q_PROPERTY(QColor lime MEMBER lime CONSTANT)
    Q_PROPERTY(QColor border MEMBER border CONSTANT)
    Q_PROPERTY(QColor muted MEMBER muted CONSTANT)
    Q_PROPERTY(QColor orange MEMBER orange CONSTANT)
    Q_PROPERTY(QColor destructive MEMBER destructive CONSTANT)
    Q_PROPERTY(QColor secondary MEMBER secondary CONSTANT)
    Q_PROPERTY(QColor selection MEMBER selection CONSTANT)
    Q_PROPERTY(QColor warningBackground MEMBER warningBackground CONSTANT)
    Q_PROPERTY(QColor warningInk MEMBER warningInk CONSTANT)
    Q_PROPERTY(QColor salmon MEMBER salmon CONSTANT)
    Q_PROPERTY(QColor mint MEMBER mint CONSTANT)
    Q_PROPERTY(QColor teal MEMBER teal CONSTANT)

public:
    static constexpr QColor background{247, 247, 243};
    // Also the highlight and link colour of the widget palette, where white text lies on it.
    static constexpr QColor violet{101, 88, 206};
    static constexpr QColor ink{18, 19, 21};
    static constexpr QColor lime{197, 255, 112};
    // The widget palette darkens this for disabled text, so a change here shows there as well.
    static constexpr QColor border{218, 219, 211};
    static constexpr QColor muted{99, 102, 95};

    static constexpr QColor orange{255, 149, 0};      ///< Warnings.
    static constexpr QColor destructive{200, 40, 36}; ///< Buttons that remove something.
    // Black at about half opacity, so the result depends on what lies behind: over the
    // background's 247, 247, 243 it comes to about 123, 123, 121.
    static constexpr QColor secondary{0, 0, 0, 128};  ///< Lesser text.
    static constexpr QColor warningBackground{255, 245, 217};
    static constexpr QColor warningInk{148, 87, 15};
    static constexpr QColor selection{216, 213, 243}; ///< Behind selected text.

    // For illustrations.
    static constexpr QColor salmon{240, 166, 150};
    static constexpr QColor mint{158, 224, 209};
    static constexpr QColor teal{89, 184, 176};
};

} // namespace korvane::style
