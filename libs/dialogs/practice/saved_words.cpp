/*
 * Brings what the learner saved in the pop-up dictionary into the sentence record and the
 * notebook. Both handlers fetch the saved word from the dictionary, change the record in memory
 * and then write it back under its sentence number. toggleMarks does the same for marks set
 * directly in the dialog, without the dictionary or the notebook. Callers pass setsChangedFlag to
 * have the library's sentenceChanged raised as well.
 */
#include "saved_words.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "library_state.h"
#include "notebook_exports.h"
#include "platform/paths.h"
#include "popup_exports.h"
#include "practice_session.h"

namespace lexpad {

std::string notebookSourceOf(NotebookSource kind, int sentenceNumber) {
    char digits[16];
    // Zero padding gives a fixed width: sentence 42 becomes "0000000042". Sixteen bytes hold any
    // int with its sign and the terminator.
    std::snprintf(digits, sizeof digits, "%010d", sentenceNumber);
    return (kind == NotebookSource::Host ? "#" + libraryState().applicationName : std::string("#qvt")) +
           digits;
}

std::string notebookExtraOf(const CSentence& record) {
    return "\x06" + record.GetPureEnglish() + "\x07" + record.Chinese();
}

bool handleWordSaved(CSentence& record, int sentenceNumber, const ClickedWord& word, NotebookSource source,
                     bool setsChangedFlag) {
    char saved[100] = {}, meaning[400] = {}, phonetics[100] = {};
    bcDictDll_GetSavedWord(saved, meaning, phonetics);
    bool changed = false;
    // Without a valid clicked word there is nothing to mark, but the saved word still goes into
    // the notebook below.
    if (word.valid()) {
        int marked = 0;
        changed =
            record.ToggleWordMarker(kNewwordOpen, kNewwordClose, word.start, word.length, true, &marked) != 0;
        if (changed) writeSelectedRecord(sentenceNumber, record);
    }
    const std::string folder = libraryState().dataFolder + "notebook";
    std::error_code ec;
    // The error_code form does not throw, and a folder that already exists is no error. A failure
    // is not reported here.
    std::filesystem::create_directories(platform::paths::fromAnsi(folder), ec);
    // The notebook is a pair of files with the same name: the index without an added extension,
    // the data with ".lib".
    const std::string index = folder + "\\" + practiceSession().notebookName;
    const std::string data = index + ".lib";
    const std::string sourceText = notebookSourceOf(source, sentenceNumber);
    const std::string extra = notebookExtraOf(record);
    bcNote_AddWord(index.c_str(), data.c_str(), saved, meaning, phonetics, sourceText.c_str(), extra.c_str(),
                   1);
    // Raised even when the marks did not change; the return value alone tells about the record.
    if (setsChangedFlag) libraryState().sentenceChanged = true;
    return changed;
}

void handleMeaningSaved(CSentence& record, int sentenceNumber, bool setsChangedFlag) {
    char saved[100] = {}, meaning[400] = {};
    bcDictDll_GetSavedWord(saved, meaning, nullptr);
    record.SetWordMean(saved, meaning);
    writeSelectedRecord(sentenceNumber, record);
    if (setsChangedFlag) libraryState().sentenceChanged = true;
}

bool toggleMarks(CSentence& record, int sentenceNumber, const ClickedWord& word, bool keyword) {
    if (!word.valid()) return false;
    int marked = 0;
    const int r = record.ToggleWordMarker(keyword ? kKeywordOpen : kNewwordOpen,
                                          keyword ? kKeywordClose : kNewwordClose, word.start, word.length,
                                          false, &marked);
    // 0 means the record is unchanged, so nothing is written.
    if (r == 0) return false;
    writeSelectedRecord(sentenceNumber, record);
    return true;
}

}  // namespace lexpad
