/*
 * Builds the options dialog in code and moves values between its controls and the shared player
 * state. The constructor makes the controls, then Form_Load copies the state into them, turning
 * stored numbers into list indexes and button choices. Until OK is pressed the state is left
 * alone: moving the scroll bar changes just the label beside it. btOk_click turns the choices back
 * into numbers, puts them in the state and saves each as a user setting, while Cancel closes
 * without writing.
 */
#include "settingform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

#include "platform/utf8_text.h"
#include "player/core/player_state.h"
#include "ui/core/comfunctions.h"
#include "ui/core/settings.h"

namespace {

using platform::msg;

// The plays of each sentence in automatic repeat, by list index.
constexpr int kReadTimes[] = {1, 2, 3, 4, 5, 6, 100};
// Must equal the number of gap captions added to cbAutoGap below, since Form_Load uses it as the
// bound for a valid index.
constexpr int kGapOptions = 8;

QGroupBox* frame(QWidget* parent, const char* caption, const QRect& place) {
    auto* box = new QGroupBox(msg(caption), parent);
    box->setGeometry(place);
    return box;
}

}  // namespace

SettingForm::SettingForm(player::PlayerState& state, QWidget* parent)
    : SkinnedDialog(parent, "SettingForm"), state_(state) {
    auto* title = new QLabel(msg("选项设置"), this);
    title->setObjectName("lbBookName");
    title->setStyleSheet("font-weight: bold;");
    title->setGeometry(20, 36, 200, 22);

    QGroupBox* repeat = frame(this, "自动逐句复读设置", QRect(16, 64, 408, 84));
    auto* timesLabel = new QLabel(msg("每句朗读次数"), repeat);
    timesLabel->setGeometry(12, 24, 120, 22);
    cbReadTimes = new QComboBox(repeat);
    cbReadTimes->setObjectName("cbReadTimes");
    cbReadTimes->setGeometry(140, 22, 120, 24);
    // Items go in by the order of kReadTimes, because btOk_click uses the chosen index to read the
    // number back from that array.
    for (int times : kReadTimes) cbReadTimes->addItem(QString::number(times));
    auto* gapLabel = new QLabel(msg("两句之间的间隔"), repeat);
    gapLabel->setGeometry(12, 52, 120, 22);
    cbAutoGap = new QComboBox(repeat);
    cbAutoGap->setObjectName("cbAutoGap");
    cbAutoGap->setGeometry(140, 50, 120, 24);
    // The setting stored is the index itself, not the length: 0 is no gap, 4 is 1.5 sentence
    // lengths. Reordering the captions would change the meaning of settings already saved.
    for (const char* gap :
         {"无", "0.5 倍句长", "0.8 倍句长", "1 倍句长", "1.5 倍句长", "2 倍句长", "2.5 倍句长", "3 倍句长"})
        cbAutoGap->addItem(msg(gap));

    // Each pair of radio buttons gets its own group box as parent. Qt makes radio buttons
    // exclusive among siblings, so with one common parent the four would allow a single choice
    // between them.
    QGroupBox* stop = frame(this, "复读时按停止键后：", QRect(16, 156, 408, 52));
    rbStopMode[0] = new QRadioButton(msg("继续正常播放"), stop);
    rbStopMode[1] = new QRadioButton(msg("停下来"), stop);
    QGroupBox* right = frame(this, "复读时如果鼠标右键点在复读终点后面则", QRect(16, 216, 408, 52));
    rbRightButtonMode[0] = new QRadioButton(msg("以缺省模式复读"), right);
    rbRightButtonMode[1] = new QRadioButton(msg("以另选模式复读"), right);
    for (int i = 0; i < 2; ++i) {
        rbStopMode[i]->setGeometry(12 + i * 180, 22, 170, 22);
        rbRightButtonMode[i]->setGeometry(12 + i * 180, 22, 170, 22);
    }

    ckViewWave = new QCheckBox(msg("正常播放时显示波形图"), this);
    ckViewWave->setObjectName("ckViewWave");
    ckViewWave->setGeometry(20, 278, 300, 22);
    auto* previewLabel = new QLabel(msg("声音预览长度（秒）"), this);
    previewLabel->setGeometry(20, 310, 150, 22);
    vsSilentTime = new QScrollBar(Qt::Horizontal, this);
    vsSilentTime->setObjectName("vsSilentTime");
    vsSilentTime->setRange(0, 5);
    vsSilentTime->setValue(1);
    vsSilentTime->setGeometry(172, 312, 180, 18);
    lbPreviewLen = new QLabel(this);
    lbPreviewLen->setObjectName("lbPreviewLen");
    lbPreviewLen->setFrameShape(QFrame::Box);
    lbPreviewLen->setAlignment(Qt::AlignCenter);
    lbPreviewLen->setGeometry(364, 310, 48, 22);
    // Connected after the starting value is set, so that value does not reach the label; Form_Load
    // writes the label's first text.
    connect(vsSilentTime, &QScrollBar::valueChanged, this, &SettingForm::vsSilentTime_Change);

    addButton("btOk", msg("确定"), 248, 348, 80);
    addButton("btCancel", msg("取消"), 340, 348, 80);
    procedures().add(
        {{"btOk_click", [this] { btOk_click(); }}, {"btCancel_Click", [this] { btCancel_Click(); }}});
    loadSkin(440, 392);
    // Comes last because it uses the control pointers, which are null until the code above has set
    // them.
    Form_Load();
}

void SettingForm::Form_Load() {
    const int times = state_.g_nAutoRepeatTimes;
    // A stored number outside the list shows as its first item.
    cbReadTimes->setCurrentIndex(times >= 1 && times <= 6 ? times - 1 : times == 100 ? 6 : 0);
    const int gap = state_.g_nAutoRepeatGap;
    // The number is the index, so 7 selects the last item, while 8 or a negative number falls back
    // to the first.
    cbAutoGap->setCurrentIndex(gap >= 0 && gap < kGapOptions ? gap : 0);
    rbStopMode[state_.g_nStopMode != 0 ? 1 : 0]->setChecked(true);
    rbRightButtonMode[state_.g_nRightButtonRepeatMode != 0 ? 1 : 0]->setChecked(true);
    ckViewWave->setChecked(state_.g_nViewWave != 0);
    // A stored length outside the scroll bar's range shows as it is; the bar stays at 1.
    if (state_.g_nPreviewLen >= 0 && state_.g_nPreviewLen <= 5) vsSilentTime->setValue(state_.g_nPreviewLen);
    // Needed even after setValue: Qt sends valueChanged for a real change only, so a stored 1
    // would leave the label empty, as would a length the bar cannot show.
    lbPreviewLen->setText(QString::number(state_.g_nPreviewLen));
    comFunctions::CenterForm(this);
}

void SettingForm::vsSilentTime_Change() {
    lbPreviewLen->setText(QString::number(vsSilentTime->value()));
}

void SettingForm::btOk_click() {
    state_.g_nStopMode = rbStopMode[0]->isChecked() ? 0 : 1;
    state_.g_nRightButtonRepeatMode = rbRightButtonMode[0]->isChecked() ? 0 : 1;
    state_.g_nViewWave = ckViewWave->isChecked() ? 1 : 0;
    // Read from the label rather than the bar, so a stored length of 8, which the bar cannot show,
    // survives OK unless the bar is moved.
    state_.g_nPreviewLen = lbPreviewLen->text().toInt();
    SaveUserSetting("StopMode", QString::number(state_.g_nStopMode));
    SaveUserSetting("ViewWave", QString::number(state_.g_nViewWave));
    SaveUserSetting("PreviewLen", QString::number(state_.g_nPreviewLen));
    SaveUserSetting("RightButtonRepeatMode", QString::number(state_.g_nRightButtonRepeatMode));
    // The index has to be 0 to 6 here. Form_Load selects an item in every case, so it is not the
    // -1 of an empty selection.
    state_.g_nAutoRepeatTimes = kReadTimes[cbReadTimes->currentIndex()];
    state_.g_nAutoRepeatGap = cbAutoGap->currentIndex();
    SaveUserSetting("AutoRepeatTimes", QString::number(state_.g_nAutoRepeatTimes));
    SaveUserSetting("AutoRepeatGapSetting", QString::number(state_.g_nAutoRepeatGap));
    close();
}
