// The sentence-sound MP3 maker end to end: script in, WAV, timing, MP3 and LRC out.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "sound/imports.h"
#include "sound/mp3_encode.h"
#include "sound/mp3_maker.h"
#include "sound/sound_centre.h"
#include "sound_fixtures.h"
#include "test_env.h"
#include "wave/wave_file.h"

using namespace cvn::sound::test;
namespace fs = std::filesystem;

namespace {

struct ScriptOptions {
    std::string noTtsWord = "TtsWord";
    std::string chineseSentenceSound = "NoCSentenceSnd";
    int bits = 16, rate = 22050, channels = 1;
    // The steps carried out for each item: A says the word, B its meaning, C spells it, D says the
    // sentences, K says each sentence and then its Chinese, and a number is a pause in seconds.
    // The sums in the tests below add 200 ms after every step.
    std::string pattern = "A1D";
};

// Builds the 25 settings lines that open a script. They carry no names, only a position, so
// adding, dropping or moving one changes what the lines after it mean.
std::string header(const ScriptOptions& o) {
    std::string lines[] = {"spellsnd\\",
                           "alltmpfile\\tmpsndeword",
                           "alltmpfile\\tmpsndcword",
                           "alltmpfile\\tmpsndesentence",
                           "alltmpfile\\tmpsndcsentence",
                           "words\\",
                           "sents\\",
                           "RdChnTxtChn",
                           o.noTtsWord,
                           "WordChinseHuman",
                           o.chineseSentenceSound,
                           "NoRdWordTxtChinese",
                           "RdWordTxtEng",
                           "NoRdSentenceTxtChinese",
                           "RdSentenceTxtEng",
                           "1000",
                           "2",
                           "1000",
                           "1000",
                           "WordUppercase",
                           std::to_string(o.bits),
                           std::to_string(o.rate),
                           std::to_string(o.channels),
                           "64",
                           o.pattern};
    std::string s;
    for (const std::string& l : lines) s += l + "\r\n";
    return s;
}

// One item: the word after A#, then for each sentence a D# line and an E# line with its Chinese
// left empty, and #### as the end mark.
std::string item(const std::string& word, const std::vector<std::string>& sentences) {
    std::string s = "A#" + word + "\r\n";
    for (const std::string& e : sentences) s += "D#" + e + "\r\nE#\r\n";
    return s + "####\r\n";
}

// 16-bit mono samples of a WAV.
std::vector<std::int16_t> samples(const fs::path& wav) {
    cvn::wave::CWaveFile f;
    f.SetFormat(0, 0, 0, wav.string());
    std::vector<std::int16_t> out;
    if (f.OpenToRead() != 1) return out;
    out.resize(f.dataSize() / 2);
    f.Read(out.data(), static_cast<std::uint32_t>(out.size() * 2));
    return out;
}

// Holds a sound centre and a maker for one test. Create it after the script is written, because
// opening a maker already reads the script.
struct Maker {
    Maker(const std::string& script) {
        centre = vcSndCenter_Open(0, 16, 22050, 1);
        h = vcMp3Maker_Open(script.c_str(), centre);
    }
    // The maker was given the centre's handle, so it is closed first. After a failed open h is -1,
    // which the close call accepts.
    ~Maker() {
        vcMp3Maker_Close(h);
        vcSndCenter_Close(centre);
    }
    int centre, h;
};

}  // namespace

TEST(Mp3Maker, TwoWordsBecomeAnMp3WithAnLrcInStepWithTheSound) {
    cvn::test::TempHome home;
    fs::create_directories(home.path("alltmpfile"));
    writeToneWav(home.path("words/cat.wav"), 22050, 16, 1, 300, 440);
    writeToneWav(home.path("words/dog.wav"), 22050, 16, 1, 300, 440);
    // A sentence sound in another format is converted on the way in.
    writeToneWav(home.path("sents/The cat sat..wav"), 11025, 8, 1, 500, 660);
    writeToneWav(home.path("sents/A dog ran..wav"), 22050, 16, 1, 400, 660);
    cvn::test::writeFile(home.path("script.txt"),
                         header({}) + item("cat", {"The cat sat."}) + item("dog", {"A dog ran."}));
    Maker m("script.txt");
    ASSERT_GT(m.h, 0);
    // Ten items are allowed but the script has two, and the return value counts those taken. The
    // WAV and timing file are gone once the MP3 and LRC exist.
    EXPECT_EQ(vcMp3Maker_MakeWaveFile(m.h, "out.wav", 10, 1, 0, 0), 2);
    EXPECT_FALSE(fs::exists(home.path("out.wav")));
    EXPECT_FALSE(fs::exists(home.path("out.lrt")));
    ASSERT_TRUE(fs::exists(home.path("out.mp3")));
    std::string lrc = cvn::test::readFile(home.path("out.lrc"));
    // word 300 ms, 200 ms, 1 s, 200 ms, then the sentence: 1.70 s (stretched a little to the MP3's length).
    EXPECT_EQ(lrc.substr(0, 17), "[00:00.00]* CAT\r\n");
    std::size_t at = lrc.find("]The cat sat.\r\n");
    ASSERT_NE(at, std::string::npos) << lrc;
    // The tag is [mm:ss.cc] and at is its closing bracket, so the numbers start 8, 5 and 2
    // characters before it: 00:01.70 gives 1000 + 70 * 10 = 1700 ms.
    int tagMs = std::stoi(lrc.substr(at - 8, 2)) * 60000 + std::stoi(lrc.substr(at - 5, 2)) * 1000 +
                std::stoi(lrc.substr(at - 2, 2)) * 10;
    EXPECT_NEAR(tagMs, 1700, 20);
    EXPECT_NE(lrc.find("]* DOG\r\n"), std::string::npos);

    // The sentence's sound starts in the decoded MP3 where its tag says.
    ASSERT_EQ(vcMp3ToWav("out.mp3", "decoded.wav", nullptr), 0);
    WavFacts f = wavFacts(home.path("decoded.wav"));
    EXPECT_EQ(f.rate, 22050);
    EXPECT_EQ(f.channels, 1);
    std::vector<std::int16_t> pcm = samples(home.path("decoded.wav"));
    // Starts 1.2 s in, at sample 26460, within the pause between word and sentence; from the
    // beginning the search would stop at the word's own tone.
    std::size_t from = 22050 * 1200 / 1000, onset = 0;
    // The level of 4000 passes over the faint noise lossy coding leaves in silence. If nothing is
    // louder, onset stays 0 and the check below fails.
    for (std::size_t i = from; i < pcm.size(); ++i)
        if (std::abs(pcm[i]) > 4000) {
            onset = i;
            break;
        }
    // The suite's decoder plays the encoder's lead-in first: the Info frame and
    // LAME's delay (576 + 1105 samples at 64 kbit/s, 76 ms); players that honour
    // the Info frame skip it and hear the sentence within 10 ms of its tag.
    const double leadInMs = (576 + 1105) * 1000.0 / 22050;
    // 27 ms is just over one frame: 576 samples at 22050 Hz last 26.1 ms.
    EXPECT_NEAR(double(onset) * 1000 / 22050 - leadInMs, tagMs, 27);
    // Whole length: two items of 300+200+1000+200+(sentence)+1000+200 ms, plus the lead-in.
    EXPECT_NEAR(double(f.ms) - leadInMs, 2 * 2900 + 500 + 400, 27);
}

// Nineteen makers can be open at once and the twentieth open fails. Closing 5 frees that number,
// and the next open gets it.
TEST(Mp3Maker, HandlesRunFromOneToNineteenAndClosedOnesFail) {
    cvn::test::TempHome home;
    fs::create_directories(home.path("alltmpfile"));
    cvn::test::writeFile(home.path("script.txt"), header({}) + item("cat", {}));
    const int centre = vcSndCenter_Open(0, 16, 22050, 1);
    std::vector<int> handles;
    for (int i = 0; i < 19; ++i) handles.push_back(vcMp3Maker_Open("script.txt", centre));
    EXPECT_EQ(handles.front(), 1);
    EXPECT_EQ(handles.back(), 19);
    EXPECT_EQ(vcMp3Maker_Open("script.txt", centre), -1);
    vcMp3Maker_Close(5);
    EXPECT_EQ(vcMp3Maker_Open("script.txt", centre), 5);
    for (int h : handles) vcMp3Maker_Close(h);
    // 0, -1 and 20 are outside the range, while 5 is inside it but closed by now, so checking the
    // number alone would not be enough.
    for (int h : {0, -1, 20, 5}) {
        EXPECT_EQ(vcMp3Maker_MakeWaveFile(h, "x.wav", 4, 1, 0, 0), -1) << h;
        EXPECT_EQ(vcMp3Maker_CompressWaveToMp3(h, 0, 0), -1) << h;
        EXPECT_EQ(vcMp3Maker_AdjustLrcFile(h), -1) << h;
        vcMp3Maker_Close(h);  // harmless
    }
    EXPECT_FALSE(fs::exists(home.path("x.wav")));
    vcSndCenter_Close(centre);
}

// The maker keeps its place in the script between calls, which take items 1 to 4, 5 to 8 and 9 to
// 10. Skipped items count in the return value although no sound is written.
TEST(Mp3Maker, ItemsPerFileAndSkippedWordsAreCountedAndAFullySkippedFileLeavesNothing) {
    cvn::test::TempHome home;
    fs::create_directories(home.path("alltmpfile"));
    std::string items;
    for (int i = 0; i < 10; ++i) items += item("w" + std::to_string(i), {});
    ScriptOptions o;
    o.noTtsWord = "NoTtsWord";  // no word has a recording: every item is skipped
    cvn::test::writeFile(home.path("script.txt"), header(o) + items);
    Maker m("script.txt");
    ASSERT_GT(m.h, 0);
    EXPECT_EQ(vcMp3Maker_MakeWaveFile(m.h, "a.wav", 4, 1, 0, 0), 4);
    EXPECT_EQ(vcMp3Maker_MakeWaveFile(m.h, "b.wav", 4, 1, 0, 0), 4);
    EXPECT_EQ(vcMp3Maker_MakeWaveFile(m.h, "c.wav", 4, 1, 0, 0), 2);
    // All ten items are used up here, and the call then returns 1, not 0.
    EXPECT_EQ(vcMp3Maker_MakeWaveFile(m.h, "d.wav", 4, 1, 0, 0), 1);
    for (const char* f : {"a.wav", "a.lrt", "a.mp3", "b.wav", "c.wav", "d.wav"})
        EXPECT_FALSE(fs::exists(home.path(f)));
    EXPECT_EQ(vcMp3Maker_MakeWaveFile(99, "e.wav", 4, 1, 0, 0), -1);
    EXPECT_EQ(vcMp3Maker_Open("missing.txt", m.centre), -1);
    cvn::test::writeFile(home.path("short.txt"), "spellsnd\\\r\nonly two lines\r\n");
    EXPECT_EQ(vcMp3Maker_Open("short.txt", m.centre), -1);
}

// The script asks for 8 bits at 11025 Hz while the word's recording has 16 bits at 22050 Hz, so
// the word is converted on its way in.
TEST(Mp3Maker, EightBitSilenceIsSilentAndTheMarkerKeepsTheWav) {
    cvn::test::TempHome home;
    fs::create_directories(home.path("alltmpfile"));
    fs::create_directories(home.path("tmp"));
    // The presence of this file, even empty, makes MakeWaveFile stop at the WAV and its timing
    // file instead of going on to the MP3.
    cvn::test::writeFile(home.path("tmp/hxhxnomp3.dat"), "");
    writeToneWav(home.path("words/cat.wav"), 22050, 16, 1, 100);
    ScriptOptions o;
    o.bits = 8;
    o.rate = 11025;
    o.pattern = "A0.5";
    cvn::test::writeFile(home.path("script.txt"), header(o) + item("cat", {}));
    Maker m("script.txt");
    ASSERT_EQ(vcMp3Maker_MakeWaveFile(m.h, "out.wav", 5, 1, 0, 0), 1);
    EXPECT_FALSE(fs::exists(home.path("out.mp3")));
    // The timing file holds pairs of lines, a start in milliseconds and the text said then; the
    // star marks an item's first step.
    EXPECT_EQ(cvn::test::readFile(home.path("out.lrt")), "0\r\n* CAT\r\n");
    WavFacts f = wavFacts(home.path("out.wav"));
    ASSERT_TRUE(f.ok);
    EXPECT_EQ(f.bits, 8);
    EXPECT_NEAR(double(f.ms), 100 + 200 + 500 + 200, 2);
    std::string bytes = readBytes(home.path("out.wav"));
    // 8-bit WAV samples are unsigned with their middle at 0x80, so silence filled with zeros would
    // sit at the lowest level instead.
    EXPECT_EQ(static_cast<unsigned char>(bytes[bytes.size() - 1]), 0x80);  // trailing silence
}

TEST(Mp3Maker, SpellingAppendsLetterSoundsAndRepeatedWordsSayOnlyTheirSentences) {
    cvn::test::TempHome home;
    fs::create_directories(home.path("alltmpfile"));
    fs::create_directories(home.path("tmp"));
    cvn::test::writeFile(home.path("tmp/hxhxnomp3.dat"), "");
    // Letter sounds are found whatever the case of the word's letters or the file names.
    writeToneWav(home.path("spellsnd/C1.wav"), 22050, 16, 1, 100);
    // Either number after the letter is found: 1 for c and a, 2 for t.
    writeToneWav(home.path("spellsnd/a1.wav"), 22050, 16, 1, 110);
    writeToneWav(home.path("spellsnd/t2.wav"), 22050, 16, 1, 120);
    writeToneWav(home.path("sents/Cats nap..wav"), 22050, 16, 1, 250);
    ScriptOptions o;
    o.pattern = "CD";
    // The same item twice: the second time the letters are left out but their step's 200 ms stay,
    // which gives 530 + 1450 + 200 + 1450 = 3630 ms.
    cvn::test::writeFile(home.path("script.txt"),
                         header(o) + item("cAt", {"Cats nap."}) + item("cAt", {"Cats nap."}));
    Maker m("script.txt");
    ASSERT_EQ(vcMp3Maker_MakeWaveFile(m.h, "out.wav", 5, 1, 0, 0), 2);
    // First item: letters (330 ms) + 200, sentence 250 + pause 1000 + 200; second: 200, sentence again.
    EXPECT_NEAR(double(wavFacts(home.path("out.wav")).ms), 330 + 200 + 1450 + 200 + 1450, 3);
    std::string timing = cvn::test::readFile(home.path("out.lrt"));
    EXPECT_EQ(timing.substr(0, 10), "0\r\n* cAt\r\n");
    // Every sound of the first step is marked: the two later letters carry the mark alone.
    std::size_t marks = 0;
    for (std::size_t at = timing.find("\r\n* \r\n"); at != std::string::npos;
         at = timing.find("\r\n* \r\n", at + 1))
        ++marks;
    // Of the three letters the first carries the word, which leaves two bare marks; the repeated
    // item adds none.
    EXPECT_EQ(marks, 2u) << timing;
    EXPECT_NE(timing.find("\r\nCats nap.\r\n"), std::string::npos);
}

TEST(Mp3Maker, MeaningsSourceCutsAndChineseSentencesFindTheirSounds) {
    cvn::test::TempHome home;
    fs::create_directories(home.path("alltmpfile"));
    fs::create_directories(home.path("tmp"));
    cvn::test::writeFile(home.path("tmp/hxhxnomp3.dat"), "");  // keep the WAV and its timing file
    // A meaning library (word with meaning) and a pair library (Chinese sentences).
    writeToneWav(home.path("meaning.wav"), 22050, 16, 1, 300);
    writeLibrary(home.path("m.idx"), home.path("m.dat"),
                 {{"cat", readBytes(home.path("meaning.wav")), true, ""}}, false);
    writeToneWav(home.path("pair.wav"), 22050, 16, 1, 250);
    // The key is the English sentence though the sound is the Chinese one. Both sentences in the
    // script have the same Chinese text, and only the one whose English matches gets a sound.
    writeLibrary(home.path("p.idx"), home.path("p.dat"),
                 {{"Cut from a WAV.", readBytes(home.path("pair.wav")), true, ""}}, false);
    // The recordings sentences are cut from: one found by its file name beside the
    // program, one in "SndFiles" (their written folders do not exist here).
    writeToneWav(home.path("src.wav"), 22050, 16, 1, 3000);
    writeToneWav(home.path("prog.wav"), 22050, 16, 1, 3000);
    fs::create_directories(home.path("SndFiles"));
    ASSERT_EQ(vcEncodeWavToMp3("prog.wav", "SndFiles/prog.mp3", 64), 1);

    ScriptOptions o;
    o.chineseSentenceSound = "CSentenceSnd";
    o.pattern = "BK";
    const std::string meaning = "\xC3\xA8";  // a Chinese meaning
    const std::string chinese = "\xC4\xE3\xBA\xC3";
    // After @@@@ the next three lines name the recording and the start and end of the cut in
    // milliseconds: 1000 to 1500 is 500 ms, 500 to 1300 is 800 ms.
    cvn::test::writeFile(home.path("script.txt"),
                         header(o) + "A#cat\r\nB#" + meaning + "\r\n" +
                             "D#Cut from a WAV.@@@@\r\nd:\\lessons\\src.wav\r\n1000\r\n1500\r\nE#" + chinese +
                             "\r\n" + "D#Cut from an MP3.@@@@\r\nx\\prog.mp3\r\n500\r\n1300\r\nE#" + chinese +
                             "\r\n####\r\n");
    Maker m("script.txt");
    ASSERT_GT(m.h, 0);
    // Libraries go to the centre, so they can be added after the maker is opened, but before
    // MakeWaveFile needs their sounds.
    ASSERT_EQ(vcSndCenter_AddSndLib(m.centre, "m.idx", "m.dat", 1, 0), 1);
    ASSERT_EQ(vcSndCenter_AddSndLib(m.centre, "p.idx", "p.dat", 3, 0), 1);
    ASSERT_EQ(vcMp3Maker_MakeWaveFile(m.h, "out.wav", 5, 1, 0, 0), 1);

    // Timing pairs: the meaning (first step, marked), then sentence, Chinese,
    // sentence; the second Chinese sentence has no sound and so no time.
    std::vector<std::pair<int, std::string>> pairs;
    {
        std::istringstream timing(cvn::test::readFile(home.path("out.lrt")));
        std::string time, text;
        // Lines end in CR LF: stoi stops at the CR after the digits, and the text loses it by
        // dropping its last character.
        while (std::getline(timing, time) && std::getline(timing, text))
            pairs.emplace_back(std::stoi(time), text.substr(0, text.size() - 1));
    }
    ASSERT_EQ(pairs.size(), 4u) << cvn::test::readFile(home.path("out.lrt"));
    EXPECT_EQ(pairs[0], (std::pair<int, std::string>{0, "* " + meaning}));
    EXPECT_EQ(pairs[1].second, "Cut from a WAV.");
    EXPECT_NEAR(pairs[1].first, 300 + 200, 2);
    EXPECT_EQ(pairs[2].second, chinese);
    EXPECT_NEAR(pairs[2].first, 500 + 500 + 1000, 2) << "the WAV cut is 500 ms";
    EXPECT_EQ(pairs[3].second, "Cut from an MP3.");
    EXPECT_NEAR(pairs[3].first, 2000 + 250 + 1000, 2);
    // The MP3 cut is 800 ms; then two pauses and the step pause.
    EXPECT_NEAR(double(wavFacts(home.path("out.wav")).ms), 3250 + 800 + 1000 + 1000 + 200, 40);
}

// The folder cannot be replaced by a file, so encoding fails after the WAV is complete. The WAV
// and timing file then stay as the result, and no LRC appears without its MP3.
TEST(Mp3Maker, AnMp3ThatCannotBeWrittenIsAFailureAndKeepsTheWav) {
    cvn::test::TempHome home;
    fs::create_directories(home.path("alltmpfile"));
    fs::create_directories(home.path("out.mp3"));  // a folder stands where the MP3 should go
    writeToneWav(home.path("words/cat.wav"), 22050, 16, 1, 100);
    cvn::test::writeFile(home.path("script.txt"), header({}) + item("cat", {}));
    Maker m("script.txt");
    EXPECT_EQ(vcMp3Maker_MakeWaveFile(m.h, "out.wav", 5, 1, 0, 0), -1);
    EXPECT_TRUE(fs::exists(home.path("out.wav")));
    EXPECT_TRUE(fs::exists(home.path("out.lrt")));
    EXPECT_FALSE(fs::exists(home.path("out.lrc")));
}

TEST(Mp3Maker, ADamagedTimingFileGivesLrcTimesWithinTheSound) {
    cvn::test::TempHome home;
    fs::create_directories(home.path("alltmpfile"));
    fs::create_directories(home.path("tmp"));
    cvn::test::writeFile(home.path("tmp/hxhxnomp3.dat"), "");  // keeps the WAV and its timing file
    writeToneWav(home.path("words/cat.wav"), 22050, 16, 1, 300);
    cvn::test::writeFile(home.path("script.txt"), header({}) + item("cat", {}));
    Maker m("script.txt");
    ASSERT_EQ(vcMp3Maker_MakeWaveFile(m.h, "out.wav", 5, 1, 0, 0), 1);
    // Returns the MP3's length in milliseconds, the upper limit for the tags. Compressing and
    // adjusting separately lets the timing file be replaced in between.
    const int mp3Ms = vcMp3Maker_CompressWaveToMp3(m.h, 0, 0);
    ASSERT_GT(mp3Ms, 0);
    // Six pairs of time and text. The first time is too long for 64 bits and the second exceeds a
    // signed 32-bit integer; both are held at the MP3's end. The next two are negative and become
    // zero. The last two texts get no tag: one time is not a number, and -1 means no time, unlike
    // -5.
    cvn::test::writeFile(home.path("out.lrt"),
                         "99999999999999999999999\r\nhuge\r\n4000000000\r\nlarge\r\n-5\r\nbefore\r\n"
                         "-99999999999999999999999\r\nfar before\r\nnot a time\r\nword\r\n-1\r\nuntimed\r\n");
    ASSERT_EQ(vcMp3Maker_AdjustLrcFile(m.h), 1);
    char end[48];
    std::snprintf(end, sizeof end, "[%02d:%02d.%02d]", mp3Ms / 60000, mp3Ms % 60000 / 1000,
                  mp3Ms % 1000 / 10);
    EXPECT_EQ(cvn::test::readFile(home.path("out.lrc")),
              std::string(end) + "huge\r\n" + end + "large\r\n[00:00.00]before\r\n[00:00.00]far before\r\n" +
                  "word\r\nuntimed\r\n");
}
