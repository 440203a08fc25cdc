// Sentence sound files of an open book: cut from the source, else the sound centre.
#include <gtest/gtest.h>

#include <cmath>

#include "book_fixture.h"
#include "export_check.h"
#include "sentence_sound.h"
#include "sound/mp3_encode.h"
#include "sound/sound_centre.h"
#include "test_env.h"
#include "wave/wave_file.h"

namespace fs = std::filesystem;

CVN_EXPORT int CVN_STDCALL bcPellowBook_Open(const char* path, const char* mode);
CVN_EXPORT int CVN_STDCALL bcPellowBook_Close(int slot);

namespace {

// Writes a 16-bit mono sine at 22050 Hz; 4000 ms gives 88200 samples, or 176400 bytes. A failed
// ASSERT leaves only this helper, so the calling test still runs on.
void tone(const fs::path& path, int ms) {
    fs::create_directories(path.parent_path());
    cvn::wave::CWaveFile wav;
    wav.SetFormat(22050, 16, 1, path.string());
    ASSERT_EQ(wav.Create(), 1);
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(22050) * ms / 1000);
    for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.1));
    wav.Write(pcm.data(), static_cast<std::uint32_t>(pcm.size() * 2));
    wav.Close();
}

// A file that cannot be opened gives -1, which lies far outside the tolerances below and so fails
// the length check too.
long long lengthMs(const fs::path& path) {
    cvn::wave::CWaveFile wav;
    wav.SetFormat(0, 0, 0, path.string());
    if (wav.OpenToRead() != 1) return -1;
    return cvn::wave::byteLenToTimeLen(wav.format(), wav.dataSize());
}

// Times are in milliseconds; a start of -1 makes MakeSoundFile skip the cut and go to the sound
// centre.
CSentence timed(const std::string& english, const std::string& source, int start, int end) {
    CSentence s = booktest::sentence(english);
    s.SetSoundFile(source);
    s.start = start;
    s.end = end;
    return s;
}

}  // namespace

TEST(SentenceSound, CutsFromTheSourceOrItsCopiesAndElseAsksTheSoundCentre) {
    cvn::test::TempHome home;
    fs::create_directories(home.path("alltmpfile"));
    tone(home.path("lesson.wav"), 4000);
    tone(home.path("SndFiles/moved.wav"), 3000);
    ASSERT_EQ(vcEncodeWavToMp3("lesson.wav", "lesson.mp3", 64), 1);
    // The file name has to equal the third record's English without its markers, since that is the
    // text the sound centre is asked for.
    tone(home.path("usersnd/Good night.wav"), 700);
    // The records are numbered from 0 in this order, and each takes another route. The second
    // one's path is lower-cased before its name is split off, so "Moved.WAV" is looked for as
    // "moved.wav".
    booktest::writeBook(
        home.path("book.dat").string(),
        {timed("First", home.path("lesson.wav").string(), 1000, 2500),
         timed("Second", "d:\\gone\\Moved.WAV", 500, 1500),
         timed("\x01Good\x02 night", home.path("lesson.wav").string(), -1, -1),
         timed("Third", home.path("lesson.mp3").string(), 1000, 3000), timed("Unheard", "", -1, -1)});
    int slot = bcPellowBook_Open("book.dat", "rb");
    ASSERT_GT(slot, 0);
    int centre = vcSndCenter_Open(0, 16, 22050, 1);

    EXPECT_EQ(bcSentence_MakeSndFile(slot, 0, centre, 0, nullptr, "first", 1, 0), 1);
    // The span 1000 to 2500 gives 1500 ms.
    EXPECT_NEAR(double(lengthMs(home.path("first.wav"))), 1500, 2);
    // The stored path is missing; its file name is found under SndFiles.
    EXPECT_EQ(bcSentence_MakeSndFile(slot, 1, centre, 0, nullptr, "second", 1, 0), 1);
    EXPECT_NEAR(double(lengthMs(home.path("second.wav"))), 1000, 2);
    // Without times the sound centre is asked, here for the learner's recording (markers dropped).
    int used = 5;
    // A null target base selects the default one, which is where the length check below looks.
    // Starting used at 5 shows that the 0 was really written.
    EXPECT_EQ(bcSentence_MakeSndFile(slot, 2, centre, 0, &used, nullptr, 1, 1), 1);
    EXPECT_EQ(used, 0);
    EXPECT_NEAR(double(lengthMs(home.path("alltmpfile/tmpsnd-m-pellowdll.wav"))), 700, 2);
    EXPECT_EQ(bcSentence_MakeSndFile(slot, 3, centre, 0, nullptr, "third", 1, 0), 1);
    // MP3 sound comes in frames, at 22050 Hz 576 samples or about 26 ms each, so this length is
    // held less tightly than the WAV cuts.
    EXPECT_NEAR(double(lengthMs(home.path("third.wav"))), 2000, 60);
    // With no source, no times and speech not allowed there is nothing to fall back on.
    EXPECT_EQ(bcSentence_MakeSndFile(slot, 4, centre, 0, nullptr, "none", 1, 0), -1);
    EXPECT_FALSE(fs::exists(home.path("none.wav")));
    // Record 5 is one past the last, and slot 8 below was not opened by this test; both must give
    // -1.
    EXPECT_EQ(bcSentence_MakeSndFile(slot, 5, centre, 0, nullptr, "none", 1, 0), -1);
    EXPECT_EQ(bcSentence_MakeSndFile(8, 0, centre, 0, nullptr, "none", 1, 0), -1);
    vcSndCenter_Close(centre);
    bcPellowBook_Close(slot);
}

TEST(SentenceSound, FileNameFormKeepsNewWordMarks) {
    char out[64];
    bcConvertSentenceToFileName("\x01Why\x02 [not] \x03go\x04: a/b?\"", out);
    // Key-word marks and brackets vanish while new-word marks stay. The colon, slash, question
    // mark and quote become #, &, @ and ^.
    EXPECT_STREQ(out, "Why not \x03go\x04# a&b@^");
}

TEST(SentenceSound, TheLibraryExportsItsSoundFunctions) {
    cvn::test::expectExports("libpellowdll.so", {"bcSentence_MakeSndFile", "bcConvertSentenceToFileName"});
}
