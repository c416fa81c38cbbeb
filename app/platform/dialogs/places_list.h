#pragma once

#include "platform/dialogs/dialog_look.h"
#include "platform/files/file_path.h"

#include <vector>

namespace korvane::platform {

/// Short cuts to the home folder, the usual folders in it, the plugged-in drives and the root folder.
class PlacesList : public KeysOwnList {
    Q_OBJECT

public:
    PlacesList();

    /// Highlights this folder if it is one of the places, and otherwise none.
    void highlight(const FilePath& folder);

signals:
    void picked(const FilePath& folder);

private:
    void addPlace(const QString& name, const FilePath& folder);

    std::vector<FilePath> folders_;
};

} // namespace korvane::platform
