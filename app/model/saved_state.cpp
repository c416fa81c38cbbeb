/*
 * Keeps the cleanup history and the excluded folders in JSON files that several running copies may
 * share. A change is made by reading the file under its lock, merging into what was read and
 * replacing the file whole, so that one copy does not undo what another has just written. Saving
 * the history also takes in the records that ended copies left beside it, which are removed only
 * after the write has succeeded. The same encoders and decoders serve the history and the lines of
 * the pending files, so a change of format touches both.
 */
#include "model/saved_state.h"

#include "model/json.h"
#include "model/pending_records.h"
#include "platform/files/file_lock.h"
#include "platform/files/files.h"
#include "platform/files/user_folders.h"
#include "platform/text/text.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <variant>

namespace korvane::model {
namespace {

using namespace Qt::StringLiterals;
using platform::Result;
using Clock = std::chrono::steady_clock;

/// As long as the main thread may wait for another copy, which may be stopped while it holds a lock.
constexpr auto mainThreadWait = std::chrono::milliseconds(100);

/// JSON cannot hold a path that is not UTF-8. `text` then has it as it is shown, and `bytes` exactly, in
/// Base64.
struct PathKeys {
    const char* text;
    // Written only where the text is not exact, so its presence tells decodePath to use it
    // instead.
    const char* bytes;
};
constexpr PathKeys originalPathKeys{"originalPath", "originalPathBytes"};
constexpr PathKeys trashPathKeys{"trashPath", "trashPathBytes"};
constexpr PathKeys restoredPathKeys{"restoredPath", "restoredPathBytes"};

std::string uuidText(const QUuid& id) {
    return id.toByteArray(QUuid::WithoutBraces).toUpper().toStdString();
}

void encodePath(Json& item, PathKeys keys, const FilePath& path) {
    if (platform::isUtf8(path.bytes())) {
        item[keys.text] = path.bytes();
    } else {
        item[keys.text] = path.text().toStdString();
        // The two bytes 61 FF, for example, are not UTF-8 and are stored here as Yf8=.
        item[keys.bytes] = QByteArray::fromStdString(path.bytes()).toBase64().toStdString();
    }
}

// A field without a value leaves its key out, and decodeItem takes a missing key as no value, so
// the two have to agree on the keys.
Json encodeItem(const CleanupItem& item) {
    Json object;
    object["id"] = uuidText(item.id);
    object["bytes"] = item.bytes;
    object["moved"] = item.moved;
    encodePath(object, originalPathKeys, item.originalPath);
    if (item.trashPath) {
        encodePath(object, trashPathKeys, *item.trashPath);
    }
    if (item.reason) {
        object["reason"] = item.reason->toStdString();
    }
    if (item.restoredAt) {
        object["restoredAt"] = item.restoredAt->secondsSince2001;
    }
    if (item.restoredPath) {
        encodePath(object, restoredPathKeys, *item.restoredPath);
    }
    if (const auto& stamp = item.trashStamp) {
        object["trashStamp"] = {{"deletionDate", stamp->deletionDate},
                                {"changedAt", stamp->changedAtNanoseconds}};
    }
    return object;
}

Json encodeBatch(const CleanupBatch& batch) {
    Json object;
    object["id"] = uuidText(batch.id);
    object["date"] = batch.date.secondsSince2001;
    // Made an array at once, so that a batch without items is written as an empty list and not as
    // null.
    Json& items = object["items"] = Json::array();
    for (const CleanupItem& item : batch.items) {
        items.push_back(encodeItem(item));
    }
    return object;
}

QUuid decodeUuid(JsonValue value) {
    const QLatin1StringView text(value.text().data(), std::ssize(value.text()));
    const QUuid id = QUuid::fromString(text);
    // QUuid::fromString gives a null UUID for text that it cannot read, and it also accepts
    // braces. Writing the UUID out again and comparing refuses both, while either case of the
    // letters passes.
    value.require(id.toString(QUuid::WithoutBraces).compare(text, Qt::CaseInsensitive) == 0, "a UUID");
    return id;
}

FilePath decodePath(JsonValue item, PathKeys keys) {
    const std::string& text = item[keys.text].text();
    const auto exact = item.find(keys.bytes);
    if (!exact) {
        return FilePath(text);
    }
    // Without this option Qt skips characters that are not Base64, and a damaged value would give
    // some other path instead of an error.
    const auto bytes = QByteArray::fromBase64Encoding(QByteArray::fromStdString(exact->text()),
                                                      QByteArray::AbortOnBase64DecodingErrors);
    exact->require(static_cast<bool>(bytes), "Base64");
    return FilePath(bytes.decoded.toStdString());
}

CleanupItem decodeItem(JsonValue object) {
    CleanupItem item{
        .id = decodeUuid(object["id"]),
        .originalPath = decodePath(object, originalPathKeys),
        .bytes = object["bytes"].integer(),
        .moved = object["moved"].boolean(),
    };
    // The text key alone tells whether there is a path, as encodePath writes it in both forms.
    if (object.find(trashPathKeys.text)) {
        item.trashPath = decodePath(object, trashPathKeys);
    }
    if (const auto reason = object.find("reason")) {
        item.reason = QString::fromStdString(reason->text());
    }
    if (const auto date = object.find("restoredAt")) {
        item.restoredAt = HistoryDate{date->number()};
    }
    if (object.find(restoredPathKeys.text)) {
        item.restoredPath = decodePath(object, restoredPathKeys);
    }
    if (const auto stamp = object.find("trashStamp")) {
        item.trashStamp = platform::TrashStamp{.deletionDate = (*stamp)["deletionDate"].text(),
                                               .changedAtNanoseconds = (*stamp)["changedAt"].integer()};
    }
    return item;
}

CleanupBatch decodeBatch(JsonValue object) {
    return {decodeUuid(object["id"]), HistoryDate{object["date"].number()}, object["items"].list(decodeItem)};
}

// Standardized because saveExclusionChanges finds a folder by comparing paths. A change has to
// name its folder in the same form to match.
FilePath decodeFolder(JsonValue value) {
    return FilePath(value.text()).standardized();
}

/// Read by the holder of the file's lock.
template <typename Element>
Result<std::vector<Element>> readList(const FilePath& file, Element (*decodeElement)(JsonValue)) {
    const auto text = platform::readWhole(file, largestSavedFile);
    if (text) {
        return decodeJson(*text, [&](JsonValue document) { return document.list(decodeElement); });
    }
    // A link to a drive that is not mounted leads nowhere until it is.
    if (text.error().number == ENOENT && !platform::exists(file)) {
        // A file that was never written is an empty list. Other failures stay errors, since
        // mergeInto would take an empty list as the whole content and write over what it could not
        // read.
        return std::vector<Element>();
    }
    return std::unexpected(text.error());
}

/// What a writer that was killed left is removed only in the folder of the application's own: the target of
/// a link lies in a folder of the user's, where a name like that may be theirs.
void removeStagedCopiesOf(const FilePath& file) {
    // If the file itself links to another folder, the two sides differ and nothing is removed. If
    // only the folder is a link, both sides resolve to its target, and the staged copies there are
    // removed.
    if (file.resolved().parent() == file.parent().resolved()) {
        platform::removeStagedCopies(file);
    }
}

/// One that cannot be locked now, in a read-only folder or none, or held by another copy, is read all the
/// same: it is replaced only whole.
template <typename Element>
Result<std::vector<Element>> loadList(const FilePath& file, Element (*decodeElement)(JsonValue)) {
    const auto lock = platform::FileLock::acquire(file, Clock::now() + mainThreadWait);
    // Without the lock, a staged copy may be one that another copy of the application is writing
    // right now.
    if (lock) {
        removeStagedCopiesOf(file);
    }
    return readList(file, decodeElement);
}

/// Reads the file under its lock and writes what `merge` makes of it.
template <typename Element, typename Merge>
Result<> mergeInto(const FilePath& file, platform::FileLock::Deadline deadline,
                   Element (*decodeElement)(JsonValue), Merge merge) {
    std::error_code error;
    std::filesystem::create_directories(file.parent().bytes(), error);
    // Held until this returns, so that reading, merging and writing are one step to other copies.
    // Otherwise two of them could start from the same list, and the second write would lose the
    // first one's change.
    const auto lock = platform::FileLock::acquire(file, deadline);
    if (!lock) {
        return std::unexpected(lock.error());
    }
    removeStagedCopiesOf(file);
    auto current = readList(file, decodeElement);
    // The merge does not run when the list could not be read, so a damaged file stays as it is.
    return current ? merge(std::move(*current)) : std::unexpected(current.error());
}

Result<> writeWithin(const FilePath& file, const Json& document) {
    const std::string text = compactJson(document);
    // The limit is the one that readList reads with, so a longer file would be of no use once
    // written. The old file then stays in place.
    return text.size() > largestSavedFile ? platform::systemFailure(EFBIG)
                                          : platform::writeAtomically(file, text);
}

} // namespace

FilePath defaultHistoryURL() {
    return platform::dataHome() / "Korvane/cleanup-history.json";
}

FilePath settingsURLBeside(const FilePath& historyURL) {
    return historyURL.parent() / "excluded-folders.json";
}

Result<CleanupHistory> loadHistory(const FilePath& file) {
    auto history = loadList(file, decodeBatch);
    if (!history) {
        return history;
    }
    // The records are held by a temporary, whose locks go at the end of this condition. Were it
    // kept in a variable, the LeftRecords made in saveHistoryChanges could not lock the same
    // files, even in this process, and would pass them over as a running copy's.
    if (LeftRecords(file).empty()) {
        return withUniqueIDs(std::move(*history));
    }
    // What a copy that ended left is merged by the next to write the history.
    if (auto merged = saveHistoryChanges(file, {}, nullptr, Clock::now() + mainThreadWait)) {
        return merged;
    }
    // The history could not be written, so the changes are merged only into what is returned.
    // Their files stay for a later writer.
    return withUniqueIDs(applied(LeftRecords(file).changes(), std::move(*history)));
}

// Takes no lock of its own. A caller that shares the file with other copies has to hold it from
// reading to writing, as saveHistoryChanges does.
Result<> saveHistory(const FilePath& file, const CleanupHistory& history) {
    Json document = Json::array();
    for (const CleanupBatch& batch : history) {
        document.push_back(encodeBatch(batch));
    }
    return writeWithin(file, document);
}

Result<CleanupHistory> saveHistoryChanges(const FilePath& file, const HistoryChanges& changes,
                                          PendingRecords* pending, platform::FileLock::Deadline deadline) {
    CleanupHistory merged;
    const auto saved = mergeInto(file, deadline, decodeBatch, [&](CleanupHistory current) {
        LeftRecords left(file);
        HistoryChanges all = left.changes();
        // The caller's changes go in second, so that its version of a batch replaces one with the
        // same id that was left behind.
        model::merge(all, changes);
        // The ids are made unique first, since the changes name the batches and items that they
        // concern by id.
        merged = applied(all, withUniqueIDs(std::move(current)));
        auto written = saveHistory(file, merged);
        if (written) {
            // Only after the write: if the copy is killed before this, the records are still on
            // the disk for the next writer. Had they gone first, a failed write would lose them.
            left.remove();
            if (pending) {
                // Given the caller's own changes and not the merged ones, as the rest came from
                // files of other copies.
                pending->forget(changes);
            }
        }
        return written;
    });
    return saved ? Result<CleanupHistory>(std::move(merged)) : std::unexpected(saved.error());
}

bool historyLockReachesOtherMachines(const FilePath& file) {
    // Where another copy holds it now, it cannot be told, and nothing is said.
    const auto lock = platform::FileLock::acquire(file, Clock::now());
    // A lock that could not be had counts as one that reaches them, whatever the reason.
    return !lock || lock->reachesOtherMachines();
}

// The four lists are written even when empty, as readPendingLine expects them all, and there is no
// batch key, by which it tells a moved file's line from this one. The text must hold no line
// break, since pendingChangesIn splits the file at those.
std::string pendingLine(const HistoryChanges& changes) {
    Json line;
    const auto list = [&](const char* key, const auto& values, const auto& encode) {
        Json& array = line[key] = Json::array();
        for (const auto& value : values) {
            array.push_back(encode(value));
        }
    };
    list("added", changes.added, [](const CleanupBatch& batch) { return encodeBatch(batch); });
    list("restored", changes.restored, [](const CleanupItem& mark) { return encodeItem(mark); });
    list("removedItems", changes.removedItems, [](const QUuid& id) { return uuidText(id); });
    list("removedBatches", changes.removedBatches, [](const QUuid& id) { return uuidText(id); });
    return compactJson(line);
}

// The item needs a Trash path even before it has arrived, or readPendingLine drops the line.
std::string pendingMovedLine(const QUuid& batch, HistoryDate date, const CleanupItem& item, bool arrived) {
    Json line{{"batch", uuidText(batch)}, {"date", date.secondsSince2001}, {"item", encodeItem(item)}};
    if (!arrived) {
        // The key's presence is what counts, not its value, so the line of an arrived file leaves
        // it out instead of saying false.
        line["going"] = true;
    }
    return compactJson(line);
}

// Decodes the whole line before it touches either argument, so that a line cut short changes
// nothing. The lines have to be read in the order they were written, as each may replace or settle
// what earlier ones said.
void readPendingLine(std::string_view line, HistoryChanges& into, std::set<QUuid>& going) {
    struct Moved {
        QUuid batch;
        HistoryDate date;
        CleanupItem item;
        bool arrived = true;
    };
    const auto read = decodeJson(line, [&](JsonValue object) -> std::variant<Moved, HistoryChanges> {
        if (const auto batch = object.find("batch")) {
            Moved moved{decodeUuid(*batch), HistoryDate{object["date"].number()}, decodeItem(object["item"]),
                        !object.find("going")};
            // While an item is only going, this path is where pendingChangesIn looks to learn
            // whether it arrived.
            object.require(moved.item.trashPath.has_value(), "a place in the Trash");
            return moved;
        }
        HistoryChanges changes{.added = object["added"].list(decodeBatch),
                               .restored = object["restored"].list(decodeItem)};
        for (const QUuid& id : object["removedItems"].list(decodeUuid)) {
            changes.removedItems.insert(id);
        }
        for (const QUuid& id : object["removedBatches"].list(decodeUuid)) {
            changes.removedBatches.insert(id);
        }
        return changes;
    });
    if (!read) {
        return;
    }
    if (const auto* moved = std::get_if<Moved>(&*read)) {
        addMovedItem(into, moved->batch, moved->date, moved->item);
        // A file that goes and arrives has two lines: the first adds its id here, the second
        // removes it. If the copy was killed between them, the id stays, and pendingChangesIn
        // looks for the file in the Trash.
        if (moved->arrived) {
            going.erase(moved->item.id);
        } else {
            going.insert(moved->item.id);
        }
    } else {
        const auto& changes = std::get<HistoryChanges>(*read);
        for (const CleanupBatch& batch : changes.added) {
            for (const CleanupItem& item : batch.items) {
                // A batch recorded whole settles its items, so they need no look in the Trash. It
                // also replaces what was known of the batch, which is why PendingRecords::forget
                // writes the line of a file still going after this one.
                going.erase(item.id);
            }
        }
        merge(into, changes);
    }
}

// An estimate made without the lock, so another copy may still fill the file afterwards.
// writeWithin has the last word.
bool hasRoomFor(const FilePath& file, std::span<const CleanupBatch> batches) {
    std::error_code error;
    std::size_t size = std::filesystem::file_size(file.bytes(), error);
    if (error) {
        // On an error file_size returns the largest value of its type, and adding to that would
        // wrap round. A file not yet there counts as empty.
        size = 0;
    }
    for (const CleanupBatch& batch : batches) {
        // One more byte for the comma between batches: a file of 1000 bytes and a batch of 200
        // make 1201.
        size += compactJson(encodeBatch(batch)).size() + 1;
    }
    return size <= largestSavedFile;
}

Result<std::vector<FilePath>> loadExclusions(const FilePath& file) {
    return loadList(file, decodeFolder);
}

Result<> saveExclusions(const FilePath& file, std::span<const FilePath> folders) {
    Json document = Json::array();
    // Starts as a success. A folder that JSON cannot hold is left out and turns this into a
    // failure, but the others are still written.
    Result<> completeness;
    for (const FilePath& folder : folders) {
        if (platform::isUtf8(folder.bytes())) {
            document.push_back(folder.bytes());
        } else {
            completeness = platform::failure(u"The path “%1” isn’t valid UTF-8."_s.arg(folder.text()));
        }
    }
    const Result<> written = writeWithin(file, document);
    // A failed write matters more than a folder left out, so its error comes first. A failure
    // returned here can therefore also mean that the file was written, though not in full.
    return written ? completeness : written;
}

Result<> saveExclusionChanges(const FilePath& file, std::span<const ExclusionChange> changes,
                              std::optional<std::vector<FilePath>>& written,
                              platform::FileLock::Deadline deadline) {
    return mergeInto(file, deadline, decodeFolder, [&](std::vector<FilePath> folders) {
        // Applied in order, so the last change to a folder wins. Adding one that is there or
        // removing one that is not does nothing, so the same changes can be applied twice.
        for (const auto& [folder, excluded] : changes) {
            if (!excluded) {
                std::erase(folders, folder);
            } else if (std::ranges::find(folders, folder) == folders.end()) {
                folders.push_back(folder);
            }
        }
        const Result<> saved = saveExclusions(file, folders);
        // Only a folder that cannot be spelled fails with a text of our own.
        if (saved || saved.error().number == 0) {
            // Holds the folder that was left out of the file as well. After any other failure the
            // caller's value stays untouched, which tells it that nothing was saved.
            written = std::move(folders);
        }
        return saved;
    });
}

} // namespace korvane::model
