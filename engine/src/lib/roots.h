#pragma once

#include "lib/scan.h"

namespace korvane::engine {

/// The canonical roots that can be listed and lie inside no other, shallow ones first. The problem of a lone
/// root is the result; with several, each problem goes to `on_error`, and at least one root must be left.
[[nodiscard]] Result<std::vector<std::string>> usable_roots(std::span<const std::string> roots,
                                                            const OnError& on_error);

} // namespace korvane::engine
