#pragma once

#include <QString>

#include <compare>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::platform {

/// A path as the file system's own bytes, which need not be UTF-8. It is one string and nothing more, because
/// a scan holds millions: `std::filesystem::path` also keeps every component and is several times the size.
class FilePath {
public:
    FilePath() = default;
    explicit FilePath(std::string bytes) : bytes_(std::move(bytes)) {}

    /// The path that a person typed or a document spells.
    [[nodiscard]] static FilePath fromText(const QString& text);

    [[nodiscard]] const std::string& bytes() const { return bytes_; }
    [[nodiscard]] const char* c_str() const { return bytes_.c_str(); }
    [[nodiscard]] bool empty() const { return bytes_.empty(); }

    /// The last component; for the root folder that is "/".
    [[nodiscard]] std::string_view name() const;
    /// What follows the last dot of the name. A name's leading dot does not start an extension.
    [[nodiscard]] std::string_view extension() const;
    [[nodiscard]] FilePath parent() const;
    [[nodiscard]] FilePath operator/(std::string_view relative) const;

    /// For display only: bytes that are not UTF-8 become U+FFFD.
    [[nodiscard]] QString text() const;
    [[nodiscard]] QString nameText() const;

    /// The bytes as they stand in a URL: all but the separators and the harmless ones are written as %XX.
    [[nodiscard]] std::string percentEncoded() const;

    /// Absolute, and without ".", "..", doubled or trailing separators. The disk is not consulted.
    [[nodiscard]] FilePath standardized() const;
    /// Standardized, then with the symbolic links of its existing part resolved.
    [[nodiscard]] FilePath resolved() const;

    /// The one containment rule: this folder's components are the leading components of `path`, so a folder
    /// contains itself. Canonically equivalent Unicode forms are equal and letter case counts. Both paths
    /// must be standardized already.
    [[nodiscard]] bool contains(std::string_view path) const;
    [[nodiscard]] bool contains(const FilePath& path) const { return contains(path.bytes_); }

    /// Equality and order go by the bytes.
    friend auto operator<=>(const FilePath&, const FilePath&) = default;

private:
    std::string bytes_;
};

/// Each of the paths resolved, in the same order.
[[nodiscard]] std::vector<FilePath> resolved(std::span<const FilePath> paths);

/// Whether any of the folders contains the path.
[[nodiscard]] bool anyContains(std::span<const FilePath> folders, std::string_view path);

} // namespace korvane::platform

template <>
struct std::hash<korvane::platform::FilePath> {
    std::size_t operator()(const korvane::platform::FilePath& path) const noexcept {
        return std::hash<std::string>{}(path.bytes());
    }
};
