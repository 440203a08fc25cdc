// The digest progress dialog: a complete digest, cancel before and while the
// worker runs, and a worker that fails.
#include <filesystem>

#include "libs/common/wave/digest_scale.h"
#include "player/dialogs/gendigestfileform.h"
#include "player/testsupport/window_fixture.h"
#include "qt_app.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/core/early_digest.h"

using namespace player;
using namespace player::test;

namespace {

class DigestDialog : public WindowTest {
protected:
    // The state the main window leaves before it shows the dialog.
    void prepare(const QString& media, int type) {
        PlayerState& s = window->state();
        s.g_szMediaFile = media;
        s.g_nFileType = type;
        s.g_szDigestFile = path("wavegraph/" + QFileInfo(media).completeBaseName() + ".tmp");
        s.g_bDigestReady = 0;
    }
    // Four minutes of stereo at 44,100 Hz: a worker takes a while on it.
    QString longWav(const char* name) {
        cvn::test::Pcm pcm;
        pcm.rate = 44100;
        pcm.channels = 2;
        pcm.tone(240000, 300, 0.3);
        cvn::test::writeWav(home.path(name), pcm);
        return path(name);
    }
    std::filesystem::path digest() const { return window->state().g_szDigestFile.toStdString(); }
};

}  // namespace

TEST_F(DigestDialog, MakesTheDigestAndGivesItTheMediumsTime) {
    prepare(spoken("made.wav"), kTypeWav);
    GenDigestFileForm dialog(window->state(), window.get());
    dialog.showModal();
    EXPECT_EQ(window->state().g_bDigestReady, -1);
    EXPECT_FALSE(dialog.failed());
    ASSERT_TRUE(std::filesystem::exists(digest()));
    EXPECT_GT(std::filesystem::file_size(digest()), 20u);
    EXPECT_EQ(
        bindings::hxcomm::vcIsSameTimeFiles(window->state().g_szDigestFile, window->state().g_szMediaFile),
        1);
}

TEST_F(DigestDialog, CancelBeforeTheWorkerStartsLeavesNoDigest) {
    prepare(spoken("early.wav"), kTypeWav);
    GenDigestFileForm dialog(window->state(), window.get());
    dialog.TimerStartMakeDigest.start();
    dialog.btCancel_Click();
    cvn::test::pump(500);
    EXPECT_EQ(window->state().g_bDigestReady, 0);
    EXPECT_EQ(dialog.m_nStartTicks, 0);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(std::filesystem::exists(digest()));
}

TEST_F(DigestDialog, CancelWhileTheWorkerRunsLeavesNoDigest) {
    // Long media, so the worker is still at work when Cancel comes: a WAV the
    // worker reads itself and an MP3 it decodes first.
    struct LongMedium {
        const char* name;
        int type;
        int ms;
    };
    for (const LongMedium& medium :
         {LongMedium{"long.wav", kTypeWav, 240000}, LongMedium{"long.mp3", kTypeMp3, 60000}}) {
        SCOPED_TRACE(medium.name);
        cvn::test::Pcm tone;
        tone.rate = 44100;
        tone.channels = 2;
        tone.tone(medium.ms, 300, 0.3);
        if (medium.type == kTypeMp3) {
            cvn::test::writeMp3(home.path(medium.name), tone, 128);
        } else {
            cvn::test::writeWav(home.path(medium.name), tone);
        }
        prepare(path(medium.name), medium.type);
        GenDigestFileForm dialog(window->state(), window.get());
        // Cancel the moment the worker has started (its first block is still being read).
        dialog.MakeDigestFromSndFile(window->state().g_szMediaFile, window->state().g_szDigestFile);
        dialog.btCancel_Click();
        EXPECT_EQ(window->state().g_bDigestReady, 0);
        ASSERT_TRUE(cvn::test::waitFor(
            [] { return bindings::hxcomm::vcGetMakeDigestPercentage().value_or(1000) >= 1000; }, 20000));
        // A worker on many cores can finish the whole digest before the cancel
        // reaches it; what must never stay is a partial digest.
        if (std::filesystem::exists(digest())) {
            EXPECT_GE(std::filesystem::file_size(digest()), std::uintmax_t(medium.ms) / cvn::wave::kDigestStepMs);
        }
    }
}

TEST_F(DigestDialog, AFailedWorkerClosesTheDialogWithoutDigest) {
    prepare(path("missing.wav"), kTypeWav);
    GenDigestFileForm dialog(window->state(), window.get());
    dialog.showModal();
    EXPECT_TRUE(dialog.failed());
    EXPECT_EQ(window->state().g_bDigestReady, 0);
    EXPECT_FALSE(std::filesystem::exists(digest()));
}

TEST_F(DigestDialog, AWorkerStartedWithTheMediumIsFollowedNotStartedAgain) {
    prepare(spoken("early-start.wav"), kTypeWav);
    vtrmain::startDigestEarly(window->state().g_szMediaFile);
    GenDigestFileForm dialog(window->state(), window.get());
    dialog.showModal();
    EXPECT_EQ(dialog.m_nStartTicks, 0);
    // Following a worker, the dialog says what it waits for as one that started its own.
    EXPECT_EQ(dialog.lbMessage->text(), QString::fromUtf8("正在生成波形文件，请等待……"));
    EXPECT_EQ(window->state().g_bDigestReady, -1);
    ASSERT_TRUE(std::filesystem::exists(digest()));
    EXPECT_EQ(
        bindings::hxcomm::vcIsSameTimeFiles(window->state().g_szDigestFile, window->state().g_szMediaFile),
        1);
}

TEST_F(DigestDialog, AnEarlyWorkerCancelledLeavesNoPartialDigestAndTheNextDialogStartsItsOwn) {
    prepare(longWav("unopened.wav"), kTypeWav);
    vtrmain::startDigestEarly(window->state().g_szMediaFile);
    vtrmain::cancelEarlyDigest();
    ASSERT_TRUE(cvn::test::waitFor(
        [] { return bindings::hxcomm::vcGetMakeDigestPercentage().value_or(1000) >= 1000; }, 20000));
    if (std::filesystem::exists(digest())) {
        EXPECT_GE(std::filesystem::file_size(digest()), 240000u / cvn::wave::kDigestStepMs);
    }
    std::filesystem::remove(digest());
    GenDigestFileForm dialog(window->state(), window.get());
    dialog.showModal();
    EXPECT_GE(dialog.m_nStartTicks, 3);
    EXPECT_EQ(window->state().g_bDigestReady, -1);
}
