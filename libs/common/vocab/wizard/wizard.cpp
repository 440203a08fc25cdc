/*
 * Runs a learning session over a list of history records held in memory. A selection, the day's
 * additions or a saved list fills the list from the history file, and an answer then changes the
 * front item, writes it back and removes it or moves it further down. The file is opened and
 * closed again within each call, so it can change between calls, and item numbers are checked
 * against its current length before a write. The list items are copies of the records, which
 * SaveList puts back into the history.
 */
#include "vocab/wizard/wizard.h"

#include <QString>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/dates.h"
#include "platform/codepage.h"
#include "platform/ui/dialogs.h"
#include "vocab/wizard/history_file.h"
#include "vocab/wizard/random_source.h"

namespace cvn::vocab {
namespace {

constexpr int kDefaultMaximum = 21;

// Which records a selection type collects, and how they are appended.
struct Selection {
    bool shuffled;
    bool upToMaximum;
};

// Types 1 and 9 are shuffled but ignore the maximum. Types 6, 7 and 8 keep the file order and
// ignore it as well.
Selection selectionOf(int type, int flag) {
    switch (type) {
        case 0:
            return {flag != 0, true};
        case 1:
            return {true, false};
        case 3:
        case 4:
        case 5:
            return {true, true};
        case 9:
            return {true, false};
        default:
            return {false, false};
    }
}

bool selects(int type, const HistoryRecord& r, const ForgetCurve& curve, int t) {
    switch (type) {
        case 0:
            return r.isNew();
        case 1:
            return r.toReviewNow(curve, t);
        case 3:
            return r.nItemAttr == WA_LEARNING || r.isWrongState();
        case 4:
            return true;
        case 5:
            // An nType5Date of today takes the item out of this selection, and out of types 7 and
            // 8, for the rest of the day.
            return r.nFirstLearnDate == t && !r.isFinished() && r.nType5Date != t;
        case 6:
            return (r.LastReviewDate() == t || r.isDue(curve, t) || r.isHard(t) || r.isOverdueRound() ||
                    r.isWrongState()) &&
                   !r.isFinished();
        case 7:
            return r.nFirstLearnDate == t && !r.isFinished() && r.nType5Date != t && r.nReviewedTimes == 0;
        case 8:
            // An item whose review slots are all used but which is still in learning is selected
            // like a hard one.
            return (r.isHard(t) || (r.nReviewedTimes == kReviewSlots && r.nItemAttr == WA_LEARNING) ||
                    r.isWrongState()) &&
                   !r.isFinished() && r.nType5Date != t;
        case 9:
            return r.missedToday(t);
        default:
            return false;
    }
}

// The new-item quota of a day, by the learned items already in the list.
int newItemQuota(int learned) {
    // The quota covers all new items in the list, not just those being added: with 12 learned and
    // 4 new ones it is 20, which leaves 16.
    if (learned <= 10) return 30;
    if (learned <= 30) return 20;
    if (learned <= 50) return 10;
    if (learned <= 80) return 5;
    return 3;
}

bool halfOrLessRight(const HistoryRecord& r) {
    // The test for showings comes first and prevents a division by zero. Exactly half, such as 2
    // of 4, counts as poor.
    return r.nTotalShowTimes > 0 && 100.0 * r.nTotalPassTimes / r.nTotalShowTimes <= 50;
}

std::string ansi(const char* utf8) {
    return platform::codepage::utf8ToAnsi(utf8);
}

std::string dateText(int day) {
    char text[32] = {};
    vcGetDateStr(day, text);
    return text;
}

std::string hardOrNewText(const HistoryRecord& r) {
    // New is tested before the hard mark, so an item that is new never reads as hard.
    if (r.isNew()) return ansi("新词");
    return ansi(r.hasHardMark() ? "难词" : "否");
}

void showRoundCompleted() {
    platform::ui::messageBox(
        QString::fromUtf8(
            "该单词或句子已经完成全部复习。将该单词或句子会被归入“学后牢记的”这一类。如果您觉得还需要"
            "复习它，则可以更改其属性为“正在学的”，这样就可以从头再复习一轮。"),
        QStringLiteral("Tamrik"));
}

}  // namespace

void CWizard::SetFileNames(std::string_view historyPath) {
    history_.SetFileName(historyPath);
    const std::string& user = wizardUserName();
    history_.AppendKeyBytes(user.data(), static_cast<int>(user.size()));
}

int CWizard::GetWordsToLearn(int type, int max, int flag) {
    // The file is opened before the list is cleared, so a failure leaves the current list as it
    // was.
    if (history_.Open("rb") != 1) return -1;
    if (max <= 0) max = kDefaultMaximum;
    list_.clear();
    const ForgetCurve& curve = forgetCurve();
    // Reading may stop early only when the file order is kept. A shuffled selection needs every
    // candidate first, or the items at the end of the file would never come up.
    const bool stopAtMaximum = type == 0 && flag == 0;
    std::vector<HistoryRecord> collected;
    HistoryRecord r;
    while (readRecord(history_, &r)) {
        if (!selects(type, r, curve, today_)) continue;
        collected.push_back(r);
        if (stopAtMaximum && static_cast<int>(collected.size()) >= max) break;
    }
    history_.Close();
    const Selection how = selectionOf(type, flag);
    if (how.shuffled) shuffleList(collected, wizardRandom());
    if (how.upToMaximum && static_cast<int>(collected.size()) > max)
        collected.resize(static_cast<std::size_t>(max));
    list_.assign(collected.begin(), collected.end());
    return GetListLength();
}

int CWizard::AddTodayList(bool reviewMode, int limit, int* added) {
    std::unordered_set<int> listed;
    int learned = 0, fresh = 0;
    for (const HistoryRecord& item : list_) {
        listed.insert(item.nRecordNo);
        (item.isNew() ? fresh : learned) += 1;
    }
    // A failure returns here, before the list or *added has been changed.
    if (history_.Open("rb") != 1) return -1;
    const int quota = newItemQuota(learned);
    const ForgetCurve& curve = forgetCurve();
    std::vector<HistoryRecord> collected;
    HistoryRecord r;
    while (readRecord(history_, &r)) {
        if (r.isFinished()) continue;
        // Relies on the records lying in the file in number order, since the first one past the
        // limit ends the reading. The limit itself is still included.
        if (limit > 0 && r.nRecordNo > limit) break;
        if (listed.count(r.nRecordNo)) continue;
        if (reviewMode) {
            // A limit of 0 takes every learned item that is not finished. Any other value asks for
            // one that is due or was right at most half the time.
            if (!r.isNew() && (limit == 0 || r.isDue(curve, today_) || halfOrLessRight(r)))
                collected.push_back(r);
        } else if (r.isNew() && fresh < quota) {
            collected.push_back(r);
            ++fresh;
        }
    }
    history_.Close();
    if (added) *added = static_cast<int>(collected.size());
    if (reviewMode) shuffleList(collected, wizardRandom());
    // Additions go behind the present items, whose order stays. In review mode only the added ones
    // are shuffled.
    list_.insert(list_.end(), collected.begin(), collected.end());
    return GetListLength();
}

bool CWizard::writeBack(const HistoryRecord& record) {
    if (history_.Open("r+b") != 1) return false;
    // The file may have become shorter since the list was made. A record beyond its end is refused
    // here and does not extend the file.
    const bool inFile = record.nRecordNo >= 0 && record.nRecordNo < history_.HistoryRecordCount();
    const bool written = inFile && writeRecordAt(history_, record.nRecordNo, record);
    // finishWrites stands first so that it runs even when nothing was written. Both results have
    // to be good.
    return finishWrites(history_) && written;
}

int CWizard::LearnItem(int type) {
    if (list_.empty()) return 0;
    // Works on a copy. The listed item changes only after the write has succeeded, so a failed
    // answer can be repeated from the same state.
    HistoryRecord item = list_.front();
    // Learn has to stay on the left of the && because it updates the item for every type. Only a
    // right answer can then finish the round.
    const bool roundFinished =
        item.Learn(today_, type, &forgetCurve()) && (type == kAnswerRight || type == kAnswerRightDated);
    if (roundFinished) item.nItemAttr = WA_LEARNING_FINISHED;
    if (!writeBack(item)) return -1;
    list_.front() = item;
    if (roundFinished) showRoundCompleted();

    switch (type) {
        case kAnswerRight:
            // Asks the item as updated by this answer, so an item shown for the first time and
            // answered right leaves at once.
            if (item.CanAdvance(today_))
                PopFront();
            else
                Reinsert(item.ReshowDistance(wizardRandom()));
            break;
        case kAnswerWrong:
        case kAnswerWrongToo:
            Reinsert(item.ReshowDistance(wizardRandom()));
            break;
        case kAnswerKnown:
        case kAnswerRightDated:
            PopFront();
            break;
        default:
            break;
    }
    return GetListLength();
}

void CWizard::Reinsert(int k) {
    if (list_.size() < 2) return;
    const HistoryRecord item = list_.front();
    const std::size_t others = list_.size() - 1;
    // k other items come before it; -1 or too far: the end.
    const std::size_t place =
        k < 0 || static_cast<std::size_t>(k) >= others ? list_.size() : static_cast<std::size_t>(k) + 1;
    list_.insert(list_.begin() + static_cast<std::ptrdiff_t>(place), item);
    list_.pop_front();
}

bool CWizard::GetItemAttr(int* shows, int* firstLearnDay) const {
    if (list_.empty()) return false;
    if (shows) *shows = list_.front().nTotalShowTimes;
    if (firstLearnDay) *firstLearnDay = list_.front().nFirstLearnDate;
    return true;
}

int CWizard::GetItemRecordNo() const {
    return list_.empty() ? -1 : list_.front().nRecordNo;
}

int CWizard::ExportList(std::int32_t* numbers, int room) const {
    // Never exceeds the caller's room, and a negative room counts as 0. With a null array the
    // count is still returned.
    const int written = std::min(GetListLength(), std::max(room, 0));
    if (numbers)
        for (int i = 0; i < written; ++i) numbers[i] = list_[static_cast<std::size_t>(i)].nRecordNo;
    return written;
}

std::string CWizard::GetItemAttrString(int n) const {
    if (n < 0 || n >= GetListLength()) return {};
    const HistoryRecord& r = list_[static_cast<std::size_t>(n)];
    const std::string crlf = "\r\n";
    std::string text = ansi("初记日期：") + dateText(r.nFirstLearnDate) + crlf;
    text += ansi("复习次数：") + std::to_string(r.nReviewedTimes) + crlf;
    for (int i = 0; i < r.storedReviews(); ++i) text += dateText(r.ReviewDate[i]) + crlf;
    // The answers may fill their field without a terminator, so the length is limited to 8.
    text += ansi("最近次学习状态：") + std::string(r.Last4Status, strnlen(r.Last4Status, 8)) + crlf;
    text += ansi("总出现次数：") + std::to_string(r.nTotalShowTimes) + crlf;
    text += ansi("总会的次数：") + std::to_string(r.nTotalPassTimes) + crlf;
    text += ansi("是否难词新词：") + hardOrNewText(r) + crlf;
    text += ansi("属性：") + std::to_string(r.nItemAttr) + crlf;
    return text;
}

int CWizard::SaveList(std::string_view listPath) {
    if (list_.empty()) return 0;
    // The listed records go into the history first (replaced whole), then the list.
    std::vector<HistoryRecord> records;
    if (!readAllRecords(history_.FileName(), &records)) return -1;
    std::vector<std::int32_t> numbers;
    numbers.reserve(list_.size());
    for (const HistoryRecord& item : list_) {
        // Every record goes in at its number; the history grows by a record that
        // follows its end. One further on (the history was replaced by a shorter
        // one since the list was made) would leave a gap of empty records that
        // read as words: it is neither written nor listed, and the others are saved.
        if (item.nRecordNo < 0 || static_cast<std::size_t>(item.nRecordNo) > records.size()) continue;
        // The end moves as records are added: with 3 records, item 3 is appended, and a later item
        // 4 then follows the end too.
        if (static_cast<std::size_t>(item.nRecordNo) == records.size())
            records.push_back(item);
        else
            records[static_cast<std::size_t>(item.nRecordNo)] = item;
        numbers.push_back(item.nRecordNo);
    }
    // The history is written first, and if that fails the list file is not touched. If only the
    // list fails, the history already holds the new records.
    if (!rewriteRecords(history_.FileName(), records) || !rewriteList(listPath, numbers)) return -1;
    return static_cast<int>(numbers.size());
}

int CWizard::LoadList(std::string_view listPath) {
    // Cleared before anything is read, so the list is also empty after a failure and after a call
    // that only counts entries.
    list_.clear();
    if (listPath.substr(0, 4) == "TTTT") {
        TRecordFile named;
        named.SetFileName(listPath.substr(4));
        return named.CountListEntries();
    }
    std::vector<std::int32_t> entries;
    std::vector<HistoryRecord> records;
    if (!readListEntries(listPath, &entries) || !readAllRecords(history_.FileName(), &records)) return -1;
    // Entries past the end of the history are skipped.
    for (std::int32_t n : entries)
        if (n >= 0 && static_cast<std::size_t>(n) < records.size())
            list_.push_back(records[static_cast<std::size_t>(n)]);
    return GetListLength();
}

int CWizard::AppendMp3List(std::int32_t* numbers, int count) {
    if (count < 0) count = 0;
    if (!numbers || history_.Open("rb") != 1) return count;
    // Also gathers the numbers added on the way, so the second pass does not repeat the new items
    // from the first.
    std::unordered_set<int> present(numbers, numbers + count);
    auto pass = [&](bool newOnly) {
        HistoryRecord r;
        while (readRecord(history_, &r)) {
            if (r.isFinished() || (newOnly && !r.isNew()) || present.count(r.nRecordNo)) continue;
            numbers[count++] = r.nRecordNo;
            present.insert(r.nRecordNo);
        }
    };
    pass(true);
    // The first pass read to the end of the file, so without this the second would find no
    // records.
    history_.Rewind();
    pass(false);
    history_.Close();
    return count;
}

}  // namespace cvn::vocab
