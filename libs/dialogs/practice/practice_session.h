// What joins a practice dialog to the host between its Init and LoadAndShow
// calls: the book opened for update, the selection built from a range of its
// records, and the notebook that receives the words saved meanwhile.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "learning_loop.h"
#include "record_file.h"

namespace lexpad {

struct PracticeSession {
    TCSentenceFile book;
    std::vector<int> candidates;
    std::unique_ptr<TCLearnSentenceLoop> selection;
    std::string notebookName;
};

PracticeSession& practiceSession();

struct SelectionRequest {
    std::string bookPath;
    int first = 0;
    int count = 0;
    std::string notebookName;
    bool shuffle = false;
    int limit = 0;  // 0 or below: every sentence of the range
    std::optional<int> lowestDegree;
};

// Opens the book for update and selects the real sentences of the range
// (neither lesson titles nor fillers, nor numbers past the book's end). Frees
// an earlier selection first. The number selected, or -1 when the book does not open.
int buildSentenceSelection(const SelectionRequest& request);

// Runs a dialog on the selection and then frees it and closes the book. Without
// a selection (no Init, or a failed one) nothing is shown. Always 1.
int runOnSelection(const std::function<void()>& showDialog);

// Drops the selection and closes the book.
void freeSelection();

// Reads record n of the selection book (a cleared record when it cannot be read).
bool readSelectedRecord(int number, CSentence& record);
// Writes the record back at once; false when the book is not open or the write failed.
bool writeSelectedRecord(int number, const CSentence& record);

}  // namespace lexpad
