// The card word file, the printed-meaning lines and the export file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_env.h"
#include "text/word_tools_exports.h"

using cvn::test::readFile;
using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

// The reads share one open file and its position, so the order of the calls below is part of the
// test: each getter takes the next line, whatever that line holds.
TEST(CardWordFile, ReadsWordsMeaningsAndPhonetics) {
    TempHome home;
    writeFile(home.path("cards.txt"), "apple  \r\n" + std::string(62, 'm') + "\r\n[9pl]\r\n" +
                                          std::string(100, 'n') + "\r\n" + std::string(90, 'w') +
                                          "\r\n@@@@   \r\n\r\nback word\r\n");
    EXPECT_EQ(vcGetWordFromRealCardFile(nullptr), -1);
    char word[80], meaning[129], pron[40];
    EXPECT_EQ(vcGetWordFromRealCardFile(word), -1) << "no file open";
    ASSERT_EQ(vcOpenCardWordTmp("cards.txt"), 0);
    // The two blanks after the word are trimmed, so 5 is the length of the text and not of the
    // line.
    EXPECT_EQ(vcGetWordFromRealCardFile(word), 5);
    EXPECT_STREQ(word, "apple");
    EXPECT_EQ(vcGetMeanFromRealCardFile(meaning, 100), 62);
    EXPECT_EQ(std::string(meaning), std::string(62, 'm'));
    EXPECT_EQ(vcGetPronFromRealCardFile(pron), 5) << "the 62-character line left the next line alone";
    EXPECT_STREQ(pron, "[9pl]");
    // The line has 100 characters, but a meaning without blanks is cut at 64 even though the width
    // asked for is 100.
    EXPECT_EQ(vcGetMeanFromRealCardFile(meaning, 100), 64);
    EXPECT_EQ(std::string(meaning), std::string(64, 'n'));
    // The 90 w's are cut to 79, which with the terminator fills the 80-byte buffer. A result of 36
    // would mean that the rest of the meaning line before it had been left unread.
    EXPECT_EQ(vcGetWordFromRealCardFile(word), 79) << "the rest of a long word line is dropped";
    // A marker line returns 0 like an empty line, yet its text is stored, so a caller can tell the
    // two apart only by looking at the buffer.
    EXPECT_EQ(vcGetWordFromRealCardFile(word), 0);
    EXPECT_STREQ(word, "@@@@");
    EXPECT_EQ(vcGetWordFromRealCardFile(word), 0);
    // The search starts again from the top of the file: the marker and the empty line after it
    // were already read above, and the next read returns that empty line once more.
    EXPECT_EQ(vcSkipRealCardFileToBack(), 1);
    EXPECT_EQ(vcGetWordFromRealCardFile(word), 0) << "the back starts after the first \"@@@\" line";
    EXPECT_EQ(vcGetWordFromRealCardFile(word), 9);
    EXPECT_STREQ(word, "back word");
    // At the end of the file the result is -1, unlike the 0 of an empty line.
    EXPECT_EQ(vcGetPronFromRealCardFile(pron), -1);
    EXPECT_EQ(vcCloseCardWordTmp(), 0);
    EXPECT_EQ(vcCloseCardWordTmp(), -1);
    EXPECT_EQ(vcOpenCardWordTmp("missing.txt"), -1);
}

TEST(CardWordFile, WrappedMeaningLineByLine) {
    TempHome home;
    writeFile(home.path("cards.txt"), "one two three four five six seven eight nine ten\r\nno back\r\n");
    ASSERT_EQ(vcOpenCardWordTmp("cards.txt"), 0);
    // Reopening closes the first file and starts at the top of the new one.
    ASSERT_EQ(vcOpenCardWordTmp("cards.txt"), 0);
    char meaning[129];
    const int length = vcGetMeanFromRealCardFile(meaning, 12);
    EXPECT_EQ(length, static_cast<int>(std::string(meaning).size()));
    EXPECT_NE(std::string(meaning).find("\r\n"), std::string::npos) << "wrapped";
    std::vector<std::string> lines;
    char line[129];
    std::string joined;
    // The function remembers its place in the meaning between calls. Each call yields one wrapped
    // line, and -1 marks the end and also sets the place back to the start.
    for (int n; (n = vcPreparePrintedCardMean(meaning, line, 0)) >= 0;) {
        EXPECT_EQ(n, static_cast<int>(std::string(line).size()));
        lines.push_back(line);
        joined += (joined.empty() ? "" : " ") + lines.back();
    }
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(joined, "one two three four five six seven eight nine ten") << "one printed line per call";
    EXPECT_EQ(vcPreparePrintedCardMean(meaning, line, 0), static_cast<int>(lines[0].size()))
        << "back at the start";
    // A third argument of -1 gives no line and only resets the place. The call before it consumed
    // the first line, so without the reset the next call would return the second.
    EXPECT_EQ(vcPreparePrintedCardMean(meaning, line, -1), -1);
    EXPECT_EQ(vcPreparePrintedCardMean(meaning, line, 0), static_cast<int>(lines[0].size()));
    EXPECT_EQ(line, lines[0]);
    // The place outlives this test, so it is reset for whoever calls next.
    vcPreparePrintedCardMean(meaning, line, -1);
    // This file has no "@@@" line, so the search runs to the end and fails.
    EXPECT_EQ(vcSkipRealCardFileToBack(), -1);
    EXPECT_EQ(vcGetWordFromRealCardFile(line), -1) << "left at the end";
    vcCloseCardWordTmp();
}

TEST(ExportFile, TrimmedLines) {
    TempHome home;
    // Writable arrays are needed, because the lines are trimmed in the caller's own buffers.
    char first[] = "  word  ", second[] = "";
    EXPECT_EQ(vcWriteExportFile(first, second), -1) << "no file open";
    ASSERT_EQ(vcOpenExportFile("export.txt"), 1);
    // An empty second text adds no line, just as a null one does below: the file read back holds
    // two lines and no blank one.
    EXPECT_EQ(vcWriteExportFile(first, second), 0);
    EXPECT_STREQ(first, "word");
    char third[] = "\tmeaning line \r\n";
    EXPECT_EQ(vcWriteExportFile(third, nullptr), 0);
    ASSERT_EQ(vcOpenExportFile("second.txt"), 1);
    EXPECT_EQ(readFile(home.path("export.txt")), "word\r\nmeaning line\r\n") << "closed by the second open";
    EXPECT_EQ(vcCloseExportFile(), 0);
    EXPECT_EQ(vcCloseExportFile(), -1);
    EXPECT_EQ(vcOpenExportFile("no/folder/x.txt"), -1);
}

// On Linux, /dev/full opens normally but fails every write that reaches it with a "no space"
// error.
TEST(ExportFile, AFullDeviceIsReportedByTheWriteOrTheClose) {
    ASSERT_EQ(vcOpenExportFile("/dev/full"), 1);
    char shortLine[] = "word";
    EXPECT_EQ(vcWriteExportFile(shortLine, nullptr), 0) << "still in the stream's buffer";
    EXPECT_EQ(vcCloseExportFile(), -1) << "the bytes never reached the file";
    ASSERT_EQ(vcOpenExportFile("/dev/full"), 1);
    // 20000 bytes are more than the stream's buffer holds, so the error already shows in the
    // write.
    std::string longLine(20000, 'w');
    EXPECT_EQ(vcWriteExportFile(longLine.data(), nullptr), -1);
    vcCloseExportFile();
}

}  // namespace
