// How well the scan groups real photographs, and documents and screenshots, with their copies, each set in
// one folder.
#include "documents.h"
#include "measure.h"
#include "photos.h"
#include "suites.h"

#include "support/pictures.h"
#include "support/temp_folder.h"

#include <QGuiApplication>

#include <map>

namespace korvane::bench {
namespace {

// Everyday and hard copies are counted apart, because each kind has a target of its own.
enum class Kind { original, everyday, hard };

// What a written file was made from. The photo is its index in the set, so two files belong
// together exactly when their indexes are equal.
struct Origin {
    std::size_t photo;
    Kind kind;
};

using Copies = std::function<std::vector<testing::PhotoCopy>(const QImage&)>;

struct Targets {
    double everyday;
    double hard;
};

// Writes each photo with its copies into one folder, scans that folder once, and traces the
// members of every group back by path. A copy counts as joined only in a group that also holds its
// original and no other photo, so a wrong merge raises the mixed count and lowers the shares as
// well.
void measure(const std::string& what, const std::vector<QImage>& photos, const Copies& copiesOf,
             Targets targets, const char* originalFormat = "jpeg") {
    const testing::TempFolder folder;
    std::map<std::string, Origin> origins; // By path.
    std::map<Kind, double> made;
    const auto add = [&](const std::string& name, const std::string& bytes, Origin origin) {
        // The index keeps apart the copies of different photos, which share their names:
        // "0-half.jpg" and "1-half.jpg".
        origins.emplace(folder.write(std::to_string(origin.photo) + "-" + name, bytes), origin);
        ++made[origin.kind];
    };
    for (std::size_t photo = 0; photo < photos.size(); ++photo) {
        add(std::string("original.") + originalFormat, testing::encoded(photos[photo], originalFormat),
            {photo, Kind::original});
        for (const testing::PhotoCopy& copy : copiesOf(photos[photo])) {
            add(copy.name, copy.bytes, {photo, copy.hard ? Kind::hard : Kind::everyday});
        }
    }

    std::map<Kind, double> joined;
    int mixed = 0;
    for (const model::MatchGroup& group : scanForSimilarPhotos(folder.path())) {
        std::vector<Origin> members;
        for (const model::MatchFile& file : group.files) {
            // Throws for a path that was not written here, so the scan has to report paths in the
            // very form that the folder gave.
            members.push_back(origins.at(file.url.bytes()));
        }
        // Compares all members with the first: photos 3, 3 and 5 give a count of 2 against 3
        // members, a mixed group.
        if (std::ranges::count(members, members.front().photo, &Origin::photo) < std::ssize(members)) {
            ++mixed;
        } else if (std::ranges::count(members, Kind::original, &Origin::kind) > 0) {
            for (const Origin& member : members) {
                ++joined[member.kind];
            }
        }
    }
    printAtMost(std::to_string(photos.size()) + " " + what + ": mixed groups", mixed, 0, "");
    // Every set needs at least one everyday copy, as their number divides here. With 190 of 200
    // joined it prints 95.
    printAtLeast("  everyday copies with their original", 100 * joined[Kind::everyday] / made[Kind::everyday],
                 targets.everyday, "%");
    // Documents have no hard copies. The lookup then gives 0, and the line is left out instead of
    // dividing by it.
    if (made[Kind::hard] > 0) {
        printAtLeast("  harder copies with their original", 100 * joined[Kind::hard] / made[Kind::hard],
                     targets.hard, "%");
    }
}

/// What becomes of a document: it is sent at half its size, or saved again at a low quality.
std::vector<testing::PhotoCopy> documentCopiesOf(const QImage& page) {
    return {{"half.jpg",
             testing::encoded(page.scaled(page.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                              "jpeg")},
            {"quality-50.jpg", testing::encoded(page, "jpeg", 50)}};
}

// Each family has a folder and a scan to itself, so pages are only ever compared with pages of
// their own kind.
void measureDocuments(const std::string& set, const std::vector<DocumentFamily>& families) {
    constexpr unsigned documents = 30;
    for (const DocumentFamily& family : families) {
        std::vector<QImage> pages;
        for (unsigned seed = 1; seed <= documents; ++seed) {
            pages.push_back(family.make(seed));
        }
        // The pages are stored as PNG, which loses nothing, so only the copies carry the marks of
        // JPEG.
        measure(family.name + " (" + set + ")", pages, documentCopiesOf, {.everyday = 95, .hard = 0}, "png");
    }
}

} // namespace

void photoQualitySuite() {
    const testing::TempHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen"); // Captions need fonts, and fonts an application.
    // Qt keeps a reference to this count, so it must live as long as the application.
    int argumentCount = 0;
    const QGuiApplication application(argumentCount, nullptr);
    const Targets photoTargets{.everyday = 99, .hard = 93};
    measure("photographs tuned on", photographs(PhotoSet::tuning), testing::copiesOf, photoTargets);
    measure("photographs held out", photographs(PhotoSet::heldOut), testing::copiesOf, photoTargets);
    measureDocuments("tuned on", tunedDocuments());
    measureDocuments("held out", heldOutDocuments());
}

} // namespace korvane::bench
