// The Init and IfSentenceChanged exports of the practice exercises.
#include "library_state.h"
#include "practice_exports.h"
#include "practice_session.h"

namespace {

// Turns the plain C arguments of the Init exports into a SelectionRequest and passes it to
// buildSentenceSelection, whose result goes back to the host unchanged. The fields common to them
// are filled in one place, where a null string becomes an empty one because std::string cannot be
// built from null. Some exports then add a shuffle, a limit or a lowest degree. They share one
// session, so a new Init replaces the selection of the one before, whichever exercise it was for.
lexpad::SelectionRequest requestOf(const char* bookFile, int first, int count, const char* notebookName) {
    lexpad::SelectionRequest r;
    r.bookPath = bookFile ? bookFile : "";
    r.first = first;
    r.count = count;
    r.notebookName = notebookName ? notebookName : "";
    return r;
}

}  // namespace

CVN_EXPORT int CVN_STDCALL bcSpell_Init(const char* bookFile, int first, int count,
                                        const char* notebookName) {
    return lexpad::buildSentenceSelection(requestOf(bookFile, first, count, notebookName));
}

CVN_EXPORT int CVN_STDCALL bcSpell_InitWithSelection(const char* bookFile, int first, int count,
                                                     const char* notebookName, int lowestDegree) {
    lexpad::SelectionRequest r = requestOf(bookFile, first, count, notebookName);
    // Assigning the optional switches the filter on, even with 0; the other Init exports leave it
    // unset and do not filter by degree.
    r.lowestDegree = lowestDegree;
    return lexpad::buildSentenceSelection(r);
}

CVN_EXPORT int CVN_STDCALL bcSpell_InitEx(const char* bookFile, int first, int count, int limit,
                                          const char* notebookName) {
    lexpad::SelectionRequest r = requestOf(bookFile, first, count, notebookName);
    // The range is shuffled before the limit applies, so a count of 50 with a limit of 10 draws
    // ten from the whole range, not from its start.
    r.shuffle = true;
    r.limit = limit;
    return lexpad::buildSentenceSelection(r);
}

CVN_EXPORT int CVN_STDCALL bcShuffleRecite_InitEx(const char* bookFile, int first, int count, int limit,
                                                  const char* notebookName) {
    lexpad::SelectionRequest r = requestOf(bookFile, first, count, notebookName);
    // When the limit equals the count, the sentences stay in book order: 20 of 20 are not
    // shuffled, while 20 of 50 are a random draw.
    r.shuffle = count != limit;
    r.limit = limit;
    return lexpad::buildSentenceSelection(r);
}

CVN_EXPORT int CVN_STDCALL bcSpeak_Init(const char* bookFile, int first, int count,
                                        const char* notebookName) {
    return lexpad::buildSentenceSelection(requestOf(bookFile, first, count, notebookName));
}

// Browsing writes marks, degrees and saved meanings back: its book is opened for update too.
CVN_EXPORT int CVN_STDCALL bcBrowse_Init(const char* bookFile, int first, int count,
                                         const char* notebookName) {
    return lexpad::buildSentenceSelection(requestOf(bookFile, first, count, notebookName));
}

// Reads a flag shared with the other two IfSentenceChanged exports and does not reset it.
CVN_EXPORT int CVN_STDCALL bcSpell_IfSentenceChanged() {
    return lexpad::libraryState().sentenceChanged ? 1 : 0;
}
CVN_EXPORT int CVN_STDCALL bcShuffleRecite_IfSentenceChanged() {
    return lexpad::libraryState().sentenceChanged ? 1 : 0;
}
CVN_EXPORT int CVN_STDCALL bcSpeak_IfSentenceChanged() {
    return lexpad::libraryState().sentenceChanged ? 1 : 0;
}
