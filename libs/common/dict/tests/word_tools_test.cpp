// Word forms, wildcards, packed lists and the sentence and meaning text tools.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dict/word_tools.h"
#include "platform/codepage.h"
#include "platform/ui/messages.h"

namespace {

std::string ansi(const char* utf8) { return platform::codepage::utf8ToAnsi(utf8); }

// Each row takes another branch of the ending rules. The order of the forms and the comma after
// the last one are part of the result, and the returned length leaves out the terminator.
TEST(WordTools, RegularWordForms) {
    const std::pair<const char*, const char*> cases[] = {
        {"like", "likes,liked,liking,liker,likest,"},
        {"pass", "passes,passed,passing,passer,passest,"},
        {"study", "studies,studied,studying,studier,studiest,"},
        {"watch", "watches,watched,watching,watcher,watchest,"},
        {"work", "worked,working,worker,workest,"},
    };
    for (const auto& [word, forms] : cases) {
        char out[128];
        EXPECT_EQ(vcGetAllWordVarys(word, out), static_cast<int>(std::strlen(forms)));
        EXPECT_STREQ(out, forms);
    }
    // A long word never writes past 1,000 bytes and never leaves half a form.
    for (std::size_t length : {300u, 5000u}) {
        const std::string word(length, 'w');
        std::string out(2000, '#');
        // The buffer is twice the permitted size and filled with '#', so a write beyond byte 1000
        // would show.
        const int written = vcGetAllWordVarys(word.c_str(), out.data());
        EXPECT_EQ(out.find('\0'), static_cast<std::size_t>(written));
        EXPECT_EQ(out.substr(1000), std::string(1000, '#')) << length;
        // With 300 letters the forms take 303, 304, 303 and 304 bytes. The first three make 910,
        // which is 3 * 303 + 1, and the fourth would pass 1000. With 5000 letters not even one
        // form fits, so the result is empty.
        EXPECT_EQ(written, length == 300 ? 3 * 303 + 1 : 0);
        if (written > 0) {
            EXPECT_EQ(out[static_cast<std::size_t>(written) - 1], ',');
        }
    }
}

TEST(WordTools, WildcardMatching) {
    struct Case {
        const char* word;
        const char* pattern;
        int expected;
    };
    // "abcXbc" needs the check of the word's end, because the first "bc" found is not the last.
    // "abab" fails because a pattern without a star must cover the whole word. The two long rows
    // have a 40-byte word against a limit of 38, and a 30-byte pattern against a limit of 29.
    const Case cases[] = {
        {"Running", "run*", 1}, {"Running", "r?nning", 1}, {"Running", "*ing", 1}, {"abcXbc", "a*bc", 1},
        {"abc", "ab", 0},       {"abXd", "*b?", 0},        {"abab", "ab", 0},      {"anything", "*", 1},
        {"Running", "RUN*", 1}, {"a123456789012345678901234567890123456789", "a*", 0},
        {"abc", "a23456789012345678901234567890", 0},
    };
    for (const Case& c : cases) {
        char pattern[64];
        // Matching without case lowers the pattern in place, so it must be a writable copy and
        // never the literal.
        std::strcpy(pattern, c.pattern);
        EXPECT_EQ(MatchWildcardWord(c.word, pattern, 0), c.expected) << c.word << " ~ " << c.pattern;
    }
    char pattern[] = "Run*";
    EXPECT_EQ(MatchWildcardWord("running", pattern, 1), 0) << "case counts with the switch on";
}

TEST(WordTools, SentenceAndUrlCopies) {
    char out[256];
    // The letter, the space and the closing bracket are dropped, the dot and the opening bracket
    // become commas, and the Chinese text and digits stay.
    vcGetTtsChinesStr(ansi("n. 苹果(水果)12").c_str(), out);
    EXPECT_EQ(out, ansi(",苹果,水果12"));
    // The trailing control byte is dropped and the other characters map one to one, which leaves
    // 17.
    EXPECT_EQ(vcConvertSentenceToFileName("Why? Yes: a/b \"q\"\x01", out), 17);
    EXPECT_STREQ(out, "Why@ Yes# a&b ^q^");
    vcConvertToUrlString("a b\xC4", out);
    EXPECT_STREQ(out, "a%20b%c4");
    vcMakeBingSearchingUrlWord("don't go", out);
    EXPECT_STREQ(out, "don\\'t%20go");
    // The blank and the tab in front of the Chinese text are trimmed with it, so 5 is the length
    // of "apple" alone.
    EXPECT_EQ(vcRemoveChineseTail((std::string("apple \t") + ansi("苹果")).c_str(), out), 5);
    EXPECT_STREQ(out, "apple");
    // This is not the reverse of the file-name copy above: there '#' stands for a colon, here it
    // becomes a question mark.
    char url[] = "Why#~x~";
    vcRestoreUrlSentence(url);
    EXPECT_STREQ(url, "Why?\"x\"");
    EXPECT_EQ(vcIsChinese(ansi("中").c_str()), 1);
    EXPECT_EQ(vcIsChinese("a"), 0);
    EXPECT_EQ(vcIsExpress("take off"), 1);
    // Trailing spaces do not make a phrase; a space must remain after they are removed.
    EXPECT_EQ(vcIsExpress("take   "), 0);
}

TEST(WordTools, ClozeSentence) {
    char out[128], answer[32];
    // "pear" does not occur, so the second word is used. The length is 3 for "An ", 7 for the
    // blank and 6 for " a day". The answer has the list's spelling, not the sentence's capital.
    EXPECT_EQ(vcMakeClozeSentence("An Apple a day", "pear|apple", out, answer), 16);
    EXPECT_STREQ(out, "An _______ a day");
    EXPECT_STREQ(answer, "apple");
    vcMakeClozeSentence("An Apple a day", "pear|apple", out, nullptr);
    EXPECT_STREQ(out, "An [apple] a day");
    std::strcpy(out, "unchanged");
    // "app" occurs only inside "Apple" and does not count as a word, so the output buffer is left
    // alone.
    EXPECT_EQ(vcMakeClozeSentence("An Apple a day", "pear|app", out, nullptr), 0);
    EXPECT_STREQ(out, "unchanged");
}

TEST(WordTools, PackedWordLists) {
    char list[64] = "go";
    // The new words go behind the string already in the list, so "go" appears twice. The last of
    // the 17 compared bytes is a zero from the buffer's initial fill.
    vcAddVaryWords(list, "go; went; gone");
    EXPECT_EQ(std::string(list, 17), std::string("go\0go\0went\0gone\0", 17));

    char searching[64];
    vcAddSearchingWords(searching, "head", 1);
    EXPECT_EQ(std::string(searching, 6), std::string("head\0\0", 6));
    // The result is the offset of the last letter added, the 'd' at 4 + 4 = 8, and not the next
    // free position.
    EXPECT_EQ(vcAddSearchingWords(searching, "word", 0), 8);
    EXPECT_EQ(std::string(searching, 11), std::string("head\0word\0\0", 11));
    // Position -1 means right after the first string, offset 5, so "x" overwrites "word". The
    // result 7 is where the next word would go.
    int at = vcAddSearchingWordsEx(searching, "x", -1);
    EXPECT_EQ(at, 7);
    // A null word with a valid position writes just the extra zero byte that closes the list.
    at = vcAddSearchingWordsEx(searching, nullptr, at);
    EXPECT_EQ(std::string(searching, 8), std::string("head\0x\0\0", 8));
    EXPECT_EQ(vcAddVaryWordsEx(searching, "yz", 5), 8);

    // A null list or word is refused and nothing is written.
    EXPECT_EQ(vcAddVaryWordsEx(nullptr, "a", 0), -1);
    EXPECT_EQ(vcAddVaryWordsEx(searching, nullptr, 0), -1);
    EXPECT_EQ(vcAddSearchingWordsEx(nullptr, "a", -1), -1);
    EXPECT_EQ(vcAddSearchingWordsEx(nullptr, nullptr, 0), -1);
    EXPECT_EQ(vcAddSearchingWords(nullptr, "a", 1), -1);
    EXPECT_EQ(vcAddSearchingWords(searching, nullptr, 0), -1);
    vcAddVaryWords(nullptr, "a;b");
    vcAddVaryWords(searching, nullptr);
    EXPECT_EQ(std::string(searching, 8), std::string("head\0yz\0", 8)) << "nothing written";
}

TEST(WordTools, MergeLinesAndOneLine) {
    const std::string line(40, 'a');
    std::string text = line + "\r\n" + line + "\n" + line;
    // The merged text has 122 bytes, over the limit of 84, so it is cut at the last line break,
    // which became the space at 40 + 1 + 40 = 81.
    EXPECT_EQ(vcMergeLines(text.data(), 84), 81);
    EXPECT_EQ(std::string(text.c_str()), line + " " + line);
    text = line + "\r\n" + line + "\n" + line;
    // A limit of 0 switches the cutting off, so all three lines and their two spaces remain.
    EXPECT_EQ(vcMergeLines(text.data(), 0), 122);
    char two[] = "first\r\nsecond";
    EXPECT_STREQ(vcOnlyOneLine(two), "first");
}

TEST(WordTools, EditBoxLineIsCutToTheCallersSize) {
    const std::string longLine(100, 'x');
    const int edit = platform::ui::registerWindow(
        [&](unsigned message, platform::ui::MessageParam line, platform::ui::MessageParam buffer)
            -> platform::ui::MessageResult {
            if (message != 0x00C4) return 0;
            char* out = reinterpret_cast<char*>(buffer);
            const int room = static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8;
            const std::string text = line == 0 ? "" : longLine;
            const int n = std::min<int>(room, static_cast<int>(text.size()));
            std::memcpy(out, text.data(), static_cast<std::size_t>(n));
            return n;
        });
    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(vcGetEditboxLine(edit, 0, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    std::memset(buffer, '#', sizeof buffer);
    // Of the 40 bytes 8 stay in reserve, so 32 of the line's 100 characters arrive.
    EXPECT_EQ(vcGetEditboxLine(edit, 1, buffer, 40), 32);
    EXPECT_EQ(std::string(buffer), std::string(32, 'x'));
    EXPECT_EQ(buffer[40], '#') << "nothing written past the size";
    EXPECT_EQ(vcGetEditboxLine(0, 1, buffer, 40), 0) << "no window";
    EXPECT_STREQ(buffer, "");
    platform::ui::unregisterWindow(edit);
}

TEST(WordTools, StripMeanBrackets) {
    // Only the bracket characters and the dots go; the text between the brackets stays.
    std::string meaning = ansi("（口）苹果(树)...…") + std::string(8, '\0');
    StripMeanBrackets(meaning.data());
    EXPECT_EQ(std::string(meaning.c_str()), ansi("口苹果树"));
}

}  // namespace

namespace {

TEST(WordTools, MeaningsMatchByTheirParts) {
    struct Case {
        const char* first;
        const char* second;
        int expected;
    };
    // The order of the arguments matters: 书本 matches 书, but 书 does not match 书本.
    const Case cases[] = {
        {"苹果；苹果树", "苹果", 1}, {"书本", "书", 1}, {"书", "书本", 0}, {"目的", "的", 0},
        {"目标", "目", 1},           {"", "书", 0},     {"(口)说话，讲", "讲话...", 0}, {"说，讲", "讲", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vcMeanMatch(ansi(c.first).c_str(), ansi(c.second).c_str()), c.expected)
            << c.first << " / " << c.second;
}

}  // namespace
