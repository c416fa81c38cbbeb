/*
 * Gives a test its own folder and its own environment variables for the length of a scope. In both
 * cases the constructor makes the change and the destructor undoes it, so nested changes of one
 * variable unwind in reverse order to the first value.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace korvane::testing {
namespace {

namespace fs = std::filesystem;

void setVariable(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name.c_str(), value->c_str(), 1);
    } else {
        unsetenv(name.c_str());
    }
}

} // namespace

// The temporary folder is made canonical before the name is added, as the new folder does not
// exist yet. mkdtemp then fills in the six X in place.
TempFolder::TempFolder() : path_(fs::canonical(fs::temp_directory_path()) / "korvane-XXXXXX") {
    if (mkdtemp(path_.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), path_);
    }
}

TempFolder::~TempFolder() {
    // A test may have locked folders that could not be emptied otherwise.
    std::error_code ignored;
    // The walk enters a folder on the increment, so the permissions added in the body come just in
    // time for a locked one. symlink_status keeps links from being followed to folders elsewhere.
    for (fs::recursive_directory_iterator entry(path_, ignored), end; entry != end;
         entry.increment(ignored)) {
        if (fs::is_directory(entry->symlink_status(ignored))) {
            fs::permissions(*entry, fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    fs::remove_all(path_, ignored);
}

std::string TempFolder::operator/(std::string_view relative) const {
    return (path_ + '/').append(relative);
}

std::string TempFolder::write(std::string_view relative, std::string_view contents) const {
    const fs::path file = *this / relative;
    fs::create_directories(file.parent_path());
    std::ofstream stream;
    // A failed open or write throws from here on. The flush brings a late write error out here, as
    // the stream's destructor would swallow it.
    stream.exceptions(std::ios::failbit | std::ios::badbit);
    stream.open(file, std::ios::binary);
    stream << contents << std::flush;
    return file;
}

std::string TempFolder::makeFolder(std::string_view relative) const {
    std::string folder = *this / relative;
    fs::create_directories(folder);
    return folder;
}

std::string readFile(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        throw std::system_error(errno, std::generic_category(), path);
    }
    return {std::istreambuf_iterator<char>(stream), {}};
}

ScopedVariable::ScopedVariable(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
    // The value is copied at once, since setenv may invalidate what getenv returned. A variable
    // that was not set leaves `previous_` without a value, so it is unset again, not set to an
    // empty string.
    if (const char* previous = std::getenv(name_.c_str())) {
        previous_ = previous;
    }
    setVariable(name_, value);
}

ScopedVariable::~ScopedVariable() {
    setVariable(name_, previous_);
}

} // namespace korvane::testing
