#pragma once

#include <unistd.h>

#include <cstddef>
#include <expected>
#include <span>
#include <system_error>
#include <utility>

namespace korvane {

/// Owns one file descriptor. It is false when it holds none, as after a failed `open`.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int number) : number_(number) {}
    Descriptor(Descriptor&& other) noexcept : number_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(number_, other.number_);
        return *this;
    }
    ~Descriptor() {
        if (number_ >= 0) {
            ::close(number_);
        }
    }

    explicit operator bool() const { return number_ >= 0; }
    [[nodiscard]] int get() const { return number_; }
    [[nodiscard]] int release() { return std::exchange(number_, -1); }

    /// Reads until the buffer is full or the file ends, and returns how many bytes that gave.
    [[nodiscard]] std::expected<std::size_t, std::error_code> read_fully(std::span<char> buffer) const;

private:
    int number_ = -1;
};

} // namespace korvane
