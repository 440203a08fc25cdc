// The main window's status row reads whole as the learner meets it: a sentence
// number of four digits, picked with a click on the waveform, and the repeat span
// beside it once a repeat starts.
#include <QLabel>

#include <cstdlib>

#include "learner_input.h"
#include "player/testsupport/skin_click.h"
#include "player/testsupport/text_check.h"
#include "player/testsupport/window_fixture.h"
#include "player/waveform/waveform_strip.h"

using namespace player;
using namespace player::test;

namespace {

const QStringList kStatusRow = {"lbTotal", "lbInfo0",        "lbCurSentenceNo",
                                "lbInfo2", "lbRepeatStatus", "lbInfo1"};

TEST_F(WindowTest, AFourDigitSentenceNumberAndTheRepeatSpanReadWhole) {
    const QString sound = spoken("many.mp3", {"Good morning.", "How are you?", "Fine, thank you."});
    // 1653 sentences, one every two milliseconds.
    std::vector<std::int32_t> starts;
    for (int n = 0; n < 1653; ++n) starts.push_back(n * 2);
    writeSentenceFile("many", starts);
    openSound(sound);
    PlayerState& s = window->state();
    ASSERT_EQ(s.g_nSentenceCount, 1653);
    ASSERT_TRUE(cvn::test::startWindow(*window));
    // A click on the waveform where the thousands are takes that sentence.
    QWidget* wave = window->strip().waveGraph();
    const int x = static_cast<int>(static_cast<long long>(3000) * wave->width() /
                                   std::max(1, window->core().waveWindow().m_nWindowLen));
    ASSERT_TRUE(cvn::test::clickOn(*wave, Qt::LeftButton, Qt::NoModifier, QPoint(x, wave->height() / 2)));
    pump(100);
    ASSERT_GE(s.g_nCurSentenceNo + 1, 1000) << "the click took sentence " << s.g_nCurSentenceNo + 1;
    auto* number = window->findChild<QLabel*>("lbCurSentenceNo");
    EXPECT_EQ(number->text(), QString::fromUtf8("当前句子：%1/1653").arg(s.g_nCurSentenceNo + 1));
    EXPECT_GE(number->width(), number->fontMetrics().horizontalAdvance(number->text()));
    EXPECT_EQ(textFaults(*window, kStatusRow).join("; ").toStdString(), "");

    click("btRepeatSentence");
    ASSERT_EQ(s.g_nPlayerStatus, kStatusRepeating);
    auto* span = window->findChild<QLabel*>("lbRepeatStatus");
    ASSERT_TRUE(span->isVisible());
    EXPECT_GE(span->width(), span->fontMetrics().horizontalAdvance(span->text()));
    EXPECT_EQ(textFaults(*window, kStatusRow).join("; ").toStdString(), "") << "repeating";
    if (const char* folder = std::getenv("CVN_SHOT_DIR"))
        window->grab().save(QString(folder) + "/main-repeat-four-digits.png");
    click("btStop");
}

}  // namespace
