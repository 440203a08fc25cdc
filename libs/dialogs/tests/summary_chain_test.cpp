// The linked playback chain without a window: what it plays, in which order,
// its pauses counted by ticks, pausing, clicks on sentences and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "summary_chain.h"

namespace {

using lexpad::SummaryChain;

// Records what the chain asks for; sounds end when the test says so.
struct FakeWindow : lexpad::ChainPorts {
    std::vector<std::string> log;
    int words = 2;
    int word = 0;
    int sentences = 3;
    bool playing = false, paused = false, tickOn = false, closingNow = false;
    int state = 0, stay = 100, marked = -1;
    SummaryChain* chain = nullptr;

    void sound(const std::string& what) {
        log.push_back(what);
        playing = true;
    }
    void playWordSound() override { sound("word" + std::to_string(word)); }
    void playSentenceSound(int i) override { sound("sentence" + std::to_string(i)); }
    void playChineseReading(int i) override { sound("chinese" + std::to_string(i)); }
    void replaySound() override { sound("again"); }
    void closeSound() override { playing = paused = false; }
    void pauseSound() override { paused = true, playing = false; }
    void resumeSound() override { paused = false, playing = true; }
    bool soundPlaying() const override { return playing; }
    bool soundPaused() const override { return paused; }
    int soundLengthMs() const override { return 3000; }
    void wait(int) override {}
    bool closing() const override { return closingNow; }
    void setTicking(bool on) override { tickOn = on; }
    bool ticking() const override { return tickOn; }
    void showChainState(int s) override { state = s; }
    void showStay(int percent) override { stay = percent; }
    void markSentence(int i) override { marked = i; }
    int shownSentences() const override { return sentences; }
    void recordStartWord() override {}
    bool selectNextWord() override {
        if (word + 1 >= words) return false;
        ++word;
        chain->stop();  // the window restarts the chain at the new word
        chain->play();
        return true;
    }
    void chainFinished() override { log.push_back("end"); }

    // The current sound plays to its end.
    void end() {
        playing = false;
        chain->soundEnded(true);
    }
    // Ticks until the pause is over (at most limit ticks); the number of ticks.
    int pauseOut(int limit = 1000) {
        int ticks = 0;
        while (tickOn && ticks < limit) {
            chain->tick();
            ++ticks;
        }
        return ticks;
    }
};

struct Chain : ::testing::Test {
    FakeWindow window;
    SummaryChain chain{window};
    Chain() { window.chain = &chain; }
};

TEST_F(Chain, WordTwiceThenEachSentenceItsChineseAndPauseThenTheNextWord) {
    chain.settings = {2, 1, true, 1, 300, 2.0};
    chain.play();
    EXPECT_EQ(window.state, lexpad::kChainWord);
    window.end();  // word, first play
    window.end();  // word, second play
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(window.marked, s);
        window.end();  // the sentence
        EXPECT_FALSE(window.tickOn);
        window.end();  // its Chinese
        EXPECT_TRUE(window.tickOn);
        EXPECT_EQ(window.pauseOut(), 3);
    }
    window.sentences = 1;
    window.end();
    window.end();
    window.end();
    window.end();
    EXPECT_EQ(window.pauseOut(), 3);
    EXPECT_EQ(window.log, (std::vector<std::string>{"word0", "again", "sentence0", "chinese0", "sentence1",
                                                    "chinese1", "sentence2", "chinese2", "word1", "again",
                                                    "sentence0", "chinese0", "end"}));
    EXPECT_EQ(window.state, lexpad::kChainIdle);
}

TEST_F(Chain, SentenceTimesZeroPlaysTheWordsOnly) {
    chain.settings = {1, 0, false, 1, 5000, 2.0};
    chain.play();
    window.end();
    window.end();
    EXPECT_EQ(window.log, (std::vector<std::string>{"word0", "word1", "end"}));
}

TEST_F(Chain, NoPauseGoesStraightToTheNextSentence) {
    for (const auto& [mode, fixed, multiple] : {std::tuple{1, 0, 2.0}, {2, 5000, 0.0}}) {
        window = FakeWindow();
        window.chain = &chain;
        window.words = 1;
        chain.settings = {1, 1, false, mode, fixed, multiple};
        chain.pauseChanged();
        chain.play();
        for (int i = 0; i < 4; ++i) window.end();
        EXPECT_EQ(window.log,
                  (std::vector<std::string>{"word0", "sentence0", "sentence1", "sentence2", "end"}))
            << "mode " << mode;
    }
}

TEST_F(Chain, MultiplePauseFollowsTheSoundLengthAndPausingKeepsTheElapsedTime) {
    window.words = 1;
    chain.settings = {1, 1, false, 2, 5000, 2.0};
    chain.play();
    window.end();
    window.end();  // sentence 0 (3000 ms): a pause of 6000 ms
    EXPECT_EQ(chain.dwellMs(), 6000);
    for (int i = 0; i < 20; ++i) chain.tick();
    EXPECT_EQ(window.stay, 66);
    chain.pause();
    EXPECT_EQ(window.state, lexpad::kChainPaused);
    EXPECT_FALSE(window.tickOn);
    chain.tick();  // ticks of a paused chain count nothing
    EXPECT_EQ(chain.elapsedMs(), 2000);
    chain.play();
    EXPECT_EQ(window.state, lexpad::kChainSentence);
    EXPECT_EQ(window.pauseOut(), 40);
    EXPECT_EQ(window.log.back(), "sentence1");
}

TEST_F(Chain, ClickOnASentenceWhileSentencesPlay) {
    chain.settings = {1, 1, false, 1, 1000, 2.0};
    chain.play();
    chain.clickSentence(2);  // during the word only the line moves
    EXPECT_EQ(window.log, std::vector<std::string>{"word0"});
    EXPECT_EQ(window.marked, 2);
    window.end();
    EXPECT_EQ(window.log.back(), "sentence0");
    chain.clickSentence(2);
    EXPECT_EQ(window.log.back(), "sentence2");
    EXPECT_EQ(chain.currentSentence(), 2);
}

TEST_F(Chain, StopAndClosingStartNoFurtherSound) {
    chain.settings = {2, 2, false, 1, 1000, 2.0};
    chain.play();
    window.closingNow = true;
    window.end();  // the word's second play is not started
    EXPECT_EQ(window.log, std::vector<std::string>{"word0"});
    window.closingNow = false;
    chain.stop();
    EXPECT_EQ(window.state, lexpad::kChainIdle);
    EXPECT_FALSE(window.playing);
    chain.soundEnded(true);  // a late end of an idle chain does nothing
    EXPECT_EQ(window.log.size(), 1u);
}

}  // namespace
