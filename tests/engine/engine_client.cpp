/*
 * Turns the engine's C callbacks into plain records that tests can compare. Each public call
 * passes the object itself as the context, and captureless lambdas or static functions find it
 * again and append to its lists. Scan keeps the engine's handle, which compare and trash then use,
 * so a scan has to come first. All three go through one wrapper that empties the issues and
 * questions and checks for descriptors left open.
 */
#include "engine_client.h"

#include <sys/xattr.h>

#include <algorithm>
#include <fstream>
#include <span>

namespace korvane::testing {
namespace {

namespace fs = std::filesystem;

EngineClient& client(void* context) {
    return *static_cast<EngineClient*>(context);
}

// The iterator holds a descriptor of its own while it counts. That adds one to both counts, so
// comparing them still works.
std::ptrdiff_t openDescriptors() {
    return std::distance(fs::directory_iterator("/proc/self/fd"), {});
}

} // namespace

template <typename Call>
auto EngineClient::observe(Call call) {
    issues.clear();
    questions.clear();
    const auto before = openDescriptors();
    const auto result = call();
    // The first condition ends the test early, so the descriptors are not counted again when
    // another thread may be opening files.
    EXPECT_TRUE(!countsDescriptors || openDescriptors() == before);
    return result;
}

bool EngineClient::scan(const Paths& roots, Mode mode) {
    const auto onFile = [](void* context, size_t index, size_t group, const char* path, uint64_t, int64_t) {
        EngineClient& self = client(context);
        // Files must arrive in the order of their numbers. The comparison and the choices rely on
        // it, because they use a position in `files` as the engine's number.
        EXPECT_EQ(index, self.files.size());
        self.files.push_back(self.relative(path));
        self.groups.push_back(group);
    };
    const auto onFilter = [](void* context, const char* path, bool isDirectory) {
        EngineClient& self = client(context);
        // The slash is added before `skip` is asked, so a test can tell folders from files by the
        // path alone.
        self.filtered.push_back(self.relative(path) + (isDirectory ? "/" : ""));
        return self.skip(self.filtered.back());
    };
    // The pointers refer to the strings in `roots`, which outlive the call.
    std::vector<const char*> strings;
    std::ranges::transform(roots, std::back_inserter(strings), &std::string::c_str);
    files.clear();
    groups.clear();
    filtered.clear();
    // The new scan is made before reset frees the old one, so the old handle exists during both
    // counts of descriptors and does not disturb them.
    handle_.reset(observe([&] {
        // With `all_files`, the other flag has to be ignored.
        return df_scan_roots(strings.data(), strings.size(), mode != Mode::SameSize, mode == Mode::EveryFile,
                             this, onFile, onIssue, onFilter, onProgress);
    }));
    return handle_ != nullptr;
}

bool EngineClient::compare() {
    const auto onSet = [](void* context, const size_t* numbers, size_t count) {
        EngineClient& self = client(context);
        Paths& set = self.sets.emplace_back();
        for (const std::size_t number : std::span(numbers, count)) {
            set.push_back(self.files.at(number));
        }
    };
    sets.clear();
    return observe([&] { return df_check_contents(handle_.get(), this, onSet, onIssue, onProgress); });
}

std::size_t EngineClient::trash(const std::vector<DFChoice>& choices) {
    const auto onTrash = [](void* context, const char* path, const DFRecordedFile* recorded) {
        EngineClient& self = client(context);
        self.handedToTrash.push_back(self.relative(path));
        const bool moved = self.move(self.handedToTrash.back());
        // Asked after `move`, so a test can alter the file inside `move` and see whether the
        // engine notices.
        self.changedWhenMoved.push_back(recorded->changed_since_proof(recorded));
        return moved;
    };
    handedToTrash.clear();
    changedWhenMoved.clear();
    return observe([&] {
        return df_trash_selected(handle_.get(), choices.data(), choices.size(), this, onTrash, onIssue);
    });
}

std::size_t EngineClient::numberOf(const std::string& path) const {
    const auto found = std::ranges::find(files, path);
    // The failed expectation does not stop the function. A path that was not recorded gives
    // files.size(), one past the last valid number.
    EXPECT_NE(found, files.end()) << path << " was not recorded";
    return found - files.begin();
}

DFChoice EngineClient::choice(const std::string& file, const std::string& keeper) const {
    return {numberOf(file), numberOf(keeper)};
}

void EngineClient::onIssue(void* context, const char* path, const char* message) {
    EngineClient& self = client(context);
    self.issues.emplace_back(self.relative(path), message);
}

bool EngineClient::onProgress(void* context, std::size_t done, std::size_t total) {
    // Recorded first, so questions.size() inside `goOn` is the number of the question being asked,
    // starting at 1.
    client(context).questions.emplace_back(done, total);
    return client(context).goOn();
}

std::string EngineClient::relative(std::string path) const {
    // The comparison includes the slash. The folder itself, a sibling with a longer name and paths
    // elsewhere therefore stay as they are.
    return path.starts_with(folder / "") ? path.substr(folder.path().size() + 1) : path;
}

void editUnnoticed(const std::string& path, std::string_view contents) {
    const auto modified = fs::last_write_time(path);
    // The temporary stream is closed at the end of this statement. The time must be put back after
    // that, because writing the contents would set it again.
    std::ofstream(path, std::ios::binary) << contents;
    fs::last_write_time(path, modified);
}

bool setResourceFork(const std::string& path, std::string_view contents) {
    // Flags of 0 create the attribute or replace it. Empty contents still create one, with a value
    // of length zero.
    return setxattr(path.c_str(), "user.com.apple.ResourceFork", contents.data(), contents.size(), 0) == 0;
}

} // namespace korvane::testing
