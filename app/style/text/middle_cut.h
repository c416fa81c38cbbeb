#pragma once

#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace korvane::style {

/// Shortens a text in the middle until it fits. Qt Quick can do that for one line only, and not for a text
/// that can be selected.
class MiddleCut : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text MEMBER text_ NOTIFY contentChanged)
    Q_PROPERTY(QFont font MEMBER font_ NOTIFY contentChanged)
    /// With 0 the text is never cut. Otherwise line breaks are shown as spaces, to leave the lines to the
    /// words.
    Q_PROPERTY(int maximumLineCount MEMBER maximumLineCount_ NOTIFY contentChanged)
    Q_PROPERTY(qreal width MEMBER width_ NOTIFY widthChanged)
    /// What the whole text needs when it is not wrapped.
    Q_PROPERTY(qreal naturalWidth READ naturalWidth NOTIFY contentChanged)
    Q_PROPERTY(QString shown READ shown NOTIFY shownChanged)

public:
    explicit MiddleCut(QObject* parent = nullptr);

    [[nodiscard]] qreal naturalWidth() const;
    [[nodiscard]] QString shown() const { return shown_; }

    /// Puts a range of `shown` on the clipboard, with what was left out in place of the ellipsis.
    Q_INVOKABLE void copy(int start, int end) const;

signals:
    void contentChanged();
    void widthChanged();
    void shownChanged();

private:
    [[nodiscard]] QString flattened() const;
    [[nodiscard]] bool fits(const QString& candidate) const;
    void cut();

    QString text_;
    QFont font_;
    int maximumLineCount_ = 1;
    qreal width_ = 0;
    QString shown_;
    qsizetype ellipsisAt_ = 0; ///< In `shown_`; its length when nothing is left out.
};

} // namespace korvane::style
