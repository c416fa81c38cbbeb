// How well the scan groups real photographs with their copies, all of them in one folder.
#include "measure.h"
#include "photos.h"
#include "suites.h"

#include "support/pictures.h"
#include "support/temp_folder.h"

#include <QGuiApplication>

#include <map>

namespace korvane::bench {
namespace {

enum class Kind { original, everyday, hard };

struct Origin {
    std::size_t photo;
    Kind kind;
};

void measure(const std::string& what, const std::vector<QImage>& photos) {
    const testing::TempFolder folder;
    std::map<std::string, Origin> origins; // By path.
    std::map<Kind, double> made;
    const auto add = [&](const std::string& name, const std::string& bytes, Origin origin) {
        origins.emplace(folder.write(std::to_string(origin.photo) + "-" + name, bytes), origin);
        ++made[origin.kind];
    };
    for (std::size_t photo = 0; photo < photos.size(); ++photo) {
        add("original.jpg", testing::encoded(photos[photo], "jpeg"), {photo, Kind::original});
        for (const testing::PhotoCopy& copy : testing::copiesOf(photos[photo])) {
            add(copy.name, copy.bytes, {photo, copy.hard ? Kind::hard : Kind::everyday});
        }
    }

    std::map<Kind, double> joined;
    int mixed = 0;
    for (const model::MatchGroup& group : scanForSimilarPhotos(folder.path())) {
        std::vector<Origin> members;
        for (const model::MatchFile& file : group.files) {
            members.push_back(origins.at(file.url.bytes()));
        }
        if (std::ranges::count(members, members.front().photo, &Origin::photo) < std::ssize(members)) {
            ++mixed;
        } else if (std::ranges::count(members, Kind::original, &Origin::kind) > 0) {
            for (const Origin& member : members) {
                ++joined[member.kind];
            }
        }
    }
    printAtMost(std::to_string(photos.size()) + " " + what + ": mixed groups", mixed, 0, "");
    printAtLeast("  everyday copies with their original", 100 * joined[Kind::everyday] / made[Kind::everyday],
                 99, "%");
    printAtLeast("  harder copies with their original", 100 * joined[Kind::hard] / made[Kind::hard], 93, "%");
}

} // namespace

void photoQualitySuite() {
    const testing::TempHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen"); // Captions need fonts, and fonts an application.
    int argumentCount = 0;
    const QGuiApplication application(argumentCount, nullptr);
    measure("photographs tuned on", photographs(PhotoSet::tuning));
    measure("photographs held out", photographs(PhotoSet::heldOut));
}

} // namespace korvane::bench
