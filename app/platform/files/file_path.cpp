/*
 * Takes paths apart and compares them as bytes, and decodes them only for display or to match
 * names that differ in Unicode form. standardized and contains both walk a path with
 * takeComponent. standardized works on the text alone, while resolved starts from its result and
 * then follows links on the disk.
 */
#include "platform/files/file_path.h"

#include "platform/text/text.h"

#include <algorithm>
#include <filesystem>

namespace korvane::platform {
namespace {

std::string_view withoutTrailingSeparators(std::string_view path) {
    // A lone `/` is kept, since without it the root would become an empty path.
    while (path.size() > 1 && path.ends_with('/')) {
        path.remove_suffix(1);
    }
    return path;
}

/// Takes the next component off the front of `rest`; empty when there is none.
std::string_view takeComponent(std::string_view& rest) {
    // From `/a//b` this takes `a` and leaves `//b`; the minimum covers a rest with no name left,
    // where the search finds nothing.
    rest.remove_prefix(std::min(rest.find_first_not_of('/'), rest.size()));
    const std::string_view component = rest.substr(0, rest.find('/'));
    rest.remove_prefix(component.size());
    return component;
}

bool isSameName(std::string_view first, std::string_view second) {
    if (first == second) {
        return true;
    }
    // Normalizing cannot make two different ASCII names equal, and names that are not UTF-8 match
    // by their bytes alone.
    if ((isAscii(first) && isAscii(second)) || !isUtf8(first) || !isUtf8(second)) {
        return false;
    }
    // An `é` stored as one code point equals an `e` followed by a combining accent.
    return displayText(first).normalized(QString::NormalizationForm_D) ==
           displayText(second).normalized(QString::NormalizationForm_D);
}

} // namespace

FilePath FilePath::fromText(const QString& text) {
    return FilePath(text.toStdString());
}

std::string_view FilePath::name() const {
    const std::string_view path = withoutTrailingSeparators(bytes_);
    return path == "/" ? path : path.substr(path.rfind('/') + 1);
}

std::string_view FilePath::extension() const {
    const std::string_view last = name();
    const std::size_t dot = last.rfind('.');
    // A leading dot marks a hidden file, so `.profile` has no extension, while `a.tar.gz` has
    // `gz`.
    return dot == std::string_view::npos || dot == 0 ? std::string_view() : last.substr(dot + 1);
}

FilePath FilePath::parent() const {
    const std::string_view path = withoutTrailingSeparators(bytes_);
    // `/a/b` gives `/a` and `/a` gives `/`. A bare `a` has no slash, so rfind's npos plus 1 wraps
    // to 0 and the parent is empty.
    return FilePath(std::string(withoutTrailingSeparators(path.substr(0, path.rfind('/') + 1))));
}

FilePath FilePath::operator/(std::string_view relative) const {
    std::string joined = bytes_;
    if (!joined.empty() && !joined.ends_with('/')) {
        joined += '/';
    }
    return FilePath(std::move(joined.append(relative)));
}

QString FilePath::text() const {
    return displayText(bytes_);
}

QString FilePath::nameText() const {
    return displayText(name());
}

std::string FilePath::percentEncoded() const {
    return QByteArray::fromStdString(bytes_).toPercentEncoding("/").toStdString();
}

FilePath FilePath::standardized() const {
    std::error_code ignored;
    // If the current folder cannot be read, its path is empty and a relative path starts at the
    // root.
    const std::string absolute =
        bytes_.starts_with('/') ? bytes_ : std::filesystem::current_path(ignored).native() + '/' + bytes_;

    std::string result;
    std::string_view rest = absolute;
    for (auto component = takeComponent(rest); !component.empty(); component = takeComponent(rest)) {
        if (component == "..") {
            // Cuts the last component, so `/a/b/..` becomes `/a`; at the root there is nothing to
            // cut. Links are not looked at, so this may differ from where the system would go.
            result.resize(result.empty() ? 0 : result.rfind('/'));
        } else if (component != ".") {
            result.append("/").append(component);
        }
    }
    return FilePath(result.empty() ? "/" : std::move(result));
}

FilePath FilePath::resolved() const {
    FilePath standard = standardized();
    std::error_code error;
    // Resolves the part that exists and appends the rest, so a file yet to be made works too.
    const auto canonical = std::filesystem::weakly_canonical(standard.bytes_, error);
    // The system would stop reading at a NUL, and so answer for a different path.
    return error || bytes_.contains('\0') ? standard : FilePath(canonical.native());
}

bool FilePath::contains(std::string_view path) const {
    std::string_view rest = bytes_;
    for (auto component = takeComponent(rest); !component.empty(); component = takeComponent(rest)) {
        // When `path` runs out first, its component is empty and matches nothing, so `/a/b` does
        // not contain `/a`. A folder contains itself, and the root contains every path.
        if (!isSameName(component, takeComponent(path))) {
            return false;
        }
    }
    return true;
}

std::vector<FilePath> resolved(std::span<const FilePath> paths) {
    std::vector<FilePath> result(paths.size());
    std::ranges::transform(paths, result.begin(), &FilePath::resolved);
    return result;
}

bool anyContains(std::span<const FilePath> folders, std::string_view path) {
    return std::ranges::any_of(folders, [&](const FilePath& folder) { return folder.contains(path); });
}

} // namespace korvane::platform
