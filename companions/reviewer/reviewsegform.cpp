/*
 * Lists the excerpts and plays the selected one's span of its medium. A click on a row loads its
 * text and the sentence pair that the hand-off sends. Play reads the times back from the row's
 * cells, opens the medium while events keep running, seeks and sets a stop point. Playback ends by
 * button, position timer or the player's end event, and each way restores the buttons through
 * FilePlayEnd. Form_Load has to run before the button handlers, as it creates the skin object they
 * use; Form_Unload releases it.
 */
#include "reviewsegform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

#include "file_names.h"
#include "platform/media/mediaplayer.h"
#include "platform/ui/dialogs.h"
#include "reviewer_title.h"
#include "segment_folder.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/core/comfunctions.h"
#include "ui/core/settings.h"
#include "ui/core/twips.h"
#include "ui/handoff/sentence_product.h"
#include "ui/skin/cinterface.h"
#include "ui/skin/procedure_table.h"

namespace fs = std::filesystem;
using platform::media::MediaPlayer;
using reviewer::msFromSecondsText;
using reviewer::segmentPath;

namespace {

// Column order of the list. An empty kStart cell carries meaning: play, delete and cut then treat
// the row as a stand-alone MP3.
enum Column { kName = 0, kStart = 1, kEnd = 2, kSource = 3 };

// One button of the bottom row. The tag is also the name by which EnableButton and HideButton
// address it; a null tooltip means none is set.
struct ButtonSpec {
    const char* tag;
    const char* caption;
    const char* tooltip;
};
constexpr ButtonSpec kButtons[] = {
    {"btPlay", "播放", nullptr},   {"btStop", "停止", nullptr},
    {"btDelete", "删除", nullptr}, {"btDigest", "摘录", "摘录当前句子"},
    {"btExit", "退出", nullptr},   {"btSave", "抽取另存", "从来源文件中将复习段抽取出来存为独立的MP3文件"},
};

}  // namespace

// Registers the click handlers by name and connects the timers without starting them.
// timerPosition runs only during playback, timerMediaReady only inside WaitForReady.
ReviewSegForm::ReviewSegForm() : mePlayer(std::make_unique<MediaPlayer>()) {
    buildWindow();
    ProcedureTable::of(this).add({{"btPlay_Click", [this] { btPlay_Click(); }},
                                  {"btStop_Click", [this] { btStop_Click(); }},
                                  {"btDelete_Click", [this] { btDelete_Click(); }},
                                  {"btDigest_Click", [this] { btDigest_Click(); }},
                                  {"btExit_click", [this] { btExit_click(); }},
                                  {"btSave_Click", [this] { btSave_Click(); }}});
    timerPosition.setInterval(100);
    timerMediaReady.setInterval(10);
    connect(&timerPosition, &QTimer::timeout, this, [this] { timerPosition_Timer(); });
    connect(&timerMediaReady, &QTimer::timeout, this, [this] { timerMediaReady_Timer(); });
    // OpenFailed just sets a flag. The loop in WaitForReady sees it on its next pass, so an
    // unreadable medium ends the wait at once instead of after kReadyLimitMs.
    mePlayer->setEventHandler([this](const platform::media::MediaEvent& event) {
        if (event.kind == platform::media::MediaEvent::Kind::Ended) mePlayer_EndOfStream();
        if (event.kind == platform::media::MediaEvent::Kind::OpenFailed) m_bMediaFailed = true;
    });
}

// Covers a window destroyed without having been closed, as when Form_Load returns false. After a
// normal close, m_bUnloaded turns this call into a no-op.
ReviewSegForm::~ReviewSegForm() {
    Form_Unload();
}

QString ReviewSegForm::message(const char* utf8) const {
    return QString::fromUtf8(utf8);
}

// The box gets no parent while the window is hidden, which is the case for the empty-list message
// that Form_Load shows before show().
int ReviewSegForm::showMessage(const QString& text, bool yesNo) {
    return platform::ui::messageBox(
        text, reviewer::kTitle,
        yesNo ? platform::ui::MessageButtons::YesNo : platform::ui::MessageButtons::Ok,
        isVisible() ? this : nullptr);
}

void ReviewSegForm::buildWindow() {
    // A captioned window of fixed size without minimise and maximise boxes.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowTitle(reviewer::kTitle);
    setFixedSize(cvn::twipsToPixels(kDesignWidthTwips), cvn::twipsToPixels(kDesignHeightTwips));

    auto* header = new QWidget(this);
    header->setAutoFillBackground(true);
    QPalette white = header->palette();
    white.setColor(QPalette::Window, Qt::white);
    header->setPalette(white);
    header->setGeometry(0, 0, width(), 48);
    auto* icon = new QLabel(header);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MediaVolume).pixmap(32, 32));
    icon->setGeometry(12, 8, 32, 32);
    auto* title = new QLabel(message("复习听力重点难点"), header);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(12);
    title->setFont(bold);
    title->setGeometry(56, 8, width() - 70, 32);

    lsvSeg = new QTreeWidget(this);
    lsvSeg->setObjectName("lsvSeg");
    lsvSeg->setRootIsDecorated(false);
    lsvSeg->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lsvSeg->setGeometry(8, 56, width() - 16, 232);
    lsvSeg->header()->setStretchLastSection(false);
    connect(lsvSeg, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { lsvSeg_ItemClick(item); });
    connect(lsvSeg, &QTreeWidget::itemDoubleClicked, this, [this] { lsvSeg_DblClick(); });

    teScript = new QPlainTextEdit(this);
    teScript->setObjectName("teScript");
    QFont arial("Arial");
    arial.setPointSizeF(10.5);
    teScript->setFont(arial);
    teScript->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    teScript->setGeometry(8, 296, width() - 16, 120);

    lbConvert = new QLabel(this);
    lbConvert->setObjectName("lbConvert");
    lbConvert->setGeometry(8, 420, width() - 16, 20);
    lbConvert->hide();

    // The buttons are 88 pixels wide and start 96 apart, so the six of them run from x = 8 to 8 +
    // 5 * 96 + 88 = 576. A further button needs that much more of the fixed width.
    int x = 8;
    for (const ButtonSpec& spec : kButtons) {
        auto* button = new SkinImage("btFunction", spec.tag, SkinImage::Kind::Button, this);
        button->setCaption(message(spec.caption));
        if (spec.tooltip) button->setToolTip(message(spec.tooltip));
        button->setGeometry(x, 448, 88, 36);
        x += 96;
    }
}

// Creates the skin, fills the list and selects the first row. On false the user has already been
// told that the list is empty, and Main exits without showing the window.
bool ReviewSegForm::Form_Load() {
    m_pInterface = std::make_unique<CInterface>();
    m_pInterface->InitInterface(this, "ReviewSegForm");
    // The cut command's button exists but is never shown.
    m_pInterface->HideButton("btSave");
    CenterForm(this);

    const int w = lsvSeg->width() - 2 * lsvSeg->frameWidth();
    lsvSeg->setHeaderLabels(
        {message("复习段"), message("起点(秒)"), message("终点(秒)"), message("来源文件")});
    lsvSeg->setColumnWidth(kName, 2 * w / 7 - cvn::twipsToPixels(180));
    lsvSeg->setColumnWidth(kStart, w / 7);
    lsvSeg->setColumnWidth(kEnd, w / 7);
    lsvSeg->setColumnWidth(kSource, 4 * w / 7);

    m_bPlaying = 0;
    FillLsvSeg("");
    if (lsvSeg->topLevelItemCount() == 0) {
        showMessage(message("本功能用于复习您在使用《CorvaneBrellin》时，摘录下来的句子") + "\r\n\r\n" +
                    message("目前您还没有做过摘录，所以还没有可复习的内容"));
        return false;
    }
    QTreeWidgetItem* first = lsvSeg->topLevelItem(0);
    lsvSeg->setCurrentItem(first);
    first->setSelected(true);
    // Selecting a row in code does not emit itemClicked, so the handler is called directly to load
    // the first row's text.
    lsvSeg_ItemClick(first);
    m_pInterface->EnableButton("btStop", false);
    return true;
}

// Only appends, so a caller that refills the list has to clear it first, as btDelete_Click does.
void ReviewSegForm::FillLsvSeg(const QString& szExceptiontFile) {
    for (const reviewer::SegmentRow& row : reviewer::listSegmentFolder("segment", szExceptiontFile))
        new QTreeWidgetItem(lsvSeg, {row.name, row.startText, row.endText, row.source});
}

void ReviewSegForm::CenterForm(QWidget* window) {
    comFunctions::CenterForm(window);
}

int ReviewSegForm::GetFileType(const QString& szFileName) {
    return companions::GetFileType(szFileName);
}

QString ReviewSegForm::GetFileTail(const QString& szFileName) {
    return companions::GetFileTail(szFileName);
}

// The text and the sentence pair are cleared before anything is read. A row without a readable
// .txt thus leaves them empty, and a later hand-off cannot send the sentences of the row clicked
// before.
void ReviewSegForm::lsvSeg_ItemClick(QTreeWidgetItem* item) {
    teScript->clear();
    m_szEnglish.clear();
    m_szChinese.clear();
    if (!item) return;
    const auto text =
        reviewer::readSegmentText(comFunctions::NativePath(segmentPath(item->text(kName), ".txt")));
    if (!text) return;
    m_szEnglish = text->english;
    m_szChinese = text->chinese;
    QString shown;
    for (const QString& line : text->lines) shown += line + "\r\n";
    teScript->setPlainText(shown);
}

// Stops a running excerpt first, so a double click during playback switches to the selected row.
void ReviewSegForm::lsvSeg_DblClick() {
    if (m_bPlaying) btStop_Click();
    btPlay_Click();
}

// The loop counts the selected rows and overwrites the source and span with each of them, so these
// fields fit the choice only when exactly one row is selected. Both other cases return before the
// medium is opened.
void ReviewSegForm::btPlay_Click() {
    int selected = 0;
    bool mp3Row = false;
    for (int i = 0; i < lsvSeg->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lsvSeg->topLevelItem(i);
        if (!row->isSelected()) continue;
        ++selected;
        mp3Row = row->text(kStart).isEmpty();
        if (mp3Row) {
            m_szSrcFile = segmentPath(row->text(kName), ".mp3");
            m_szSegFile.clear();
        } else {
            m_szSrcFile = row->text(kSource);
            m_szSegFile = segmentPath(row->text(kName), ".seg");
            m_nStartPos = msFromSecondsText(row->text(kStart));
            m_nEndPos = msFromSecondsText(row->text(kEnd));
        }
    }
    if (selected == 0) {
        showMessage(message("您应该选中一个复习段来播放。"));
        return;
    }
    if (selected > 1) {
        showMessage(message("您只能选中一个复习段来播放，不能一下选中多个播放"));
        return;
    }
    if (!mp3Row) {
        if (!comFunctions::FileExists(m_szSrcFile)) {
            showMessage(message("找不到来源文件 ") + m_szSrcFile +
                        message("，没法复习。如果不想保留源文件，则应趁来源文件还在的时候，按“抽取另存”按钮将"
                                "复习段抽取成MP3文件"));
            return;
        }
        // SetFileName returns true only once the new medium is open, so the seek after it acts on
        // that medium. On false it has already told the user, unless the window was closed
        // meanwhile.
        if (!SetFileName(m_szSrcFile)) return;
        mePlayer->setPositionMs(m_nStartPos);
    } else {
        if (!SetFileName(QDir::currentPath() + "\\" + m_szSrcFile)) return;
        // The end is put 20 ms before the reported length: a file of 5000 ms gets 4980. For one of
        // 15 ms the result is -5, which the clamp below turns into a stop point of 0.
        m_nEndPos = mePlayer->durationMs() - 20;
        m_nStartPos = 0;
        mePlayer->setPositionMs(0);
    }
    // The player stops at the end itself, to the sample; the position timer is the spare.
    mePlayer->setStopAtMs(std::max(m_nEndPos, 0));
    timerPosition.start();
    ToPlay();
    m_pInterface->EnableButton("btPlay", false);
    m_pInterface->EnableButton("btStop", true);
    // Non-zero means playing; the code tests this field only against zero. mePlayer_EndOfStream
    // ignores end events while it is 0.
    m_bPlaying = -1;
    // Delete and cut stay disabled during playback until FilePlayEnd enables them again.
    m_pInterface->EnableButton("btDelete", false);
    m_pInterface->EnableButton("btSave", false);
}

// Replaces the current medium and blocks until the new one is ready. If the window was closed
// during the wait, no message appears and the caller must return at once, because m_pInterface has
// been released by then.
bool ReviewSegForm::SetFileName(const QString& path) {
    mePlayer->stop();
    mePlayer->open(comFunctions::NativePathText(path));
    if (WaitForReady()) return true;
    // A medium the player cannot read is told, not waited for.
    if (!m_bUnloaded) showMessage(message("无法播放文件 ") + path);
    return false;
}

// Waits up to kReadyLimitMs without freezing the window: each pass handles Qt events for at most
// 10 ms, then the player's own. The loop ends when timerMediaReady_Timer finds the medium open,
// when OpenFailed arrives or when the time is up. Since events run here, other handlers, even the
// closing of the window, can run before this returns.
bool ReviewSegForm::WaitForReady() {
    m_bMediaReady = 0;
    m_bMediaFailed = false;
    timerMediaReady.start();
    QElapsedTimer waited;
    waited.start();
    while (m_bMediaReady == 0 && !m_bMediaFailed && waited.elapsed() < kReadyLimitMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        mePlayer->processEvents();
    }
    timerMediaReady.stop();
    // A non-zero m_bMediaReady alone does not prove an open medium, because btExit_click and
    // Form_Unload set it just to end the loop. The unload flag and the player's own state decide
    // as well.
    return m_bMediaReady != 0 && !m_bUnloaded && mePlayer->openState() == platform::media::OpenState::Open;
}

void ReviewSegForm::timerMediaReady_Timer() {
    if (mePlayer->openState() != platform::media::OpenState::Open) return;
    // Stopped as soon as it is open, so that playing begins with ToPlay, after the start position
    // and stop point are set.
    mePlayer->stop();
    m_bMediaReady = -1;
    timerMediaReady.stop();
}

// Checked every 100 ms, so this may notice the end up to about one interval late: with an end at
// 2500, a tick at 2480 does nothing and the one near 2580 stops.
void ReviewSegForm::timerPosition_Timer() {
    if (mePlayer->positionMs() >= m_nEndPos) btStop_Click();
}

void ReviewSegForm::ToPlay() {
    mePlayer->play();
}

// The position is read before stop(), so that m_nStoppedAtMs holds the place where playback really
// was.
void ReviewSegForm::ToStop() {
    m_nStoppedAtMs = mePlayer->positionMs();
    mePlayer->stop();
}

// Ends playback by hand, by timer or on unload. The timer goes first; left running, it would call
// this again on each tick that finds the position past the end.
void ReviewSegForm::btStop_Click() {
    timerPosition.stop();
    ToStop();
    FilePlayEnd();
}

// The common last step of every way playback ends. The skin object exists only between Form_Load
// and Form_Unload, hence the null check.
void ReviewSegForm::FilePlayEnd() {
    m_bPlaying = 0;
    if (!m_pInterface) return;
    m_pInterface->EnableButton("btStop", false);
    m_pInterface->EnableButton("btPlay", true);
    m_pInterface->EnableButton("btDelete", true);
    m_pInterface->EnableButton("btSave", true);
}

// An end event that comes after btStop_Click has done its work finds m_bPlaying at 0 and is
// dropped, so the recorded stop position is not overwritten.
void ReviewSegForm::mePlayer_EndOfStream() {
    if (!m_bPlaying) return;
    timerPosition.stop();
    m_nStoppedAtMs = mePlayer->positionMs();
    FilePlayEnd();
    // Releases the medium, as loading a silent one did.
    mePlayer->close();
}

// Deletes one file for each selected row, then rebuilds the list from the folder. Rows are not
// removed inside the loop, which keeps the index valid. A .seg that could not be deleted shows up
// again after the refill.
void ReviewSegForm::btDelete_Click() {
    if (m_bPlaying) btStop_Click();
    QString lastDeleted;
    bool deleted = false;
    for (int i = 0; i < lsvSeg->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lsvSeg->topLevelItem(i);
        if (!row->isSelected()) continue;
        const QString name = row->text(kName);
        // The text file and the medium stay.
        DeleteFileSilently(this, segmentPath(name, row->text(kStart).isEmpty() ? ".mp3" : ".seg"));
        lastDeleted = name;
        deleted = true;
        teScript->clear();
    }
    if (!deleted) return;
    lsvSeg->clear();
    FillLsvSeg(lastDeleted);
}

// The error code form of remove does not throw on a file system error; a failure and a file that
// was not there both give false.
bool ReviewSegForm::DeleteFileSilently(QWidget*, const QString& path) {
    std::error_code ec;
    return fs::remove(comFunctions::NativePath(path), ec);
}

void ReviewSegForm::btExit_click() {
    m_bMediaReady = -1;
    close();
}

// Hands over only if the install path is set and is an existing folder. Otherwise it offers the
// product's help page, which opens only on a yes.
void ReviewSegForm::btDigest_Click() {
    const QString folder = comFunctions::GetSentenceProductInstallPath();
    if (!folder.isEmpty() && QFileInfo(comFunctions::NativePathText(folder)).isDir()) {
        DigestToPellow();
        return;
    }
    const QString question =
        message("Corvane英语软件的独到之处在于不同软件之间能够互相结合互动,以达到最佳学习效果") + "\r\n\r\n" +
        message("本功能将句子摘录到我公司的《Pellow》软件中，以便重点学习") + "\r\n\r\n" +
        message("您现在没有安装《Pellow》，所以无法使用本功能") + "\r\n\r\n" +
        message("要看看《Pellow》的介绍吗？");
    if (showMessage(question, true) == platform::ui::kAnswerYes)
        bindings::hxcomm::vcHtmlHelp("::htmlsrc/pellow.htm");
}

// Sends the pair loaded by the last click, whatever rows are selected now. An empty text from
// handOffMessage means there is nothing to tell.
void ReviewSegForm::DigestToPellow() {
    const fs::path folder = comFunctions::NativePath(comFunctions::GetSentenceProductInstallPath());
    const sentenceproduct::HandOffResult result =
        sentenceproduct::handOff(folder, {m_szEnglish, m_szChinese});
    if (const QString why = sentenceproduct::handOffMessage(result, folder); !why.isEmpty()) showMessage(why);
}

// Cuts each selected excerpt in two steps, from the source to a WAV and from that to an MP3, and
// turns the row into a stand-alone one. Rows without a start time are skipped, as are sources for
// which GetFileType is not 0.
void ReviewSegForm::btSave_Click() {
    int counted = 0;
    for (int i = 0; i < lsvSeg->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lsvSeg->topLevelItem(i);
        if (!row->isSelected() || row->text(kStart).isEmpty()) continue;
        const QString source = row->text(kSource);
        if (GetFileType(source) != 0) continue;
        const QString name = row->text(kName);
        lbConvert->setText(message("正在抽取复习段 ") + name + "......");
        lbConvert->show();
        comFunctions::WaitMs(100);
        const QString wav = segmentPath(name, ".wav");
        // The two calls signal success differently: 0 for the extraction, 1 for the encoding. An
        // empty result becomes -1, which fails both tests, and the encoder is not run after a
        // failed extraction.
        const bool cut =
            bindings::hxcomm::vcExtractMp3ToWav(source, wav, msFromSecondsText(row->text(kStart)),
                                                msFromSecondsText(row->text(kEnd)), 0)
                    .value_or(-1) == 0 &&
            bindings::hxcomm::vcEncodeWavToMp3(wav, segmentPath(name, ".mp3"), 96).value_or(-1) == 1;
        // The WAV is only an intermediate, so it is removed whether or not the cut worked.
        std::error_code ec;
        fs::remove(comFunctions::NativePath(wav), ec);
        // The excerpt is given up only for an MP3 that was made.
        if (!cut) continue;
        // Empty cells make the row count as a stand-alone MP3 from now on. The .seg has to go too,
        // or the next refill would list the name twice, once for each file.
        row->setText(kStart, {});
        row->setText(kEnd, {});
        row->setText(kSource, {});
        fs::remove(comFunctions::NativePath(segmentPath(name, ".seg")), ec);
        ++counted;
    }
    lbConvert->hide();
    if (counted == 0)
        showMessage(message(
            "您应该选中一个或几个有来源文件的复习段来抽取。没有来源文件的复习段，实际上已经是独立MP3文件了"));
    else
        showMessage(message("复习段抽取完毕。抽取后得到的独立MP3文件都在") + QDir::currentPath() +
                    "\\segment" + message("文件夹下"));
}

void ReviewSegForm::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

// Does its work once, whether closeEvent or the destructor comes first. The flags are set at the
// start so that a WaitForReady still in progress ends and reports failure. Playback is stopped
// before the skin is released, while FilePlayEnd can still reach the buttons.
void ReviewSegForm::Form_Unload() {
    if (m_bUnloaded) return;
    m_bUnloaded = true;
    m_bMediaReady = -1;
    if (m_bPlaying) btStop_Click();
    m_pInterface.reset();
}
