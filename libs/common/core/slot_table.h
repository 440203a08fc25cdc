// The numbered slots (1..Count) through which callers of the libraries' exports
// reach an object they opened: question banks, schedulers, word sets, word
// books, sound centres, digests, dictionaries, English text files and the
// sentence-book library's book slots. A slot outside the range or not in use
// is reported as such, never followed.
#pragma once

#include <array>
#include <memory>

namespace hxcomm {

template <typename T, int Count = 9>
class SlotTable {
public:
    // Null for a number outside 1..Count or a free slot.
    T* get(int slot) const { return slot >= 1 && slot <= Count ? slots_[slot - 1].get() : nullptr; }
    bool hasFree() const { return freeIndex() >= 0; }
    // The lowest free slot number, or -1 when all are in use.
    int adopt(std::unique_ptr<T> item) {
        const int i = freeIndex();
        if (i < 0 || !item) return -1;
        slots_[i] = std::move(item);
        return i + 1;
    }
    // False when the slot was not in use.
    bool release(int slot) {
        if (!get(slot)) return false;
        slots_[slot - 1].reset();
        return true;
    }

private:
    int freeIndex() const {
        for (int i = 0; i < Count; ++i)
            if (!slots_[i]) return i;
        return -1;
    }
    std::array<std::unique_ptr<T>, Count> slots_;
};

}  // namespace hxcomm
