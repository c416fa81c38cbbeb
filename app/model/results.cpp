/*
 * Indexes the groups by file number once, when the list is made, so that each lookup is a step
 * into a table.
 */
#include "model/results.h"

namespace korvane::model {

MatchGroups::MatchGroups(std::vector<MatchGroup> groups) {
    auto data = std::make_shared<Data>();
    data->groups = std::move(groups);
    for (std::size_t position = 0; position < data->groups.size(); ++position) {
        for (const MatchFile& file : data->groups[position].files) {
            // Numbers may have gaps: with files 2 and 5 alone, the table has six places, four of
            // them null.
            if (file.id >= data->places.size()) {
                data->places.resize(file.id + 1);
            }
            data->places[file.id] = {&file, position};
        }
    }
    data_ = std::move(data);
}

const MatchFile* MatchGroups::file(FileID id) const {
    return id < data_->places.size() ? data_->places[id].file : nullptr;
}

const MatchGroup* MatchGroups::group(GroupID id) const {
    const auto position = positionOfGroupWith(id);
    // A file that is not its group's first leads to a group with another id.
    return position && (*this)[*position].id == id ? &(*this)[*position] : nullptr;
}

std::optional<std::size_t> MatchGroups::positionOfGroupWith(FileID id) const {
    return file(id) ? std::optional(data_->places[id].group) : std::nullopt;
}

} // namespace korvane::model
