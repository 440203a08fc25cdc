#include "platform/speech.h"

#include <gtest/gtest.h>

using namespace platform::speech;

namespace {
double seconds(const std::vector<std::int16_t>& s) {
    return double(s.size()) / kSampleRate;
}
}  // namespace

TEST(Speech, SpeaksEnglishAndChineseIntoMemory) {
    int h = vcInitTts();
    ASSERT_GT(h, 0);
    auto english = speakToSamples(h, "hello world", false);
    ASSERT_TRUE(english);
    EXPECT_GT(seconds(*english), 0.4);
    EXPECT_LT(seconds(*english), 3.0);
    // "你好" in GB18030: the Mandarin voice speaks it (the English voice would spell out nothing useful).
    auto chinese = speakToSamples(h, "\xC4\xE3\xBA\xC3", true);
    ASSERT_TRUE(chinese);
    EXPECT_GT(seconds(*chinese), 0.3);
    EXPECT_EQ(vcUnInitTts(h), 1);
    EXPECT_EQ(vcUnInitTts(h), 0);
    EXPECT_FALSE(speakToSamples(h, "hello", false));  // closed handle
}

TEST(Speech, UnknownVoiceNamesFallBackToTheDefaultEnglishVoice) {
    int h = vcInitTts();
    ASSERT_GT(h, 0);
    EXPECT_EQ(vcTtsSetCharacter(h, u"Microsoft Sam"), 0);
    auto withUnknown = speakToSamples(h, "good morning", false);
    EXPECT_EQ(vcTtsSetCharacter(h, nullptr), 0);
    auto withDefault = speakToSamples(h, "good morning", false);
    ASSERT_TRUE(withUnknown && withDefault);
    // espeak-ng's output varies slightly from call to call; the voice shows in the length.
    EXPECT_NEAR(double(withUnknown->size()), double(withDefault->size()), withDefault->size() * 0.05);
    EXPECT_EQ(vcTtsSetCharacter(h, u"en-us"), 1);
    EXPECT_TRUE(speakToSamples(h, "good morning", false));
    EXPECT_EQ(vcTtsSetCharacter(9999, u"en"), -1);
    vcUnInitTts(h);
}

TEST(Speech, SlowerRatesMakeLongerSpeech) {
    EXPECT_EQ(wordsPerMinute(0), 175);
    EXPECT_LT(wordsPerMinute(-3), wordsPerMinute(0));
    EXPECT_EQ(wordsPerMinute(-50), wordsPerMinute(-10));
    int h = vcInitTts();
    ASSERT_GT(h, 0);
    EXPECT_EQ(vcTtsSetRate(h, -3), -3);
    auto slow = speakToSamples(h, "this sentence is spoken slowly", false);
    EXPECT_EQ(vcTtsSetRate(h, 5), 5);
    auto fast = speakToSamples(h, "this sentence is spoken slowly", false);
    ASSERT_TRUE(slow && fast);
    EXPECT_GT(slow->size(), fast->size() * 5 / 4);
    EXPECT_FALSE(speakToSamples(h, "   ", false));
    vcUnInitTts(h);
}
