#pragma once

#include "platform/files/file_path.h"

#include <QIcon>
#include <QWidget>

#include <set>
#include <span>
#include <vector>

class QListWidget;

namespace korvane::platform {

/// The folders that have been gathered so far, from wherever they lie, in the order chosen.
class ChosenFolders : public QWidget {
    Q_OBJECT

public:
    ChosenFolders();

    [[nodiscard]] const std::vector<FilePath>& folders() const { return folders_; }
    [[nodiscard]] bool includes(const FilePath& folder) const { return included_.contains(folder); }

    /// A folder is listed only once. Each call is one change, whatever its number of folders.
    void add(std::span<const FilePath> folders);
    void add(const FilePath& folder) { add(std::span(&folder, 1)); }
    void remove(const std::set<FilePath>& folders);
    void remove(const FilePath& folder) { remove(std::set{folder}); }

signals:
    void changed();

private:
    /// The row that the button and Delete remove, which stays highlighted while the keys are elsewhere.
    [[nodiscard]] int highlightedRow() const;
    void removeHighlighted();

    void list(const FilePath& folder);

    std::vector<FilePath> folders_;
    std::set<FilePath> included_;
    QListWidget* list_;
    QIcon folderIcon_;
};

} // namespace korvane::platform
