/*
 * Writes small text files into a temporary home and reads them back as pairs of English and
 * Chinese text through the handle-based exports. readAll does the whole open, read and close cycle
 * for the two parsing tests, while the last test drives the handles directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/english_text.h"
#include "test_env.h"

using cvn::test::TempHome;
using cvn::test::writeFile;

namespace {

using Items = std::vector<std::pair<std::string, std::string>>;

// Collects pairs for as long as the reader returns 1, then closes the handle so that the next test
// finds the table free.
Items readAll(const char* path, int mixed) {
    Items items;
    int h = vcCEnglishTxtFile_OpenEx(path, mixed);
    EXPECT_GT(h, 0);
    char e[4000], c[4000];
    while (vcCEnglishTxtFile_GetNextItem(h, e, c) == 1) items.emplace_back(e, c);
    vcCEnglishTxtFile_Close(h);
    return items;
}

// Written as byte escapes, so the test data does not depend on the encoding of this source file.
const std::string kApple = "\xC6\xBB\xB9\xFB", kPear = "\xC0\xE6";

TEST(EnglishText, PlainModePairsLines) {
    TempHome home;
    writeFile(home.path("a.txt"), "apple\r\n" + kApple + "\r\n\r\npear\r\n" + kPear + "\r\n");
    EXPECT_EQ(readAll("a.txt", 0), (Items{{"apple", kApple}, {"pear", kPear}}));
    writeFile(home.path("b.txt"), kApple + "\r\napple\r\npear\r\n" + kPear + "\r\n");
    // A Chinese line with no English line before it is dropped, and an English line followed by
    // another English one gets an empty partner.
    EXPECT_EQ(readAll("b.txt", 0), (Items{{"apple", ""}, {"pear", kPear}}));
}

TEST(EnglishText, MixedModeSplitsLines) {
    TempHome home;
    const std::string care = "\xD5\xD5\xB9\xCB", good = "\xBA\xC3\xB5\xC4";
    writeFile(home.path("m.txt"), "look after sb. " + care + "\r\ngood adj. " + good + "\r\n" + good +
                                      "\r\nplain english\r\nnodot " + good + "\r\nx." + good + "\r\n");
    // "sb." stays with the English phrase, while "adj." goes over to the Chinese side.
    EXPECT_EQ(readAll("m.txt", 1), (Items{{"look after sb.", care},
                                          {"good", "adj. " + good},
                                          {"", good},
                                          {"plain english", ""},
                                          {"nodot", good},
                                          {"", ""}}));
}

TEST(EnglishText, HandleTable) {
    TempHome home;
    writeFile(home.path("t.txt"), "x\r\n");
    std::vector<int> handles;
    for (int i = 0; i < 19; ++i) handles.push_back(vcCEnglishTxtFile_Open("t.txt"));
    EXPECT_EQ(handles.front(), 1);
    EXPECT_EQ(handles.back(), 19);
    // All 19 handles are in use, so the twentieth open fails.
    EXPECT_EQ(vcCEnglishTxtFile_Open("t.txt"), -1);
    vcCEnglishTxtFile_Close(5);
    // The freed number is handed out again.
    EXPECT_EQ(vcCEnglishTxtFile_Open("t.txt"), 5);
    for (int h : handles) vcCEnglishTxtFile_Close(h);
    char e[4000] = "old", c[4000] = "old";
    // Zero, a closed handle and a number beyond the table all give -1.
    EXPECT_EQ(vcCEnglishTxtFile_GetNextItem(0, e, c), -1);
    EXPECT_EQ(vcCEnglishTxtFile_GetNextItem(7, e, c), -1);
    EXPECT_EQ(vcCEnglishTxtFile_GetNextItem(99, e, c), -1);
    EXPECT_EQ(vcCEnglishTxtFile_Open("missing"), -1);
    EXPECT_EQ(vcCEnglishTxtFile_Open("t.txt"), 1);  // the failed open held no handle
    vcCEnglishTxtFile_Close(1);
}

}  // namespace
