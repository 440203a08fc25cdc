// Pronunciation libraries through the sound centre: search, skip marks,
// data files, formats and extraction.
#include <gtest/gtest.h>

#include "sound/mp3_encode.h"
#include "sound/sound_centre.h"
#include "sound/word_sound.h"
#include "sound_fixtures.h"
#include "test_env.h"

using namespace cvn::sound::test;
namespace fs = std::filesystem;

namespace {

// Leaves the tone on disk and returns the whole file, header included, for use as a library entry
// and as the expected output.
std::string toneWav(const fs::path& p, int ms) {
    writeToneWav(p, 22050, 16, 1, ms);
    return readBytes(p);
}

// A centre without speech whose recordings folder does not exist, so only libraries can answer.
// ask returns 3 for a library hit and writes nothing; get delivers to out.wav or out.mp3 in the
// temporary home.
struct Centre {
    int h = vcSndCenter_Open(0, 16, 22050, 1);
    ~Centre() { vcSndCenter_Close(h); }
    int ask(const std::string& key, int kind = 0) {
        return vcSndCenter_CanSpeak(h, key.c_str(), kind, "out", 1, 0, nullptr, "nowhere\\");
    }
    int get(const std::string& key, int kind = 0, int toWav = 1) {
        return vcSndCenter_GetSndFile(h, key.c_str(), kind, "out", toWav, 0, nullptr, "nowhere\\");
    }
};

}  // namespace

// Index sizes from 1 to 33, mostly not powers of two, exercise the search at its edges. Each round
// overwrites the same files and opens a new centre. The numbers all have four digits, so text
// order equals numeric order.
TEST(SoundLibrary, FindsEveryKeyOfSortedIndexesOfManySizesIgnoringCase) {
    cvn::test::TempHome home;
    for (int n : {1, 2, 7, 20, 33}) {
        std::vector<LibraryEntry> entries;
        for (int i = 0; i < n; ++i)
            entries.push_back({"Word" + std::to_string(1000 + i), "RIFFxx", true, "d.dat"});
        writeLibrary(home.path("lib.idx"), home.path("lib"), entries, true);
        Centre c;
        ASSERT_EQ(vcSndCenter_AddSndLib(c.h, "lib.idx", "lib", 0, 0), 1);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(c.ask("word" + std::to_string(1000 + i)), 3) << n << " " << i;
            EXPECT_EQ(c.ask("WORD" + std::to_string(1000 + i)), 3);
        }
        EXPECT_EQ(c.ask("word0999"), -1);  // below the first record
        EXPECT_EQ(c.ask("word9999"), -1);
        // Sorts between word1000 and word1001, so it shows that a key matching only at its start
        // is no hit.
        EXPECT_EQ(c.ask("word1000x"), -1);
    }
}

// The index stores 63 of the 70 bytes. A request is cut the same way, so one that differs only
// from byte 64 on still matches, while 62 bytes are a different key.
TEST(SoundLibrary, LongKeysAreSearchedByTheirFirst63Bytes) {
    cvn::test::TempHome home;
    std::string key70(70, 'k');
    writeLibrary(home.path("lib.idx"), home.path("one.dat"), {{key70, "x", true, ""}}, false);
    Centre c;
    ASSERT_EQ(vcSndCenter_AddSndLib(c.h, "lib.idx", "one.dat", 1, 0), 1);
    EXPECT_EQ(c.ask(key70, 1), 3);
    EXPECT_EQ(c.ask(std::string(63, 'k') + "zzz", 1), 3);
    EXPECT_EQ(c.ask(std::string(62, 'k'), 1), -1);
}

TEST(SoundLibrary, ExtractsWavAndMp3RecordsExactly) {
    cvn::test::TempHome home;
    std::string wav = toneWav(home.path("t.wav"), 300);
    std::string mp3 = "\xFF\xFB\x90\x00 not really an mp3";
    // hello and zebra share a.dat, so zebra's sound starts at the offset where hello's ends, while
    // world starts at 0 in its own file.
    writeLibrary(
        home.path("w.idx"), home.path("w"),
        {{"hello", wav, true, "a.dat"}, {"world", mp3, false, "b.dat"}, {"zebra", wav, true, "a.dat"}}, true);
    Centre c;
    ASSERT_EQ(vcSndCenter_AddSndLib(c.h, "w.idx", "w", 0, 0), 1);
    EXPECT_EQ(c.get("zebra"), 1);
    EXPECT_EQ(readBytes(home.path("out.wav")), wav);
    EXPECT_EQ(c.get("world", 0, 0), 2);
    EXPECT_EQ(readBytes(home.path("out.mp3")), mp3);
    // A conversion that fails (these bytes decode to nothing) is a failure that leaves no WAV behind.
    fs::remove(home.path("out.mp3"));
    // Both outputs of the earlier calls go first, so the checks below see only what the failing
    // call leaves.
    fs::remove(home.path("out.wav"));
    EXPECT_EQ(c.get("world", 0, 1), -1);
    EXPECT_FALSE(fs::exists(home.path("out.wav")));
    EXPECT_FALSE(fs::exists(home.path("out.mp3")));
}

// The two libraries hold the same word with tones of 100 and 200 ms, so the bytes show which one
// delivered. The last argument of AddSndLib decides whether skip marks are obeyed.
TEST(SoundLibrary, SkipMarksMissingDataAndOtherKindsFallThroughToTheNextLibrary) {
    cvn::test::TempHome home;
    std::string first = toneWav(home.path("a.wav"), 100), second = toneWav(home.path("b.wav"), 200);
    writeLibrary(home.path("one.idx"), home.path("one"), {{"apple", first, true, "d.dat", 1}}, true);
    writeLibrary(home.path("two.idx"), home.path("two"), {{"apple", second, true, "d.dat"}}, true);
    {
        Centre c;
        ASSERT_EQ(vcSndCenter_AddSndLib(c.h, "one.idx", "one", 0, 1), 1);
        ASSERT_EQ(vcSndCenter_AddSndLib(c.h, "two.idx", "two", 0, 0), 1);
        EXPECT_EQ(c.ask("apple"), 3);  // only asking answers before the mark is looked at
        // The marked record in the first library is passed over and the second delivers.
        EXPECT_EQ(c.get("apple"), 1);
        EXPECT_EQ(readBytes(home.path("out.wav")), second);
    }
    {
        Centre c;  // the same library without the skip flag delivers the marked record
        ASSERT_EQ(vcSndCenter_AddSndLib(c.h, "one.idx", "one", 0, 0), 1);
        EXPECT_EQ(c.get("apple"), 1);
        EXPECT_EQ(readBytes(home.path("out.wav")), first);
        EXPECT_EQ(c.get("apple", 2), -1);  // libraries serve their own kind only
    }
    {
        // The index still lists the word, but its data file is gone and no other library is added,
        // so fetching has to fail.
        fs::remove(home.path("one/d.dat"));
        Centre c;
        ASSERT_EQ(vcSndCenter_AddSndLib(c.h, "one.idx", "one", 0, 0), 1);
        EXPECT_EQ(c.get("apple"), -1);
        EXPECT_EQ(vcSndCenter_AddSndLib(c.h, "missing.idx", "one", 0, 0), -1);
        // A null index counts as success, unlike an index that cannot be found.
        EXPECT_EQ(vcSndCenter_AddSndLib(c.h, nullptr, "one", 0, 0), 1);
    }
}

// Two records that must not be delivered. The first has a correct offset and length, so only its
// file name can make it fail; the second names no file but claims more bytes than its data holds.
TEST(SoundLibrary, RecordsThatNameFilesOutsideTheirFolderOrRunPastTheDataAreRefused) {
    cvn::test::TempHome home;
    std::string wav = toneWav(home.path("t.wav"), 100);
    writeLibrary(home.path("lib.idx"), home.path("lib"), {{"escape", wav, true, "..\\t.wav"}}, false);
    writeLibrary(home.path("short.idx"), home.path("short.dat"), {{"short", wav, true, ""}}, false);
    // The record still claims the whole WAV, over 4410 bytes for 100 ms, against the 50 left here.
    fs::resize_file(home.path("short.dat"), 50);
    Centre c;
    ASSERT_EQ(vcSndCenter_AddSndLib(c.h, "lib.idx", "lib", 1, 0), 1);
    ASSERT_EQ(vcSndCenter_AddSndLib(c.h, "short.idx", "short.dat", 1, 0), 1);
    EXPECT_EQ(c.get("escape", 1), -1);
    EXPECT_EQ(c.get("short", 1), -1);
    EXPECT_FALSE(fs::exists(home.path("out.wav")));
}

// These two functions take a folder and an index name instead of a centre handle. They also fail
// differently: the sentence function returns -1, the word function 0.
TEST(SoundLibrary, OneSentenceFromOneLibraryAndOneWordStraightFromItsIndex) {
    cvn::test::TempHome home;
    std::string wav = toneWav(home.path("t.wav"), 200);
    writeLibrary(home.path("old/s.idx"), home.path("old"), {{"Who is it@", wav, true, "s.dat"}}, true);
    // The request ends in ? but the stored key in @, so the sentence is mapped to its file name
    // form before the search.
    EXPECT_EQ(vcMakeSentenceSndFile("Who is it?", "old\\", "s.idx", "clip", 1), 1);
    EXPECT_EQ(readBytes(home.path("clip.wav")), wav);
    EXPECT_EQ(vcMakeSentenceSndFile("Who is it?", "nowhere\\", "s.idx", "none", 1), -1);
    EXPECT_FALSE(fs::exists(home.path("none.wav")));

    // Word libraries read by this function keep their offsets as stored.
    writeLibrary(home.path("w/w.idx"), home.path("w"),
                 {{"bird", wav, true, "w.dat"}, {"cow", "MP3?", false, "w.dat"}}, false);
    EXPECT_EQ(vcMakeWordSndFile("bird", "w\\", "w.idx", "bird"), 1);
    EXPECT_EQ(readBytes(home.path("bird.wav")), wav);
    EXPECT_EQ(vcMakeWordSndFile("fish", "w\\", "w.idx", "fish"), 0);
    EXPECT_EQ(vcMakeWordSndFile("cow", "w\\", "w.idx", "cow"), 0);  // an MP3 that does not decode
    // The intermediate MP3 must be gone after a failed conversion as well.
    EXPECT_FALSE(fs::exists(home.path("cow.mp3")));
}

// A converted library record keeps the extracted MP3 beside the WAV, unlike a learner's MP3
// recording, which leaves only the WAV.
TEST(SoundLibrary, AnMp3RecordAskedAsWavLeavesBothFiles) {
    cvn::test::TempHome home;
    writeToneWav(home.path("t.wav"), 22050, 16, 1, 600);
    ASSERT_EQ(vcEncodeWavToMp3("t.wav", "t.mp3", 32), 1);
    std::string mp3 = readBytes(home.path("t.mp3"));
    writeLibrary(home.path("m.idx"), home.path("m"), {{"owl", mp3, false, "d.dat"}}, true);
    Centre c;
    ASSERT_EQ(vcSndCenter_AddSndLib(c.h, "m.idx", "m", 0, 0), 1);
    EXPECT_EQ(c.get("owl", 0, 1), 1);
    EXPECT_EQ(readBytes(home.path("out.mp3")), mp3);
    WavFacts f = wavFacts(home.path("out.wav"));
    EXPECT_TRUE(f.ok && f.rate == 22050 && f.channels == 1);
    // MP3 codes whole frames and adds a lead-in, so the decoded sound is longer than the 600 ms
    // that were encoded.
    EXPECT_GT(f.ms, 600);
}
