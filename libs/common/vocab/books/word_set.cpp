/*
 * Keeps sorted word collections in one static slot table; each call turns the caller's slot number
 * into its set first, and adding or asking without one does nothing or gives 0.
 */
#include "vocab/books/word_set.h"

#include <array>
#include <memory>
#include <set>
#include <string>

#include "core/slot_table.h"

namespace {

// A multiset ordered byte by byte (unsigned), so "Apple" and "apple" differ;
// a word added twice is held twice.
using CWordMSet = std::multiset<std::string>;

hxcomm::SlotTable<CWordMSet, 29>& sets() {
    static hxcomm::SlotTable<CWordMSet, 29> table;
    return table;
}

CWordMSet* setFor(int slot) {
    return sets().get(slot);
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcCWordMSet_New() {
    return sets().hasFree() ? sets().adopt(std::make_unique<CWordMSet>()) : 0;
}

CVN_EXPORT void CVN_STDCALL vcCWordMSet_AddWord(int slot, const char* word) {
    // The upper_bound hint puts a repeated word right after its equals.
    if (CWordMSet* set = setFor(slot); set && word) set->insert(set->upper_bound(word), word);
}

CVN_EXPORT int CVN_STDCALL vcCWordMSet_IsWordExists(int slot, const char* word) {
    const CWordMSet* set = setFor(slot);
    if (!set || !word) return 0;
    // lower_bound gives the first word not below the one asked for: with only "apple" held, "app"
    // lands on it and the comparison gives 0.
    const auto found = set->lower_bound(word);
    return found != set->end() && *found == word ? 1 : 0;
}

CVN_EXPORT void CVN_STDCALL vcCWordMSet_Delete(int slot) {
    sets().release(slot);
}
