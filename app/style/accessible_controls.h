#pragma once

namespace korvane::style {

/// Tells screen readers what Qt 6.4 leaves out of a control: that it is disabled, the role that its
/// Accessible.role gives it, and, for a control with a property `expanded` that holds a bool, whether what it
/// shows or hides is expanded. A popup is focused only while no control in it has the keys. Call it once,
/// before any QML is loaded.
void describeControlsFully();

} // namespace korvane::style
