// State that cannot be changed without its observers being told.
#pragma once

#include <cstdint>
#include <deque>
#include <utility>

namespace korvane::model {

/// Emits the signals of an owner's properties, each followed by the owner's `changed()`.
template <typename Owner>
class Publisher {
public:
    using Signal = void (Owner::*)();

    /// While one of these lives, signals wait; they are emitted in order when the last one goes.
    class [[nodiscard]] Transaction {
    public:
        explicit Transaction(Publisher& publisher) : publisher_(publisher) { ++publisher_.transactions_; }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        ~Transaction() {
            --publisher_.transactions_;
            publisher_.flush();
        }

    private:
        Publisher& publisher_;
    };

    explicit Publisher(Owner& owner) : owner_(owner) {}

    Transaction transaction() { return Transaction(*this); }

    void announce(Signal signal) {
        waiting_.push_back(signal);
        flush();
    }

private:
    void flush() {
        while (transactions_ == 0 && !waiting_.empty()) {
            const Signal signal = waiting_.front();
            waiting_.pop_front();
            (owner_.*signal)();
            owner_.changed();
        }
    }

    Owner& owner_;
    int transactions_ = 0;
    std::deque<Signal> waiting_;
};

/// One property. It reads like a pointer to a constant, and announces every assignment, equal or not.
template <typename Owner, typename T>
class PublishedProperty {
public:
    PublishedProperty(Publisher<Owner>& publisher, typename Publisher<Owner>::Signal signal, T initial = {})
        : publisher_(publisher), signal_(signal), value_(std::move(initial)) {}

    const T& operator*() const { return value_; }
    const T* operator->() const { return &value_; }

    PublishedProperty& operator=(T value) {
        modify([&](T& stored) { stored = std::move(value); });
        return *this;
    }

    /// Changes the value in place, as one assignment.
    void modify(auto change) {
        change(value_);
        ++revision_;
        publisher_.announce(signal_);
    }

    /// Grows with each assignment, so that what is derived from the value can tell when it is out of date.
    [[nodiscard]] std::uint64_t revision() const { return revision_; }

private:
    Publisher<Owner>& publisher_;
    typename Publisher<Owner>::Signal signal_;
    T value_;
    std::uint64_t revision_ = 0;
};

} // namespace korvane::model
