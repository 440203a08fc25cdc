// The record rules: one learn step, the answer-pattern test, the next review
// day, the degree, the re-show distance and the file layout.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "vocab/wizard/history_record.h"
#include "wizard_fixture.h"

using namespace cvn::vocab;
using wizardtest::kDay;
using wizardtest::learnedRecord;

namespace {

// The entries count days from the start of a round, so a gap is the difference of two neighbours:
// after the first review 1 - 0 = 1 day, after the third 4 - 2 = 2 days.
const ForgetCurve kCurve = {{0, 1, 2, 4, 7, 15, 30}};

// The stored answers as text, newest first. The bound of 8 keeps the read inside the field when no
// zero byte ends it.
std::string answers(const HistoryRecord& r) {
    return std::string(r.Last4Status, strnlen(r.Last4Status, 8));
}

// History files are read back by offset, so a moved or resized field would misread existing ones.
// The values have differing bytes so that a swapped order or a shifted field shows.
TEST(HistoryRecord, LayoutIsLittleEndianAtTheFixedOffsets) {
    HistoryRecord r = HistoryRecord::blank(0x01020304);
    r.ReviewDate[6] = 0xA1B2;
    r.nReviewedTimes = -2;
    r.nRounds = 0x11223344;
    r.nLastShowDate = 0x5566;
    std::memcpy(r.Last4Status, "YNU", 3);
    std::uint8_t bytes[48];
    r.encode(bytes);
    EXPECT_EQ(bytes[12], 0xB2);
    EXPECT_EQ(bytes[13], 0xA1);
    EXPECT_EQ(bytes[14], 0xFF);  // never learned
    EXPECT_EQ(bytes[15], 0xFF);
    EXPECT_EQ(bytes[16], 0xFE);
    EXPECT_EQ(bytes[17], 0xFF);
    EXPECT_EQ(bytes[28], 0x44);
    EXPECT_EQ(bytes[32], 0x66);
    EXPECT_EQ(bytes[36], 'Y');
    EXPECT_EQ(bytes[38], 'U');
    EXPECT_EQ(bytes[44], 0x04);
    EXPECT_EQ(bytes[47], 0x01);
    const HistoryRecord back = HistoryRecord::decode(bytes);
    // Comparing the whole structs also covers the fields that have no byte check above.
    EXPECT_EQ(std::memcmp(&back, &r, sizeof r), 0);
}

TEST(HistoryRecord, FirstLearningWithACurveStoresNoReviewThatDay) {
    HistoryRecord r = HistoryRecord::blank(3);
    // Learn returns whether this answer completed a round, not whether it was right.
    EXPECT_FALSE(r.Learn(kDay, kAnswerRight, &kCurve));
    EXPECT_EQ(r.nFirstLearnDate, kDay);
    EXPECT_EQ(r.nItemAttr, WA_LEARNING);
    EXPECT_EQ(r.nTotalShowTimes, 1);
    EXPECT_EQ(r.nTotalPassTimes, 1);
    EXPECT_EQ(answers(r), "Y");
    EXPECT_EQ(r.nLastShowDate, kDay);
    EXPECT_EQ(r.nReviewedTimes, 0);
    EXPECT_EQ(r.ReviewDate[0], 0);
    // On the day an item is first learned the curve gives no review day, which is why the right
    // answer above was counted but left slot 0 empty.
    EXPECT_EQ(r.NextReviewDate(kCurve, kDay), kNeverDay);

    // The next day a right answer starts the round.
    EXPECT_EQ(r.NextReviewDate(kCurve, kDay + 1), kDay + 1);
    // An item without a stored review is due on any day after its first, so this answer fills slot
    // 0 and the next gap is counted from it.
    EXPECT_FALSE(r.Learn(kDay + 1, kAnswerRight, &kCurve));
    EXPECT_EQ(r.ReviewDate[0], kDay + 1);
    EXPECT_EQ(r.nReviewedTimes, 1);
    EXPECT_EQ(r.NextReviewDate(kCurve, kDay + 1), kDay + 2);
}

// Both wrong answer types end up as N in the pattern. A miss still sets the first day, but it adds
// no pass and leaves the last show day at 0.
TEST(HistoryRecord, WrongAnswerOnANewItem) {
    HistoryRecord r = HistoryRecord::blank(0);
    EXPECT_FALSE(r.Learn(kDay, kAnswerWrongToo, &kCurve));
    EXPECT_EQ(r.nFirstLearnDate, kDay);
    EXPECT_EQ(answers(r), "N");
    EXPECT_EQ(r.nLastWrongDate, kDay);
    EXPECT_EQ(r.nTotalPassTimes, 0);
    EXPECT_EQ(r.nLastShowDate, 0);
    // A right answer the same day keeps the mark; on another day it clears it.
    r.Learn(kDay, kAnswerRight, &kCurve);
    EXPECT_EQ(r.nLastWrongDate, kDay);
    r.Learn(kDay + 1, kAnswerRight, &kCurve);
    EXPECT_EQ(r.nLastWrongDate, 0);
}

TEST(HistoryRecord, SeventhReviewCompletesTheRound) {
    // Learned long before and with two right answers stored, so neither the first-day rule nor the
    // answer pattern holds a review back.
    HistoryRecord r = learnedRecord(0, kDay - 100, WA_LEARNING, "YY");
    int day = kDay;
    r.nRounds = 2;
    // Steps of 40 days exceed the widest gap of the curve, 30 - 15 = 15 days, so the item is due
    // at each step and each right answer fills one slot.
    for (int review = 0; review < 6; ++review, day += 40) EXPECT_FALSE(r.Learn(day, kAnswerRight, &kCurve));
    EXPECT_EQ(r.nReviewedTimes, 6);
    // The seventh review closes the round and at the same time opens the next one: its day goes to
    // slot 0, the count restarts at 1 and the rounds go from 2 to 3.
    EXPECT_TRUE(r.Learn(day, kAnswerRight, &kCurve));
    EXPECT_EQ(r.nReviewedTimes, 1);
    EXPECT_EQ(r.ReviewDate[0], day);
    EXPECT_EQ(r.nRounds, 3);
}

TEST(HistoryRecord, ShowingWithoutAnswerRepeatsTheNewestAnswer) {
    HistoryRecord r = learnedRecord(0, kDay - 10, WA_LEARNING, "YN");
    // Type 0 means shown but not answered. The newest answer, Y, is put in front again, so YN
    // becomes YYN, yet no pass is counted for it.
    EXPECT_FALSE(r.Learn(kDay, 0, &kCurve));
    EXPECT_EQ(answers(r), "YYN");
    EXPECT_EQ(r.nTotalShowTimes, 2);
    EXPECT_EQ(r.nTotalPassTimes, 0);
    // The pattern passes (two newest right), so a review is stored.
    EXPECT_EQ(r.nReviewedTimes, 1);
    EXPECT_EQ(r.ReviewDate[0], kDay);
}

// A right answer lifts a wrong state when YY was stored before it, but not after YN or N. A known
// answer lifts it at once, even after N. Which attribute follows depends on the one before: the
// finished kind goes to finished, the knew-before kind back to knew before.
TEST(HistoryRecord, AttributeChangesOfRightAndKnownAnswers) {
    struct Case {
        std::int16_t before;
        const char* answers;
        int type;
        std::int16_t after;
    } cases[] = {
        {WA_KNEW_FINISHED_WRONG, "YY", kAnswerRight, WA_LEARNING_FINISHED},
        {WA_KNEW_FINISHED_WRONG, "YN", kAnswerRight, WA_KNEW_FINISHED_WRONG},
        {WA_KNEW_BEFORE_WRONG, "YY", kAnswerRightDated, WA_KNEW_BEFORE},
        {WA_KNEW_BEFORE_WRONG, "N", kAnswerRight, WA_KNEW_BEFORE_WRONG},
        {WA_KNEW_FINISHED_WRONG, "N", kAnswerKnown, WA_LEARNING_FINISHED},
        {WA_KNEW_BEFORE_WRONG, "N", kAnswerKnown, WA_KNEW_BEFORE},
        {WA_LEARNING, "N", kAnswerKnown, WA_LEARNING_FINISHED},
        {WA_NEW, "", kAnswerWrong, WA_LEARNING},
    };
    for (const Case& c : cases) {
        // The first day lies five days back, so the first-day rules play no part in these cases.
        HistoryRecord r = learnedRecord(0, kDay - 5, c.before, c.answers);
        r.Learn(kDay, c.type, &kCurve);
        EXPECT_EQ(r.nItemAttr, c.after) << c.before << " " << c.answers << " " << c.type;
    }
    // The same known answer means something else on an item never learned: it becomes knew before,
    // while a learning item in the table becomes finished.
    HistoryRecord fresh = HistoryRecord::blank(0);
    fresh.Learn(kDay, kAnswerKnown, &kCurve);
    EXPECT_EQ(fresh.nItemAttr, WA_KNEW_BEFORE);
    // The dated right answer also records its day in nType5Date.
    HistoryRecord dated = learnedRecord(0, kDay - 5);
    dated.Learn(kDay, kAnswerRightDated, &kCurve);
    EXPECT_EQ(dated.nType5Date, kDay);
}

TEST(HistoryRecord, DamagedReviewCountsStayInsideTheSevenSlots) {
    // With a curve a count of 7 or more is never due: no review is stored.
    HistoryRecord r = learnedRecord(0, kDay - 50, WA_LEARNING, "Y");
    // There are seven review slots, so a count of 12 must not be used as an index. The last review
    // day is read from slot 6 instead, and the count stays as it was while no review is stored.
    r.nReviewedTimes = 12;
    EXPECT_FALSE(r.Learn(kDay, kAnswerRight, &kCurve));
    EXPECT_EQ(r.nReviewedTimes, 12);
    EXPECT_EQ(r.LastReviewDate(), r.ReviewDate[6]);
    EXPECT_FALSE(r.reviewedToday(kDay));
    // Without a curve the learn step completes the round.
    EXPECT_TRUE(r.Learn(kDay, kAnswerRight, nullptr));
    EXPECT_EQ(r.nReviewedTimes, 1);
    EXPECT_EQ(r.ReviewDate[0], kDay);
    EXPECT_EQ(r.nRounds, 1);
    // Below 0 counts as 0: due at once, stored in slot 0.
    HistoryRecord negative = learnedRecord(0, kDay - 50, WA_LEARNING, "Y");
    negative.nReviewedTimes = -5;
    EXPECT_EQ(negative.NextReviewDate(kCurve, kDay), kDay);
    // -1 stands for no review day at all, since with a count below 0 no slot is in use.
    EXPECT_EQ(negative.LastReviewDate(), -1);
    EXPECT_FALSE(negative.Learn(kDay, kAnswerRight, &kCurve));
    EXPECT_EQ(negative.nReviewedTimes, 1);
    EXPECT_EQ(negative.ReviewDate[0], kDay);
}

TEST(HistoryRecord, AnswerPatternTest) {
    struct Case {
        const char* answers;  // newest first
        std::int16_t attribute;
        bool firstDay;
        bool advances;
    } cases[] = {
        {"N", WA_LEARNING, false, false},
        {"U", WA_LEARNING_FINISHED, false, false},
        {"", WA_LEARNING, true, false},
        {"Y", WA_LEARNING, false, true},  // the first answer ever, right
        {"YN", WA_KNEW_BEFORE, false, true},
        {"YN", WA_LEARNING_FINISHED, false, true},
        {"YN", WA_KNEW_FINISHED_WRONG, false, true},
        {"YN", WA_LEARNING, false, false},
        {"YYN", WA_LEARNING, false, true},
        {"YNY", WA_LEARNING, false, false},
        {"YYNY", WA_LEARNING, true, true},  // three right, the two newest among them
        {"YYNN", WA_LEARNING, true, false},
        {"YNYY", WA_LEARNING, true, false},
        {"YYY", WA_LEARNING, true, true},
        {"YU", WA_LEARNING, true, false},
    };
    // The first day is stricter for learning items: YYN passes later but not then, as it holds
    // just two right answers, while YYNY has three among the four newest. Later the two newest
    // right are enough. Items knew before or finished pass with YN, one right answer after a miss.
    for (const Case& c : cases) {
        HistoryRecord r = learnedRecord(0, c.firstDay ? kDay : kDay - 3, c.attribute, c.answers);
        EXPECT_EQ(r.CanAdvance(kDay), c.advances) << c.answers << " attribute " << c.attribute;
    }
    // On the first day the answers N, Y, Y (oldest first) do not pass.
    HistoryRecord r = HistoryRecord::blank(0);
    // The answers go through Learn here, which checks that it builds the pattern newest first, the
    // order the table above takes for granted.
    for (int type : {kAnswerWrong, kAnswerRight, kAnswerRight}) r.Learn(kDay, type, &kCurve);
    EXPECT_EQ(answers(r), "YYN");
    EXPECT_FALSE(r.CanAdvance(kDay));
}

TEST(HistoryRecord, NextReviewDay) {
    HistoryRecord r = learnedRecord(0, kDay - 20);
    EXPECT_EQ(r.NextReviewDate(kCurve, kDay), kDay);  // no review yet: due now
    r.nReviewedTimes = 3;
    r.ReviewDate[2] = static_cast<std::uint16_t>(kDay - 1);
    // The third review was yesterday and the gap is 4 - 2 = 2 days, so the item is due tomorrow,
    // kDay + 1.
    EXPECT_EQ(r.NextReviewDate(kCurve, kDay), kDay - 1 + 4 - 2);
    r.nReviewedTimes = 7;
    // With seven reviews the curve has no further entry, so the day is kNeverDay; such an item is
    // picked up by isOverdueRound instead.
    EXPECT_EQ(r.NextReviewDate(kCurve, kDay), kNeverDay);
    EXPECT_EQ(HistoryRecord::blank(0).NextReviewDate(kCurve, kDay), kNeverDay);
    EXPECT_EQ(learnedRecord(0, kDay).NextReviewDate(kCurve, kDay), kNeverDay);  // its first day

    // Without a curve a learning item is due every day but its first, its last review day included.
    const ForgetCurve none;
    // Reviewed today already and still due: without a curve the stored review day does not hold
    // the item back, just its first day does.
    HistoryRecord reviewed = learnedRecord(0, kDay - 2);
    reviewed.nReviewedTimes = 1;
    reviewed.ReviewDate[0] = static_cast<std::uint16_t>(kDay);
    EXPECT_TRUE(reviewed.isDue(none, kDay));
    EXPECT_FALSE(learnedRecord(0, kDay).isDue(none, kDay));
}

TEST(HistoryRecord, Degree) {
    struct Case {
        int shows, passes, degree;
    } cases[] = {{10, 10, 0}, {10, 9, 1}, {10, 8, 1}, {10, 7, 1}, {10, 5, 2},
                 {10, 2, 4},  {10, 1, 4}, {10, 0, 5}, {0, 0, 5},  {1, 9, 0}};
    // The cases fit five times the missed share, rounded down, but at least 1 after any miss: 9 of
    // 10 gives 0.5 and so 1, 7 of 10 gives 1.5 and so 1, 1 of 10 gives 4.5 and so 4. No shows give
    // 5, and more passes than shows give 0.
    for (const Case& c : cases) {
        HistoryRecord r = learnedRecord(0, kDay);
        r.nTotalShowTimes = static_cast<std::int16_t>(c.shows);
        r.nTotalPassTimes = static_cast<std::int16_t>(c.passes);
        EXPECT_EQ(r.Degree(), c.degree) << c.shows << "/" << c.passes;
    }
    // The attribute comes before the counts at both ends: a new item has degree 5, one known
    // before has degree 0.
    EXPECT_EQ(HistoryRecord::blank(0).Degree(), 5);
    EXPECT_EQ(learnedRecord(0, kDay, WA_KNEW_BEFORE).Degree(), 0);
}

TEST(HistoryRecord, ReshowDistance) {
    struct Case {
        const char* answers;
        int shows;
        int random;
        int distance;
    } cases[] = {
        {"U", 5, 7, 12},  {"N", 1, 9, 1},   {"N", 4, 8, 4},   {"Y", 4, 3, 0},
        {"YY", 4, 3, -1}, {"YN", 4, 9, 11}, {"YU", 4, 6, 15}, {"UY", 3, 4, 14},
    };
    for (const Case& c : cases) {
        // Each case scripts its own number, which the call below gets through wizardRandom(), so
        // the distance is exact and the object must live until then. The result can be negative:
        // YY gives -1, a single Y gives 0.
        wizardtest::ScriptedRandom random({c.random});
        HistoryRecord r = learnedRecord(0, kDay, WA_LEARNING, c.answers);
        r.nTotalShowTimes = static_cast<std::int16_t>(c.shows);
        EXPECT_EQ(r.ReshowDistance(wizardRandom()), c.distance) << c.answers;
    }
}

TEST(HistoryRecord, RecordTests) {
    HistoryRecord r = learnedRecord(0, kDay - 9);
    // The limit day itself does not count: a miss on kHardMarkAfterDay is ignored and one a day
    // later makes the item hard. It becomes hard from the day after the miss, not on the day
    // itself.
    r.nLastWrongDate = kHardMarkAfterDay;
    EXPECT_FALSE(r.isHard(kDay));
    r.nLastWrongDate = kHardMarkAfterDay + 1;
    EXPECT_TRUE(r.isHard(kDay));
    EXPECT_FALSE(r.isHard(kHardMarkAfterDay + 1));  // missed today
    EXPECT_TRUE(learnedRecord(0, kDay - 9, WA_KNEW_FINISHED_WRONG).isWrongState());
    HistoryRecord overdue = learnedRecord(0, kDay - 9);
    // Seven stored reviews make the round overdue. The curve names no day for it, but it is to be
    // reviewed now until it has been shown today.
    overdue.nReviewedTimes = 7;
    EXPECT_TRUE(overdue.isOverdueRound());
    EXPECT_TRUE(overdue.toReviewNow(kCurve, kDay));
    overdue.nLastShowDate = static_cast<std::uint16_t>(kDay);
    EXPECT_FALSE(overdue.toReviewNow(kCurve, kDay));
}

TEST(HistoryRecord, ShuffleKeepsTheSwapOrder) {
    // p = 1: swap with 5 % 2 = 1 (stays); p = 2: with 4 % 3 = 1; p = 3: with 8 % 4 = 0.
    wizardtest::ScriptedRandom random({5, 4, 8});
    std::vector<int> items = {10, 11, 12, 13};
    shuffleList(items, wizardRandom());
    // After p = 2 the list is 10, 12, 11, 13, and p = 3 swaps 13 with 10. Four items take three
    // draws, so another order or number of draws would change every recorded run.
    EXPECT_EQ(items, (std::vector<int>{13, 12, 11, 10}));
}

}  // namespace
