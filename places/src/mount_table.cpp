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

    // A lookup crosses into a mount at the first of its points that the path passes, and a mount on the
    // same point as its parent covers it.
    std::unordered_map<std::string_view, std::vector<const Mount*>> children;
    std::unordered_map<std::string_view, const Mount*> by_id;
    for (std::size_t at = 0; at < ids.size(); ++at) {
        by_id.emplace(ids[at].first, &table.mounts_[at]);
    }
    std::vector<const Mount*> tops;
    for (std::size_t at = 0; at < ids.size(); ++at) {
        if (by_id.contains(ids[at].second) && ids[at].second != ids[at].first) {
            children[ids[at].second].push_back(&table.mounts_[at]);
        } else if (table.mounts_[at].point == "/") {
            tops.push_back(&table.mounts_[at]);
        }
    }
    std::unordered_map<const Mount*, std::string_view> id_of;
    for (const auto& [id, mount] : by_id) {
        id_of.emplace(mount, id);
    }
    const auto reached = [&](std::string_view path) -> const Mount* {
        const Mount* mount = tops.empty() ? nullptr : tops.back();
        for (int depth = 0; mount != nullptr && depth < 10'000; ++depth) {
            const Mount* next = nullptr;
            for (const Mount* child : children[id_of[mount]]) {
                const bool covers = child->point == mount->point;
                const bool passed =
                    lies_within(path, child->point) && child->point.size() > mount->point.size();
                const bool sooner = next == nullptr || (next->point != mount->point &&
                                                        child->point.size() <= next->point.size());
                if (covers || (passed && sooner)) {
                    next = child;
                }
            }
            if (next == nullptr) {
                break;
            }
            mount = next;
        }
        return mount;
    };
    for (const Mount& mount : table.mounts_) {
        const Mount* shown = reached(mount.point);
        table.by_point_.insert_or_assign(mount.point, shown);
        if (shown == &mount) {
            table.reachable_.push_back(&mount);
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
