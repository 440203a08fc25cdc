/*
 * Checks the fixed-size sentence record and the tokenizer that finds words in its English. A
 * record packs five texts into one shared area (English, Chinese, comment, word meanings, sound
 * file), each ended by a NUL, with a NUL and 0xFF after the last; times, flags and the filler mark
 * sit at fixed offsets behind it. Since the texts share the space, a setter moves the fields
 * behind it and may have to cut its text, and the tests look at the neighbouring fields too.
 * Marker bytes inside the English tag key words and new words.
 */
#include "sentence.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sentence_tokenizer.h"

namespace {

CSentence cleared() {
    CSentence s{};
    s.Clear();
    return s;
}

std::vector<std::string> words(const std::string& english) {
    CSentenceTokenizer t(english);
    std::vector<std::string> r;
    std::string token;
    // Next fills the token and returns its kind, so digits and punctuation come out as tokens too
    // and have to be filtered with IsWord.
    for (int kind; (kind = t.Next(token)) != CSentenceTokenizer::kEnd;)
        if (CSentenceTokenizer::IsWord(kind)) r.push_back(token);
    return r;
}

// Brackets stand for the marker bytes in the test tables.
std::string marks(std::string s) {
    for (char& c : s) {
        if (c == '[')
            c = '\x01';
        else if (c == ']')
            c = '\x02';
        else if (c == '{')
            c = '\x03';
        else if (c == '}')
            c = '\x04';
    }
    return s;
}

}  // namespace

TEST(Sentence, ClearedRecordLayout) {
    CSentence s = cleared();
    unsigned char bytes[CSentence::kSize];
    s.toBytes(bytes);
    // Five empty fields give five NULs, the sixth belongs to the end mark, and 0xFF closes the
    // area.
    const unsigned char area[] = {0, 0, 0, 0, 0, 0, 0xFF};
    EXPECT_EQ(std::memcmp(bytes, area, sizeof area), 0);
    EXPECT_EQ(s.start, -1);
    EXPECT_EQ(s.end, -1);
    EXPECT_EQ(s.degree, 0);
    EXPECT_EQ(s.GetEnglishText(), "");
    EXPECT_EQ(s.Comment(), "");
    EXPECT_TRUE(s.hasSoundField());
    EXPECT_EQ(s.FindWordMean("x"), "");
}

TEST(Sentence, FieldsAndIntegersAtTheirOffsets) {
    CSentence s = cleared();
    s.SetChinese("\xC4\xE3\xBA\xC3");
    // Outer spaces are trimmed on storing, so the area below begins with "Hi" and its NUL.
    s.SetEnglish("  Hi  ");
    s.SetSoundFile("Sound/A.mp3");
    s.start = 1000;
    s.end = -1;
    s.flags = 5;
    s.fillerMark = kFillerMark;
    unsigned char b[CSentence::kSize];
    s.toBytes(b);
    // The length is given because the text contains NULs: 3 bytes for English, 5 for Chinese, 1
    // each for the empty comment and meanings, 12 for the sound file and 1 more NUL make 23.
    const std::string area("Hi\0\xC4\xE3\xBA\xC3\0\0\0Sound/A.mp3\0\0\xFF", 23);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b), area.size()), area);
    // Integers are stored low byte first: 1000 is 0x3E8 and becomes E8 03 00 00, and -1 becomes
    // four FF bytes. Books on disk depend on these offsets.
    const unsigned char start[] = {0xE8, 0x03, 0, 0}, end[] = {0xFF, 0xFF, 0xFF, 0xFF},
                        filler[] = {0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(std::memcmp(b + 2020, start, 4), 0);
    EXPECT_EQ(std::memcmp(b + 2024, end, 4), 0);
    EXPECT_EQ(b[2028], 5);
    EXPECT_EQ(std::memcmp(b + 2040, filler, 4), 0);
    CSentence back{};
    back.fromBytes(b);
    EXPECT_EQ(back.SoundFile(), "Sound/A.mp3");  // stored as given
    EXPECT_TRUE(back.isFiller());
}

TEST(Sentence, TokenizerNumbersWords) {
    // An apostrophe splits a word, a hyphen between letters does not, and a number is not counted.
    // That makes "go" word 4.
    EXPECT_EQ(words("It's don't-stop 2 go"), (std::vector<std::string>{"It", "s", "don", "t-stop", "go"}));
    // A Chinese character whose second byte is an ASCII letter is no word.
    EXPECT_EQ(words("a \x81\x41 b"), (std::vector<std::string>{"a", "b"}));
    const std::string marked = marks("[a {b] c}");
    CSentenceTokenizer t(marked);
    std::string token;
    std::vector<int> kinds;
    for (int k; (k = t.Next(token)) != CSentenceTokenizer::kEnd;)
        if (CSentenceTokenizer::IsWord(k)) kinds.push_back(k);
    // The kind works as bits: 2 inside key word markers, 1 inside new word markers. The spans may
    // overlap, so b, which lies in both, gives 3.
    EXPECT_EQ(kinds, (std::vector<int>{2, 3, 1}));
    CSentence s = cleared();
    s.SetEnglish("It's don't-stop 2 go");
    // A byte offset into the English: the number takes offset 16 and the space 17, so "go" begins
    // at 18. An index past the last word gives -1.
    EXPECT_EQ(s.WordPosition(4), 18);
    EXPECT_EQ(s.WordPosition(5), -1);
}

TEST(Sentence, ToggleWordMarker) {
    // The result tells whether the text changed, and marked tells the state of the word
    // afterwards. Taking one word out of a span shrinks the span around the other; with addOnly a
    // word that is already marked is left alone, giving result 0 and marked 1.
    struct Case {
        const char* english;
        int word;
        bool addOnly;
        const char* after;
        int result;
        int marked;
    } cases[] = {
        {"a [b c] d", 2, false, "a [b] c d", 1, 0},   {"a [b c] d", 1, false, "a b [c] d", 1, 0},
        {"a [b c] d", 3, false, "a [b c] [d]", 1, 1}, {"a [b c] d", 1, true, "a [b c] d", 0, 1},
        {"x {y} z", 1, false, "x y z", 1, 0},
    };
    for (const Case& c : cases) {
        CSentence s = cleared();
        s.SetEnglish(marks(c.english));
        const bool keyword = std::strchr(c.english, '{') == nullptr;
        const char open = keyword ? kKeywordOpen : kNewwordOpen,
                   close = keyword ? kKeywordClose : kNewwordClose;
        const int pos = s.WordPosition(c.word);
        int marked = -5;
        EXPECT_EQ(s.ToggleWordMarker(open, close, pos, 1, c.addOnly, &marked), c.result) << c.english;
        EXPECT_EQ(s.GetEnglishText(), marks(c.after)) << c.english << " word " << c.word;
        EXPECT_EQ(marked, c.marked) << c.english;
    }
    // Marking and unmarking gives back the English.
    CSentence s = cleared();
    s.SetEnglish("one two three");
    s.ToggleWordMarker(kNewwordOpen, kNewwordClose, 4, 3, false, nullptr);
    EXPECT_EQ(s.GetMiddleEnglish(), "one {two} three");
    // The position is looked up again instead of reusing 4, because marking has inserted a byte in
    // front of the word.
    s.ToggleWordMarker(kNewwordOpen, kNewwordClose, s.WordPosition(1), 3, false, nullptr);
    EXPECT_EQ(s.GetEnglishText(), "one two three");
}

TEST(Sentence, TextViewsAndSetters) {
    CSentence s = cleared();
    s.SetEnglish(marks("[Why]: a/b \"{c}\"?"));
    EXPECT_EQ(s.GetPureEnglish(), "Why: a/b \"c\"?");
    EXPECT_EQ(s.GetMiddleEnglish(), "[Why]: a/b \"{c}\"?");
    // Markers are dropped, and the colon, slash, quote and question mark, which Windows does not
    // allow in file names, are each replaced by another character.
    EXPECT_EQ(s.GetFileNameEnglish(), "Why# a&b ^c^@");
    s.SetChinese("<font color=red>\xC4\xE3</font>");
    EXPECT_EQ(s.Chinese(), "\xC4\xE3</font>");
    s.SetChinese("x<font");
    EXPECT_EQ(s.Chinese(), "<font");
    // The flag asks for a line break before the new text, but an empty comment gets none, so "one"
    // is stored without a leading break.
    s.AppendComment("one", true);
    s.AppendComment("two", true);
    s.AppendComment("3", false);
    EXPECT_EQ(s.Comment(), "one\r\ntwo3");
    EXPECT_EQ(s.GetEnglishText(), marks("[Why]: a/b \"{c}\"?"));  // other fields kept
}

TEST(Sentence, WordMeans) {
    CSentence s = cleared();
    // An entry is the word, byte 2 and the meaning; byte 1 separates entries. Lookup ignores case
    // and accepts a stored word that begins the one asked for: "app" answers for Apple but not for
    // "ap".
    s.SetWordMeans("app\x02m1");
    EXPECT_EQ(s.FindWordMean("Apple"), "m1");
    EXPECT_EQ(s.FindWordMean("ap"), "");
    // The entry "app" is found by the same prefix rule and replaced, word included, so no second
    // entry appears.
    s.SetWordMean("apple", "m2");
    EXPECT_EQ(s.WordMeans(), "apple\x02m2");
    s.SetWordMean("cat", "m3");
    EXPECT_EQ(s.WordMeans(),
              "apple\x02m2\x01"
              "cat\x02m3");
    int offset = -1;
    s.SetEnglish("x");
    EXPECT_EQ(s.FindWordMean("cat", &offset), "m3");
    // Counted from the start of the text area. The first entry with its separator takes 5 + 1 + 2
    // + 1 = 9 bytes, so the entry for cat begins at 13.
    EXPECT_EQ(offset, 2 + 1 + 1 + 9);  // "x\0", "\0", "\0", then the second entry

    s.SetEnglish("The cat");
    s.SetWordMeans(
        "The\x02m1\x01"
        "cat\x02m2");
    s.PruneWordMeans();
    EXPECT_EQ(s.WordMeans(), "cat\x02m2");
    s.SetEnglish("a c");
    s.SetWordMeans(
        "a\x02"
        "1\x01"
        "b\x02"
        "2\x01"
        "c\x02"
        "3");
    s.SetSoundFile("s.mp3");
    // No word b occurs in "a c", so its entry goes. The sound file is stored behind the meanings
    // and must survive the field getting shorter.
    s.PruneWordMeans();
    EXPECT_EQ(s.WordMeans(),
              "a\x02"
              "1\x01"
              "c\x02"
              "3");
    EXPECT_EQ(s.SoundFile(), "s.mp3");
}

TEST(Sentence, OverlongTextIsCutOnACharacterBoundary) {
    CSentence s = cleared();
    s.SetEnglish("English");
    s.SetSoundFile("a.mp3");
    std::string chinese;
    for (int i = 0; i < 1500; ++i) chinese += "\xD6\xD0";
    EXPECT_FALSE(s.SetChinese(chinese));
    const std::string stored = s.Chinese();
    EXPECT_EQ(stored.size() % 2, 0u);
    // English (7) and the sound file (5) leave an odd number of bytes, so one stays unused rather
    // than holding half of a two-byte character.
    EXPECT_EQ(stored.size(), CSentence::kMaxTextBytes - 7 - 5 - 1);
    EXPECT_EQ(s.GetEnglishText(), "English");
    EXPECT_EQ(s.SoundFile(), "a.mp3");
    // The end mark is still inside the area.
    const std::size_t used = 7 + 1 + stored.size() + 1 + 1 + 1 + 5 + 1;
    EXPECT_EQ(s.text[used], '\0');
    EXPECT_EQ(s.text[used + 1], '\xFF');
    EXPECT_FALSE(s.AppendComment("more", true));
    EXPECT_EQ(s.Comment(), "m");  // the one byte left
    EXPECT_TRUE(s.SetChinese("short"));
}

TEST(Sentence, DamagedTextAreaIsReadWithinItsBounds) {
    CSentence s = cleared();
    std::memset(s.text, 'x', sizeof s.text);  // no NUL and no end mark at all
    EXPECT_EQ(s.GetEnglishText(), std::string(CSentence::kTextAreaSize, 'x'));
    EXPECT_EQ(s.Chinese(), "");
    EXPECT_FALSE(s.hasSoundField());
    // Setting a field rebuilds a valid area: the new text gives way first, then the damaged English.
    EXPECT_FALSE(s.SetComment("note"));
    EXPECT_EQ(s.Comment(), "");
    // The damaged English alone uses up the whole budget, which is why nothing of the note could
    // be kept until a shorter English is set.
    EXPECT_EQ(s.GetEnglishText().size(), CSentence::kMaxTextBytes);
    EXPECT_TRUE(s.hasSoundField());
    EXPECT_TRUE(s.SetEnglish("short"));
    EXPECT_TRUE(s.SetComment("note"));
    EXPECT_EQ(s.Comment(), "note");
}
