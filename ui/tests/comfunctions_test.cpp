// The toolkit's text, path, colour, time and sentence helpers and the scaling rules.
#include "ui/core/comfunctions.h"

#include <gtest/gtest.h>

#include "ui/skin/cominterface.h"

using namespace comFunctions;

TEST(ComFunctions, PathsAndTexts) {
    EXPECT_EQ(ChangeExtension("a.b\\c", "txt"), "a.txt");  // the last dot may lie in a folder name
    EXPECT_EQ(ChangeExtension("abc", "txt"), "abc.txt");
    EXPECT_EQ(StripExtension("x\\song.mp3"), "x\\song");
    EXPECT_EQ(StripExtension("noext"), "noext");
    // Without a separator the folder part is empty and the name is the whole text; otherwise the
    // folder keeps its trailing separator.
    EXPECT_EQ(GetFolderPart("noslash"), "");
    EXPECT_EQ(GetFileNamePart("noslash"), "noslash");
    EXPECT_EQ(GetFolderPart("c:\\a\\b.mp3"), "c:\\a\\");
    EXPECT_EQ(GetFileNamePart("c:\\a\\b.mp3"), "b.mp3");
    EXPECT_EQ(GetFolderPart("/home/li/lessons/b.mp3"), "/home/li/lessons/");
    EXPECT_EQ(GetFileNamePart("/home/li/lessons/b.mp3"), "b.mp3");
    EXPECT_EQ(GetFolderPart("/home/li\\x/b.mp3"), "/home/li\\x/");
    EXPECT_EQ(GetFileNamePart("/home/u/song.mp3"), "song.mp3");  // a path from a file dialog
    EXPECT_EQ(TrimFixedString(QString("abc") + QChar(0) + "junk"), "abc");
    EXPECT_EQ(TrimFixedString("whole"), "whole");
    // Positions count from one: the last dot of "a.b.c" is its fourth character. The two functions
    // differ in their answer for no match, -1 or 0.
    EXPECT_EQ(InStrLast("a.b.c", "."), 4);
    EXPECT_EQ(InStrLast("abc", "."), -1);
    EXPECT_EQ(InStrLastOrZero("abc", "."), 0);
}

TEST(ComFunctions, Colours) {
    // Red is the lowest byte of the colour number, so 255 is pure red and 0xFF0000 pure blue,
    // while HTML text puts red first.
    EXPECT_EQ(ColorToHtmlHex(255), "FF0000");
    EXPECT_EQ(ColorToHtmlHex(0xFF0000), "0000FF");
    EXPECT_EQ(ColorToHtmlHex(0x8000), "008000");
    EXPECT_EQ(ColorToHtmlHex(0), "000000");
    EXPECT_EQ(BgrHexToRgbHex("123456"), "563412");
    EXPECT_EQ(SwapRedBlue(0x123456), 0x563412);
    EXPECT_EQ(SwapRedBlue(SwapRedBlue(3368550)), 3368550);
}

TEST(ComFunctions, TimesAndSentences) {
    // Six million milliseconds are 100 minutes; the minutes run on past 59 instead of turning into
    // hours.
    EXPECT_EQ(vtrmain::FormatTimeMmSs(6000000), "100:00");
    EXPECT_EQ(vtrmain::FormatTimeMmSsD(61250), "01:01:2");
    EXPECT_EQ(vtrmain::FormatTimeMmSs(0), "00:00");
    const std::vector<int> starts{0, 1000, 2500};
    EXPECT_EQ(vtrmain::GetSentenceLen(starts, 3, 4000, 0), 1000);
    // The last sentence has no following start and ends at the total length: 4000 - 2500 = 1500.
    EXPECT_EQ(vtrmain::GetSentenceLen(starts, 3, 4000, 2), 1500);
    EXPECT_EQ(vtrmain::GetSentenceNoAtPos(starts, 3, 4000, 0), 0);
    EXPECT_EQ(vtrmain::GetSentenceNoAtPos(starts, 3, 4000, 998), 0);
    // A sentence counts as reached one millisecond early: 999 already belongs to the one starting
    // at 1000.
    EXPECT_EQ(vtrmain::GetSentenceNoAtPos(starts, 3, 4000, 999), 1);
    EXPECT_EQ(vtrmain::GetSentenceNoAtPos(starts, 3, 4000, 99999), 2);
    EXPECT_EQ(vtrmain::GetSentenceNoAtPos({}, 0, 4000, 10), -1);
}

TEST(ComFunctions, ScalingRules) {
    EXPECT_EQ(ScaleTwipsX(1500, 15), 1500);
    // The second argument is taken relative to 15: 1500 * 12 / 15 = 1200.
    EXPECT_EQ(ScaleTwipsX(1500, 12), 1200);
    EXPECT_EQ(ScaleTwipsY(1500, 12), 1200);
    EXPECT_EQ(ScaleTwipsX(22.5, 15 * 1.0 / 1.0), 22);  // halves go to even
    EXPECT_EQ(ScaleTwipsX(37.5, 15), 38);
    EXPECT_DOUBLE_EQ(comInterface::ScaleFactor(12), 1.25);
    EXPECT_DOUBLE_EQ(comInterface::ScaledFontSize(9, 1.25), 7.2);
    EXPECT_DOUBLE_EQ(comInterface::ScaledFontSize(9, 1.0), 8);  // a 16-pixel system font: one point smaller
    // Both results equal the last argument divided by the factor: 1250 / 1.25 = 1000 and 1000 /
    // 1.25 = 800.
    EXPECT_DOUBLE_EQ(comInterface::ScaledWindowHeight(1000, 1.25, 1250), 1000);
    EXPECT_DOUBLE_EQ(comInterface::ScaledWindowHeight(1000, 1.25, 1000), 800);
}

TEST(TimeText, MinutesSecondsAndTenths) {
    // Tenths are cut, not rounded: 9550 ms is 9.55 seconds and shows 5.
    EXPECT_EQ(vtrmain::FormatTimeMmSsD(9550), "00:09:5");
    EXPECT_EQ(vtrmain::FormatTimeMmSsD(61250), "01:01:2");
    EXPECT_EQ(vtrmain::FormatTimeMmSs(6000000), "100:00");
}
