// The modal helper the window tests answer modal windows with: a failure inside
// the answer, or a window that never shows, is reported and the modal loop
// returns, never a hang.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QFileDialog>

#include "modal_answer.h"
#include "qt_app.h"

namespace {

TEST(ModalHelper, AFailedAssertionInsideTheAnswerClosesTheWindowAndIsReported) {
    cvn::test::guiApp();
    EXPECT_FATAL_FAILURE(
        {
            cvn::test::answerModal<QDialog>(
                [] {
                    QDialog dialog;
                    dialog.exec();
                },
                [](QDialog&) { ASSERT_TRUE(false) << "inside the answer"; });
        },
        "inside the answer");
}

TEST(ModalHelper, AWindowThatNeverShowsIsReportedAndTheModalOpenedMeanwhileCloses) {
    cvn::test::guiApp();
    EXPECT_NONFATAL_FAILURE(
        {
            // Another window than the one awaited runs its modal loop.
            const bool answered = cvn::test::answerModal<QFileDialog>(
                [] {
                    QDialog other;
                    other.exec();
                },
                [](QFileDialog&) {}, 500);
            EXPECT_FALSE(answered);
        },
        "window showed within 500 ms");
}

}  // namespace
