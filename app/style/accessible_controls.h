#pragma once

namespace korvane::style {

/// Tells screen readers which controls are disabled. Left to itself, Qt 6.4 presents every one as ready for
/// use. Call it once, before any QML is loaded.
void announceDisabledControls();

} // namespace korvane::style
