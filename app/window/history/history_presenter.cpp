/*
 * Flattens the model's cleanup batches into one list of rows and runs the question asked before
 * records are deleted. Asking only stores a target in the shared ViewState; the titles and labels
 * are worded from that target, and confirmDeletion() acts on it or cancelDeletion() drops it. The
 * rows and totals are read again whenever the model reports a changed history.
 */
#include "window/history/history_presenter.h"

#include "platform/text/formats.h"

using namespace Qt::StringLiterals;

namespace korvane::window {
namespace {

using model::CleanupItem;

// The order of the tests matters: an item that was moved and later restored still has `moved` set
// in isInTrash()'s terms, so the restore is looked at first. The path shown is the one restored
// to, or the original if none was recorded.
QString statusLine(const CleanupItem& item) {
    if (item.restoredAt) {
        return u"Restored %1 · %2"_s.arg(platform::dateTimeText(item.restoredAt->time()),
                                         item.restoredPath.value_or(item.originalPath).text());
    }
    if (item.moved) {
        return u"Moved to Trash · "_s + platform::byteCountText(item.bytes);
    }
    return u"Not moved · "_s + item.reason.value_or(u"See details"_s);
}

// All three must hold: the item was moved, has not been restored since, and its place in the Trash
// is known.
bool isInTrash(const CleanupItem& item) {
    return item.moved && !item.restoredAt && item.trashPath;
}

QString headingText(const std::optional<model::HistoryDate>& date) {
    return date ? platform::dateTimeText(date->time()) : QString();
}

} // namespace

HistoryPresenter::HistoryPresenter(model::FinderModel& model, ViewState& ui)
    : Presenter(model),
      ui_(ui),
      rows_({
          {"heading", [](const Entry& entry) { return headingText(entry.heading); }},
          {"path", [](const Entry& entry) { return entry.item.originalPath.text(); }},
          {"status", [](const Entry& entry) { return statusLine(entry.item); }},
          {"inTrash", [](const Entry& entry) { return isInTrash(entry.item); }},
      }) {
    readHistory();
    // The base class reports general changes; the entries are rebuilt only for this narrower
    // signal.
    connect(&model, &model::FinderModel::cleanupHistoryChanged, this, &HistoryPresenter::readHistory);
    // The deletion getters depend on the ViewState and not on the model, so its changes have to be
    // passed on for QML to read them again.
    connect(&ui, &ViewState::changed, this, &Presenter::changed);
}

QString HistoryPresenter::movedSize() const {
    return totals_.bytes == 0 ? u"0 bytes"_s : platform::byteCountText(totals_.bytes);
}

QString HistoryPresenter::movedCount() const {
    return platform::counted(totals_.files, u"file", u"files") + u" moved to Trash"_s;
}

QString HistoryPresenter::deletionTitle() const {
    return asksToClear() ? u"Clear all cleanup history?"_s : u"Remove this history entry?"_s;
}

QString HistoryPresenter::deletionMessage() const {
    if (asksToClear()) {
        // Counts rows, which are single files: two batches of three items each give 6.
        return u"This permanently removes %1 history records from Korvane. "
               "Files already in Finder Trash are unchanged."_s.arg(rows_.rowCount());
    }
    return u"This removes only the Korvane record. "
           "It does not move, restore, or delete the file in Finder Trash."_s;
}

QString HistoryPresenter::deletionLabel() const {
    return asksToClear() ? u"Clear History"_s : u"Remove Entry"_s;
}

void HistoryPresenter::showInTrash(int row) {
    if (const Entry* entry = rows_.find(row)) {
        model().revealTrash(entry->item);
    }
}

void HistoryPresenter::restore(int row) {
    if (const Entry* entry = rows_.find(row)) {
        // The item is captured by value. The operation runs later from the event loop, when the
        // rows may have been rebuilt and `entry` would point nowhere.
        runWithDialogs([this, item = entry->item] { model().restoreHistoryItem(item); });
    }
}

void HistoryPresenter::askToRemove(int row) {
    if (const Entry* entry = rows_.find(row)) {
        // Holds the record's id and not its row, as rows can shift while the question is open.
        ui_.setHistoryDeletionTarget(HistoryDeletionTarget{entry->item.id});
    }
}

void HistoryPresenter::askToClear() {
    // A target without a record stands for the whole history, whereas no target at all means that
    // nothing is asked.
    ui_.setHistoryDeletionTarget(HistoryDeletionTarget{});
}

void HistoryPresenter::confirmDeletion() {
    // A copy, because the target is cleared before it is used. Without an open question nothing is
    // deleted, so a second confirmation has no effect.
    const std::optional<HistoryDeletionTarget> target = ui_.historyDeletionTarget();
    if (!target) {
        return;
    }
    ui_.setHistoryDeletionTarget(std::nullopt);
    if (target->record) {
        model().removeHistoryRecord(*target->record);
    } else {
        model().clearCleanupHistory();
    }
}

void HistoryPresenter::cancelDeletion() {
    ui_.setHistoryDeletionTarget(std::nullopt);
}

void HistoryPresenter::readHistory() {
    std::vector<Entry> entries;
    for (const model::CleanupBatch& batch : model().cleanupHistory()) {
        std::optional heading = batch.date;
        for (const CleanupItem& item : batch.items) {
            // The exchange hands the date to the first item and leaves nothing for the rest: a
            // batch of three gives date, none, none. A batch without items leaves no heading
            // behind.
            entries.push_back({item, std::exchange(heading, std::nullopt)});
        }
    }
    rows_.edit(std::move(entries), [](const Entry& entry) { return entry.item.id; });
    // Taken from the model's own totals, not added up from the entries above.
    totals_ = {model().movedFilesTotal(), model().movedBytesTotal()};
}

} // namespace korvane::window
