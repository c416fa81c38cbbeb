#pragma once

namespace korvane::style {

/// Gives the process its light palette, violet accent and fonts, whatever the desktop's theme. Call it after
/// the QApplication is made and before any QML is loaded; further calls do nothing.
void applyLook();

} // namespace korvane::style
