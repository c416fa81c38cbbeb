#include "model/photo_clusters.h"

#include "platform/prints/feature_print.h"
#include "platform/text/text.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

namespace korvane::model {
namespace {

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

/// Measures batches of pairs, on the calling thread and on threads of its own.
class Measurer {
public:
    struct Pair {
        std::size_t cluster;
        std::size_t member;
        std::optional<platform::Result<float>> measured; ///< None when the operation was cancelled first.
    };

    Measurer(const PhotoDistance& distance, const OperationControl& operation, std::size_t threads)
        : distance_(distance), operation_(operation) {
        for (std::size_t started = 1; started < threads; ++started) {
            others_.emplace_back([this](const std::stop_token& stop) { takePart(stop); });
        }
    }

    ~Measurer() {
        {
            const std::scoped_lock lock(mutex_);
            for (std::jthread& other : others_) {
                other.request_stop();
            }
        }
        changed_.notify_all();
    }

    Measurer(const Measurer&) = delete;
    Measurer& operator=(const Measurer&) = delete;

    /// Measures each pair from the photo to the member of the cluster, and returns when all are done.
    void measure(std::size_t photo, const std::vector<Cluster>& clusters, std::vector<Pair>& pairs) {
        {
            const std::scoped_lock lock(mutex_);
            photo_ = photo;
            clusters_ = &clusters;
            pairs_ = &pairs;
            next_ = 0;
            unfinished_ = pairs.size();
        }
        changed_.notify_all();
        work();
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return unfinished_ == 0; });
        pairs_ = nullptr;
    }

private:
    /// Takes pairs of the batch until there are none left.
    void work() {
        std::unique_lock lock(mutex_);
        while (pairs_ != nullptr && next_ < pairs_->size()) {
            Pair& pair = (*pairs_)[next_++];
            lock.unlock();
            if (!operation_.cancelled()) {
                pair.measured = distance_(photo_, (*clusters_)[pair.cluster][pair.member]);
            }
            lock.lock();
            if (--unfinished_ == 0) {
                finished_.notify_one();
            }
        }
    }

    void takePart(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            work();
            std::unique_lock lock(mutex_);
            changed_.wait(
                lock, [&] { return stop.stop_requested() || (pairs_ != nullptr && next_ < pairs_->size()); });
        }
    }

    const PhotoDistance& distance_;
    const OperationControl& operation_;
    std::mutex mutex_;
    std::condition_variable changed_;  ///< A batch was set, or the other threads are to stop.
    std::condition_variable finished_; ///< The last pair of a batch was measured.
    std::size_t photo_ = 0;
    const std::vector<Cluster>* clusters_ = nullptr;
    std::vector<Pair>* pairs_ = nullptr;
    std::size_t next_ = 0;
    std::size_t unfinished_ = 0;
    std::vector<std::jthread> others_; ///< Last, so that they end before the members that they use.
};

} // namespace

PhotoGroups clusterPhotos(std::span<const MatchFile> photos, const PhotoDistance& distance,
                          OperationControl& operation, std::size_t stepsDone, std::size_t threads) {
    const std::size_t steps = stepsDone + std::max<std::size_t>(photos.size() * (photos.size() - 1) / 2, 1);
    // Enough for each thread to be busy for a while, and few enough that a cancellation is soon seen.
    const std::size_t batch = threads > 1 ? 16 * threads : 1;
    PhotoGroups result;
    std::vector<Cluster> clusters;
    Measurer measurer(distance, operation, threads);
    std::vector<Measurer::Pair> pairs;
    for (std::size_t photo = 0; photo < photos.size() && !operation.cancelled(); ++photo) {
        // The pairs are measured in batches, in the order in which one at a time would measure them: the
        // clusters in turn, each until a member is too far. A batch guesses that every member is close, and
        // the pairs past one that is not are measured in vain.
        std::size_t cluster = 0;
        std::size_t member = 0;
        std::optional<std::size_t> home;
        while (!home && cluster < clusters.size() && !operation.cancelled()) {
            pairs.clear();
            for (std::size_t c = cluster, m = member; pairs.size() < batch && c < clusters.size();) {
                pairs.push_back({c, m, std::nullopt});
                if (++m == clusters[c].size()) {
                    ++c;
                    m = 0;
                }
            }
            measurer.measure(photo, clusters, pairs);
            for (const Measurer::Pair& pair : pairs) {
                if (home || pair.cluster != cluster || pair.member != member || !pair.measured) {
                    continue;
                }
                const auto& measured = *pair.measured;
                bool close = false;
                if (!measured) {
                    result.issues.push_back(
                        {photos[photo].url,
                         u"Couldn’t compare this image with another photo: "_s + measured.error().text});
                } else if (!operation.progress(++stepsDone, steps)) {
                    break;
                } else {
                    close = *measured <= platform::FeaturePrint::sameness;
                }
                if (close && ++member == clusters[cluster].size()) {
                    home = cluster;
                } else if (!close) {
                    ++cluster;
                    member = 0;
                }
            }
        }
        if (operation.cancelled()) {
            break;
        }
        (home ? clusters[*home] : clusters.emplace_back()).push_back(photo);
    }
    result.cancelled = operation.cancelled();
    if (!result.cancelled) {
        result.groups = sortedGroups(clusters, photos);
    }
    return result;
}

} // namespace korvane::model
