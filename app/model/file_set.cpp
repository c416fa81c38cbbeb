/*
 * Keeps the set as 64-bit words, where number n is bit n % 64 of word n / 64. Inserting adds words
 * as needed and erasing leaves their count alone, so equal sets may differ in length; words past
 * the end read as zero, which lets such sets be combined and compared.
 */
#include "model/file_set.h"

#include <algorithm>
#include <bit>

namespace korvane::model {

FileSet::FileSet(std::initializer_list<FileID> ids) {
    for (const FileID id : ids) {
        insert(id);
    }
}

std::size_t FileSet::size() const {
    std::size_t count = 0;
    for (const Word bits : words_) {
        count += std::popcount(bits);
    }
    return count;
}

void FileSet::insert(FileID id) {
    if (id >= capacity()) {
        // Inserting 130 into an empty set makes three words, enough for 0 to 191.
        words_.resize(id / wordBits + 1);
    }
    words_[id / wordBits] |= bit(id);
}

void FileSet::erase(FileID id) {
    if (id < capacity()) {
        words_[id / wordBits] &= ~bit(id);
    }
}

FileID FileSet::firstFrom(FileID from) const {
    // Steps to the start of the next word: from 70 it adds 58 and reaches 128.
    for (; from < capacity(); from += wordBits - from % wordBits) {
        // The shift drops the numbers below `from`.
        if (const Word rest = words_[from / wordBits] >> (from % wordBits); rest != 0) {
            return from + std::countr_zero(rest);
        }
    }
    // The same value as in `end()`, which stops an iteration.
    return capacity();
}

FileSet FileSet::combine(const FileSet& first, const FileSet& second, Word (*rule)(Word, Word)) {
    FileSet result;
    result.words_.resize(std::max(first.words_.size(), second.words_.size()));
    for (std::size_t index = 0; index < result.words_.size(); ++index) {
        result.words_[index] = rule(first.word(index), second.word(index));
    }
    return result;
}

FileSet operator|(const FileSet& first, const FileSet& second) {
    return FileSet::combine(first, second, [](auto a, auto b) { return a | b; });
}

FileSet operator-(const FileSet& first, const FileSet& second) {
    return FileSet::combine(first, second, [](auto a, auto b) { return a & ~b; });
}

FileSet operator^(const FileSet& first, const FileSet& second) {
    return FileSet::combine(first, second, [](auto a, auto b) { return a ^ b; });
}

} // namespace korvane::model
