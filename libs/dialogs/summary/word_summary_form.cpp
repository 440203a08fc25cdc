/*
 * Implements the linked playback window: it lists the words of a summary file, shows the selected
 * word with its dictionary entry and sentences, and plays them. Selecting a row leads to reading
 * its record, laying out its sentences and, if the chain is running, starting it again there. The
 * chain decides what comes next and calls back into the window for sounds, marks, ticks and button
 * states. Two players keep the chain's sounds apart from single sounds the user asks for. The
 * application name in the library state must be set before construction, since settings are read
 * under it.
 */
#include "word_summary_form.h"

#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

#include <algorithm>
#include <filesystem>

#include "ansi_text.h"
#include "browse_setting_form.h"
#include "dict/ec_dict_exports.h"
#include "library_state.h"
#include "mini_main_form.h"
#include "phonetic_text.h"
#include "platform/canvas.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/utf8_text.h"
#include "settings_store.h"
#include "shared_services.h"
#include "sibling_services.h"
#include "sound/imports.h"
#include "spelling.h"
#include "system_sound.h"
#include "word_sound.h"

namespace lexpad {
namespace {

namespace fs = std::filesystem;

// Measuring, painting and hit testing must share these flags and the two text offsets below;
// otherwise a box gets the wrong height or a click finds the wrong word.
constexpr int kEnglishFlags = kColourKeywords | kUnderlineNewWords;
constexpr platform::canvas::Bgr kDarkRed = 128;
constexpr int kTextLeft = 4;
constexpr int kTextTop = 2;
const char kWordBase[] = "alltmpfile\\tmpsummaryword";
// English sentences and Chinese readings share this base name, so one replaces the other on disk.
const char kSentenceBase[] = "alltmpfile\\tmpsentencesnd";

// The window made last; it is not owned through this pointer, and the destructor clears it only if
// it still points to that window.
TWordSummaryForm* g_window = nullptr;

using platform::msg;

std::string message(const char* text) {
    return toAnsi(QString::fromUtf8(text));
}

std::string readUser(const char* key, const char* defaultValue) {
    return ReadVbSetting(libraryState().applicationName, "User", key, defaultValue);
}

// Text that is no whole number falls back to the default, so a damaged setting does not turn into
// 0.
int readUserInt(const char* key, const char* defaultValue) {
    bool ok = false;
    const int value = QString::fromStdString(readUser(key, defaultValue)).trimmed().toInt(&ok);
    return ok ? value : QString(defaultValue).toInt();
}

// Sizes are in pixels: 14 x 96 / 72 is 18.67, rounded to 19, and 12 x 96 / 72 is 16. The same
// fonts serve for measuring, painting and hit testing.
void setupFont(platform::canvas::Canvas& canvas, bool english) {
    // Courier New 14 points and SimSun 12 points at 96 dpi.
    if (english)
        canvas.setFont("Courier New", 19, false);
    else
        canvas.setFont("SimSun", 16, false);
}

}  // namespace

// Looks a word up and copies the result out of fixed buffers. A handle below 1 and a failed search
// both give an entry with found false and empty texts, so callers need no separate test for a
// missing dictionary.
DictionaryEntry lookUpWord(int dictionary, const std::string& word) {
    DictionaryEntry entry;
    if (dictionary < 1) return entry;
    std::string buffer = word;
    // The search gets a writable buffer of at least 200 bytes that always ends in a NUL: a
    // 3-letter word gets 200 bytes, a 250-byte word 251.
    buffer.resize(std::max<std::size_t>(word.size() + 1, 200), '\0');
    if (vcEcDict_Search(dictionary, buffer.data(), 1, 0) != 1) return entry;
    std::string meaning(6001, '\0'), phonetics(6001, '\0'), headword(65, '\0');
    vcEcDict_GetMeanOrPron(dictionary, meaning.data(), phonetics.data());
    vcEcDict_GetResultWord(dictionary, headword.data());
    entry.found = true;
    // Going through c_str() cuts the text at its first NUL; assigning the string itself would keep
    // all 6001 bytes.
    entry.meaning = meaning.c_str();
    entry.phonetics = phonetics.c_str();
    entry.headword = headword.c_str();
    return entry;
}

namespace {

// Only the text is lowered, so the suffix must be given in lower case: "A.MP3" matches ".mp3".
bool endsWithIgnoringCase(const std::string& text, const char* suffix) {
    const std::string lower = platform::codepage::ansiLower(text);
    const std::string end(suffix);
    return lower.size() >= end.size() && lower.compare(lower.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// One of the ten text boxes: draws its sentence view and passes clicks on.
class SentenceBox : public QWidget {
public:
    SentenceBox(TWordSummaryForm& form, int index, bool english, QWidget* parent)
        : QWidget(parent), form_(form), index_(index), english_(english) {
        // Object names count from 1: the box with index 0 is "ImgEnglish1" or "ImgChinese1".
        setObjectName(QString(english ? "ImgEnglish%1" : "ImgChinese%1").arg(index + 1));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // A box without a sentence stays plain white.
        if (index_ >= form_.shown_) return;
        platform::canvas::PainterCanvas canvas(painter);
        setupFont(canvas, english_);
        CLongText& text = english_ ? form_.english_[index_] : form_.chinese_[index_];
        // The canvas lives only as long as this paint call, so the text holds its address just
        // while drawing and drops it afterwards.
        text.canvas = &canvas;
        text.doubleByteWidth = canvas.textWidth(message("我"));
        // These arguments must equal the ones LayoutSentenceViews() measures with, or the text no
        // longer fits the box height.
        text.Draw(false, form_.rightEdgeOf(index_), english_ ? kEnglishFlags : 0, false, kTextLeft, kTextTop,
                  kTextLeft, 0, kDarkRed, 0);
        text.canvas = nullptr;
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Presses on Chinese text do nothing; only English boxes mark a sentence, steer the chain
        // or look up a word.
        if (english_)
            form_.englishClicked(index_, event->position().toPoint(), event->button(),
                                 (event->modifiers() & Qt::AltModifier) != 0);
    }
    void mouseDoubleClickEvent(QMouseEvent*) override {
        QPointer<QWidget> self(this);
        if (english_)
            form_.englishDoubleClicked(index_);
        else
            form_.chineseDoubleClicked(index_);
    }

private:
    TWordSummaryForm& form_;
    int index_;
    bool english_;
};

// Finds the sound file on this machine, or returns an empty string.
std::string CSndSource::FindSource() const {
    if (path.empty()) return {};
    const fs::path stored = platform::paths::fromAnsi(path);
    const fs::path name = stored.filename();
    std::error_code error;
    // The stored path is tried first, then the bare file name in the current folder, then the same
    // name in "SndFiles". The last two depend on the current folder, which is why the export puts
    // it back after its file dialog.
    for (const fs::path& candidate : {stored, name, fs::path("SndFiles") / name}) {
        const fs::path found = platform::paths::findCaseInsensitive(candidate);
        if (fs::is_regular_file(found, error)) return found.string();
    }
    return {};
}

// Cuts the sentence's span out of its sound file and plays it. False means that no source file was
// found, which tells the caller to fall back to speech.
bool CSndSource::ExtractAndPlay(MediaControl* player, const std::string& basePath) const {
    // The player is stopped before the old files are removed, since it may still be playing one of
    // them.
    StopMediaPlayer(player);
    const std::string wav = platform::paths::fromAnsi(basePath + ".wav").string();
    std::error_code error;
    fs::remove(wav, error);
    fs::remove(platform::paths::fromAnsi(basePath + ".mp3"), error);
    fs::create_directories(fs::path(wav).parent_path(), error);
    const std::string source = FindSource();
    if (source.empty()) return false;
    bool cut = false;
    if (endsWithIgnoringCase(source, ".mp3")) {
        // The two cutters report success differently: this one with 0, the wave one with 1.
        cut = vcExtractMp3ToWav(source.c_str(), wav.c_str(), start, end, 0) == 0;
    } else if (endsWithIgnoringCase(source, ".wav")) {
        char buffer[5120];
        cut = vcExtractWaveSeg(source.c_str(), wav.c_str(), start, end, buffer, 4096) == 1;
    }
    // The cut counts only if the file is really there. If not, a player gets the source file with
    // its start and end times instead.
    cut = cut && fs::is_regular_file(wav, error);
    if (player) {
        if (cut)
            player->playFile(QString::fromStdString(wav));
        else
            player->playSpan(QString::fromStdString(source), start, end);
    } else if (cut) {
        sndPlaySound(QString::fromStdString(wav), kSoundAsync);
    }
    return true;
}

TWordSummaryForm* wordSummaryWindow() {
    return g_window;
}

TWordSummaryForm::TWordSummaryForm() : TBaseForm("TWordSummaryForm") {
    g_window = this;
    setWindowTitle(msg("词句联动"));
    resize(800, 600);
    buildControls();
    finishConstruction();
    LoadFormSkin("WordSummaryForm");

    // The host program's folder: MP3 making finds its letter sounds there.
    std::error_code error;
    currentFolder_ = fs::current_path(error).string();
    // The host asks afterwards whether a sentence record changed: none has yet.
    libraryState().sentenceChanged = false;
    // Has to equal kTickMs, because the chain adds that amount per tick and does not measure time
    // itself.
    timerBrowse_.setInterval(SummaryChain::kTickMs);
    connect(&timerBrowse_, &QTimer::timeout, this, [this] { chain_.tick(); });
    // Each player reports to its own handler, so the end of a single sound cannot move the chain
    // on.
    mciAuto_.setOnEnded([this](bool success) { chain_.soundEnded(success); });
    mciPlayer_.setOnEnded([this](bool success) { singleSoundEnded(success); });
    readSettings();
    LoadReadTimes();
    // The chain starts out idle and reports only changes of state, so the first look of the
    // buttons has to be set here.
    showChainState(kChainIdle);
}

TWordSummaryForm::~TWordSummaryForm() {
    // The handlers point into this window and are removed first, so that a late sound end does not
    // reach a half-destroyed object.
    mciAuto_.setOnEnded(nullptr);
    mciPlayer_.setOnEnded(nullptr);
    // Closes the dictionary only if closeEvent() has not done so; that one leaves the handle at
    // -1.
    if (dictionary_ > 0) vcEcDict_Close(dictionary_);
    if (g_window == this) g_window = nullptr;
}

void TWordSummaryForm::buildControls() {
    addCaptionLabel("lbCaption", msg("词句联动"), {42, 9, 200, 16});
    addImageButton("btWinHelp", msg("帮助"), "?", {745, 8, 17, 17});
    addImageButton("btWinClose", msg("退出"), msg("×"), {770, 8, 17, 17});

    addLabel("Label1", msg("查找:"), {11, 143, 36, 17});
    teWord_ = new QLineEdit(this);
    teWord_->setObjectName("teWord");
    teWord_->setGeometry(48, 140, 135, 21);
    // textEdited comes from typing only, so text set by code starts no search.
    connect(teWord_, &QLineEdit::textEdited, this, [this] { teWordChange(); });
    connect(teWord_, &QLineEdit::returnPressed, this, [this] { teWordEnter(); });
    ckSort_ = addCheckImage("ckSort", {11, 120, 14, 14});
    QLabel* lbSort = addLabel("lbSort", msg("按字母排序"), {28, 118, 70, 17});
    ckAutoSearch_ = addCheckImage("ckAutoSearch", {100, 120, 14, 14});
    QLabel* lbAutoSearch = addLabel("lbAutoSearch", msg("边输边查"), {117, 118, 66, 17});
    // The caption label acts like its check image, so a press on either gives the same result.
    onPress(ckSort_, [this] { ckSortMouseDown(); });
    onPress(lbSort, [this] { ckSortMouseDown(); });
    onPress(ckAutoSearch_, [this] { ToggleCheckImage(ckAutoSearch_); });
    onPress(lbAutoSearch, [this] { ToggleCheckImage(ckAutoSearch_); });

    lvWord_ = new QTreeWidget(this);
    lvWord_->setObjectName("lvWord");
    lvWord_->setGeometry(11, 168, 172, 329);
    lvWord_->setHeaderLabels({msg("单词"), msg("序号")});
    lvWord_->setColumnWidth(0, 125);
    lvWord_->setColumnWidth(1, 43);
    lvWord_->setRootIsDecorated(false);
    lvWord_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvWord_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvWord_->setStyleSheet("QTreeView::item { border-bottom: 1px solid #d0d0d0; }");
    // Covers changes made by code as well as by the user; selectNextWord() relies on this to
    // restart the chain. Code that does not want it blocks the list's signals.
    connect(lvWord_, &QTreeWidget::currentItemChanged, this, [this] { selectionChanged(); });

    lbWord_ = addLabel("lbWord", QString(), {211, 87, 200, 24});
    lbWord_->setStyleSheet("font-size: 20px; font-weight: bold;");
    lbPron_ = addLabel("lbPron", QString(), {420, 90, 260, 20});
    lbPron_->setFont(phoneticFont(15, true));
    lbMean_ = addLabel("lbMean", QString(), {211, 118, 470, 56});
    lbMean_->setWordWrap(true);
    lbMean_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    addImageButton("btSound", msg("单词发音"), msg("♪"), {693, 99, 26, 26});
    addImageButton("btDigest", msg("摘录单词到《Tamrik》笔记本"), msg("摘"), {724, 99, 26, 26});
    addImageButton("btSearch", msg("在其他软件中查找单词用法"), msg("查"), {755, 99, 26, 26});

    pnBigBack_ = new QWidget(this);
    pnBigBack_->setObjectName("pnBigBack");
    pnBigBack_->setGeometry(201, 182, 562, 308);
    pnBigBack_->setAutoFillBackground(true);
    QPalette white = pnBigBack_->palette();
    white.setColor(QPalette::Window, Qt::white);
    pnBigBack_->setPalette(white);
    pnBackground_ = new QWidget(pnBigBack_);
    pnBackground_->setObjectName("pnBackground");
    pnBackground_->setGeometry(0, 0, 562, 308);
    // All boxes are made once and used again for each word; the layout shows those in use and
    // hides the rest.
    for (int i = 0; i < kMaxShown; ++i) {
        englishBoxes_[i] = new SentenceBox(*this, i, true, pnBackground_);
        chineseBoxes_[i] = new SentenceBox(*this, i, false, pnBackground_);
    }
    spCurSentence_ = new QWidget(pnBackground_);
    spCurSentence_->setObjectName("spCurSentence");
    spCurSentence_->setStyleSheet("background: lime;");
    spCurSentence_->setGeometry(0, 0, 562, 1);
    vsScroll_ = new QScrollBar(Qt::Vertical, this);
    vsScroll_->setObjectName("vsScroll");
    vsScroll_->setGeometry(763, 182, 17, 308);
    vsScroll_->hide();
    connect(vsScroll_, &QScrollBar::valueChanged, this, [this](int value) { scrollTo(value); });

    addImageButton("btExport", msg("单词导出到文本文件"), msg("导"), {30, 509, 26, 26});
    addImageButton("btDelete", msg("删除选中的单词"), msg("删"), {62, 509, 26, 26});
    addImageButton("btPlay", msg("联动播放"), msg("▶"), {206, 507, 30, 30});
    addImageButton("btPause", msg("暂停/继续"), msg("❚❚"), {241, 507, 30, 30});
    addImageButton("btStop", msg("停止播放"), msg("■"), {276, 507, 30, 30});
    addImageButton("btMp3", msg("录制MP3"), "MP3", {311, 507, 40, 30});
    ckReadChinese_ = addCheckImage("ckReadChinese", {365, 521, 14, 14});
    QLabel* lbReadChinese = addLabel("lbReadChinese", msg("朗读中文"), {382, 519, 60, 17});
    // The toggle returns the new state, which goes straight to the chain and so applies from the
    // next sentence end, even in the middle of playing.
    onPress(ckReadChinese_, [this] { chain_.settings.readChinese = ToggleCheckImage(ckReadChinese_); });
    onPress(lbReadChinese, [this] { chain_.settings.readChinese = ToggleCheckImage(ckReadChinese_); });

    const auto panel = [this](const char* name, const char* caption, int x) {
        addLabel(QString(name) == "pnWordTimes"       ? "lbSpeed"
                 : QString(name) == "pnSentenceTimes" ? "Label3"
                                                      : "Label2",
                 msg(caption), {x, 519, 56, 17});
        QLabel* box = addLabel(name, QString(), {x + 58, 516, 50, 22});
        box->setFrameShape(QFrame::Panel);
        box->setFrameShadow(QFrame::Sunken);
        box->setAlignment(Qt::AlignCenter);
        box->setCursor(Qt::PointingHandCursor);
        box->setStyleSheet("background: white;");
        return box;
    };
    pnWordTimes_ = panel("pnWordTimes", "单词朗读", 455);
    pnSentenceTimes_ = panel("pnSentenceTimes", "句子朗读", 570);
    pnSentenceInterval_ = panel("pnSentenceInterval", "句间间隔", 685);
    popTimes_ = new QMenu(this);
    popTimes_->setObjectName("popTimes");
    // One menu serves both counts; timesForWord_ tells timesChosen() which of them the number
    // belongs to, so it is set before the menu opens.
    for (int n = 0; n <= 5; ++n) {
        QAction* item = popTimes_->addAction(QString::number(n), this, [this, n] { timesChosen(n); });
        item->setObjectName(QString("muTime%1").arg(n));
    }
    onPress(pnWordTimes_, [this] {
        timesForWord_ = true;
        // The menu offers no 0 for the word; for sentences it is visible and means that they are
        // skipped.
        popTimes_->findChild<QAction*>("muTime0")->setVisible(false);
        popTimes_->popup(QCursor::pos());
    });
    onPress(pnSentenceTimes_, [this] {
        timesForWord_ = false;
        popTimes_->findChild<QAction*>("muTime0")->setVisible(true);
        popTimes_->popup(QCursor::pos());
    });
    onPress(pnSentenceInterval_, [this] { pnSentenceIntervalMouseDown(); });

    lbBrowsingStatus_ = addLabel("lbBrowsingStatus", QString(), {211, 547, 80, 17});
    prStay_ = new QProgressBar(this);
    prStay_->setObjectName("prStay");
    prStay_->setGeometry(300, 547, 300, 14);
    prStay_->setRange(0, 100);
    prStay_->setTextVisible(false);

    popSearch_ = new QMenu(this);
    const char* items[] = {"在《CorvaneDalmere》中查单词", "在《Pellow》中查单词例句",
                           "在《CorvaneMirelle》中查单词用法", "在《CorvaneSorvel》中查发音相近词"};
    const char* names[] = {"muSearchCvndict", "muSearchPellow", "muSearchMirelle", "muSearchSorvik"};
    // The position of an entry is what searchItem() receives, so the order of texts, names and
    // cases must stay the same.
    for (int i = 0; i < 4; ++i)
        popSearch_->addAction(msg(items[i]), this, [this, i] { searchItem(i); })->setObjectName(names[i]);

    onClick("btWinClose", [this] { close(); });
    onClick("btWinHelp", [this] { btWinHelpClick(); });
    onClick("btPlay", [this] { btPlayClick(); });
    onClick("btPause", [this] { btPauseClick(); });
    onClick("btStop", [this] { btStopClick(); });
    onClick("btSound", [this] { btSoundClick(); });
    onClick("btDelete", [this] { btDeleteClick(); });
    onClick("btExport", [this] { btExportClick(); });
    onClick("btDigest", [this] { btDigestClick(); });
    onClick("btSearch", [this] { popSearch_->popup(QCursor::pos()); });
    onClick("btMp3", [this] { btMp3Click(); });
}

void TWordSummaryForm::readSettings() {
    ChainSettings& s = chain_.settings;
    // Any stored value other than 2 counts as the fixed pause.
    s.intervalMode = readUserInt("SummaryIntervalMode", "1") == 2 ? 2 : 1;
    s.fixedMs = readUserInt("SummaryIntervalInSecond", "5000");
    // The multiple is stored in halves: the default "4" gives 2.0, and "3" would give 1.5.
    s.multiple = readUserInt("SummaryIntervalInTimes", "4") * 0.5;
    // Hands a fixed pause over to the chain's current pause length, which the loaded settings
    // alone do not change.
    chain_.pauseChanged();
    showInterval();
}

void TWordSummaryForm::showInterval() {
    const ChainSettings& s = chain_.settings;
    // 5000 ms shows as 5 seconds and 2500 ms as 2.5.
    pnSentenceInterval_->setText(s.intervalMode == 1 ? QString::number(s.fixedMs / 1000.0) + msg("秒")
                                                     : QString::number(s.multiple) + msg("倍"));
}

void TWordSummaryForm::LoadReadTimes() {
    chain_.settings.wordTimes = readUserInt("SummaryWordReadTimes", "1");
    chain_.settings.sentenceTimes = readUserInt("SummarySentenceReadTimes", "1");
    pnWordTimes_->setText(QString::number(chain_.settings.wordTimes) + msg("次"));
    pnSentenceTimes_->setText(QString::number(chain_.settings.sentenceTimes) + msg("次"));
}

int TWordSummaryForm::OpenSummaryDictionary(const std::string& indexPath, const std::string& dataPath) {
    dictionary_ = vcEcDict_Open(indexPath.c_str(), dataPath.c_str(), nullptr);
    if (dictionary_ < 1) {
        // Failure leaves a handle that lookUpWord() treats as nothing found, so the window still
        // works without a dictionary.
        dictionary_ = -1;
        ShowMessageText(message("词典文件打开错误，将查不到单词解释，音标"));
        return -1;
    }
    return 1;
}

int TWordSummaryForm::LoadSummaryFile(const std::string& indexPath, const std::string& dataPath) {
    if (!summary_.Open(indexPath, dataPath)) return -1;
    for (int n = 0; n < summary_.WordCount(); ++n) {
        std::string word;
        summary_.ReadRecordByNo(n, &word, nullptr);
        // The second column keeps the record number plus one. It is the row's only link to its
        // record and stays right when rows are sorted or deleted.
        auto* item = new QTreeWidgetItem(lvWord_, {fromAnsi(word), QString::number(n + 1)});
        item->setTextAlignment(1, Qt::AlignRight);
    }
    // A summary without words is not an error: the window opens empty and no chain starts.
    if (lvWord_->topLevelItemCount() == 0) return 0;
    // The chain begins as soon as the window opens.
    const QSignalBlocker quiet(lvWord_);
    lvWord_->setCurrentItem(lvWord_->topLevelItem(0));
    // The list's signals are blocked here, so the word has to be shown by hand before playing
    // starts.
    ShowSummaryWord();
    btPlayClick();
    return 0;
}

// Goes from a row to the word as the file holds it, which may differ from the headword on show; a
// row that does not exist gives an empty string.
std::string TWordSummaryForm::recordWordOf(int item) const {
    std::string word;
    if (QTreeWidgetItem* it = lvWord_->topLevelItem(item))
        summary_.ReadRecordByNo(it->text(1).toInt() - 1, &word, nullptr);
    return word;
}

// Fills the window from the selected row: record, dictionary entry, then sentences. Playing reads
// the label, texts and sources set here, so this must run before the chain starts on a word.
void TWordSummaryForm::ShowSummaryWord() {
    QTreeWidgetItem* item = lvWord_->currentItem();
    if (!item) return;
    std::string word, extra;
    summary_.ReadRecordByNo(item->text(1).toInt() - 1, &word, &extra);
    chain_.wordShown();
    const DictionaryEntry entry = lookUpWord(dictionary_, word);
    if (entry.found) {
        lbWord_->setText(fromAnsi(entry.headword));
        // Colour tells the user that the dictionary answered with another form, such as "go" for
        // "went"; a difference in letter case alone stays black.
        const bool differs =
            platform::codepage::ansiLower(entry.headword) != platform::codepage::ansiLower(word);
        lbWord_->setStyleSheet(
            QString("font-size: 20px; font-weight: bold; color: %1;").arg(differs ? "#800000" : "black"));
        showPhonetic(lbPron_, entry.phonetics);
        lbMean_->setText(fromAnsi(entry.meaning));
    } else {
        lbWord_->setText(fromAnsi(word));
        lbWord_->setStyleSheet("font-size: 20px; font-weight: bold; color: black;");
        showPhonetic(lbPron_, "");
        lbMean_->clear();
    }
    lbWord_->adjustSize();
    // The label must have its final width first. Qt's right() is one less than the true edge: at
    // left 211 with width 80 it gives 290, so the phonetics start at 307, 16 pixels after the
    // word.
    lbPron_->move(lbWord_->geometry().right() + 1 + 16, lbPron_->y());

    const std::vector<SummarySentence> sentences = parseSentenceBlocks(extra, kMaxShown);
    shown_ = static_cast<int>(sentences.size());
    // Goes through all slots, not just the filled ones, so that no text or sound of the previous
    // word stays behind.
    for (int i = 0; i < kMaxShown; ++i) {
        const bool has = i < shown_;
        english_[i].text = has ? sentences[i].english : std::string();
        chinese_[i].text = has ? sentences[i].chinese : std::string();
        sources_[i] =
            has ? CSndSource{sentences[i].soundPath, sentences[i].start, sentences[i].end} : CSndSource{};
    }
    // Layout comes before marking, because the mark is placed by the geometry of the English box.
    LayoutSentenceViews();
    MarkCurrentSentence(0);
}

int TWordSummaryForm::rightEdgeOf(int box) const {
    const QFontMetrics metrics(QFont("Courier New"));
    (void)box;
    // Leaves room for one "M" and 4 pixels at the right. All boxes get the same edge, and every
    // measuring, drawing and hit test call must use it.
    return pnBigBack_->width() - metrics.horizontalAdvance('M') - 4;
}

void TWordSummaryForm::LayoutSentenceViews() {
    pnBackground_->move(0, 0);
    {
        // The panel is already back at the top, so the scroll bar follows without sending its
        // signal.
        const QSignalBlocker quiet(vsScroll_);
        vsScroll_->setValue(0);
    }
    // Only a surface to measure on: Draw() returns the height it needs, and nothing of this image
    // is shown.
    QImage scratch(8, 8, QImage::Format_RGB32);
    QPainter painter(&scratch);
    platform::canvas::PainterCanvas canvas(painter);
    int y = 10;
    int bottom = 0;
    for (int i = 0; i < kMaxShown; ++i) {
        if (i >= shown_) {
            englishBoxes_[i]->hide();
            chineseBoxes_[i]->hide();
            continue;
        }
        for (const bool english : {true, false}) {
            CLongText& text = english ? english_[i] : chinese_[i];
            setupFont(canvas, english);
            text.canvas = &canvas;
            text.doubleByteWidth = canvas.textWidth(message("我"));
            const int height = text.Draw(false, rightEdgeOf(i), english ? kEnglishFlags : 0, false, kTextLeft,
                                         kTextTop, kTextLeft, 0, kDarkRed, 0);
            text.canvas = nullptr;
            // Style and colour go back to plain so that nothing set while drawing one text carries
            // over to the next.
            canvas.setFontStyle(0);
            canvas.setTextColour(0);
            SentenceBox* box = english ? englishBoxes_[i] : chineseBoxes_[i];
            box->setGeometry(0, y, pnBigBack_->width(), height);
            box->show();
            // An English box of height 40 at y 10 ends at 49 and the Chinese one starts at 55; the
            // marker line at 50 fits into that gap.
            y += height + (english ? 5 : 4);
            bottom = box->geometry().bottom() + 1;
        }
    }
    pnBackground_->resize(pnBigBack_->width(), std::max(bottom + 3, 1));
    const int overflow = pnBackground_->height() - pnBigBack_->height();
    if (overflow > 0) {
        // One step moves 30 pixels, and the extra step covers the remainder: with 112 pixels too
        // many the range ends at 4, which is 120 pixels and reaches the bottom.
        vsScroll_->setRange(0, overflow / 30 + 1);
        vsScroll_->setSingleStep(1);
        vsScroll_->setPageStep(2);
        vsScroll_->show();
    } else {
        vsScroll_->hide();
    }
    for (int i = 0; i < shown_; ++i) {
        englishBoxes_[i]->update();
        chineseBoxes_[i]->update();
    }
}

void TWordSummaryForm::scrollTo(int position) {
    pnBackground_->move(0, -30 * position);
}

void TWordSummaryForm::wheelEvent(QWheelEvent* event) {
    if (!vsScroll_->isVisible()) return;
    const int delta = event->angleDelta().y();
    // Each wheel event moves one step, whatever its size. Changing the bar's value moves the panel
    // through scrollTo().
    if (delta < 0 && vsScroll_->value() < vsScroll_->maximum()) vsScroll_->setValue(vsScroll_->value() + 1);
    if (delta > 0 && vsScroll_->value() > vsScroll_->minimum()) vsScroll_->setValue(vsScroll_->value() - 1);
}

void TWordSummaryForm::MarkCurrentSentence(int n) {
    // The chain also marks the position after the last sentence before it goes to the next word;
    // that call changes nothing here.
    if (n < 0 || n >= shown_) return;
    current_ = n;
    const QRect box = englishBoxes_[n]->geometry();
    spCurSentence_->setGeometry(box.left(), box.bottom() + 1, box.width(), 1);
    spCurSentence_->raise();
}

// --- the chain's window side

void TWordSummaryForm::wait(int ms) {
    // Events are handled during the wait, so a click or a close can change the chain before this
    // returns.
    WaitPumping(ms);
}

void TWordSummaryForm::setTicking(bool on) {
    ticking_ = on;
    // A ticker that has been set takes the place of the timer; the flag is kept in both cases.
    if (ticker_) {
        ticker_(on);
        return;
    }
    if (on)
        timerBrowse_.start();
    else
        timerBrowse_.stop();
}

void TWordSummaryForm::enableButton(const char* name, bool enabled) {
    // A name without a matching button is passed over.
    if (auto* button = findChild<SkinImage*>(name)) buttonGroup().SetButtonEnabled(button, enabled);
}

// Word and sentence states give the same picture here, which is what allows the chain to leave out
// the report when it changes between them.
void TWordSummaryForm::showChainState(int state) {
    const bool idle = state == kChainIdle;
    enableButton("btPlay", idle || state == kChainPaused);
    enableButton("btPause", state == kChainWord || state == kChainSentence);
    enableButton("btStop", !idle);
    enableButton("btDelete", idle);
    enableButton("btSound", idle);
    enableButton("btExport", idle);
    lbBrowsingStatus_->setText(state == kChainPaused ? msg("暂停状态") : msg("正在联动"));
    lbBrowsingStatus_->setVisible(!idle);
    prStay_->setVisible(!idle);
    teWord_->setEnabled(idle);
    lvWord_->setEnabled(idle);
}

// Sets the controls for a single sound: 1 while one plays, 0 afterwards. While it plays, the list,
// the search field and the play button are locked, so the chain cannot be started from them.
void TWordSummaryForm::SetSingleSoundState(int state) {
    if (state == singleSound_) return;
    singleSound_ = state;
    const bool idle = state == 0;
    enableButton("btPlay", idle);
    enableButton("btPause", false);
    enableButton("btStop", !idle);
    enableButton("btDelete", idle);
    enableButton("btSound", idle);
    if (!idle) lbBrowsingStatus_->hide();
    prStay_->hide();
    teWord_->setEnabled(idle);
    lvWord_->setEnabled(idle);
}

void TWordSummaryForm::singleSoundEnded(bool success) {
    if (!success) return;
    SetSingleSoundState(0);
    StopMediaPlayer(&mciPlayer_);
}

void TWordSummaryForm::recordStartWord() {
    startWord_ = lvWord_->indexOfTopLevelItem(lvWord_->currentItem());
}

bool TWordSummaryForm::selectNextWord() {
    const int index = lvWord_->indexOfTopLevelItem(lvWord_->currentItem());
    // On the last row nothing is selected and false ends the chain.
    if (index + 1 >= lvWord_->topLevelItemCount()) return false;
    lvWord_->setCurrentItem(lvWord_->topLevelItem(index + 1));  // restarts the chain there
    return true;
}

void TWordSummaryForm::chainFinished() {
    if (QTreeWidgetItem* start = lvWord_->topLevelItem(startWord_)) lvWord_->setCurrentItem(start);
    ShowMessageText(message("词句联动结束。您可以点“联动播放”按钮再来一次"));
}

void TWordSummaryForm::selectionChanged() {
    if (!lvWord_->currentItem()) return;
    if (!chain_.idle()) {
        // Stopping first makes the chain idle, so play() begins with the new word's sound and does
        // not resume an earlier pause. The row is read between the two calls, because play()
        // speaks the word on the label.
        chain_.stop();
        ShowSummaryWord();
        chain_.play();
    } else {
        ShowSummaryWord();
    }
}

void TWordSummaryForm::playBlank(MediaControl& player) {
    // Stands in for a sound that could not be made, so that the player still has something to end
    // and the chain gets its event.
    PlaySoundFile(platform::paths::resourcePath("blank.wav").string(), &player, 0);
}

void TWordSummaryForm::playWordOn(MediaControl& player, const std::string& word) {
    platform::ui::BusyCursor busy;
    if (PlayWordSound(word, libraryState().soundCentre, &player, kWordBase, 0) == -1) playBlank(player);
}

void TWordSummaryForm::playWordSound() {
    // Speaks the word on the label, which is the dictionary's headword when one was found.
    playWordOn(mciAuto_, toAnsi(lbWord_->text()));
}

void TWordSummaryForm::playSentenceOn(MediaControl& player, int sentence) {
    if (sentence < 0 || sentence >= shown_) return;
    // The recording comes first; speech is made from the text only if no source file exists, and
    // the blank sound is the last resort.
    if (sources_[sentence].ExtractAndPlay(&player, kSentenceBase)) return;
    if (PlayTextSound(english_[sentence].text, libraryState().soundCentre, &player, kSentenceBase, 2) == -1)
        playBlank(player);
}

void TWordSummaryForm::playChineseOn(MediaControl& player, int sentence) {
    if (sentence < 0 || sentence >= shown_) return;
    std::string both = english_[sentence].text;
    // The NUL becomes part of the string and separates the two languages, as kind 3 of
    // PlayTextSound() expects.
    both += '\0';
    both += chinese_[sentence].text;
    if (PlayTextSound(both, libraryState().soundCentre, &player, kSentenceBase, 3) == -1) playBlank(player);
}

// --- handlers

void TWordSummaryForm::btStopClick() {
    // One button stops either kind of playing. A single sound and the chain are not started
    // together, so handling the first is enough.
    if (singleSound_ == 1) {
        StopMediaPlayer(&mciPlayer_);
        SetSingleSoundState(0);
        return;
    }
    chain_.stop();
}

void TWordSummaryForm::btSoundClick() {
    if (!chain_.idle()) {
        ShowMessageText(message("正在联动播放的时候不能听单独听单词发音"));
        return;
    }
    // The state is set before playing: if the sound ends at once, its handler can put the controls
    // back without being overruled.
    SetSingleSoundState(1);
    playWordOn(mciPlayer_, toAnsi(lbWord_->text()));
}

// Handles a press on an English sentence. The plain left button marks it and moves a running chain
// there, Alt with the left button speaks the word under the mouse, and any other button opens the
// pop-up dictionary on that word.
void TWordSummaryForm::englishClicked(int box, QPoint at, Qt::MouseButton button, bool alt) {
    MarkCurrentSentence(box);
    if (button == Qt::LeftButton && !alt) {
        chain_.clickSentence(box);
        return;
    }
    if (box >= shown_) return;
    QImage scratch(8, 8, QImage::Format_RGB32);
    QPainter painter(&scratch);
    platform::canvas::PainterCanvas canvas(painter);
    setupFont(canvas, true);
    CLongText& text = english_[box];
    text.canvas = &canvas;
    int left = 0, top = 0, width = 0, height = 0;
    // Takes the same edge, flags and offsets as painting, so that the position clicked matches the
    // word drawn there.
    const int hit = text.HitTestWord(at.x(), at.y(), rightEdgeOf(box), kEnglishFlags, kTextLeft, kTextTop,
                                     kTextLeft, 0, &left, &top, &width, &height);
    text.canvas = nullptr;
    if (hit == -1) return;
    // The result packs two numbers, the word's start in the high 16 bits and its length in the low
    // 16: 0x00050004 is 4 bytes from position 5. -1 means that no word was hit.
    const std::string word = text.text.substr(hit >> 16, hit & 0xFFFF);
    if (button == Qt::LeftButton) {  // with Alt: the word's sound
        if (!chain_.idle()) {
            ShowMessageText(message("正在联动播放的时候不能听单独听单词发音"));
            return;
        }
        SetSingleSoundState(1);
        playWordOn(mciPlayer_, word);
        return;
    }
    // Any other button: the pop-up dictionary on the word.
    DictionaryEntry entry;
    {
        platform::ui::BusyCursor busy;
        entry = lookUpWord(dictionary_, word);
    }
    auto* popup = new TMiniMainForm();
    // The pop-up deletes itself on closing, so no pointer to it is kept.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setHostWindow(0);
    // Without an entry the clicked word itself is shown, with empty phonetics and meaning.
    popup->setCurrentWord(entry.found ? entry.headword : word);
    popup->setPhonetics(entry.phonetics);
    popup->setDictionaryMeaning(entry.meaning);
    popup->setOwnMeaning("");
    popup->setDictionaryHandle(dictionary_);
    for (const char* name : {"btSaveWord", "btSaveMean"})
        if (auto* button = popup->findChild<QWidget*>(name)) button->setEnabled(false);
    for (const char* name : {"rbDict", "lbDict", "rbContext", "lbContext"})
        if (auto* control = popup->findChild<QWidget*>(name)) control->hide();
    // The hit test works inside the box, while the pop-up is placed by screen coordinates.
    const QPoint topLeft = englishBoxes_[box]->mapToGlobal(QPoint(left, top));
    popup->setWordRect(QRect(topLeft, QSize(width, height)));
    // The pop-up speaks the word itself only while the chain leaves the sound free.
    popup->showModalAtWord(chain_.idle());
}

void TWordSummaryForm::englishDoubleClicked(int box) {
    // Double clicks play only while the chain is idle.
    if (box >= shown_ || !chain_.idle()) return;
    SetSingleSoundState(1);
    playSentenceOn(mciPlayer_, box);
}

void TWordSummaryForm::chineseDoubleClicked(int box) {
    if (box >= shown_ || !chain_.idle()) return;
    SetSingleSoundState(1);
    playChineseOn(mciPlayer_, box);
}

void TWordSummaryForm::ckSortMouseDown() {
    if (!chain_.idle()) {
        ShowMessageText(message("正在联动播放的时候不能排序"));
        return;
    }
    const bool alphabetical = ToggleCheckImage(ckSort_);
    // Remembered before the rows are taken out, because the list loses its selection on the way.
    QTreeWidgetItem* current = lvWord_->currentItem();
    std::vector<QTreeWidgetItem*> items;
    while (lvWord_->topLevelItemCount() > 0) items.push_back(lvWord_->takeTopLevelItem(0));
    // The record number is compared as a number, so 10 follows 9, and switching the sort off
    // brings back the file order. Words equal apart from case keep their order.
    std::stable_sort(items.begin(), items.end(), [alphabetical](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        if (alphabetical) return a->text(0).compare(b->text(0), Qt::CaseInsensitive) < 0;
        return a->text(1).toInt() < b->text(1).toInt();
    });
    // Selecting the remembered row again must not show its word a second time.
    const QSignalBlocker quiet(lvWord_);
    for (QTreeWidgetItem* item : items) lvWord_->addTopLevelItem(item);
    lvWord_->setCurrentItem(current);
    // The search position is a row number and means nothing after a new order.
    findStart_ = 0;
}

void TWordSummaryForm::teWordChange() {
    if (!chain_.idle() || !ckAutoSearch_->isSelected()) return;
    const QString typed = teWord_->text();
    if (typed.isEmpty()) return;
    // The first letter starts a new search from the top; further letters go on from the last
    // match. If "a" first matched row 12, no earlier row can match "ap".
    if (typed.size() == 1) findStart_ = 0;
    for (int i = findStart_; i < lvWord_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvWord_->topLevelItem(i);
        if (item->text(0).startsWith(typed, Qt::CaseInsensitive)) {
            lvWord_->setCurrentItem(item);
            lvWord_->scrollToItem(item);
            findStart_ = i;
            return;
        }
    }
}

// Searches for the most similar word, unlike the search while typing, which wants the exact
// beginning.
void TWordSummaryForm::teWordEnter() {
    if (!chain_.idle()) return;
    teWord_->selectAll();
    const std::string typed = toAnsi(teWord_->text());
    int best = -1, bestScore = 0;
    for (int i = 0; i < lvWord_->topLevelItemCount(); ++i) {
        const int score = WordSimilarity(toAnsi(lvWord_->topLevelItem(i)->text(0)), typed);
        // Only a higher score replaces the best, so the upper row wins a tie. A score of 50000
        // ends the search early, and a best score of 1 or less counts as not found.
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
        if (score == 50000) break;
    }
    if (bestScore > 1) {
        lvWord_->setCurrentItem(lvWord_->topLevelItem(best));
        lvWord_->scrollToItem(lvWord_->currentItem());
    } else {
        ShowMessageText(message("查无此词。连相近的都没有。"));
    }
}

void TWordSummaryForm::btDeleteClick() {
    if (!chain_.idle()) return;
    QTreeWidgetItem* item = lvWord_->currentItem();
    if (!item) return;
    const int index = lvWord_->indexOfTopLevelItem(item);
    {
        const QSignalBlocker quiet(lvWord_);
        // Only the row goes; the summary file keeps the record. The signals are blocked because
        // the list picks a new current row by itself during the removal.
        delete lvWord_->takeTopLevelItem(index);
    }
    const int count = lvWord_->topLevelItemCount();
    if (count == 0) {
        ShowMessageText(message("单词都删完了，只能退出词句联动"));
        close();
        return;
    }
    // The row that moved up is selected, or the new last one: after deleting row 4 of 5, min(4, 3)
    // gives row 3.
    lvWord_->setCurrentItem(lvWord_->topLevelItem(std::min(index, count - 1)));
    // Called directly because that row may already be current, in which case the selection sends
    // no signal.
    ShowSummaryWord();
}

void TWordSummaryForm::timesChosen(int n) {
    ChainSettings& s = chain_.settings;
    if (!timesForWord_) {
        // Word and sentence counts must not both be 0; the other branch makes the same test from
        // its side. A refused choice is neither applied nor stored.
        if (s.wordTimes == 0 && n == 0) {
            ShowMessageText(message("单词已设为不朗读了，那么句子就不能不朗读，否则就没什么可播放的了"));
            return;
        }
        s.sentenceTimes = n;
        pnSentenceTimes_->setText(QString::number(n) + msg("次"));
        WriteVbSetting(libraryState().applicationName, "User", "SummarySentenceReadTimes", std::to_string(n));
    } else {
        if (s.sentenceTimes == 0 && n == 0) {
            ShowMessageText(message("句子已设为不朗读了，那么单词就不能不朗读，否则就没什么可播放的了"));
            return;
        }
        s.wordTimes = n;
        pnWordTimes_->setText(QString::number(n) + msg("次"));
        WriteVbSetting(libraryState().applicationName, "User", "SummaryWordReadTimes", std::to_string(n));
    }
}

void TWordSummaryForm::pnSentenceIntervalMouseDown() {
    // The timer is stopped directly, not through setTicking(), so the pause stands still while the
    // dialog is open and the ticking flag keeps its value.
    const bool wasTicking = timerBrowse_.isActive();
    timerBrowse_.stop();
    int mode = -1;
    double value = 0;
    auto* dialog = new TBrowseSettingForm(this);
    // The dialog writes its answer into these two locals, which outlive exec(). A mode still at -1
    // means that no choice was made, and the settings stay as they are.
    dialog->FModeResult = &mode;
    dialog->FValueResult = &value;
    dialog->LoadIntervalSettings(kSummaryInterval);
    dialog->exec();
    // The window may have been closed meanwhile; then the ticks must not start again.
    if (wasTicking && !closing_) timerBrowse_.start();
    if (mode == -1) return;
    chain_.settings.intervalMode = mode;
    if (mode == 1)
        chain_.settings.fixedMs = static_cast<int>(value);
    else
        chain_.settings.multiple = value;
    // A new fixed pause applies to the one now running; a new multiple is used when the next
    // sentence has been played.
    chain_.pauseChanged();
    showInterval();
}

void TWordSummaryForm::btWinHelpClick() {
    CallHtmlHelp(0, helpPage("wordsummary"), 0, 0);
}

void TWordSummaryForm::closeEvent(QCloseEvent* event) {
    // Set first, so that code coming back from a wait or a dialog sees that the window is closing.
    closing_ = true;
    StopMediaPlayer(&mciPlayer_);
    // The chain is stopped before its files and dictionary go, so that it does not move on to a
    // word that can no longer be read.
    if (!chain_.idle()) chain_.stop();
    timerBrowse_.stop();
    summary_.Close();
    if (dictionary_ > 0) vcEcDict_Close(dictionary_);
    // Marks the dictionary as closed: the destructor then leaves it alone, and a later lookup
    // finds nothing.
    dictionary_ = -1;
    TBaseForm::closeEvent(event);
}

}  // namespace lexpad
