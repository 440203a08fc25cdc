/*
 * Shows a window over a word list whose order is held in book_, while the texts are read from the
 * data file of notebook_ each time rows are drawn. LoadNotebook opens both, and RefreshRows then
 * turns list positions into file offsets and fills the labels. Navigation, sorting and deletion
 * share top_ (first visible position), row_ (marked row) and current_, which must equal top_ +
 * row_ once a move is finished. An added word is appended to the data file at once, but list
 * changes are saved only in closeEvent. A timer meanwhile keeps the window above its host while
 * the host is active.
 */
#include "notebook_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QPointer>
#include <QStandardItemModel>
#include <QWheelEvent>
#include <QWindow>
#include <filesystem>

#include "ansi_text.h"
#include "caption_strip.h"
#include "host_messages.h"
#include "library_state.h"
#include "phonetic_text.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/messages.h"
#include "popup_options.h"
#include "settings_store.h"
#include "shared_services.h"
#include "sibling_services.h"
#include "word_sound.h"

namespace lexpad {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSoundBase = "alltmpfile\\tmpnoteword";
// Pixel tops inside pnWord_, one entry per row; kLineTops holds the separator under each row. The
// spacing is uneven (20, 21, 21 and 22 pixels between word tops), so the rows come from tables and
// not from a formula. If kRows grows, both tables need more values, because missing ones would
// silently be 0.
constexpr int kWordTops[TSuperNotebookForm::kRows] = {19, 39, 60, 81, 103};
constexpr int kLineTops[TSuperNotebookForm::kRows] = {39, 59, 79, 101, 122};
constexpr int kMeaningDrop = 4;
constexpr int kLabelHeight = 16;

// A QPointer turns null by itself when the window is deleted, so the getter cannot hand out a
// dangling pointer. The static is local and is built on first use.
QPointer<TSuperNotebookForm>& loadedSlot() {
    static QPointer<TSuperNotebookForm> window;
    return window;
}

QString notebookCaption() {
    return QString::fromUtf8("Corvane生词笔记");
}

// The hint boxes of the two source buttons; No switches them off.
void explainOnce(QWidget* owner, const char* key, const QString& text) {
    // A missing setting counts as "1", so the box comes up on every call until the user answers
    // No. Yes leaves the setting as it is.
    if (!isOnValue(ReadVbSetting(kPopupSettings, kPopupSection, key, "1"))) return;
    const int answer =
        platform::ui::messageBox({text, notebookCaption(), platform::ui::MessageButtons::YesNo}, owner);
    if (answer == platform::ui::kAnswerNo) WriteVbSetting(kPopupSettings, kPopupSection, key, "0");
}

// "  cat" gives index 2 and loses two characters. For a text of blanks only, the search gives npos
// and erase removes everything, so the result is empty.
std::string trimLeft(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

}  // namespace

void tellWordNotAdded() {
    platform::ui::messageBox(
        {QString::fromUtf8("单词没有加入生词笔记本：无法写入笔记本文件。请检查磁盘空间和文件夹的写入权限。"),
         notebookCaption(), platform::ui::MessageButtons::Ok});
}

TSuperNotebookForm* loadedNotebookWindow() {
    return loadedSlot();
}
void setLoadedNotebookWindow(TSuperNotebookForm* window) {
    loadedSlot() = window;
}

TSuperNotebookForm::TSuperNotebookForm(int hostWindow)
    : TBaseForm("TSuperNotebookForm"), hostWindow_(hostWindow) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Corvane袖珍笔记本"));
    setFocusPolicy(Qt::StrongFocus);
    resize(433, 213);
    buildControls();
    finishConstruction();
    LoadFormSkin("SuperNotebookForm");
    setCaptionRule(notebookCaptionHit);
    setCaptionPaintHeight(24);
    // Kept because a file dialog may change the process's current folder; btExportClick starts its
    // dialog here and sets this folder again afterwards.
    startFolder_ = QDir::currentPath();
    layOutColumns();
    // A clip that played to its end is closed here. One that is still playing when the window goes
    // is stopped in closeEvent.
    mciPlayer_.setOnEnded([this](bool success) {
        if (success) mciPlayer_.close();
    });
    belongToHostOnWayland(hostWindow);
    // followHost is polled ten times a second, so a change of the active window shows in the
    // stacking within about 100 ms.
    timer1_.setInterval(100);
    connect(&timer1_, &QTimer::timeout, this, [this] { followHost(); });
    timer1_.start();
}

TSuperNotebookForm::~TSuperNotebookForm() {
    // Covers a window destroyed without a close event. The slot is emptied before the members are
    // torn down, and a different window that has registered since is left alone.
    if (loadedSlot() == this) loadedSlot() = nullptr;
}

// Creates the controls and wires their handlers. Object names matter here: other methods find the
// buttons with findChild and use the result without a null test, so a renamed button must be
// renamed at each lookup too.
void TSuperNotebookForm::buildControls() {
    lbCaption_ = addCaptionLabel("lbCaption", notebookCaption(), {25, 5, 344, 12});
    lbCaption_->setStyleSheet("color: white; font-size: 12px;");
    addImageButton("btHelp", QString::fromUtf8("帮助"), "?", {390, 3, 17, 17});
    addImageButton("btClose", QString::fromUtf8("关闭"), QString::fromUtf8("×"), {410, 3, 17, 17});
    struct Button {
        const char* name;
        const char* hint;
        const char* caption;
        int left;
    };
    // btThinkMean and btStopThinkMean share the left edge 39 because they take turns in one place;
    // btThinkMeanClick swaps their visibility.
    const Button buttons[] = {{"btSound", "单词发音(快捷键：F2)", "发音", 10},
                              {"btThinkMean", "词义回想", "回想", 39},
                              {"btStopThinkMean", "停止回想", "停止", 39},
                              {"btExport", "单词导出", "导出", 73},
                              {"btDigest", "摘录单词到《Tamrik》笔记本", "摘录", 103},
                              {"btSearch", "在其他软件中查找单词用法", "查找", 133},
                              {"btShowSource", "定位单词的来源句子", "来源", 168},
                              {"btMatchWithSrc", "跳到当前句子的生词", "同步", 200},
                              {"btClear", "删除整个笔记本", "清空", 233},
                              {"btDelete", "删除当前单词", "删除", 263}};
    for (const Button& b : buttons)
        addImageButton(b.name, QString::fromUtf8(b.hint), QString::fromUtf8(b.caption), {b.left, 26, 26, 26});
    findChild<SkinImage*>("btStopThinkMean")->hide();

    pnWord_ = new QFrame(this);
    pnWord_->setObjectName("pnWord");
    pnWord_->setGeometry(10, 56, 413, 132);
    pnWord_->setFrameShape(QFrame::Box);
    pnWord_->setStyleSheet("QFrame#pnWord { background: white; border: 1px solid #8a93a6; }");
    hdWord_ = new QHeaderView(Qt::Horizontal, pnWord_);
    hdWord_->setObjectName("hdWord");
    auto* model = new QStandardItemModel(0, 3, hdWord_);
    model->setHorizontalHeaderLabels(
        {QString::fromUtf8("单词"), QString::fromUtf8("解释"), QString::fromUtf8("音标")});
    hdWord_->setModel(model);
    hdWord_->setGeometry(0, 0, 423, 18);
    hdWord_->resizeSection(0, 112);
    hdWord_->resizeSection(1, 172);
    hdWord_->resizeSection(2, 400);
    hdWord_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hdWord_->setSectionsClickable(false);
    // Connected only after the resizeSection calls above. Their signals would otherwise run
    // layOutColumns before the row labels exist.
    connect(hdWord_, &QHeaderView::sectionResized, this, [this] { layOutColumns(); });

    QFont wordFont("Courier New");
    wordFont.setStyleHint(QFont::TypeWriter);
    wordFont.setPixelSize(13);
    for (int r = 0; r < kRows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        const QString n = QString::number(r + 1);
        lbWord_[i] = new QLabel(pnWord_);
        lbWord_[i]->setObjectName("lbWord" + n);
        lbWord_[i]->setFont(wordFont);
        lbWord_[i]->setProperty("Tag", r);
        lbMean_[i] = new QLabel(pnWord_);
        lbMean_[i]->setObjectName("lbMean" + n);
        lbPron_[i] = new QLabel(pnWord_);
        lbPron_[i]->setObjectName("lbPron" + n);
        lbPron_[i]->setFont(phoneticFont(12, true));
        spLine_[i] = new QFrame(pnWord_);
        spLine_[i]->setObjectName("spLine" + n);
        spLine_[i]->setStyleSheet("background: #c8cdd8;");
        onPress(lbWord_[i], [this, r] { wordLabelPressed(r); });
        onPress(lbMean_[i], [this, r] { meaningLabelPressed(r); });
        onPress(lbPron_[i], [this, r] { pronLabelPressed(r); });
    }
    spCurWord_ = new QFrame(pnWord_);
    spCurWord_->setObjectName("spCurWord");
    spCurWord_->setStyleSheet("background: blue;");
    vsWord_ = new QScrollBar(Qt::Vertical, pnWord_);
    vsWord_->setObjectName("vsWord");
    vsWord_->setGeometry(394, 19, 16, 109);
    vsWord_->setPageStep(kRows);  // the thumb's share of the bar is the rows' share of the list
    vsWord_->hide();
    // Runs when the user drags the bar or turns the wheel. The mark stays on its row and the
    // selection moves with the list: with top_ 3 and row_ 2, current_ becomes 5 and the info line
    // says No. 6. Code that sets the bar itself blocks this signal and updates current_ on its
    // own.
    connect(vsWord_, &QScrollBar::valueChanged, this, [this](int value) {
        top_ = value;
        RefreshRows();
        current_ = top_ + row_;
        ShowPosition();
    });
    // The press handler gets no event, so the position is taken from the cursor and mapped into
    // the panel.
    onPress(pnWord_, [this] { panelPressed(pnWord_->mapFromGlobal(QCursor::pos())); });

    lbInfo_ = addLabel("lbInfo", {}, {12, 192, 120, 16});
    QFont infoFont("Arial");
    infoFont.setPixelSize(12);
    infoFont.setBold(true);
    lbInfo_->setFont(infoFont);
    QLabel* sort = addLabel("lbSort", QString::fromUtf8("排序："), {194, 194, 60, 16});
    sort->setAlignment(Qt::AlignRight | Qt::AlignTop);
    rbSortBySrc_ = addRadioImage("rbSortBySrc", {259, 194, 12, 12});
    QLabel* bySource = addLabel("lbSortBySrc", QString::fromUtf8("按来源前后"), {274, 194, 70, 16});
    rbSortByTime_ = addRadioImage("rbSortByTime", {346, 194, 12, 12});
    QLabel* byTime = addLabel("lbSortByTime", QString::fromUtf8("按存入先后"), {362, 194, 70, 16});
    sortChoice_ = std::make_unique<CImageRadioGroup>(pictureFolder(), QString());
    sortChoice_->Add(rbSortBySrc_, bySource);
    sortChoice_->Add(rbSortByTime_, byTime);
    sortChoice_->Select(rbSortByTime_);
    sortChoice_->setPressHandler([this](SkinImage* image) { sortClicked(image); });

    popSearch_ = new QMenu(this);
    popSearch_->addAction(QString::fromUtf8("在《CorvaneDalmere》中查"), this, [this] { searchItem(1); })
        ->setObjectName("muSearchCvndict");
    popSearch_->addAction(QString::fromUtf8("在《Pellow》中查"), this, [this] { searchItem(2); })
        ->setObjectName("muSearchPellow");
    popSearch_->addAction(QString::fromUtf8("在《CorvaneMirelle》中查"), this, [this] { searchItem(3); })
        ->setObjectName("muSearchMirelle");

    onClick("btClose", [this] { close(); });
    onClick("btHelp", [this] { btHelpClick(); });
    onClick("btSound", [this] { btSoundClick(); });
    onClick("btThinkMean", [this] { btThinkMeanClick(); });
    onClick("btStopThinkMean", [this] { btThinkMeanClick(); });
    onClick("btExport", [this] { btExportClick(); });
    onClick("btDigest", [this] { btDigestClick(); });
    onClick("btSearch", [this] { popSearch_->popup(QCursor::pos()); });
    onClick("btShowSource", [this] { btShowSourceClick(); });
    onClick("btMatchWithSrc", [this] { btMatchWithSrcClick(); });
    onClick("btClear", [this] { btClearClick(); });
    onClick("btDelete", [this] { btDeleteClick(); });
}

void TSuperNotebookForm::layOutColumns() {
    const int left = hdWord_->x();
    // The phonetics (another font) sit on the word's baseline; both are centred in their rows.
    const QFontMetrics word(lbWord_[0]->font()), phonetics(lbPron_[0]->font());
    // A centred text has its baseline at (label height - font height) / 2 + ascent. Setting both
    // baselines equal cancels the label height and leaves this shift. With a word font of height
    // 15 and ascent 12 and a phonetic font of height 17 and ascent 12, the phonetics move down by
    // 1 + 12 - 12 = 1 pixel.
    const int pronShift = (phonetics.height() - word.height()) / 2 + word.ascent() - phonetics.ascent();
    const auto place = [&](QLabel* label, int section, int top) {
        label->setGeometry(left + hdWord_->sectionPosition(section) + 2, top,
                           hdWord_->sectionSize(section) - 2, kLabelHeight);
    };
    for (int r = 0; r < kRows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        place(lbWord_[i], 0, kWordTops[r]);
        place(lbMean_[i], 1, kWordTops[r] + kMeaningDrop);
        place(lbPron_[i], 2, kWordTops[r] + pronShift);
        spLine_[i]->setGeometry(hdWord_->x(), kLineTops[r], hdWord_->width(), 1);
    }
    // The labels and lines can reach under the scroll bar when a column is widened, so the bar is
    // put back on top.
    vsWord_->raise();
    moveRowMark();
}

void TSuperNotebookForm::moveRowMark() {
    spCurWord_->setGeometry(hdWord_->x(), kLineTops[row_] - 1, hdWord_->width(), 2);
    spCurWord_->raise();
    vsWord_->raise();
}

// Can succeed only once per window, since an open data file makes it return -1. It resets the
// position and the scroll bar but does not fill the rows; RefreshRows and ShowPosition do that. An
// empty filter is treated like a null one.
int TSuperNotebookForm::LoadNotebook(const std::string& indexPath, const char* dataPath, const char* filter) {
    if (notebook_.isDataOpen()) return -1;
    filter_ = filter ? filter : "";
    notebook_.SetFileNames(indexPath, dataPath);
    std::error_code error;
    if (!fs::is_regular_file(platform::paths::fromAnsi(notebook_.indexPath()), error)) return -1;
    // "r+b" needs an existing data file and neither creates nor truncates it. It opens for writing
    // as well because AddWord appends to the same file while the window is open.
    if (!book_.Load(notebook_) || !notebook_.OpenData("r+b")) return -1;
    book_.ApplySourceFilter(notebook_, filter_.empty() ? nullptr : filter_.c_str());
    if (!filter_.empty()) book_.DropFiltered();
    if (book_.listedCount() < 1) return -1;
    top_ = current_ = row_ = 0;
    // Sized for the book's whole capacity and not for the words listed now: AddWord writes the
    // flag of a new slot without resizing the vector.
    meaningShown_.assign(static_cast<std::size_t>(book_.capacity()), true);
    updateScrollBar();
    moveRowMark();
    return 1;
}

void TSuperNotebookForm::updateScrollBar() {
    // setRange can clamp the old value and emit valueChanged, which would overwrite top_ and
    // current_ in the middle of an update. Twelve words give the range 0 to 7, so that the last
    // page is still full.
    const QSignalBlocker block(vsWord_);
    const int listed = book_.listedCount();
    vsWord_->setVisible(listed > kRows);
    if (listed > kRows) {
        vsWord_->setRange(0, listed - kRows);
        vsWord_->setValue(top_);
    }
}

bool TSuperNotebookForm::rowHoldsWord(int row) const {
    return top_ + row < book_.listedCount();
}

bool TSuperNotebookForm::meaningShown(int position) const {
    // Flags are kept by slot because a position changes meaning when the list is sorted, while a
    // slot keeps naming the same word. The position must be below listedCount().
    return meaningShown_[static_cast<std::size_t>(book_.slotAt(position))];
}

void TSuperNotebookForm::setMeaningShown(int position, bool shown) {
    meaningShown_[static_cast<std::size_t>(book_.slotAt(position))] = shown;
}

void TSuperNotebookForm::setAllMeaningsShown(bool shown) {
    std::fill(meaningShown_.begin(), meaningShown_.end(), shown);
}

// Reads the visible records from the file again on each call, so it must follow each change of
// top_ or of the list's order. Rows past the end are cleared. Outside recall the meanings are
// shown whatever their flags say.
void TSuperNotebookForm::RefreshRows() {
    for (int r = 0; r < kRows; ++r) {
        const auto i = static_cast<std::size_t>(r);
        const int position = top_ + r;
        if (position >= book_.listedCount()) {
            lbWord_[i]->clear();
            lbMean_[i]->clear();
            showPhonetic(lbPron_[i], "");
            continue;
        }
        std::string word, meaning, phonetic;
        notebook_.ReadRecord(static_cast<std::uint32_t>(book_.offsetAt(position)),
                             {&word, &meaning, &phonetic});
        lbWord_[i]->setText(" " + fromAnsi(word));
        lbMean_[i]->setText(fromAnsi(meaning));
        showPhonetic(lbPron_[i], phonetic);
        lbMean_[i]->setVisible(!recall_ || meaningShown(position));
    }
}

void TSuperNotebookForm::ShowPosition() {
    lbInfo_->setText(QString("No. %1 Of %2").arg(current_ + 1).arg(book_.listedCount()));
}

// Moves the mark within the visible page only; top_ stays, so the rows need no redraw. It does not
// check that the row holds a word, which callers test with rowHoldsWord or by their own bounds.
void TSuperNotebookForm::selectRow(int row) {
    current_ = top_ + row;
    row_ = row;
    moveRowMark();
    ShowPosition();
}

// Blocks the bar's signal, so the handler in buildControls does not run. The caller has to refresh
// the rows and bring current_ or row_ into line itself.
void TSuperNotebookForm::setTop(int top) {
    top_ = top;
    const QSignalBlocker block(vsWord_);
    vsWord_->setValue(top);
}

// Scrolls only if the position is off the page. With 12 words and top_ 0, position 6 becomes the
// top row (row_ 0), but position 9 would leave empty rows, so top_ becomes 7 and row_ 2. The row
// texts are not redrawn here; callers run RefreshRows next.
void TSuperNotebookForm::SelectPosition(int position) {
    current_ = position;
    const int listed = book_.listedCount();
    if (listed > kRows && (position < top_ || position > top_ + kRows - 1)) {
        if (position + kRows > listed) {
            setTop(listed - kRows);
            row_ = position - top_;
        } else {
            setTop(position);
            row_ = 0;
        }
        ShowPosition();
    } else {
        row_ = position - top_;
    }
    moveRowMark();
}

int TSuperNotebookForm::AddWord(const std::string& word, const std::string& meaning,
                                const std::string& phonetic, const std::string& source,
                                const std::string& extra, bool firstLineOnly) {
    if (recall_) {
        ShowMessageText(toAnsi(QString::fromUtf8("正在进行词义回想的时候，不能添加单词")));
        return -1;
    }
    // Counts the slots added since loading. The limit is tested before anything is written, so a
    // refused word leaves the data file untouched.
    if (book_.usedSlots() - book_.loadedCount() >= CTamrikBookInMem::kMaxAdded) {
        ShowMessageText(toAnsi(QString::fromUtf8("请先关闭一下生词笔记本，再往里头添加单词.")));
        return -1;
    }
    // The record goes to the file first because the list entry consists of its offset and source;
    // a negative offset means there is nothing to list.
    const std::int64_t offset = notebook_.AppendRecord(word, meaning, phonetic, source, extra, firstLineOnly);
    if (offset < 0) {
        tellWordNotAdded();
        return -1;
    }
    if (book_.AddWord(static_cast<std::int32_t>(offset), source) < 0) return -1;
    const int slot = book_.usedSlots() - 1;
    meaningShown_[static_cast<std::size_t>(slot)] = true;
    // The bar's range has to grow before SelectPosition scrolls to the new word, or setValue would
    // clamp to the old maximum and the bar would disagree with top_.
    updateScrollBar();
    if (sortedBySource()) book_.SortBySource();
    // In time order the new word is last. Sorted by source it may land anywhere, so its position
    // is looked up from its slot.
    SelectPosition(sortedBySource() ? book_.positionOfSlot(slot) : book_.listedCount() - 1);
    RefreshRows();
    ShowPosition();
    return 1;
}

// Other names are ignored. Hiding btSound also stops pronLabelPressed from selecting a row, while
// a press on the word label still plays the sound.
void TSuperNotebookForm::ShowButtonByName(const std::string& name, bool show) {
    if (name == "btShowSource" || name == "btMatchWithSrc") {
        findChild<SkinImage*>(QString::fromStdString(name))->setVisible(show);
    } else if (name == "Sort") {
        for (const char* control : {"lbSortBySrc", "lbSortByTime", "rbSortBySrc", "rbSortByTime", "lbSort"})
            findChild<QWidget*>(control)->setVisible(show);
    } else if (name == "btSound") {
        findChild<SkinImage*>("btSound")->hide();  // only ever hidden
    }
}

void TSuperNotebookForm::setCaptionText(const QString& caption) {
    lbCaption_->setText(caption);
}

bool TSuperNotebookForm::sortedBySource() const {
    return sortChoice_->selectedImage() == rbSortBySrc_;
}

void TSuperNotebookForm::sortClicked(SkinImage* image) {
    // The slot is noted before sorting because current_ will point at another word afterwards;
    // positionOfSlot then finds the same word in the new order.
    const int slot = current_ < book_.listedCount() ? book_.slotAt(current_) : -1;
    // Refused before Select, so the radio image keeps showing the order that is really in force.
    if (recall_) {
        ShowMessageText(toAnsi(QString::fromUtf8("正在进行词义回想的时候，不能改变排序方式。")));
        return;
    }
    sortChoice_->Select(image);
    if (image == rbSortBySrc_)
        book_.SortBySource();
    else
        book_.SortByTime();
    const int position = slot < 0 ? -1 : book_.positionOfSlot(slot);
    if (position >= 0) {
        SelectPosition(position);
    } else {
        setTop(0);
        selectRow(0);
    }
    RefreshRows();
    ShowPosition();
}

void TSuperNotebookForm::MatchWithSource(int sourceNumber) {
    if (!sortedBySource()) {
        sortChoice_->Select(rbSortBySrc_);
        book_.SortBySource();
        setTop(0);
        RefreshRows();
    }
    // Takes the first word of the wanted sentence, else the last word of an earlier one, which
    // works because the list is sorted by source. With sources 2, 4, 4, 7, a request for 4 selects
    // position 1, for 5 position 2, and for 1 position 0.
    int chosen = -1;
    int below = -1;
    for (int p = 0; p < book_.listedCount() && chosen < 0; ++p) {
        if (book_.sourceAt(p) == sourceNumber) chosen = p;
        if (book_.sourceAt(p) < sourceNumber) below = p;
    }
    SelectPosition(chosen >= 0 ? chosen : std::max(below, 0));
    RefreshRows();
    ShowPosition();
}

// Serves both the start and the stop button by flipping recall_. Starting hides all meanings, to
// be uncovered one by one; stopping shows them all again. Matching and deleting are disabled in
// between.
void TSuperNotebookForm::btThinkMeanClick() {
    recall_ = !recall_;
    findChild<SkinImage*>("btThinkMean")->setVisible(!recall_);
    findChild<SkinImage*>("btStopThinkMean")->setVisible(recall_);
    setAllMeaningsShown(!recall_);
    buttonGroup().SetButtonEnabled(findChild<SkinImage*>("btMatchWithSrc"), !recall_);
    buttonGroup().SetButtonEnabled(findChild<SkinImage*>("btDelete"), !recall_);
    RefreshRows();
}

void TSuperNotebookForm::readCurrent(std::string* word, std::string* meaning, std::string* phonetic) {
    // Past the end of the list there is no offset to ask for, so the record reader is given zero
    // bytes instead of file data.
    if (current_ >= book_.listedCount()) {
        cvn::vocab::readWordRecord(nullptr, 0, cvn::vocab::RecordDialect::Notebook, 0,
                                   {word, meaning, phonetic});
        return;
    }
    notebook_.ReadRecord(static_cast<std::uint32_t>(book_.offsetAt(current_)), {word, meaning, phonetic});
}

// Reads the word from the record and not from its label, which carries an extra leading blank. The
// cast is needed because readCurrent is not const.
std::string TSuperNotebookForm::wordOfCurrent(bool trimBothEnds) const {
    std::string word;
    const_cast<TSuperNotebookForm*>(this)->readCurrent(&word, nullptr, nullptr);
    word = trimLeft(word);
    if (trimBothEnds) word.erase(word.find_last_not_of(' ') + 1);
    return word;
}

void TSuperNotebookForm::btSoundClick() {
    const std::string word = wordOfCurrent(true);
    platform::ui::BusyCursor busy;
    PlayWordSound(word, libraryState().soundCentre, &mciPlayer_, kSoundBase, 0);
}

void TSuperNotebookForm::wordLabelPressed(int row) {
    if (!rowHoldsWord(row)) return;
    selectRow(row);
    btSoundClick();
}

void TSuperNotebookForm::pronLabelPressed(int row) {
    // isHidden reports an explicit hide() of the button, so it stays false when the whole window
    // is merely not shown yet.
    if (findChild<SkinImage*>("btSound")->isHidden() || !rowHoldsWord(row)) return;
    selectRow(row);
}

void TSuperNotebookForm::meaningLabelPressed(int row) {
    if (!rowHoldsWord(row)) return;
    selectRow(row);
    // Outside recall a press only selects the row. During recall it also toggles the meaning, here
    // hiding it, since a hidden label receives no presses; panelPressed handles the uncovering.
    if (!recall_) return;
    const int position = top_ + row;
    setMeaningShown(position, !meaningShown(position));
    lbMean_[static_cast<std::size_t>(row)]->setVisible(meaningShown(position));
}

// Handles presses that reach the panel itself, above all those where a meaning is hidden during
// recall. Row r spans from the line above it, or the header's bottom, down to its own line: y = 45
// lies between 39 and 59 and gives row 1. A press below the last line does nothing.
void TSuperNotebookForm::panelPressed(QPoint at) {
    const int headerBottom = hdWord_->y() + hdWord_->height();
    int row = -1;
    for (int r = 0, upper = headerBottom; r < kRows; upper = kLineTops[r], ++r)
        if (at.y() >= upper && at.y() < kLineTops[r]) row = r;
    if (row < 0) return;
    const auto inside = [&](const QLabel* label) {
        return at.x() > label->x() && at.x() < label->x() + label->width() - 1;
    };
    const auto i = static_cast<std::size_t>(row);
    if (inside(lbMean_[i])) {
        if (!recall_) {
            meaningLabelPressed(row);
        } else if (rowHoldsWord(row)) {
            selectRow(row);
            // Sets the flag instead of toggling it, so a press on the blank place can only uncover
            // the meaning.
            setMeaningShown(top_ + row, true);
            lbMean_[i]->show();
        }
    } else if (inside(lbWord_[i]) || inside(lbPron_[i])) {
        pronLabelPressed(row);
    }
}

void TSuperNotebookForm::btDeleteClick() {
    if (recall_ || current_ >= book_.listedCount()) return;
    book_.RemoveAt(current_);
    const int listed = book_.listedCount();
    if (listed == 0) {
        // An empty notebook has nothing to show, and closing also saves the deletion. The return
        // matters because closeEvent has closed the data file that RefreshRows would read.
        close();
        return;
    }
    if (listed > kRows) {
        // Keeps the last page full. Deleting the last of 7 words with top_ 2 and row_ 4 leaves 6,
        // and 6 < 7, so top_ becomes 1 and current_ 5 while the mark stays on row 4. Otherwise the
        // next word simply moves up into the marked row.
        if (listed < top_ + kRows) {
            --top_;
            --current_;
        }
        updateScrollBar();
    } else {
        vsWord_->hide();
        top_ = 0;
        // When the list fits on one page, the mark moves up only if its row has become empty:
        // deleting the last of 4 words moves row_ from 3 to 2.
        if (row_ > listed - 1) row_ = listed - 1;
        current_ = row_;
        moveRowMark();
    }
    RefreshRows();
    ShowPosition();
}

void TSuperNotebookForm::btClearClick() {
    setOnTop(false);
    const int answer = platform::ui::messageBox({QString::fromUtf8("真的要删除列出的全部单词吗?"),
                                                 notebookCaption(), platform::ui::MessageButtons::YesNo},
                                                this);
    if (answer == platform::ui::kAnswerYes) {
        // Without a filter the list is the whole notebook, so closeEvent deletes the files. With a
        // filter only the listed words are removed from the book, and the others stay stored.
        if (filter_.empty())
            clearAll_ = true;
        else
            book_.RemoveAll();
        close();
        return;
    }
    followHost();
}

void TSuperNotebookForm::btExportClick() {
    QString path;
    asOrdinaryWindow([&] {
        path = QFileDialog::getSaveFileName(this, {}, startFolder_, QString::fromUtf8("纯文本文件(*.txt)"));
    });
    if (!path.isEmpty()) exportToFile(path);
    QDir::setCurrent(startFolder_);
}

// Writes the listed words in their current order, each as a word line and a meaning line ending in
// CR LF, in the ANSI bytes of the records. The text is complete before the file is touched.
bool TSuperNotebookForm::exportToFile(const QString& chosen) {
    const QString path = fromAnsi(EnsureExtension(toAnsi(chosen), ".txt"));
    std::string text;
    for (int p = 0; p < book_.listedCount(); ++p) {
        std::string word, meaning;
        notebook_.ReadRecord(static_cast<std::uint32_t>(book_.offsetAt(p)), {&word, &meaning});
        text += word + "\r\n" + meaning + "\r\n";
    }
    if (!platform::files::writeAtomically(path.toStdString(), text)) {
        ShowMessageText(toAnsi(QString::fromUtf8("无法生成导出文件")));
        return false;
    }
    ShowMessageText(toAnsi(QString::fromUtf8("单词导出成功")));
    return true;
}

void TSuperNotebookForm::btDigestClick() {
    std::string word, meaning, phonetic;
    readCurrent(&word, &meaning, &phonetic);
    DigestToTamrik("Pellow", trimLeft(word), phonetic, meaning, "", this);
}

void TSuperNotebookForm::searchItem(int tag) {
    // Indexed by tag - 1, so the tag must be 1, 2 or 3; it is not checked. Only tag 2 gets the
    // word with trailing blanks removed as well.
    static constexpr SiblingProduct kProducts[] = {SiblingProduct::ContextDictionary,
                                                   SiblingProduct::Sentence, SiblingProduct::Reading};
    const std::string word = wordOfCurrent(tag == 2);
    asOrdinaryWindow([&] { SearchInSiblingProduct(kProducts[tag - 1], word, this); });
}

void TSuperNotebookForm::btShowSourceClick() {
    const QString gap = "\r\n\r\n";
    asOrdinaryWindow([&] {
        explainOnce(this, "ShowSourceHint",
                    QString::fromUtf8("本功能是跳到当前单词的来源句子") + gap +
                        QString::fromUtf8("执行后在生词笔记的界面看不到变化，但是在使用生词笔记的软件里") +
                        gap + QString::fromUtf8("会跳到当前单词的来源句子") + gap +
                        QString::fromUtf8("下次执行本功能还要再告知您这一点吗？"));
    });
    // The window only reports the source number and leaves the jump to the host. With no current
    // word the number sent is 0.
    const int source = current_ < book_.listedCount() ? book_.sourceAt(current_) : 0;
    postHostMessage(hostWindow_, MSG_SHOW_WORD_SRC, source, 0);
}

void TSuperNotebookForm::btMatchWithSrcClick() {
    const QString gap = "\r\n\r\n";
    asOrdinaryWindow([&] {
        explainOnce(this, "MatchWithSrcHint",
                    QString::fromUtf8("本功能是使生词笔记里显示的单词") + gap +
                        QString::fromUtf8("与使用生词笔记的软件里正在学习的内容同步") + gap +
                        QString::fromUtf8("下次执行本功能还要再告知您这一点吗？"));
    });
    // The message carries no sentence number; MatchWithSource is the method that takes one and
    // moves the list.
    postHostMessage(hostWindow_, MSG_MATCH_WITH_SRC, 0, 0);
}

void TSuperNotebookForm::btHelpClick() {
    CallHtmlHelp(0, helpPage("notebook"), 0, 0);
}

void TSuperNotebookForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F2:
            btSoundClick();
            return;
        case Qt::Key_Up:
            if (row_ > 0) {
                selectRow(row_ - 1);
            } else if (top_ > 0) {
                setTop(top_ - 1);
                RefreshRows();
                current_ = top_ + row_;
                ShowPosition();
            }
            return;
        case Qt::Key_Down:
            // Stopping at the last word also guards the scrolling branch: there row_ is 4, so
            // current_ below the last position means one more word exists to fill the bottom row.
            // With 8 words and top_ 0, Down on row 4 gives top_ 1 and current_ 5.
            if (current_ >= book_.listedCount() - 1) return;
            if (row_ < kRows - 1) {
                selectRow(row_ + 1);
            } else {
                setTop(top_ + 1);
                RefreshRows();
                current_ = top_ + row_;
                ShowPosition();
            }
            return;
        default:
            TBaseForm::keyPressEvent(event);
    }
}

void TSuperNotebookForm::wheelEvent(QWheelEvent* event) {
    // A hidden bar means the whole list fits on the page. Each wheel event moves one word whatever
    // its angle, and setValue passes through the valueChanged handler, which redraws the rows.
    if (!vsWord_->isVisible()) return;
    const int step = event->angleDelta().y();
    if (step < 0) vsWord_->setValue(std::min(vsWord_->value() + 1, vsWord_->maximum()));
    if (step > 0) vsWord_->setValue(std::max(vsWord_->value() - 1, vsWord_->minimum()));
}

// The early return keeps the timer's repeated calls from touching the window system. Changing the
// flag through setWindowFlag would hide a visible widget, hence the two ways below.
void TSuperNotebookForm::setOnTop(bool onTop) {
    if (onTop_ == onTop) return;
    onTop_ = onTop;
    // A shown window changes its stacking in place; before showing, the flag is set for the first show.
    if (windowHandle() && isVisible())
        windowHandle()->setFlag(Qt::WindowStaysOnTopHint, onTop);
    else
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
}

// An active host puts the notebook on top. If the notebook itself is active, the present state is
// kept, so clicking into it does not drop it behind the host. Any other active window, or none
// because another application has the focus, ends the staying on top.
void TSuperNotebookForm::followHost() {
    const QWidget* active = QApplication::activeWindow();
    const auto* host = qobject_cast<QWidget*>(platform::ui::windowObject(hostWindow_));
    if (active && host && active == host->window())
        setOnTop(true);
    else if (active != this)
        setOnTop(false);
}

template <typename Fn>
void TSuperNotebookForm::asOrdinaryWindow(Fn&& action) {
    // The window goes back on top only if it was there before. The action finishes inside this
    // call, so lambdas may capture the caller's locals by reference.
    const bool wasOnTop = onTop_;
    setOnTop(false);
    action();
    if (wasOnTop) setOnTop(true);
}

void TSuperNotebookForm::CancelOnTop() {
    setOnTop(false);
    // Without stopping the timer, the next followHost could put the window on top again.
    // RestoreOnTop sets no flag itself; the first tick decides.
    timer1_.stop();
}

void TSuperNotebookForm::RestoreOnTop() {
    timer1_.start();
}

bool TSuperNotebookForm::removeNotebookFiles() {
    // The index decides: without it the data file is no notebook, and words
    // added later go to a new index whatever data stays behind.
    std::error_code error;
    // An index that is already gone sets no error, so it counts as deleted. A failure to delete
    // the data file does not change the result.
    fs::remove(platform::paths::fromAnsi(notebook_.indexPath()), error);
    if (error) return false;
    fs::remove(platform::paths::fromAnsi(notebook_.dataPath()), error);
    return true;
}

void TSuperNotebookForm::closeEvent(QCloseEvent* event) {
    if (closed_) return TBaseForm::closeEvent(event);  // saved and reported once
    closed_ = true;
    timer1_.stop();
    StopMediaPlayer(&mciPlayer_);
    // The data file is closed before the files are deleted or saved, since Windows normally
    // refuses to delete a file that is still open.
    notebook_.CloseData();
    libraryState().notebookLoaded = false;
    // Emptied before any message box, because its event loop can run other code that asks for the
    // loaded window and must not get one whose data file is closed.
    if (loadedSlot() == this) loadedSlot() = nullptr;
    const bool saved = clearAll_ ? removeNotebookFiles() : book_.SaveIfChanged(notebook_);
    if (!saved)
        platform::ui::messageBox(
            {QString::fromUtf8(
                 "生词笔记本的修改没有保存，删除的单词还在笔记本里。请检查磁盘空间和文件夹的写入权限。"),
             notebookCaption(), platform::ui::MessageButtons::Ok});
    // Sent after saving or deleting, so the files are settled when the host hears of it. The
    // window's position goes along as the two parameters.
    sendHostMessage(hostWindow_, MSG_NOTEBOOK_FORM_UNLOAD, x(), y());
    TBaseForm::closeEvent(event);
}

}  // namespace lexpad
