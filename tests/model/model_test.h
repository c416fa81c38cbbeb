#pragma once

#include "model/finder_model.h"
#include "model/saved_state.h"
#include "support/qt_testing.h"
#include "support/scripted_desktop.h"

#include <filesystem>

namespace korvane::model {

using namespace Qt::StringLiterals;
using Phase = FinderModel::Phase;
using Names = std::vector<std::string>;

/// The real model over real files, with its saved state and its Trash in a home of its own.
class ModelTest : public ::testing::Test {
protected:
    ModelTest() { restart(); }

    void restart() {
        model.reset();
        model = std::make_unique<FinderModel>(dialogs, workspace);
    }

    void settle() {
        ASSERT_TRUE(testing::waitUntil([this] { return !model->busy(); }));
    }

    /// Scans the given folders, by default all of `files`, in the current mode.
    void scan(const Names& folders = {}) {
        dialogs.willChoose(folders.empty() ? Names{files.path()} : folders);
        model->chooseFolder();
        settle();
    }

    void scanContents(const Names& folders = {}) {
        model->selectScanMode(/*sameName=*/false);
        scan(folders);
    }

    /// Gives the files one and the same contents.
    void writeCopies(const Names& names, std::string_view contents = "the same") {
        for (const std::string& name : names) {
            files.write(name, contents);
        }
    }

    std::shared_ptr<const BatchReview> review() {
        model->reviewSelection();
        auto batch = model->panel().value().review;
        model->setPanel(std::nullopt);
        return batch;
    }

    void moveExtraCopies() {
        model->selectAllButOne();
        model->trash(review());
        settle();
    }

    /// The files of the results, relative to `files`, all or only those of a set.
    [[nodiscard]] Names names(const std::optional<FileSet>& only = std::nullopt) const {
        Names found;
        for (const MatchGroup& group : model->groups()) {
            for (const MatchFile& file : group.files) {
                if (!only || only->contains(file.id)) {
                    found.push_back(std::filesystem::path(file.url.bytes()).lexically_relative(files.path()));
                }
            }
        }
        return found;
    }

    /// The history is written in the background, soon after each change.
    void awaitSavedHistory() {
        ASSERT_TRUE(testing::waitUntil([this] {
            const auto saved = loadHistory(FilePath(home / historyFile));
            return saved && *saved == model->cleanupHistory();
        }));
    }

    /// A removal shows once it is written. The id is copied, as it may be that of an entry that goes.
    void removeEntry(const QUuid itemID) {
        model->removeHistoryRecord(itemID);
        ASSERT_TRUE(testing::waitUntil([&] {
            return std::ranges::none_of(model->cleanupHistory(), [&](const CleanupBatch& batch) {
                return std::ranges::any_of(batch.items,
                                           [&](const CleanupItem& item) { return item.id == itemID; });
            });
        }));
    }

    void clearHistory() {
        model->clearCleanupHistory();
        ASSERT_TRUE(testing::waitUntil([this] { return model->cleanupHistory().empty(); }));
    }

    [[nodiscard]] bool exists(std::string_view name) const { return std::filesystem::exists(files / name); }
    [[nodiscard]] FilePath url(std::string_view name) const { return FilePath(files / name); }

    static constexpr std::string_view historyFile = ".local/share/Korvane/cleanup-history.json";
    static constexpr std::string_view exclusionsFile = ".local/share/Korvane/excluded-folders.json";

    testing::TempHome home;
    testing::TempFolder files;
    testing::ScriptedDialogs dialogs;
    testing::RecordingWorkspace workspace;
    std::unique_ptr<FinderModel> model;
};

} // namespace korvane::model
