// The main window's lesson text: a plain script beside a sound, shown as one
// mixed English-Chinese pane over the medium's own breaks, with its keys, the
// search, recitation, printing and the notebook link.
#include <QCheckBox>
#include <QFileInfo>
#include <QPlainTextEdit>

#include "platform/print.h"
#include "platform/utf8_text.h"
#include "player/main/playfileexform.h"
#include "player/panes/lesson_panes.h"
#include "player/panes/lesson_text.h"
#include "ui/bindings/lexpad2013.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/skin/groups.h"

using namespace player;

namespace {

using platform::msg;

// Sentence arrays of the lesson pages hold 15,001 entries.
constexpr int kLastArrayEntry = 15000;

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
    lessonHost_ = std::make_unique<MainLessonHost>(*this);
    lesson_ = std::make_unique<panes::LessonText>(*lessonHost_, *wbScript_);
    // A window that had a medium handed to it shows this one again when it unloads.
    handOffs().showMainWindow = [this] {
        show();
        raise();
    };
}

void PlayFileExForm::OpenLessonEx(const QString& book, int lessonNo, int regenerate, int fillBlankStyle,
                                  int onlyMarked) {
    panes::LessonText& l = *lesson_;
    PlayerState& s = state();
    const int kept = l.chooseLesson(book, lessonNo, s.g_nCurSentenceNo);
    // A script shows in one mixed pane, English and Chinese, without comment.
    l.setLayoutFlag(panes::LayoutFlag::English, -1);
    l.setLayoutFlag(panes::LayoutFlag::Chinese, -1);
    l.setLayoutFlag(panes::LayoutFlag::Mixed, -1);
    l.setLayoutFlag(panes::LayoutFlag::Comment, 0);
    l.LoadPellowBookLessonEx(l.state().m_szBookFile, l.state().m_nLessonNo, regenerate != 0, fillBlankStyle,
                             onlyMarked != 0, false);
    l.ApplyLessonLook();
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

void PlayFileExForm::PrintDoc(const QString& option) {
    panes::LessonPanes& p = *wbScript_;
    platform::web::WebPane* pane = option == "rbChinese" ? p.chinesePane() : p.englishPane();
    if (!pane) return;
    if (!platform::print::printPane(*pane))
        message(msg("打印没有成功：请检查打印机是否已经连接并设为默认打印机。"));
}

void PlayFileExForm::lbNotebook_Click() {
    if (state().g_nPlayerStatus != kStatusNoFile && state().g_nPlayerStatus != kStatusIdle) {
        message(msg("只有在静止状态下才能察看单词笔记，正在播放的过程中不行。"));
        return;
    }
    const QString index = "notebook/" + vtrmain::g_szNotebookName;
    const QString data = index + ".lib";
    if (QFileInfo::exists(index) && QFileInfo::exists(data)) {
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

void PlayFileExForm::ckDictate_click() {
    const bool on = checkboxes_ && checkboxes_->IsSelected("ckDictate");
    // A sound without text shows only the status row; the box needs the script pane's height.
    const bool compact = !isMaximized() && state().g_nLessonSource == kSourceNone;
    dictation_->setDictating(on, state().g_nFileType == kTypeVideo, compact);
}

QPlainTextEdit* PlayFileExForm::dictationBox() const {
    return dictation_->textBox();
}

QCheckBox* PlayFileExForm::saveDictationBox() const {
    return dictation_->keepBox();
}

// --- Excerpts -------------------------------------------------------------------
