// The exercise cores: dictation typing, guesses and rounds; recitation picks,
// the hard rule and time limits; follow-reading states; browsing dwell and rounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "browse_exercise.h"
#include "dictation_exercise.h"
#include "library_state.h"
#include "practice_fixtures.h"
#include "practice_random.h"
#include "practice_session.h"
#include "recitation_exercise.h"
#include "settings_store.h"
#include "speak_exercise.h"
#include "test_env.h"

namespace {

using namespace lexpad;

// The loop gets references 0 to n - 1, and none for n = 0. The words are handed to beginSentence
// by each test, so no book is needed.
TCLearnSentenceLoop loopOf(int n) {
    TCLearnSentenceLoop loop(n);
    for (int i = 0; i < n; ++i) loop.append(CSentenceRef{i});
    return loop;
}

// Fields not set here stay 0, which leaves letter case ignored and the degree unchanged by
// mistakes.
SpellOptions options(int firstOnly = 0, int repeatWrongOnly = 1) {
    SpellOptions o;
    o.SpellMode = kSpellWhole;
    o.UnderlineHint = 1;
    o.FirstOnly = firstOnly;
    o.RepeatWrongOnly = repeatWrongOnly;
    return o;
}

// Returns the result of the last letter alone, so a wrong letter earlier in the text goes
// unnoticed. An empty text gives Dropped.
TypeResult typeWord(DictationExercise& d, int cell, const std::string& text) {
    TypeResult r = TypeResult::Dropped;
    for (char c : text) r = d.typeLetter(cell, c);
    return r;
}

TEST(DictationFlags, TheModeAsksMarkedWordsOnlyWhenTheSentenceHasThem) {
    CSentence marked{}, plain{};
    marked.Clear();
    plain.Clear();
    // The literal is split before "apples" because a hex escape takes in each hex digit that
    // follows: \x03a would be read as one character. The letters "l" and "h" are no hex digits and
    // need no split.
    marked.SetEnglish(
        "I \x01like\x02 \x03"
        "apples\x04.");
    plain.SetEnglish("I like apples.");
    struct Case {
        int mode;
        int underline;
        int onMarked;
        int onPlain;
    };
    // Mode 1 asks with flag 1 and mode 2 with 128, and mode 0 joins them: 1 | 128 = 129. A
    // sentence without marks falls back to 16, the flag of the whole sentence, so it is never left
    // without blanks. Random mode, 1024, takes no notice of marks. The underline hint turns 0x100
    // into 0x300.
    for (const Case& c : {Case{0, 1, 129 | 0x300, 16 | 0x300}, Case{1, 0, 1 | 0x100, 16 | 0x100},
                          Case{2, 0, 128 | 0x100, 16 | 0x100}, Case{3, 1, 16 | 0x300, 16 | 0x300},
                          Case{4, 0, 1024 | 0x100, 1024 | 0x100}}) {
        SpellOptions o;
        o.SpellMode = c.mode;
        o.UnderlineHint = c.underline;
        EXPECT_EQ(dictationFlags(o, marked), c.onMarked) << "mode " << c.mode;
        EXPECT_EQ(dictationFlags(o, plain), c.onPlain) << "mode " << c.mode;
    }
}

TEST(Dictation, WrongLettersAreRefusedMarkedAndClearedAndFirstOnlyCompletesAWord) {
    TCLearnSentenceLoop loop = loopOf(1);
    SpellOptions o = options();
    o.AutoIncDegree = 1;
    DictationExercise d(loop, o, false);
    std::int32_t n;
    loop.Next(n);
    d.beginSentence({"Good", "morning"}, 0);
    EXPECT_EQ(d.typeLetter(0, 'g'), TypeResult::Accepted) << "case does not matter";
    EXPECT_EQ(d.typeLetter(0, 'x'), TypeResult::Wrong);
    // The refused "x" is not kept, so the accepted part of the word stays intact.
    EXPECT_EQ(d.cells()[0].typed, "g");
    EXPECT_EQ(d.degree().current, 1) << "a mistake raises the degree once";
    d.clearWrong(0);
    // A blank is ignored and is no mistake.
    EXPECT_EQ(d.typeLetter(0, ' '), TypeResult::Dropped);
    // "ood" is enough to finish "Good", so clearing the wrong mark kept the accepted "g".
    EXPECT_EQ(typeWord(d, 0, "ood"), TypeResult::WordDone);
    EXPECT_EQ(d.cells().firstOpen(), 1);
    EXPECT_EQ(typeWord(d, 1, "morning"), TypeResult::SentenceDone);
    // The mistake was cleared before the word was finished, so the sentence counts as right and
    // nothing is carried into the next round.
    EXPECT_EQ(d.finishSentence(), DictationExercise::Finish::Right);
    EXPECT_EQ(loop.CountNextRound(), 0);

    SpellOptions first = options(1);
    DictationExercise f(loop, first, false);
    f.beginSentence({"morning", "tea"}, 0);
    // Words can be filled out of order, here the second before the first. One fitting letter
    // completes it, and the cell takes the word's own spelling, "tea", not the typed capital.
    EXPECT_EQ(f.typeLetter(1, 'T'), TypeResult::WordDone);
    EXPECT_EQ(f.cells()[1].typed, "tea");
}

TEST(Dictation, RoundTwoAsksOnlyTheWordsNotKnownAndHelpCountsAsAMistake) {
    TCLearnSentenceLoop loop = loopOf(2);
    SpellOptions o = options();
    DictationExercise d(loop, o, false);
    std::int32_t n;
    loop.Next(n);
    d.beginSentence({"I", "like", "green", "apples"}, 0);
    typeWord(d, 0, "I");
    // Unlike in the test above, this mistake is not cleared, so the word stays unknown even after
    // it is typed correctly.
    d.typeLetter(1, 'x');  // a wrong letter
    typeWord(d, 1, "like");
    d.helpWith(2);  // a hint that counts
    d.skipWord(2, false);
    EXPECT_EQ(d.skipWord(3, true), TypeResult::SentenceDone) << "skipped as known";
    EXPECT_EQ(d.finishSentence(), DictationExercise::Finish::Hard);
    loop.Next(n);
    d.beginSentence({"Fine"}, 0);
    typeWord(d, 0, "fine");
    EXPECT_EQ(d.finishSentence(), DictationExercise::Finish::Right);

    std::int32_t again = -1;
    // Only the first sentence ended as Hard; "Fine" was right and drops out.
    ASSERT_EQ(loop.CountNextRound(), 1);
    loop.beginNextRound();
    ASSERT_EQ(loop.Next(again), 0);
    // The same words are given again, and the cells known from the first round open already done:
    // "I" was typed without a mistake and "apples" was skipped as known, which makes two.
    d.beginSentence({"I", "like", "green", "apples"}, 0);
    EXPECT_TRUE(d.cells()[0].done);
    EXPECT_FALSE(d.cells()[1].done);
    EXPECT_FALSE(d.cells()[2].done);
    EXPECT_TRUE(d.cells()[3].done) << "a word skipped as known is known";
    EXPECT_EQ(d.cells().doneCount(), 2);

    // The length and sound hints are no mistakes; the sentence hint is.
    d.useSentenceHint();
    typeWord(d, 1, "like");
    typeWord(d, 2, "green");
    // Both open words were typed without a mistake this time, so the sentence hint alone makes the
    // result Hard.
    EXPECT_EQ(d.finishSentence(), DictationExercise::Finish::Hard);
}

TEST(Dictation, GuessesFillEqualWordsAndMarkTheClosestEarlierCell) {
    TCLearnSentenceLoop loop = loopOf(1);
    SpellOptions o = options();
    DictationExercise d(loop, o, false);
    std::int32_t n;
    loop.Next(n);
    d.beginSentence({"cart", "card", "Apple"}, 0);
    // Letter case does not matter for a guess either.
    EXPECT_EQ(d.guess("APPLE"), DictationExercise::Guess::Filled);
    // "carx" shares three letters with both "cart" and "card", so their scores are equal. A near
    // miss fills nothing, but it marks the chosen cell as wrong.
    EXPECT_EQ(d.guess("carx"), DictationExercise::Guess::Closest);
    EXPECT_EQ(d.closestCell(), 0) << "equal scores: the earlier cell";
    EXPECT_TRUE(d.cells()[0].wrong);
    EXPECT_FALSE(d.cells()[1].wrong);
    EXPECT_EQ(d.guess("zzzzzzzzzzzz"), DictationExercise::Guess::NoMatch);
    EXPECT_EQ(d.guess("card"), DictationExercise::Guess::Filled);
    // A cell marked wrong can still be filled. The guess that fills the last open cell reports
    // SentenceDone in place of Filled.
    EXPECT_EQ(d.guess("cart"), DictationExercise::Guess::SentenceDone);
}

TEST(Dictation, TheTestLayoutCountsTotalsOnceAndShowsZeroPercentWithoutCells) {
    TCLearnSentenceLoop loop = loopOf(2);
    SpellOptions o = options(0, 0);
    DictationExercise d(loop, o, true);
    std::int32_t n;
    loop.Next(n);
    d.beginSentence({"a", "b", "c", "d", "e"}, 0);
    // The first three words are skipped as known and the last two as unknown. The next sentence
    // adds five known ones, so 3 + 5 = 8 of 10 gives 80%.
    for (int i = 0; i < 5; ++i) d.skipWord(i, i < 3);
    d.finishSentence();
    loop.Next(n);
    d.beginSentence({"f", "g", "h", "i", "j"}, 0);
    for (int i = 0; i < 5; ++i) d.skipWord(i, true);
    d.finishSentence();
    // Two words were missed, and still nothing comes back.
    EXPECT_EQ(loop.CountNextRound(), 0) << "the test layout asks every sentence once";
    EXPECT_EQ(d.endMessage(), "总共 10 词要填，填对 8 词,正确率 80%");

    TCLearnSentenceLoop seven = loopOf(1);
    DictationExercise s(seven, o, true);
    seven.Next(n);
    s.beginSentence({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, 0);
    for (int i = 0; i < 10; ++i) s.skipWord(i, i < 7);
    s.finishSentence();
    EXPECT_EQ(s.endMessage(), "总共 10 词要填，填对 7 词,正确率 70%");

    TCLearnSentenceLoop none = loopOf(0);
    DictationExercise e(none, o, true);
    // With no words asked there is nothing to divide by, and the percentage is given as 0.
    EXPECT_EQ(e.endMessage(), "总共 0 词要填，填对 0 词,正确率 0%");
    DictationExercise normal(none, o, false);
    EXPECT_EQ(normal.endMessage(), "逆向听写结束");
}

TEST(Recitation, PicksAndTypingFillTheCurrentCellAndTheHardRuleCountsErrors) {
    practiceRandom().seed(3);
    TCLearnSentenceLoop loop = loopOf(3);
    SpellOptions o = options();
    RecitationExercise r(loop, o);
    std::int32_t n;
    loop.Next(n);
    // The last argument is time limit mode 5, which means no limit, so only mistakes can bring the
    // sentence back here.
    r.beginSentence({"The", "cat", "saw", "the", "dog"}, 0, 5);
    // The list is shuffled, so a sorted copy is compared. Capitals sort before small letters,
    // which puts "The" first.
    std::vector<std::string> sorted = r.list();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"The", "cat", "dog", "saw", "the"}));
    // Positions are looked up afresh for each pick, because a finished word leaves the list and
    // the later items move up. The search respects case, so "The" and "the" are told apart.
    auto itemOf = [&](const std::string& w) {
        return static_cast<int>(std::find(r.list().begin(), r.list().end(), w) - r.list().begin());
    };
    EXPECT_EQ(r.pick(itemOf("the")), TypeResult::WordDone) << "a lower-case pick fits \"The\"";
    EXPECT_EQ(r.pick(itemOf("dog")), TypeResult::Wrong);
    // A wrong pick leaves the current cell where it was, and "dog" stays in the list for its own
    // turn.
    EXPECT_EQ(r.currentCell(), 1);
    for (char c : std::string("cat")) r.typeLetter(c);
    // Five items less "the" and "cat" leave three.
    EXPECT_EQ(r.list().size(), 3u) << "typing deletes the first equal item";
    r.pick(itemOf("saw"));
    // "The" now fills the cell for "the", since the small one was used up at the start; otherwise
    // the last word would have no partner.
    r.pick(itemOf("The"));
    EXPECT_EQ(r.pick(itemOf("dog")), TypeResult::SentenceDone);
    EXPECT_FALSE(r.completeSentence()) << "one mistake still counts as known";

    loop.Next(n);
    r.beginSentence({"Hello", "world"}, 0, 5);
    r.typeLetter('x');
    r.typeLetter('y');
    for (char c : std::string("hello")) r.typeLetter(c);
    r.pick(0);
    r.pick(0);
    EXPECT_TRUE(r.completeSentence()) << "two mistakes bring it back";

    loop.Next(n);
    r.beginSentence({"Go"}, 0, 5);
    r.typeLetter('x');
    r.clearErrors(0);
    r.typeLetter('q');
    r.typeLetter('G');
    r.typeLetter('O');
    r.useSentenceHint();
    EXPECT_TRUE(r.completeSentence()) << "the sentence hint brings it back";
    // The first sentence was known, and the other two come back.
    EXPECT_EQ(loop.CountNextRound(), 2);
}

TEST(Recitation, TimeLimitsPerModeAndTheirTexts) {
    struct Case {
        int stored;
        int mode;
        int limit;
    };
    // Each case is for three words. Mode 0 allows 500 ms a word, 3 x 500 = 1500; mode 2 allows
    // 1500 and mode 4 allows 2500. Mode 5 gives 0, no limit. A stored value outside 0..5 becomes
    // mode 2, so 6 and -1 both give 4500.
    for (const Case& c :
         {Case{0, 0, 1500}, Case{4, 4, 7500}, Case{5, 5, 0}, Case{6, 2, 4500}, Case{-1, 2, 4500}}) {
        EXPECT_EQ(clampTimeLimitMode(c.stored), c.mode) << c.stored;
        EXPECT_EQ(timeLimitMs(c.mode, 3), c.limit) << c.stored;
    }
    TCLearnSentenceLoop loop = loopOf(1);
    SpellOptions o = options();
    RecitationExercise r(loop, o);
    std::int32_t n;
    loop.Next(n);
    r.beginSentence({"Hi"}, 0, 0);
    // One word in mode 0 has 500 ms.
    EXPECT_EQ(r.remainingText(), "还剩 0.5 秒");
    // A tick is 100 ms: eight of them make 800 ms, 300 more than the limit.
    for (int i = 0; i < 8; ++i) r.tick();
    EXPECT_EQ(r.remainingText(), "超时 0.3 秒");
    EXPECT_TRUE(r.timedOut());
    // The timeout has already happened; changing the mode before the sentence ends takes away its
    // effect.
    r.setTimeLimitMode(5);
    for (char c : std::string("hi")) r.typeLetter(c);
    EXPECT_FALSE(r.completeSentence()) << "without a limit the timeout no longer counts";

    // A sentence without words: no cell, and the first tick of a limit runs out.
    r.beginSentence({}, 0, 1);
    // No words make a limit of 0 ms, which differs from mode 5, where 0 means that time never runs
    // out.
    r.tick();
    EXPECT_TRUE(r.timedOut());
    EXPECT_EQ(r.currentCell(), -1);
    EXPECT_EQ(r.typeLetter('a'), TypeResult::Dropped);
}

// Keeps the device calls in order and imitates just the results the exercise asks for: a recording
// exists once finishRecording was called, and canRecord decides whether a start succeeds. No
// playback ends by itself, so the test reports each end through standardEnded or
// recordingPlaybackEnded.
struct RecordingDevices : SpeakDevices {
    bool canRecord = true;
    bool fileExists = false;
    std::vector<std::string> calls;
    void playStandard() override { calls.push_back("standard"); }
    void stopStandard() override { calls.push_back("stop standard"); }
    bool startRecording() override {
        calls.push_back("record");
        return canRecord;
    }
    void finishRecording() override {
        calls.push_back("finish");
        fileExists = true;
    }
    bool recordingExists() const override { return fileExists; }
    void playRecording() override { calls.push_back("user"); }
    void stopRecordingPlayback() override { calls.push_back("stop user"); }
};

TEST(FollowReading, StatesRunFromRecordingThroughTheLoopComparison) {
    RecordingDevices d;
    SpeakExercise s(d);
    s.newSentence(true, 2000);
    EXPECT_EQ(s.state(), kSpeakStandardAlone) << "a new sentence plays its standard";
    s.standardEnded();
    EXPECT_EQ(s.state(), kSpeakIdle);
    // The fields run stop, loop, exit, standard, user, prevNextRecord. Loop and user are off
    // because this sentence has no recording yet.
    EXPECT_EQ(s.buttons(), (SpeakButtons{false, false, true, true, false, true}));
    ASSERT_TRUE(s.record());
    EXPECT_EQ(s.state(), kSpeakRecording);
    EXPECT_EQ(s.autoStopMs(), 6000);
    EXPECT_EQ(s.buttons(), (SpeakButtons{true, false, true, false, false, false}));
    // What stop does depends on the state: from recording it goes straight into the loop
    // comparison, and from the loop, further down, to idle.
    s.stop();
    EXPECT_EQ(s.state(), kSpeakLoopUser);
    s.recordingPlaybackEnded();
    EXPECT_EQ(s.state(), kSpeakLoopStandard);
    s.standardEnded();
    EXPECT_EQ(s.state(), kSpeakLoopUser);
    EXPECT_EQ(s.buttons(), (SpeakButtons{true, false, true, true, true, true}));
    s.stop();
    EXPECT_EQ(s.state(), kSpeakIdle);
    // Idle again, but now with a recording, which turns on loop and user.
    EXPECT_EQ(s.buttons(), (SpeakButtons{false, true, true, true, true, true}));
    EXPECT_STREQ(speakStatusText(kSpeakLoopStandard), "循环对比：标准发音");

    // Without a standard the loop replays the recording; a recorder that cannot start leaves it idle.
    s.newSentence(false, 0);
    EXPECT_EQ(s.state(), kSpeakIdle);
    EXPECT_EQ(s.autoStopMs(), 0);
    s.loop();
    // Cleared after loop() so that the list holds just what the end of the playback sets off.
    d.calls.clear();
    s.recordingPlaybackEnded();
    EXPECT_EQ(d.calls, (std::vector<std::string>{"user"}));
    d.canRecord = false;
    // The loop was still running, so a failed start also has to leave that state.
    EXPECT_FALSE(s.record());
    EXPECT_EQ(s.state(), kSpeakIdle);
}

// Answers at once and never reports the end of a reading, so the tests decide when one ends by
// calling readingEnded. With hasSound false a reading cannot start.
struct InstantPlayer : SentencePlayer {
    bool hasSound = true;
    int plays = 0;
    bool playFromStart() override {
        ++plays;
        return hasSound;
    }
    void playStretch(int, int) override {}
    void playToEnd() override {}
    void pause() override {}
    void resume() override {}
    void seekAndPlay(int) override {}
    void close() override {}
    int positionMs() const override { return 0; }
    int spanStartMs() const override { return 0; }
    int spanEndMs() const override { return 2000; }
};

class Browse : public ::testing::Test {
protected:
    void SetUp() override {
        libraryState().applicationName = "zudovadavirazer";
        std::vector<practice_test::RecordSpec> specs;
        for (int i = 0; i < 5; ++i)
            specs.push_back(practice_test::sentence("Sentence " + std::to_string(i) + ".", "句子。"));
        practice_test::writeBook(book, specs);
        SelectionRequest r;
        r.bookPath = book.string();
        r.count = 5;
        // The selection lives in the shared practice session, not in the fixture, which is why
        // TearDown has to free it before the next test builds its own.
        ASSERT_EQ(buildSentenceSelection(r), 5);
    }
    void TearDown() override { freeSelection(); }
    // Must stay above book, whose initialiser uses it; members are built in the order they are
    // declared.
    cvn::test::TempHome home;
    std::filesystem::path book = home.path("book.dat");
};

TEST_F(Browse, FreshSettingsAndTheDwellOfAMultipleOfTheSound) {
    BrowseSettings fresh = BrowseSettings::load();
    EXPECT_EQ(fresh.intervalMode, 1);
    EXPECT_EQ(fresh.fixedIntervalMs, 5000);
    EXPECT_EQ(fresh.stayMs, 4000);
    EXPECT_EQ(fresh.readTimes, 1);
    EXPECT_TRUE(fresh.autoSound);
    EXPECT_FALSE(fresh.hideKeywords || fresh.hideSentence || fresh.pauseInit);

    InstantPlayer p;
    ReadingLoop reading(p);
    BrowseSettings s = fresh;
    s.intervalMode = 2;
    s.timesFactor = 1.5;
    s.readTimes = 3;
    s.hideKeywords = true;
    // The 6 is the set of display flags that applies when nothing is hidden; it comes back below
    // once the key words are revealed.
    BrowseExercise b(*practiceSession().selection, reading, s, 6);
    ASSERT_EQ(b.advance(), BrowseExercise::Step::Shown);
    EXPECT_EQ(b.displayFlags(), kBrowseHideKeywordsFlags);
    b.soundLength(2000);
    // Mode 2 multiplies the length of the sound by the factor: 1.5 x 2000 = 3000 ms.
    EXPECT_EQ(b.stayMs(), 3000);
    // Three readings with 200 ms between them; the dwell does not count meanwhile.
    b.readingEnded(true);
    // A tick is 100 ms, so two of them fill the pause and start the next reading.
    b.tick();
    b.tick();
    b.readingEnded(true);
    b.tick();
    b.tick();
    // One reading came from advance and one after each of the two pauses.
    EXPECT_EQ(p.plays, 3);
    EXPECT_EQ(b.elapsedMs(), 0);
    b.readingEnded(true);
    EXPECT_FALSE(b.playing());
    // Nine ticks make 900 ms, just short of a third of the 3000 ms dwell; the tenth reaches 1000
    // and reveals the words.
    for (int i = 0; i < 9; ++i) b.tick();
    EXPECT_EQ(b.displayFlags(), kBrowseHideKeywordsFlags);
    b.tick();
    EXPECT_EQ(b.displayFlags(), 6) << "a third of the dwell reveals the key words";
    // The percentage is what remains of the dwell: 2000 of 3000 is 66.7, cut to 66.
    EXPECT_EQ(b.progressPercent(), 66);
    // 10 + 19 ticks make 2900 ms, one short of the dwell, so the first sentence must still be
    // there.
    for (int i = 0; i < 19; ++i) b.tick();
    EXPECT_EQ(b.walker().shown(), 1);
    b.tick();
    EXPECT_EQ(b.walker().shown(), 2) << "3,000 ms after the readings the next sentence shows";
}

TEST_F(Browse, CarriedSentencesMakeTheNextRoundAndDegreesAreWrittenBack) {
    InstantPlayer p;
    p.hasSound = false;
    ReadingLoop reading(p);
    BrowseSettings s = BrowseSettings::load();
    s.autoNextLoop = true;
    BrowseExercise b(*practiceSession().selection, reading, s, 6);
    b.advance();
    b.carryOn();  // F4 on the first sentence
    b.advance();
    b.changeDegree(+1);  // a raise with auto-next-loop carries too
    // The degree is already at its upper end of 1, so this raise changes nothing, and the sentence
    // is not carried a second time.
    b.changeDegree(+1);
    EXPECT_EQ(practice_test::readBookRecord(book, 1).degree, 1) << "within 0..1, written to the book";
    b.advance();
    // The degree is 0 already and does not go below it. Lowering it does not carry the sentence
    // either.
    b.changeDegree(-1);
    EXPECT_EQ(practice_test::readBookRecord(book, 2).degree, 0);
    b.advance();
    b.advance();
    // The fourth and fifth sentences were shown and left alone, so this step begins the second
    // round with the two carried sentences, numbers 0 and 1.
    ASSERT_EQ(b.advance(), BrowseExercise::Step::Shown);
    EXPECT_EQ(b.walker().roundLabel(), "第 2 轮");
    EXPECT_EQ(b.walker().progressText(), "共 2 句，当前是第 1 句");
    EXPECT_EQ(b.number(), 0);
    b.advance();
    EXPECT_EQ(b.number(), 1);
    // Nothing was carried in the second round, so there is no third one.
    EXPECT_EQ(b.advance(), BrowseExercise::Step::Ended);
}

}  // namespace
