#include "model/similar_photos.h"

#include "model/photo_clusters.h"
#include "platform/images/image_decoder.h"
#include "platform/prints/feature_print.h"
#include "platform/threads/cores.h"

#include <QLocale>

#include <future>
#include <thread>

using namespace Qt::StringLiterals;

namespace korvane::model {
namespace {

using platform::FeaturePrint;
using platform::Result;

constexpr std::size_t mostImages = 3000;

Result<FeaturePrint> analyse(const FilePath& path, const std::stop_token& stop) {
    const auto image = platform::decodeImage(path, FeaturePrint::sourceSide, stop);
    if (!image) {
        return platform::failure(u"Couldn’t analyze this image: "_s + image.error().text);
    }
    auto print = FeaturePrint::of(*image, [&]() -> std::optional<QImage> {
        auto finer = platform::decodeImage(path, FeaturePrint::pageSourceSide, stop);
        return finer ? std::optional(std::move(*finer)) : std::nullopt;
    });
    if (!print) {
        return platform::failure(u"Vision could not create a visual feature for this image."_s);
    }
    return std::move(*print);
}

/// Analyses the images on a few threads, in order, until all are done or this is destroyed.
class Analysis {
public:
    explicit Analysis(std::span<const MatchFile> images) : prints_(images.size()) {
        // Each thread holds a decoded picture, so more of them would cost too much memory.
        constexpr std::size_t mostThreads = 4;
        for (std::size_t i = 0; i < std::min(platform::usableCores(), mostThreads); ++i) {
            // Destroying a thread asks it to stop, which ends its decode at once.
            threads_.emplace_back([this, images](const std::stop_token& stop) {
                for (std::size_t image = next_++; image < images.size(); image = next_++) {
                    prints_[image].set_value(analyse(images[image].url, stop));
                }
            });
        }
    }
    ~Analysis() { next_ = prints_.size(); }

    /// Waits for the outcome of one image, which can be taken once.
    [[nodiscard]] Result<FeaturePrint> take(std::size_t image) { return prints_[image].get_future().get(); }

private:
    std::vector<std::promise<Result<FeaturePrint>>> prints_;
    std::atomic<std::size_t> next_ = 0;
    std::vector<std::jthread> threads_; ///< Last, so that they end before the members that they use.
};

std::vector<MatchFile> imagesAmong(const MatchGroups& scanned) {
    std::vector<MatchFile> images;
    for (const MatchGroup& group : scanned) {
        std::ranges::copy_if(group.files, std::back_inserter(images), platform::hasImageExtension,
                             &MatchFile::url);
    }
    return images;
}

FileIssue tooManyImages(std::size_t count) {
    const QLocale locale;
    return {
        FilePath("Selected folders"),
        u"This scan contains %1 images. Similar-photo review is limited to %2 images at a time; choose a narrower folder set."_s
            .arg(locale.toString(count), locale.toString(mostImages))};
}

} // namespace

PhotoGroups similarPhotoGroups(const MatchGroups& scanned, OperationControl& operation) {
    const std::vector<MatchFile> images = imagesAmong(scanned);
    if (images.size() > mostImages) {
        return {.issues = {tooManyImages(images.size())}};
    }

    std::vector<MatchFile> photos;
    std::vector<FeaturePrint> prints;
    std::vector<FileIssue> issues;
    Analysis analysis(images);
    for (std::size_t image = 0; image < images.size(); ++image) {
        if (!operation.progress(image + 1, images.size())) {
            return {.issues = std::move(issues), .cancelled = true};
        }
        if (auto print = analysis.take(image)) {
            photos.push_back(images[image]);
            prints.push_back(std::move(*print));
        } else {
            issues.push_back({images[image].url, print.error().text});
        }
    }

    const auto distance = [&](std::size_t photo, std::size_t member) {
        return prints[photo].distanceTo(prints[member]);
    };
    // Prints may be compared on any thread. More threads than cores would only take turns.
    PhotoGroups result = clusterPhotos(photos, distance, operation, images.size(), platform::usableCores());
    result.issues.insert(result.issues.begin(), issues.begin(), issues.end());
    return result;
}

} // namespace korvane::model
