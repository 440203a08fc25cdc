/*
 * Builds a dialog in which a silence level and a silence length are tuned against a scrollable
 * waveform and then used to cut the medium into sentences. Scroll bars and right presses write the
 * two numbers into disabled text fields, and the split reads them back from there. A left press
 * stores a span in the player's shared state and starts the core's preview, which locks the
 * buttons and the scrolling until previewEnded is called. The pane draws nothing of the digest
 * until SetDigestFileHandle has passed in a handle. A successful split hands the sentence starts
 * to the owner and closes the dialog.
 */
#include "autoform.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <vector>

#include "auto_split.h"
#include "platform/canvas.h"
#include "platform/media/mediaplayer.h"
#include "platform/ui/dialogs.h"
#include "platform/utf8_text.h"
#include "player/core/player_core.h"
#include "player/dialogs/sentence_dialog_host.h"
#include "player/waveform/digest_painting.h"
#include "player/waveform/waveform_strip.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/bindings/qbsupervtr2013.h"
#include "ui/core/comfunctions.h"
#include "ui/core/globals.h"
#include "ui/core/settings.h"
#include "ui/core/time_text.h"
#include "ui/skin/cominterface.h"

namespace {

using platform::msg;

// The pane: 502 × 158 pixels at (74, 266); its rule labels 6 pixels above it.
const QRect kPane(74, 266, 502, 158);
constexpr int kRuleGap = 6;
const char* const kSentenceFile = "tmp.sen";

// The parent given to QLabel owns the label, so callers may drop the returned pointer.
QLabel* label(QWidget* parent, const char* text, const QRect& place) {
    auto* l = new QLabel(msg(text), parent);
    l->setGeometry(place);
    return l;
}

}  // namespace

AutoPreviewPane::AutoPreviewPane(AutoForm& form) : QWidget(&form), form_(form) {
    setObjectName("piWaveGraph");
    // Qt no longer clears the background before painting, so paintEvent has to fill the whole pane
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void AutoPreviewPane::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // A handle below 1 means there is no digest; the level line and the clicked point are still
    // drawn, on plain white.
    if (form_.m_hPreviewDigest >= 1) {
        player::paintDigest(p, [this](int canvas) {
            bindings::hxcomm::vcDigestFile_Draw(form_.m_hPreviewDigest, canvas, height(), width(),
                                                form_.m_nPreviewStartPos, 1, player::kDigestStepMs);
        });
    }
    // Drawn after the digest, so that the level line and the clicked point lie on top of it.
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawLine(0, levelY, width() - 1, levelY);
    player::paintTapeHead(p, pointX, height());
}

void AutoPreviewPane::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    form_.piWaveGraph_MouseDown(event->button(), at.x(), at.y());
}

AutoForm::AutoForm(SentenceDialogHost& owner)
    : SkinnedDialog(owner.dialogParent(), "AutoForm"), owner_(owner) {
    auto* title = label(this, "断句参数设定", QRect(20, 36, 300, 22));
    title->setStyleSheet("font-weight: bold;");
    auto* intro = label(this,
                        "    不同语速和噪音大小不同的声音文件应选用不同的断句参数。"
                        "您可以根据波形图来设定下面两个参数后再执行自动断句。",
                        QRect(20, 60, 618, 40));
    intro->setWordWrap(true);
    label(this, "设定：", QRect(20, 108, 50, 22));
    label(this, "音量小于等于", QRect(72, 108, 96, 22));
    teSilentValue = new QLineEdit(this);
    teSilentValue->setGeometry(170, 106, 48, 24);
    label(this, "时算静音", QRect(224, 108, 80, 22));
    vsSilentValue = new QScrollBar(Qt::Horizontal, this);
    vsSilentValue->setRange(auto_split::kLevelMin, auto_split::kLevelMax);
    vsSilentValue->setGeometry(310, 110, 300, 18);
    label(this, "静音持续时间超过", QRect(72, 138, 128, 22));
    teSilentTime = new QLineEdit(this);
    teSilentTime->setGeometry(202, 136, 48, 24);
    label(this, "秒算句子之间的间隔", QRect(256, 138, 150, 22));
    vsSilentTime = new QScrollBar(Qt::Horizontal, this);
    vsSilentTime->setRange(auto_split::kSilenceMin, auto_split::kSilenceMax);
    // The bar counts milliseconds, so an arrow or a page moves the length by 0.1 s.
    vsSilentTime->setSingleStep(100);
    vsSilentTime->setPageStep(100);
    vsSilentTime->setGeometry(410, 140, 200, 18);
    // Only the scroll bars and a right press in the pane change the two numbers.
    teSilentValue->setEnabled(false);
    teSilentTime->setEnabled(false);
    auto* help =
        label(this,
              "    下面的波形图，横坐标代表时间，纵坐标代表音量。句子或单词之间的间隔，音量当然是明显地"
              "较小。而句子之间的间隔小音量持续时间较长。根据波形您能看出那些地方是句子之间的间隔。鼠标"
              "左键点击波形图上任何一点，从该点开始的一小段声音就会被播放，该点的时间被显示在图下方；右"
              "键点任何一点，则该点的音量值会被显示在图左边。这样，您就能大概知道这个声音文件中静音的音"
              "量值是多大，据此设定上面的第一个参数了 。",
              QRect(20, 166, 618, 76));
    help->setWordWrap(true);

    piWaveGraph = new AutoPreviewPane(*this);
    piWaveGraph->setGeometry(kPane);
    hsWave = new QScrollBar(Qt::Horizontal, this);
    // This bar counts whole seconds: an arrow moves 2 s and a page 50 s, while the pane shows 502
    // × 20 = 10040 ms.
    hsWave->setSingleStep(2);
    hsWave->setPageStep(50);
    // QRect::bottom() is the last row inside the pane, 266 + 158 − 1 = 423, so the bar starts at
    // 424 and touches it without overlap.
    hsWave->setGeometry(kPane.left(), kPane.bottom() + 1, kPane.width(), 16);
    // The rule labels get no place or text here; ArrangeLbRule gives them both, at loading and
    // after each scroll.
    for (std::size_t i = 0; i < lbRule.size(); ++i) {
        lbRule[i] = new QLabel(this);
        lbRule[i]->setAlignment(Qt::AlignCenter);
    }
    lbTime = new QLabel(this);
    lbTime->setAlignment(Qt::AlignCenter);
    label(this, "0", QRect(kPane.left() - 20, kPane.center().y() - 8, 16, 16));
    label(this, "128", QRect(kPane.left() - 28, kPane.top() - 8, 26, 16));
    // The level covers the scale mark it lies on, so that 3 over the "0" never reads "30".
    lbValue = new QLabel(this);
    lbValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbValue->setAutoFillBackground(true);

    // Connected after the ranges are set: a range that begins at 100 lifts vsSilentTime from its
    // initial 0, which would otherwise already run its slot.
    connect(hsWave, &QScrollBar::valueChanged, this, &AutoForm::hsWave_Change);
    connect(vsSilentValue, &QScrollBar::valueChanged, this, &AutoForm::vsSilentValue_Change);
    connect(vsSilentTime, &QScrollBar::valueChanged, this, &AutoForm::vsSilentTime_Change);
    addButton("btSeperate", msg("开始断句"), 440, 474, 96);
    addButton("btExit", msg("退出"), 546, 474, 80);
    procedures().add(
        {{"btSeperate_Click", [this] { btSeperate_Click(); }}, {"btExit_click", [this] { btExit_click(); }}});
    loadSkin(658, 521);
    Form_Load();
}

AutoForm::~AutoForm() = default;

// Fills the controls from the stored settings and the current medium. It writes to the labels,
// bars and pane directly, so the constructor calls it after creating them.
void AutoForm::Form_Load() {
    const player::PlayerState& s = owner_.state();
    comInterface::SetAppCaption(this);
    caption_->setTitle(windowTitle());
    m_nPreviewStartPos = 0;
    m_nPreviewSpan = auto_split::previewSpan(kPane.width());
    hsWave->setRange(0, auto_split::scrollMaximum(s.g_nFileLength, m_nPreviewSpan));
    // Stored numbers outside the scroll bars' ranges are brought inside them.
    m_nSilentValue = auto_split::clampLevel(
        settingToInt(GetUserSetting("SilentValue", QString::number(auto_split::kLevelDefault)),
                     auto_split::kLevelDefault));
    m_nSilentTime = auto_split::clampSilence(
        settingToInt(GetUserSetting("SilentTime", QString::number(auto_split::kSilenceDefault)),
                     auto_split::kSilenceDefault));
    // Keeps the two setValue calls from running the change slots until this method returns. The
    // fields and the level line therefore have to be filled explicitly below.
    const QSignalBlocker a(vsSilentValue), b(vsSilentTime);
    vsSilentValue->setValue(m_nSilentValue);
    vsSilentTime->setValue(m_nSilentTime);
    showLevel(m_nSilentValue, auto_split::levelLineY(m_nSilentValue, kPane.height()));
    // A length of 1000 reads "1.0" here, but "1" once the scroll bar has been moved, because the
    // slot uses silenceText.
    teSilentTime->setText(auto_split::silenceAtLoad(m_nSilentTime));
    piWaveGraph->pointX = kPane.width() / 2;
    ArrangeLbRule();
    placeTimeLabel(piWaveGraph->pointX, 0);
    // The sixth caption belongs to the pane's middle, where the point starts: pixel 251 is 5020
    // ms. It replaces the text for position 0 that placeTimeLabel has just written, and it needs
    // ArrangeLbRule to have run.
    lbTime->setText(lbRule[5]->text());
    comFunctions::CenterForm(this);
}

void AutoForm::SetDigestFileHandle(int handle) {
    m_hPreviewDigest = handle;
    piWaveGraph->update();
}

// Shows a level in the field, beside the pane and as the line. The height is passed separately
// because a right press keeps the row that was pressed, while loading and the scroll bar derive it
// from the level. The scroll bar itself is not moved; the split reads the field.
void AutoForm::showLevel(int level, int y) {
    teSilentValue->setText(QString::number(level));
    lbValue->setText(QString::number(level));
    lbValue->setGeometry(kPane.left() - 40, kPane.top() + y - 8, 36, 16);
    lbValue->raise();
    piWaveGraph->levelY = y;
    piWaveGraph->update();
}

// The label is 80 pixels wide and starts 40 to the left of x, which centres it under the point.
void AutoForm::placeTimeLabel(int x, int position) {
    lbTime->setText(vtrmain::FormatTimeMmSsD(position));
    lbTime->setGeometry(kPane.left() + x - 40, hsWave->geometry().bottom() + 2, 80, 18);
}

void AutoForm::ArrangeLbRule() {
    const auto captions = auto_split::ruleCaptions(m_nPreviewStartPos, m_nPreviewSpan);
    // The step is 50.2 pixels and is kept as a fraction; rounding it to 50 first would put the
    // last mark at 500 instead of 502. The ticks in paintEvent use the same formula, so a change
    // here belongs there too.
    const double step = kPane.width() / 10.0;
    for (std::size_t i = 0; i < lbRule.size(); ++i) {
        lbRule[i]->setText(captions[i]);
        const int centre = kPane.left() + qRound(step * static_cast<double>(i));
        lbRule[i]->setGeometry(centre - 30, kPane.top() - kRuleGap - 16, 60, 16);
    }
    update();
}

void AutoForm::paintEvent(QPaintEvent* event) {
    // The base class paints first, otherwise it could cover the ticks.
    SkinnedDialog::paintEvent(event);
    // The eleven ticks between the rule labels and the pane.
    QPainter p(this);
    p.setPen(Qt::white);
    const double step = kPane.width() / 10.0;
    for (int i = 0; i < 11; ++i) {
        const int x = kPane.left() + qRound(step * i);
        p.drawLine(x, kPane.top() - kRuleGap, x, kPane.top() - 1);
    }
}

void AutoForm::vsSilentValue_Change() {
    const int level = vsSilentValue->value();
    showLevel(level, auto_split::levelLineY(level, kPane.height()));
}

void AutoForm::vsSilentTime_Change() {
    teSilentTime->setText(auto_split::silenceText(vsSilentTime->value()));
}

// The clicked point keeps its pixel while the sound under it changes, so its time is worked out
// anew: with the bar at 3 and the point at 251, the label shows 3000 + 5020 = 8020 ms. The start
// is stored first because the pane and the captions read it.
void AutoForm::hsWave_Change() {
    m_nPreviewStartPos = hsWave->value() * 1000;
    piWaveGraph->update();
    ArrangeLbRule();
    placeTimeLabel(piWaveGraph->pointX, auto_split::positionAt(m_nPreviewStartPos, m_nPreviewSpan,
                                                               piWaveGraph->pointX, kPane.width()));
}

// A right press sets the level and a press with another button starts a preview. Coordinates are
// pixels of the pane, so x can go straight into positionAt.
void AutoForm::piWaveGraph_MouseDown(Qt::MouseButton button, int x, int y) {
    if (button == Qt::RightButton) {
        const std::optional<int> level = auto_split::levelAt(y, kPane.height());
        if (!level) return owner_.core().view().beep();
        showLevel(*level, y);
        return;
    }
    player::PlayerCore& core = owner_.core();
    player::PlayerState& s = core.state();
    const int pos = auto_split::positionAt(m_nPreviewStartPos, m_nPreviewSpan, x, kPane.width());
    piWaveGraph->pointX = x;
    piWaveGraph->update();
    placeTimeLabel(x, pos);
    const std::optional<int> end = auto_split::previewEnd(pos, s.g_nPreviewLen, s.g_nFileLength);
    // The point and its time have already moved by now, so a press where nothing can play still
    // shows its position.
    if (!end) return;
    // The span is in the shared state and the media stands at its start before Preview is called.
    s.g_nRepeatEndPos = *end;
    s.g_nRepeatStartPos = pos;
    core.media().setPositionMs(pos);
    core.Preview(pos);
    // The buttons wait for the preview only when one really plays.
    if (s.g_nPlayerStatus != player::kStatusPreview) return;
    EnableButton("btSeperate", false);
    EnableButton("btExit", false);
    // Whatever is locked here has to be released in previewEnded, so keep the two lists the same.
    hsWave->setEnabled(false);
}

void AutoForm::EnableButton(const QString& tag, bool enabled) {
    skin().EnableButton(tag, enabled);
}

// Undoes the locking done by a left press. The dialog does not call it itself, so the buttons stay
// off until the caller reports the end of the preview.
void AutoForm::previewEnded() {
    EnableButton("btSeperate", true);
    EnableButton("btExit", true);
    hsWave->setEnabled(true);
}

void AutoForm::btSeperate_Click() {
    // The field holds seconds, so "1.5" becomes 1500; rounding absorbs the binary fraction left by
    // the multiplication.
    m_nSilentTime = qRound(teSilentTime->text().toDouble() * 1000);
    m_nSilentValue = qRound(teSilentValue->text().toDouble());
    // Saved before the split is tried, so the numbers are kept even when no sentence is found.
    SaveUserSetting("SilentTime", auto_split::storedNumber(m_nSilentTime));
    SaveUserSetting("SilentValue", auto_split::storedNumber(m_nSilentValue));
    // Stays 0 without a digest and becomes -1 when the call yields no value; both end in the
    // message below.
    int count = 0;
    std::vector<std::int32_t> starts;
    {
        // Lives only in this block, so it is destroyed before a message box opens or the owner
        // takes the result.
        platform::ui::BusyCursor busy;
        if (m_hPreviewDigest >= 1)
            count = bindings::hxcomm::vcDigestFile_MakeAutoSentenceFile(
                        m_hPreviewDigest, kSentenceFile, m_nSilentValue,
                        auto_split::silenceSteps(m_nSilentTime), player::kDigestStepMs)
                        .value_or(-1);
        if (count >= 1) {
            // vcReadTmpIdx gets a bare pointer and a count, so the vector must already hold that
            // many elements.
            starts.assign(static_cast<std::size_t>(count), 0);
            bindings::qbsupervtr::vcReadTmpIdx(starts.data(), count);
        }
    }
    if (count < 1) {
        // The breaks stay as they were; the learner tries other parameters.
        platform::ui::messageBox(msg("参数不合适或声音文件的噪音太大，无法断句。请调节参数再试。"),
                                 vtrmain::g_szAppTitle, platform::ui::MessageButtons::Ok, this);
        return;
    }
    owner_.applyAutoSplit(std::vector<int>(starts.begin(), starts.end()));
    close();
}

void AutoForm::closeEvent(QCloseEvent* event) {
    // A close event can arrive more than once; the flag lets only the first one set the player's
    // position again.
    if (!unloaded_) {
        unloaded_ = true;
        owner_.core().SetCurrentPos(owner_.state().g_nCurPos);
    }
    SkinnedDialog::closeEvent(event);
}
