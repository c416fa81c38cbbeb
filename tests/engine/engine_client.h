#pragma once

#include "support/temp_folder.h"

#include <korvane/engine.h>

#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvane::testing {

using Paths = std::vector<std::string>;
using Sets = std::vector<Paths>;
/// Each is a path and a message.
using Issues = std::vector<std::pair<std::string, std::string>>;
/// Each is `done` and `total`.
using Questions = std::vector<std::pair<std::size_t, std::size_t>>;

inline const std::string changedSinceScan = "The file or its location changed since the scan.";
inline const std::string noSuchFile = "No such file or directory (os error 2)";
inline const std::string permissionDenied = "Permission denied (os error 13)";

/// A caller of the C interface with a folder of its own. It notes what each call tells it, with the paths
/// relative to that folder, and checks that no call leaves a descriptor open.
class EngineClient {
public:
    enum class Mode { SameName, SameSize, EveryFile };

    /// Each call starts with empty `issues` and `questions`. The first two answer whether they ran to the
    /// end.
    bool scan(Mode mode = Mode::SameSize) { return scan({folder.path()}, mode); }
    bool scan(const Paths& roots, Mode mode = Mode::SameSize);
    bool compare();
    std::size_t trash(const std::vector<DFChoice>& choices);

    [[nodiscard]] std::size_t numberOf(const std::string& path) const;
    [[nodiscard]] DFChoice choice(const std::string& file, const std::string& keeper) const;

    TempFolder folder;

    std::function<bool(const std::string& path)> skip = [](const std::string&) { return false; };
    /// Asked after the question has been added to `questions`.
    std::function<bool()> goOn = [] { return true; };
    std::function<bool(const std::string& path)> move = [](const std::string&) { return true; };
    /// False while another thread of the test opens files too.
    bool countsDescriptors = true;

    Paths files;
    std::vector<std::size_t> groups;
    Paths filtered; ///< Folders end in a slash.
    Sets sets;
    Paths handedToTrash;
    /// Whether each file handed to the Trash had changed since its proof began, asked once `move` returns.
    std::vector<bool> changedWhenMoved;
    Issues issues;
    Questions questions;

private:
    template <typename Call>
    auto observe(Call call);
    static void onIssue(void* context, const char* path, const char* message);
    static bool onProgress(void* context, std::size_t done, std::size_t total);
    [[nodiscard]] std::string relative(std::string path) const;

    std::unique_ptr<DFScan, decltype(&df_free)> handle_{nullptr, df_free};
};

/// Writes other contents into a file and puts its modification time back.
void editUnnoticed(const std::string& path, std::string_view contents);

/// False where the file system has no extended attributes.
bool setResourceFork(const std::string& path, std::string_view contents);

} // namespace korvane::testing
