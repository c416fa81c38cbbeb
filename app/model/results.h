// What a scan found.
#pragma once

#include "model/file_set.h"
#include "platform/files/file_path.h"

#include <QString>
#include <QUuid>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace korvane::model {

using platform::FilePath;

/// The file number of a group's first file.
using GroupID = std::size_t;

struct MatchFile {
    FileID id = 0;
    FilePath url;
    std::int64_t bytes = 0;
    std::chrono::sys_seconds modified;
};

struct MatchGroup {
    GroupID id = 0;
    QString name;
    std::vector<MatchFile> files;
};

/// An item that could not be read, compared or moved.
struct FileIssue {
    FilePath path; ///< Or a label, for a problem of the whole scan.
    QString reason;
    QUuid id = QUuid::createUuid();
};

/// A list of groups that never changes, indexed by file number. Copies share the list, also across threads,
/// and a pointer into it lasts as long as any copy does.
class MatchGroups {
public:
    using value_type = MatchGroup;
    using const_iterator = std::vector<MatchGroup>::const_iterator;

    MatchGroups() : MatchGroups(std::vector<MatchGroup>()) {}
    explicit MatchGroups(std::vector<MatchGroup> groups);

    [[nodiscard]] const_iterator begin() const { return data_->groups.begin(); }
    [[nodiscard]] const_iterator end() const { return data_->groups.end(); }
    [[nodiscard]] std::size_t size() const { return data_->groups.size(); }
    [[nodiscard]] bool empty() const { return data_->groups.empty(); }
    [[nodiscard]] const MatchGroup& operator[](std::size_t position) const { return data_->groups[position]; }

    /// Null when no group holds the file.
    [[nodiscard]] const MatchFile* file(FileID id) const;
    /// Null when no group has the id.
    [[nodiscard]] const MatchGroup* group(GroupID id) const;
    /// The position in this list of the group that holds the file.
    [[nodiscard]] std::optional<std::size_t> positionOfGroupWith(FileID id) const;

    /// Whether the two are copies of one list; this is how a cache knows that it is still good.
    [[nodiscard]] bool isSameList(const MatchGroups& other) const { return data_ == other.data_; }

private:
    struct Place {
        const MatchFile* file = nullptr;
        std::size_t group = 0;
    };
    struct Data {
        std::vector<MatchGroup> groups;
        std::vector<Place> places; ///< By file number.
    };

    std::shared_ptr<const Data> data_;
};

} // namespace korvane::model
