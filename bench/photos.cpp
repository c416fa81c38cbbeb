/*
 * Runs the application's own scan for similar photos on a folder, and gathers the installed
 * wallpapers that the benchmarks use as photographs. A scan drives a new session from the choice
 * of the folder until the model is idle, then returns its groups or throws. The wallpapers are
 * found through the package database, narrowed down to one set, and decoded in the order of that
 * listing. The command prints the groups of any folder through the same scan. Whoever starts a
 * scan must have created a Qt application first, because the session waits in its event loop.
 */
#include "photos.h"

#include "measure.h"
#include "session.h"
#include "suites.h"

#include "platform/images/image_decoder.h"

#include <iostream>
#include <sstream>

namespace korvane::bench {

model::MatchGroups scanForSimilarPhotos(const std::string& folder) {
    Session session;
    session.startScan(folder, /*sameName=*/false, /*similarPhotos=*/true);
    session.settle();
    const bool ready = session.model.phase() == model::FinderModel::Phase::ready;
    for (const model::FileIssue& issue : session.model.issues()) {
        // An issue with an absolute path concerns one file and is let pass if the scan got ready.
        // Any other issue, or any at all when it did not, is thrown with its reason.
        const bool ofOneFile = issue.path.bytes().starts_with('/');
        if (!ready || !ofOneFile) {
            throw std::runtime_error(issue.reason.toStdString());
        }
    }
    require(ready, "the scan ends");
    return session.model.groups();
}

std::vector<std::string> photographPaths(PhotoSet set) {
    const testing::Command listing =
        set == PhotoSet::tuning
            ? testing::Command{"dpkg-query", "--listfiles", "mate-backgrounds", "lomiri-wallpapers-16.04"}
            : testing::Command{"dpkg-query", "--listfiles", "plasma-workspace-wallpapers"};
    // In the tuning set, a JPEG below "/mate/" passes only if "/nature/" is in its path too, while
    // one outside "/mate/" always passes.
    const auto isPhotograph = [&](const std::string& path) {
        // The others are drawings, or one picture again at another size.
        return set == PhotoSet::tuning
                   ? path.ends_with(".jpg") && (!path.contains("/mate/") || path.contains("/nature/"))
                   : path.ends_with("/2560x1600.jpg");
    };

    const testing::Outcome files = testing::runProgram(listing);
    // dpkg-query also fails when just one of the packages is missing, so a set is never measured
    // in part.
    require(files.status == 0, "the photographs of \"scripts/setup bench\" are installed");
    std::vector<std::string> paths;
    std::istringstream lines(files.output);
    for (std::string path; std::getline(lines, path);) {
        if (isPhotograph(path)) {
            paths.push_back(platform::FilePath(path).resolved().bytes());
        }
    }
    return paths;
}

std::vector<QImage> photographs(PhotoSet set) {
    std::vector<QImage> photos;
    for (const std::string& path : photographPaths(set)) {
        // A photo that cannot be decoded throws here, so the set does not shrink unnoticed.
        photos.push_back(platform::decodeImage(platform::FilePath(path), 1600).value());
    }
    return photos;
}

void photosCommand(const std::string& folder) {
    int argumentCount = 0;
    const QCoreApplication application(argumentCount, nullptr);
    const char* separator = "";
    for (const model::MatchGroup& group :
         scanForSimilarPhotos(platform::FilePath(folder).standardized().bytes())) {
        // Gives an empty text the first time and a line break from then on, so blank lines stand
        // only between groups.
        std::cout << std::exchange(separator, "\n");
        for (const model::MatchFile& file : group.files) {
            std::cout << file.url.bytes() << '\n';
        }
    }
}

} // namespace korvane::bench
