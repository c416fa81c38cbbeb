// The five functions stay in one file: a program that calls any of them then links, and can export, them all.
#include <korvane/engine.h>

#include "contents/file_watch.h"
#include "lib/path.h"
#include "lib/scan.h"

#include <korvane/descriptor.h>
#include <korvane/places.h>

#include <sys/inotify.h>

#include <algorithm>
#include <new>
#include <ranges>
#include <unordered_map>
#include <unordered_set>
#include <utility>

using namespace korvane::engine;

struct DFScan {
    Scan scan;
};

namespace {

/// The caller's issue callback, in the shape of an `OnError`.
struct Report {
    void* context;
    DFIssueCallback on_issue;

    void operator()(const char* path, const EngineError& error) const {
        on_issue(context, path, error.text.contains('\0') ? "" : error.text.c_str());
    }
};

/// An exception, from a lack of memory or out of a callback, must not unwind into C. It becomes an issue of
/// `path` and the failure value: null, false or 0.
template <typename Work>
auto without_exceptions(const Report& report, const char* path, Work work) noexcept -> decltype(work()) {
    const char* message = "The operation failed unexpectedly.";
    try {
        return work();
    } catch (const std::bad_alloc&) {
        message = "There is not enough memory.";
    } catch (...) { // NOLINT(bugprone-empty-catch): reported below
    }
    try {
        report.on_issue(report.context, path, message);
    } catch (...) { // NOLINT(bugprone-empty-catch): there is nobody left to tell
    }
    return {};
}

CandidateMode mode_of(bool same_name_only, bool all_files) {
    if (all_files) {
        return CandidateMode::EveryFile;
    }
    return same_name_only ? CandidateMode::SameName : CandidateMode::SameSize;
}

/// The keepers that the batch takes away: those that it moves, and those that are one of its files seen
/// twice, as through a view, which may still answer for a file once it has moved.
std::unordered_set<std::size_t> keepers_taken_away(std::span<const FileRecord> records,
                                                   std::span<const DFChoice> batch) {
    std::unordered_set<std::size_t> taken;
    std::unordered_multimap<std::uint64_t, std::size_t> files_by_size;
    for (const DFChoice& choice : batch) {
        if (taken.insert(choice.file).second && choice.file < records.size()) {
            files_by_size.emplace(records[choice.file].size, choice.file);
        }
    }
    std::unordered_set<std::size_t> looked_at;
    for (const DFChoice& choice : batch) {
        if (choice.keeper >= records.size() || !looked_at.insert(choice.keeper).second ||
            taken.contains(choice.keeper)) {
            continue;
        }
        // One file seen twice has one size.
        const FileRecord& keeper = records[choice.keeper];
        const auto [first, last] = files_by_size.equal_range(keeper.size);
        if (std::ranges::any_of(std::ranges::subrange(first, last), [&](const auto& file) {
                return keeper.is_same_entry(records[file.second]).value_or(false);
            })) {
            taken.insert(choice.keeper);
        }
    }
    return taken;
}

/// The proof of one choice, which gives the watch of its file, kept until the file has moved.
Result<FileWatch> check_choice(std::span<const FileRecord> records, const DFChoice& choice,
                               const std::unordered_set<std::size_t>& keepers_taken,
                               const korvane::places::TrashFolders& trash, int notices) {
    const FileRecord& file = records[choice.file];
    if (choice.keeper == choice.file) {
        return file.verify_watched(notices);
    }
    const auto not_retained = [] { return failure("The batch does not retain the chosen matching copy."); };
    if (choice.keeper >= records.size() || keepers_taken.contains(choice.keeper)) {
        return not_retained();
    }
    const FileRecord& keeper = records[choice.keeper];
    // A copy in a Trash is on its way out, whatever its name there.
    if (trash.holding(keeper.path)) {
        return not_retained();
    }
    const auto same_entry = file.is_same_entry(keeper);
    if (same_entry.value_or(false)) {
        return not_retained();
    }
    // When a folder could not be looked at, the comparison gives the better account of what is wrong.
    if (auto verified = file.verify_against(keeper, notices); !verified || same_entry.has_value()) {
        return verified;
    }
    return std::unexpected(same_entry.error());
}

bool changed_since_proof(const DFRecordedFile* recorded) {
    return static_cast<const FileWatch*>(recorded->watch)->saw_change();
}

} // namespace

DFScan* df_scan(const char* root, bool same_name_only, void* context, DFFileCallback on_file,
                DFIssueCallback on_issue, DFFilterCallback on_filter, DFProgressCallback on_progress) {
    return df_scan_roots(&root, 1, same_name_only, false, context, on_file, on_issue, on_filter, on_progress);
}

DFScan* df_scan_roots(const char* const* roots, size_t count, bool same_name_only, bool all_files,
                      void* context, DFFileCallback on_file, DFIssueCallback on_issue,
                      DFFilterCallback on_filter, DFProgressCallback on_progress) {
    const std::span given(roots, roots == nullptr ? 0 : count);
    const char* first_root = given.empty() ? "." : given.front();
    const Report report{context, on_issue};

    return without_exceptions(report, first_root, [&]() -> DFScan* {
        auto scan = Scan::read_roots_mode_with_progress(
            std::vector<std::string>(given.begin(), given.end()), mode_of(same_name_only, all_files), report,
            [&](const std::string& path, bool is_directory) {
                return on_filter(context, path.c_str(), is_directory);
            },
            std::bind_front(on_progress, context));
        if (!scan) {
            if (scan.error().kind != EngineError::Kind::Interrupted) {
                report(first_root, scan.error());
            }
            return nullptr;
        }
        for (std::size_t number = 0; const FileRecord& record : scan->records()) {
            on_file(context, number++, record.group, record.path, record.size, record.modified.seconds);
        }
        return new DFScan{std::move(*scan)};
    });
}

bool df_check_contents(const DFScan* scan, void* context, DFGroupCallback on_group, DFIssueCallback on_issue,
                       DFProgressCallback on_progress) {
    const Report report{context, on_issue};
    return without_exceptions(report, ".", [&] {
        const auto sets =
            scan->scan.identical_sets_with_progress(report, std::bind_front(on_progress, context));
        if (!sets) {
            return false;
        }
        for (const IdenticalSet& set : *sets) {
            on_group(context, set.data(), set.size());
        }
        return true;
    });
}

size_t df_trash_selected(const DFScan* scan, const DFChoice* choices, size_t count, void* context,
                         DFTrashCallback on_trash, DFIssueCallback on_issue) {
    const std::span batch(choices, count);
    const std::span records = scan->scan.records();
    const Report report{context, on_issue};

    return without_exceptions(report, ".", [&] {
        // Only the volumes of the files and their keepers are looked at.
        std::vector<std::string> involved;
        for (const DFChoice& choice : batch) {
            for (const std::size_t member : {choice.file, choice.keeper}) {
                if (member < records.size()) {
                    involved.emplace_back(parent_folder(records[member].path));
                }
            }
        }
        std::ranges::sort(involved);
        involved.erase(std::ranges::unique(involved).begin(), involved.end());
        const korvane::places::TrashFolders trash(involved);
        // One for the whole batch: making and closing an instance takes milliseconds. Without one, the change
        // times alone tell of an edit during a comparison.
        const korvane::Descriptor notices(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
        const auto keepers_taken = keepers_taken_away(records, batch);
        std::size_t moved = 0;
        for (const DFChoice& choice : batch) {
            if (choice.file >= records.size()) {
                continue;
            }
            // Guarded one by one, so that the count of the files already moved is never lost.
            const FileRecord& file = records[choice.file];
            moved += without_exceptions(report, file.path, [&] {
                const auto watch = check_choice(records, choice, keepers_taken, trash, notices.get());
                if (!watch) {
                    report(file.path, watch.error());
                    return false;
                }
                const DFRecordedFile recorded{.device = file.id.device,
                                              .inode = file.id.inode,
                                              .size = file.size,
                                              .modified_seconds = file.modified.seconds,
                                              .modified_nanoseconds = file.modified.nanoseconds,
                                              .changed_since_proof = changed_since_proof,
                                              .watch = &*watch};
                return on_trash(context, file.path, &recorded);
            });
        }
        return moved;
    });
}

void df_free(DFScan* scan) {
    delete scan;
}
