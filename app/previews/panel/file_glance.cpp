#include "previews/panel/file_glance.h"

#include "platform/files/files.h"
#include "platform/images/image_decoder.h"
#include "platform/images/picture_helper.h"
#include "previews/decoded_text.h"

#include <QFile>
#include <QMimeDatabase>

#include <algorithm>

namespace korvane::previews {
namespace {

/// Enough for a large panel at twice the scale.
constexpr int pictureSide = 2400;
/// The main thread has to lay all of it out.
constexpr std::size_t textBytes = std::size_t{32} * 1024;

/// Its reads fail once `stop` is requested, so that a decoder that reads as it goes ends at its next one.
class StoppableFile : public QFile {
public:
    explicit StoppableFile(std::stop_token stop) : stop_(std::move(stop)) {}

protected:
    qint64 readData(char* data, qint64 size) override {
        return stop_.stop_requested() ? -1 : QFile::readData(data, size);
    }

private:
    std::stop_token stop_;
};

/// Any bytes decode, but what people write holds next to no control codes.
bool isReadable(const QString& text) {
    const auto isCode = [](QChar unit) { return unit.category() == QChar::Other_Control && !unit.isSpace(); };
    return !text.contains(QChar::Null) && std::ranges::count_if(text, isCode) <= text.size() / 20;
}

} // namespace

platform::Result<FileGlance> glanceAt(const platform::FilePath& file, const std::stop_token& stop) {
    const auto descriptor = platform::openRegularFile(file, platform::Links::refuse);
    if (!descriptor) {
        return std::unexpected(descriptor.error());
    }
    StoppableFile device(stop);
    if (!device.open(descriptor->get(), QIODevice::ReadOnly)) {
        return platform::failure(device.errorString());
    }
    FileGlance glance{.kind = QMimeDatabase().mimeTypeForFileNameAndData(file.nameText(), &device).comment(),
                      .bytes = device.size()};

    // Both are made in a helper process, which is ended once the preview is no longer wanted.
    if (device.peek(5) == "%PDF-") {
        glance.picture = platform::makePicture(descriptor->get(), platform::Picture::page, pictureSide, stop)
                             .value_or(QImage());
    } else if (auto image = platform::decodeImage(descriptor->get(), pictureSide, stop)) {
        glance.picture = std::move(*image);
    } else if (auto beginning = readText(file, textBytes, stop); beginning && isReadable(beginning->text)) {
        glance.text = std::move(beginning->text);
        glance.isTextCut = beginning->reachedByteLimit;
    }
    return glance;
}

} // namespace korvane::previews
