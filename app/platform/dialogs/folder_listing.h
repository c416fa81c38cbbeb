#pragma once

#include "platform/dialogs/dialog_look.h"
#include "platform/dialogs/dialogs.h"
#include "platform/files/error.h"

#include <QAbstractListModel>

namespace korvane::platform {

class ChosenFolders;

/// Whether a chooser of this kind takes the item.
[[nodiscard]] bool suits(ChooserRequest::Kind kind, const FilePath& item, bool isFolder);

/// The items of one folder, subfolders first. Qt's own model would lose names that are not UTF-8.
class FolderListing : public QAbstractListModel {
public:
    /// With `chosen`, which must outlive this, each subfolder has a check box that shows and sets its place
    /// there.
    FolderListing(ChooserRequest::Kind kind, ChosenFolders* chosen, QObject* parent);

    /// A folder that cannot be read, or does not answer soon, is shown empty.
    [[nodiscard]] Result<> show(const FilePath& folder, bool withHidden);

    [[nodiscard]] const FilePath& folder() const { return folder_; }
    [[nodiscard]] FilePath path(const QModelIndex& index) const;
    /// As it was when the folder was read.
    [[nodiscard]] bool isFolder(const QModelIndex& index) const;
    /// Invalid when no such item is shown.
    [[nodiscard]] QModelIndex find(std::string_view name) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    struct Item {
        bool isFolder = false;
        std::string sortKey;
        std::string name;
    };

    static std::pair<std::vector<Item>, std::error_code> read(const FilePath& folder, bool withHidden);

    ChooserRequest::Kind kind_;
    ChosenFolders* chosen_;
    FilePath folder_;
    std::vector<Item> items_;
    QIcon folderIcon_ = iconOf(Glyph::folder);
    QIcon fileIcon_ = iconOf(Glyph::file);
};

} // namespace korvane::platform
