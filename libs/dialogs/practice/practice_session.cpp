/*
 * Keeps one open book and the sentences selected from it for the whole process.
 * buildSentenceSelection fills this session, runOnSelection shows a dialog on it and then frees
 * it, and records can be read or written only while the book is open.
 */
#include "practice_session.h"

#include "practice_random.h"

namespace lexpad {

PracticeSession& practiceSession() {
    static PracticeSession session;
    return session;
}

void freeSelection() {
    PracticeSession& s = practiceSession();
    s.selection.reset();
    s.candidates.clear();
    s.book.Close();
}

int buildSentenceSelection(const SelectionRequest& r) {
    PracticeSession& s = practiceSession();
    freeSelection();
    s.notebookName = r.notebookName;
    s.book.SetFileName(r.bookPath);
    // On failure the selection stays empty, so a later runOnSelection shows nothing.
    if (s.book.OpenWithModeText("r+b") < 0) return -1;

    const int records = s.book.openRecordCount();
    const int count = r.count > 0 ? r.count : 0;
    s.candidates.clear();
    s.candidates.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) s.candidates.push_back(r.first + i);
    if (r.shuffle) ShuffleSentenceNumbers(s.candidates);

    s.selection = std::make_unique<TCLearnSentenceLoop>(count);
    for (int number : s.candidates) {
        // Counts accepted sentences, not candidates: with a limit of 2, a title followed by three
        // sentences yields the first two sentences.
        if (r.limit > 0 && s.selection->count() >= r.limit) break;
        // Numbers outside the book would read as empty sentences: they are not offered.
        if (number < 0 || number >= records) continue;
        CSentence record{};
        record.Clear();
        if (!s.book.ReadRecord(number, record)) continue;
        if (record.isTitle() || record.isFiller()) continue;
        if (r.lowestDegree && record.readDegree() < *r.lowestDegree) continue;
        s.selection->append(CSentenceRef{number});
    }
    return s.selection->count();
}

int runOnSelection(const std::function<void()>& showDialog) {
    if (!practiceSession().selection) return 1;
    showDialog();
    // The selection is freed as soon as showDialog returns, so that call has to last until the
    // dialog is finished.
    freeSelection();
    return 1;
}

bool readSelectedRecord(int number, CSentence& record) {
    record.Clear();
    PracticeSession& s = practiceSession();
    return s.book.isOpen() && number >= 0 && s.book.ReadRecord(number, record);
}

bool writeSelectedRecord(int number, const CSentence& record) {
    PracticeSession& s = practiceSession();
    // A write of fewer bytes than a full record counts as failed.
    return s.book.isOpen() && number >= 0 &&
           s.book.WriteRecord(number, record) == static_cast<int>(CSentence::kSize);
}

}  // namespace lexpad
