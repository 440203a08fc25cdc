/*
 * Turns an integer handle into an EcDict and forwards the call to it. Opening yields the handle, a
 * search then sets the dictionary's current result, and the result, section and list calls read
 * that result until the next search or the close.
 */
#include "dict/ec_dict_exports.h"

#include <cstring>
#include <string>

#include "core/strings.h"
#include "dict/ec_dict.h"
#include "dict/list_controls.h"
#include "dict/related_words.h"

using cvn::dict::EcDict;
using cvn::dict::ecDictFromHandle;

// The free handle is checked first, so a full table opens no files. A given workBuffer is kept by
// pointer and must outlive the handle; with null the dictionary allocates its own.
CVN_EXPORT int CVN_STDCALL vcEcDict_Open(const char* indexPath, const char* textPath, char* workBuffer) {
    if (!cvn::dict::ecDictFreeHandleExists()) return -1;
    auto dict = EcDict::open(indexPath, textPath, workBuffer);
    if (!dict) return -1;
    return cvn::dict::ecDictAdopt(std::move(dict));
}

CVN_EXPORT void CVN_STDCALL vcEcDict_Close(int handle) { cvn::dict::ecDictRelease(handle); }

// Returns 1 or -1; how the word matched is told by the search code: 1 as spelled, 2 through a
// removed ending ("liked" found as "like"), 3 for the nearest entry.
CVN_EXPORT int CVN_STDCALL vcEcDict_Search(int handle, char* word, int useWordForms, int acceptNearest) {
    EcDict* dict = ecDictFromHandle(handle);
    return dict ? dict->search(word, useWordForms != 0, acceptNearest != 0) : -1;
}

CVN_EXPORT int CVN_STDCALL vcEcDict_GetSeachResult(int handle) {
    EcDict* dict = ecDictFromHandle(handle);
    return dict ? dict->searchCode() : -1;
}

CVN_EXPORT int CVN_STDCALL vcEcDict_GetWordGrade(int handle) {
    EcDict* dict = ecDictFromHandle(handle);
    return dict ? dict->grade() : -1;
}

CVN_EXPORT void CVN_STDCALL vcEcDict_GetResultWord(int handle, char* out) {
    if (EcDict* dict = ecDictFromHandle(handle)) {
        dict->resultWord(out);
    } else if (out) {
        out[0] = '\0';
    }
}

CVN_EXPORT void CVN_STDCALL vcEcDict_GetMeanOrPron(int handle, char* meaning, char* phonetics) {
    if (EcDict* dict = ecDictFromHandle(handle)) {
        dict->meaningAndPhonetics(meaning, phonetics);
        return;
    }
    if (meaning) meaning[0] = '\0';
    if (phonetics) phonetics[0] = '\0';
}

CVN_EXPORT int CVN_STDCALL vcEcDict_GetWordByNo(int handle, int number, char* out) {
    EcDict* dict = ecDictFromHandle(handle);
    if (!dict) {
        if (out) out[0] = '\0';
        return -1;
    }
    return dict->wordByNumber(number, out);
}

CVN_EXPORT int CVN_STDCALL vcEcDict_GetDetailLength(int handle, int section) {
    EcDict* dict = ecDictFromHandle(handle);
    return dict ? dict->detailLength(section) : -1;
}

CVN_EXPORT void CVN_STDCALL vcEcDict_GetDetailLengthArray(int handle, std::int32_t* lengths) {
    if (EcDict* dict = ecDictFromHandle(handle)) dict->detailLengths(lengths);
}

// A caller's buffer needs the sum of all section lengths plus 1: lengths 100 and 20 with the rest
// 0 take 121 bytes. With null the text goes to the work buffer, cut to its size.
CVN_EXPORT int CVN_STDCALL vcEcDict_GetAllDetails(int handle, char* buffer) {
    EcDict* dict = ecDictFromHandle(handle);
    if (!dict) {
        if (buffer) buffer[0] = '\0';
        return -1;
    }
    return dict->allDetails(buffer);
}

CVN_EXPORT int CVN_STDCALL vcEcDict_GetOneDetail(int handle, char* buffer, int section) {
    EcDict* dict = ecDictFromHandle(handle);
    if (!dict) {
        if (buffer) buffer[0] = '\0';
        return -1;
    }
    return dict->oneDetail(buffer, section);
}

// Neighbours are taken around the index file's read position, so call this right after a search,
// before a scan or a lookup by number moves it.
CVN_EXPORT int CVN_STDCALL vcEcDict_FillListWithEnglish(int handle, int listBox) {
    EcDict* dict = ecDictFromHandle(handle);
    if (!dict) return -1;
    return dict->neighbours([&](const std::string& headword) { cvn::dict::addListString(listBox, headword); });
}

CVN_EXPORT void CVN_STDCALL vcEcDict_FillRelatedWordList(int handle, int synonymList, int antonymList) {
    EcDict* dict = ecDictFromHandle(handle);
    if (!dict || !dict->hasResult()) return;
    // Null sends the section to the work buffer, replacing its contents. The view below points
    // into that buffer, so no other text may be read until the lists are filled.
    const int length = dict->oneDetail(nullptr, cvn::dict::kRelatedWords);
    if (length <= 0) return;
    cvn::dict::fillRelatedWordLists(std::string_view(dict->workBuffer(), static_cast<std::size_t>(length)),
                                    synonymList, antonymList);
}
