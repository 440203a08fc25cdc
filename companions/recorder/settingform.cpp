/*
 * Builds the settings dialog from radio groups that are each bound by reference to one global
 * index. Opening it checks the option of the current index, and a click writes the new index
 * straight into the global. The derived recording format stays as it was until btOk_Click saves
 * the indexes, recomputes it and tells the main window.
 */
#include "settingform.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "recorder_state.h"
#include "ui/core/comfunctions.h"

namespace recorder {

SettingForm::SettingForm(std::function<void()> indicateFormat) : indicateFormat_(std::move(indicateFormat)) {
    setWindowTitle(kTitle);
    // CustomizeWindowHint with only the title hint leaves the title bar without a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::CustomizeWindowHint);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QString::fromUtf8("录音格式设置"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto* formats = new QHBoxLayout;
    layout->addLayout(formats);
    const auto add = [&](QBoxLayout* into, const char* name, const char* caption,
                         std::initializer_list<const char*> options, int& index) {
        addGroup(name, caption, options, index);
        // addGroup returns the button group, not its frame, so the frame is looked up by object
        // name; each name must therefore be unique within the dialog.
        into->addWidget(findChild<QGroupBox*>(QString(name) + "Frame"));
    };
    // The order of the options is the meaning of the stored index: 1 is the second option, which
    // DeriveRecordingFormat turns into 22050 Hz. Reordering them would change what saved settings
    // mean.
    add(formats, "rbFreq", "采样频率", {"11.5 KHZ", "22.05 KHZ", "44.1 KHZ"}, g_nFreqSetting);
    add(formats, "rbBits", "采样位数", {"8 bit", "16 bit"}, g_nBitsSetting);
    add(formats, "rbChannel", "声道", {"单声道", "立体声"}, g_nChannelSetting);
    add(layout, "rbHowSave", "关闭文件时：",
        {"将 WAV 文件自动转存成 MP3", "询问是否转存成MP3格式", "不转存成MP3格式"}, g_nSaveMode);
    // These options must stay in step with mp3BitRateOf, where index 2 gives 96.
    add(layout, "rbBitRate", "转存成MP3文件时的比特率", {"16", "32", "96", "128"}, g_nMp3BitRate);
    auto* rateNote = new QLabel(QString::fromUtf8("比特率越高，效果越好，但文件体积也越大"), this);
    layout->addWidget(rateNote);
    auto* note = new QLabel(
        QString::fromUtf8(
            "采样频率越高，声音效果越好。16bit效果比8bit好。立体声比单声道好。声音效果越好，声音文件的体积就"
            "越大。建议一般语音以 22.05KHZ,16bit,单声道录制；音乐以44.1KHZ,16bit,立体声录制"),
        this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* btOk = new QPushButton(QString::fromUtf8("确定"), this);
    btOk->setObjectName("btOk");
    connect(btOk, &QPushButton::clicked, this, [this] { btOk_Click(); });
    layout->addWidget(btOk, 0, Qt::AlignHCenter);
    setFixedWidth(520);
    comFunctions::CenterForm(this);
}

// The dialog owns the frame, and the frame owns the buttons and their group. The index is kept by
// reference for later clicks, so it must outlive the dialog, as the globals do.
QButtonGroup* SettingForm::addGroup(const char* name, const char* caption,
                                    std::initializer_list<const char*> options, int& index) {
    auto* frame = new QGroupBox(QString::fromUtf8(caption), this);
    frame->setObjectName(QString(name) + "Frame");
    auto* box = new QHBoxLayout(frame);
    auto* group = new QButtonGroup(frame);
    group->setObjectName(name);
    int i = 0;
    for (const char* option : options) {
        auto* button = new QRadioButton(QString::fromUtf8(option), frame);
        group->addButton(button, i);
        box->addWidget(button);
        // An index outside the group checks no option.
        if (i == index) button->setChecked(true);
        ++i;
    }
    // idClicked reports clicks but not setChecked, so filling the group never writes to the index.
    connect(group, &QButtonGroup::idClicked, this, [&index](int id) { index = id; });
    return group;
}

QButtonGroup* SettingForm::group(const char* name) const {
    // Gives null for a name that no group carries.
    return findChild<QButtonGroup*>(name);
}

void SettingForm::btOk_Click() {
    SaveRecorderSetting("Freq", QString::number(g_nFreqSetting));
    SaveRecorderSetting("Bits", QString::number(g_nBitsSetting));
    SaveRecorderSetting("Channel", QString::number(g_nChannelSetting));
    SaveRecorderSetting("SaveMode", QString::number(g_nSaveMode));
    SaveRecorderSetting("Mp3BitRate", QString::number(g_nMp3BitRate));
    // Has to come before the callback, so that the main window shows the new format and not the
    // previous one.
    DeriveRecordingFormat();
    if (indicateFormat_) indicateFormat_();
    accept();
}

}  // namespace recorder
