/*
 * Words the status of a file after a comparison: the size of its identical set and why it would
 * stay or go, or else the comparison's own description.
 */
#include "window/results/file_status.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace korvane::window {

using model::MatchFile;
using platform::FilePath;

std::optional<std::int64_t> priorityOf(const FilePath& file, std::span<const FilePath> preferredFolders) {
    const auto found =
        std::ranges::find_if(preferredFolders, [&](const FilePath& folder) { return folder.contains(file); });
    return found != preferredFolders.end() ? std::optional(found - preferredFolders.begin() + 1)
                                           : std::nullopt;
}

QString keepReason(const model::FinderModel& model, const MatchFile& file) {
    // Ruled out first, since the reasons below hold only for a keeper. Among those, an imported
    // plan comes before the preferred folders.
    if (!model.defaultKeepers().contains(file.id)) {
        return u"Extra copy; review before moving"_s;
    }
    if (model.importedPlanKeepers().contains(file.id)) {
        return u"Suggested keeper from imported plan"_s;
    }
    if (const auto priority = priorityOf(file.url, model.preferredFolders())) {
        return u"Kept by preferred folder priority %1"_s.arg(*priority);
    }
    return u"Kept as the first path when no preferred folder matches"_s;
}

QString statusLine(const model::FinderModel& model, const MatchFile& file) {
    const auto& matches = model.matches();
    if (!matches) {
        return {};
    }
    // A file outside every identical set has no count to show and gets the description below.
    if (const std::optional<std::size_t> set = matches->setByFile(file.id)) {
        return u"%1 identical copies in this group · "_s.arg(matches->sets()[*set].size()) +
               keepReason(model, file);
    }
    return matches->description(file, model.defaultKeepers());
}

} // namespace korvane::window
