#pragma once

#include <QTextEdit>

namespace korvane::platform {

/// Plain text that is never cut: it wraps even inside a long path, and scrolls when it is very tall. It can
/// be selected and copied.
class MessageView : public QTextEdit {
public:
    explicit MessageView(const QString& text);

    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return {}; }
};

} // namespace korvane::platform
