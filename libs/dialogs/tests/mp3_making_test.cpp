// MP3 making from a word summary: the maker's script byte for byte, and files
// made by the common library's maker from spoken words and a spoken lesson.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "media_fixtures.h"
#include "mp3_making.h"
#include "mp3_script.h"
#include "sound/imports.h"
#include "sound/sound_centre.h"
#include "summary_builder.h"
#include "summary_file.h"
#include "test_env.h"

namespace {

namespace fs = std::filesystem;
using lexpad::Mp3Options;
using lexpad::ScriptWord;

// Follows a word summary on its way to MP3 files, first as script text, then as real audio. The
// script tests compare the header and the groups byte for byte, with expected lines joined by CR
// LF. The making tests fill an Mp3Making, run MakeMp3Files inside a temporary home folder and look
// at what comes out: file names, lyric times, lengths in milliseconds and the removal of the
// temporary script. The test that speaks words opens a sound centre first and closes it after the
// run.
std::string lines(std::initializer_list<const char*> all) {
    std::string s;
    for (const char* l : all) s += std::string(l) + "\r\n";
    return s;
}

// Three sentence blocks in a row. Byte 6 starts the English text, 7 the Chinese, 8 the clip path,
// and then 1 and 2 each lead a number; inside the English, bytes 1 to 4 are word marks instead.
// The second block has no clip. The numbers stand in literals of their own because their digits
// would run into the hex escape before them.
const std::string kTwoSentences =
    "\x06\x01Time\x02 flies.\x07\xCA\xB1\x08lesson.mp3\x01"
    "100\x02"
    "900"
    "\x06No \x03time\x04 left.\x07\x08"
    "\x06Last time.\x07\x08Lesson.MP3\x01"
    "1000\x02-1";

TEST(Mp3Script, HeaderFollowsTheOptions) {
    // Only the format is set, so the other lines show the defaults. With no user sound folders
    // given, their two lines stay as empty ones, and the lines after them keep their positions.
    Mp3Options first;  // as on first use
    first.format = "A0.5BCD0.5E";
    EXPECT_EQ(lexpad::Mp3ScriptHeader(first, {}), lines({"spellsnd\\",
                                                         "alltmpfile\\tmpsndeword",
                                                         "alltmpfile\\tmpsndcword",
                                                         "alltmpfile\\tmpsndesentence",
                                                         "alltmpfile\\tmpsndcsentence",
                                                         "",
                                                         "",
                                                         "RdChnTxtChn",
                                                         "TtsWord",
                                                         "WordChinseHuman",
                                                         "CSentenceSnd",
                                                         "NoRdWordTxtChinese",
                                                         "RdWordTxtEng",
                                                         "NoRdSentenceTxtChinese",
                                                         "RdSentenceTxtEng",
                                                         "1000",
                                                         "2",
                                                         "1000",
                                                         "1000",
                                                         "NoWordUppercase",
                                                         "16",
                                                         "22050",
                                                         "1",
                                                         "96",
                                                         "A0.5BCD0.5E"}));
    Mp3Options all{"f", "/o", 2, 7, "ABDe", false, true, false, true, true, true, true, true};
    const std::string header = lexpad::Mp3ScriptHeader(all, {"/t/usersnd\\", "/p/usersnd\\"});
    EXPECT_NE(header.find("\r\n/t/usersnd\\\r\n/p/usersnd\\\r\nRdChnTxtChn\r\nNoTtsWord\r\nWordChineseTts\r\n"
                          "NoCSentenceSnd\r\nRdWordTxtChinese\r\nNoRdWordTxtEng\r\nRdSentenceTxtChinese\r\n"
                          "NoRdSentenceTxtEng\r\n"),
              std::string::npos)
        << header;  // a lower-case e is no Chinese sentence
    // The leading line break matters: without it NoWordUppercase would match too.
    EXPECT_NE(header.find("\r\nWordUppercase\r\n"), std::string::npos);
}

// A word yields one group per sentence block, closed by ####. With the dictionary flag set, A#
// names the dictionary form (time for times) and B# takes the first line of the meaning; with it
// clear there is no B# line. Four @ after the D# sentence announce three more lines, the clip path
// and its two numbers. Marks are dropped from the sentence, so \x03time\x04 is written as plain
// time.
TEST(Mp3Script, GroupsOfAWord) {
    struct Case {
        const char* name;
        ScriptWord word;
        int mode;
        bool userSound;
        std::string expected;
    } cases[] = {
        {"dictionary word, user sounds: clip lines for every sentence with a path",
         {"times", true, "time", "n. \xCA\xB1\xBC\xE4\r\nv. second line", kTwoSentences},
         0,
         true,
         lines({"A#time",
                "B#n. \xCA\xB1\xBC\xE4",
                "D#Time flies.@@@@",
                "lesson.mp3",
                "100",
                "900",
                "E#\xCA\xB1",
                "####",
                "A#time",
                "B#n. \xCA\xB1\xBC\xE4",
                "D#No time left.",
                "E#",
                "####",
                "A#time",
                "B#n. \xCA\xB1\xBC\xE4",
                "D#Last time.@@@@",
                "Lesson.MP3",
                "1000",
                "-1",
                "E#",
                "####"})},
        {"no dictionary, no user sounds: every group begins with the word, only the last keeps its clip",
         {"times", false, "", "", kTwoSentences},
         1,
         false,
         lines({"A#times", "D# Time flies.", "E#\xCA\xB1", "####", "A#times", "D# No time left.", "E#",
                "####", "A#times", "D# Last time.@@@@", "Lesson.MP3", "1000", "-1", "E#", "####"})},
        {"an empty meaning is written once, and a block without Chinese gives an empty line",
         {"go", true, "go", "", "\x06Go.\x07"},
         0,
         true,
         lines({"A#go", "B#", "D#Go.", "", "####"})},
        {"a sentence holding $ and a long word list: every sentence is written",
         {"cost", false, "", "", "\x06It costs $5.\x07\x08" + std::string("\x06Then.\x07\x08")},
         0,
         true,
         lines({"A#cost", "D#It costs $5.", "E#", "####", "A#cost", "D#Then.", "E#", "####"})},
    };
    for (const Case& c : cases) {
        int groups = 0;
        EXPECT_EQ(lexpad::Mp3ScriptGroups(c.word, c.mode, c.userSound, &groups), c.expected) << c.name;
        int ends = 0;
        // Each step passes the 6 bytes of the marker, four signs and CR LF, so that an end is
        // counted once.
        for (std::size_t at = 0; (at = c.expected.find("####\r\n", at)) != std::string::npos; at += 6) ++ends;
        EXPECT_EQ(groups, ends) << c.name;
    }
    // A single file takes no number, and the start number 7 is ignored. Several files count up
    // from the start with at least three digits: 7 gives 007, and 999 is followed by 1000.
    EXPECT_EQ(lexpad::Mp3FilePaths("/o", "f", 1, 7), std::vector<std::string>{"/o/f.wav"});
    EXPECT_EQ(lexpad::Mp3FilePaths("/o", "f", 2, 999),
              (std::vector<std::string>{"/o/f999.wav", "/o/f1000.wav"}));
    EXPECT_EQ(lexpad::Mp3FileCount(3, 2), 2);
}

TEST(Mp3Making, ThreeWordsTwoPerFileMakeTwoFilesWithLyrics) {
    cvn::test::TempHome home;
    // A lesson of three spoken sentences; the first word is in two of them.
    const auto spoken =
        cvn::test::speakSentences({"Apples are red.", "Apples and pears.", "Plums are blue."});
    ASSERT_TRUE(cvn::test::writeMp3(home.path("lesson.mp3"), spoken.pcm, 64));
    // Builds a block with empty Chinese text. The numbers are added at run time, so their digits
    // cannot be taken into an escape as in a literal.
    const auto block = [&](const char* english, int i) {
        return "\x06" + std::string(english) + "\x07\x08lesson.mp3\x01" +
               std::to_string(spoken.spansMs[i].first) + "\x02" + std::to_string(spoken.spansMs[i].second);
    };
    lexpad::Mp3Making making;
    making.words = {{"apple", false, "", "",
                     block("\x01"
                           "Apples\x02 are red.",
                           0) +
                         block("Apples and pears.", 1)},
                    {"pear", false, "", "", block("Apples and \x01pears\x02.", 1)},
                    {"plum", false, "", "", block("\x01Plums\x02 are blue.", 2)}};
    making.options.fileName = "words";
    making.options.outputFolder = home.home().string();
    making.options.wordsPerFile = 2;
    // With two words per file, words007 holds apple and pear, and words008 holds plum.
    making.options.startNumber = 7;
    making.options.format = "AD";
    making.options.androidLrc = true;
    making.userSoundMode = false;
    making.soundCentre = vcSndCenter_Open(-1, 16, 22050, 1);  // with speech
    std::string failed;
    ASSERT_TRUE(lexpad::MakeMp3Files(making, &failed)) << failed;
    vcSndCenter_Close(making.soundCentre);
    EXPECT_FALSE(fs::exists(home.path("alltmpfile/tmpmp3script.txt")));

    const std::vector<std::vector<std::string>> named = {{"apple", "apple"}, {"plum"}};
    for (int j = 0; j < 2; ++j) {
        const std::string base = "words00" + std::to_string(7 + j);
        ASSERT_TRUE(fs::exists(home.path(base + ".mp3"))) << base;
        const std::string lrc = cvn::test::readFile(home.path(base + ".lrc"));
        // Times rise; each word is named.
        std::regex timed(R"(\[(\d\d):(\d\d)\.(\d\d)\](.*)\r\n)");
        int previous = -1, last = 0;
        std::vector<std::string> texts;
        for (auto it = std::sregex_iterator(lrc.begin(), lrc.end(), timed); it != std::sregex_iterator();
             ++it) {
            // Minutes, seconds and hundredths become milliseconds: [01:02.50] gives 60000 + 2000 +
            // 500 = 62500.
            const int at =
                std::stoi((*it)[1]) * 60000 + std::stoi((*it)[2]) * 1000 + std::stoi((*it)[3]) * 10;
            EXPECT_GE(at, previous) << lrc;
            previous = last = at;
            texts.push_back((*it)[4]);
        }
        for (const std::string& word : named[j]) {
            EXPECT_NE(lrc.find(word), std::string::npos) << word << "\n" << lrc;
        }
        // This is in milliseconds like the lyric times. The last lyric line must begin before the
        // sound ends, with less than 15 seconds of sound after it.
        const int length = vcGetMp3FileLengthInTime((home.path(base + ".mp3")).c_str());
        EXPECT_GT(length, last) << base;
        EXPECT_LT(length, last + 15000) << base;
        // The phone copy: a UTF-8 byte-order mark and the same lines.
        EXPECT_EQ(cvn::test::readFile(home.path(base + ".android")), "\xEF\xBB\xBF" + lrc);
    }
    EXPECT_TRUE(cvn::test::readFile(home.path("words007.lrc")).find("pear") != std::string::npos);
}

// The length of a 16-bit mono WAV of 44 header bytes, as the build writes the letters.
int letterMs(const fs::path& wav) {
    // Two bytes make a sample: a file of 44144 bytes holds 22050 samples, which is 1000 ms.
    // Fractions of a millisecond are cut off.
    return static_cast<int>((fs::file_size(wav) - 44) / 2 * 1000 / 22050);
}

TEST(Mp3Making, SpellingTakesTheBuiltLetterSoundsUnlessTheProgramFolderHasItsOwn) {
    const fs::path built = fs::path(CVN_BIN_DIR) / "resources/spellsnd";
    for (const char* letter : {"a1", "a2", "z1", "z2", "blank"})
        ASSERT_GT(letterMs(built / (std::string(letter) + ".wav")), 50) << letter;
    cvn::test::TempHome home;
    // The script header names spellsnd by a relative path, which leads here while the temporary
    // home is in force.
    fs::create_directories(home.path("spellsnd"));
    cvn::test::Pcm own;
    own.tone(1500);
    // The last letter of the word takes the sound numbered 2 and those before it number 1, so cab
    // plays c1, a1 and b2.
    cvn::test::writeWav(home.path("spellsnd/b2.wav"), own);
    lexpad::Mp3Making making;
    making.words = {{"cab", false, "", "", ""}};
    making.options.fileName = "spelled";
    making.options.outputFolder = home.home().string();
    making.options.format = "C";
    std::string failed;
    ASSERT_TRUE(lexpad::MakeMp3Files(making, &failed)) << failed;
    // c and a from the build, b from the program folder, then the step's 200 ms.
    const int expected = letterMs(built / "c1.wav") + letterMs(built / "a1.wav") + 1500 + 200;
    // MP3 sound comes in whole frames, so its length only comes near the sum of the WAV lengths.
    EXPECT_NEAR(vcGetMp3FileLengthInTime(home.path("spelled.mp3").c_str()), expected, 120);
}

TEST(Mp3Making, AScriptTheMakerCannotReadIsAFailure) {
    cvn::test::TempHome home;
    lexpad::Mp3Making making;
    making.words = {{"apple", false, "", "", ""}};
    making.options.fileName = "words";
    making.options.outputFolder = (home.home() / "no/such/folder").string();
    making.options.format = "A";
    std::string failed;
    EXPECT_FALSE(lexpad::MakeMp3Files(making, &failed));
    // The name reported is that of the WAV, not of the MP3, and it has no number because there is
    // one file.
    EXPECT_EQ(failed, making.options.outputFolder + "/words.wav");
    // The temporary script is removed after a failure as well.
    EXPECT_FALSE(fs::exists(home.path("alltmpfile/tmpmp3script.txt")));
}

}  // namespace
