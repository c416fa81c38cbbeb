#include <korvane/mount_table.h>

#include <sys/sysmacros.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <unordered_map>

namespace korvane::places {
namespace {

/// The table writes a space, a tab, a line break and a backslash as octal escapes.
std::string unescaped(std::string_view field) {
    std::string text;
    for (std::size_t at = 0; at < field.size(); ++at) {
        const std::string_view code = field.substr(at + 1, 3);
        if (field[at] == '\\' && code.size() == 3 && code.find_first_not_of("01234567") == code.npos) {
            text += static_cast<char>(std::stoi(std::string(code), nullptr, 8));
            at += code.size();
        } else {
            text += field[at];
        }
    }
    return text;
}

/// The pieces of an escaped text between the separators that are not escaped, still escaped.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\\') {
            ++at;
        } else if (text[at] == separator) {
            pieces.push_back(text.substr(start, at - start));
            start = at + 1;
        }
    }
    pieces.push_back(text.substr(std::min(start, text.size())));
    return pieces;
}

/// The folders that an overlay shows, from its options "lowerdir=A:B,upperdir=C,workdir=D" as the table
/// writes them. Once the table's escapes are undone, a backslash makes a ',' or ':' part of a path.
std::vector<std::string> overlay_layers(std::string_view field) {
    std::vector<std::string> layers;
    const std::string options = unescaped(field);
    for (const std::string_view option : split(options, ',')) {
        for (const std::string_view key : {"lowerdir=", "lowerdir+=", "datadir+=", "upperdir="}) {
            if (!option.starts_with(key)) {
                continue;
            }
            const std::string_view value = option.substr(key.size());
            for (const std::string_view layer :
                 key == "lowerdir=" ? split(value, ':') : std::vector<std::string_view>{value}) {
                if (!layer.starts_with('/')) {
                    continue;
                }
                std::string& path = layers.emplace_back();
                for (std::size_t at = 0; at < layer.size(); ++at) {
                    if (layer[at] == '\\' && at + 1 < layer.size()) {
                        ++at;
                    }
                    path += layer[at];
                }
            }
        }
    }
    return layers;
}

dev_t device_number(std::string_view field) {
    unsigned major_number = 0;
    unsigned minor_number = 0;
    const std::size_t colon = field.find(':');
    if (colon == field.npos) {
        return 0;
    }
    const std::string_view major_field = field.substr(0, colon);
    const std::string_view minor_field = field.substr(colon + 1);
    std::from_chars(major_field.begin(), major_field.end(), major_number);
    std::from_chars(minor_field.begin(), minor_field.end(), minor_number);
    return makedev(major_number, minor_number);
}

} // namespace

bool lies_within(std::string_view path, std::string_view folder) {
    return folder == "/" || path == folder || (path.starts_with(folder) && path[folder.size()] == '/');
}

MountTable MountTable::read() {
    std::ifstream file("/proc/self/mountinfo");
    return parse(std::string(std::istreambuf_iterator<char>(file), {}));
}

std::shared_ptr<const MountTable> MountTable::read_shared() {
    return std::make_shared<const MountTable>(read());
}

MountTable MountTable::parse(std::string_view text) {
    MountTable table;
    std::vector<std::pair<std::string, std::string>> ids; // Its own and its parent's, for each mount.
    for (const auto line : split(text, '\n')) {
        // "ID PARENT MAJOR:MINOR ROOT POINT OPTIONS [TAGS...] - TYPE SOURCE OPTIONS"
        const std::vector<std::string_view> fields = split(line, ' ');
        const auto separator = std::ranges::find(fields, "-");
        if (fields.size() <= 4 || fields.end() - separator < 4) {
            continue;
        }
        std::string type = unescaped(*(separator + 1));
        std::vector<std::string> layers =
            type == "overlay" ? overlay_layers(*(separator + 3)) : std::vector<std::string>();
        table.mounts_.push_back(Mount{.device = device_number(fields[2]),
                                      .root = unescaped(fields[3]),
                                      .point = unescaped(fields[4]),
                                      .type = std::move(type),
                                      .source = unescaped(*(separator + 2)),
                                      .layers = std::move(layers)});
        ids.emplace_back(fields[0], fields[1]);
    }

    // Who is mounted on whom. A mount whose parent the table leaves out, as the mounts below a chroot's root
    // or a namespace's first mount, hangs from a root of its own, which shows nothing.
    const std::size_t none = table.mounts_.size();
    std::unordered_map<std::string_view, std::size_t> by_id;
    for (std::size_t at = 0; at < ids.size(); ++at) {
        by_id.emplace(ids[at].first, at);
    }
    std::vector<std::vector<std::size_t>> children(none + 1);
    for (std::size_t at = 0; at < ids.size(); ++at) {
        const auto parent = by_id.find(ids[at].second);
        children[parent != by_id.end() && parent->second != at ? parent->second : none].push_back(at);
    }
    // A lookup crosses into a mount at the first of its points that the path passes, into the last of the
    // mounts on that point, and a mount on the same point as its parent covers it. Each mount is looked at
    // once, so a table of any size, or a stack of any height, takes time in proportion to it.
    std::vector<bool> reachable(none, false);
    std::vector<std::size_t> crossed{none};
    while (!crossed.empty()) {
        const std::size_t at = crossed.back();
        crossed.pop_back();
        const std::string_view point = at == none ? "" : std::string_view(table.mounts_[at].point);
        std::optional<std::size_t> cover;
        std::unordered_map<std::string_view, std::size_t> last_at;
        for (const std::size_t child : children[at]) {
            const std::string_view child_point = table.mounts_[child].point;
            if (at != none && child_point == point) {
                cover = child;
            } else if (child_point.starts_with('/') && child_point.size() > point.size() &&
                       (at == none || lies_within(child_point, point))) {
                last_at.insert_or_assign(child_point, child);
            }
        }
        if (cover) {
            crossed.push_back(*cover);
            continue;
        }
        if (at != none) {
            reachable[at] = true;
        }
        for (const auto& [child_point, child] : last_at) {
            bool passes_another = false;
            for (std::string_view folder = child_point;
                 folder.size() > std::max<std::size_t>(point.size(), 1);) {
                folder = folder.substr(0, std::max<std::size_t>(folder.rfind('/'), 1));
                passes_another = passes_another || (folder.size() > point.size() && last_at.contains(folder));
            }
            if (!passes_another) {
                crossed.push_back(child);
            }
        }
    }
    for (std::size_t at = 0; at < none; ++at) {
        if (reachable[at]) {
            table.reachable_.push_back(&table.mounts_[at]);
            table.by_point_.insert_or_assign(table.mounts_[at].point, &table.mounts_[at]);
        }
    }
    return table;
}

const Mount* MountTable::holding(std::string_view path) const {
    for (std::string_view folder = path;;) {
        if (const auto found = by_point_.find(folder); found != by_point_.end()) {
            return found->second;
        }
        if (folder.size() <= 1) {
            return nullptr;
        }
        const std::size_t slash = folder.rfind('/');
        folder = folder.substr(0, slash == 0 ? 1 : slash);
    }
}

std::vector<const Mount*> MountTable::within(std::string_view folder) const {
    std::vector<const Mount*> mounts;
    if (const auto own = by_point_.find(folder); own != by_point_.end()) {
        mounts.push_back(own->second);
    }
    // The points below a folder sort together, after those of names such as "folder-2".
    const std::string below = folder == "/" ? "/" : std::string(folder) + '/';
    for (auto at = by_point_.lower_bound(below); at != by_point_.end() && at->first.starts_with(below);
         ++at) {
        if (at->first != folder) {
            mounts.push_back(at->second);
        }
    }
    return mounts;
}

std::optional<std::string> MountTable::shown_at(const Mount& mount, std::string_view folder) {
    if (!lies_within(folder, mount.root)) {
        return std::nullopt;
    }
    const std::string_view rest = mount.root == "/" ? folder : folder.substr(mount.root.size());
    if (rest.empty() || rest == "/") {
        return mount.point;
    }
    return (mount.point == "/" ? "" : mount.point) + std::string(rest);
}

std::string MountTable::volume_path(const Mount& mount, std::string_view path) {
    const std::string_view rest = mount.point == "/" ? path : path.substr(mount.point.size());
    if (rest.empty() || rest == "/") {
        return mount.root;
    }
    return (mount.root == "/" ? "" : mount.root) + std::string(rest);
}

} // namespace korvane::places
