// The 48-byte learning-history record of one word-book item and the rules that
// every scheduler operation rests on: one learn step, the answer-pattern test,
// the next review day, the degree, the hard-word and due tests.
#pragma once

#include <cstddef>
#include <cstdint>

namespace cvn::vocab {

class RandomSource;

// Day numbers count from day 2 = 1900-01-01 and are stored in 16 bits.
inline constexpr std::uint16_t kNeverLearned = 0xFFFF;
// Computed days: "never".
inline constexpr int kNeverDay = 100000000;
// Wrong-answer days up to 2013-01-13 never mark a hard word.
inline constexpr int kHardMarkAfterDay = 41287;
inline constexpr int kReviewSlots = 7;

enum ItemAttribute : std::int16_t {
    WA_NEW = 0,
    WA_KNEW_BEFORE = 1,
    WA_LEARNING = 2,
    WA_LEARNING_FINISHED = 3,
    WA_KNEW_BEFORE_WRONG = 4,
    WA_KNEW_FINISHED_WRONG = 5,
    WA_TODAYNEW = 6,
    WA_TODAYREVIEWED = 7,
    WA_TODAYSHOULDREVIEW = 8,
};

// Answer types of a learn step; any other value means "shown, not answered".
enum AnswerType {
    kAnswerRight = 1,
    kAnswerWrong = 2,
    kAnswerWrongToo = 3,
    kAnswerKnown = 4,
    kAnswerRightDated = 5
};

// Seven day offsets of the reviews of one round from its start.
struct ForgetCurve {
    std::int32_t day[kReviewSlots] = {};
};

struct HistoryRecord {
    static constexpr int kSize = 48;

    std::uint16_t ReviewDate[kReviewSlots] = {};
    std::uint16_t nFirstLearnDate = kNeverLearned;
    std::int16_t nReviewedTimes = 0;
    std::int16_t nTotalShowTimes = 0;
    std::int16_t nTotalPassTimes = 0;
    std::uint16_t nLastWrongDate = 0;
    std::int16_t nItemAttr = WA_NEW;
    std::uint16_t nType5Date = 0;
    std::int32_t nRounds = 0;
    std::uint16_t nLastShowDate = 0;
    std::uint16_t reserved = 0;
    char Last4Status[8] = {};  // newest answer first: 'Y', 'N', 'U' or 0
    std::int32_t nRecordNo = 0;

    static HistoryRecord blank(int recordNo);
    // The little-endian file layout.
    static HistoryRecord decode(const std::uint8_t* bytes);
    void encode(std::uint8_t* bytes) const;

    // Applies one answer on day d; true when it completed a review round.
    // Without a curve the review counts at once.
    bool Learn(int d, int type, const ForgetCurve* curve);
    bool CanAdvance(int d) const;
    bool IsFirstDay(int d) const { return nFirstLearnDate == d || nFirstLearnDate == kNeverLearned; }
    int NextReviewDate(const ForgetCurve& curve, int d) const;
    // The last stored review of the round, or -1.
    int LastReviewDate() const;
    int Degree() const;
    // How many other items come before this one when it is shown again; -1: the end.
    int ReshowDistance(RandomSource& random) const;

    // Reviews stored in this round, whatever a damaged counter says (0..7).
    int storedReviews() const;
    bool isNew() const { return nFirstLearnDate == kNeverLearned; }
    bool isFinished() const { return nItemAttr == WA_KNEW_BEFORE || nItemAttr == WA_LEARNING_FINISHED; }
    bool isDue(const ForgetCurve& curve, int t) const { return NextReviewDate(curve, t) <= t; }
    bool hasHardMark() const { return nLastWrongDate > kHardMarkAfterDay; }
    bool isHard(int t) const { return hasHardMark() && nLastWrongDate != t && nFirstLearnDate != t; }
    bool isOverdueRound() const { return nReviewedTimes >= kReviewSlots && nItemAttr == WA_LEARNING; }
    bool isWrongState() const {
        return nItemAttr == WA_KNEW_BEFORE_WRONG || nItemAttr == WA_KNEW_FINISHED_WRONG;
    }
    bool reviewedToday(int t) const { return LastReviewDate() == t; }
    bool toReviewNow(const ForgetCurve& curve, int t) const;
    // Not new, reviewed in this round, not first learned today, no dated right answer
    // today, not finished, and missed today.
    bool missedToday(int t) const;
};

static_assert(sizeof(HistoryRecord) == HistoryRecord::kSize);
static_assert(offsetof(HistoryRecord, ReviewDate) == 0);
static_assert(offsetof(HistoryRecord, nFirstLearnDate) == 14);
static_assert(offsetof(HistoryRecord, nReviewedTimes) == 16);
static_assert(offsetof(HistoryRecord, nTotalShowTimes) == 18);
static_assert(offsetof(HistoryRecord, nTotalPassTimes) == 20);
static_assert(offsetof(HistoryRecord, nLastWrongDate) == 22);
static_assert(offsetof(HistoryRecord, nItemAttr) == 24);
static_assert(offsetof(HistoryRecord, nType5Date) == 26);
static_assert(offsetof(HistoryRecord, nRounds) == 28);
static_assert(offsetof(HistoryRecord, nLastShowDate) == 32);
static_assert(offsetof(HistoryRecord, Last4Status) == 36);
static_assert(offsetof(HistoryRecord, nRecordNo) == 44);

// The library-wide curve that every scheduler and file tool uses.
ForgetCurve& forgetCurve();

}  // namespace cvn::vocab
