/*
 * Drives three script functions end to end: one cuts timed sentences out of a programme's MP3, one
 * reports sentences that have no clip, and one fetches clips from an older library. Each test
 * builds its input in a temporary home and passes names relative to it. Results are judged by the
 * clips on disk and, where sentences are reported, by the texts a message observer collects.
 */
#include <gtest/gtest.h>

#include "platform/ui/dialogs.h"
#include "sound/mp3_encode.h"
#include "sound/script_tools.h"
#include "sound_fixtures.h"
#include "test_env.h"

using namespace cvn::sound::test;
namespace fs = std::filesystem;

TEST(ScriptTools, TimedSentencesAreCutIntoClipsNamedAfterThem) {
    cvn::test::TempHome home;
    writeToneWav(home.path("prog.wav"), 22050, 16, 1, 6000);
    ASSERT_EQ(vcEncodeWavToMp3("prog.wav", "prog.mp3", 64), 1);
    // The clip name keeps 63 bytes of the sentence: 60 letters plus " b?" fill them, so the final
    // c is dropped, and ? becomes @.
    std::string longSentence = std::string(60, 'a') + " b?c";
    cvn::test::writeFile(home.path("script.txt"),
                         "[00:01.500]Orphan before any programme\r\n"
                         "$ programme one **prog.mp3\r\n"
                         "[00:01.500] Where are you?\r\n"
                         "  [00:03.000]Indented is no time tag\r\n"
                         "[00:04.250]" +
                             longSentence + "\r\n");
    EXPECT_EQ(vcProcessTovScript("script.txt"), 0);
    EXPECT_FALSE(fs::exists(home.path("Orphan before any programme.wav")));
    EXPECT_FALSE(fs::exists(home.path("Indented is no time tag.wav")));
    WavFacts first = wavFacts(home.path("Where are you@.wav"));
    ASSERT_TRUE(first.ok);
    // A clip ends where the next timed sentence starts: 4250 - 1500 = 2750 ms. Had the indented
    // tag counted, it would be 1500.
    EXPECT_NEAR(double(first.ms), 2750, 60);
    std::string clip = (std::string(60, 'a') + " b@").substr(0, 63) + ".wav";
    WavFacts second = wavFacts(home.path(clip));
    ASSERT_TRUE(second.ok) << clip;
    // No later sentence follows, so this clip runs to the end of the programme: 6000 - 4250 = 1750
    // ms.
    EXPECT_NEAR(double(second.ms), 1750, 80);
    EXPECT_EQ(vcProcessTovScript(nullptr), 0);
}

TEST(ScriptTools, MissingClipsAreReportedLineByLine) {
    cvn::test::TempHome home;
    cvn::test::writeFile(home.path("Here.mp3"), "x");
    cvn::test::writeFile(home.path("script.txt"), "  Here  \r\nGone: away\r\n");
    std::vector<std::string> shown;
    platform::ui::setMessageObserver([&](const platform::ui::MessageRequest& r) {
        shown.push_back(r.text.toStdString());
        return 1;
    });
    vcVerifyTovScript("script.txt");
    // The observer holds a reference to a local vector, so it must be removed before the test
    // returns.
    platform::ui::setMessageObserver({});
    EXPECT_EQ(shown, std::vector<std::string>{"Gone: away"});
}

TEST(ScriptTools, ClipsAreFetchedFromTheOldLibraryAndMissingOnesReported) {
    cvn::test::TempHome home;
    writeToneWav(home.path("t.wav"), 22050, 16, 1, 150);
    writeLibrary(home.path("oldtovsnd/tovsnd.idx"), home.path("oldtovsnd"),
                 {{"It rains.", readBytes(home.path("t.wav")), true, "d.dat"}}, true);
    cvn::test::writeFile(home.path("script.txt"),
                         "[00:01.000]timed lines are passed over\r\n$ programme **x.mp3\r\n  It rains.  \r\n"
                         "a &&& line\r\nNot there.\r\n");
    std::vector<std::string> shown;
    platform::ui::setMessageObserver([&](const platform::ui::MessageRequest& r) {
        shown.push_back(r.text.toStdString());
        return 1;
    });
    vcGetOldTovSnd("script.txt");
    platform::ui::setMessageObserver({});
    // The sentence's own full stop stays in the name, hence two dots.
    EXPECT_EQ(readBytes(home.path("It rains..wav")), readBytes(home.path("t.wav")));
    EXPECT_EQ(shown, std::vector<std::string>{"Not there."});
}
