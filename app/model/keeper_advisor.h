// Asks the on-device language model which of some identical copies to keep. The model is told no contents,
// and its answer changes nothing by itself.
#pragma once

#include "platform/files/error.h"

#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace korvane::model {

/// One copy, as the model is told of it.
class KeeperAdviceCandidate {
public:
    /// The two texts lose their control characters and are cut to length.
    KeeperAdviceCandidate(std::int64_t number, const QString& name, const QString& folder,
                          std::chrono::sys_seconds modified, std::int64_t sizeInBytes,
                          std::optional<std::int64_t> preferredFolderPriority = std::nullopt);

    [[nodiscard]] std::int64_t number() const { return number_; }
    [[nodiscard]] const QString& name() const { return name_; }
    [[nodiscard]] const QString& folder() const { return folder_; }
    [[nodiscard]] const QString& modified() const { return modified_; }
    [[nodiscard]] std::int64_t sizeInBytes() const { return sizeInBytes_; }
    /// Counted from 1. None when no preferred folder holds the copy.
    [[nodiscard]] std::optional<std::int64_t> preferredFolderPriority() const {
        return preferredFolderPriority_;
    }

private:
    std::int64_t number_;
    QString name_;
    QString folder_;
    QString modified_;
    std::int64_t sizeInBytes_;
    std::optional<std::int64_t> preferredFolderPriority_;
};

struct LocalKeeperAdvice {
    std::int64_t candidateNumber = 0; ///< Always one of the request's numbers.
    QString reason;                   ///< The model's own words: show them as plain text.

    friend bool operator==(const LocalKeeperAdvice&, const LocalKeeperAdvice&) = default;
};

enum class LocalKeeperAdvisorError { unavailable, tooManyCopies, preferredFolderApplies, invalidResponse };

[[nodiscard]] QString errorDescription(LocalKeeperAdvisorError error);

namespace LocalKeeperAdvisor {

inline constexpr std::size_t fewestCopies = 2;
inline constexpr std::size_t mostCopies = 16;

/// A failure's text is that of a `LocalKeeperAdvisorError`, or else the language model's own.
using Answer = platform::Result<LocalKeeperAdvice>;

[[nodiscard]] bool isAvailable();

/// Main thread only. Returns at once; `onAnswer` is called later from the event loop, for a refusal too.
/// Any number of requests may run together. Destroying `owner` ends its requests without an answer.
void recommend(std::span<const KeeperAdviceCandidate> candidates, QObject& owner,
               std::function<void(const Answer&)> onAnswer);

} // namespace LocalKeeperAdvisor
} // namespace korvane::model
