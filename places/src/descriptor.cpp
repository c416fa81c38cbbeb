/*
 * Repeats reads until the buffer is full or the file ends, so a short count means end of file.
 */
#include <korvane/descriptor.h>

#include <cerrno>

namespace korvane {

std::expected<std::size_t, std::error_code> Descriptor::read_fully(std::span<char> buffer) const {
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        const ssize_t count = ::read(number_, buffer.data() + filled, buffer.size() - filled);
        if (count == 0) {
            break;
        }
        // EINTR matches neither branch, so an interrupted read is simply tried again.
        if (count > 0) {
            filled += count;
        } else if (errno != EINTR) {
            return std::unexpected(std::error_code(errno, std::generic_category()));
        }
    }
    return filled;
}

} // namespace korvane
