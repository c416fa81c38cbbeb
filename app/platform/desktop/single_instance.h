#pragma once

#include <korvane/descriptor.h>

#include <QSocketNotifier>

#include <optional>

namespace korvane::platform {

/// Makes this the one running copy of the application for the user's data folder. Two would each rewrite the
/// saved files from what they loaded, and so erase what the other had added. Main thread only.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    /// False when another copy is running, which has then been asked to show itself. One that is on its way
    /// out is waited for. The claim lasts until this is destroyed or the process ends, and leaves nothing on
    /// disk.
    [[nodiscard]] bool claim();

signals:
    /// Someone started the application again.
    void activationRequested();

private:
    void answerLaterCopy();

    Descriptor listener_;
    std::optional<QSocketNotifier> notifier_;
};

} // namespace korvane::platform
