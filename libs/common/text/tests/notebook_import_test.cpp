// Word lists from two other dictionary programs' UTF-16 notebook exports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codepage.h"
#include "test_env.h"
#include "text/word_tools_exports.h"

using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

std::string utf16Lines(const std::vector<std::string>& lines, bool byteOrderMark = true) {
    std::u16string text = byteOrderMark ? u"\xFEFF" : u"";
    for (const std::string& line : lines) text += platform::codepage::utf8ToUtf16(line) + u"\r\n";
    // The units are copied in the host's byte order, which is the little-endian order of the
    // exports on the usual machines. The explicit length keeps the zero bytes.
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2);
}

// Uses relative names, so the caller must hold a TempHome. The result is turned back into UTF-8 to
// compare with the literals.
std::string converted(int (*convert)(const char*, const char*), const std::string& source) {
    writeFile("notebook.txt", source);
    EXPECT_EQ(convert("notebook.txt", "words.txt"), 1);
    return platform::codepage::ansiToUtf8(readFile("words.txt"));
}

TEST(NotebookImport, YoudaoExport) {
    TempHome home;
    // The number and the bracketed phonetic are dropped. At most two meaning lines are kept, each
    // followed by a blank, so the third is lost.
    EXPECT_EQ(converted(vcConvertYoudaoNotebook,
                        utf16Lines({"1, apple [ˈæpl]", "n. 苹果", "苹果树", "第三行", "2, pear"})),
              "apple\r\nn. 苹果 苹果树 \r\npear\r\n");
    // An empty number still starts an entry, but "12a" does not, so that line becomes a meaning.
    // The empty line after it is the second meaning and adds just its blank.
    EXPECT_EQ(converted(vcConvertYoudaoNotebook, utf16Lines({",word", "12a, x", "", "3,  spaced out  [x]"})),
              "word\r\n12a, x  \r\nspaced out\r\n");
    // Lines before the first entry belong to no word.
    EXPECT_EQ(converted(vcConvertYoudaoNotebook, utf16Lines({"我的单词本", "1, apple", "n. 苹果"})),
              "apple\r\nn. 苹果 ");
    EXPECT_EQ(converted(vcConvertYoudaoNotebook, utf16Lines({})), "");
}

TEST(NotebookImport, VeskoExport) {
    TempHome home;
    // "+" starts a word and "#" adds a meaning, again two at most; the "-" line is ignored.
    EXPECT_EQ(converted(vcConvertVeskoNotebook,
                        utf16Lines({"+apple", "#n. 苹果", "#pl. apples", "#more", "-note", "+pear"})),
              "apple\r\nn. 苹果 pl. apples \r\npear\r\n");
    // A meaning before the first word is dropped. The word is trimmed, the meaning is not.
    EXPECT_EQ(converted(vcConvertVeskoNotebook, utf16Lines({"#orphan", "+ word ", "# untrimmed"})),
              "word\r\n untrimmed ");
}

TEST(NotebookImport, OnlyAByteOrderMarkIsSkipped) {
    TempHome home;
    EXPECT_EQ(converted(vcConvertVeskoNotebook, utf16Lines({"+apple", "#fruit"}, false)), "apple\r\nfruit ");
    EXPECT_EQ(vcConvertYoudaoNotebook("missing.txt", "words.txt"), -1);
    // The source exists from the conversion above, so the failure is the destination's.
    EXPECT_EQ(vcConvertVeskoNotebook("notebook.txt", "no/folder/words.txt"), -1);
}

}  // namespace
