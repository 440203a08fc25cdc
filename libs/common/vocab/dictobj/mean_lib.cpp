// Looking words up in a meaning library.
#include "vocab/dictobj/mean_lib.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/files.h"
#include "platform/paths.h"
#include "vocab/dictobj/dict_files.h"
#include "vocab/scramble_tables.h"

namespace {

constexpr int kRecordSize = 96;
constexpr std::size_t kWordField = 32;
constexpr std::size_t kMeaningField = 64;

// The NUL-ended string at `at` within a field that ends at `limit`.
std::string fieldString(const std::uint8_t* record, std::size_t at, std::size_t limit) {
    // The search for the NUL stops at the limit, so a string that fills its field is returned
    // whole and never runs into the next one; a start at or past the limit gives an empty string.
    const char* text = reinterpret_cast<const char*>(record) + at;
    return at < limit ? std::string(text, strnlen(text, limit - at)) : std::string();
}

}  // namespace

CVN_EXPORT int CVN_STDCALL vcCmOpenMeanLib(MeanLib* library, const char* path) {
    if (!library) return -1;
    cvn::vocab::copyPath(library->path, sizeof library->path, path);
    // The path is opened as given, not from the copy kept in the object, whose size is limited.
    library->file = path ? platform::paths::openFile(path, "rb") : nullptr;
    return library->file ? 1 : -1;
}

CVN_EXPORT int CVN_STDCALL vcCmGetMeanLibMeanAndPron(MeanLib* library, const char* word, char* meaning,
                                                     char* phonetic) {
    // Both outputs are emptied before any check, so each failure below leaves empty strings and no
    // old result.
    if (meaning) meaning[0] = '\0';
    if (phonetic) phonetic[0] = '\0';
    if (!library || !library->file || !word) return -1;
    const long offset =
        SearchSortedRecordFile(library->file, word, kRecordSize, static_cast<int>(kWordField));
    std::uint8_t* r = library->record;
    if (offset < 0 || std::fseek(library->file, offset, SEEK_SET) != 0 ||
        std::fread(r, 1, kRecordSize, library->file) != kRecordSize)
        return -1;
    // Everything after the word's NUL is scrambled by file position.
    const std::size_t wordLength = strnlen(reinterpret_cast<const char*>(r), kWordField);
    // For "both" this is 5: the word and its NUL stay as read and the other 91 bytes are
    // unscrambled. The table position is that of the byte in the file, so the record's offset has
    // to be added.
    const std::size_t from = std::min<std::size_t>(wordLength + 1, kRecordSize);
    cvn::vocab::scrambleWithTable(cvn::vocab::kMeanLibTable, r + from, kRecordSize - from,
                                  offset + static_cast<long>(from));

    const std::string mean = fieldString(r, kWordField, kRecordSize);
    // The phonetic is first looked for after the word's NUL, inside the word's 32 bytes. If there
    // is none, it is taken after the meaning's NUL: for the 7 bytes of "m. both" that is 32 + 7 +
    // 1 = 40. The size check makes sure that the 64-byte field still has a byte there.
    std::string pron = fieldString(r, wordLength + 1, kWordField);
    if (pron.empty() && mean.size() + 1 < kMeaningField)
        pron = fieldString(r, kWordField + mean.size() + 1, kRecordSize);
    // A found word without a phonetic answers "[]", while a word that is not found leaves the
    // output empty.
    if (pron.empty()) pron = "[]";
    if (phonetic) cvn::vocab::copyOut(phonetic, pron);
    return meaning ? cvn::vocab::copyOut(meaning, mean) : 1;
}

CVN_EXPORT int CVN_STDCALL vcCmGetMeanLibMean(MeanLib* library, const char* word, char* meaning) {
    return vcCmGetMeanLibMeanAndPron(library, word, meaning, nullptr);
}

CVN_EXPORT void CVN_STDCALL vcCmCloseMeanLib(MeanLib* library) {
    if (!library) return;
    if (library->file) std::fclose(library->file);
    // Lookups test this pointer, so after closing they answer -1, and a second close does nothing.
    library->file = nullptr;
}
