/*
 * Walks the roots down to their files and turns what it finds into a Scan. Folders wait on a
 * stack: run takes one off, list steps through its entries, and visit either pushes a subfolder or
 * adds a file as a candidate under the key that the mode calls for. When the stack is empty,
 * collect_records makes the records, with go_on as its way to learn of a cancellation. A problem
 * with one folder or entry goes to on_error and the walk continues.
 */
#include "lib/candidates.h"
#include "lib/listing.h"
#include "lib/roots.h"
#include "lib/scan.h"

#include <utility>

namespace korvane::engine {
namespace {

// Serves a single scan. It holds references to the path store and the callbacks, so it must not
// outlive them.
class Walk {
public:
    Walk(CandidateMode mode, PathStore& paths, const OnError& on_error, const OnFilter& on_filter,
         const OnProgress& on_progress)
        : mode_(mode), paths_(paths), on_error_(on_error), on_filter_(on_filter), on_progress_(on_progress) {}

    Result<std::vector<FileRecord>> run(std::vector<std::string> roots) && {
        pending_ = std::move(roots);
        while (!pending_.empty()) {
            // The path is taken off the stack before the folder is listed, because visit pushes
            // onto the same vector and could move its elements.
            const std::string folder = std::move(pending_.back());
            pending_.pop_back();
            if (const auto listed = list(folder); !listed) {
                return std::unexpected(listed.error());
            }
        }
        return collect_records(std::move(candidates_), mode_, on_error_, [this] { return go_on(); });
    }

private:
    [[nodiscard]] Result<> go_on() const {
        // The total is given as 0, since the number of entries is not known during the walk.
        return on_progress_(entries_seen_, 0) ? Result<>() : cancellation("Scan cancelled");
    }

    /// Fails only when the walk is cancelled.
    Result<> list(const std::string& folder) {
        auto listing = Listing::open(folder);
        if (!listing) {
            on_error_(folder.c_str(), listing.error());
            return {};
        }
        while (true) {
            const auto found = listing->advance();
            if (found && !*found) {
                return {};
            }
            // A failed step counts as well, and the question comes before its error is reported,
            // so a cancellation wins over a read error. An empty folder returns above without
            // asking.
            ++entries_seen_;
            if (auto answer = go_on(); !answer) {
                return answer;
            }
            if (!found) {
                on_error_(folder.c_str(), found.error());
                // The rest of this folder is given up, but candidates and subfolders already found
                // in it stay.
                return {};
            }
            if (const auto visited = visit(*listing); !visited) {
                on_error_(listing->path().c_str(), visited.error());
            }
        }
    }

    Result<> visit(const Listing& entry) {
        const auto kind = entry.kind();
        if (!kind) {
            return std::unexpected(kind.error());
        }
        // Links and special files are dropped before the filter is asked. A folder that the filter
        // skips is never pushed, so the walk does not descend into it.
        if (*kind == EntryKind::Other || on_filter_(entry.path(), *kind == EntryKind::Folder)) {
            return {};
        }
        if (*kind == EntryKind::Folder) {
            pending_.push_back(entry.path());
            return {};
        }
        return add_candidate(entry);
    }

    Result<> add_candidate(const Listing& file) {
        if (mode_ != CandidateMode::SameSize) {
            // The key is a view into this kept copy. The listing's own path would not do, as the
            // next advance overwrites it.
            const char* path = paths_.keep(file.path());
            candidates_.push_back(
                {mode_ == CandidateMode::SameName ? CandidateKey(NameKey{file_name(path)}) : PathKey{path},
                 path});
            return {};
        }
        const auto status = file.status();
        if (!status) {
            return std::unexpected(status.error());
        }
        // The kind was found by an earlier look, and the entry may have been replaced since. Only
        // a path that is used goes into the store, which frees nothing until it ends.
        if (S_ISREG(status->st_mode)) {
            candidates_.push_back(
                {SizeKey{static_cast<std::uint64_t>(status->st_size)}, paths_.keep(file.path())});
        }
        return {};
    }

    CandidateMode mode_;
    PathStore& paths_;
    const OnError& on_error_;
    const OnFilter& on_filter_;
    const OnProgress& on_progress_;

    std::vector<std::string> pending_; ///< A stack, so that the depth of a tree costs no recursion.
    Candidates candidates_;
    std::size_t entries_seen_ = 0;
};

} // namespace

Result<Scan> Scan::read_roots_mode_with_progress(std::span<const std::string> roots, CandidateMode mode,
                                                 const OnError& on_error, const OnFilter& on_filter,
                                                 const OnProgress& on_progress) {
    auto folders = usable_roots(roots, on_error);
    if (!folders) {
        return std::unexpected(folders.error());
    }
    Scan scan;
    // The records point into scan.paths_, so both must end up in the same Scan.
    auto records = Walk(mode, scan.paths_, on_error, on_filter, on_progress).run(std::move(*folders));
    if (!records) {
        return std::unexpected(records.error());
    }
    scan.records_ = std::move(*records);
    return scan;
}

} // namespace korvane::engine
