// The record-level exports of the choice-question files: open and close,
// whole questions, single fields, answer lists, excerpt lists and deletion.
#include <algorithm>
#include <vector>

#include "dict/ec_dict_format.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "qbank/choice_file.h"
#include "qbank/qbank_exports.h"

namespace cp = platform::codepage;
using namespace qbank;

namespace {

// kWriteFailed tells a caller that the arguments and the slot were good but the record could not
// be written in full.
constexpr int kFailed = -1, kWriteFailed = -2;
// No export is passed the size of its text buffers, so these are the sizes a caller must provide.
constexpr std::size_t kQuestionBuffer = 512, kChoicesBuffer = 480, kCommentBuffer = 509;

// The slot's file and record n read into the slot record; null when either is missing.
ChoiceQtFile* loadRecord(int slot, int index) {
    ChoiceQtFile* file = choiceSlots().get(slot);
    // The record stays in the file object after the load, so a setter can change one field and
    // write the other fields back as they were read.
    if (!file || index < 0 || !file->read(index, file->slotRecord())) return nullptr;
    return file;
}

// Success is the record size, 1532, not 1; the single-field setters hand this value on to their
// callers.
int writeSlotRecord(ChoiceQtFile& file, int index) {
    return file.write(index, file.slotRecord()) ? kChoiceRecordSize : kWriteFailed;
}

// Three choices "a", "b" and "c" give "a|b|c", the form vcChoiceQtFile_SetAWholeQt splits again.
// An empty choice still gets its separator here.
std::string joinedChoices(const ChoiceQtRecord& record) {
    std::string joined;
    for (int i = 0; i < choicesInUse(record); ++i) {
        if (i > 0) joined += '|';
        joined += choiceText(record, i);
    }
    return joined;
}

std::string withoutTrailingSpace(std::string text) {
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

}  // namespace

// A free slot is asked for before the file is opened: with a mode such as "wb" the open empties
// the file, which must not happen when no slot could take it.
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_Open(const char* path, const char* mode, int scrambled) {
    if (!path || !choiceSlots().hasFree()) return kFailed;
    return choiceSlots().adopt(ChoiceQtFile::open(path, mode, scrambled != 0));
}

CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_Close(int slot) {
    return choiceSlots().release(slot) ? 1 : kFailed;
}

CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_GetRecordNum(int slot) {
    ChoiceQtFile* file = choiceSlots().get(slot);
    return file ? static_cast<int>(file->count()) : kFailed;
}

// Reads into a record of its own, so the slot record keeps what the single-field calls loaded. The
// comment loses its trailing white space here, while vcChoiceQtFile_GetComment returns it as
// stored.
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_GetAWholeQt(int slot, int index, int* answer, char* question,
                                                      char* choices, char* comment) {
    ChoiceQtFile* file = choiceSlots().get(slot);
    ChoiceQtRecord record;
    if (!file || index < 0 || !file->read(index, record)) return kFailed;
    if (answer) *answer = record.answer;
    cp::copyToBuffer(question, kQuestionBuffer, questionText(record));
    cp::copyToBuffer(comment, kCommentBuffer, withoutTrailingSpace(commentText(record)));
    cp::copyToBuffer(choices, kChoicesBuffer, joinedChoices(record));
    return 1;
}

// An index equal to the record count appends a question; a larger one is refused. The record
// starts fresh, so difficulty, question class and knowledge go back to zero even when an existing
// question is replaced.
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_SetAWholeQt(int slot, int index, int answer, const char* question,
                                                      const char* choices, const char* comment) {
    ChoiceQtFile* file = choiceSlots().get(slot);
    if (!file || index < 0 || index > file->count()) return kFailed;
    ChoiceQtRecord record = freshChoiceRecord();
    setQuestionText(record, cp::fromC(question));
    setCommentText(record, cp::fromC(comment));
    record.answer = answer;
    int stored = 0;
    const std::string_view joined = cp::fromC(choices);
    // Empty parts are skipped, not stored: "a||b" has parts at 0, 2 and 3 and fills choices 0 and
    // 1 with "a" and "b". The last part moves start to size + 1, which ends the loop; parts beyond
    // kMaxChoices are dropped.
    for (std::size_t start = 0; start <= joined.size() && stored < kMaxChoices;) {
        std::size_t end = joined.find('|', start);
        if (end == std::string_view::npos) end = joined.size();
        if (end > start) setChoiceText(record, stored++, joined.substr(start, end - start));
        start = end + 1;
    }
    record.choiceCount = stored;
    return file->write(index, record) ? 1 : kWriteFailed;
}

CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_GetComment(int slot, int index, char* comment, int) {
    ChoiceQtFile* file = loadRecord(slot, index);
    if (!file) return kFailed;
    cp::copyToBuffer(comment, kCommentBuffer, commentText(file->slotRecord()));
    return 1;
}

CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_SetComment(int slot, int index, const char* comment) {
    ChoiceQtFile* file = loadRecord(slot, index);
    if (!file) return kFailed;
    setCommentText(file->slotRecord(), cp::fromC(comment));
    return writeSlotRecord(*file, index);
}

// Success is 0 here, not 1 and not the number of answers, so a caller takes that number from
// vcChoiceQtFile_GetRecordNum.
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_GetAnswers(int slot, int* answers) {
    ChoiceQtFile* file = choiceSlots().get(slot);
    if (!file || !answers) return kFailed;
    const std::vector<ChoiceQtRecord> records = file->readAll();
    // The caller's size is not passed: at most the documented number of answers.
    const std::size_t count = std::min<std::size_t>(records.size(), kQbankAnswers);
    for (std::size_t i = 0; i < count; ++i) answers[i] = records[i].answer;
    return 0;
}

CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_GetDifficulty(int slot, int index) {
    ChoiceQtFile* file = loadRecord(slot, index);
    return file ? file->slotRecord().difficulty : kFailed;
}

// Index -1 sets the difficulty of the whole bank, one read and write per record. The first failure
// ends the run, and records already written keep the new value.
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_SetDifficulty(int slot, int index, int difficulty) {
    ChoiceQtFile* file = choiceSlots().get(slot);
    if (!file || index < -1) return kFailed;
    const std::int64_t first = index == -1 ? 0 : index;
    const std::int64_t last = index == -1 ? file->count() - 1 : index;
    // With -1 on an empty bank the loop does not run, and 0 is the result; otherwise the last
    // write sets it.
    int result = index == -1 ? 0 : kFailed;
    for (std::int64_t n = first; n <= last; ++n) {
        if (!file->read(n, file->slotRecord())) return kFailed;
        file->slotRecord().difficulty = difficulty;
        result = writeSlotRecord(*file, static_cast<int>(n));
        if (result < 0) return result;
    }
    return result;
}

// Appends the index as four little-endian bytes, so 300 becomes 2C 01 00 00. When the low byte of
// flag is not zero the list is still opened, and created if need be, but nothing is added.
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_DigestQt(int slot, int index, const char* listPath, int flag) {
    ChoiceQtFile* file = choiceSlots().get(slot);
    if (!file || !listPath) return kFailed;
    std::FILE* list = platform::paths::openFile(listPath, "ab");
    if (!list) return kFailed;
    bool written = true;
    if ((flag & 0xFF) == 0) {
        std::uint8_t bytes[4];
        cvn::dict::storeLe32(bytes, index);
        written = std::fwrite(bytes, 1, 4, list) == 4;
    }
    // fclose comes first in the condition so that the list is closed even after a failed write,
    // and so that an error while flushing the buffered bytes counts as a failure.
    return std::fclose(list) == 0 && written ? 1 : kFailed;
}

// The slot is not released: the file is rewritten and opened again in it. Records behind a deleted
// one move down, so indexes a caller kept from before no longer fit.
CVN_EXPORT int CVN_STDCALL vcChoiceQtFile_CloseAndDeleteQts(int slot, int count, const int* indexes) {
    ChoiceQtFile* file = choiceSlots().get(slot);
    if (!file || count < 0 || (count > 0 && !indexes)) return kFailed;
    std::vector<std::int64_t> dropped(indexes, indexes + count);
    return file->removeRecords(dropped) ? 1 : kFailed;
}
