#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

namespace korvane::model {

/// A file's position in its scan: the number by which the engine knows it.
using FileID = std::size_t;

/// A set of file numbers, visited in ascending order. The numbers of a scan are dense, so it is one bit for
/// each: copying or comparing the selection of a very large scan takes microseconds.
class FileSet {
public:
    class Iterator {
    public:
        using value_type = FileID;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::forward_iterator_tag;

        Iterator() = default;
        Iterator(const FileSet* set, FileID from) : set_(set), id_(set->firstFrom(from)) {}

        FileID operator*() const { return id_; }
        Iterator& operator++() { return *this = Iterator(set_, id_ + 1); }
        Iterator operator++(int) { return std::exchange(*this, Iterator(set_, id_ + 1)); }
        friend bool operator==(const Iterator&, const Iterator&) = default;

    private:
        const FileSet* set_ = nullptr;
        FileID id_ = 0;
    };
    using value_type = FileID;
    using const_iterator = Iterator;

    FileSet() = default;
    FileSet(std::initializer_list<FileID> ids);

    [[nodiscard]] bool contains(FileID id) const { return (word(id / wordBits) & bit(id)) != 0; }
    [[nodiscard]] bool empty() const { return size() == 0; }
    [[nodiscard]] std::size_t size() const;
    [[nodiscard]] Iterator begin() const { return {this, 0}; }
    [[nodiscard]] Iterator end() const { return {this, capacity()}; }

    void insert(FileID id);
    void erase(FileID id);

    /// Union, difference, and the numbers that are in exactly one of the two.
    friend FileSet operator|(const FileSet& first, const FileSet& second);
    friend FileSet operator-(const FileSet& first, const FileSet& second);
    friend FileSet operator^(const FileSet& first, const FileSet& second);
    friend bool operator==(const FileSet& first, const FileSet& second) { return (first ^ second).empty(); }

private:
    using Word = std::uint64_t;
    static constexpr std::size_t wordBits = 64;

    static Word bit(FileID id) { return Word{1} << (id % wordBits); }
    static FileSet combine(const FileSet& first, const FileSet& second, Word (*rule)(Word, Word));
    [[nodiscard]] Word word(std::size_t index) const { return index < words_.size() ? words_[index] : 0; }
    [[nodiscard]] FileID capacity() const { return words_.size() * wordBits; }
    [[nodiscard]] FileID firstFrom(FileID from) const;

    std::vector<Word> words_;
};

} // namespace korvane::model
