// The sound centre's search order: learner recordings, libraries, speech.
#include <gtest/gtest.h>

#include "platform/registry.h"
#include "sound/mp3_encode.h"
#include "sound/sound_centre.h"
#include "sound_fixtures.h"
#include "test_env.h"

using namespace cvn::sound::test;
namespace fs = std::filesystem;

namespace {

// Holds one open handle for the length of a test, in 16-bit 22050 Hz mono. Declared after
// TempHome, it is destroyed first, so the handle closes before the temporary home goes away. Pass
// 0 for a centre without speech.
struct Centre {
    explicit Centre(int speech = 1) : h(vcSndCenter_Open(speech, 16, 22050, 1)) {}
    ~Centre() { vcSndCenter_Close(h); }
    int h;
};

}  // namespace

// Fills all 19 slots, then shows that a further open fails with -1 and that a freed slot is handed
// out again. Closing 0, -1 or 77 must do no harm, and the other calls must answer a closed handle
// with their failure code: -1, or 0 for the speech query.
TEST(SoundCentre, HandlesRunFromOneToNineteenAndBadHandlesFail) {
    cvn::test::TempHome home;
    std::vector<int> handles;
    for (int i = 0; i < 19; ++i) handles.push_back(vcSndCenter_Open(0, 16, 22050, 1));
    EXPECT_EQ(handles.front(), 1);
    EXPECT_EQ(handles.back(), 19);
    EXPECT_EQ(vcSndCenter_Open(0, 16, 22050, 1), -1);
    vcSndCenter_Close(5);
    EXPECT_EQ(vcSndCenter_Open(0, 16, 22050, 1), 5);
    for (int h : handles) vcSndCenter_Close(h);
    vcSndCenter_Close(0);
    vcSndCenter_Close(-1);
    vcSndCenter_Close(77);
    EXPECT_EQ(vcSndCenter_GetSndFile(3, "word", 0, "out", 1, 1, nullptr, nullptr), -1);  // closed
    EXPECT_EQ(vcSndCenter_AddSndLib(3, "x.idx", "x", 0, 0), -1);
    EXPECT_EQ(vcSndCenter_IsTtsAvailable(3), 0);
}

TEST(SoundCentre, WithoutSpeechAWordFoundNowhereGivesMinusOne) {
    cvn::test::TempHome home;
    Centre c(0);
    EXPECT_EQ(vcSndCenter_IsTtsAvailable(c.h), 0);
    int used = 7;
    EXPECT_EQ(vcSndCenter_GetSndFile(c.h, "nothing", 0, "out", 1, 1, &used, nullptr), -1);
    // The out parameter keeps its old value here, so a caller must not read it as an answer after
    // this failure.
    EXPECT_EQ(used, 7);
}

// The recording lasts 150 ms and the library sound 400 ms, so comparing bytes tells which source
// answered. Each step takes one source away: first the recording, then the library, then speech.
TEST(SoundCentre, AWordRecordingComesBeforeLibrariesAndSpeech) {
    cvn::test::TempHome home;
    writeToneWav(home.path("user/cat.wav"), 22050, 16, 1, 150);
    writeToneWav(home.path("lib.wav"), 22050, 16, 1, 400);
    writeLibrary(home.path("w.idx"), home.path("w"),
                 {{"cat", readBytes(home.path("lib.wav")), true, "d.dat"}}, true);
    Centre c;
    ASSERT_GT(vcSndCenter_IsTtsAvailable(c.h), 0);
    ASSERT_EQ(vcSndCenter_AddSndLib(c.h, "w.idx", "w", 0, 0), 1);
    int used = 9;
    // After the text come the kind (0 for a word), the output name without extension, whether a
    // WAV is wanted, whether speech may be used, the speech-used flag and the recordings folder.
    EXPECT_EQ(vcSndCenter_GetSndFile(c.h, "cat", 0, "out", 1, 1, &used, "user\\"), 1);
    EXPECT_EQ(used, 0);
    EXPECT_EQ(readBytes(home.path("out.wav")), readBytes(home.path("user/cat.wav")));
    used = 9;
    // Nothing exists under empty\, so the search moves on to the library. The flag goes from 9 to
    // 0 because the sound was not spoken.
    EXPECT_EQ(vcSndCenter_GetSndFile(c.h, "cat", 0, "fromlib", 1, 1, &used, "empty\\"), 1);
    EXPECT_EQ(used, 0);
    EXPECT_EQ(readBytes(home.path("fromlib.wav")), readBytes(home.path("lib.wav")));
    // Found nowhere: speech, in the centre's format.
    used = 9;
    EXPECT_EQ(vcSndCenter_CanSpeak(c.h, "dog", 0, "spoken", 1, 1, &used, "empty\\"), 1);
    EXPECT_EQ(used, 1);
    // CanSpeak takes the same arguments and gives the same answers, but must not write the file.
    EXPECT_FALSE(fs::exists(home.path("spoken.wav")));
    EXPECT_EQ(vcSndCenter_GetSndFile(c.h, "dog", 0, "spoken", 1, 1, &used, "empty\\"), 1);
    WavFacts f = wavFacts(home.path("spoken.wav"));
    EXPECT_TRUE(f.ok && f.bits == 16 && f.rate == 22050 && f.channels == 1);
    EXPECT_GT(f.ms, 150);
    // With speech disallowed by the sixth argument, the same word has no source left.
    EXPECT_EQ(vcSndCenter_GetSndFile(c.h, "dog", 0, "none", 1, 0, &used, "empty\\"), -1);
}

TEST(SoundCentre, LearnerMp3RecordingsArriveAsMp3OrConvertedToWav) {
    cvn::test::TempHome home;
    writeToneWav(home.path("tone.wav"), 22050, 16, 1, 600);
    ASSERT_EQ(vcEncodeWavToMp3("tone.wav", "tone.mp3", 64), 1);
    const std::string mp3 = readBytes(home.path("tone.mp3"));
    cvn::test::writeFile(home.path("user/cat.mp3"), mp3);
    cvn::test::writeFile(home.path("user/Is it here@.mp3"), mp3);
    Centre c(0);
    // Each case pairs the wanted format with its result code: 2 delivers the MP3 as recorded, 1 a
    // WAV converted to the centre's format. Kind 2 is a sentence, whose ? is looked up as @.
    struct Case {
        const char* text;
        int kind, toWav, result;
        const char* out;
    } cases[] = {
        {"cat", 0, 0, 2, "w1"},
        {"cat", 0, 1, 1, "w2"},
        {"Is it here?", 2, 0, 2, "s1"},
        {"Is it here?", 2, 1, 1, "s2"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.text) + (k.toWav ? " to WAV" : " as MP3"));
        int used = 9;
        ASSERT_EQ(vcSndCenter_GetSndFile(c.h, k.text, k.kind, k.out, k.toWav, 0, &used, "user\\"), k.result);
        EXPECT_EQ(used, 0);
        if (k.toWav) {
            const WavFacts f = wavFacts(home.path(std::string(k.out) + ".wav"));
            EXPECT_TRUE(f.ok && f.bits == 16 && f.rate == 22050 && f.channels == 1);
            EXPECT_NEAR(double(f.ms), 600, 150) << "the decoded recording, with the encoder's lead-in";
            EXPECT_FALSE(fs::exists(home.path(std::string(k.out) + ".mp3")));
        } else {
            EXPECT_EQ(readBytes(home.path(std::string(k.out) + ".mp3")), mp3);
            EXPECT_FALSE(fs::exists(home.path(std::string(k.out) + ".wav")));
        }
    }
    // Only asked: a word recording would serve as a sound (1), a sentence one is an MP3 (2).
    EXPECT_EQ(vcSndCenter_CanSpeak(c.h, "cat", 0, "x", 0, 0, nullptr, "user\\"), 1);
    // The fifth argument asks for a WAV, yet CanSpeak answers 2, the form the recording is stored
    // in.
    EXPECT_EQ(vcSndCenter_CanSpeak(c.h, "Is it here?", 2, "x", 1, 0, nullptr, "user\\"), 2);
    EXPECT_FALSE(fs::exists(home.path("x.mp3")) || fs::exists(home.path("x.wav")));
}

// The same word is recorded twice, 300 ms in user/ and 100 ms in user/b/, the folder of its first
// letter. The length of the output shows which one was taken, and removing the first brings out
// the second.
TEST(SoundCentre, LetterFoldersAreUsedOnlyWhenTheUserFolderItselfHoldsNothing) {
    cvn::test::TempHome home;
    writeToneWav(home.path("user/b/bee.wav"), 22050, 16, 1, 100);
    writeToneWav(home.path("user/bee.wav"), 22050, 16, 1, 300);
    Centre c(0);
    EXPECT_EQ(vcSndCenter_GetSndFile(c.h, "bee", 0, "out", 1, 0, nullptr, "user\\"), 1);
    EXPECT_NEAR(wavFacts(home.path("out.wav")).ms, 300, 1);
    fs::remove(home.path("user/bee.wav"));
    EXPECT_EQ(vcSndCenter_GetSndFile(c.h, "bee", 0, "out", 1, 0, nullptr, "user\\"), 1);
    EXPECT_NEAR(wavFacts(home.path("out.wav")).ms, 100, 1);
}

// Separators in a word become & before the lookup, so ../secret and ..\secret are both sought as
// ..&secret inside user/. Joining the paths as they stand would reach the 100 ms secret.wav one
// level up; an output of 200 ms proves the other was read.
TEST(SoundCentre, WordsThatAreNotFileNamesNeverLeaveTheUserFolder) {
    cvn::test::TempHome home;
    writeToneWav(home.path("secret.wav"), 22050, 16, 1, 100);
    writeToneWav(home.path("user/..&secret.wav"), 22050, 16, 1, 200);
    Centre c(0);
    EXPECT_EQ(vcSndCenter_GetSndFile(c.h, "../secret", 0, "out", 1, 0, nullptr, "user\\"), 1);
    EXPECT_NEAR(wavFacts(home.path("out.wav")).ms, 200, 1);  // the name stayed inside user/
    EXPECT_EQ(vcSndCenter_GetSndFile(c.h, "..", 0, "out2", 1, 0, nullptr, "user\\"), -1);
    EXPECT_EQ(vcSndCenter_GetSndFile(c.h, "..\\secret", 0, "out3", 1, 0, nullptr, "user\\"), 1);
    EXPECT_NEAR(wavFacts(home.path("out3.wav")).ms, 200, 1);
}

TEST(SoundCentre, SentencesAreFoundUnderTheirFileNameFormAndItsFirst80Bytes) {
    cvn::test::TempHome home;
    std::string sentence = "What time is it? " + std::string(90, 'x');
    std::string form = "What time is it@ " + std::string(90, 'x');
    // "What time is it@ " takes 17 bytes, so 63 x's complete the 80 that are kept. The 107-byte
    // sentence is found only if it is both mapped and cut the same way.
    writeToneWav(home.path("usr/" + form.substr(0, 80) + ".wav"), 22050, 16, 1, 120);
    Centre c(0);
    int used = 5;
    EXPECT_EQ(vcSndCenter_GetSndFile(c.h, sentence.c_str(), 2, "out", 1, 0, &used, "usr\\"), 1);
    EXPECT_EQ(used, 0);
    EXPECT_NEAR(wavFacts(home.path("out.wav")).ms, 120, 1);
    // Markers do not change the name looked for.
    EXPECT_EQ(vcSndCenter_CanSpeak(c.h, ("\x01What\x02" + sentence.substr(4)).c_str(), 2, "o", 1, 0, nullptr,
                                   "usr\\"),
              1);
}

// CanSpeak names the source: 2 for a learner's MP3, even a scrambled one, and 3 for a library hit.
// GetSndFile names the format delivered, so the same library sentence gives 3 when asked about and
// 1 when fetched.
TEST(SoundCentre, ScrambledRecordingsAndSentenceLibrariesAnswerTheirCodes) {
    cvn::test::TempHome home;
    std::string mp3 = "\xFF\xFB\x90\x00 pretend mp3 data " + std::string(100, 'z');
    writeUserRecording(home.path("usr/Good morning.usm"), mp3);
    writeToneWav(home.path("s.wav"), 22050, 16, 1, 250);
    // The key holds @ because sentences are looked up in libraries in their file name form too.
    writeLibrary(home.path("s.idx"), home.path("s"),
                 {{"Good night@", readBytes(home.path("s.wav")), true, "d.dat"}}, true);
    Centre c(0);
    ASSERT_EQ(vcSndCenter_AddSndLib(c.h, "s.idx", "s", 2, 0), 1);
    EXPECT_EQ(vcSndCenter_CanSpeak(c.h, "Good morning", 2, "o", 1, 0, nullptr, "usr\\"), 2);
    EXPECT_EQ(vcSndCenter_GetSndFile(c.h, "Good morning", 2, "o", 0, 0, nullptr, "usr\\"), 2);
    // Delivery undoes the scrambling: the output equals the plain bytes given to the fixture, not
    // those stored in the .usm file.
    EXPECT_EQ(readBytes(home.path("o.mp3")), mp3);
    EXPECT_EQ(vcSndCenter_CanSpeak(c.h, "Good night?", 2, "n", 1, 0, nullptr, "usr\\"), 3);
    EXPECT_FALSE(fs::exists(home.path("n.wav")));
    EXPECT_EQ(vcSndCenter_GetSndFile(c.h, "Good night?", 2, "n", 1, 0, nullptr, "usr\\"), 1);
    EXPECT_EQ(readBytes(home.path("n.wav")), readBytes(home.path("s.wav")));
    // An unusable recording with to-WAV is a failure, never a file in the recordings folder.
    EXPECT_EQ(vcSndCenter_GetSndFile(c.h, "Good morning", 2, "w", 1, 0, nullptr, "usr\\"), -1);
    EXPECT_FALSE(fs::exists(home.path("w.wav")));
    // The folder is listed whole, since a leftover of the failed conversion could have any name.
    std::vector<std::string> left;
    for (auto& e : fs::directory_iterator(home.path("usr"))) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"Good morning.usm"});
}

// With a null user folder the centre takes InstallPath from the registry and looks in usersnd
// below it. The value is written before the centre opens, so the test does not depend on when it
// is read.
TEST(SoundCentre, TheSentenceProductsRecordingsAreTheDefaultUserFolder) {
    cvn::test::TempHome home;
    platform::registry::write(platform::registry::kCurrentUser, "Software\\Corvanesoft\\Pellow",
                              "InstallPath", home.path("pellow/").string());
    writeToneWav(home.path("pellow/usersnd/Hi there.wav"), 22050, 16, 1, 90);
    Centre c(0);
    EXPECT_EQ(vcSndCenter_GetSndFile(c.h, "Hi there", 2, "out", 1, 0, nullptr, nullptr), 1);
    EXPECT_NEAR(wavFacts(home.path("out.wav")).ms, 90, 1);
}

// Kind 1 text is a word, a separator and its meaning, and the separator picks the order: \x01
// tries libraries first, \x02 speech first. Kind 3 is a pair of an English and a Chinese sentence.
// The library tone lasts 100 ms, so an output longer than 200 ms cannot have come from it.
TEST(SoundCentre, MeaningsAndPairsUseTheChineseVoiceAndTheirOwnLibraries) {
    cvn::test::TempHome home;
    writeToneWav(home.path("m.wav"), 22050, 16, 1, 100);
    writeLibrary(home.path("m.idx"), home.path("m.dat"), {{"apple", readBytes(home.path("m.wav")), true, ""}},
                 false);
    Centre c;
    ASSERT_GT(vcSndCenter_IsTtsAvailable(c.h), 0);
    ASSERT_EQ(vcSndCenter_AddSndLib(c.h, "m.idx", "m.dat", 1, 0), 1);
    vcSndCenter_SetChineseTtsVoiceName(c.h, "Microsoft Lili");
    const std::string meaning = "\xC6\xBB\xB9\xFB";  // "苹果"
    int used = 9;
    // Libraries first: the library holds the word.
    EXPECT_EQ(vcSndCenter_GetSndFile(c.h, ("apple\x01" + meaning).c_str(), 1, "a", 1, 1, &used, nullptr), 1);
    EXPECT_EQ(used, 0);
    EXPECT_EQ(readBytes(home.path("a.wav")), readBytes(home.path("m.wav")));
    // Speech first: the meaning is spoken even though the library holds the word.
    EXPECT_EQ(vcSndCenter_GetSndFile(c.h, ("apple\x02" + meaning).c_str(), 1, "b", 1, 1, &used, nullptr), 1);
    EXPECT_EQ(used, 1);
    EXPECT_GT(wavFacts(home.path("b.wav")).ms, 200);
    // Without a separator nothing is spoken.
    EXPECT_EQ(vcSndCenter_GetSndFile(c.h, "pear", 1, "c", 1, 1, &used, nullptr), -1);
    // The flag was 1 after the call before, so 0 shows that it is cleared even though this call
    // fails.
    EXPECT_EQ(used, 0);
    // A pair: the Chinese half is spoken when no pair library holds the English.
    const std::string pair = std::string("Eat it.") + '\0' + meaning + '\0';
    EXPECT_EQ(vcSndCenter_GetSndFile(c.h, pair.c_str(), 3, "p", 1, 1, &used, nullptr), 1);
    EXPECT_EQ(used, 1);
    EXPECT_GT(wavFacts(home.path("p.wav")).ms, 200);
    // The length 9 keeps both NULs after the 7 characters; without it the string would end at the
    // first. The second half is then empty and leaves nothing to speak.
    EXPECT_EQ(
        vcSndCenter_GetSndFile(c.h, std::string("Eat it.\0\0", 9).c_str(), 3, "q", 1, 1, &used, nullptr),
        -1);  // no Chinese half
    EXPECT_EQ(vcSndCenter_GetSndFile(c.h, "x", 7, "q", 1, 1, &used, nullptr), -1);
}

// 8 bits, 11025 Hz and stereo differ in every field from the format used by the Centre helper, so
// speech written in a fixed format would fail here. The handle is opened and closed by hand
// because the helper cannot vary the format.
TEST(SoundCentre, SpeechIsWrittenInTheCentresFormatWithAnyVoiceName) {
    cvn::test::TempHome home;
    int h = vcSndCenter_OpenEx(1, 8, 11025, 2, -2);
    ASSERT_GT(vcSndCenter_IsTtsAvailable(h), 0);
    EXPECT_EQ(vcSndCenter_SetTtsVoiceName(h, "Microsoft Sam"), 1);  // unknown here: the default English voice
    EXPECT_EQ(vcSndCenter_SetTtsVoiceRate(h, 3), 3);
    EXPECT_EQ(vcSndCenter_GetSndFile(h, "A short sentence.", 2, "s", 1, 1, nullptr, "none\\"), 1);
    WavFacts f = wavFacts(home.path("s.wav"));
    EXPECT_TRUE(f.ok && f.bits == 8 && f.rate == 11025 && f.channels == 2);
    // The length of speech depends on the voice and its rate, so only a lower bound is checked.
    EXPECT_GT(f.ms, 500);
    vcSndCenter_Close(h);
}
