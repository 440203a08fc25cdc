/*
 * Builds the pop-up menus that the player windows share and turns a chosen item into a procedure
 * call on the window using them. Such an item passes a fixed procedure name to call(), which looks
 * it up in the table of the current calling form, so SetCallingForm has to come before the choice.
 * A few items work without that window: recent files go to the registered opener, while the
 * reviewer and the font hint are handled here. One shared instance is made by loadMenuForm and
 * removed by unloadMenuForm.
 */
#include "ui/windows/menuform.h"

#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/utf8_text.h"
#include "ui/core/globals.h"

#include "ui/skin/procedure_table.h"

namespace {
using platform::msg;
}  // namespace

void MenuForm::call(const char* procedure) {
    // The form is held in a QPointer, which turns null when the window is destroyed; an item
    // chosen after that does nothing.
    if (!callingForm_) return;
    if (!runWindowProcedure(callingForm_, QString::fromLatin1(procedure)))
        std::fprintf(stderr, "cvnvtr3: no procedure %s\n", procedure);
}

MenuForm::MenuForm(QWidget* parent) : QWidget(parent) {
    setObjectName("MenuForm");
    muFile = new QMenu(msg("文件"), this);
    muFile->setObjectName("muFile");
    // An item runs the calling window's procedure of its name (kept as the item's data).
    auto item = [this](QMenu* menu, const char* text, const char* procedure) {
        // The lambda keeps the bare pointer, so procedure must be a string that lives as long as
        // the menu, as the literals below do.
        QAction* action = menu->addAction(msg(text), this, [this, procedure] { call(procedure); });
        action->setData(QString::fromLatin1(procedure));
        return action;
    };
    muOpenSndFile = item(muFile, "打开声音文件", "BrowseSndFile");
    muOpenVideo = item(muFile, "打开视频文件", "BrowseVideoFile");
    muOpenLesson = item(muFile, "打开自建课文", "BrowseLesson");
    muRecentAll = muFile->addMenu(msg("打开最近文件"));
    for (int i = 0; i < static_cast<int>(muRecent.size()); ++i) {
        // The texts are empty here and filled in later, so the handler keeps only the position and
        // reads the file name when the item is chosen.
        muRecent[static_cast<std::size_t>(i)] = muRecentAll->addAction(QString(), this, [this, i] {
            if (openRecentFile_) openRecentFile_(muRecent[static_cast<std::size_t>(i)]->text(), i);
        });
    }
    muImportMp3Lrc = item(muFile, "导入MP3+LRC成自建课文", "BrowseMp3Lrc");
    muMakeLesson = item(muFile, "手工创建课文", "MakeLesson");
    muReview = muFile->addAction(msg("打开听力dov"), this, [] { startReviewer(); });
    muSentence = new QMenu(msg("断句"), this);
    muSentence->setObjectName("muSentence");
    muAutoSentence = item(muSentence, "全文件自动断句", "btMakeSentence_Click");
    muClearAllSentence = item(muSentence, "取消所有断句点", "btClearAllSentence_Click");
    muSentenceList = item(muSentence, "句子列表", "listSentences");
    muMergeForward = item(muSentence, "向前合并句子", "btMergeForward_Click");
    muMergeBackward = item(muSentence, "向后合并句子", "btMergeBackward_Click");
    muSentence->addSeparator();
    muPutBookmark = item(muSentence, "放置书签", "btPutBookMark_Click");
    muManageBookmark = item(muSentence, "管理书签", "btManageBookMark_Click");
    muSentence->addSeparator();
    muSaveSentence = item(muSentence, "保存断句和书签", "btSaveSentenceInfo_Click");

    muTools = new QMenu(msg("其他功能"), this);
    muTools->setObjectName("muTools");
    muSearch = item(muTools, "查找文字", "btSearch_click");
    muLarger = item(muTools, "放大进度标尺", "btLarger_Click");
    muSmaller = item(muTools, "缩小进度标尺", "btSmaller_Click");
    muZoomFont = muTools->addAction(msg("缩放文字大小"), this, [] {
        platform::ui::messageBox(msg("鼠标点中文字窗口后，用Ctrl+鼠标滚轮即可缩放文字大小。"),
                                 vtrmain::g_szAppTitle);
    });
    muPrint = item(muTools, "打印", "btPrint_Click");
    muSettings = item(muTools, "选项设置", "btSettings_click");

    muSetSpeed = new QMenu(msg("播放速度"), this);
    muSetSpeed->setObjectName("muSetSpeed");
    const char* speeds[] = {"正常速度", "80%速度", "1.2倍速度", "1.5倍速度"};
    // The loop runs over muSpeed, so speeds needs a text for each of its four entries.
    for (std::size_t i = 0; i < muSpeed.size(); ++i) muSpeed[i] = muSetSpeed->addAction(msg(speeds[i]));
    muThinkMode = new QMenu(this);
    muThinkMode->setObjectName("muThinkMode");
    item(muThinkMode, "回想原文", "ThinkEnglish");
    setUserLessonItemsVisible(false);
}

void MenuForm::setUserLessonItemsVisible(bool visible) {
    for (QAction* item : {muOpenLesson, muImportMp3Lrc, muMakeLesson}) item->setVisible(visible);
}

bool MenuForm::startReviewer() {
    const QString program =
        QString::fromStdString((platform::paths::executableFolder() / "cvnreviewer").string());
    const QString folder = QString::fromStdString(platform::paths::programFolder().string());
    // A start is tried only if the file can be executed. The reviewer runs detached, so it goes on
    // after this program ends.
    if (!QFileInfo(program).isExecutable() || !QProcess::startDetached(program, {}, folder)) {
        platform::ui::messageBox(msg("没有找到听力dov程序（cvnreviewer），无法打开。请重新安装本软件。"),
                                 vtrmain::g_szAppTitle);
        return false;
    }
    return true;
}

namespace vtrmain {

void loadMenuForm() {
    if (!g_menuForm) g_menuForm = new MenuForm;  // never shown
}

void unloadMenuForm() {
    // Deleting the form sets the QPointer to null, so a second call does nothing and loadMenuForm
    // can make a new form.
    delete g_menuForm.data();
}

}  // namespace vtrmain
