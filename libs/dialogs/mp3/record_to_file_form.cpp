/*
 * Lets the learner set up MP3 making and hands the result over through the shared Mp3Options, not
 * through the form itself. The constructor builds the controls, then the skin and radio group, and
 * last fills the controls from the stored settings. OK checks the input field by field, copies it
 * into the options and stores it for next time. Closing without an accepted OK empties the format,
 * which tells the caller that nothing was chosen. Browsing the folder tree moves the process's
 * current folder, so closing puts the first one back.
 */
#include "record_to_file_form.h"

#include <QCloseEvent>
#include <QDir>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QUrl>

#include <cmath>

#include "ansi_text.h"
#include "library_state.h"
#include "mp3_options.h"
#include "platform/paths.h"
#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"
#include "platform/utf8_text.h"
#include "settings_store.h"
#include "shared_services.h"
#include "skin_pictures.h"

namespace lexpad {
namespace {

using platform::msg;

// One check box with its label, setting key, default and the Mp3Options member it stands for. The
// member pointer lets the same loops create, load, read and save the boxes, so a new option needs
// only a row in kChecks and its member. Box names must differ, since check() finds a box by name.
struct CheckOption {
    const char* box;
    const char* label;
    const char* caption;
    const char* key;
    const char* defaultValue;
    QPoint at;
    bool Mp3Options::*option;
};

const CheckOption kChecks[] = {
    {"ckWordEnglish",
     "lbWordEnglish",
     "单词英文",
     "mp3ShowWordEnglish",
     "1",
     {60, 472},
     &Mp3Options::showWordEnglish},
    {"ckWordChinese",
     "lbWordChinese",
     "单词解释",
     "mp3ShowWordChinese",
     "0",
     {200, 472},
     &Mp3Options::showWordChinese},
    {"ckSentenceChinese",
     "lbSentenceChinese",
     "句子中文",
     "mp3ShowSentenceChinese",
     "0",
     {200, 518},
     &Mp3Options::showSentenceChinese},
    {"ckSentenceEnglish",
     "lbSentenceEnglish",
     "句子英文",
     "mp3ShowSentenceEnglish",
     "1",
     {60, 518},
     &Mp3Options::showSentenceEnglish},
    {"ckAndroidLrc",
     "lbAndroidLrc",
     "生成安卓手机同步LRC文件",
     "mp3AndroidLrc",
     "0",
     {40, 590},
     &Mp3Options::androidLrc},
    {"ckTtsChinese",
     "lbTtsChinese",
     "单词中文解释使用与解释完全一致的合成语音",
     "mp3ChineseTts",
     "0",
     {40, 544},
     &Mp3Options::chineseTts},
    {"ckNoTtsWord",
     "lbNoTtsWord",
     "不录制没有英文真人发音的单词及其句子",
     "mp3NoTtsWord",
     "0",
     {40, 567},
     &Mp3Options::noTtsWord},
    {"ckWordUppercase",
     "lbWordUppercase",
     "LRC文件中单词大写",
     "mp3WordUppercase",
     "0",
     {380, 436},
     &Mp3Options::wordUppercase},
};

const char* const kPresetNames[] = {"单词-单词解释-例句英文-例句中文", "单词-拼读-单词解释-例句英文-例句中文",
                                    "单词-单词解释-例句英文", "单词-拼读-单词解释-例句英文"};
// Runs parallel to kPresetNames: the index chosen in the combo box picks the format here, so index
// 1 gives "ACBDE". The index is also what the settings store, so changing the order changes what a
// stored choice means. The range check in the constructor has the last index, 3, written out.
const char* const kPresetFormats[] = {"ABDE", "ACBDE", "ABD", "ACBD"};

// A whole number as typed (blanks around it allowed); nothing else is one.
bool wholeNumber(const QString& text, int* value) {
    // toInt also fails for "3.5", for empty text and for numbers too large for an int, and value
    // is then 0.
    bool ok = false;
    *value = text.trimmed().toInt(&ok);
    return ok;
}

}  // namespace

// Stands in for a list of drives: "/" first, then mounted volumes that are ready and lie below the
// usual mount folders for removable media. A separate volume at /home, for example, is left out.
// The result is built anew on each call, so the check in btOkClick sees volumes mounted since the
// form opened.
QStringList DriveRoots() {
    QStringList roots{"/"};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (volume.isValid() && volume.isReady() && root != "/" &&
            (root.startsWith("/media/") || root.startsWith("/run/media/") || root.startsWith("/mnt/")))
            roots << root;
    }
    return roots;
}

TRecordToFileForm::TRecordToFileForm(QWidget* owner) : TBaseForm("TRecordToFileForm", owner) {
    // The form is deleted once it closes, so what the learner chose has to be in mp3Options() and
    // the settings by then.
    setAttribute(Qt::WA_DeleteOnClose);
    application_ = libraryState().applicationName;
    // Taken before any browsing changes the current folder. It is also the fallback when no folder
    // is selected or the stored one has gone.
    startFolder_ = QDir::currentPath();
    setWindowTitle(msg("录音文件设置"));
    resize(665, 637);
    addCaptionLabel("Label3", msg("Corvane英语"), {42, 9, 200, 16});
    addImageButton("btDlgClose", msg("退出"), msg("×"), {640, 8, 17, 17});
    addLabel("Label6", msg("录音文件设置"), {20, 42, 200, 18})->setStyleSheet("font-weight: bold;");
    addLabel("Label1", msg("请输入录音文件名（不要输后缀名）"), {40, 68, 230, 17});
    auto* fileName = new QLineEdit(this);
    fileName->setObjectName("teFileName");
    fileName->setGeometry(270, 65, 200, 22);
    addLabel("Label4", msg("每"), {40, 97, 16, 17});
    auto* num = new QLineEdit(this);
    num->setObjectName("teNum");
    num->setGeometry(58, 94, 40, 22);
    lbUnit_ = addLabel("lbUnit", msg("个句子录制成一个文件"), {102, 97, 240, 17});
    addLabel("Label5", msg("文件起始序号"), {350, 97, 90, 17});
    auto* startNo = new QLineEdit(this);
    startNo->setObjectName("teFileStartNo");
    startNo->setGeometry(440, 94, 50, 22);

    addLabel("Label2", msg("请选择要将录音文件存放在哪个文件夹"), {40, 126, 300, 17});
    drDisk_ = new QComboBox(this);
    drDisk_->setObjectName("drDisk");
    drDisk_->setGeometry(40, 146, 200, 22);
    // Filled before the signal is connected: adding the first item changes the current text, and
    // the handler below needs the tree and its model.
    drDisk_->addItems(DriveRoots());
    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setRootPath("/");
    dlDir_ = new QTreeView(this);
    dlDir_->setObjectName("dlDir");
    dlDir_->setGeometry(40, 172, 430, 130);
    dlDir_->setModel(folders_);
    // Column 0 holds the folder name; the model's other columns (size, type, date) are hidden.
    for (int column = 1; column < folders_->columnCount(); ++column) dlDir_->hideColumn(column);
    dlDir_->setHeaderHidden(true);
    // Choosing a drive makes it the root of the tree and selects it. That selection fires the
    // tree's own signal, which moves the process's current folder there too.
    connect(drDisk_, &QComboBox::currentTextChanged, this, [this](const QString& root) {
        dlDir_->setRootIndex(folders_->index(root));
        selectFolder(root);
    });
    // The folder list makes the folder it shows current, as the learner browses.
    connect(dlDir_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { QDir::setCurrent(selectedFolder()); });
    QLabel* demo =
        addLabel("lbDemo", msg("查看本软件光盘版制作的真人发音词句一体MP3+LRC样例"), {40, 306, 400, 17});
    demo->setStyleSheet("color: blue; text-decoration: underline;");
    demo->setCursor(Qt::PointingHandCursor);
    onPress(demo, [this] { lbDemoClick(); });

    addLabel("Label7", msg("语音录制格式："), {20, 326, 200, 18})->setStyleSheet("font-weight: bold;");
    rbPresetFormat_ = addRadioImage("rbPresetFormat", {40, 350, 14, 14});
    QLabel* lbPreset = addLabel("lbPresetFormat", msg("预设格式"), {58, 348, 70, 17});
    cbFormat_ = new QComboBox(this);
    cbFormat_->setObjectName("cbFormat");
    cbFormat_->setGeometry(130, 346, 260, 22);
    for (const char* name : kPresetNames) cbFormat_->addItem(msg(name));
    rbUserFormat_ = addRadioImage("rbUserFormat", {400, 350, 14, 14});
    QLabel* lbUser = addLabel("lbUserFormat", msg("自定义格式"), {418, 348, 80, 17});
    auto* format = new QLineEdit(this);
    format->setObjectName("teFormat");
    format->setGeometry(500, 346, 140, 22);
    addLabel("Label8", msg("“A”代表单词  “B”代表解释 “C”代表拼读"), {40, 372, 228, 16});
    addLabel("Label10", msg("“D”代表句子英文，“E”代表句子中文，"), {270, 372, 370, 16});
    addLabel("Label9", msg("数字代表停顿时间（单位：秒，可以是小数）"), {40, 388, 600, 16});
    addLabel("Label14",
             msg("    自定义格式中这些字母可以出现多次，就表示朗读多次，比如“AABD”就表示读两遍英文单词，"
                 "然后读一遍单词解释和例句"),
             {40, 404, 600, 32})
        ->setWordWrap(true);
    addLabel("Label15", msg("同步歌词（LRC）格式："), {20, 438, 200, 18})
        ->setStyleSheet("font-weight: bold;");
    addLabel("Label11", msg("与单词英文发音同步的LRC文字包含："), {40, 456, 300, 17});
    addLabel("Label12", msg("与句子英文发音同步的LRC文字包含："), {40, 500, 300, 17});
    for (const CheckOption& c : kChecks) {
        // The label sits 18 to the right of its box and 2 higher, so a box at (60, 472) has its
        // label at (78, 470). A press on either one toggles the box.
        SkinImage* box = addCheckImage(c.box, {c.at, QSize(14, 14)});
        QLabel* label = addLabel(c.label, msg(c.caption), {c.at + QPoint(18, -2), QSize(330, 17)});
        onPress(box, [this, box] { ToggleCheckImage(box); });
        onPress(label, [this, box] { ToggleCheckImage(box); });
    }
    QLabel* android = addLabel("lbAndroidProgram", msg("安卓手机MP3+LRC同步播放程序"), {260, 588, 220, 17});
    android->setStyleSheet("color: blue; text-decoration: underline;");
    android->setCursor(Qt::PointingHandCursor);
    onPress(android, [this] { lbAndroidProgramClick(); });
    addImageButton("btHelp", msg("帮助"), msg("帮助"), {350, 610, 75, 22});
    addImageButton("btOk", msg("确定"), msg("确定"), {440, 610, 75, 22});
    addImageButton("btCancel", msg("取消"), msg("取消"), {530, 610, 75, 22});
    finishConstruction();
    LoadFormSkin("RecordToFileForm");
    // Made only now because it joins the radio images and labels created above. The press handler
    // and the Select call further down both need it.
    radio_ = std::make_unique<CImageRadioGroup>(pictureFolder(), commonSkinFolder());
    radio_->Add(rbPresetFormat_, lbPreset);
    radio_->Add(rbUserFormat_, lbUser);
    radio_->setPressHandler([this](SkinImage* image) { selectUserFormat(image == rbUserFormat_); });
    onClick("btOk", [this] { btOkClick(); });
    onClick("btCancel", [this] { btCancelClick(); });
    onClick("btDlgClose", [this] { btCancelClick(); });
    onClick("btHelp", [] { CallHtmlHelp(0, helpPage("mp3format"), 0, 0); });

    // The stored choices; a stored value that is not a number reads as its default.
    const auto read = [this](const char* name, const std::string& defaultValue) {
        return fromAnsi(ReadMakerSetting(application_, name, defaultValue));
    };
    num->setText(read("mp3RecordFileSentenceNum", "10"));
    startNo->setText(read("mp3FileStartNo", "1"));
    const QString lastFolder = read("mp3LastTimeRecordDir", toAnsi(startFolder_));
    for (const CheckOption& c : kChecks) {
        int value = 0;
        // A stored "abc" for mp3ShowWordEnglish falls back to its default "1", so the box is
        // switched on; a stored "0" leaves it off. Toggling once to switch on relies on the boxes
        // starting out clear.
        if (!wholeNumber(read(c.key, c.defaultValue), &value)) value = QString(c.defaultValue).toInt();
        if (value != 0) ToggleCheckImage(check(c.box));
    }
    // The shared format serves as a carrier for the text field here, even when the preset style is
    // in use. OK replaces it and closing without OK empties it. The default reads the word, waits
    // half a second, reads the meaning, the spelling and the sentence, waits again and ends with
    // the Chinese.
    mp3Options().format = toAnsi(read("mp3UserFormatString", "A0.5BCD0.5E"));
    format->setText(fromAnsi(mp3Options().format));
    int preset = 1;
    // With nothing stored the choice is 1, "ACBDE". A value that is no number or lies outside 0 to
    // 3 gives 0, "ABDE", so the index stays within kPresetFormats.
    if (!wholeNumber(read("mp3PresetFmtIdx", "1"), &preset) || preset < 0 || preset > 3) preset = 0;
    cbFormat_->setCurrentIndex(preset);
    // Calls Select directly, since selectUserFormat would also move the focus into the format
    // field while the form is still being set up.
    radio_->Select(read("mp3FormatStyle", "Preset") == "User" ? rbUserFormat_ : rbPresetFormat_);
    selectFolder(QDir(lastFolder).exists() ? lastFolder : startFolder_);
}

TRecordToFileForm::~TRecordToFileForm() = default;

// Gives null for a name that no line edit has, and the callers use the result unchecked. The names
// passed must match the object names set in the constructor.
QLineEdit* TRecordToFileForm::edit(const char* name) const {
    return findChild<QLineEdit*>(name);
}

SkinImage* TRecordToFileForm::check(const char* name) const {
    return findChild<SkinImage*>(name);
}

QString TRecordToFileForm::selectedFolder() const {
    // With no current item in the tree the path is empty, and the start folder stands in for it.
    const QString path = folders_->filePath(dlDir_->currentIndex());
    return path.isEmpty() ? startFolder_ : path;
}

void TRecordToFileForm::selectFolder(const QString& folder) {
    // The path is made absolute first, as the model is rooted at "/". Setting the current index
    // then changes the process's current folder through the signal connected in the constructor.
    const QModelIndex index = folders_->index(QDir(folder).absolutePath());
    dlDir_->setCurrentIndex(index);
    dlDir_->scrollTo(index);
}

// Runs when a radio image or its label is pressed. For the user format it also selects the old
// text, so that typing replaces it.
void TRecordToFileForm::selectUserFormat(bool user) {
    radio_->Select(user ? rbUserFormat_ : rbPresetFormat_);
    if (user) {
        edit("teFormat")->setFocus();
        edit("teFormat")->selectAll();
    }
}

// Returns nothing, so that btOkClick can leave with "return refuse(...)". The form stays open with
// the focus on the field to correct.
void TRecordToFileForm::refuse(const char* message, QLineEdit* focus) {
    ShowMessageText(toAnsi(msg(message)));
    focus->setFocus();
}

// The field checks come first and stop at the first one refused, so the shared options are not
// touched until the fields have passed.
void TRecordToFileForm::btOkClick() {
    Mp3Options& o = mp3Options();
    QLineEdit* fileName = edit("teFileName");
    QLineEdit* num = edit("teNum");
    QLineEdit* startNo = edit("teFileStartNo");
    QLineEdit* format = edit("teFormat");
    const QString name = fileName->text().trimmed();
    if (name.isEmpty()) return refuse("您还没有输入文件名", fileName);
    // The name becomes part of a path, so a separator in it would lead to another folder; the
    // other characters are ones that Windows file systems do not accept.
    if (name.contains(QRegularExpression(R"([\\/:*?"<>|])")))
        return refuse("文件名里不能包含 /:*?\"<>| 这些字符", fileName);
    int words = 0, start = 0;
    // The pattern refuses signs, which toInt would take: "+5" and "-5" fail here. toInt is still
    // needed to catch digits that do not fit an int. Zero passes both and gets its own message, so
    // wordsPerFile is at least 1 from here on, as Mp3FileCount needs.
    const bool digits = QRegularExpression(R"(^\d+$)").match(num->text().trimmed()).hasMatch();
    if (!digits || !wholeNumber(num->text(), &words))
        return refuse("您还没有正确输入每个文件有多少个句子", num);
    if (words == 0) return refuse("每个文件句子数不能是 0 ", num);
    const bool user = radio_->selectedImage() == rbUserFormat_;
    if (user && format->text().trimmed().isEmpty())
        return refuse("您选择用自定义格式录音，然而没有指定自定义的格式字符串", format);
    // Unlike the number per file, the start number may be 0 or negative.
    if (!wholeNumber(startNo->text(), &start)) return refuse("文件起始序号必须是一个整数", startNo);

    // Mp3FilePaths adds its own "/", so "/home/music/" is cut to "/home/music". A lone "/" is
    // kept, which the drive root check below relies on.
    QString folder = selectedFolder();
    while (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
    o.fileName = toAnsi(name);
    o.outputFolder = toAnsi(folder);
    o.wordsPerFile = words;
    o.startNumber = start;
    // Writes each box's state into the Mp3Options member that its row points to.
    for (const CheckOption& c : kChecks) o.*(c.option) = check(c.box)->isSelected();
    if (user) {
        o.format = toAnsi(format->text().trimmed());
        WriteMakerSetting(application_, "mp3FormatStyle", "User");
        WriteMakerSetting(application_, "mp3UserFormatString", o.format);
    } else {
        // Index 2 in the combo box gives "ABD", for example. Only the style in use is saved, so
        // the stored user format survives a making with a preset.
        o.format = kPresetFormats[cbFormat_->currentIndex()];
        WriteMakerSetting(application_, "mp3FormatStyle", "Preset");
        WriteMakerSetting(application_, "mp3PresetFmtIdx", std::to_string(cbFormat_->currentIndex()));
    }
    // A drive root: "/" or a removable medium's root.
    if (DriveRoots().contains(folder) || folder == "/") {
        const int answer = platform::ui::messageBox(
            {msg("建议不要直接在根目录下制作mp3文件，而是选一个文件夹，否则可能不成功。继续吗？"),
             msg("Corvane英语"), platform::ui::MessageButtons::YesNo});
        // Anything but Yes goes back to the open form with accepted_ still false, so closing it
        // afterwards still empties the format.
        if (answer != platform::ui::kAnswerYes) return;
    }
    WriteMakerSetting(application_, "mp3LastTimeRecordDir", o.outputFolder);
    for (const CheckOption& c : kChecks) WriteMakerSetting(application_, c.key, o.*(c.option) ? "1" : "0");
    // Saved as typed, blanks included; the next opening shows the same text, and wholeNumber trims
    // it when OK is pressed.
    WriteMakerSetting(application_, "mp3RecordFileSentenceNum", toAnsi(num->text()));
    WriteMakerSetting(application_, "mp3FileStartNo", toAnsi(startNo->text()));
    // Has to be set before the form closes, or closeEvent would empty the format just chosen.
    accepted_ = true;
    done(1);
}

// Only ends the dialog; emptying the format is left to closeEvent.
void TRecordToFileForm::btCancelClick() {
    done(2);
}

void TRecordToFileForm::closeEvent(QCloseEvent* event) {
    // An empty format is the sign of a cancelled dialog. It has to be cleared here because the
    // constructor put the stored user format into it.
    if (!accepted_) mp3Options().format.clear();
    // Undoes the changes of current folder made while browsing, after OK as well as after cancel.
    // The chosen folder is passed on in outputFolder instead.
    QDir::setCurrent(startFolder_);
    TBaseForm::closeEvent(event);
}

void TRecordToFileForm::lbDemoClick() {
    // One argument: the sample folder, opened by the desktop.
    platform::ui::openDocument(platform::paths::resourcePath("mp3_sample"));
}

void TRecordToFileForm::lbAndroidProgramClick() {
    // The message announces the folder that opens next, so it has to come before the call. The
    // phone program lies in the same folder as the sample, which is why lbDemoClick serves both
    // links.
    ShowMessageText(
        toAnsi(msg("本软件自带一个能够在Android（安卓）手机上播放本软件生成的MP3+同步LRC文件的安卓程序。\n"
                   "该程序存放在安装文件夹下的 mp3_sample 文件夹下。\n"
                   "下面将打开该文件夹，请按该文件夹中的使用说明文件安装、使用该安卓程序。")));
    lbDemoClick();
}

}  // namespace lexpad
