// The MP3 options dialog: first use, the refusals of OK with the focus on the
// edit at fault, what OK stores and hands over, and a cancel that stores nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "library_state.h"
#include "mp3_options.h"
#include "platform/ui/dialogs.h"
#include "qt_app.h"
#include "record_to_file_form.h"
#include "settings_store.h"
#include "test_env.h"

namespace {

using lexpad::TRecordToFileForm;

// Shared set-up for both tests. The temporary home is a member, so it is in place before the
// constructor body runs and before a dialog reads its settings. The GUI application has to exist
// before a widget is created. Message boxes are answered with Yes and their texts collected, so no
// test waits for a click.
struct OptionsDialog {
    OptionsDialog() {
        cvn::test::guiApp();
        lexpad::libraryState().applicationName = "Mp3Test";
        platform::ui::setMessageObserver([this](const platform::ui::MessageRequest& request) {
            messages << request.text;
            return platform::ui::kAnswerYes;
        });
    }
    // The observer holds this, so it has to go before messages is destroyed; a later message box
    // would otherwise write into a dead object.
    ~OptionsDialog() { platform::ui::setMessageObserver({}); }
    // The QPointer turns null by itself once the dialog is deleted, which is how a test can tell
    // whether a button destroyed it.
    TRecordToFileForm* open() {
        form = new TRecordToFileForm();
        form->show();
        return form;
    }
    // The fallback "(none)" stands for a setting that was not stored, so one comparison covers
    // both presence and value.
    static std::string stored(const char* name) {
        return lexpad::ReadMakerSetting("Mp3Test", name, "(none)");
    }

    cvn::test::TempHome home;
    QStringList messages;
    QPointer<TRecordToFileForm> form;
};

TEST(Mp3OptionsDialog, EachFormatExplanationHasItsOwnLabelAndNoneOverlaps) {
    OptionsDialog d;
    TRecordToFileForm* form = d.open();
    const auto label = [&](const char* name) { return form->findChild<QLabel*>(name); };
    ASSERT_TRUE(label("Label10") && label("Label14"));
    EXPECT_EQ(label("Label8")->text(), QString::fromUtf8("“A”代表单词  “B”代表解释 “C”代表拼读"));
    EXPECT_EQ(label("Label10")->text(), QString::fromUtf8("“D”代表句子英文，“E”代表句子中文，"));
    EXPECT_TRUE(
        label("Label14")->text().startsWith(QString::fromUtf8("    自定义格式中这些字母可以出现多次")));
    // The whole explanation shows: no label covers another or leaves the dialog.
    const char* names[] = {"Label8", "Label10", "Label9", "Label14", "Label15", "ckWordUppercase", "Label11"};
    for (const char* a : names) {
        // isVisible() is true only on a shown window, which is why open() calls show() first. The
        // geometry is relative to the parent widget and is compared here with the rectangle of the
        // form.
        QWidget* w = form->findChild<QWidget*>(a);
        ASSERT_TRUE(w && w->isVisible()) << a;
        EXPECT_TRUE(form->rect().contains(w->geometry())) << a;
        // A label that wraps its text reports the height needed at its present width. One that
        // does not wrap gives no positive value, and its size hint is taken instead. One pixel of
        // difference is allowed.
        if (auto* l = qobject_cast<QLabel*>(w)) {
            EXPECT_LE(
                l->heightForWidth(l->width()) > 0 ? l->heightForWidth(l->width()) : l->sizeHint().height(),
                l->height() + 1)
                << a << " is cut";
        }
        // Both loops take their pointers from the same array, so comparing the pointers is enough
        // to skip an entry's comparison with itself.
        for (const char* b : names) {
            if (a == b) continue;
            EXPECT_FALSE(w->geometry().intersects(form->findChild<QWidget*>(b)->geometry())) << a << " " << b;
        }
    }
    // An extra picture is written only when the environment variable names a folder; the outcome
    // of the test does not depend on it.
    if (const char* folder = std::getenv("CVN_SCREENSHOT_DIR"))
        form->grab().save(QString::fromUtf8(folder) + "/mp3-options.png");
    form->close();
}

TEST(Mp3OptionsDialog, FirstUseRefusalsAndWhatOkStores) {
    OptionsDialog d;
    TRecordToFileForm* form = d.open();
    // The home is fresh, so these values are the dialog's own defaults and not something stored
    // earlier.
    EXPECT_EQ(form->edit("teNum")->text(), "10");
    EXPECT_EQ(form->edit("teFileStartNo")->text(), "1");
    EXPECT_EQ(form->edit("teFormat")->text(), "A0.5BCD0.5E");
    EXPECT_EQ(form->findChild<QComboBox*>("cbFormat")->currentText(),
              QString::fromUtf8("单词-拼读-单词解释-例句英文-例句中文"));
    EXPECT_TRUE(form->check("rbPresetFormat")->isSelected());
    for (const char* on : {"ckWordEnglish", "ckSentenceEnglish"})
        EXPECT_TRUE(form->check(on)->isSelected()) << on;
    for (const char* off : {"ckWordChinese", "ckSentenceChinese", "ckAndroidLrc", "ckTtsChinese",
                            "ckNoTtsWord", "ckWordUppercase"})
        EXPECT_FALSE(form->check(off)->isSelected()) << off;
    // Both sides are compared as QDir, so a trailing slash or another separator makes no
    // difference.
    EXPECT_EQ(QDir(form->selectedFolder()), QDir(QString::fromStdString(d.home.home().string())));
    form->grab().save(QString(CVN_BIN_DIR) + "/dialogs-mp3-options.png");

    // Each row has one bad field and valid values in the others, so message and focus can come
    // from that check alone.
    struct Refusal {
        const char* name;
        const char* number;
        const char* start;
        const char* message;
        const char* focus;
    } refusals[] = {
        {"  ", "10", "1", "您还没有输入文件名", "teFileName"},
        {"a/b", "10", "1", "文件名里不能包含 /:*?\"<>| 这些字符", "teFileName"},
        {"words", "2.5", "1", "您还没有正确输入每个文件有多少个句子", "teNum"},
        {"words", "", "1", "您还没有正确输入每个文件有多少个句子", "teNum"},
        {"words", "0", "1", "每个文件句子数不能是 0 ", "teNum"},
        {"words", "3", "x7", "文件起始序号必须是一个整数", "teFileStartNo"},
    };
    form->activateWindow();
    for (const Refusal& r : refusals) {
        // Clearing first makes the comparison below also prove that exactly one message came up
        // for this row.
        d.messages.clear();
        form->edit("teFileName")->setText(QString::fromUtf8(r.name));
        form->edit("teNum")->setText(r.number);
        form->edit("teFileStartNo")->setText(r.start);
        form->btOkClick();
        EXPECT_EQ(d.messages, QStringList{QString::fromUtf8(r.message)}) << r.message;
        EXPECT_EQ(form->focusWidget() ? form->focusWidget()->objectName() : QString(), r.focus) << r.message;
        // A refused OK must leave the dialog alive. The test stops here if it is gone, because the
        // next row uses the raw pointer again.
        ASSERT_FALSE(d.form.isNull());
    }
    // None of the six refusals stored anything, not even the valid numbers that stood beside a bad
    // field.
    EXPECT_EQ(d.stored("mp3RecordFileSentenceNum"), "(none)");

    // The blanks around the name and around the format below are cut off: "  words  " arrives as
    // "words" and " AABD " as "AABD".
    form->edit("teFileName")->setText("  words  ");
    form->edit("teNum")->setText("2");
    form->edit("teFileStartNo")->setText("7");
    form->selectUserFormat(true);
    form->edit("teFormat")->setText(" AABD ");
    // The click goes to the label and not to its check box. The option was off at first use, so
    // one click has to switch it on.
    QTest::mouseClick(form->findChild<QLabel*>("lbAndroidLrc"), Qt::LeftButton);
    form->btOkClick();
    const lexpad::Mp3Options& o = lexpad::mp3Options();
    EXPECT_EQ(o.fileName, "words");
    EXPECT_EQ(o.format, "AABD");
    EXPECT_EQ(o.wordsPerFile, 2);
    EXPECT_EQ(o.startNumber, 7);
    EXPECT_TRUE(o.androidLrc);
    EXPECT_EQ(d.stored("mp3FormatStyle"), "User");
    EXPECT_EQ(d.stored("mp3UserFormatString"), "AABD");
    EXPECT_EQ(d.stored("mp3AndroidLrc"), "1");
    EXPECT_EQ(d.stored("mp3RecordFileSentenceNum"), "2");
    EXPECT_EQ(d.stored("mp3FileStartNo"), "7");

    // The next dialog starts from the stored values; cancel stores nothing and empties the format.
    lexpad::WriteMakerSetting("Mp3Test", "mp3PresetFmtIdx", "7");
    // A stored preset index of 7 is not taken over: the combo box opens on its first entry, while
    // the other stored values are restored.
    form = d.open();
    EXPECT_EQ(form->edit("teNum")->text(), "2");
    EXPECT_TRUE(form->check("rbUserFormat")->isSelected());
    EXPECT_EQ(form->findChild<QComboBox*>("cbFormat")->currentIndex(), 0);
    // This 5 must be lost on cancel, so the stored count is still the 2 from the earlier OK.
    form->edit("teNum")->setText("5");
    form->btCancelClick();
    // The OK above left "AABD" here, so an empty format shows that cancel clears it.
    EXPECT_TRUE(lexpad::mp3Options().format.empty());
    EXPECT_EQ(d.stored("mp3RecordFileSentenceNum"), "2");
}

}  // namespace
