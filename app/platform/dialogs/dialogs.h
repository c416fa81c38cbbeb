#pragma once

#include "platform/files/file_path.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvane::platform {

struct ChooserRequest {
    enum class Kind { file, jsonFile, folder, folders };

    Kind kind = Kind::folders;
    QString prompt;       ///< The text of the accepting button.
    QString message;      ///< Shown in full; may be empty.
    FilePath startFolder; ///< Empty leaves it to the chooser.
    FilePath preselected; ///< The name of an item in `startFolder`; may be empty.
};

/// Questions that need a person. Main thread only. Each call is modal and runs an event loop of its own, so
/// it must not be made from inside a QML handler, whose object could be destroyed meanwhile.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    /// The chosen items in the order chosen; none when the person cancelled.
    [[nodiscard]] virtual std::optional<std::vector<FilePath>> choose(const ChooserRequest& request) = 0;

    /// Both texts are shown as plain text.
    virtual void alert(const QString& message, const QString& detail) = 0;
};

} // namespace korvane::platform
