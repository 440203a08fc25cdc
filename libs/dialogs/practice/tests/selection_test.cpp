// Rounds over a selection, the Init rule that builds it, marked letters and the
// practice settings.
#include <gtest/gtest.h>

#include "learning_loop.h"
#include "library_state.h"
#include "marked_letters.h"
#include "practice_fixtures.h"
#include "practice_random.h"
#include "practice_session.h"
#include "practice_settings.h"
#include "settings_store.h"
#include "spell_options.h"
#include "test_env.h"

namespace {

using namespace lexpad;
using practice_test::RecordSpec;

// The numbers start at 100 so that they differ from the positions, which start at 0. A test that
// mixed up the two would fail.
TCLearnSentenceLoop loopOf(int n) {
    TCLearnSentenceLoop loop(n);
    for (int i = 0; i < n; ++i) loop.append(CSentenceRef{100 + i});
    return loop;
}

TEST(LearningLoop, AFirstRoundVisitsEveryItemOnceAndEndsWithoutANextRound) {
    TCLearnSentenceLoop loop = loopOf(3);
    // Next returns the position and hands the item's number back through this argument. A negative
    // return ends the round.
    std::int32_t number = -1;
    std::vector<int> seen;
    int p;
    while ((p = loop.Next(number)) >= 0) seen.push_back(number);
    EXPECT_EQ(seen, (std::vector<int>{100, 101, 102}));
    EXPECT_EQ(loop.position, 2) << "the end of the round leaves the position on the last item";
    EXPECT_EQ(loop.CountNextRound(), 0);
    EXPECT_EQ(loop.CountThisRound(), 3);
}

TEST(LearningLoop, FailedItemsMakeTheNextRoundAndPrevStaysInsideIt) {
    TCLearnSentenceLoop loop = loopOf(5);
    std::int32_t number = 0;
    // Items 101 and 103 sit at positions 1 and 3. They are carried over while the round is still
    // running, and the round itself still goes on to its end.
    while (loop.Next(number) >= 0) {
        if (number == 101 || number == 103) loop.carryIntoNextRound(loop.position);
    }
    ASSERT_EQ(loop.CountNextRound(), 2);
    loop.beginNextRound();
    EXPECT_EQ(loop.CountThisRound(), 2);
    // Next returns positions in the whole selection, not in the round: the first item of this
    // round is at 1 and the second at 3.
    EXPECT_EQ(loop.Next(number), 1);
    EXPECT_EQ(number, 101);
    EXPECT_EQ(loop.Prev(number), -1) << "no earlier item of this round";
    // A failed Prev leaves the position where it was, so the Next below goes on from 1 to 3.
    EXPECT_EQ(loop.position, 1);
    EXPECT_EQ(loop.Next(number), 3);
    EXPECT_EQ(loop.Prev(number), 1);
    EXPECT_EQ(number, 101);
    // Known in round 2: it does not come back; carried: level round + 1, never lowered by a second carry.
    loop.keepOutOfNextRound(1);
    loop.carryIntoNextRound(3);
    loop.carryIntoNextRound(3);
    // Both items got level 1 when they were carried out of the first round. Position 1 keeps it
    // and drops out, while position 3 rises to 2 and is the one item counted for the next round.
    EXPECT_EQ(loop.levels[1], 1);
    EXPECT_EQ(loop.levels[3], 2);
    EXPECT_EQ(loop.CountNextRound(), 1);
}

TEST(LearningLoop, KnownWordsAreAddedExactlyAndFoundWithoutCase) {
    TCLearnSentenceLoop loop = loopOf(2);
    std::int32_t number = 0;
    loop.Next(number);
    loop.resetKnownWords();
    loop.AddKnownWord("The");
    loop.AddKnownWord("The");
    loop.AddKnownWord("the");
    // The second "The" is an exact repeat and is dropped, while "the" differs in case and is
    // stored as a word of its own.
    EXPECT_EQ(loop.knownWords[0], (std::vector<std::string>{"The", "the"}));
    EXPECT_TRUE(loop.IsKnownWord(0, "THE"));
    EXPECT_FALSE(loop.IsKnownWord(1, "the"));
    // Position 7 is outside this loop of two items. It must answer false and not read past the end
    // of the list.
    EXPECT_FALSE(loop.IsKnownWord(7, "the"));
}

// The book holds six records: 0 is a title, 2 is a filler, and 1, 3, 4 and 5 are sentences. The
// tests below count on these numbers and on the degrees given here.
class Selection : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace practice_test;
        writeBook(book, {titleRecord("Title"), sentence("One.", "一。", 1), fillerRecord(),
                         sentence("Three.", "三。", 7),  // degree 7 reads as 0
                         sentence("Four.", "四。", 1), sentence("Five.", "五。", 0)});
    }
    // The selection lives in a session shared by the whole process, so it is freed here to keep it
    // from reaching the next test.
    void TearDown() override { freeSelection(); }
    std::vector<int> selected() const {
        std::vector<int> out;
        for (const CSentenceRef& r : practiceSession().selection->items) out.push_back(r.number);
        return out;
    }
    SelectionRequest request(int first, int count) const {
        SelectionRequest r;
        r.bookPath = book.string();
        r.first = first;
        r.count = count;
        r.notebookName = "lesson";
        return r;
    }
    // This must stay above the book, whose initial value calls it. Members are built in the order
    // they are declared.
    cvn::test::TempHome home;
    std::filesystem::path book = home.path("book.dat");
};

TEST_F(Selection, TitlesFillersAndNumbersPastTheEndAreNotSelected) {
    EXPECT_EQ(buildSentenceSelection(request(0, 6)), 4);
    EXPECT_EQ(selected(), (std::vector<int>{1, 3, 4, 5}));
    EXPECT_EQ(practiceSession().notebookName, "lesson");
    // Records 4 to 13 are asked for, but the book ends at 5, so two are left.
    EXPECT_EQ(buildSentenceSelection(request(4, 10)), 2) << "records past the book's end are no sentences";
    EXPECT_EQ(selected(), (std::vector<int>{4, 5}));
    // A range wholly past the end gives an empty selection and returns 0. The -1 in a later test
    // is kept for a book that cannot be opened.
    EXPECT_EQ(buildSentenceSelection(request(6, 3)), 0);
}

TEST_F(Selection, LowestDegreeLimitsAndShuffles) {
    struct Case {
        int lowest;
        std::vector<int> expected;
    };
    // Lowest degree 1 keeps records 1 and 4. Record 3 is stored with 7 but counts as 0, so it
    // falls out together with record 5.
    for (const Case& c : {Case{0, {1, 3, 4, 5}}, Case{1, {1, 4}}, Case{2, {}}}) {
        SelectionRequest r = request(0, 6);
        r.lowestDegree = c.lowest;
        EXPECT_EQ(buildSentenceSelection(r), static_cast<int>(c.expected.size()));
        EXPECT_EQ(selected(), c.expected) << "lowest degree " << c.lowest;
    }

    SelectionRequest limited = request(0, 6);
    limited.limit = 2;
    EXPECT_EQ(buildSentenceSelection(limited), 2);
    EXPECT_EQ(selected(), (std::vector<int>{1, 3})) << "unshuffled: book order up to the limit";

    // A seeded shuffle is repeatable and still selects every sentence once when the limit is 0.
    SelectionRequest shuffled = request(0, 6);
    shuffled.shuffle = true;
    // The same seed is set before both builds, because the first build moves the generator on.
    // Without the second seeding the order could differ.
    practiceRandom().seed(7);
    EXPECT_EQ(buildSentenceSelection(shuffled), 4);
    const std::vector<int> first = selected();
    practiceRandom().seed(7);
    buildSentenceSelection(shuffled);
    EXPECT_EQ(selected(), first);
    // Sorting removes the order, so what is left to compare is that no sentence was lost or taken
    // twice.
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 3, 4, 5}));
}

TEST_F(Selection, NoDialogRunsWithoutAGoodInitAndTheBookIsClosedAfterwards) {
    int shown = 0;
    // The return value is 1 whether or not a dialog was shown, so the counter is what tells the
    // cases apart.
    EXPECT_EQ(runOnSelection([&] { ++shown; }), 1);
    EXPECT_EQ(shown, 0) << "no Init: nothing shown";

    SelectionRequest missing = request(0, 3);
    missing.bookPath = home.path("missing.dat").string();
    EXPECT_EQ(buildSentenceSelection(missing), -1);
    EXPECT_EQ(runOnSelection([&] { ++shown; }), 1);
    EXPECT_EQ(shown, 0) << "a failed Init: nothing shown";

    // Records 0 and 1 are a title and a sentence, which gives 1. The second request takes records
    // 3 to 5, and the run below must see its 3 and not a sum of both.
    ASSERT_EQ(buildSentenceSelection(request(0, 2)), 1);
    ASSERT_EQ(buildSentenceSelection(request(3, 3)), 3) << "a second Init replaces the first";
    EXPECT_EQ(runOnSelection([&] {
                  ++shown;
                  EXPECT_EQ(practiceSession().selection->count(), 3);
                  CSentence r{};
                  // Records are addressed by their number in the book, not by their place in the
                  // selection. Record 4 starts with degree 1, so writing 0 is a change that can be
                  // seen afterwards.
                  ASSERT_TRUE(readSelectedRecord(4, r));
                  r.degree = 0;
                  EXPECT_TRUE(writeSelectedRecord(4, r)) << "the book is open for update";
              }),
              1);
    EXPECT_EQ(shown, 1);
    // The run uses the selection up, so another dialog needs an Init of its own.
    EXPECT_FALSE(practiceSession().selection);
    EXPECT_FALSE(practiceSession().book.isOpen());
    // The record is read from the file again, after the book was closed, to show that the change
    // was really stored.
    EXPECT_EQ(practice_test::readBookRecord(book, 4).degree, 0);
}

TEST(MarkedLetters, CountsLettersInsideTheMarksOfEachKind) {
    CSentence r{};
    r.Clear();
    // Bytes 1 and 2 enclose a keyword, 3 and 4 a new word, giving 4 and 6 letters and 10 together.
    // A word put right after such an escape must not begin with a digit or a letter from a to f,
    // or the compiler reads it as part of the escape.
    r.SetEnglish("A \x01word\x02 \x03market\x04.");
    EXPECT_EQ(CountMarkedLetters(r, kLettersInKeywords), 4);
    EXPECT_EQ(CountMarkedLetters(r, kLettersInNewWords), 6);
    EXPECT_EQ(CountMarkedLetters(r, kLettersInEitherMark), 10);
    // An unknown kind counts nothing.
    EXPECT_EQ(CountMarkedLetters(r, 5), 0);
    r.SetEnglish("No marks at all.");
    EXPECT_EQ(CountMarkedLetters(r, kLettersInEitherMark), 0);
}

TEST(PracticeSettings, MissingOrNonNumericValuesReadAsTheirDefaults) {
    cvn::test::TempHome home;
    // readPracticeNumber takes no application name, so the name set here has to match the one the
    // values are written under.
    libraryState().applicationName = "zudovadavirazer";
    struct Case {
        const char* stored;
        int expected;
    };
    // The text must be a number as a whole: "2x" gives the default 3 and not 2. Blanks around a
    // number are ignored, and a negative value is passed on as it is.
    for (const Case& c :
         {Case{"", 3}, Case{"abc", 3}, Case{"2x", 3}, Case{" 4 ", 4}, Case{"-1", -1}, Case{"1", 1}}) {
        WriteMakerSetting("zudovadavirazer", "SpellMode", c.stored);
        EXPECT_EQ(readPracticeNumber("SpellMode", 3), c.expected) << '"' << c.stored << '"';
    }

    // Dictation defaults, an out-of-range difficulty, and the recitation's own keys.
    WriteMakerSetting("zudovadavirazer", "SpellMode", "");
    WriteMakerSetting("zudovadavirazer", "SpellRandomDifficulty", "9");
    SpellOptions o;
    loadDictationOptions(o);
    EXPECT_EQ(o.SpellMode, 3);
    EXPECT_EQ(o.UnderlineHint, 1);
    EXPECT_EQ(o.RepeatWrongOnly, 1);
    // The stored 9 is out of range and is replaced by 1, not cut down to the nearest limit.
    EXPECT_EQ(o.RandomDifficulty, 1);
    EXPECT_TRUE(o.FinishAutoSnd);
    o.FirstOnly = 1;
    o.CaseMatter = 1;
    saveDictationOptions(o);
    EXPECT_EQ(ReadMakerSetting("zudovadavirazer", "SpellCaseMatter", ""), "1");
    WriteMakerSetting("zudovadavirazer", "ReciteUnderlineHint", "0");
    loadRecitationOptions(o);
    // Recitation sets its own mode whatever is stored for dictation, and takes the underline hint
    // from its own key, where 0 was just written.
    EXPECT_EQ(o.SpellMode, kSpellWhole);
    EXPECT_EQ(o.UnderlineHint, 0);
    EXPECT_EQ(o.FirstOnly, 1) << "the recitation reads FirstOnly as the dictation left it";
}

}  // namespace
