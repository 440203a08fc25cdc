/*
 * Builds the lesson editing window and connects it to an EditSession: input from buttons, keys,
 * list, scroll bar and mouse goes to the session, which answers through the EditSessionView
 * methods implemented here. The window decides little itself; button states arrive through
 * enableButton, and the key handler relies on them. Construction follows a fixed order because the
 * session and the controls refer to one another. Form_Unload ends the session once, whether
 * closing or the destructor reaches it first.
 */
#include "userlesson/editlessonform.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>

#include <algorithm>

#include "platform/help/help.h"
#include "platform/media/mediaplayer.h"
#include "platform/ui/dialogs.h"
#include "platform/utf8_text.h"
#include "player/core/player_clock.h"
#include "player/core/player_state.h"
#include "player/dialogs/gendigestfileform.h"
#include "player/panes/addcommentform.h"
#include "player/waveform/wave_graph_pane.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/skin/cinterface.h"
#include "ui/skin/procedure_table.h"
#include "ui/windows/modal.h"
#include "userlesson/edit_widgets.h"

namespace userlesson {

namespace {

using platform::media::MediaPlayer;

using platform::msg;

// Design pixels (15 twips each) of the window and its boxes.
constexpr int kWindowWidth = 11880 / 15;
constexpr int kWindowHeight = 7515 / 15;
constexpr int kBoxWidth = 11415 / 15;  // 761
constexpr int kBoxHeight = 1230 / 15;
constexpr int kRulerHeight = 345 / 15;

// The tag names the button when it is enabled or looked up; key is just the label drawn under it.
// The letters that act are in kKeys in edit_tables.cpp, so the two lists must be changed together.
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

constexpr int kCommandHeight = 40, kCommandLeast = 56;
// Room a command button's drawing keeps beside its caption.
constexpr int kCaptionPadding = 6;

// A command button as narrow as its caption allows in the button's own type: on one
// line, or on two where one would be much wider than the button's least width.
int commandButtonWidth(const QFontMetrics& metrics, const QString& caption) {
    // A caption a little wider than the least width stays on one line rather than
    // leave a character alone on the second.
    constexpr int kOneLineAllowance = 10;
    const int oneLine = metrics.horizontalAdvance(caption) + kCaptionPadding;
    if (oneLine <= kCommandLeast + kOneLineAllowance) return std::max(kCommandLeast, oneLine);
    // A line of the caption may be higher than the type's line spacing (the Chinese face's).
    const int line = metrics.boundingRect(QRect(0, 0, 10000, 1000), Qt::TextWrapAnywhere, caption).height();
    // Widens by a pixel until the caption fits on two lines. The bound of four least widths ends
    // the search at 225 pixels for a caption that does not fit before.
    for (int width = kCommandLeast;; ++width) {
        const QRect text =
            metrics.boundingRect(QRect(0, 0, width - kCaptionPadding, 1000), Qt::TextWrapAnywhere, caption);
        if (text.height() <= 2 * line || width > 4 * kCommandLeast) return width;
    }
}

}  // namespace

// Passes the sentence dialog's answer on to the form. A missing text becomes an empty one and the
// flags become -1 or 0, which the form turns back into bools; after this step the flags alone tell
// a missing text from an emptied one.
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
    : QWidget(parent), m_oSentenceAnswer(std::make_unique<SentenceDialogAnswer>(*this)) {
    platform::ui::BusyCursor busy;
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(msg("编辑自建课文"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWindowWidth, kWindowHeight);
    // The session takes references to both players and the clock, so they are made first; the wave
    // source and the controls in turn need the session.
    mePlayer = std::make_unique<MediaPlayer>();
    mePlayerSaved = std::make_unique<MediaPlayer>();
    clock_ = player::makeQtClock();
    session_ = std::make_unique<EditSession>(player::playerState(), *mePlayer, *mePlayerSaved, *clock_,
                                             static_cast<EditSessionView&>(*this), kBoxWidth);
    waveSource_ = std::make_unique<EditWaveSource>(*session_);
    buildControls();

    m_pInterface = std::make_unique<CInterface>();
    m_pInterface->InitInterface(this, "EditLessonForm");
    ProcedureTable::of(this).add({{"btSave_Click", [this] { btSave_Click(); }},
                                  {"btPlaySaved_click", [this] { btPlaySaved_click(); }},
                                  {"btSetSegStart_click", [this] { btSetSegStart_click(); }},
                                  {"btSetSegEnd_click", [this] { btSetSegEnd_click(); }},
                                  {"btPlaySeg_click", [this] { btPlaySeg_click(); }},
                                  {"btPlaySegStart_click", [this] { btPlaySegStart_click(); }},
                                  {"btPlaySegEnd_click", [this] { btPlaySegEnd_click(); }},
                                  {"btPlay_Click", [this] { btPlay_Click(); }},
                                  {"btStop_Click", [this] { btStop_Click(); }},
                                  {"btLarger_Click", [this] { btLarger_Click(); }},
                                  {"btSmaller_Click", [this] { btSmaller_Click(); }},
                                  {"btDetailHelp_click", [this] { btDetailHelp_click(); }}});

    // Text that is no number gives 0, which setZoom raises to 1; large values stop at kMaxZoom.
    session_->view().setZoom(GetUserSetting("WindowRatio", "2").toInt());
    // The session reports a state through this form's view methods, which use m_pInterface and the
    // controls unchecked, so this call has to wait until both exist.
    session_->SetStatus(kEditNoSound);
    comFunctions::CenterForm(this);
}

EditLessonForm::~EditLessonForm() {
    // Does nothing after a normal close. Otherwise the session ends here, while the players, the
    // clock and the controls still exist.
    Form_Unload();
}

// Places the controls from top to bottom, the lower ones chained to the geometry of those above,
// so a changed height shifts what follows. The key filter goes on last because it reaches the
// children that exist at that moment; a control added after it would get its keys unfiltered.
void EditLessonForm::buildControls() {
    int x = 6;
    for (const CommandButton& c : kCommands) {
        auto* button =
            new platform::ui::SkinImage("btFunction", c.tag, platform::ui::SkinImage::Kind::Button, this);
        button->setCaption(msg(c.caption));
        button->setToolTip(msg(c.caption));
        const int width = commandButtonWidth(button->fontMetrics(), button->caption());
        button->setGeometry(x, 6, width, kCommandHeight);
        auto* key = new QLabel(c.key, this);
        key->setAlignment(Qt::AlignHCenter);
        key->setGeometry(x, 48, width, 14);
        x += width + 4;
    }
    auto* hint = new QLabel(msg("W 键设置段落起点;E 键设置段落终点;鼠标双击进行声音预览"), this);
    hint->setGeometry(8, 64, kWindowWidth - 16, 16);

    // The box stands (792 - 761) / 2 = 15 pixels in. The ruler spans the whole window, which
    // leaves room for the left half of a label centred on the box's edge, and learns the offset
    // through setBoxLeft.
    const int boxLeft = (kWindowWidth - kBoxWidth) / 2;
    piRuler = new EditRuler(this, *session_);
    piRuler->setGeometry(0, 84, kWindowWidth, kRulerHeight);
    piRuler->setBoxLeft(boxLeft);
    piWaveGraph = new player::WaveGraphPane(this, *waveSource_, kEditWaveLook);
    piWaveGraph->setGeometry(boxLeft, 84 + kRulerHeight, kBoxWidth, kBoxHeight);
    hsWave = new QScrollBar(Qt::Horizontal, this);
    hsWave->setObjectName("hsWave");
    hsWave->setGeometry(boxLeft, piWaveGraph->geometry().bottom() + 1, kBoxWidth, 16);
    hsWave->setPageStep(25);
    // valueChanged also fires for values set by code, which m_bScrollGuard holds back; sliderMoved
    // below comes from dragging and needs no guard.
    connect(hsWave, &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_bScrollGuard) session_->hsWave_Change(value);
    });
    connect(hsWave, &QScrollBar::sliderMoved, this, [this](int value) { session_->hsWave_Scroll(value); });

    const int textTop = hsWave->geometry().bottom() + 8;
    auto* english = new QLabel(msg("当前句子原文:"), this);
    english->setGeometry(boxLeft, textTop, 120, 16);
    teCurSentence = new QPlainTextEdit(this);
    teCurSentence->setReadOnly(true);
    teCurSentence->setGeometry(boxLeft, textTop + 18, 330, 52);
    auto* chinese = new QLabel(msg("当前句子译文:"), this);
    chinese->setGeometry(boxLeft + 340, textTop, 120, 16);
    teCurSentenceChinese = new QPlainTextEdit(this);
    teCurSentenceChinese->setReadOnly(true);
    teCurSentenceChinese->setGeometry(boxLeft + 340, textTop + 18, 340, 52);
    btEditSentence = new QPushButton(msg("修改"), this);
    btEditSentence->setObjectName("btEditSentence");
    btEditSentence->setGeometry(boxLeft + 690, textTop + 18, 70, 26);
    connect(btEditSentence, &QPushButton::clicked, this, &EditLessonForm::btEditSentence_Click);

    const int listTop = textTop + 76;
    lsWord = new QListWidget(this);
    lsWord->setObjectName("lsWord");
    QFont listFont("Arial");
    listFont.setPointSizeF(10.5);
    lsWord->setFont(listFont);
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

int EditLessonForm::OpenLesson(const QString& bookFile, const QString& soundFile) {
    session_->OpenLesson(bookFile, soundFile);
    if (session_->lessonOpen() && lsWord->count() > 0) {
        // Selecting a row in code sends no itemClicked, so the click handler is called by hand for
        // the first sentence.
        lsWord->setCurrentRow(0);
        lsWord_Click();
    }
    return 0;
}

// --- Sentences ----------------------------------------------------------------------

int EditLessonForm::selectedSentence() const {
    return lsWord->currentItem() ? lsWord->currentRow() : -1;
}

void EditLessonForm::sentencesListed() {
    // Clearing drops the selection; a caller that needs one has to choose a row again, as
    // OpenLesson does.
    lsWord->clear();
    for (int n = 0; n < session_->sentences().count(); ++n) lsWord->addItem(session_->sentences().item(n));
}

void EditLessonForm::sentenceChanged(int n) {
    if (QListWidgetItem* item = lsWord->item(n)) item->setText(session_->sentences().item(n));
}

void EditLessonForm::showSentence(const QString& english, const QString& chinese) {
    teCurSentence->setPlainText(english);
    teCurSentenceChinese->setPlainText(chinese);
}

void EditLessonForm::setListInfo(const QString& text) {
    lbListInfo->setText(text);
}

QString EditLessonForm::listInfo() const {
    return lbListInfo->text();
}

// The dialog is filled from the two read-only boxes, so it edits the texts on show. Its answer
// goes through SentenceDialogAnswer and ModifyCurSentence to the session, which applies it to the
// selected sentence; without a selection nothing opens.
void EditLessonForm::btEditSentence_Click() {
    if (selectedSentence() < 0) return;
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
    return session_->ModifyCurSentence(english, chinese, bModiEnglish != 0, bModiChinese != 0);
}

// --- What the session shows ------------------------------------------------------------

void EditLessonForm::enableButton(const char* tag, bool enabled) {
    m_pInterface->EnableButton(tag, enabled);
}

bool EditLessonForm::isButtonEnabled(const char* tag) const {
    const platform::ui::SkinImage* image = m_pInterface->GetButton(tag);
    // A tag without an image counts as disabled, so its key does not act either.
    return image && image->isEnabled();
}

void EditLessonForm::enableList(bool enabled) {
    lsWord->setEnabled(enabled);
}

void EditLessonForm::enableWaveBox(bool enabled, bool recolour) {
    piWaveGraph->setEnabled(enabled);
    if (recolour) piWaveGraph->setGround(enabled);
}

void EditLessonForm::showWaveBox(bool shown) {
    piWaveGraph->setVisible(shown);
}

void EditLessonForm::showScrollBar(bool shown) {
    hsWave->setVisible(shown);
}

void EditLessonForm::moveScrollBar(int maximum, int value) {
    // Lowering the maximum can pull the value down and emit valueChanged by itself: a value of 50
    // becomes 30 under a new maximum of 30. The guard therefore covers both calls. The maximum
    // goes first so that a larger new value is not cut to the old limit.
    m_bScrollGuard = true;
    hsWave->setMaximum(maximum);
    if (value >= 0) hsWave->setValue(value);
    m_bScrollGuard = false;
}

void EditLessonForm::setStatusPanel(int panel, const QString& text) {
    // Panels count from 1 and the index is not checked, so callers must pass 1 to 3. Unchanged
    // text is not set again, which spares work when a timer reports the same text repeatedly.
    QLabel* label = panels_[panel - 1];
    if (label->text() != text) label->setText(text);
}

QString EditLessonForm::statusPanel(int panel) const {
    return panel >= 1 && panel <= 3 ? panels_[panel - 1]->text() : QString();
}

void EditLessonForm::redrawWave() {
    piWaveGraph->invalidate();
    piRuler->update();
}

void EditLessonForm::redrawRuler() {
    piRuler->update();
}

void EditLessonForm::moveHead(int x) {
    piWaveGraph->moveHead(x);
}

void EditLessonForm::placeMarks(int startX, bool startShown, int endX, bool endShown) {
    // In showRepeatLine false means the start line and true the end line. Positions are set before
    // visibility, so a line that appears does so at its new place.
    piWaveGraph->moveRepeatLines(startX, endX);
    piWaveGraph->showRepeatLine(false, startShown);
    piWaveGraph->showRepeatLine(true, endShown);
}

void EditLessonForm::beep() {
    platform::ui::beep();
}

int EditLessonForm::prepareDigest(int thinningLength) {
    return prepareDigestFile(player::playerState(), this, thinningLength);
}

// --- Keys, help and closing --------------------------------------------------------------------

bool EditLessonForm::Form_KeyDown(int qtKey) {
    // The button's enabled flag is the whole test of whether a key may act now, so keys follow the
    // state tables without rules of their own. In kEditPlaying the table has btPlay off and btStop
    // on: F is refused and S runs.
    const std::optional<KeyCommand> command = keyCommand(qtKey);
    if (!command || !isButtonEnabled(command->button)) return false;
    runWindowProcedure(this, QString(command->button) + "_click");
    return true;
}

// Tries the command first, then swallows the command letters even when their button is disabled,
// so that F during playback goes no further. Other keys still reach the controls, except the list.
// The sentence dialog's controls are created later and get no filter, so these letters can be
// typed there.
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

void EditLessonForm::btDetailHelp_click() {
    const QString topic = vtrmain::g_szHelpFile + "::htmlsrc/cvnvtr_makelesson.htm";
    // No result counts as 0, and both fall back to the platform's own help.
    if (!bindings::hxcomm::vcHtmlHelp(topic).value_or(0)) platform::help::showHelp(topic);
}

void EditLessonForm::message(const QString& t) {
    platform::ui::messageBox(t, windowTitle(), platform::ui::MessageButtons::Ok, this);
}

void EditLessonForm::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

void EditLessonForm::Form_Unload() {
    // Because of WA_DeleteOnClose the destructor follows a close and calls this again; the flag
    // keeps the session from being ended twice.
    if (m_bUnloaded) return;
    m_bUnloaded = true;
    // Read before session_->unload(), which leaves the shared state with no medium. The saved
    // folder keeps its last separator: "D:/a/b.mp3" gives "D:/a/", and a bare file name gives an
    // empty string.
    const QString media = player::playerState().g_szMediaFile;
    if (!media.isEmpty())
        SaveUserSetting("LastDir", media.left(std::max(media.lastIndexOf('/'), media.lastIndexOf('\\')) + 1));
    SaveUserSetting("WindowRatio", QString::number(session_->view().zoom()));
    session_->unload();
    // Comes after the unload, so the calling window reappears when the players have stopped and
    // the shared state is reset.
    if (m_CallingForm) {
        m_CallingForm->show();
        m_CallingForm->raise();
    }
}

}  // namespace userlesson
