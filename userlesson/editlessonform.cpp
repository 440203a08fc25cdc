#include "userlesson/editlessonform.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>

#include "platform/files.h"
#include "platform/help/help.h"
#include "platform/media/mediaplayer.h"
#include "platform/sound_kind.h"
#include "platform/ui/dialogs.h"
#include "player/core/player_state.h"
#include "player/gendigestfileform.h"
#include "player/panes/addcommentform.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/bindings/qbsupervtr2013.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/core/time_text.h"
#include "ui/skin/cinterface.h"
#include "ui/windows/modal.h"
#include "userlesson/edit_widgets.h"
#include "userlesson/lesson_book.h"

namespace userlesson {

namespace {

using platform::media::MediaPlayer;
using platform::media::OpenState;

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Design pixels (15 twips each) of the window and its boxes.
constexpr int kWindowWidth = 11880 / 15;
constexpr int kWindowHeight = 7515 / 15;
constexpr int kBoxWidth = 11415 / 15;  // 761
constexpr int kBoxHeight = 1230 / 15;
constexpr int kRulerHeight = 345 / 15;
// How long a sound may take to report its duration before the editor gives up on it.
constexpr int kOpenWaitMs = 10000;

struct CommandButton {
    const char* tag;
    const char* caption;
    const char* key;  // the letter shown under it
};
const CommandButton kCommands[] = {
    {"btSave", "保存当前句子配音", "A"},
    {"btPlaySaved", "播放当前句子配音", "C"},
    {"btSetSegStart", "设置句子起点", "W"},
    {"btSetSegEnd", "设置句子终点", "E"},
    {"btPlaySeg", "播放句子", "G"},
    {"btPlaySegStart", "播放句子开头处的一小段", "R"},
    {"btPlaySegEnd", "播放句子结尾处的一小段", "V"},
    {"btPlay", "播放", "F"},
    {"btStop", "停止", "S"},
    {"btLarger", "放大波形图", ""},
    {"btSmaller", "缩小波形图", ""},
    {"btDetailHelp", "帮助", ""},
};

// The tags of the elements of the state table that are image buttons.
const char* buttonOf(Element e) {
    switch (e) {
        case Element::Play:
            return "btPlay";
        case Element::Stop:
            return "btStop";
        case Element::Save:
            return "btSave";
        case Element::PlaySeg:
            return "btPlaySeg";
        case Element::PlaySegStart:
            return "btPlaySegStart";
        case Element::PlaySegEnd:
            return "btPlaySegEnd";
        case Element::PlaySaved:
            return "btPlaySaved";
        default:
            return nullptr;
    }
}

const QString kSpanMark = "# ";

}  // namespace

class EditLessonForm::SentenceDialogAnswer : public panes::SentenceEditReceiver {
public:
    explicit SentenceDialogAnswer(EditLessonForm& editor) : editor_(editor) {}
    void ModifyCurSentence(const std::optional<QString>& english, const std::optional<QString>& chinese,
                           const std::optional<QString>&, bool modiEnglish, bool modiChinese, bool) override {
        editor_.ModifyCurSentence(english.value_or(QString()), chinese.value_or(QString()), QString(),
                                  modiEnglish ? -1 : 0, modiChinese ? -1 : 0, 0);
    }

private:
    EditLessonForm& editor_;
};

EditLessonForm::EditLessonForm(QWidget* parent)
    : QWidget(parent),
      s_(player::playerState()),
      m_oSentenceAnswer(std::make_unique<SentenceDialogAnswer>(*this)) {
    platform::ui::BusyCursor busy;
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(text("编辑自建课文"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWindowWidth, kWindowHeight);
    buildControls();

    mePlayer = std::make_unique<MediaPlayer>();
    mePlayerSaved = std::make_unique<MediaPlayer>();
    mePlayer->setEventHandler([this](const platform::media::MediaEvent& e) {
        if (e.kind == platform::media::MediaEvent::Kind::Ended) onPlayerEnded();
    });
    mePlayerSaved->setEventHandler([this](const platform::media::MediaEvent& e) {
        if (e.kind == platform::media::MediaEvent::Kind::Ended && status() == kEditPlayingSaved)
            btStop_Click();
    });
    timerPosition.setInterval(50);
    timerSavedPosition.setInterval(50);
    connect(&timerPosition, &QTimer::timeout, this, &EditLessonForm::timerPosition_Timer);
    connect(&timerSavedPosition, &QTimer::timeout, this, &EditLessonForm::timerSavedPosition_Timer);

    m_pInterface = std::make_unique<CInterface>();
    m_pInterface->InitInterface(this, "EditLessonForm");
    m_pInterface->setClickFallback([this](const QString& tag) { callWindowProcedure(this, tag + "_Click"); });

    s_.g_bCompareSession = 0;
    s_.g_bAutoFormOpen = 0;
    s_.g_bBookMarkFormOpen = 0;
    s_.g_nAutoRepeatCount = 0;
    view_.setBoxWidth(kBoxWidth);
    view_.setZoom(GetUserSetting("WindowRatio", "2").toInt());
    SetStatus(kEditNoSound);
    comFunctions::CenterForm(this);
}

EditLessonForm::~EditLessonForm() {
    Form_Unload();
}

void EditLessonForm::buildControls() {
    int x = 8;
    for (const CommandButton& c : kCommands) {
        auto* button =
            new platform::ui::SkinImage("btFunction", c.tag, platform::ui::SkinImage::Kind::Button, this);
        button->setCaption(text(c.caption));
        button->setToolTip(text(c.caption));
        button->setGeometry(x, 6, 56, 40);
        auto* key = new QLabel(c.key, this);
        key->setAlignment(Qt::AlignHCenter);
        key->setGeometry(x, 48, 56, 14);
        x += 62;
    }
    auto* hint = new QLabel(text("W 键设置段落起点;E 键设置段落终点;鼠标双击进行声音预览"), this);
    hint->setGeometry(8, 64, kWindowWidth - 16, 16);

    const int boxLeft = (kWindowWidth - kBoxWidth) / 2;
    piRuler = new EditRuler(this, *this);
    piRuler->setGeometry(0, 84, kWindowWidth, kRulerHeight);
    piRuler->setBoxLeft(boxLeft);
    piWaveGraph = new EditWaveBox(this, *this);
    piWaveGraph->setGeometry(boxLeft, 84 + kRulerHeight, kBoxWidth, kBoxHeight);
    hsWave = new QScrollBar(Qt::Horizontal, this);
    hsWave->setObjectName("hsWave");
    hsWave->setGeometry(boxLeft, piWaveGraph->geometry().bottom() + 1, kBoxWidth, 16);
    hsWave->setPageStep(25);
    connect(hsWave, &QScrollBar::valueChanged, this, &EditLessonForm::hsWave_Change);
    connect(hsWave, &QScrollBar::sliderMoved, this, &EditLessonForm::hsWave_Scroll);

    const int textTop = hsWave->geometry().bottom() + 8;
    auto* english = new QLabel(text("当前句子原文:"), this);
    english->setGeometry(boxLeft, textTop, 120, 16);
    teCurSentence = new QPlainTextEdit(this);
    teCurSentence->setReadOnly(true);
    teCurSentence->setGeometry(boxLeft, textTop + 18, 330, 52);
    auto* chinese = new QLabel(text("当前句子译文:"), this);
    chinese->setGeometry(boxLeft + 340, textTop, 120, 16);
    teCurSentenceChinese = new QPlainTextEdit(this);
    teCurSentenceChinese->setReadOnly(true);
    teCurSentenceChinese->setGeometry(boxLeft + 340, textTop + 18, 340, 52);
    btEditSentence = new QPushButton(text("修改"), this);
    btEditSentence->setObjectName("btEditSentence");
    btEditSentence->setGeometry(boxLeft + 690, textTop + 18, 70, 26);
    connect(btEditSentence, &QPushButton::clicked, this, &EditLessonForm::btEditSentence_Click);

    const int listTop = textTop + 76;
    lsWord = new QListWidget(this);
    lsWord->setObjectName("lsWord");
    lsWord->setFont(QFont("Arial", 10));
    lsWord->setGeometry(boxLeft, listTop, kBoxWidth, kWindowHeight - listTop - 48);
    connect(lsWord, &QListWidget::itemClicked, this, [this] { lsWord_Click(); });
    connect(lsWord, &QListWidget::itemDoubleClicked, this, [this] { lsWord_DblClick(); });
    lbListInfo = new QLabel(this);
    lbListInfo->setObjectName("lbListInfo");
    lbListInfo->setStyleSheet("color: #000080");
    lbListInfo->setGeometry(boxLeft, kWindowHeight - 44, kBoxWidth, 18);

    barStatus = new QStatusBar(this);
    barStatus->setSizeGripEnabled(false);
    barStatus->setGeometry(0, kWindowHeight - 22, kWindowWidth, 22);
    const int panelWidths[3] = {150, 200, 0};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(barStatus);
        panels_[i]->setMinimumWidth(panelWidths[i]);
        if (i == 2)
            barStatus->addWidget(panels_[i], 1);
        else
            barStatus->addWidget(panels_[i]);
    }

    // The window sees every key before its controls.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    installEventFilter(this);
}

// --- Opening -------------------------------------------------------------------

int EditLessonForm::OpenLesson(const QString& bookFile, const QString& soundFile) {
    m_szBookFile = bookFile;
    s_.g_szMediaFile = soundFile;
    lsWord->clear();
    m_anSpanStart.clear();
    m_anSpanEnd.clear();
    m_anRecord.clear();
    m_asChinese.clear();
    m_nSpanCount = 0;
    {
        LessonBook book(bookFile, "rb");
        if (!book.ok()) {
            message(text("句子文件打开错误"));
        } else {
            // Titles and fillers are not listed: each listed sentence keeps its record number.
            SentenceTexts texts;
            int record = 0;
            while (std::optional<RecordKind> kind = book.nextRecord(texts)) {
                if (*kind == RecordKind::Sentence) {
                    const QString english = texts.english.trimmed();
                    const QString chinese = texts.chinese;
                    listSentence(english, chinese, record, book.span(record));
                }
                ++record;
            }
        }
    }
    if (!OpenSndFile(soundFile)) {
        // The editor stays: the list can be read and the window closed.
        m_bLessonOpen = false;
        return 0;
    }
    SetClipStatus(0);
    m_bLessonOpen = true;
    piWaveGraph->setMark(false, 0, false);
    piWaveGraph->setMark(true, 0, false);
    redrawView();
    if (lsWord->count() > 0) {
        lsWord->setCurrentRow(0);
        lsWord_Click();
    }
    return 0;
}

int EditLessonForm::AddToList(const QString& english, const QString& chinese, int record) {
    if (record < 0) return 0;
    LessonBook book(m_szBookFile, "rb");
    listSentence(english, chinese, record, book.span(record));
    return 0;
}

void EditLessonForm::listSentence(const QString& english, const QString& chinese, int record, Span span) {
    m_anRecord.push_back(record);
    m_anSpanStart.push_back(span.start);
    m_anSpanEnd.push_back(span.end);
    lsWord->addItem(span.start == -1 ? english : kSpanMark + english);
    if (span.start != -1) ++m_nSpanCount;
    m_asChinese.push_back(chinese);
}

int EditLessonForm::GetFileType(const QString& path) {
    switch (platform::files::soundKindOf(path)) {
        case platform::files::SoundKind::Mp3:
        case platform::files::SoundKind::OtherMpeg:
            return 10;
        case platform::files::SoundKind::Wav:
            return 11;
        case platform::files::SoundKind::RealMedia:
            return 2;
        default:
            return 4;
    }
}

QString EditLessonForm::GetFileTail(const QString& path) {
    const qsizetype dot = path.lastIndexOf('.');
    const qsizetype slash = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    return dot > slash ? path.mid(dot + 1) : QString();
}

bool EditLessonForm::SetMediaPlayerFileName(MediaPlayer& player, const QString& path) {
    player.stop();
    player.open(path);
    QElapsedTimer waited;
    waited.start();
    while (player.openState() == OpenState::Opening && waited.elapsed() < kOpenWaitMs) {
        player.processEvents();
        comFunctions::WaitMs(10);
    }
    if (player.openState() != OpenState::Open || player.durationMs() < 100) return false;
    player.setPositionMs(50);
    player.stop();
    return true;
}

int EditLessonForm::OpenSndFile(const QString& soundFile) {
    s_.g_szMediaFile = soundFile;
    s_.g_nFileType = GetFileType(soundFile);
    if (!SetMediaPlayerFileName(*mePlayer, soundFile) || !SetMediaPlayerFileName(*mePlayerSaved, soundFile)) {
        message(text("声音文件无法打开：") + soundFile);
        SetStatus(kEditNoSound);
        return 0;
    }
    s_.g_nFileLength = mePlayer->durationMs();
    PrepareDigestFile();
    s_.g_nFileLength -= 400;
    view_.setFileLength(s_.g_nFileLength);
    view_.fitShortSound();
    CountWindowWidth();
    SetWindowStartPos(0);
    SetStatus(kEditIdle);
    redrawView();
    return 1;
}

void EditLessonForm::PrepareDigestFile() {
    // The thinning takes the reported length, before the 400 ms are taken off.
    m_hDigest = prepareDigestFile(s_, this, s_.g_nFileLength);
    if (m_hDigest < 1) {
        m_hDigest = 0;
        s_.g_bDigestReady = 0;
    }
    redrawView();
}

// --- View -------------------------------------------------------------------------

void EditLessonForm::CountWindowWidth() {
    view_.countWindowWidth();
    moveScrollGuarded(-1);
}

void EditLessonForm::moveScrollGuarded(int value) {
    m_bScrollGuard = true;
    hsWave->setMaximum(view_.scrollMaximum());
    if (value >= 0) hsWave->setValue(value);
    m_bScrollGuard = false;
}

void EditLessonForm::SetWindowStartPos(int pos) {
    view_.setWindowStart(pos);
    redrawView();
}

void EditLessonForm::redrawView() {
    piWaveGraph->invalidate();
    piRuler->update();
}

void EditLessonForm::placeMarks() {
    const ClipRow& clip = clipRow(m_nClipStatus);
    piWaveGraph->setMark(false, view_.xOf(s_.g_nRepeatStartPos), clip.startMark);
    piWaveGraph->setMark(true, view_.xOf(s_.g_nRepeatEndPos), clip.endMark);
}

void EditLessonForm::MoveTapeHead(int t) {
    if (status() == kEditNoSound) {
        piWaveGraph->setHead(0);
        return;
    }
    if (view_.followHead(t)) {
        redrawView();
        moveScrollGuarded(view_.windowStart() / 1000);
    }
    piWaveGraph->setHead(view_.xOf(t));
    placeMarks();
}

void EditLessonForm::SetCurrentPos(int t) {
    m_nCurPos = t;
    IndicateTime(t);
    mePlayer->setPositionMs(t);
}

void EditLessonForm::btLarger_Click() {
    if (view_.zoomIn(m_nCurPos)) {
        moveScrollGuarded(view_.windowStart() / 1000);
        redrawView();
    }
    piWaveGraph->setHead(view_.xOf(m_nCurPos));
    placeMarks();
}

void EditLessonForm::btSmaller_Click() {
    if (!view_.zoomOut(m_nCurPos)) return;
    moveScrollGuarded(view_.windowStart() / 1000);
    redrawView();
    piWaveGraph->setHead(view_.xOf(m_nCurPos));
    placeMarks();
}

void EditLessonForm::hsWave_Scroll(int value) {
    SetWindowStartPos(value * 1000);
    placeMarks();
    piWaveGraph->setHead(view_.xOf(m_nCurPos));
}

void EditLessonForm::hsWave_Change(int value) {
    if (m_bScrollGuard) return;
    const int headX = piWaveGraph->headX();
    SetWindowStartPos(value * 1000);
    SetCurrentPos(cvn::roundHalfEven(static_cast<double>(headX) / view_.boxWidth() * view_.windowLength() +
                                     view_.windowStart()));
    placeMarks();
}

// --- Sentences ----------------------------------------------------------------------

int EditLessonForm::selectedPosition() const {
    return lsWord->currentItem() ? lsWord->currentRow() : -1;
}

int EditLessonForm::recordOf(int position) const {
    return position >= 0 && position < static_cast<int>(m_anRecord.size())
               ? m_anRecord[static_cast<std::size_t>(position)]
               : -1;
}

void EditLessonForm::lsWord_Click() {
    const int n = selectedPosition();
    if (n < 0) return;
    enableButton("btPlaySaved", IfCanPlaySaved(status()));
    QString item = lsWord->item(n)->text();
    if (item.startsWith(kSpanMark)) {
        item = item.mid(2);
        ShowSentenceSeg(n, false);
    } else {
        piWaveGraph->setMark(false, 0, false);
        piWaveGraph->setMark(true, 0, false);
        enableButton("btPlaySegStart", false);
        enableButton("btPlaySegEnd", false);
        SetClipStatus(0);
        if (n > 0 && lsWord->item(n - 1)->text().startsWith(kSpanMark)) ShowSentenceSeg(n - 1, true);
    }
    teCurSentence->setPlainText(item);
    teCurSentenceChinese->setPlainText(m_asChinese[static_cast<std::size_t>(n)]);
    ShowListInfo();
}

void EditLessonForm::ShowSentenceSeg(int n, bool bOnlyShowTail) {
    if (status() != kEditIdle) return;
    LessonBook book(m_szBookFile, "rb");
    if (!book.ok()) return;
    const int record = recordOf(n);
    if (book.soundFile(record).isEmpty()) return;
    const Span span = book.span(record);
    if (span.start == -1) {
        platform::ui::beep();
        return;
    }
    if (bOnlyShowTail) {
        SetCurrentPos(span.end);
        MoveTapeHead(span.end);
        return;
    }
    s_.g_nRepeatEndPos = span.end;
    s_.g_nRepeatStartPos = span.start;
    SetClipStatus(2);
    SetCurrentPos(span.start);
    MoveTapeHead(span.start);
    placeMarks();
    enableButton("btPlaySegStart", true);
    enableButton("btPlaySegEnd", true);
}

void EditLessonForm::ShowListInfo() {
    lbListInfo->setText(text("共 ") + QString::number(lsWord->count()) + text(" 句，") +
                        QString::number(m_nSpanCount) + text(" 句已配音，当前是第 ") +
                        QString::number(selectedPosition() + 1) + text(" 句"));
}

QString EditLessonForm::listInfo() const {
    return lbListInfo->text();
}

void EditLessonForm::btEditSentence_Click() {
    if (selectedPosition() < 0) return;
    panes::AddCommentForm dialog(this);
    dialog.SetModiMode(panes::AddCommentForm::kSentenceMode);
    dialog.SetCallingForm(m_oSentenceAnswer.get());
    dialog.teEnglish->setPlainText(teCurSentence->toPlainText());
    dialog.teChinese->setPlainText(teCurSentenceChinese->toPlainText());
    dialog.HideDeleteButton();
    vtrmain::runModal(&dialog);
}

bool EditLessonForm::ModifyCurSentence(const QString& english, const QString& chinese, const QString&,
                                       int bModiEnglish, int bModiChinese, int) {
    const int n = selectedPosition();
    if (n < 0) return false;
    // An empty English would make the record a title, and the list would no longer match the book.
    if (bModiEnglish && english.trimmed().isEmpty()) {
        message(text("句子的英文不能为空。"));
        return false;
    }
    LessonBook book(m_szBookFile, "r+b");
    if (!book.ok() ||
        !book.modify(recordOf(n), bModiEnglish ? &english : nullptr, bModiChinese ? &chinese : nullptr)) {
        message(text("句子文件打开错误"));
        return false;
    }
    if (bModiEnglish) {
        QListWidgetItem* item = lsWord->item(n);
        item->setText(item->text().startsWith(kSpanMark) ? kSpanMark + english : english);
        teCurSentence->setPlainText(english);
    }
    if (bModiChinese) {
        m_asChinese[static_cast<std::size_t>(n)] = chinese;
        teCurSentenceChinese->setPlainText(chinese);
    }
    return true;
}

// --- Span marks -------------------------------------------------------------------------

void EditLessonForm::SetClipStatus(int n) {
    m_nClipStatus = n;
    const ClipRow& clip = clipRow(n);
    if (n == 0) {
        s_.g_nRepeatStartPos = 0;
        s_.g_nRepeatEndPos = s_.g_nFileLength;
    }
    placeMarks();
    auto set = [this](const char* tag, int v) {
        if (v >= 0) enableButton(tag, v == 1);
    };
    set("btSave", clip.save);
    set("btPlaySeg", clip.playSeg);
    set("btSetSegStart", clip.setSegStart);
    set("btSetSegEnd", clip.setSegEnd);
    set("btPlaySegStart", clip.playSegStart);
    set("btPlaySegEnd", clip.playSegEnd);
    IndicateClipStatus();
}

void EditLessonForm::IndicateClipStatus() {
    using vtrmain::FormatTimeMmSsD;
    QString t;
    if (m_nClipStatus == 0)
        t = text("句子未选定");
    else if (m_nClipStatus == 1)
        t = text("句子起点：") + FormatTimeMmSsD(s_.g_nRepeatStartPos) + text(" 终点未定");
    else
        t = text("句子起点：") + FormatTimeMmSsD(s_.g_nRepeatStartPos) + text(" 终点： ") +
            FormatTimeMmSsD(s_.g_nRepeatEndPos) + text(" 可以保存");
    panels_[2]->setText(t);
}

void EditLessonForm::btSetSegStart_click() {
    if (status() != kEditIdle && status() != kEditPlaying) return;
    s_.g_nRepeatStartPos = m_nCurPos;
    if (m_nClipStatus == 0) {
        SetClipStatus(1);
    } else if (m_nClipStatus == 2) {
        if (s_.g_nRepeatStartPos < s_.g_nRepeatEndPos) {
            SetClipStatus(2);
        } else {
            s_.g_nRepeatEndPos = s_.g_nFileLength;
            SetClipStatus(1);
        }
    } else {
        IndicateClipStatus();
    }
    placeMarks();
}

void EditLessonForm::btSetSegEnd_click() {
    if (status() != kEditIdle && status() != kEditPlaying) return;
    if (m_nClipStatus == 0) {
        message(text("请先设置好句子起点，然后才能设置句子终点。"));
        return;
    }
    if (s_.g_nRepeatStartPos >= m_nCurPos) {
        message(text("句子终点不能设在起点前面或和起点相同。"));
        return;
    }
    s_.g_nRepeatEndPos = m_nCurPos;
    if (m_nClipStatus == 1)
        SetClipStatus(2);
    else
        IndicateClipStatus();
    placeMarks();
    btStop_Click();
}

// --- States -------------------------------------------------------------------------------

int EditLessonForm::status() const {
    return s_.g_nPlayerStatus;
}

QString EditLessonForm::statusPanel(int panel) const {
    return panel >= 1 && panel <= 3 ? panels_[panel - 1]->text() : QString();
}

void EditLessonForm::enableButton(const char* tag, bool enabled) {
    m_pInterface->EnableButton(tag, enabled);
}

bool EditLessonForm::MyIsButtonEnabled(const QString& tag) const {
    const platform::ui::SkinImage* image = m_pInterface->GetButton(tag);
    return image && image->isEnabled();
}

void EditLessonForm::applyCell(Cell cell, const char* tag, int state) {
    switch (cell) {
        case Cell::Off:
            enableButton(tag, false);
            break;
        case Cell::On:
            enableButton(tag, true);
            break;
        case Cell::Saved:
            enableButton(tag, IfCanPlaySaved(state));
            break;
        case Cell::Clip:
        case Cell::Kept:
            break;
    }
}

void EditLessonForm::SetStatus(int n) {
    const StateRow* row = stateRow(n);
    m_nPrevStatus = s_.g_nPlayerStatus;
    s_.g_nPlayerStatus = n;
    if (!row) return;
    panels_[1]->setText(text(row->statusText));
    for (int e = 0; e < kElementCount; ++e) {
        const Element element = static_cast<Element>(e);
        const Cell cell = cellOf(*row, element);
        if (const char* tag = buttonOf(element)) {
            applyCell(cell, tag, n);
            continue;
        }
        if (cell == Cell::Kept || cell == Cell::Clip) continue;
        const bool on = cell == Cell::On;
        switch (element) {
            case Element::List:
                lsWord->setEnabled(on);
                break;
            case Element::WaveBox:
                piWaveGraph->setEnabled(on);
                // A preview keeps the box's colour.
                if (n != kEditPreview) piWaveGraph->setGround(on);
                break;
            case Element::Scroll:
                hsWave->setVisible(on);
                if (n == kEditNoSound) {
                    m_bScrollGuard = true;
                    hsWave->setMaximum(0);
                    m_bScrollGuard = false;
                }
                break;
            case Element::SetSegStart:
                enableButton("btSetSegStart", on);
                enableButton("btSetSegEnd", on);
                break;
            case Element::Zoom:
                enableButton("btLarger", on);
                enableButton("btSmaller", on);
                break;
            default:
                break;
        }
    }
    if (n == kEditIdle) applyClipColumn();
    if (n == kEditNoSound) {
        piWaveGraph->setMark(false, 0, false);
        piWaveGraph->setMark(true, 0, false);
        view_.setWindowStart(0);
        m_nCurPos = 0;
        panels_[0]->clear();
        piWaveGraph->setHead(-2);
        redrawView();
    } else if (n == kEditIdle) {
        piRuler->update();
        IndicateTime(m_nCurPos);
    } else if (n == kEditRepeating) {
        placeMarks();
        piWaveGraph->setMark(false, piWaveGraph->markX(false), true);
        piWaveGraph->setMark(true, piWaveGraph->markX(true), true);
        s_.g_bMicRecorded = 0;
    }
    if (s_.g_nViewWave == 0 &&
        (n == kEditPlaying || n == kEditNoSound || n == kEditIdle || n == kEditRepeating)) {
        piWaveGraph->setVisible(n != kEditPlaying);
        hsWave->setVisible(n != kEditPlaying && n == kEditIdle);
    }
}

// The idle state's span buttons and marks follow the clip status; the set
// buttons stay as the state row made them.
void EditLessonForm::applyClipColumn() {
    const ClipRow& clip = clipRow(m_nClipStatus);
    placeMarks();
    enableButton("btSave", clip.save == 1);
    enableButton("btPlaySeg", clip.playSeg == 1);
    if (m_nClipStatus > 0) {
        enableButton("btPlaySegStart", clip.playSegStart == 1);
        enableButton("btPlaySegEnd", clip.playSegEnd == 1);
    }
    IndicateClipStatus();
}

void EditLessonForm::IndicateTime(int t) {
    const QString shown = t < 0 ? QString() : text("当前位置 ") + vtrmain::FormatTimeMmSsD(t);
    if (panels_[0]->text() != shown) panels_[0]->setText(shown);
}

bool EditLessonForm::IfCanPlaySaved(int state) const {
    const int n = selectedPosition();
    return m_bLessonOpen && (state == kEditNoSound || state == kEditIdle) && n >= 0 &&
           lsWord->item(n)->text().startsWith(kSpanMark);
}

void EditLessonForm::EnableMostButtons(bool enabled) {
    for (const char* tag : {"btPlay", "btPlaySeg", "btSave", "btSmaller", "btLarger"})
        enableButton(tag, enabled);
    hsWave->setVisible(enabled);
}

// --- Playback ---------------------------------------------------------------------------

void EditLessonForm::ToPlay() {
    mePlayer->play();
    timerPosition.start();
}

void EditLessonForm::StopPlay() {
    mePlayer->stop();
    mePlayer->clearLoop();
    mePlayer->setStopAtMs(-1);
    timerPosition.stop();
}

int EditLessonForm::GetPosition() const {
    return mePlayer->positionMs();
}

void EditLessonForm::ToCloseFile() {
    // Closing the medium lets go of the sound; no silent file is needed for that.
    mePlayer->stop();
    mePlayer->close();
}

void EditLessonForm::timerPosition_Timer() {
    const int t = GetPosition();
    m_nCurPos = t;
    if (status() != kEditPreview) {
        MoveTapeHead(t);
        IndicateTime(t);
    }
}

// The player stopped by itself: at the end of the sound or at the stop point
// set for a preview.
void EditLessonForm::onPlayerEnded() {
    if (status() == kEditPlaying) {
        StopPlay();
        m_nCurPos = s_.g_nFileLength - 100;
        SetStatus(kEditIdle);
        MoveTapeHead(m_nCurPos);
        IndicateTime(m_nCurPos);
    } else if (status() == kEditPreview) {
        StopPlay();
        piWaveGraph->setEnabled(true);
        EnableMostButtons(true);
        SetStatus(kEditIdle);
        SetCurrentPos(m_nPreviewStart);
        MoveTapeHead(m_nPreviewStart);
    }
}

void EditLessonForm::btPlay_Click() {
    if (m_nCurPos >= s_.g_nFileLength) {
        m_nCurPos = 0;
        SetCurrentPos(0);
        SetWindowStartPos(0);
    }
    SetStatus(kEditPlaying);
    // Playing stops 100 ms before the usable end.
    mePlayer->setStopAtMs(std::max(0, s_.g_nFileLength - 100));
    ToPlay();
}

void EditLessonForm::btStop_Click() {
    const int state = status();
    if (state == kEditRepeating) {
        StopPlay();
        SetStatus(kEditIdle);
    } else if (state == kEditPlaying) {
        SetStatus(kEditIdle);
        StopPlay();
        m_nCurPos = GetPosition();
    } else if (state == kEditPlayingSaved) {
        timerSavedPosition.stop();
        mePlayerSaved->stop();
        mePlayerSaved->setStopAtMs(-1);
        SetStatus(m_nPrevStatus);
    }
}

void EditLessonForm::btPlaySeg_click() {
    if (status() != kEditIdle || m_nClipStatus != 2) {
        platform::ui::beep();
        return;
    }
    SetStatus(kEditRepeating);
    PlaySegment(s_.g_nRepeatStartPos, s_.g_nRepeatEndPos);
}

void EditLessonForm::PlaySegment(int s, int e) {
    if (s >= e) {
        s = std::max(0, e - 100);
        s_.g_nRepeatStartPos = s;
    }
    s_.g_nRepeatEndPos = e;
    placeMarks();
    SetCurrentPos(s_.g_nRepeatStartPos);
    // The player loops the span itself; the timer only moves the head.
    mePlayer->setStopAtMs(-1);
    mePlayer->setLoop(s_.g_nRepeatStartPos, e);
    ToPlay();
}

void EditLessonForm::Preview(int from, int length) {
    if (length == 0) return;
    int to = from + length;
    if (to > s_.g_nFileLength) to = s_.g_nFileLength - 2;
    if (to < from) return;
    SetStatus(kEditPreview);
    m_nPreviewStart = from;
    m_nPreviewEnd = to;
    SetCurrentPos(from);
    mePlayer->clearLoop();
    mePlayer->setStopAtMs(to);
    ToPlay();
}

void EditLessonForm::btPlaySegStart_click() {
    if (status() != kEditIdle) return;
    Preview(s_.g_nRepeatStartPos, s_.g_nPreviewLen * 1000);
}

void EditLessonForm::btPlaySegEnd_click() {
    if (status() != kEditIdle) return;
    const int d = s_.g_nRepeatEndPos - s_.g_nPreviewLen * 1000;
    if (d <= 0)
        Preview(0, s_.g_nRepeatEndPos);
    else
        Preview(d, s_.g_nPreviewLen * 1000);
}

void EditLessonForm::piWaveGraph_DblClick() {
    if (!m_bLessonOpen || status() != kEditIdle) return;
    Preview(m_nCurPos, s_.g_nPreviewLen * 1000);
}

void EditLessonForm::btPlaySaved_click() {
    const int n = selectedPosition();
    if (n < 0) return;
    QString path;
    Span span;
    {
        LessonBook book(m_szBookFile, "rb");
        if (!book.ok()) return;
        path = book.soundFile(recordOf(n));
        if (path.isEmpty()) return;
        span = book.span(recordOf(n));
    }
    SetStatus(kEditPlayingSaved);
    if (s_.g_szMediaFile.isEmpty()) s_.g_szMediaFile = path;
    if (mePlayerSaved->path() != path && !SetMediaPlayerFileName(*mePlayerSaved, path)) {
        btStop_Click();
        return;
    }
    m_nSavedStart = span.start;
    m_nSavedEnd = span.end;
    mePlayerSaved->setPositionMs(span.start);
    // The player stops 20 ms before the span's end by itself.
    mePlayerSaved->setStopAtMs(std::max(span.start, span.end - 20));
    m_nSavedStillTicks = 0;
    m_nSavedLastPos = -1;
    mePlayerSaved->play();
    timerSavedPosition.start();
}

void EditLessonForm::timerSavedPosition_Timer() {
    const int p = mePlayerSaved->positionMs();
    if (p == m_nSavedLastPos)
        ++m_nSavedStillTicks;
    else
        m_nSavedLastPos = p;
    if (p >= m_nSavedEnd - 20 || (m_nSavedStillTicks >= 8 && m_nSavedLastPos > 0)) btStop_Click();
}

void EditLessonForm::lsWord_DblClick() {
    if (MyIsButtonEnabled("btPlaySaved")) btPlaySaved_click();
}

// --- Saving ------------------------------------------------------------------------------

void EditLessonForm::btSave_Click() {
    if (status() == kEditRepeating) btStop_Click();
    if (status() != kEditIdle || m_nClipStatus != 2) return;
    const int n = selectedPosition();
    if (n < 0) return;
    const int s = s_.g_nRepeatStartPos, e = s_.g_nRepeatEndPos;
    const SpanRefusal refusal = checkSpan(m_anSpanStart, m_anSpanEnd, n, s, e);
    if (refusal != SpanRefusal::None) {
        message(refusalMessage(refusal));
        return;
    }
    bool written = false;
    {
        LessonBook book(m_szBookFile, "r+b");
        written =
            book.ok() && book.setSoundFile(recordOf(n), s_.g_szMediaFile) && book.setSpan(recordOf(n), s, e);
    }
    if (!written) {
        message(text("句子文件打开错误,无法保存配音信息"));
        return;
    }
    m_anSpanStart[static_cast<std::size_t>(n)] = s;
    m_anSpanEnd[static_cast<std::size_t>(n)] = e;
    QListWidgetItem* item = lsWord->item(n);
    if (!item->text().startsWith(kSpanMark)) {
        item->setText(kSpanMark + item->text());
        ++m_nSpanCount;
    }
    btPlaySaved_click();
}

// --- Keys and mouse --------------------------------------------------------------------

bool EditLessonForm::Form_KeyDown(int qtKey) {
    const std::optional<KeyCommand> command = keyCommand(qtKey);
    if (!command || !MyIsButtonEnabled(command->button)) return false;
    callWindowProcedure(this, QString(command->button) + "_click") ||
        callWindowProcedure(this, QString(command->button) + "_Click");
    return true;
}

bool EditLessonForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (Form_KeyDown(key->key())) return true;
        if (!key->text().isEmpty() && swallowedCharacter(key->text().at(0))) return true;
        // The sentence list is chosen with the mouse only.
        if (watched == lsWord) return true;
    }
    return QWidget::eventFilter(watched, event);
}

void EditLessonForm::piWaveGraph_MouseDown(int x, bool leftButton, bool ctrl) {
    if (!m_bLessonOpen || status() == kEditNoSound) return;
    const int t = view_.timeAt(x);
    if (t >= s_.g_nFileLength) {
        platform::ui::beep();
        return;
    }
    int& start = s_.g_nRepeatStartPos;
    int& end = s_.g_nRepeatEndPos;
    switch (mouseAction(status(), leftButton, ctrl)) {
        case MouseAction::None:
            break;
        case MouseAction::Beep:
            platform::ui::beep();
            break;
        case MouseAction::MoveHead:
            SetCurrentPos(t);
            MoveTapeHead(t);
            break;
        case MouseAction::MoveHeadSetStart:
            SetCurrentPos(t);
            MoveTapeHead(t);
            btSetSegStart_click();
            btPlaySegStart_click();
            break;
        case MouseAction::RepeatFromHead:
            if (t < m_nCurPos) {
                platform::ui::beep();
                break;
            }
            start = m_nCurPos;
            end = t;
            m_nClipStatus = 2;
            SetStatus(kEditRepeating);
            PlaySegment(start, end);
            break;
        case MouseAction::SetEndPreview:
            if ((m_nClipStatus != 1 && m_nClipStatus != 2) || start >= t) {
                platform::ui::beep();
                break;
            }
            end = t;
            SetClipStatus(2);
            btPlaySegEnd_click();
            break;
        case MouseAction::SeekPlaying:
        case MouseAction::SeekPlayingSetStart:
            MoveTapeHead(t);
            SetCurrentPos(t);
            ToPlay();
            if (ctrl) btSetSegStart_click();
            break;
        case MouseAction::PlayFromPress:
            StopPlay();
            SetStatus(kEditPlaying);
            SetCurrentPos(t);
            mePlayer->setStopAtMs(std::max(0, s_.g_nFileLength - 100));
            ToPlay();
            break;
        case MouseAction::RepeatNewStart:
            if (t >= end) {
                platform::ui::beep();
                break;
            }
            StopPlay();
            start = t;
            SetCurrentPos(t);
            PlaySegment(start, end);
            break;
        case MouseAction::RepeatNewEnd:
            if (start >= t) {
                platform::ui::beep();
                break;
            }
            StopPlay();
            SetCurrentPos(start);
            end = t;
            PlaySegment(start, end);
            break;
    }
}

// --- Help and closing ---------------------------------------------------------------------

void EditLessonForm::btDetailHelp_click() {
    const QString topic = vtrmain::g_szHelpFile + "::htmlsrc/cvnvtr_makelesson.htm";
    if (!bindings::hxcomm::vcHtmlHelp(topic).value_or(0)) platform::help::showHelp(topic);
}

void EditLessonForm::message(const QString& t) {
    platform::ui::messageBox(t, windowTitle(), platform::ui::MessageButtons::Ok, this);
}

void EditLessonForm::btCloseFileClick() {
    const int p = m_nCurPos;
    btStop_Click();
    StopPlay();
    const QString position =
        vtrmain::g_szAppPath + "/wavegraph/" + QFileInfo(s_.g_szMediaFile).completeBaseName() + ".pos";
    platform::files::writeAtomically(comFunctions::NativePath(position), " " + std::to_string(p));
    SetStatus(kEditNoSound);
    if (m_hDigest > 0) bindings::hxcomm::vcDigestFile_Close(m_hDigest);
    m_hDigest = 0;
    bindings::callVoid(bindings::qbsupervtr::library(), "vcCloseQuestionIdx");
    bindings::callVoid(bindings::qbsupervtr::library(), "vcCloseWzFile");
    ToCloseFile();
}

void EditLessonForm::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

void EditLessonForm::Form_Unload() {
    if (m_bUnloaded) return;
    m_bUnloaded = true;
    // Whatever the state, both players stop and the close step runs.
    if (status() == kEditPlayingSaved) btStop_Click();
    if (status() != kEditNoSound) btCloseFileClick();
    timerPosition.stop();
    timerSavedPosition.stop();
    if (!s_.g_szMediaFile.isEmpty()) {
        const QString media = s_.g_szMediaFile;
        SaveUserSetting("LastDir", media.left(std::max(media.lastIndexOf('/'), media.lastIndexOf('\\')) + 1));
    }
    SaveUserSetting("WindowRatio", QString::number(view_.zoom()));
    // The main window comes back with one sentence from 0, never an empty list.
    s_.resetToOneSentence();
    s_.g_szMediaFile.clear();
    mePlayer->stop();
    mePlayerSaved->stop();
    mePlayerSaved->close();
    if (m_CallingForm) {
        m_CallingForm->show();
        m_CallingForm->raise();
    }
}

}  // namespace userlesson
