// Software is updated by the desktop's own updater. Korvane only starts it, and opens no connection itself.
#pragma once

namespace korvane::platform {

/// Whether an updater is installed now.
[[nodiscard]] bool hasUpdater();

/// Starts the updater on its page of updates, and does not wait for it. False when none could be started.
[[nodiscard]] bool startUpdater();

} // namespace korvane::platform
