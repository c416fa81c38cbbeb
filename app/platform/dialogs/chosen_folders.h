#pragma once

#include "platform/files/file_path.h"

#include <QWidget>

#include <vector>

class QListWidget;

namespace korvane::platform {

/// The folders that have been gathered so far, from wherever they lie, in the order chosen.
class ChosenFolders : public QWidget {
    Q_OBJECT

public:
    ChosenFolders();

    [[nodiscard]] const std::vector<FilePath>& folders() const { return folders_; }
    [[nodiscard]] bool includes(const FilePath& folder) const;

    /// A folder is listed only once.
    void add(const FilePath& folder);
    void remove(const FilePath& folder);

signals:
    void changed();

private:
    void removeCurrent();

    std::vector<FilePath> folders_;
    QListWidget* list_;
};

} // namespace korvane::platform
