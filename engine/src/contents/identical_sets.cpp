#include "contents/digests.h"
#include "lib/scan.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace korvane::engine {
namespace {

using FileNumbers = std::vector<std::size_t>;
using DigestMap = std::map<Digest, FileNumbers>;

char folded(char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

/// The files that could be identical: two or more of one group and one size.
std::vector<FileNumbers> buckets_of(std::span<const FileRecord> records) {
    std::map<std::pair<std::size_t, std::uint64_t>, FileNumbers> by_group_and_size;
    for (std::size_t number = 0; number < records.size(); ++number) {
        by_group_and_size[{records[number].group, records[number].size}].push_back(number);
    }
    std::vector<FileNumbers> buckets;
    for (auto& [key, bucket] : by_group_and_size) {
        if (bucket.size() > 1) {
            buckets.push_back(std::move(bucket));
        }
    }
    return buckets;
}

/// Its steps fail only when the comparison is cancelled.
class Comparison {
public:
    Comparison(std::span<const FileRecord> records, const OnError& on_error, const OnProgress& on_progress)
        : records_(records), on_error_(on_error), on_progress_(on_progress) {}

    Result<std::vector<IdenticalSet>> run() && {
        const std::vector<FileNumbers> buckets = buckets_of(records_);
        for (const FileNumbers& bucket : buckets) {
            total_ += bucket.size();
        }
        if (const auto answer = go_on(); !answer) {
            return std::unexpected(answer.error());
        }
        for (const FileNumbers& bucket : buckets) {
            if (const auto compared = compare(bucket); !compared) {
                return std::unexpected(compared.error());
            }
        }
        std::ranges::sort(sets_, {}, [](const IdenticalSet& set) { return set.front(); });
        if (const auto answer = go_on(); !answer) {
            return std::unexpected(answer.error());
        }
        return std::move(sets_);
    }

private:
    [[nodiscard]] Result<> go_on() const {
        return on_progress_(done_, total_) ? Result<>() : cancellation("Comparison cancelled");
    }

    Result<> compare(const FileNumbers& bucket) {
        if (records_[bucket.front()].size <= Digests::prefix_size) {
            return compare_in_full(bucket);
        }
        const auto candidates = with_shared_prefix(bucket);
        return candidates ? compare_in_full(*candidates) : std::unexpected(candidates.error());
    }

    /// Most large files of equal size differ early, and need not be read to their end.
    Result<FileNumbers> with_shared_prefix(const FileNumbers& bucket) {
        DigestMap by_prefix;
        for (const std::size_t number : bucket) {
            if (const auto digest = digests_.prefix(records_[number])) {
                by_prefix[*digest].push_back(number);
            } else if (const auto left_out = leave_out(number, digest.error()); !left_out) {
                return std::unexpected(left_out.error());
            }
        }
        FileNumbers candidates;
        for (const auto& [digest, files] : by_prefix) {
            if (files.size() > 1) {
                candidates.insert(candidates.end(), files.begin(), files.end());
            } else {
                ++done_;
            }
        }
        return candidates;
    }

    Result<> compare_in_full(const FileNumbers& candidates) {
        DigestMap by_contents;
        for (const std::size_t number : candidates) {
            if (const auto digest = digests_.full(records_[number])) {
                by_contents[*digest].push_back(number);
                ++done_;
            } else if (auto left_out = leave_out(number, digest.error()); !left_out) {
                return left_out;
            }
        }
        for (auto& [digest, files] : by_contents) {
            if (FileNumbers copies = first_sightings(files); copies.size() > 1) {
                sets_.push_back(std::move(copies));
            }
        }
        return {};
    }

    /// A file seen twice, as through a view, is no copy of itself: only its first sighting counts. Of the
    /// hard links of one file, each is looked at beside the first of them only, which keeps what it shows.
    /// Each other sighting is looked for only among the copies that could be one entry with it: on another
    /// device, those of its size and change time; on its own, those whose path differs from its own in case
    /// alone. Change times are looked up only where the copies lie on more than one device.
    [[nodiscard]] FileNumbers first_sightings(const FileNumbers& files) const {
        if (files.size() < 2) {
            return files;
        }
        const bool on_several_devices = std::ranges::any_of(files, [&](std::size_t number) {
            return records_[number].id.device != records_[files.front()].id.device;
        });
        FileNumbers copies;
        std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> first_links;
        std::map<std::tuple<std::int64_t, std::int64_t, std::int64_t>, FileNumbers> by_change;
        std::map<std::pair<std::uint64_t, std::string>, FileNumbers> by_folded_path;
        for (const std::size_t number : files) {
            const FileRecord& record = records_[number];
            const auto is_seen_in = [&](std::size_t copy) {
                return record.is_same_entry(records_[copy]).value_or(false);
            };
            const auto [first_link, is_first] =
                first_links.try_emplace({record.id.device, record.id.inode}, number);
            FileNumbers* changed_alike = nullptr;
            if (on_several_devices) {
                if (const auto status = link_status(record.path)) {
                    changed_alike =
                        &by_change[{status->st_size, status->st_ctim.tv_sec, status->st_ctim.tv_nsec}];
                }
            }
            std::string folded_path(record.path);
            std::ranges::transform(folded_path, folded_path.begin(), folded);
            FileNumbers& spelled_alike = by_folded_path[{record.id.device, std::move(folded_path)}];

            const bool seen = (!is_first && is_seen_in(first_link->second)) ||
                              (changed_alike != nullptr &&
                               std::ranges::any_of(*changed_alike,
                                                   [&](std::size_t copy) {
                                                       return records_[copy].id.device != record.id.device &&
                                                              is_seen_in(copy);
                                                   })) ||
                              std::ranges::any_of(spelled_alike, [&](std::size_t copy) {
                                  return records_[copy].id != record.id && is_seen_in(copy);
                              });
            if (!seen) {
                copies.push_back(number);
                if (changed_alike != nullptr) {
                    changed_alike->push_back(number);
                }
                spelled_alike.push_back(number);
            }
        }
        return copies;
    }

    Result<> leave_out(std::size_t number, const EngineError& error) {
        // A signal interrupts too, so only the caller can say whether this was meant as a stop.
        if (error.kind == EngineError::Kind::Interrupted && !go_on()) {
            return std::unexpected(error);
        }
        on_error_(records_[number].path, error);
        ++done_;
        return {};
    }

    std::span<const FileRecord> records_;
    const OnError& on_error_;
    const OnProgress& on_progress_;

    Digests digests_{[this] { return go_on(); }};
    std::vector<IdenticalSet> sets_;
    std::size_t done_ = 0;
    std::size_t total_ = 0;
};

} // namespace

Result<std::vector<IdenticalSet>> Scan::identical_sets_with_progress(const OnError& on_error,
                                                                     const OnProgress& on_progress) const {
    return Comparison(records_, on_error, on_progress).run();
}

} // namespace korvane::engine
