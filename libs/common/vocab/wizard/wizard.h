// The forgetting-curve scheduler of one word book: its learning list of record
// copies, the day, and the book's history file, which every answer updates at
// once.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "vocab/record_file.h"
#include "vocab/wizard/history_record.h"

namespace cvn::vocab {

class CWizard {
public:
    // Appends the current user name to the file object's key bytes.
    void SetFileNames(std::string_view historyPath);
    void SetDate(int day) { today_ = day; }
    int today() const { return today_; }

    // -1 when the history file does not open (the list is kept then).
    int GetWordsToLearn(int type, int max, int flag);
    int AddTodayList(bool reviewMode, int limit, int* added);
    // The answered record is written first; -1 when that fails, and then nothing changes.
    int LearnItem(int type);
    int GetListLength() const { return static_cast<int>(list_.size()); }
    void ClearList() { list_.clear(); }
    bool GetItemAttr(int* shows, int* firstLearnDay) const;
    int GetItemRecordNo() const;
    // The record numbers of the first room entries of the list; the number written.
    int ExportList(std::int32_t* numbers, int room) const;
    // The description of list item n (0 = current); empty beyond the list.
    std::string GetItemAttrString(int n) const;
    int SaveList(std::string_view listPath);
    int LoadList(std::string_view listPath);
    int AppendMp3List(std::int32_t* numbers, int count);

    const std::deque<HistoryRecord>& list() const { return list_; }

private:
    void Reinsert(int k);
    void PopFront() { list_.pop_front(); }
    bool writeBack(const HistoryRecord& record);

    std::deque<HistoryRecord> list_;
    TRecordFile history_;
    int today_ = 0;
};

}  // namespace cvn::vocab
