#pragma once

#include "platform/files/file_path.h"
#include "previews/background_load.h"

#include <QImage>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace korvane::previews {

/// Decodes one small picture in the background, once for each file that it is given. A file that is no image
/// leaves it without one.
class ThumbnailLoader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// A platform::FilePath, which QML only hands on.
    Q_PROPERTY(QVariant url READ url WRITE load NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QVariant image READ image NOTIFY changed)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY changed)

public:
    using QObject::QObject;

    [[nodiscard]] QVariant url() const { return QVariant::fromValue(url_); }
    [[nodiscard]] QString name() const { return url_.nameText(); }
    [[nodiscard]] QImage image() const { return image_; }
    [[nodiscard]] bool hasImage() const { return !image_.isNull(); }

    void load(const QVariant& url);

signals:
    void changed();

private:
    void setImage(const QImage& image);

    platform::FilePath url_;
    QImage image_;
    BackgroundLoad<QImage> load_{[this](const QImage& image) { setImage(image); }};
};

} // namespace korvane::previews
