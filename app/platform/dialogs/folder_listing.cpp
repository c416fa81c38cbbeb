/*
 * Lists one folder as a model, with folders first and names in natural order. Showing a folder
 * reads the disk under a time limit, then replaces all rows in one reset. Ticks are not stored
 * here: they are looked up among the chosen folders, and ticking a row changes that collection,
 * whose signal makes the views ask again.
 */
#include "platform/dialogs/folder_listing.h"

#include "platform/dialogs/chosen_folders.h"
#include "platform/dialogs/dialog_look.h"
#include "platform/text/text.h"
#include "platform/threads/bounded_call.h"

#include <algorithm>
#include <filesystem>

namespace korvane::platform {

using namespace Qt::StringLiterals;

// For a JSON request, "A.JSON" suits because the extension is lowercased, while a folder named
// "a.json" does not.
bool suits(ChooserRequest::Kind kind, const FilePath& item, bool isFolder) {
    using enum ChooserRequest::Kind;
    if (kind == folder || kind == folders) {
        return isFolder;
    }
    return !isFolder && (kind == file || displayText(item.extension()).toLower() == u"json");
}

FolderListing::FolderListing(ChooserRequest::Kind kind, ChosenFolders* chosen, QObject* parent)
    : QAbstractListModel(parent), kind_(kind), chosen_(chosen) {
    if (chosen_ != nullptr) {
        connect(chosen_, &ChosenFolders::changed, this, [this] {
            // An empty listing has no first or last row to name in the signal.
            if (!items_.empty()) {
                emit dataChanged(index(0), index(rowCount() - 1), {Qt::CheckStateRole});
            }
        });
    }
}

Result<> FolderListing::show(const FilePath& folder, bool withHidden) {
    // The lambda holds copies and calls a static function, so the reading touches no member of the
    // model.
    auto listed = callWithin(diskPatience, [folder, withHidden] { return read(folder, withHidden); });
    // The rows are replaced on failure too: a time-out leaves the new folder with no items, and an
    // error midway leaves those read before it.
    beginResetModel();
    folder_ = folder;
    items_ = listed ? std::move(listed->first) : std::vector<Item>();
    const NaturalOrder order;
    for (Item& item : items_) {
        item.sortKey = order.sortKey(displayText(item.name));
    }
    std::ranges::sort(items_, [](const Item& first, const Item& second) {
        // isFolder is compared with the sides swapped, so true sorts before false. The raw name
        // settles equal sort keys, which keeps the order definite.
        return std::tie(second.isFolder, first.sortKey, first.name) <
               std::tie(first.isFolder, second.sortKey, second.name);
    });
    endResetModel();
    if (!listed) {
        return systemFailure(ETIMEDOUT);
    }
    return listed->second ? systemFailure(listed->second.value()) : Result<>();
}

std::pair<std::vector<FolderListing::Item>, std::error_code> FolderListing::read(const FilePath& folder,
                                                                                 bool withHidden) {
    std::vector<Item> items;
    // An error turns the iterator into the end iterator, so the loop stops and the error is
    // returned with the items gathered so far.
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder.bytes(), error), end; entry != end;
         entry.increment(error)) {
        if (std::string name = entry->path().filename(); withHidden || !name.starts_with('.')) {
            // Has its own error code, so that one entry whose type cannot be told counts as a file
            // and does not end up as the listing's error.
            std::error_code brokenLink;
            items.push_back({.isFolder = entry->is_directory(brokenLink), .name = std::move(name)});
        }
    }
    return {std::move(items), error};
}

bool FolderListing::isFolder(const QModelIndex& index) const {
    return items_[index.row()].isFolder;
}

FilePath FolderListing::path(const QModelIndex& index) const {
    return folder_ / items_[index.row()].name;
}

QModelIndex FolderListing::find(std::string_view name) const {
    // An unknown name gives the row after the last, such as 5 among five items, for which index()
    // returns an invalid index.
    return index(static_cast<int>(std::ranges::find(items_, name, &Item::name) - items_.begin()));
}

int FolderListing::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant FolderListing::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const Item& item = items_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return displayText(item.name).replace(u'\n', u' ');
    case Qt::FontRole:
        return fontFor(displayText(item.name));
    case Qt::DecorationRole:
        return item.isFolder ? folderIcon_ : fileIcon_;
    case Qt::AccessibleDescriptionRole:
        return item.isFolder ? u"Folder"_s : u"File"_s;
    case Qt::CheckStateRole:
        // A file has a box too, which is not drawn and keeps the names in line.
        if (chosen_ != nullptr) {
            return chosen_->includes(path(index)) ? Qt::Checked : Qt::Unchecked;
        }
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags FolderListing::flags(const QModelIndex& index) const {
    // Files that cannot be chosen are still shown, dimmed: they are how one recognises a folder.
    if (!index.isValid() || (!items_[index.row()].isFolder && !suits(kind_, path(index), false))) {
        return Qt::NoItemFlags;
    }
    return (Qt::ItemIsEnabled | Qt::ItemIsSelectable).setFlag(Qt::ItemIsUserCheckable, chosen_ != nullptr);
}

bool FolderListing::setData(const QModelIndex& index, const QVariant& value, int role) {
    // The checkable flag is set only when `chosen_` is not null, so this test also guards the
    // calls below.
    if (role != Qt::CheckStateRole || !flags(index).testFlag(Qt::ItemIsUserCheckable)) {
        return false;
    }
    if (value.toInt() == Qt::Checked) {
        chosen_->add(path(index));
    } else {
        chosen_->remove(path(index));
    }
    // No dataChanged here: the collection's signal, connected in the constructor, refreshes the
    // ticks of all rows.
    return true;
}

} // namespace korvane::platform
