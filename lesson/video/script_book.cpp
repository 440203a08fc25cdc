/*
 * Links the write-back plan to the sentence-book library, reading through an open slot and writing
 * by book path.
 */
#include "script_book.h"

#include "ui/bindings/pellowdll.h"

namespace lesson::video {

ScriptWriteBack::StoredTimes storedTimesIn(int slot) {
    return [slot](int record) { return bindings::pellow::bcSentence_GetSrcSndFilePos(slot, record); };
}

bool writeScriptTimes(const QString& book, const ScriptWriteBack& plan, const std::vector<int>& starts,
                      const std::vector<int>& ends) {
    // A count that can't be read becomes -1, which no plan's count equals, so that case also
    // returns false.
    if (bindings::pellow::bcGetPellowBookSentenceNum(book).value_or(-1) != plan.recordCount()) return false;
    const auto [outStarts, outEnds] = plan.arrays(starts, ends);
    return bindings::pellow::bcPellowBook_AdjustScriptTimeEx(book, outStarts, outEnds) == 1;
}

}  // namespace lesson::video
