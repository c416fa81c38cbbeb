#pragma once

#include "platform/files/file_path.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace korvane::previews {

/// One file in a preview window. It is loading from the start, and then once becomes loaded or failed.
/// Subclasses name it with its namespaces, or qmllint would not find their inherited properties.
class PreviewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made for each file that is shown")
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString folder READ folder CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loaded)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY loaded)

public:
    [[nodiscard]] const platform::FilePath& url() const { return url_; }
    [[nodiscard]] QString name() const { return url_.nameText(); }
    [[nodiscard]] QString folder() const { return url_.parent().text(); }
    [[nodiscard]] bool isLoading() const { return isLoading_; }
    /// Empty unless the file could not be read.
    [[nodiscard]] QString errorMessage() const { return errorMessage_; }

    /// Once the file is no longer shown, what is still being read of it is not wanted.
    virtual void abandon() {}

signals:
    void loaded();

protected:
    explicit PreviewModel(platform::FilePath url) : url_(std::move(url)) {}

    /// To be called once the result is in place.
    void finishLoading(const QString& errorMessage) {
        errorMessage_ = errorMessage;
        isLoading_ = false;
        emit loaded();
    }

private:
    platform::FilePath url_;
    bool isLoading_ = true;
    QString errorMessage_;
};

} // namespace korvane::previews
