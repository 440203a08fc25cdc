/*
 * Makes user lessons from an MP3 and a text, through two dialogs with a common base and a line
 * editor. The base gathers the two files and the lesson name and checks them before either dialog
 * goes on. The LRC dialog does its whole import in one click: it checks sound and size, makes the
 * book under another name, then installs it with its index. The article dialog makes no book; it
 * passes the paths to the calling form's HandEditLesson. The line editor takes such paths in init,
 * turns the edited lines into a book and index, and passes these on to ToEditLesson.
 */
#include "userlesson/importforms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "libs/sentencebook/index/user_lesson_index.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/ui/dialogs.h"
#include "platform/utf8_text.h"
#include "player/core/player_state.h"
#include "player/dialogs/gendigestfileform.h"
#include "player/window/handoff.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/bindings/pellowdll.h"
#include "ui/core/comfunctions.h"
#include "ui/core/settings.h"
#include "ui/core/time_text.h"
#include "userlesson/file_choice.h"
#include "userlesson/import_limits.h"
#include "userlesson/lesson_book.h"
#include "userlesson/lesson_files.h"
#include "userlesson/lesson_rules.h"
#include "userlesson/userlessonform.h"

namespace userlesson {

namespace {

using platform::msg;

// Where the MP3's sound ends as it decodes: the waveform digest that the lesson
// shows is made now, with its progress, and holds what decodes (a damaged file
// states more than it has); the stated length when no digest could be made.
int playableLengthMs(const QString& mp3, int statedMs, QWidget* parent) {
    player::PlayerState sound;
    sound.g_szMediaFile = mp3;
    sound.g_nFileType = player::kTypeMp3;
    const int digest = prepareDigestFile(sound, parent, statedMs);
    // The handle itself is not needed, so it is closed at once; the length is asked for through
    // the same PlayerState.
    if (digest > 0) bindings::hxcomm::vcDigestFile_Close(digest);
    const int decoded = digestLengthMs(sound);
    // A sound stated as 120,000 ms that decodes to 95,000 gives 95,000; a decoded length of 0
    // falls back to 120,000.
    return decoded > 0 ? std::min(decoded, statedMs) : statedMs;
}

const char* const kHeader =
    "    网上有很丰富的MP3+LRC英语资料，英文歌曲等。使用本程序，您可以将一个 MP3文件及其同步歌词文件(LRC文件)"
    "导入到本软件里，成为自建课文，以便用更强大的功能来学习。";

// The line editor reads at most this much of a line from the edit box.
constexpr int kEditLineBytes = 48992;

std::filesystem::path native(const QString& suitePath) {
    return comFunctions::NativePath(suitePath);
}

// The bytes free on the disk that holds the file's folder; -1 when unknown.
qint64 freeBytesBeside(const QString& file) {
    std::error_code failed;
    // The folder is asked about, since the book itself may not exist yet. The error_code form
    // turns a failure into -1 instead of an exception, and lrcImportRefusal skips its disk test
    // for a negative size.
    const std::filesystem::space_info space = std::filesystem::space(native(file).parent_path(), failed);
    return failed ? -1 : static_cast<qint64>(space.available);
}

void fixedDialog(QDialog* dialog, const QString& title) {
    dialog->setWindowTitle(title);
    // setWindowFlags replaces the whole set, so each wanted hint is named. It also hides a window
    // that is already shown, so call this from a constructor.
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                           Qt::WindowTitleHint);
}

QHBoxLayout* okCancelRow(QPushButton* ok, QPushButton* cancel) {
    // The row has no parent here; the addLayout call of the caller takes ownership of it.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

}  // namespace

// --- Both new-lesson dialogs ------------------------------------------------------

NewLessonDialog::NewLessonDialog(QWidget* parent, const QString& title, const QString& secondLabel,
                                 const QString& secondPreset)
    : QDialog(parent), secondPreset_(secondPreset) {
    fixedDialog(this, title);
    auto* header = new QLabel(msg(kHeader), this);
    header->setWordWrap(true);
    teMp3File = new QLineEdit(this);
    teMp3File->setObjectName("teMp3File");
    btBrowseMp3 = new QPushButton(msg("浏览"), this);
    teSecondFile = new QLineEdit(this);
    btBrowseSecond = new QPushButton(msg("浏览"), this);
    teBookName = new QLineEdit(this);
    teBookName->setObjectName("teBookName");
    btOk = new QPushButton(msg("确 定"), this);
    btCancel = new QPushButton(msg("取 消"), this);

    auto* files = new QGridLayout;
    files->addWidget(new QLabel(msg("MP3文件名："), this), 0, 0);
    files->addWidget(teMp3File, 0, 1);
    files->addWidget(btBrowseMp3, 0, 2);
    files->addWidget(new QLabel(secondLabel, this), 1, 0);
    files->addWidget(teSecondFile, 1, 1);
    files->addWidget(btBrowseSecond, 1, 2);
    files->addWidget(new QLabel(msg("导入后的课文名："), this), 2, 0);
    files->addWidget(teBookName, 2, 1);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(header);
    whole->addLayout(files);
    // An empty slot between the file fields and the buttons, which a derived dialog fills through
    // body().
    body_ = new QVBoxLayout;
    whole->addLayout(body_);
    whole->addLayout(okCancelRow(btOk, btCancel));
    resize(560, 200);

    // btOk is left unconnected here: each derived dialog connects it to its own btOk_Click,
    // because what follows the common checks differs.
    connect(btBrowseMp3, &QPushButton::clicked, this, &NewLessonDialog::btBrowseMp3_Click);
    connect(btBrowseSecond, &QPushButton::clicked, this, &NewLessonDialog::btBrowseSecond_Click);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int NewLessonDialog::message(const QString& text, bool yesNo) {
    return platform::ui::messageBox(
        text, windowTitle(), yesNo ? platform::ui::MessageButtons::YesNo : platform::ui::MessageButtons::Ok,
        this);
}

void NewLessonDialog::btBrowseMp3_Click() {
    FileRequest request;
    request.folder = GetUserSetting("LastDir", QString());
    request.preset = "*.mp3";
    const QString chosen = chooseFile(this, request);
    // A cancelled dialog gives an empty path: the MP3 field is cleared, while the second file, the
    // remembered folder and the lesson name stay as they were.
    teMp3File->setText(chosen);
    if (chosen.isEmpty()) return;
    const QString base = comFunctions::StripExtension(chosen);
    // A text with the MP3's base name fills the second field, ".lrc" before ".txt": for
    // "song.mp3", "song.lrc" wins if both exist. With neither, the field keeps what it had.
    if (QFileInfo::exists(base + ".lrc"))
        teSecondFile->setText(base + ".lrc");
    else if (QFileInfo::exists(base + ".txt"))
        teSecondFile->setText(base + ".txt");
    // Keeps the folder with its closing separator, whichever kind comes last: "D:/music/a.mp3"
    // stores "D:/music/". Without a separator, -1 + 1 = 0 characters are kept.
    SaveUserSetting("LastDir", chosen.left(std::max(chosen.lastIndexOf('/'), chosen.lastIndexOf('\\')) + 1));
    // completeBaseName drops just the last suffix, so "unit.1.mp3" proposes the lesson name
    // "unit.1".
    teBookName->setText(QFileInfo(chosen).completeBaseName());
}

void NewLessonDialog::btBrowseSecond_Click() {
    FileRequest request;
    request.folder = GetUserSetting("LastDir", QString());
    request.preset = secondPreset_;
    teSecondFile->setText(chooseFile(this, request));
}

QString NewLessonDialog::checkedLessonName() {
    // An empty result tells the caller to stop with the dialog still open: either a problem was
    // shown or the learner declined to overwrite. The paths are trimmed for the check, and the OK
    // handlers trim them again the same way, so both see equal text.
    const QString name = teBookName->text().trimmed();
    const QString problem =
        newLessonProblem(teMp3File->text().trimmed(), teSecondFile->text().trimmed(), name);
    if (!problem.isEmpty()) {
        message(problem);
        return {};
    }
    // Asked after the other checks have passed. Any answer but Yes counts as a refusal. Nothing is
    // replaced yet; a Yes just lets the caller go on.
    if (comFunctions::FileExists(userLessonBook(name)) &&
        message(msg("您指定的书原来就存在，要覆盖吗？"), true) != platform::ui::kAnswerYes)
        return {};
    return name;
}

// --- MP3 + LRC ----------------------------------------------------------------------

ImportMp3LrcForm::ImportMp3LrcForm(QWidget* parent)
    : NewLessonDialog(parent, msg("导入MP3+LRC"), msg("歌词（LRC）文件名："), "*.lrc;*.txt") {
    // Another name for the base's second field, not a second widget, so the base's browse buttons
    // and checks work on it too.
    teLrcFile = teSecondFile;
    teLrcFile->setObjectName("teLrcFile");

    auto* format = new QGroupBox(msg("LRC文件格式："), this);
    ckHasChinese = new QCheckBox(msg("LRC文件中有中文"), format);
    rbChineseSameLine = new QRadioButton(msg("中文和英文在同一行"), format);
    rbChineseSingleLine = new QRadioButton(msg("中文单独一行"), format);
    // Both radio buttons have the group box as parent, which makes them exclude each other;
    // checking one here means that one is checked from then on.
    rbChineseSameLine->setChecked(true);
    auto* btFormat = new QPushButton(msg("格式说明"), format);
    auto* formatRows = new QGridLayout(format);
    formatRows->addWidget(ckHasChinese, 0, 0);
    formatRows->addWidget(btFormat, 0, 1);
    formatRows->addWidget(rbChineseSameLine, 1, 0);
    formatRows->addWidget(rbChineseSingleLine, 1, 1);

    auto* adjust = new QGroupBox(msg("误差调整"), this);
    // Takes the member pointer by reference, so the call itself fills cbAdjustStart or
    // cbAdjustEnd. The first entry is the preset, and btOk_Click recognises it by its text.
    auto direction = [&](QComboBox*& box) {
        box = new QComboBox(adjust);
        box->addItems({msg("提前"), msg("延后")});
        box->setCurrentIndex(0);
    };
    direction(cbAdjustStart);
    direction(cbAdjustEnd);
    teStart = new QLineEdit("0", adjust);
    teEnd = new QLineEdit("0", adjust);
    auto* adjustRows = new QGridLayout(adjust);
    adjustRows->addWidget(new QLabel(msg("每个句子的起始位置"), adjust), 0, 0);
    adjustRows->addWidget(cbAdjustStart, 0, 1);
    adjustRows->addWidget(teStart, 0, 2);
    adjustRows->addWidget(new QLabel(msg("毫秒"), adjust), 0, 3);
    adjustRows->addWidget(new QLabel(msg("每个句子的终止位置"), adjust), 1, 0);
    adjustRows->addWidget(cbAdjustEnd, 1, 1);
    adjustRows->addWidget(teEnd, 1, 2);
    adjustRows->addWidget(new QLabel(msg("毫秒"), adjust), 1, 3);

    lbMp3Resource = linkLabel(msg("点击此处寻找MP3+LRC资源"), this);
    body()->addWidget(format);
    body()->addWidget(adjust);
    body()->addWidget(lbMp3Resource);
    resize(560, 380);

    // Run once by hand, because toggled fires on a change and not for the starting state: the box
    // starts unchecked, so both radio buttons start disabled.
    ckHasChinese_Click();
    connect(ckHasChinese, &QCheckBox::toggled, this, &ImportMp3LrcForm::ckHasChinese_Click);
    connect(btOk, &QPushButton::clicked, this, &ImportMp3LrcForm::btOk_Click);
    connect(lbMp3Resource, &QLabel::linkActivated, this, [] {
        const QString address = resourcePageAddress();
        if (!address.isEmpty()) comFunctions::OpenWithExplorer(address);
    });
    comFunctions::CenterForm(this);
}

void ImportMp3LrcForm::ckHasChinese_Click() {
    rbChineseSameLine->setEnabled(ckHasChinese->isChecked());
    rbChineseSingleLine->setEnabled(ckHasChinese->isChecked());
}

void ImportMp3LrcForm::btOk_Click() {
    // The order of steps protects a lesson of the same name: every check, and the making of the
    // new book, comes before installLessonFiles touches the existing files.
    const QString name = checkedLessonName();
    if (name.isEmpty()) return;
    // The direction is read from the entry's text, so this literal must stay equal to the one the
    // constructor put into the boxes.
    const int startOffset = offsetFromBox(teStart->text(), cbAdjustStart->currentText() == msg("提前"));
    const int endOffset = offsetFromBox(teEnd->text(), cbAdjustEnd->currentText() == msg("提前"));
    const QString mp3 = teMp3File->text().trimmed();
    const bool chinese = ckHasChinese->isChecked();
    // A lesson that could not be learned is no success: its sound must decode.
    const int statedMs = bindings::hxcomm::vcGetMp3FileLengthInTime(mp3).value_or(0);
    // An unreadable length became 0 above, so both it and a stated length of 0 end here.
    if (statedMs <= 0) {
        message(msg("《") + name + msg("》导入失败：文件“") + mp3 + msg("”不是能够播放的MP3文件。"));
        return;
    }
    // The book is made beside the lesson's and takes its place, with the index,
    // only when it holds a sentence with a time.
    const QString book = userLessonBook(name);
    // A lesson too large for the learner or the disk is refused before it is made:
    // the import runs while the window waits.
    const QString lrc = teLrcFile->text().trimmed();
    // For 5,000 lines the book needs 5,000 * 2,048 = 10,240,000 bytes, which must be free beside
    // it. An unreadable LRC counts as -1 and passes both limits; the import below then has to
    // report the failure.
    const QString refusal = lrcImportRefusal(countLrcRecordLines(lrc), freeBytesBeside(book));
    if (!refusal.isEmpty()) {
        message(msg("《") + name + msg("》导入失败：") + refusal);
        return;
    }
    const QString madeBook = fileBesideBook(book);
    // No name for the new book counts as a failed import, so the importer is not called. The last
    // argument is -1 just when the text has Chinese on the same line. The Chinese box is tested as
    // well, because the radio button stays checked while it is disabled.
    const int result = madeBook.isEmpty() ? -1
                                          : bindings::pellow::bcPellowBook_ImportMp3Lrc(
                                                mp3, lrc, madeBook, startOffset, endOffset, chinese ? 1 : 0,
                                                chinese && rbChineseSameLine->isChecked() ? -1 : 0)
                                                .value_or(-1);
    std::error_code ignored;
    // An import can succeed and still yield no timed English sentence. The new book is then
    // deleted and a lesson already installed under this name stays.
    if (result != -1 && !bindings::pellow::bookHasTimedEnglish(madeBook)) {
        std::filesystem::remove(native(madeBook), ignored);
        message(msg("《") + name + msg("》导入失败：歌词（LRC）文件中没有带时间的句子。"));
        return;
    }
    // The || skips the install after a failed import. Book and index go in together, so the index
    // gets the same MP3 path and Chinese setting that the import used.
    if (result == -1 || !installLessonFiles(madeBook, book, userLessonIndexFile(name),
                                            UserLessonIndex{LessonKind::Sound, mp3, chinese})) {
        // A failed import or install may leave the new book behind. Its name can be empty here,
        // hence the test; a failure to delete is ignored because the import's failure is what gets
        // reported.
        if (!madeBook.isEmpty()) std::filesystem::remove(native(madeBook), ignored);
        message(msg("《") + name + msg("》导入失败，可能是因为MP3或LRC文件不存在等原因"));
        return;
    }
    QString done = msg("《") + name + msg("》导入成功。以后通过“文件|打开自建课文”菜单就能打开进行学习。");
    // Measured after the install, since making the digest can take a while and is wasted on a
    // failed import. The result changes the message, not the lesson.
    const int soundEnd = playableLengthMs(mp3, statedMs, this);
    // Counts the sentences in the installed book that start at or after the end of the sound. They
    // stay in the lesson; the learner is just told how many there are.
    if (const int past = recordsStartingFrom(book, soundEnd); past > 0)
        done += msg("\n其中 %1 个句子在声音结束（%2）之后，学习时这些句子没有声音。")
                    .arg(past)
                    .arg(vtrmain::FormatTimeMmSs(soundEnd));
    message(done);
    accept();
}

// --- MP3 + article -------------------------------------------------------------------

ImportArticleForm::ImportArticleForm(QWidget* parent)
    : NewLessonDialog(parent, msg("手工编辑自建课文"), msg("对应的文本文件名："), "*.txt") {
    // Another name for the base's second field, as in the LRC dialog.
    teTxtFile = teSecondFile;
    teTxtFile->setObjectName("teTxtFile");
    connect(btOk, &QPushButton::clicked, this, &ImportArticleForm::btOk_Click);
    comFunctions::CenterForm(this);
}

void ImportArticleForm::btOk_Click() {
    const QString name = checkedLessonName();
    if (name.isEmpty()) return;
    const QString mp3 = teMp3File->text().trimmed();
    const QString article = teTxtFile->text().trimmed();
    // The content is thrown away; this tests that the article can be read while the dialog is
    // still open and the path can be corrected.
    if (!platform::files::readAll(native(article))) {
        message(msg("文本文件无法读取：") + article);
        return;
    }
    // The line editor must never show the lines of an earlier article.
    std::error_code ignored;
    std::filesystem::remove(native("alltmpfile/tmpimpline.txt"), ignored);
    // The caller, like both paths and the name, is held in a local before accept() closes the
    // dialog. The dialog closes first, then the caller goes on to the line editor; without a
    // caller nothing more happens.
    player::UserLessonCaller* caller = m_CallingForm;
    accept();
    if (caller) caller->HandEditLesson(mp3, article, userLessonBook(name));
}

// --- The line editor ----------------------------------------------------------------

AdjustArticleForm::AdjustArticleForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(msg("手工编辑课文"));
    auto* header = new QLabel(
        msg("编辑框中的每一行会被作为一个句子存入自建课文中，如果您觉得不合适，可以在编辑框中进行修改"),
        this);
    header->setWordWrap(true);
    ckHasChinese = new QCheckBox(msg("一行一个句子，一个句子前半部为英文，后半部为其译文"), this);
    teArticle = new QPlainTextEdit(this);
    teArticle->setObjectName("teArticle");
    // Without wrapping, each visible row is one line of the text and so one sentence, as the
    // header tells the learner.
    teArticle->setLineWrapMode(QPlainTextEdit::NoWrap);
    teArticle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    teArticle->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btOk = new QPushButton(msg("确 定"), this);
    btCancel = new QPushButton(msg("取 消"), this);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(header);
    whole->addWidget(ckHasChinese);
    whole->addWidget(teArticle, 1);
    whole->addLayout(okCancelRow(btOk, btCancel));
    resize(640, 480);
    connect(btOk, &QPushButton::clicked, this, &AdjustArticleForm::btOk_Click);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    comFunctions::CenterForm(this);
}

int AdjustArticleForm::init(const QString& sSrcTxtFile, const QString&, const QString& sMp3File,
                            const QString& sBookFile) {
    // Both paths are kept for btOk_Click, which creates the book. They are set before the article
    // is read, so they hold even if reading fails and the box stays empty.
    m_szMp3File = sMp3File;
    m_szBookFile = sBookFile;
    teArticle->clear();
    const std::optional<std::string> bytes = platform::files::readAll(native(sSrcTxtFile));
    if (!bytes) return 1;
    // The bytes are converted before the split. split returns at least one part even for an empty
    // text, so last() below is valid.
    QStringList lines = QString::fromStdString(platform::codepage::ansiToUtf8(*bytes)).split('\n');
    // What follows the final line end is no line.
    if (lines.last().isEmpty()) lines.removeLast();
    QString box;
    for (const QString& line : lines) {
        const qsizetype nul = line.indexOf(QChar(0));
        // A NUL ends its line, and the text behind it is dropped. Trimming also removes the "\r"
        // that a Windows line end leaves after the split at "\n".
        box += (nul < 0 ? line : line.left(nul)).trimmed() + '\n';
    }
    teArticle->setPlainText(box);
    return 1;
}

void AdjustArticleForm::btOk_Click() {
    QStringList lines;
    // Walks the document's blocks, which are its lines as typed, one for each sentence.
    for (QTextBlock block = teArticle->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    const QByteArray lineFile = lineFileFromLines(lines, kEditLineBytes);
    if (lineFile.isEmpty()) {
        platform::ui::messageBox(msg("没有文字内容，无法继续创建自建课文。"), windowTitle(),
                                 platform::ui::MessageButtons::Ok, this);
        return;
    }
    const bool chinese = ckHasChinese->isChecked();
    // The && chain fixes the order and stops at the first failure: the line file is written, the
    // book is converted from that file, and the index is written last, so a failed conversion gets
    // no new index. A missing result from the converter counts as -1, a failure.
    const bool made =
        platform::files::writeAtomically(native(kEditedLineFile),
                                         std::string_view(lineFile.constData(), lineFile.size())) &&
        bindings::pellow::bcPellowBook_ConvertFromLineFileEx(m_szBookFile, kEditedLineFile, chinese ? 1 : 0)
                .value_or(-1) >= 0 &&
        UserLessonIndex{LessonKind::Sound, m_szMp3File, chinese}.write(indexBesideBook(m_szBookFile));
    if (!made) {
        platform::ui::messageBox(msg("自建课文没有能够创建，请检查课文名和文件夹 booklib 是否可写。"),
                                 windowTitle(), platform::ui::MessageButtons::Ok, this);
        // The dialog stays open with the edited text, so the learner can try again.
        return;
    }
    // As in the article dialog, the caller is taken first and called once this window has closed,
    // here to open the new book for editing.
    player::UserLessonCaller* caller = m_CallingForm;
    accept();
    if (caller) caller->ToEditLesson(m_szBookFile, m_szMp3File);
}

}  // namespace userlesson
