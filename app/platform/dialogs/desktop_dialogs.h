#pragma once

#include "platform/dialogs/dialogs.h"

namespace korvane::platform {

/// Dialogs over the application's window. They are widgets, so the program needs a `QApplication`.
class DesktopDialogs : public Dialogs {
public:
    [[nodiscard]] std::optional<std::vector<FilePath>> choose(const ChooserRequest& request) override;
    void alert(const QString& message, const QString& detail) override;
};

} // namespace korvane::platform
