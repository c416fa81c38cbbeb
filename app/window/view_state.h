#pragma once

#include "model/keeper_advisor.h"
#include "model/results.h"

#include <QObject>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace korvane::window {

/// The orders of the group list, as its menu lists them.
enum class GroupSort { name, mostCopies, largestExtraSize };

/// What a deletion in the cleanup history refers to.
struct HistoryDeletionTarget {
    std::optional<QUuid> record; ///< None for the whole history.

    friend bool operator==(const HistoryDeletionTarget&, const HistoryDeletionTarget&) = default;
};

/// The latest request for a keeper suggestion, and what came of it.
struct SuggestionState {
    std::optional<model::LocalKeeperAdvice> localSuggestion;
    std::optional<model::GroupID> localSuggestionGroupID;
    std::optional<model::GroupID> localSuggestionLoadingGroupID; ///< None once the answer has come.
    std::optional<QString> localSuggestionError;

    friend bool operator==(const SuggestionState&, const SuggestionState&) = default;
};

/// What the window decides for itself, apart from the model. Nothing here is saved.
class ViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the application")
    Q_PROPERTY(bool showHistory READ showHistory WRITE setShowHistory NOTIFY changed)
    Q_PROPERTY(bool showChangelog READ showChangelog WRITE setShowChangelog NOTIFY changed)
    Q_PROPERTY(bool showExcluded READ showExcluded WRITE setShowExcluded NOTIFY changed)
    Q_PROPERTY(bool showScanOptions READ showScanOptions WRITE setShowScanOptions NOTIFY changed)

public:
    [[nodiscard]] bool showHistory() const { return showHistory_; }
    [[nodiscard]] bool showChangelog() const { return showChangelog_; }
    [[nodiscard]] bool showExcluded() const { return showExcluded_; }
    [[nodiscard]] bool showScanOptions() const { return showScanOptions_; }
    /// The acknowledgement of a review, which has a state of its own.
    [[nodiscard]] bool allowUnverified() const { return allowUnverified_; }
    [[nodiscard]] GroupSort groupSort() const { return groupSort_; }
    /// The deletion that waits to be confirmed.
    [[nodiscard]] const std::optional<HistoryDeletionTarget>& historyDeletionTarget() const {
        return historyDeletionTarget_;
    }
    [[nodiscard]] const SuggestionState& suggestion() const { return suggestion_; }

    void setShowHistory(bool show) { assign(showHistory_, show); }
    void setShowChangelog(bool show) { assign(showChangelog_, show); }
    void setShowExcluded(bool show) { assign(showExcluded_, show); }
    void setShowScanOptions(bool show) { assign(showScanOptions_, show); }
    void setAllowUnverified(bool allow) { assign(allowUnverified_, allow); }
    void setGroupSort(GroupSort sort) { assign(groupSort_, sort); }
    void setHistoryDeletionTarget(const std::optional<HistoryDeletionTarget>& target) {
        assign(historyDeletionTarget_, target);
    }
    void setSuggestion(const SuggestionState& state) { assign(suggestion_, state); }

signals:
    void changed();

private:
    template <typename T>
    void assign(T& field, const T& value) {
        if (field != value) {
            field = value;
            emit changed();
        }
    }

    bool showHistory_ = false;
    bool showChangelog_ = false;
    bool showExcluded_ = false;
    bool showScanOptions_ = false;
    bool allowUnverified_ = false;
    GroupSort groupSort_ = GroupSort::name;
    std::optional<HistoryDeletionTarget> historyDeletionTarget_;
    SuggestionState suggestion_;
};

} // namespace korvane::window
