#include "window/results/file_status.h"

using namespace Qt::StringLiterals;

namespace korvane::window {

using model::MatchFile;

std::optional<std::vector<const MatchFile*>> verifiedCopySet(const model::FinderModel& model,
                                                             const model::MatchGroup& group) {
    if (!model.matches()) {
        return std::nullopt;
    }
    // A set never reaches beyond one group, so one member here means that all are.
    std::optional<std::size_t> only;
    for (const MatchFile& file : group.files) {
        if (const std::optional<std::size_t> set = model.matches()->setByFile(file.id)) {
            if (only && only != set) {
                return std::nullopt;
            }
            only = set;
        }
    }
    if (!only) {
        return std::nullopt;
    }
    std::vector<const MatchFile*> files;
    for (const model::FileID id : model.matches()->sets()[*only]) {
        files.push_back(model.groups().file(id));
    }
    return files;
}

QString keepReason(const model::FinderModel& model, const MatchFile& file) {
    if (!model.defaultKeepers().contains(file.id)) {
        return u"Extra copy; review before moving"_s;
    }
    if (model.importedPlanKeepers().contains(file.id)) {
        return u"Suggested keeper from imported plan"_s;
    }
    for (int priority = 1; const platform::FilePath& folder : model.preferredFolders()) {
        if (folder.contains(file.url)) {
            return u"Kept by preferred folder priority %1"_s.arg(priority);
        }
        ++priority;
    }
    return u"Kept as the first path when no preferred folder matches"_s;
}

QString statusLine(const model::FinderModel& model, const MatchFile& file) {
    const auto& matches = model.matches();
    if (!matches) {
        return {};
    }
    if (const std::optional<std::size_t> set = matches->setByFile(file.id)) {
        return u"%1 identical copies in this group · "_s.arg(matches->sets()[*set].size()) +
               keepReason(model, file);
    }
    return matches->description(file, model.defaultKeepers());
}

} // namespace korvane::window
