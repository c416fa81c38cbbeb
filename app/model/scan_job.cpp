/*
 * Carries out one scan: a walk yields a snapshot, and the settings then choose whether its groups
 * come from photo likeness, from the walk itself or from compared contents. similarPhotosOnly is
 * tested first, so it wins even while sameNameOnly keeps its default of true.
 */
#include "model/scan_job.h"

#include "model/similar_photos.h"

namespace korvane::model {

ScanResult ScanJob::run(OperationControl& operation) const {
    const auto snapshot =
        std::make_shared<const Snapshot>(Snapshot::read(folders, settings, access, operation));
    const bool goesOn = snapshot->hasHandle() && !operation.cancelled();

    ScanResult result{.snapshot = snapshot};
    if (settings.similarPhotosOnly) {
        onPhotoStage();
        if (goesOn) {
            PhotoGroups photos = similarPhotoGroups(snapshot->groups(), operation);
            result.groups = MatchGroups(std::move(photos.groups));
            result.comparisonIssues = std::move(photos.issues);
        }
    } else if (settings.sameNameOnly) {
        result.groups = snapshot->groups();
    } else if (goesOn) {
        if (auto [sets, issues] = snapshot->checkContents(operation); sets) {
            // The groups are built before the sets are moved away, and matches gets the issues
            // before they too are moved.
            result.groups = snapshot->confirmedGroups(*sets);
            result.matches = std::make_shared<const ContentMatches>(std::move(*sets), result.groups, issues);
            result.comparisonIssues = std::move(issues);
        }
    }
    result.durationSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

} // namespace korvane::model
