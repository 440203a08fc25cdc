// The dwell-time dialog: settings read per kind (out-of-range values replaced),
// the half-second rounding of the fixed bar, what OK returns and stores, and a
// cancel that stores nothing.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QTest>

#include "browse_setting_form.h"
#include "library_state.h"
#include "qt_app.h"
#include "settings_store.h"
#include "test_env.h"

namespace {

using lexpad::TBrowseSettingForm;

// The form gets the addresses of mode and value and writes its result there, so this object must
// outlive the form's last click.
struct DwellDialog {
    DwellDialog() {
        cvn::test::guiApp();
        lexpad::libraryState().applicationName = "DwellTest";
    }
    // A second call re-aims form without deleting the earlier dialog, because a QPointer does not
    // own its target.
    TBrowseSettingForm* open(int kind) {
        form = new TBrowseSettingForm();
        form->FModeResult = &mode;
        form->FValueResult = &value;
        form->LoadIntervalSettings(kind);
        form->show();
        return form;
    }
    // The fallback "(none)" lets a test tell a key that was not written from a stored value.
    static std::string stored(const char* key) {
        return lexpad::ReadVbSetting("DwellTest", "User", key, "(none)");
    }
    static void store(const char* key, const char* value) {
        lexpad::WriteVbSetting("DwellTest", "User", key, value);
    }

    cvn::test::TempHome home;
    QPointer<TBrowseSettingForm> form;
    int mode = 0;
    double value = 0;
};

TEST(DwellDialog, FixedTimeRoundsToHalfSecondsAndIsStored) {
    DwellDialog d;
    d.store("BrowseIntervalInSecond", "61000");
    TBrowseSettingForm* form = d.open(lexpad::kBrowseInterval);
    EXPECT_EQ(form->fixedBar()->value(), 5000);
    EXPECT_EQ(form->shownValue(), "5");
    EXPECT_EQ(form->shownUnit(), QString::fromUtf8("秒"));
    EXPECT_TRUE(form->fixedBar()->isVisible());
    EXPECT_FALSE(form->multipleBar()->isVisible());
    // 3740 / 500 is 7.48, which rounds to 7 half seconds, 3.5; 3760 / 500 is 7.52, which rounds to
    // 8, shown as 4. OK then returns the rounded 4000 and not 3760.
    form->fixedBar()->setValue(3740);
    EXPECT_EQ(form->shownValue(), "3.5");
    form->fixedBar()->setValue(3760);
    EXPECT_EQ(form->shownValue(), "4");
    form->grab().save(QString(CVN_BIN_DIR) + "/dialogs-dwell-fixed.png");
    form->btOkClick();
    EXPECT_EQ(d.mode, 1);
    EXPECT_EQ(d.value, 4000);
    EXPECT_EQ(d.stored("BrowseIntervalMode"), "1");
    EXPECT_EQ(d.stored("BrowseIntervalInSecond"), "4000");
    EXPECT_EQ(d.stored("SummaryIntervalInSecond"), "(none)");

    // Both halfway cases land on 500: 250 goes up and 750 goes down. 249 and 751 lie just beyond
    // them and go to 0 and 1000.
    for (const auto& [ms, rounded] :
         {std::pair{0, 0}, {249, 0}, {250, 500}, {750, 500}, {751, 1000}, {59999, 60000}})
        EXPECT_EQ(lexpad::RoundToHalfSecond(ms), rounded) << ms;
}

TEST(DwellDialog, MultipleChosenByItsLabelIsStoredInHalfSteps) {
    DwellDialog d;
    TBrowseSettingForm* form = d.open(lexpad::kSummaryInterval);
    // Nothing stored: the word summary's multiple is 4 half steps.
    EXPECT_EQ(form->multipleBar()->value(), 4);
    QTest::mouseClick(form->findChild<QLabel*>("lbAuto"), Qt::LeftButton);
    EXPECT_TRUE(form->multipleBar()->isVisible());
    EXPECT_EQ(form->shownValue(), "2");
    // 7 half steps make the multiple 3.5. The caller gets 3.5, but the setting keeps the step
    // count 7; in the fixed mode both are milliseconds.
    form->multipleBar()->setValue(7);
    EXPECT_EQ(form->shownValue(), "3.5");
    EXPECT_EQ(form->shownUnit(), QString::fromUtf8("倍句子语音长度"));
    form->grab().save(QString(CVN_BIN_DIR) + "/dialogs-dwell-multiple.png");
    form->btOkClick();
    EXPECT_EQ(d.mode, 2);
    EXPECT_EQ(d.value, 3.5);
    EXPECT_EQ(d.stored("SummaryIntervalMode"), "2");
    EXPECT_EQ(d.stored("SummaryIntervalInTimes"), "7");
    EXPECT_EQ(d.stored("SummaryIntervalInSecond"), "(none)");
}

TEST(DwellDialog, CancelOrCloseStoresNothing) {
    DwellDialog d;
    d.store("SummaryIntervalMode", "2");
    // Text that is no number gives 3, not the 4 used when the key is unset.
    d.store("SummaryIntervalInTimes", "abc");
    TBrowseSettingForm* form = d.open(lexpad::kSummaryInterval);
    EXPECT_EQ(form->multipleBar()->value(), 3);  // not a number
    form->multipleBar()->setValue(9);
    form->btCancelClick();
    EXPECT_EQ(d.mode, -1);
    EXPECT_EQ(d.stored("SummaryIntervalInTimes"), "abc");

    form = d.open(lexpad::kSummaryInterval);
    // Clears the -1 left by the cancel, so the check below passes only if close() reports it
    // again.
    d.mode = 0;
    form->close();
    EXPECT_EQ(d.mode, -1);
    // The form's deletion is posted as an event and no event loop runs here, so it has to be
    // flushed before the pointer can be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.form.isNull());  // the dialog frees itself
}

}  // namespace
