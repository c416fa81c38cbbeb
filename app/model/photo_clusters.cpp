#include "model/photo_clusters.h"

#include "platform/text/text.h"

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace korvane::model {
namespace {

constexpr float largestDistance = 0.35F;

/// The positions of photos, in the order they joined.
using Cluster = std::vector<std::size_t>;

std::vector<MatchGroup> sortedGroups(const std::vector<Cluster>& clusters,
                                     std::span<const MatchFile> photos) {
    const platform::NaturalOrder order;
    std::multimap<std::string, MatchGroup> byName; // Equal names stay in the order of their clusters.
    for (const Cluster& cluster : clusters) {
        if (cluster.size() < 2) {
            continue;
        }
        MatchGroup group;
        for (const std::size_t member : cluster) {
            group.files.push_back(photos[member]);
        }
        std::ranges::sort(group.files, {}, &MatchFile::url);
        group.id = group.files.front().id;
        group.name = group.files.front().url.nameText();
        std::string key = order.sortKey(group.name);
        byName.emplace(std::move(key), std::move(group));
    }
    std::vector<MatchGroup> groups;
    groups.reserve(byName.size());
    for (auto& [key, group] : byName) {
        groups.push_back(std::move(group));
    }
    return groups;
}

} // namespace

PhotoGroups clusterPhotos(std::span<const MatchFile> photos, const PhotoDistance& distance,
                          OperationControl& operation, std::size_t stepsDone) {
    const std::size_t steps = stepsDone + std::max<std::size_t>(photos.size() * (photos.size() - 1) / 2, 1);
    PhotoGroups result;
    std::vector<Cluster> clusters;
    for (std::size_t photo = 0; photo < photos.size() && !operation.cancelled(); ++photo) {
        const auto isClose = [&](std::size_t member) {
            const auto measured = distance(photo, member);
            if (!measured) {
                result.issues.push_back(
                    {photos[photo].url,
                     u"Couldn’t compare this image with another photo: "_s + measured.error().text});
                return false;
            }
            return operation.progress(++stepsDone, steps) && *measured <= largestDistance;
        };
        const auto home = std::ranges::find_if(clusters, [&](const Cluster& cluster) {
            return operation.cancelled() || std::ranges::all_of(cluster, isClose);
        });
        (home == clusters.end() ? clusters.emplace_back() : *home).push_back(photo);
    }
    result.cancelled = operation.cancelled();
    if (!result.cancelled) {
        result.groups = sortedGroups(clusters, photos);
    }
    return result;
}

} // namespace korvane::model
