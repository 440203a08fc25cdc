// The main window's lesson text: a plain script beside a sound, shown as one
// mixed English-Chinese pane over the medium's own breaks, with its keys, the
// search, recitation, printing and the notebook link.
#include <QCheckBox>
#include <QFileInfo>
#include <QPlainTextEdit>

#include "platform/media/videosurface.h"
#include "platform/print.h"
#include "platform/ui/dialogs.h"
#include "platform/utf8_text.h"
#include "player/dictation_file.h"
#include "player/excerpts.h"
#include "player/panes/lesson_panes.h"
#include "player/panes/lesson_text.h"
#include "player/playfileexform.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/bindings/lexpad2013.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/handoff/sentence_product.h"
#include "ui/skin/groups.h"
#include "ui/windows/modal.h"

using namespace player;

namespace {

using platform::msg;

// Sentence arrays of the lesson pages hold 15,001 entries.
constexpr int kLastArrayEntry = 15000;

// Adapter through which the lesson text reaches the window's player core and native handle. It
// holds only a reference, so the window has to outlive it.
class MainLessonHost final : public panes::LessonHost {
public:
    explicit MainLessonHost(PlayFileExForm& window) : window_(window) {}
    PlayerCore& core() override { return window_.core(); }
    int windowHandle() const override { return static_cast<int>(window_.handle()); }

private:
    PlayFileExForm& window_;
};

}  // namespace

void PlayFileExForm::makeLessonText() {
    // The main window keeps the selection (excerpts read it) and offers Copy.
    wbScript_->setBehaviour({policy_.panesBlockSelection(), !policy_.panesBlockSelection()});
    // The host comes first because the lesson text is constructed from a reference to it and to
    // the script pane.
    lessonHost_ = std::make_unique<MainLessonHost>(*this);
    lesson_ = std::make_unique<panes::LessonText>(*lessonHost_, *wbScript_);
    // A window that had a medium handed to it shows this one again when it unloads.
    handOffs().showMainWindow = [this] {
        show();
        raise();
    };
}

// A lessonNo of -1 reloads the lesson already set and tries to stay on the current sentence; an
// empty book name likewise keeps the book already set. For example, with sentence 7 current, an
// empty book and -1 load the same lesson again and return to 7, provided 7 still has sound.
void PlayFileExForm::OpenLessonEx(const QString& book, int lessonNo, int regenerate, int fillBlankStyle,
                                  int onlyMarked) {
    panes::LessonText& l = *lesson_;
    PlayerState& s = state();
    int kept = -1;
    // The sentence number is taken before the load, so nothing the load does to the current
    // sentence can affect it.
    if (lessonNo == -1)
        kept = s.g_nCurSentenceNo;
    else
        l.m_nLessonNo = lessonNo;
    if (!book.isEmpty()) l.m_szBookFile = book;
    // A script shows in one mixed pane, English and Chinese, without comment.
    l.m_bShowEnglish = -1;
    l.m_bShowChinese = -1;
    l.m_bEnglishChineseMix = -1;
    l.m_bShowComment = 0;
    l.LoadPellowBookLessonEx(l.m_szBookFile, l.m_nLessonNo, regenerate != 0, fillBlankStyle, onlyMarked != 0,
                             false);
    l.ApplyLessonLook();
    // The range test has to stand before hasSound, which is then asked only about numbers from 0
    // to 15000. When another lesson was requested, kept is still -1 and the first sentence with
    // sound is chosen instead.
    if (kept >= 0 && kept <= kLastArrayEntry && core_->breaks().hasSound(kept))
        core_->SetCurSentenceEx(kept);
    else
        core_->SetCurSentenceEx(core_->GetFirstSndSentenceNo());
    core_->SetStatus(kStatusIdle);
}

int PlayFileExForm::SearchWord(const QString& mode, const QString& searchText, int wholeWord) {
    return lesson_->SearchWord(mode, searchText, wholeWord != 0);
}

void PlayFileExForm::ThinkEnglish() {
    lesson_->ThinkEnglish(false);
}

// Exactly "rbChinese" selects the Chinese pane; every other option prints the English one. If the
// pane does not exist the call ends silently, while a failed print is reported.
void PlayFileExForm::PrintDoc(const QString& option) {
    panes::LessonPanes& p = *wbScript_;
    platform::web::WebPane* pane = option == "rbChinese" ? p.chinesePane() : p.englishPane();
    if (!pane) return;
    if (!platform::print::printPane(*pane))
        message(msg("打印没有成功：请检查打印机是否已经连接并设为默认打印机。"));
}

// Opens the notebook only with no medium loaded or with the player idle; any other status is
// refused with a message.
void PlayFileExForm::lbNotebook_Click() {
    if (state().g_nPlayerStatus != kStatusNoFile && state().g_nPlayerStatus != kStatusIdle) {
        message(msg("只有在静止状态下才能察看单词笔记，正在播放的过程中不行。"));
        return;
    }
    // A notebook is a pair of files: the name "unit1" needs both "notebook/unit1" and
    // "notebook/unit1.lib". The paths are relative, so they depend on the working directory.
    const QString index = "notebook/" + vtrmain::g_szNotebookName;
    const QString data = index + ".lib";
    if (QFileInfo::exists(index) && QFileInfo::exists(data)) {
        // A call that yields no value is turned into -1, the same as a failed load, and both fall
        // through to the hint below.
        const int loaded = bindings::lexpad::bcNote_LoadEx(static_cast<int>(handle()), index, data,
                                                           vtrmain::g_szAppName, x(), y())
                               .value_or(-1);
        if (loaded != -1) {
            for (const char* part : {"btMatchWithSrc", "Sort", "btShowSource"})
                bindings::lexpad::bcNote_ShowButton(part, 0);
            bindings::lexpad::bcNote_ShowModal();
            return;
        }
    }
    message(
        msg("本课的单词笔记本里还没有单词\r\n\r\n在看对照文字时，您可以鼠标右键点击句中单词\r\n\r\n"
            "在查出单词解释后，就能将单词存入笔记本中"));
}

void PlayFileExForm::EditCurComment() {
    lesson_->EditCurComment();
}

void PlayFileExForm::ModifyCurSentence(const std::optional<QString>& english,
                                       const std::optional<QString>& chinese,
                                       const std::optional<QString>& comment, bool modiEnglish,
                                       bool modiChinese, bool modiComment) {
    lesson_->ModifyCurSentence(english, chinese, comment, modiEnglish, modiChinese, modiComment);
}

// --- The dictation box ----------------------------------------------------------

void PlayFileExForm::makeDictationBox() {
    // Qt's parent links own these widgets: the panel belongs to the window, the check box and
    // editor to the panel. None of them is deleted by hand.
    pnListen_ = new QWidget(this);
    pnListen_->setObjectName("pnListen");
    pnListen_->hide();
    ckSaveListen_ = new QCheckBox(msg("保存听写稿子"), pnListen_);
    ckSaveListen_->setObjectName("ckSaveListen");
    ckSaveListen_->move(8, 6);
    // The saved setting is applied before the signal is connected, so restoring it does not write
    // it back. Any stored value other than "0" counts as checked.
    ckSaveListen_->setChecked(GetUserSetting("SaveDictate", "0") != "0");
    QObject::connect(ckSaveListen_, &QCheckBox::toggled,
                     [](bool on) { SaveUserSetting("SaveDictate", on ? "1" : "0"); });
    txtListen_ = new QPlainTextEdit(pnListen_);
    txtListen_->setObjectName("txtListen");
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(12);
    txtListen_->setFont(font);
    txtListen_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // textChanged also fires when code changes the text, not only when the learner types. Whoever
    // fills or clears the box must therefore reset the flag afterwards.
    QObject::connect(txtListen_, &QPlainTextEdit::textChanged, [this] { m_bDictationChanged = -1; });
}

void PlayFileExForm::placeDictationBox() {
    pnListen_->setGeometry(wbScript_->geometry());
    // The top 26 pixels are left for the check box, with 4 spare at the right and bottom. A panel
    // of 400 by 300 gives an editor of 396 by 270, ending at 296.
    txtListen_->setGeometry(0, 26, pnListen_->width() - 4, pnListen_->height() - 30);
}

void PlayFileExForm::ckDictate_click() {
    // Without a checkboxes_ object, dictation counts as off. The flag uses -1 for true.
    m_bDictating = checkboxes_ && checkboxes_->IsSelected("ckDictate") ? -1 : 0;
    const bool video = state().g_nFileType == kTypeVideo;
    // A sound without text shows only the status row; the box needs the script pane's height.
    const bool compact = !isMaximized() && state().g_nLessonSource == kSourceNone;
    placeDictationBox();
    if (m_bDictating) {
        // A video's sound goes on playing under the box.
        if (video) {
            mePlayer_->hide();
        } else {
            wbScript_->hide();
            if (compact) SetFormHeight(2);
        }
        pnListen_->show();
        pnListen_->raise();
        txtListen_->setFocus();
        return;
    }
    // Closing mirrors the opening: a video surface is shown again, a compact window goes back to
    // height 0, and otherwise the script pane returns.
    pnListen_->hide();
    setFocus();  // back to the window, so the keys do not land in the speed list
    if (video)
        mePlayer_->show();
    else if (compact)
        SetFormHeight(0);
    else
        wbScript_->show();
}

// Replaces the box's content with the text saved for the current medium, or leaves it empty if
// none could be loaded.
void PlayFileExForm::loadDictation() {
    txtListen_->clear();
    const auto text = player::LoadEditBoxFile(player::dictationFileFor(state().g_szMediaFile));
    if (text) txtListen_->setPlainText(*text);
    // Reset last, because clear and setPlainText above can both raise textChanged and mark the
    // text as edited.
    m_bDictationChanged = 0;
}

// Must run while g_szMediaFile still names the medium the text was written for, since the file
// name is derived from it. Blank text is not written, so a file saved earlier keeps its content.
void PlayFileExForm::saveDictation() {
    // The learner's lines are saved as they are, only when asked for and changed.
    if (ckSaveListen_->isChecked() && m_bDictationChanged && !txtListen_->toPlainText().trimmed().isEmpty())
        player::SaveEditBoxFile(txtListen_->toPlainText(), player::dictationFileFor(state().g_szMediaFile));
    txtListen_->clear();
    // The clear above can set the flag again, so it is reset only after it.
    m_bDictationChanged = 0;
    pnListen_->hide();
}

// --- Excerpts -------------------------------------------------------------------

void PlayFileExForm::btDigest_Click() {
    PlayerState& s = state();
    // Proposes a name from the file and sentence number: "news.mp3" at sentence 4 gives "news.mp3
    // - 4".
    const QString name = QFileInfo(s.g_szMediaFile).fileName() + " - " + QString::number(s.g_nCurSentenceNo);
    // Read once, before the pause calls around the dialog, so that they are made as a pair or not
    // at all, whatever the status becomes in between.
    const bool idle = s.g_nPlayerStatus == kStatusIdle;
    if (idle && s.g_nSentenceCount <= 1) {
        message(msg("声音文件没有分句子，不能摘录"));
        return;
    }
    if (!idle) core_->btPause_Click();
    NewSaveSegForm dialog(*this, name, s.g_nFileType != kTypeMp3, this);
    vtrmain::runModal(&dialog);
    if (!idle) core_->btPause_Click();
}

// An existing segment is overwritten only on an explicit Yes. The segment file is written before
// its text, so a failure there leaves no text written for it.
void PlayFileExForm::DigestSeg(const QString& name) {
    if (QFileInfo::exists(QString::fromStdString(segmentFile(name, ".seg").string())) &&
        platform::ui::messageBox(msg("叫这个名字的摘录段已存在，覆盖吗？"), vtrmain::g_szAppTitle,
                                 platform::ui::MessageButtons::YesNo, this) != platform::ui::kAnswerYes)
        return;
    {
        platform::ui::BusyCursor busy;
        if (!writeSegmentFile(name, state().g_szMediaFile, currentExcerptSpan(*core_))) {
            message(msg("摘录段没有能够保存。"));
            return;
        }
        writeSegmentText(name,
                         wbScript_->englishPane() ? wbScript_->englishPane()->selectedText() : QString());
    }
    // The reminder is on by default. Any answer but Yes stores "0", and it is not shown again
    // while that stays.
    if (GetUserSetting("DigestHint", "1") == "1" &&
        platform::ui::messageBox(
            msg("摘录下来的内容，可以启动“Corvanedov”进行复习\r\n\r\n下次摘录句子还要提醒您这一点吗？"),
            vtrmain::g_szAppTitle, platform::ui::MessageButtons::YesNo, this) != platform::ui::kAnswerYes)
        SaveUserSetting("DigestHint", "0");
}

void PlayFileExForm::DigestToPellow() {
    const QString folder = comFunctions::GetSentenceProductInstallPath();
    if (folder.isEmpty()) {
        message(msg("您没有安装《Pellow》软件，无法摘录"));
        return;
    }
    if (GetUserSetting("PellowUserSndHint", "1") == "1" &&
        platform::ui::messageBox(msg("摘录的句子的声音存放在 ") + folder +
                                     msg("usersnd 文件夹下，请不要随便删除该文件夹及其内容 \r\n\r\n"
                                         "下次摘录句子还要提醒您这一点吗？"),
                                 vtrmain::g_szAppTitle, platform::ui::MessageButtons::YesNo,
                                 this) != platform::ui::kAnswerYes)
        SaveUserSetting("PellowUserSndHint", "0");
    // Trimming makes a selection of nothing but blanks count as no selection.
    const QString selected =
        (wbScript_->englishPane() ? wbScript_->englishPane()->selectedText() : QString()).trimmed();
    if (selected.isEmpty()) {
        message(msg("没有选中文字,无法摘录到《Pellow》软件"));
        return;
    }
    const std::filesystem::path install = comFunctions::NativePath(folder);
    // Only the first of the three strings is filled, with the selected text. The callback returns
    // true with or without a clip, so a medium that is not MP3, or a text without a usable clip
    // name, does not make it report failure.
    const auto result = sentenceproduct::handOff(install, {selected, QString(), QString()}, [&] {
        // The clip goes in only under a name the sentence product can look up.
        if (const auto clip = clipNameFor(selected); clip && state().g_nFileType == kTypeMp3) {
            platform::ui::BusyCursor busy;
            std::error_code ignored;
            // This overload reports through the error code instead of throwing, and a folder that
            // already exists is no error.
            std::filesystem::create_directories(install / "usersnd", ignored);
            const QString base = QString::fromStdString((install / "usersnd").string()) + "/" + *clip;
            const ExcerptSpan span = currentExcerptSpan(*core_);
            // The span is first cut to a WAV file, which the next call then encodes, so the order
            // is fixed. Both files share the base name and differ only in extension.
            bindings::hxcomm::vcExtractMp3ToWav(state().g_szMediaFile, base + ".wav", span.start, span.end);
            bindings::hxcomm::vcEncodeWavToMp3(base + ".wav", base + ".mp3", 96);
        }
        return true;
    });
    // An empty text means there is nothing to tell the user.
    if (const QString why = sentenceproduct::handOffMessage(result, install); !why.isEmpty()) message(why);
}
