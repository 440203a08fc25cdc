// The main window's sentence work on real media: splitting at silences through
// the splitting dialog, hand splits and clearing with their saving, the sentence
// and tools menus, bookmarks, options and the sentence list; screenshots of the
// window with its waveform.
#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "learner_input.h"
#include "modal_answer.h"
#include "platform/ui/skinimage.h"
#include "player/dialogs/autoform.h"
#include "player/dialogs/bookmarkforms.h"
#include "player/dialogs/sentencelistform.h"
#include "player/dialogs/settingform.h"
#include "player/panes/lesson_text.h"
#include "player/testsupport/skin_click.h"
#include "player/testsupport/window_fixture.h"
#include "player/waveform/marks_bar.h"
#include "player/waveform/wave_graph_pane.h"
#include "qt_app.h"
#include "ui/bindings/qbsupervtr2013.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/skin/procedure_table.h"
#include "ui/windows/menuform.h"
#include "ui/windows/tipsforms.h"

using namespace player;
using namespace player::test;

namespace {

const std::vector<std::string> kSentences = {"Good morning everybody.", "Where is the station?",
                                             "Thank you very much.", "Open the window please."};

class SentenceWork : public WindowTest {
protected:
    // Where a sentence spoken from startMs is first heard at twice the split level
    // used here (2 of 128). Generated speech may begin with a soft sound (the "th"
    // of "thank") for some milliseconds, and how long varies from one run of the
    // speech engine to the next: a break may come into that sound, not after it.
    static int audibleFrom(const cvn::test::Pcm& pcm, int startMs) {
        constexpr int kAudible = 2 * 2 * 32768 / 128;
        const auto from = static_cast<std::size_t>(startMs) * static_cast<std::size_t>(pcm.rate) / 1000;
        for (std::size_t i = from; i < pcm.samples.size(); ++i)
            if (std::abs(pcm.samples[i]) >= kAudible) return static_cast<int>(i * 1000 / pcm.rate);
        return startMs;
    }
    std::vector<int> onsets;  // where each sentence is heard, on the decoder's timeline
    // A spoken MP3 with 800 ms between its sentences, open with its digest.
    void openSpoken() {
        const cvn::test::SpokenText text = cvn::test::speakSentences(kSentences, 800, 300);
        const auto file = home.path("talk.mp3");
        ASSERT_TRUE(cvn::test::writeMp3(file, text.pcm, 64));
        // Positions of the player and the digest are on the decoder's timeline,
        // which keeps the MP3's encoder delay and tag frame.
        const int offset = platform::media::mp3TimelineOffsetMs(QString::fromStdString(file.string()));
        spans = text.spansMs;
        onsets.clear();
        for (auto& [start, end] : spans) {
            onsets.push_back(audibleFrom(text.pcm, start) + offset);
            start += offset;
            end += offset;
        }
        openSound(QString::fromStdString(file.string()));
        ASSERT_EQ(window->state().g_nPlayerStatus, kStatusIdle);
        ASSERT_TRUE(window->state().g_bDigestReady);
        // The pauses of generated speech are digital silence: a low level finds the
        // soft start of each sentence and no gap inside one.
        SaveUserSetting("SilentValue", " 2");
    }
    // Splits at silences with the dialog's stored parameters, to bring the window
    // to breaks a test works on.
    void splitAtSilences() {
        AutoForm dialog(*window);
        dialog.SetDigestFileHandle(window->m_hDigest);
        dialog.btSeperate_Click();
    }
    std::vector<int> starts() const {
        const PlayerState& s = window->state();
        return {s.g_anSentenceStart.begin(), s.g_anSentenceStart.begin() + s.g_nSentenceCount};
    }
    // Clicks the shown image button with the tag at its place, as the learner does.
    ::testing::AssertionResult clickButton(const QString& tag) const {
        return cvn::test::clickOnTag(*window, tag);
    }
    // Chooses item from the sentence menu as the learner does: a click on the
    // sentence button, then one on the item at its place in the menu.
    void chooseFromSentenceMenu(QAction* item) {
        click("btManageSentence");
        QMenu* menu = vtrmain::g_menuForm->muSentence;
        ASSERT_TRUE(cvn::test::waitFor([&] { return menu->isVisible(); }, 5000))
            << "the sentence button showed no menu";
        ASSERT_TRUE(
            cvn::test::clickOn(*menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center()));
        ASSERT_TRUE(cvn::test::waitFor([&] { return !menu->isVisible(); }, 5000))
            << "the menu stayed open after " << item->text().toStdString();
    }
    // Enters text into the widget that has the focus as the learner does: Latin
    // letters key by key, Chinese as the input method commits it.
    static ::testing::AssertionResult enterToFocus(const QString& text) {
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
            return cvn::test::typeToFocus(text);
        QWidget* target = cvn::test::focused();
        if (!target) return ::testing::AssertionFailure() << "no widget has the keyboard focus";
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(target, &commit);
        return ::testing::AssertionSuccess();
    }
    // Clicks the list's row at its place.
    static ::testing::AssertionResult clickRow(QListWidget& list, int row) {
        if (row >= list.count()) return ::testing::AssertionFailure() << "the list has no row " << row;
        return cvn::test::clickOn(*list.viewport(), Qt::LeftButton, Qt::NoModifier,
                                  list.visualItemRect(list.item(row)).center());
    }
    void shoot(const char* name, QWidget* what = nullptr) {
        if (const char* folder = std::getenv("CVN_SCREENSHOT_DIR"))
            (what ? what : window.get())->grab().save(QDir(folder).filePath(name));
    }
};

}  // namespace

TEST_F(SentenceWork, SilencesSplitASpokenMp3OneBreakPerSentence) {
    openSpoken();
    // 全文件自动断句 from the sentence menu, then 开始断句 in the dialog, which closes.
    bool closed = false;
    const bool answered =
        cvn::test::answerModal<AutoForm>([&] { chooseFromSentenceMenu(vtrmain::g_menuForm->muAutoSentence); },
                                         [&](AutoForm& dialog) {
                                             ASSERT_TRUE(cvn::test::clickOnTag(dialog, "btSeperate"));
                                             closed = !dialog.isVisible();
                                         },
                                         30000);
    ASSERT_TRUE(answered) << "the menu item showed no splitting dialog";
    EXPECT_TRUE(closed) << "a split that found the sentences leaves the dialog open";
    const PlayerState& s = window->state();
    const std::vector<int> found = starts();
    QStringList shown;
    for (int f : found) shown << QString::number(f);
    for (const auto& [a, b] : spans) shown << QString("[%1,%2)").arg(a).arg(b);
    ASSERT_EQ(found.size(), kSentences.size()) << shown.join(' ').toStdString();
    EXPECT_EQ(found[0], 0);
    for (std::size_t i = 1; i < found.size(); ++i) {
        // Inside the pause before its sentence, at most 200 ms early, never after it is heard.
        EXPECT_GT(found[i], spans[i - 1].second) << i;
        EXPECT_LE(found[i], onsets[i]) << i;
        EXPECT_GE(found[i], spans[i].first - 200) << i;
    }
    EXPECT_EQ(s.g_nSentenceCapacity, int(found.size()) + 200);
    EXPECT_EQ(s.g_nSentenceDirty, -1);
    EXPECT_EQ(s.g_nCurSentenceNo, 0);
    EXPECT_TRUE(vtrmain::g_menuForm->muSaveSentence->isEnabled());
    EXPECT_EQ(window->sentenceList().entries().size(), int(found.size()));
    // The parameters were stored with their leading blank.
    EXPECT_EQ(GetUserSetting("SilentValue", ""), " 2");
    EXPECT_EQ(GetUserSetting("SilentTime", ""), " 400");

    // The marks bar shows a box per sentence of the window.
    window->HandleMarkThings();
    pump(100);
    shoot("main-window-split.png");
    window->showMaximized();
    // Without a window manager nothing maximises: the window takes a large screen's size itself.
    if (window->width() < 1000) window->setGeometry(0, 0, 1600, 1000);
    pump(400);
    shoot("main-window-split-maximised.png");
    const QImage wave = window->strip().waveGraph()->grab().toImage();
    int green = 0;
    for (int x = 0; x < wave.width(); ++x)
        for (int y = 0; y < wave.height(); ++y) green += wave.pixelColor(x, y) == QColor(0, 0xC0, 0);
    EXPECT_GT(green, 100);
}

TEST_F(SentenceWork, AFailedSplitKeepsTheBreaksAndTheDialog) {
    openSpoken();
    splitAtSilences();
    const std::vector<int> before = starts();
    // A level of 0 with 30 s of silence finds nothing in this medium.
    SaveUserSetting("SilentValue", " 0");
    SaveUserSetting("SilentTime", " 30000");
    AutoForm dialog(*window);
    dialog.SetDigestFileHandle(window->m_hDigest);
    dialog.show();
    messages.clear();
    ASSERT_TRUE(cvn::test::clickOnTag(dialog, "btSeperate"));
    shoot("auto-split-failed.png", &dialog);
    EXPECT_EQ(starts(), before);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.last().startsWith(QString::fromUtf8("参数不合适")));
}

TEST_F(SentenceWork, StoredSplitParametersAreBroughtIntoRange) {
    openSpoken();
    SaveUserSetting("SilentValue", " 400");
    SaveUserSetting("SilentTime", " 12");
    AutoForm dialog(*window);
    EXPECT_EQ(dialog.teSilentValue->text(), "128");
    EXPECT_EQ(dialog.teSilentTime->text(), "0.1");
    // The scroll range is never negative.
    EXPECT_GE(dialog.hsWave->maximum(), 0);
}

TEST_F(SentenceWork, HandSplitsMergesClearingAndSaving) {
    openSpoken();
    PlayerState& s = window->state();
    const QString file = PlayFileExForm::sentenceFilePath(s.g_szMediaFile);
    MenuForm& menus = *vtrmain::g_menuForm;
    splitAtSilences();
    messages.clear();
    ASSERT_NO_FATAL_FAILURE(chooseFromSentenceMenu(menus.muSaveSentence));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_EQ(s.g_nSentenceDirty, 0);
    EXPECT_FALSE(menus.muSaveSentence->isEnabled());
    EXPECT_EQ(bindings::qbsupervtr::vcGetNumBySentenceFile(file), int(kSentences.size()));

    // A hand split in the middle of sentence 1, then merged back.
    s.g_nCurSentenceNo = 1;
    s.g_nCurPos = (spans[1].first + spans[1].second) / 2;
    ASSERT_TRUE(cvn::test::startWindow(*window));
    const cvn::test::Placement placed(*window);
    click("btSeperate");
    EXPECT_TRUE(cvn::test::nothingMoved(placed));
    EXPECT_EQ(s.g_nSentenceCount, int(kSentences.size()) + 1) << "one click, one split";
    EXPECT_EQ(s.g_anSentenceStart[2], s.g_nCurPos);
    EXPECT_EQ(s.g_nSentenceDirty, -1);
    EXPECT_TRUE(menus.muSaveSentence->isEnabled());
    ASSERT_NO_FATAL_FAILURE(chooseFromSentenceMenu(menus.muMergeForward));
    EXPECT_EQ(s.g_nSentenceCount, int(kSentences.size())) << "one click, one merge";
    EXPECT_TRUE(cvn::test::nothingMoved(placed));
    EXPECT_EQ(s.g_nCurSentenceNo, 1);
    s.g_nCurSentenceNo = 0;
    messages.clear();
    ASSERT_NO_FATAL_FAILURE(chooseFromSentenceMenu(menus.muMergeBackward));
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("第一个句子无法向后合并")});
    EXPECT_EQ(s.g_nSentenceCount, int(kSentences.size()));

    // Clearing all, saving and opening again: one sentence, not the old breaks.
    messages.clear();
    answer = platform::ui::kAnswerYes;
    ASSERT_NO_FATAL_FAILURE(chooseFromSentenceMenu(menus.muClearAllSentence));
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("真的要删除所有断句信息，把整个文件当作一个句子吗?")});
    EXPECT_EQ(s.g_nSentenceCount, 1);
    EXPECT_EQ(s.g_nCurPos, 0);
    EXPECT_FALSE(window->core().view().isButtonEnabled("btAutoRepeat"));
    ASSERT_NO_FATAL_FAILURE(chooseFromSentenceMenu(menus.muSaveSentence));
    const QString media = s.g_szMediaFile;
    messages.clear();
    click("btCloseFile");
    EXPECT_TRUE(messages.isEmpty()) << "saved breaks are not asked about: "
                                    << messages.join('|').toStdString();
    EXPECT_EQ(s.g_nPlayerStatus, kStatusNoFile);
    answer = 0;
    openSound(media);
    EXPECT_EQ(s.g_nSentenceCount, 1);

    // With the count at the capacity the message names the room for hand splits.
    s.g_nSentenceCount = s.g_nSentenceCapacity;
    messages.clear();
    click("btSeperate");
    EXPECT_EQ(messages,
              QStringList{QString::fromUtf8("您手工增加的句子不能超过200个。现在已不能再增加句子了。")});
    EXPECT_EQ(s.g_nSentenceCount, s.g_nSentenceCapacity);
}

// A save that cannot write (a folder where the file goes, a full disk) is told and
// keeps the old file. When the learner's Yes at closing cannot be written, the
// medium and the window stay open with the breaks, to be saved once there is room;
// No still closes and lets them go; a desktop that ends takes the window all the same.
TEST_F(SentenceWork, AFailedSaveIsToldAndTheBreaksStayUnsaved) {
    ASSERT_TRUE(cvn::test::startWindow(*window));
    const QString question = QString::fromUtf8("新断点或书签没有被保存，保存吗？");
    const QString failed = QString::fromUtf8("断点和书签没有保存");
    enum class Failure { FolderInPlace, FullDisk };
    for (const Failure failure : {Failure::FolderInPlace, Failure::FullDisk}) {
        SCOPED_TRACE(failure == Failure::FolderInPlace ? "a folder in the file's place" : "a full disk");
        openSpoken();
        PlayerState& s = window->state();
        MenuForm& menus = *vtrmain::g_menuForm;
        const QString media = s.g_szMediaFile;
        const auto file = home.path(PlayFileExForm::sentenceFilePath(media).toStdString());
        std::filesystem::remove_all(file);
        splitAtSilences();
        if (failure == Failure::FolderInPlace) std::filesystem::create_directory(file);
        if (failure == Failure::FullDisk) {
            window->btSaveSentenceInfo_Click();
            ASSERT_EQ(s.g_nSentenceDirty, 0);
            s.g_nCurSentenceNo = 1;
            s.g_nCurPos = (spans[1].first + spans[1].second) / 2;
            window->btSeperate_Click();
            ASSERT_EQ(s.g_nSentenceDirty, -1);
        }
        const std::vector<int> handMade = starts();
        const std::string before = std::filesystem::is_regular_file(file) ? cvn::test::readFile(file) : "";
        {
            std::optional<cvn::test::FileSizeLimit> full;
            if (failure == Failure::FullDisk) full.emplace(100);
            messages.clear();
            window->btManageSentence_click();
            menus.muSentence->hide();
            menus.muSaveSentence->trigger();
            ASSERT_EQ(messages.size(), 1);
            EXPECT_TRUE(messages[0].startsWith(failed)) << messages[0].toStdString();
            EXPECT_EQ(s.g_nSentenceDirty, -1);
            EXPECT_TRUE(menus.muSaveSentence->isEnabled());
            if (failure == Failure::FolderInPlace) shoot("save-failed.png");  // a full disk holds no picture

            // 关闭文件 asks; Yes fails again, says so, and the medium stays open with its breaks.
            messages.clear();
            answer = platform::ui::kAnswerYes;
            ASSERT_TRUE(clickButton("btCloseFile"));
            ASSERT_EQ(messages.size(), 2);
            EXPECT_EQ(messages[0], question);
            EXPECT_TRUE(messages[1].startsWith(failed)) << messages[1].toStdString();
            EXPECT_EQ(s.g_nSentenceDirty, -1);
            EXPECT_EQ(s.g_nPlayerStatus, kStatusIdle);
            EXPECT_EQ(s.g_szMediaFile, media);
            EXPECT_GT(window->m_hDigest, 0);
            EXPECT_EQ(starts(), handMade);
            if (failure == Failure::FolderInPlace) shoot("close-save-failed.png");

            // Closing the window: the same question and failure, and the window stays.
            messages.clear();
            ASSERT_TRUE(clickButton("btWinClose"));
            ASSERT_EQ(messages.size(), 2);
            EXPECT_EQ(messages[0], question);
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(s.g_nPlayerStatus, kStatusIdle);
            EXPECT_EQ(starts(), handMade);
        }
        EXPECT_EQ(std::filesystem::is_regular_file(file) ? cvn::test::readFile(file) : "", before);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                                std::filesystem::directory_iterator()),
                  1)
            << "no scratch file is left beside the sentence file";

        // Room made, 关闭文件 saves and closes; reopened, the medium has the hand-made breaks.
        if (failure == Failure::FolderInPlace) std::filesystem::remove_all(file);
        messages.clear();
        ASSERT_TRUE(clickButton("btCloseFile"));
        EXPECT_EQ(messages, QStringList{question});
        EXPECT_EQ(s.g_nPlayerStatus, kStatusNoFile);
        openSound(media);
        EXPECT_EQ(starts(), handMade);

        // No closes even where a save would fail, and the change is let go.
        s.g_nCurSentenceNo = 0;
        s.g_nCurPos = (spans[0].first + spans[0].second) / 2;
        window->btSeperate_Click();
        ASSERT_EQ(s.g_nSentenceDirty, -1);
        {
            cvn::test::FileSizeLimit full(100);
            messages.clear();
            answer = platform::ui::kAnswerNo;
            ASSERT_TRUE(clickButton("btCloseFile"));
            EXPECT_EQ(messages, QStringList{question});
            EXPECT_EQ(s.g_nPlayerStatus, kStatusNoFile);
        }
        openSound(media);
        EXPECT_EQ(starts(), handMade);
        window->btCloseFile_Click();
        answer = 0;
        std::filesystem::remove_all(file);
    }

    // When the window goes with the program (the desktop session ends), a failed
    // save is told once and the unload goes on.
    openSpoken();
    splitAtSilences();
    std::filesystem::create_directory(
        home.path(PlayFileExForm::sentenceFilePath(window->state().g_szMediaFile).toStdString()));
    messages.clear();
    answer = platform::ui::kAnswerYes;
    window.reset();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], question);
    EXPECT_TRUE(messages[1].startsWith(failed)) << messages[1].toStdString();
    answer = 0;
}

TEST_F(SentenceWork, MenusArePreparedPerMediumAndEveryItemReachesTheWindow) {
    MenuForm& menus = *vtrmain::g_menuForm;
    // Every procedure an item runs is in the main window's table (the lesson
    // players' search and print and "回想原文" belong to the other windows).
    const QStringList procedures = {
        "btMakeSentence_Click",   "btClearAllSentence_Click", "listSentences",
        "btMergeForward_Click",   "btMergeBackward_Click",    "btPutBookMark_Click",
        "btManageBookMark_Click", "btSaveSentenceInfo_Click", "btLarger_Click",
        "btSmaller_Click",        "btSettings_click"};
    for (const QString& name : procedures)
        EXPECT_TRUE(ProcedureTable::of(window.get()).has(name)) << name.toStdString();
    EXPECT_TRUE(menus.muSpeed[0]->isEnabled());

    openSpoken();
    click("btManageSentence");
    ASSERT_TRUE(cvn::test::waitFor([&] { return menus.muSentence->isVisible(); }, 5000))
        << "the sentence button showed no menu";
    EXPECT_TRUE(menus.muAutoSentence->isVisible());
    menus.muSentence->hide();
    click("btTools");
    ASSERT_TRUE(cvn::test::waitFor([&] { return menus.muTools->isVisible(); }, 5000))
        << "the tools button showed no menu";
    EXPECT_FALSE(menus.muSentence->isVisible());
    EXPECT_FALSE(menus.muSearch->isVisible());
    EXPECT_FALSE(menus.muPrint->isVisible());
    EXPECT_FALSE(menus.muZoomFont->isVisible());
    EXPECT_TRUE(menus.muSettings->isVisible());
    EXPECT_EQ(menus.muLarger->isEnabled(), window->core().view().isButtonEnabled("btLarger"));
    menus.muTools->hide();
    // An item runs on the window that popped the menu.
    bool listed = false;
    EXPECT_TRUE(cvn::test::answerModal<SentenceListForm>(
        [&] { chooseFromSentenceMenu(menus.muSentenceList); },
        [&](SentenceListForm& list) {
            listed = list.lsSentence->count() == window->state().g_nSentenceCount;
        }))
        << "句子列表 showed no sentence list";
    EXPECT_TRUE(listed) << "the list shows another window's sentences";
    window->state().g_nFileType = kTypeVideo;
    click("btManageSentence");
    ASSERT_TRUE(cvn::test::waitFor([&] { return menus.muSentence->isVisible(); }, 5000));
    EXPECT_FALSE(menus.muAutoSentence->isVisible());
    menus.muSentence->hide();
}

TEST_F(SentenceWork, BookmarksNamesLimitAndReturn) {
    openSpoken();
    PlayerState& s = window->state();
    struct Name {
        const char* typed;
        bool accepted;
    } names[] = {{"一二三四五", true},
                 {"一二三四五六", false},
                 {"abcdefghij", true},
                 {" abcdefghij", false},
                 {"   ", false}};
    for (const Name& n : names) {
        AddBookMarkForm dialog(*window, 1000);
        ASSERT_TRUE(cvn::test::startWindow(dialog));
        ASSERT_TRUE(cvn::test::clickOn(*dialog.teName));
        ASSERT_TRUE(enterToFocus(QString::fromUtf8(n.typed))) << n.typed;
        ASSERT_EQ(dialog.teName->text(), QString::fromUtf8(n.typed)) << "the box took another name";
        const int before = bindings::qbsupervtr::vcGetTotalBookMarks(s.g_aBookmarks.data()).value_or(-1);
        messages.clear();
        ASSERT_TRUE(cvn::test::clickOnTag(dialog, "btOk")) << n.typed;
        EXPECT_EQ(bindings::qbsupervtr::vcGetTotalBookMarks(s.g_aBookmarks.data()).value_or(-1),
                  before + (n.accepted ? 1 : 0))
            << n.typed;
        // A refused name is told once and the dialog stays for another.
        EXPECT_EQ(messages.size(), n.accepted ? 0 : 1) << n.typed;
        EXPECT_EQ(dialog.isVisible(), !n.accepted) << n.typed;
    }
    // Up to 20, then the put command refuses before asking for a name.
    for (int i = 2; i < 20; ++i)
        bindings::qbsupervtr::vcAddBookMark(1000 + i * 10, "m", s.g_aBookmarks.data());
    messages.clear();
    ASSERT_NO_FATAL_FAILURE(chooseFromSentenceMenu(vtrmain::g_menuForm->muPutBookmark));
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("书签最多只能有 20个")});
    EXPECT_EQ(bindings::qbsupervtr::vcGetTotalBookMarks(s.g_aBookmarks.data()).value_or(-1), 20);

    // 转到 goes to the chosen bookmark; 退出 puts the window back where it was when the list opened.
    s.g_nCurPos = 1500;
    BookMarkForm list(*window);
    EXPECT_EQ(list.fillList(), 20);
    list.show();
    pump(50);
    ASSERT_TRUE(clickRow(*list.lsBookMark, 3));
    EXPECT_EQ(list.lsBookMark->currentRow(), 3);
    ASSERT_TRUE(cvn::test::clickOnTag(list, "btGoto"));
    EXPECT_EQ(s.g_nCurPos, bindings::qbsupervtr::vcGetBookMarkTime(3, s.g_aBookmarks.data()).value_or(-1));
    EXPECT_FALSE(list.isVisible());
    s.g_nCurPos = 1500;
    BookMarkForm again(*window);
    again.fillList();
    again.show();
    pump(50);
    shoot("bookmarks.png", &again);
    ASSERT_TRUE(clickRow(*again.lsBookMark, 5));
    window->core().SetCurrentPos(2500);
    ASSERT_TRUE(cvn::test::clickOnTag(again, "btExit"));
    EXPECT_EQ(s.g_nCurPos, 1500);
    EXPECT_FALSE(again.isVisible());
}

TEST_F(SentenceWork, OptionsShowTheStoredChoices) {
    PlayerState& s = window->state();
    s.g_nAutoRepeatTimes = 7;
    s.g_nAutoRepeatGap = 8;
    s.g_nPreviewLen = 0;
    SettingForm dialog(s, window.get());
    EXPECT_EQ(dialog.cbReadTimes->currentText(), "1");
    EXPECT_EQ(dialog.cbAutoGap->currentText(), QString::fromUtf8("无"));
    EXPECT_EQ(dialog.lbPreviewLen->text(), "0");
    dialog.show();
    pump(50);
    shoot("options.png", &dialog);
}

TEST_F(SentenceWork, TheSentenceListPlaysOneSentenceAndJumps) {
    EXPECT_EQ(SentenceListForm::lineOf(2, 5200, 7800, 2600), QString::fromUtf8("3)00:05:2-00:07:8 长 2.6s"));
    openSpoken();
    splitAtSilences();
    SentenceListForm dialog(window->state().g_szMediaFile, window.get());
    dialog.SetCallingForm(window->sentenceListOwner());
    // The second sentence is marked in the window's mark store.
    window->lesson().setSentenceMarks({0, 1});
    dialog.fill(window->core().breaks(), window->state(), window->lesson().state().m_anSentenceMark);
    ASSERT_EQ(dialog.lsSentence->count(), int(kSentences.size()));
    for (int i = 0; i < dialog.lsSentence->count(); ++i)
        EXPECT_EQ(dialog.lsSentence->item(i)->text().startsWith("* "), i == 1) << i;
    dialog.show();
    pump(50);
    shoot("sentence-list.png", &dialog);
    // The dialog's own player has its file open before the learner plays (a slow
    // open would otherwise move the start and the stop point under the test).
    ASSERT_TRUE(cvn::test::waitFor(
        [&] { return dialog.player().openState() == platform::media::OpenState::Open; }, 20000));
    ASSERT_TRUE(clickRow(*dialog.lsSentence, 1));
    ASSERT_TRUE(cvn::test::clickOn(*dialog.btPlay));
    const int end = window->GetSentenceEndPos(1);
    ASSERT_TRUE(cvn::test::waitFor([&] { return !dialog.btStop->isEnabled(); }, 20000))
        << "the sentence did not stop at its end";
    EXPECT_NEAR(dialog.player().positionMs(), end, 60);
    ASSERT_TRUE(clickRow(*dialog.lsSentence, 2));
    ASSERT_TRUE(cvn::test::clickOn(*dialog.btDelete));
    EXPECT_EQ(window->state().g_nCurSentenceNo, 2);
    EXPECT_EQ(window->state().g_nCurPos, window->state().g_anSentenceStart[2]);
}

TEST_F(SentenceWork, ChromeRestoreButtonAndUsageTips) {
    // After any resize of a normal window the maximise button shows, not the restore button.
    window->resize(1000, 700);
    pump(50);
    auto shown = [&](const char* tag) {
        for (SkinImage* button : window->findChildren<SkinImage*>())
            if (button->tag() == tag) return button->isVisible();
        return false;
    };
    EXPECT_TRUE(shown("btWinMax"));
    EXPECT_FALSE(shown("btWinNormal"));
    // The compact height shows the status row; restoring without a medium gives the start page room.
    window->SetFormHeight(0);
    EXPECT_EQ(window->height(), 164 + 14 + 4);
    ASSERT_TRUE(cvn::test::startWindow(*window));
    ASSERT_TRUE(cvn::test::maximiseByClick(*window));
    EXPECT_TRUE(shown("btWinNormal"));
    ASSERT_TRUE(cvn::test::clickOnTag(*window, "btWinNormal"));
    const int restored = vtrmain::g_bWebOnline ? 506 : 334;
    EXPECT_TRUE(
        cvn::test::waitFor([&] { return !window->isMaximized() && window->height() == restored; }, 5000))
        << "restored to " << window->height() << " px high, not " << restored;
    pump(200);
    EXPECT_EQ(window->height(), restored) << "the restored height did not hold";
    EXPECT_TRUE(shown("btWinMax"));
    EXPECT_FALSE(shown("btWinNormal"));
    // The usage tips follow the learner's "show" setting.
    SaveAppSetting(vtrmain::g_szAppName, "User", "PlayLesson", "0");
    zuvtipsbas::SetTipsParams({}, {}, {}, {}, {}, {}, false);
    window->TimerHint_Timer();
    EXPECT_TRUE(zuvtipsbas::params().tipsFile.isEmpty());
    SaveAppSetting(vtrmain::g_szAppName, "User", "PlayLesson", "1");
    window->TimerHint_Timer();  // shows and closes at once in automatic runs
    EXPECT_EQ(zuvtipsbas::params().tipsFile, "tip_PlayLesson.txt");
    EXPECT_TRUE(zuvtipsbas::params().helpTopic.endsWith("::htmlsrc/tovasco_usage.htm"));
}
