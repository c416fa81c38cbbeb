#pragma once

#include "platform/files/file_path.h"

#include <optional>

namespace korvane::platform {

/// What `~` stands for: `HOME`, else the account's home folder.
[[nodiscard]] FilePath homeFolder();

/// Where applications keep the user's data: `XDG_DATA_HOME`, else `~/.local/share`. It may not exist yet.
[[nodiscard]] FilePath dataHome();

/// The home folder of the user's account, whatever the environment says.
[[nodiscard]] std::optional<FilePath> accountHome();

} // namespace korvane::platform
