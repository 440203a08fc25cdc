/*
 * Lets the learner pick a stored lesson and learn, edit, export, delete or re-point it. Each
 * change of selection rereads the lesson's index into m_Index and the media box, and the buttons
 * work from these two. Learning and editing check the medium and the book, close the dialog and
 * then pass the paths to the calling window, so SetCallingForm has to come before exec(); without
 * a caller the dialog just closes. A sound lesson's export goes through LrcOptionForm, which calls
 * back into ExportLrc, while a video lesson goes straight to ExportSrt.
 */
#include "userlesson/userlessonform.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/dialogs.h"
#include "platform/utf8_text.h"
#include "player/window/handoff.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "userlesson/file_choice.h"
#include "userlesson/lesson_book.h"
#include "userlesson/lesson_files.h"
#include "userlesson/lesson_rules.h"

namespace userlesson {

namespace {

using platform::msg;

using platform::ui::kAnswerYes;
using platform::ui::MessageButtons;

// The export target of a save dialog; empty when the dialog was cancelled or an
// existing file is to be kept.
QString chooseExportTarget(QWidget* parent, const QString& title, const QString& filter) {
    FileRequest request;
    request.save = true;
    request.title = title;
    request.filter = filter;
    const QString target = chooseFile(parent, request);
    // A cancelled dialog and a new file name both go back as they are; just an existing file needs
    // the question.
    if (target.isEmpty() || !QFileInfo::exists(target)) return target;
    return platform::ui::messageBox(msg("文件已存在，是否覆盖？"), parent->windowTitle(),
                                    MessageButtons::YesNo, parent) == kAnswerYes
               ? target
               : QString();
}

}  // namespace

QString resourcePageAddress() {
    return GetUserSetting("UserLessonResourcePage", QString());
}

QLabel* linkLabel(const QString& caption, QWidget* parent) {
    // Decided once, when the label is made. The link's target is the fixed word "resource", not
    // the address, and the click handler looks the address up again.
    const bool enabled = !resourcePageAddress().isEmpty();
    // Without an address the caption is plain grey text that fires nothing.
    auto* label =
        new QLabel(enabled ? "<a href=\"resource\">" + caption.toHtmlEscaped() + "</a>" : caption, parent);
    label->setObjectName("lbMp3Resource");
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    comFunctions::EnableLinkLabel(label, enabled);
    return label;
}

UserLessonForm::UserLessonForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(msg("自建课文"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    setAttribute(Qt::WA_ShowWithoutActivating, false);

    lsLesson = new QListWidget(this);
    lsLesson->setObjectName("lsLesson");
    // The list orders itself by text, so a row number says nothing about the order in which the
    // names were added.
    lsLesson->setSortingEnabled(true);
    teSndFile = new QLineEdit(this);
    teSndFile->setObjectName("teSndFile");
    // The learner cannot type here; the text changes through a selection or the browse button.
    teSndFile->setReadOnly(true);
    lbArticle = new QLabel(msg("本课文对应的声音文件："), this);
    btOk = new QPushButton(msg("学 习"), this);
    btEdit = new QPushButton(msg("编 辑"), this);
    btExportLrc = new QPushButton(msg("导出LRC"), this);
    btDelete = new QPushButton(msg("删 除"), this);
    btCancel = new QPushButton(msg("取消"), this);
    btBrowseSndFile = new QPushButton(msg("更  改"), this);
    lbMp3Resource = linkLabel(msg("点击此处寻找MP3+LRC资源，或英文影视及其字幕资源"), this);
    auto* info =
        new QLabel(msg("您可以导入MP3+LRC资料，或编辑MP3和其对应的文本，生成自建课文！也可以导入视频文件及其"
                       "对应的 srt、smil、ass等字幕文件，成为一篇自建的视频课文!"),
                   this);
    info->setWordWrap(true);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {btOk, btEdit, btExportLrc, btDelete, btCancel}) buttons->addWidget(b);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(new QLabel(msg("请选一篇自建课文:"), this));
    listColumn->addWidget(lsLesson);
    top->addLayout(listColumn, 1);
    top->addLayout(buttons);
    auto* media = new QHBoxLayout;
    media->addWidget(teSndFile, 1);
    media->addWidget(btBrowseSndFile);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(top);
    whole->addWidget(lbArticle);
    whole->addLayout(media);
    whole->addWidget(info);
    whole->addWidget(lbMp3Resource);
    resize(520, 420);

    connect(lsLesson, &QListWidget::currentRowChanged, this, [this] { lsLesson_Click(); });
    connect(lsLesson, &QListWidget::itemDoubleClicked, this, [this] { btOk_click(); });
    connect(btOk, &QPushButton::clicked, this, &UserLessonForm::btOk_click);
    connect(btEdit, &QPushButton::clicked, this, &UserLessonForm::btEdit_Click);
    connect(btExportLrc, &QPushButton::clicked, this, &UserLessonForm::btExportLrc_Click);
    connect(btDelete, &QPushButton::clicked, this, &UserLessonForm::btDelete_Click);
    connect(btCancel, &QPushButton::clicked, this, &UserLessonForm::btCancel_Click);
    connect(btBrowseSndFile, &QPushButton::clicked, this, &UserLessonForm::btBrowseSndFile_Click);
    connect(lbMp3Resource, &QLabel::linkActivated, this, [this] { lbMp3Resource_Click(); });
    // Comes last because it fills the list and sets the captions of widgets made above, and relies
    // on the selection signal being connected.
    Form_Load();
}

// Any nonzero buttons value asks Yes or No, and the caller then compares the answer with
// kAnswerYes; zero just tells.
int UserLessonForm::message(const QString& text, int buttons) {
    return platform::ui::messageBox(text, windowTitle(), buttons ? MessageButtons::YesNo : MessageButtons::Ok,
                                    this);
}

void UserLessonForm::Form_Load() {
    comFunctions::CenterForm(this);
    lsLesson->clear();
    lsLesson->addItems(lessonNames("booklib"));
    // With no lessons there is no row to select, so the captions are set from the index as it
    // stands.
    if (lsLesson->count() == 0) {
        showKind();
        return;
    }
    const QString last = GetUserSetting("LastLesson", QString());
    // Stays 0, the first lesson, when no last lesson is stored or its name is no longer in the
    // list.
    int row = 0;
    for (int i = 0; i < lsLesson->count() && !last.isEmpty(); ++i)
        if (lsLesson->item(i)->text() == last) row = i;
    lsLesson->setCurrentRow(row);
    // Selecting a row reports a change only if the row differs from the current one; the direct
    // call loads the index in either case. Loading it twice does no harm.
    lsLesson_Click();
}

QString UserLessonForm::selectedName() const {
    const QListWidgetItem* item = lsLesson->currentItem();
    return item && lsLesson->currentRow() >= 0 ? item->text() : QString();
}

void UserLessonForm::showKind() {
    // Video lessons cannot be edited and export as srt; sound lessons can be edited and export as
    // LRC.
    const bool video = m_Index.kind == LessonKind::Video;
    btEdit->setEnabled(!video);
    lbArticle->setText(video ? msg("本课文对应的视频文件：") : msg("本课文对应的声音文件："));
    btExportLrc->setText(video ? msg("导出srt") : msg("导出LRC"));
}

void UserLessonForm::lsLesson_Click() {
    const QString name = selectedName();
    const std::optional<UserLessonIndex> index =
        name.isEmpty() ? std::nullopt : UserLessonIndex::read(userLessonIndexFile(name));
    // An index that does not open leaves the media box empty and the Chinese off;
    // the kind, its captions and the edit button stay as the last lesson left them.
    m_Index.mediaPath.clear();
    m_Index.hasChinese = false;
    if (index) m_Index = *index;
    // After a failed read this empties the box, so existingMedia refuses the lesson until a medium
    // is chosen.
    teSndFile->setText(m_Index.mediaPath);
    if (index) showKind();
}

QString UserLessonForm::existingMedia(const QString& missingMessage) {
    // Works from the box, not from m_Index. The message quotes this stored text, while the caller
    // gets the resolved path.
    const QString stored = teSndFile->text().trimmed();
    const QString path = resolveMediaPath(stored, vtrmain::g_szAppPath);
    if (stored.isEmpty() || !comFunctions::FileExists(path)) {
        message(missingMessage.arg(stored));
        return {};
    }
    return path;
}

void UserLessonForm::btOk_click() {
    const QString name = selectedName();
    if (name.isEmpty()) return;
    // The sample lessons get a hint about making lessons like them, and then go on to open as
    // usual.
    if (name.contains(msg("电影《飘》片段")))
        message(msg("只要有视频文件和其字幕文件.srt,.ass,.smil，就能导入本软件成为样例那样的视频课文"));
    else if (name.contains(msg("自建课文样例")))
        message(msg("只要有mp3文件和其配套的LRC歌词文件，就能导入本软件成为样例那样的自制课文"));
    // Stored before the checks below, so a lesson refused for a missing medium or an unreadable
    // book is still the one selected next time.
    SaveUserSetting("LastLesson", name);
    const QString media =
        existingMedia(msg("本课文对应的声音或视频文件 %1 "
                          "不存在，请点“浏览”按钮重新指定声音文件，然后再点“学习”即可对课文进行改变。"));
    if (media.isEmpty()) return;
    const QString book = userLessonBook(name);
    if (!readableBook(book)) return;
    // A negative result means that no sentence has been aligned with the sound yet, so there is
    // nothing to play. One aligned sentence is enough to go on.
    if (firstAlignedRecord(book) < 0) {
        message(msg("该篇课文的所有句子都没有配好音，不能学习。请先按“编辑”按钮给其配音。"));
        return;
    }
    // The index and the caller are copied before the dialog closes, and the dialog closes before
    // the caller opens the next window.
    const UserLessonIndex index = m_Index;
    player::UserLessonCaller* caller = m_CallingForm;
    accept();
    if (!caller) return;
    // A video passes its fixed numbers whatever the index says of Chinese. A sound lesson passes
    // -1 when it has Chinese and 0 when it has none.
    if (index.kind == LessonKind::Video)
        caller->ToPlayVideoSrt(-1, media, book, 0);
    else
        caller->ToPlayLesson(media, book, index.hasChinese ? -1 : 0);
}

void UserLessonForm::btEdit_Click() {
    const QString name = selectedName();
    // Repeats what the disabled button already prevents, because this is a public slot that can be
    // called without the button.
    if (name.isEmpty() || m_Index.kind == LessonKind::Video) return;
    const QString media =
        existingMedia(msg("本课文对应的声音文件 %1 不存在，请点“更改”按钮重新指定声音文件"));
    if (media.isEmpty()) return;
    const QString book = userLessonBook(name);
    // Unlike learning, editing does not ask for an aligned sentence, since the editor is where the
    // aligning is done.
    if (!readableBook(book)) return;
    player::UserLessonCaller* caller = m_CallingForm;
    accept();
    if (caller) caller->ToEditLesson(book, media);
}

bool UserLessonForm::readableBook(const QString& book) {
    if (bookIsReadable(book)) return true;
    message(msg("该篇课文的课文文件 %1 无法读取（可能已经损坏），不能学习，也不能编辑。").arg(book));
    return false;
}

void UserLessonForm::btDelete_Click() {
    const QString name = selectedName();
    if (name.isEmpty()) {
        message(msg("您还没有选择要删除的课文"));
        return;
    }
    // Nothing is touched unless the answer is Yes.
    if (message(msg("真的要删除课文《") + name + msg("》吗?"), 1) != kAnswerYes) return;
    const DeleteResult result = deleteLessonFiles(userLessonBook(name), userLessonIndexFile(name));
    if (!result.ok) {
        // The lesson stays listed: part of it is still there.
        message(msg("文件") + result.failedFile + msg("无法删除，课文没有删除。"));
        return;
    }
    // Read before the item is taken out, since removal can move the current row.
    const int row = lsLesson->currentRow();
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete lsLesson->takeItem(row);
    if (lsLesson->count() == 0) {
        lsLesson->setCurrentRow(-1);
        // With nothing selected the name is empty, which clears the media path and the Chinese
        // flag left by the deleted lesson.
        lsLesson_Click();
        return;
    }
    // Keeps the selection in place, or moves it up at the end. Deleting row 2 of three leaves two,
    // and min(2, 1) selects row 1; deleting row 0 selects the lesson that moved up into row 0.
    lsLesson->setCurrentRow(std::min(row, lsLesson->count() - 1));
    // The row number may be the current one already, and then no change is reported, so the index
    // is loaded directly.
    lsLesson_Click();
}

void UserLessonForm::btBrowseSndFile_Click() {
    if (selectedName().isEmpty()) return;
    FileRequest request;
    request.folder = GetUserSetting("LastDir", QString());
    request.preset = m_Index.kind == LessonKind::Video ? "*.avi;*.rmvb;*.mpg;*.mpeg" : "*.mp3";
    const QString chosen = chooseFile(this, request);
    if (chosen.isEmpty()) return;
    // Has to come before btModify_Click, which takes the new path from the box.
    teSndFile->setText(chosen);
    btModify_Click();
}

void UserLessonForm::btModify_Click() {
    const QString name = selectedName();
    if (name.isEmpty()) return;
    // Works on a copy, so the kind and the Chinese flag carry over and m_Index keeps the old
    // medium until the files have been changed.
    UserLessonIndex changed = m_Index;
    changed.mediaPath = teSndFile->text().trimmed();
    if (!changeLessonMedium(userLessonBook(name), userLessonIndexFile(name), changed)) {
        // Puts the old path back, so the box again agrees with m_Index and later checks do not use
        // the rejected medium.
        teSndFile->setText(m_Index.mediaPath);
        message(msg("课文对应的音频或视频文件没有能够更改，课文保持原样。"));
        return;
    }
    m_Index = changed;
    message(msg("课文对应的音频或视频文件已经更改为") + teSndFile->text());
}

void UserLessonForm::btExportLrc_Click() {
    if (selectedName().isEmpty()) return;
    // An LRC needs a choice of layout for the Chinese, so the options dialog asks for it and for
    // the target. It is modal, so the selection cannot be changed by the learner before ExportLrc
    // reads it.
    if (m_Index.kind == LessonKind::Sound) {
        LrcOptionForm options(this);
        options.SetCallingForm(this);
        options.exec();
        return;
    }
    const QString target = chooseExportTarget(this, msg("导出srt字幕到一文件"), msg("srt文件(*.srt)|*.srt"));
    if (!target.isEmpty()) ExportSrt(target);
}

// ChineseMode is 0 for no Chinese, 1 for Chinese on the English line and 2 for Chinese on its own
// line. The book is that of the lesson selected at the time of the call.
void UserLessonForm::ExportLrc(const QString& sLrcFileName, int ChineseMode) {
    LessonBook book(userLessonBook(selectedName()), "rb");
    if (!book.ok()) {
        message(msg("自建课文无法打开，导出LRC失败"));
        return;
    }
    message(book.exportLrc(sLrcFileName, ChineseMode) ? msg("导出LRC成功")
                                                      : msg("导出LRC失败，也许是因为文件名不合适？"));
}

void UserLessonForm::ExportSrt(const QString& sLrcFileName) {
    LessonBook book(userLessonBook(selectedName()), "rb");
    if (!book.ok()) {
        message(msg("自建课文无法打开，导出srt失败"));
        return;
    }
    // The srt export asks no layout question and passes a fixed 2.
    message(book.exportSrt(sLrcFileName, 2) ? msg("导出srt成功")
                                            : msg("导出srt失败，也许是因为文件名不合适？"));
}

void UserLessonForm::lbMp3Resource_Click() {
    const QString address = resourcePageAddress();
    // An empty address opens nothing, even if the slot is called while the link is disabled.
    if (!address.isEmpty()) bindings::hxcomm::vcHttpPage(address);
}

LrcOptionForm::LrcOptionForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(msg("导出LRC"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    auto* frame = new QGroupBox(msg("中文输出格式"), this);
    rbNoChinese = new QRadioButton(msg("没有中文或不要输出中文"), frame);
    rbChineseSameLine = new QRadioButton(msg("中文和英文在同一行"), frame);
    rbChineseTwoLine = new QRadioButton(msg("中文单独一行"), frame);
    // The three buttons share one parent and so exclude each other; with this one set from the
    // start, there is always a choice when OK is pressed.
    rbNoChinese->setChecked(true);
    auto* options = new QVBoxLayout(frame);
    for (QRadioButton* b : {rbNoChinese, rbChineseSameLine, rbChineseTwoLine}) options->addWidget(b);
    btOk = new QPushButton(msg("确 定"), this);
    btCancel = new QPushButton(msg("取消"), this);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(btOk);
    row->addWidget(btCancel);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(new QLabel(msg("请指定LRC文件中，中文的格式"), this));
    whole->addWidget(frame);
    whole->addLayout(row);
    connect(btOk, &QPushButton::clicked, this, &LrcOptionForm::btOk_Click);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Centred at the size its layout gives it, not at the size it has before that.
    adjustSize();
    comFunctions::CenterForm(this);
}

void LrcOptionForm::btOk_Click() {
    const QString target = chooseExportTarget(this, msg("导出LRC到一文件"), msg("LRC文件(*.lrc)|*.lrc"));
    // Cancelling the file dialog, or keeping an existing file, leaves the options open for another
    // try.
    if (target.isEmpty()) return;
    // The last case needs no test, because one button is always checked: with neither of the first
    // two set, it is the third, giving 2.
    const int mode = rbNoChinese->isChecked() ? 0 : rbChineseSameLine->isChecked() ? 1 : 2;
    UserLessonForm* caller = m_CallingForm;
    // Closes before the export starts, so the result message appears over the lesson list and not
    // over this dialog.
    accept();
    if (caller) caller->ExportLrc(target, mode);
}

}  // namespace userlesson
