/*
 * Gives callers small slot numbers in place of the common library's dictionary handles, kept in
 * one process-wide table. bcEcDict_Open claims a slot, searching and closing turn it back into a
 * handle through dictionaryHandleOfSlot, and closing frees it for reuse. A search leaves its
 * result with the handle, from where it is fetched and cut to the callers' buffer sizes.
 */
#include "dict_slots.h"

#include <array>
#include <string>

#include "dict/ec_dict_exports.h"
#include "lexpad_exports.h"
#include "platform/codepage.h"

namespace lexpad {
namespace {

// Opening accepts only handles from 1 up, so -1 can mark a free slot and never match a stored
// handle.
constexpr int kFree = -1;
// Buffer sizes the callers pass (the practice dialogs give 100 bytes for the phonetics).
constexpr std::size_t kPhoneticsSize = 100;
constexpr std::size_t kWordSize = 64;
constexpr std::size_t kMeaningSize = 6000;

std::array<int, 19>& slotTable() {
    static std::array<int, 19> table = [] {
        std::array<int, 19> t;
        t.fill(kFree);
        return t;
    }();
    return table;
}

void copyOut(char* buffer, std::size_t size, std::string_view text) {
    if (buffer) platform::codepage::copyToBuffer(buffer, size, text);
}

}  // namespace

// Slots count from 1 and the array from 0: slot 19 reads element 18, while 0 and 20 give kFree.
int dictionaryHandleOfSlot(int slot) {
    if (slot < 1 || slot > static_cast<int>(slotTable().size())) return kFree;
    return slotTable()[static_cast<std::size_t>(slot - 1)];
}

}  // namespace lexpad

using lexpad::dictionaryHandleOfSlot;

// Takes the lowest free slot and fills it only after the dictionary has opened, so a failed open
// uses up nothing. With all slots taken it returns -1 without opening.
CVN_EXPORT int CVN_STDCALL bcEcDict_Open(const char* indexPath, const char* dataPath) {
    auto& table = lexpad::slotTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] != lexpad::kFree) continue;
        const int handle = vcEcDict_Open(indexPath, dataPath, nullptr);
        if (handle < 1) return -1;
        table[i] = handle;
        return static_cast<int>(i + 1);
    }
    return -1;
}

// Closing a free or out-of-range slot does nothing and also returns 0; the lookup has checked the
// range before the table is indexed.
CVN_EXPORT int CVN_STDCALL bcEcDict_Close(int slot) {
    const int handle = dictionaryHandleOfSlot(slot);
    if (handle == lexpad::kFree) return 0;
    vcEcDict_Close(handle);
    lexpad::slotTable()[static_cast<std::size_t>(slot - 1)] = lexpad::kFree;
    return 0;
}

CVN_EXPORT int CVN_STDCALL bcEcDict_Search(int slot, char* word, char* phonetics, char* meaning, char* resultWord,
                                           int useWordForms) {
    const int handle = dictionaryHandleOfSlot(slot);
    if (handle == lexpad::kFree || !word) {
        // No dictionary behind the slot (none installed, or closed): not found, empty outputs.
        lexpad::copyOut(phonetics, lexpad::kPhoneticsSize, "");
        lexpad::copyOut(meaning, lexpad::kMeaningSize, "");
        lexpad::copyOut(resultWord, lexpad::kWordSize, "");
        return -1;
    }
    // Only the low byte of the flag counts, so 256 acts as 0.
    const int found = vcEcDict_Search(handle, word, useWordForms & 0xFF, 0);
    // A miss still fills the outputs: empty meaning, "[]" as phonetics and the searched word
    // itself as the result word.
    if (found != 1) {
        lexpad::copyOut(meaning, lexpad::kMeaningSize, "");
        lexpad::copyOut(phonetics, lexpad::kPhoneticsSize, "[]");
        lexpad::copyOut(resultWord, lexpad::kWordSize, platform::codepage::fromC(word));
        return -1;
    }
    // The dictionary writes whole sections; the caller's buffers get what fits.
    std::string fullMeaning(lexpad::kMeaningSize, '\0');
    std::string fullPhonetics(lexpad::kMeaningSize, '\0');
    vcEcDict_GetMeanOrPron(handle, fullMeaning.data(), fullPhonetics.data());
    // c_str() ends the text at its first zero byte, leaving out the string's zero padding.
    lexpad::copyOut(meaning, lexpad::kMeaningSize, fullMeaning.c_str());
    lexpad::copyOut(phonetics, lexpad::kPhoneticsSize, fullPhonetics.c_str());
    char headword[lexpad::kWordSize];
    vcEcDict_GetResultWord(handle, headword);
    lexpad::copyOut(resultWord, lexpad::kWordSize, headword);
    return found;
}
