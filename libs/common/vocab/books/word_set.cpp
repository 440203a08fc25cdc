#include "vocab/books/word_set.h"

#include <array>
#include <memory>
#include <set>
#include <string>

namespace {

// A multiset ordered byte by byte (unsigned), so "Apple" and "apple" differ;
// a word added twice is held twice.
using CWordMSet = std::multiset<std::string>;

constexpr int kSlots = 30;  // slot 0 is never used

std::array<std::unique_ptr<CWordMSet>, kSlots>& sets() {
    static std::array<std::unique_ptr<CWordMSet>, kSlots> table;
    return table;
}

CWordMSet* setFor(int slot) {
    return slot >= 1 && slot < kSlots ? sets()[static_cast<std::size_t>(slot)].get() : nullptr;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcCWordMSet_New() {
    for (int slot = 1; slot < kSlots; ++slot) {
        auto& entry = sets()[static_cast<std::size_t>(slot)];
        if (!entry) {
            entry = std::make_unique<CWordMSet>();
            return slot;
        }
    }
    return 0;
}

CVN_EXPORT void CVN_STDCALL vcCWordMSet_AddWord(int slot, const char* word) {
    if (CWordMSet* set = setFor(slot); set && word) set->insert(set->upper_bound(word), word);
}

CVN_EXPORT int CVN_STDCALL vcCWordMSet_IsWordExists(int slot, const char* word) {
    const CWordMSet* set = setFor(slot);
    if (!set || !word) return 0;
    const auto found = set->lower_bound(word);
    return found != set->end() && *found == word ? 1 : 0;
}

CVN_EXPORT void CVN_STDCALL vcCWordMSet_Delete(int slot) {
    if (setFor(slot)) sets()[static_cast<std::size_t>(slot)].reset();
}
