/*
 * Holds the learning rules of one word item and turns a record into 48 little-endian bytes and
 * back. A record is decoded, changed by one Learn call per answer and encoded again, while the
 * const queries only read it. Learn ages the answer pattern and sets the newest answer first, then
 * asks CanAdvance whether the pattern allows a review and NextReviewDate whether one is due, so
 * both judge the new state. The curve is one shared object that callers pass in.
 */
#include "vocab/wizard/history_record.h"

#include <algorithm>
#include <cstring>

#include "vocab/wizard/random_source.h"

namespace cvn::vocab {
namespace {

std::uint16_t load16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
// The bytes are widened to unsigned before the shift, because a top byte of 0x80 or more shifted
// by 24 would reach the sign bit of an int.
std::int32_t load32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                                     std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24);
}
void store16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void store32(std::uint8_t* p, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The sum is formed as an int and then narrowed, so a counter at 32767 turns into -32768. This is
// one way a counter can be below 0.
std::int16_t plusOne(std::int16_t counter) {
    return static_cast<std::int16_t>(counter + 1);
}

int countOf(const char* bytes, int n, char c) {
    return static_cast<int>(std::count(bytes, bytes + n, c));
}

bool isWrongOrUnknown(char c) {
    return c == 'N' || c == 'U';
}

}  // namespace

// The offsets are all zero until a caller fills them; with zeros, NextReviewDate returns the day
// of the last review itself.
ForgetCurve& forgetCurve() {
    static ForgetCurve curve;
    return curve;
}

HistoryRecord HistoryRecord::blank(int recordNo) {
    HistoryRecord r;
    r.nRecordNo = recordNo;
    return r;
}

// The caller must supply 48 readable bytes. The signed counters pass through load16 and a cast, so
// stored bytes FF FF come back as -1.
HistoryRecord HistoryRecord::decode(const std::uint8_t* b) {
    HistoryRecord r;
    for (int i = 0; i < kReviewSlots; ++i) r.ReviewDate[i] = load16(b + 2 * i);
    r.nFirstLearnDate = load16(b + 14);
    r.nReviewedTimes = static_cast<std::int16_t>(load16(b + 16));
    r.nTotalShowTimes = static_cast<std::int16_t>(load16(b + 18));
    r.nTotalPassTimes = static_cast<std::int16_t>(load16(b + 20));
    r.nLastWrongDate = load16(b + 22);
    r.nItemAttr = static_cast<std::int16_t>(load16(b + 24));
    r.nType5Date = load16(b + 26);
    r.nRounds = load32(b + 28);
    r.nLastShowDate = load16(b + 32);
    r.reserved = load16(b + 34);
    std::memcpy(r.Last4Status, b + 36, 8);
    r.nRecordNo = load32(b + 44);
    return r;
}

void HistoryRecord::encode(std::uint8_t* b) const {
    for (int i = 0; i < kReviewSlots; ++i) store16(b + 2 * i, ReviewDate[i]);
    store16(b + 14, nFirstLearnDate);
    store16(b + 16, static_cast<std::uint16_t>(nReviewedTimes));
    store16(b + 18, static_cast<std::uint16_t>(nTotalShowTimes));
    store16(b + 20, static_cast<std::uint16_t>(nTotalPassTimes));
    store16(b + 22, nLastWrongDate);
    store16(b + 24, static_cast<std::uint16_t>(nItemAttr));
    store16(b + 26, nType5Date);
    store32(b + 28, nRounds);
    store16(b + 32, nLastShowDate);
    store16(b + 34, reserved);
    std::memcpy(b + 36, Last4Status, 8);
    store32(b + 44, nRecordNo);
}

bool HistoryRecord::Learn(int d, int type, const ForgetCurve* curve) {
    const auto day = static_cast<std::uint16_t>(d);
    nTotalShowTimes = plusOne(nTotalShowTimes);
    // Kept in a variable because isNew() turns false as soon as nFirstLearnDate is set, and the
    // kAnswerKnown case still needs the answer.
    const bool firstLearning = isNew();
    if (firstLearning) {
        nFirstLearnDate = day;
        nItemAttr = WA_LEARNING;
        std::fill(std::begin(ReviewDate), std::end(ReviewDate), 0);
        nType5Date = 0;
        std::fill(std::begin(Last4Status), std::end(Last4Status), 0);
        nRounds = 0;
        // Overrides the increment above, so a first learning counts as exactly one show whatever
        // the record held before.
        nTotalShowTimes = 1;
        nTotalPassTimes = 0;
        nLastWrongDate = 0;
    } else if (nItemAttr == WA_NEW) {
        nItemAttr = WA_LEARNING;
    }

    // The answers age by one place; the newest keeps its value until replaced.
    std::memmove(Last4Status + 1, Last4Status, 7);
    switch (type) {
        case kAnswerRight:
        case kAnswerRightDated: {
            nTotalPassTimes = plusOne(nTotalPassTimes);
            Last4Status[0] = 'Y';
            // The shift has already run, so places 1 and 2 are the two answers before this one.
            // Leaving a wrong state therefore takes three right answers in a row: Y Y N becomes Y
            // Y Y N and restores the attribute.
            const bool twoRightBefore = Last4Status[1] == 'Y' && Last4Status[2] == 'Y';
            if (nItemAttr == WA_KNEW_FINISHED_WRONG && twoRightBefore)
                nItemAttr = WA_LEARNING_FINISHED;
            else if (nItemAttr == WA_KNEW_BEFORE_WRONG && twoRightBefore)
                nItemAttr = WA_KNEW_BEFORE;
            // A wrong and a right answer on the same day keep the mark.
            if (nLastWrongDate != day) nLastWrongDate = 0;
            if (type == kAnswerRightDated) nType5Date = day;
            break;
        }
        case kAnswerWrong:
        case kAnswerWrongToo:
            Last4Status[0] = 'N';
            nLastWrongDate = day;
            break;
        // One such answer is enough to leave a wrong state, without the two earlier right answers
        // that the plain right answer needs.
        case kAnswerKnown:
            nTotalPassTimes = plusOne(nTotalPassTimes);
            Last4Status[0] = 'Y';
            if (nItemAttr == WA_KNEW_FINISHED_WRONG)
                nItemAttr = WA_LEARNING_FINISHED;
            else if (nItemAttr == WA_KNEW_BEFORE_WRONG || firstLearning)
                nItemAttr = WA_KNEW_BEFORE;
            else
                nItemAttr = WA_LEARNING_FINISHED;
            break;
        // Place 0 still holds the previous answer, so a mere showing repeats it: Y N becomes Y Y
        // N. A new item keeps 0 there and cannot advance.
        default:
            break;
    }

    // Returning here keeps the counters and pattern changed above but leaves nLastShowDate alone,
    // so a wrong answer does not set the show day.
    if (!CanAdvance(d)) return false;
    nLastShowDate = day;
    // On the day of first learning NextReviewDate gives kNeverDay, so with a curve no review is
    // stored that day.
    if (curve && NextReviewDate(*curve, d) > d) return false;
    // A damaged counter below 0 counts as 0; at 7 or more the round is complete.
    const int n = std::max<int>(nReviewedTimes, 0);
    if (n < kReviewSlots) {
        ReviewDate[n] = day;
        nReviewedTimes = static_cast<std::int16_t>(n + 1);
        if (n + 1 < kReviewSlots) return false;
    }
    ++nRounds;
    nReviewedTimes = 1;
    ReviewDate[0] = day;  // the completing review starts the next round
    return true;
}

bool HistoryRecord::CanAdvance(int d) const {
    const char* b = Last4Status;
    if (b[0] == 'N' || b[0] == 'U' || b[0] == 0) return false;
    if (b[0] == 'Y' && b[1] == 0) return true;
    if (nItemAttr == WA_KNEW_BEFORE || nItemAttr == WA_LEARNING_FINISHED) return true;
    if (isWrongState() && b[0] == 'Y') return true;
    const bool twoNewestRight = b[0] == 'Y' && b[1] == 'Y';
    // The first day is stricter about old mistakes. Y Y N fails there and needs one more right
    // answer (Y Y Y N), while on a later day Y Y N passes with two of three. Empty places do not
    // count as wrong on the first day.
    if (IsFirstDay(d))
        return (countOf(b, 4, 'Y') >= 3 && twoNewestRight) ||
               !(isWrongOrUnknown(b[1]) || isWrongOrUnknown(b[2]) || isWrongOrUnknown(b[3]));
    return countOf(b, 3, 'Y') >= 2 && twoNewestRight;
}

int HistoryRecord::NextReviewDate(const ForgetCurve& curve, int d) const {
    if (isNew()) return kNeverDay;
    const int n = std::max<int>(nReviewedTimes, 0);
    if (n >= kReviewSlots) return kNeverDay;
    if (nFirstLearnDate == d) return kNeverDay;  // never again on the first day
    if (n == 0) return d;
    // The gap counts from the actual last review, so a late review moves the later ones too. With
    // two reviews stored, the last on day 41300, and offsets 1 and 3 at places 1 and 2, the next
    // is day 41302. The 64-bit sum cannot overflow before it is clamped.
    const long long next =
        static_cast<long long>(ReviewDate[n - 1]) + curve.day[n] - static_cast<long long>(curve.day[n - 1]);
    return static_cast<int>(std::clamp<long long>(next, -kNeverDay, kNeverDay));
}

int HistoryRecord::storedReviews() const {
    return std::clamp<int>(nReviewedTimes, 0, kReviewSlots);
}

int HistoryRecord::LastReviewDate() const {
    const int n = storedReviews();
    return n < 1 ? -1 : ReviewDate[n - 1];
}

int HistoryRecord::Degree() const {
    if (isNew() || nTotalShowTimes == 0) return 5;
    if (isFinished()) return 0;
    // The share of shows not passed, scaled to 0..5 and cut to a whole number: 10 shows with 5
    // passes give 2.5 and so 2. Small shares are lifted, as 20 shows with 19 passes give 0.25 and
    // so 1.
    const double r = static_cast<double>(nTotalShowTimes - nTotalPassTimes) / nTotalShowTimes * 5;
    if (r > 4.5) return 5;
    if (r >= 0.2 && r <= 1.01) return 1;
    return r < 0.2 ? 0 : static_cast<int>(r);
}

int HistoryRecord::ReshowDistance(RandomSource& random) const {
    const char b0 = Last4Status[0];
    const char b1 = Last4Status[1];
    if (b0 == 'U') return 10 + random.next() % 5;
    if (b0 == 'N') return nTotalShowTimes == 1 ? 1 : 2 + random.next() % 3;
    if (b0 != 'Y') return 0;
    if (b1 == 0) return 0;
    if (b1 == 'Y') return -1;
    if (b1 == 'N') return 7 + random.next() % 5;
    return 14 + random.next() % 5;
}

bool HistoryRecord::toReviewNow(const ForgetCurve& curve, int t) const {
    // The first group gives reasons to review and the rest are vetoes. A full round has no next
    // day, so isOverdueRound has to bring it in.
    return (isDue(curve, t) || isHard(t) || isOverdueRound() || isWrongState()) && !isFinished() &&
           nType5Date != t && !reviewedToday(t) && nLastShowDate != t;
}

bool HistoryRecord::missedToday(int t) const {
    return !isNew() && nReviewedTimes > 0 && nFirstLearnDate != t && nType5Date != t && !isFinished() &&
           nLastWrongDate == t;
}

}  // namespace cvn::vocab
