/*
 * Clears the old picture as soon as another file is given, then decodes the new one in the
 * background, with a null image for a failed decode.
 */
#include "previews/thumbnails/thumbnail_loader.h"

#include "platform/images/image_decoder.h"

namespace korvane::previews {
namespace {

constexpr int longestSide = 240;

} // namespace

void ThumbnailLoader::load(const QVariant& url) {
    const auto file = url.value<platform::FilePath>();
    if (file == url_) {
        return;
    }
    // Set before setImage, whose signal announces the url too.
    url_ = file;
    setImage({});
    load_.start(Lane::thumbnails, [file](const std::stop_token& stop) {
        return platform::decodeImage(file, longestSide, stop).value_or(QImage());
    });
}

void ThumbnailLoader::setImage(const QImage& image) {
    image_ = image;
    emit changed();
}

} // namespace korvane::previews
