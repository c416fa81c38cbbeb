/*
 * Turns the engine's C callbacks into model values for three operations: walking folders,
 * comparing contents and moving chosen files to the Trash. Each operation keeps a findings struct
 * on its stack and passes its base address as the context, from which the callbacks recover it and
 * fill it while the engine call runs. The handle from the walk stays in the snapshot for the two
 * later operations, and the indices that the walk reports are the ids by which compared sets are
 * matched back to files.
 */
#include "model/snapshot.h"

#include "model/scan_filter.h"
#include "platform/text/formats.h"
#include "platform/text/text.h"
#include "platform/trash/trash.h"

#include <algorithm>

namespace korvane::model {
namespace {

using namespace Qt::StringLiterals;

/// What the callbacks of one engine call work on. The engine is always given the address of this base.
struct Findings {
    OperationControl* operation = nullptr;
    std::vector<FileIssue> issues;

    void* context() { return this; }
};

struct ScanFindings : Findings {
    ScanFilter filter;
    std::vector<MatchGroup> groups;
};

struct ContentFindings : Findings {
    std::vector<IdenticalSet> sets;
};

struct TrashFindings : Findings {
    const MovedFile* moved = nullptr;
    platform::Trash trash;
    TrashLog* log = nullptr;
};

template <std::derived_from<Findings> Kind>
Kind& findingsOf(void* context) {
    // The pointer was stored as a Findings*, so it goes back through that type before the
    // downcast. Kind must be the type that the engine call was given, as static_cast checks
    // nothing at run time.
    return *static_cast<Kind*>(static_cast<Findings*>(context));
}

void receiveIssue(void* context, const char* path, const char* message) {
    findingsOf<Findings>(context).issues.push_back({FilePath(path), platform::displayText(message)});
}

bool receiveProgress(void* context, std::size_t done, std::size_t total) {
    OperationControl* operation = findingsOf<Findings>(context).operation;
    // With no operation set the answer is false, the same as for a cancelled one.
    return operation && operation->progress(done, total);
}

void receiveFile(void* context, std::size_t index, std::size_t group, const char* path, std::uint64_t size,
                 std::int64_t modifiedSeconds) {
    // A size above INT64_MAX is held at that limit, where a plain cast would turn 2^63 into a
    // negative number.
    MatchFile file{
        .id = index,
        .url = FilePath(path),
        .bytes = static_cast<std::int64_t>(std::min<std::uint64_t>(size, INT64_MAX)),
        .modified = std::chrono::sys_seconds(std::chrono::seconds(modifiedSeconds)),
    };
    auto& groups = findingsOf<ScanFindings>(context).groups;
    // Only the last group is compared, so the files of a group must arrive together: group numbers
    // 0, 0, 1 make two groups, but 0, 1, 0 would make three, two of them with the same id. A group
    // takes its name from its first file.
    if (groups.empty() || groups.back().id != group) {
        groups.push_back({.id = group, .name = file.url.nameText()});
    }
    groups.back().files.push_back(std::move(file));
}

bool skipEntry(void* context, const char* path, bool isDirectory) {
    auto& findings = findingsOf<ScanFindings>(context);
    const auto skipped = findings.filter.skips(path, isDirectory);
    if (!skipped) {
        findings.issues.push_back(skipped.error());
    }
    // An item that could not be judged is left out as well as reported.
    return skipped.value_or(true);
}

void receiveSet(void* context, const std::size_t* indices, std::size_t count) {
    findingsOf<ContentFindings>(context).sets.emplace_back(indices, indices + count);
}

bool moveToTrash(void* context, const char* path, const DFRecordedFile* recorded) {
    auto& findings = findingsOf<TrashFindings>(context);
    FilePath file(path);
    // changedSinceProof keeps the engine's pointer, so it may be called only while recorded is
    // valid.
    const platform::ProvedFile proved{
        .identity = {.device = recorded->device, .inode = recorded->inode},
        .size = recorded->size,
        .modifiedSeconds = recorded->modified_seconds,
        .modifiedNanoseconds = recorded->modified_nanoseconds,
        .changedSinceProof = [recorded] { return recorded->changed_since_proof(recorded); },
    };
    // The listener is told from inside put, with arrived false and no stamp, and again with
    // arrived true once put has succeeded. A move that fails after the first call gets no second
    // one. The listener itself may be empty, hence the tests.
    auto inTrash = findings.trash.put(file, proved, [&](const FilePath& item) {
        if (*findings.moved) {
            (*findings.moved)(file, item, /*arrived=*/false, std::nullopt);
        }
    });
    if (!inTrash) {
        findings.log->change([&](TrashOutcome& outcome) {
            outcome.issues.push_back({std::move(file), inTrash.error().text});
        });
        return false;
    }
    if (*findings.moved) {
        (*findings.moved)(file, inTrash->item, /*arrived=*/true, inTrash->stamp);
    }
    // A file that was moved can still add an issue, through notProved, and counts as moved all the
    // same. The path is copied for the issue and the stamp, and given away only at its last use.
    findings.log->change([&](TrashOutcome& outcome) {
        if (const auto& notProved = inTrash->notProved) {
            outcome.issues.push_back({file, *notProved});
        }
        if (auto& stamp = inTrash->stamp) {
            outcome.trashStamps.emplace(file, std::move(*stamp));
        }
        outcome.trashPaths.emplace(std::move(file), std::move(inTrash->item));
        ++outcome.moved;
    });
    return true;
}

void receiveTrashIssue(void* context, const char* path, const char* message) {
    // This goes to the log and not to the findings' own issues, because the outcome of the
    // operation is built from the log.
    findingsOf<TrashFindings>(context).log->change([&](TrashOutcome& outcome) {
        outcome.issues.push_back({FilePath(path), platform::displayText(message)});
    });
}

/// "a.jpg", or "a.jpg + 2 other names".
QString confirmedName(std::span<const MatchFile> files) {
    std::vector<std::string_view> names(files.size());
    std::ranges::transform(files, names.begin(), [](const MatchFile& file) { return file.url.name(); });
    std::ranges::sort(names);
    // The names must be sorted for unique to drop every repeat: a, b, a, c becomes a, b, c, which
    // leaves 2 other names. The files must not be empty, or this would be -1 and front would have
    // nothing to return.
    const auto otherNames = std::ranges::unique(names).begin() - names.begin() - 1;

    const QString first = files.front().url.nameText();
    return otherNames == 0 ? first
                           : first + u" + "_s + platform::counted(otherNames, u"other name", u"other names");
}

} // namespace

Snapshot Snapshot::read(std::span<const FilePath> folders, const ScanSettings& settings,
                        std::shared_ptr<const FolderAccess> access, OperationControl& operation) {
    ScanFindings findings{{&operation}, ScanFilter(folders, settings)};
    std::vector<const char*> roots;
    for (const FilePath& folder : folders) {
        if (auto objection = findings.filter.objectionTo(folder)) {
            findings.issues.push_back(std::move(*objection));
        } else {
            // The engine gets pointers into the caller's paths, so folders must stay unchanged
            // until the walk returns.
            roots.push_back(folder.c_str());
        }
    }

    Snapshot snapshot;
    // When no folder is left to walk, the engine is not called, and the snapshot still carries the
    // objections as its issues.
    if (!roots.empty()) {
        snapshot.handle_.reset(df_scan_roots(roots.data(), roots.size(), settings.sameNameOnly,
                                             settings.similarPhotosOnly, findings.context(), receiveFile,
                                             receiveIssue, skipEntry, receiveProgress));
    }
    snapshot.groups_ = MatchGroups(std::move(findings.groups));
    snapshot.issues_ = std::move(findings.issues);
    snapshot.folderAccess_ = std::move(access);
    return snapshot;
}

Comparison Snapshot::checkContents(OperationControl& operation) const {
    ContentFindings findings{{&operation}};
    const bool finished =
        df_check_contents(handle_.get(), findings.context(), receiveSet, receiveIssue, receiveProgress);
    // Sets received before an unfinished check stopped are dropped, while its issues are still
    // returned.
    return {finished ? std::optional(std::move(findings.sets)) : std::nullopt, std::move(findings.issues)};
}

TrashOutcome Snapshot::trash(std::span<const DFChoice> choices, TrashLog& log,
                             const MovedFile& onMoved) const {
    TrashFindings findings;
    findings.log = &log;
    findings.moved = &onMoved;
    const std::size_t moved = df_trash_selected(handle_.get(), choices.data(), choices.size(),
                                                findings.context(), moveToTrash, receiveTrashIssue);
    TrashOutcome outcome = log.soFar();
    // Paths, stamps and issues come from the log, but the engine's count replaces the log's own
    // tally.
    outcome.moved = moved;
    return outcome;
}

MatchGroups Snapshot::confirmedGroups(std::span<const IdenticalSet> sets) const {
    std::vector<MatchGroup> confirmed;
    confirmed.reserve(sets.size());
    for (const IdenticalSet& set : sets) {
        std::vector<MatchFile> files;
        files.reserve(set.size());
        for (const FileID id : set) {
            if (const MatchFile* file = groups_.file(id)) {
                files.push_back(*file);
            }
        }
        // A set is confirmed whole or not at all: if one of 3 ids has no file here, the other 2
        // are not shown as a group. The test for empty is needed too, as an empty set passes the
        // size comparison and has no front.
        if (!files.empty() && files.size() == set.size()) {
            confirmed.push_back({.id = set.front(), .name = confirmedName(files), .files = std::move(files)});
        }
    }
    return MatchGroups(std::move(confirmed));
}

} // namespace korvane::model
