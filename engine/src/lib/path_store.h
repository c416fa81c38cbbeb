#pragma once

#include <memory>
#include <memory_resource>
#include <string>

namespace korvane::engine {

/// Holds paths back to back. With a million files, a `std::string` for each would cost half as much again.
class PathStore {
public:
    /// The copy ends in a NUL and stays where it is for as long as the store lives, also when that is moved.
    [[nodiscard]] const char* keep(const std::string& path) {
        auto* copy = static_cast<char*>(memory_->allocate(path.size() + 1, alignof(char)));
        return std::char_traits<char>::copy(copy, path.c_str(), path.size() + 1);
    }

private:
    std::unique_ptr<std::pmr::monotonic_buffer_resource> memory_ =
        std::make_unique<std::pmr::monotonic_buffer_resource>(std::pmr::new_delete_resource());
};

} // namespace korvane::engine
