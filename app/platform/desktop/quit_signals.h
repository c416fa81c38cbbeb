#pragma once

namespace korvane::platform {

/// From now on SIGTERM, SIGINT and SIGHUP end the event loop instead of the process, so that destructors run.
/// Call it once, after the application object is made.
void quitOnSignals();

} // namespace korvane::platform
