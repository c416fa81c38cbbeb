#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korvane::testing {

/// A new empty folder at a canonical path, removed with all that it holds. Failures throw.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    [[nodiscard]] const std::string& path() const { return path_; }
    [[nodiscard]] std::string operator/(std::string_view relative) const;

    /// Both create the folders on the way and return the full path.
    std::string write(std::string_view relative, std::string_view contents) const;
    std::string makeFolder(std::string_view relative) const;

private:
    std::string path_;
};

[[nodiscard]] std::string readFile(const std::filesystem::path& path);

/// Sets an environment variable, or with no value unsets it, for as long as this lives.
class ScopedVariable {
public:
    ScopedVariable(std::string name, const std::optional<std::string>& value);
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;
    ~ScopedVariable();

private:
    std::string name_;
    std::optional<std::string> previous_;
};

/// A temporary folder that is the home, with its data and its Trash, for as long as it lives.
class TempHome : public TempFolder {
    ScopedVariable home_{"HOME", path()};
    ScopedVariable data_{"XDG_DATA_HOME", std::nullopt};
    ScopedVariable config_{"XDG_CONFIG_HOME", std::nullopt};
    ScopedVariable cache_{"XDG_CACHE_HOME", std::nullopt};
    ScopedVariable runtime_{"XDG_RUNTIME_DIR", path()};
};

} // namespace korvane::testing
