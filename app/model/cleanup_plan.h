// The application's side of a plan that the agent tool wrote. Nothing in a plan is believed.
#pragma once

#include "model/content_matches.h"
#include "platform/files/error.h"

namespace korvane::model {

struct AgentCleanupPlan {
    struct File {
        FilePath path;
        bool sameStorageAsKeeper = false;
    };
    struct Group {
        File keeper;
        std::vector<File> candidates;
    };

    std::vector<FilePath> roots;
    std::vector<Group> groups;

    /// Accepts only a complete plan of the known schema that is within the limits.
    [[nodiscard]] static platform::Result<AgentCleanupPlan> read(const FilePath& file) {
        return decode(readText(file));
    }
    /// The half of `read` that touches the disk: the bytes of the file, if a plan may have that many.
    [[nodiscard]] static platform::Result<std::string> readText(const FilePath& file);
    [[nodiscard]] static platform::Result<AgentCleanupPlan> decode(const platform::Result<std::string>& text);
};

/// What is left of a plan after a fresh comparison.
struct RecheckedPlan {
    FileSet selection;
    FileSet keepers;
    std::size_t unverifiedCount = 0;

    /// Selects each candidate that is proved identical to its keeper and is not just another name for it.
    RecheckedPlan(const AgentCleanupPlan& plan, const MatchGroups& groups, const ContentMatches& matches);

    [[nodiscard]] QString receipt() const;
};

} // namespace korvane::model
