#include "playfileform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <system_error>

#include "conversion_forms.h"
#include "file_names.h"
#include "platform/audio/capture.h"
#include "platform/media/mediaplayer.h"
#include "platform/ui/dialogs.h"
#include "platform/utf8_text.h"
#include "progress_bar_window.h"
#include "recorder_state.h"
#include "settingform.h"
#include "tape_view.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/bindings/qbsupervtr2013.h"
#include "ui/core/comfunctions.h"

namespace recorder {

namespace qb = bindings::qbsupervtr;
namespace ui = platform::ui;

FileDialogHook PlayFileForm::g_fileDialog;

namespace {

using platform::msg;

struct ToolSpec {
    const char* key;
    const char* caption;
    const char* tooltip;
    QStyle::StandardPixmap icon;
};
constexpr ToolSpec kTools[] = {
    {"btOpenAppend", "打开", "打开一个已有文件，在后加录声音", QStyle::SP_DialogOpenButton},
    {"btCloseFile", "关闭", "关闭文件", QStyle::SP_DialogCloseButton},
    {"btSaveTape", "保存", "将录制的声音保存到文件", QStyle::SP_DialogSaveButton},
    {"btLearn", "学习", "用《Corvane超级Vantor》学习刚录制的文件", QStyle::SP_ArrowForward},
    {"btRecordTape", "录音", "开始录音", QStyle::SP_DialogYesButton},
    {"btGotoRecordStartPos", "录音起点", "回到上次录音起点", QStyle::SP_MediaSeekBackward},
    {"btClear", "作废", "作废所有录下的内容", QStyle::SP_TrashIcon},
    {"btPlayFile", "播放", "播放", QStyle::SP_MediaPlay},
    {"btStop", "停止", "停止", QStyle::SP_MediaStop},
    {"btPause", "暂停", "暂停", QStyle::SP_MediaPause},
    {"btToHead", "从头", "从头开始", QStyle::SP_MediaSkipBackward},
    {"btSetting", "设置", "录音设置", QStyle::SP_FileDialogDetailedView},
    {"btMixer", "混音器", "启动混音器选择录音声源", QStyle::SP_MediaVolume},
    {"btHelp", "帮助", "使用说明", QStyle::SP_DialogHelpButton},
    {"btExit", "退出", "退出", QStyle::SP_DialogCancelButton},
};

}  // namespace

PlayFileForm::PlayFileForm() : mciPlayer(std::make_unique<platform::media::MediaPlayer>()) {
    buildWindow();
    handle_ = ui::registerWindow(
        [this](unsigned message, ui::MessageParam wParam, ui::MessageParam) -> ui::MessageResult {
            if (message == ui::kWmKeyUp) Form_KeyUp(wParam);
            return 0;
        },
        this);
    timerPlayer.setInterval(100);
    timerCanRecord.setInterval(1000);
    connect(&timerPlayer, &QTimer::timeout, this, [this] { timerPlayer_Timer(); });
    connect(&timerCanRecord, &QTimer::timeout, this, [this] { timerCanRecord_Timer(); });
    mciPlayer->setEventHandler([this](const platform::media::MediaEvent& event) {
        if (event.kind == platform::media::MediaEvent::Kind::Ended) mciPlayer_Ended();
    });
}

PlayFileForm::~PlayFileForm() {
    Form_Unload();
    ui::unregisterWindow(handle_);
}

void PlayFileForm::buildWindow() {
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint);
    tbMain = new QToolBar(this);
    tbMain->setObjectName("tbMain");
    tbMain->setMovable(false);
    tbMain->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbMain->setIconSize(QSize(20, 20));
    for (const ToolSpec& tool : kTools) {
        QAction* action = tbMain->addAction(style()->standardIcon(tool.icon), msg(tool.caption));
        action->setObjectName(tool.key);
        action->setToolTip(msg(tool.tooltip));
        const QString key = tool.key;
        connect(action, &QAction::triggered, this, [this, key] { tbMain_ButtonClick(key); });
        wanted_[key] = true;
    }
    addToolBar(tbMain);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    piSlider = new TapeView(central);
    layout->addWidget(piSlider, 0, Qt::AlignHCenter);
    piSlider->piFile()->onMouseDown = [this](int x) { piFile_MouseDown(x); };
    piSlider->piFile()->onDoubleClick = [this] { piFile_DblClick(); };
    auto* levelRow = new QHBoxLayout;
    levelRow->addWidget(new QLabel(msg("输入音量"), central));
    prVolume = new QProgressBar(central);
    prVolume->setObjectName("prVolume");
    prVolume->setRange(0, 128);
    prVolume->setTextVisible(false);
    levelRow->addWidget(prVolume, 1);
    lbPos = new QLabel(central);
    lbPos->setObjectName("lbPos");
    lbPos->setMinimumWidth(60);
    levelRow->addWidget(lbPos);
    layout->addLayout(levelRow);
    lbQuanlity = new QLabel(central);
    lbQuanlity->setObjectName("lbQuanlity");
    layout->addWidget(lbQuanlity);
    setCentralWidget(central);

    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(this);
        panels_[i]->setObjectName(QString("panel%1").arg(i + 1));
        panels_[i]->setFrameShape(QFrame::Panel);
        panels_[i]->setFrameShadow(QFrame::Sunken);
        panels_[i]->setMinimumWidth(150);
        statusBar()->addWidget(panels_[i], i == 2 ? 2 : 1);
    }
    statusBar()->setSizeGripEnabled(false);
    setFixedSize(sizeHint().expandedTo(QSize(660, 0)));
}

// --- load and unload ------------------------------------------------------------------------------

void PlayFileForm::Form_Load() {
    s_.m_dRecordedMs = 0;
    s_.m_bOpenedForAppend = 0;
    s_.m_nTapePos = 0;
    s_.m_nPlayFrom = 0;
    s_.m_bIsTempFile = -1;
    g_szMp3File.clear();
    g_szWorkFile = kTempRecordFile;
    ReadFormatSettings();
    DeriveRecordingFormat();
    qb::vcNoClose(handle_, -1);
    g_szRecLastDir = GetRecorderSetting("RecLastDir", "");
    qb::vcSetMainWnd(handle_);
    IndicateFormat();
    s_.m_nCloseMode = 0;
    s_.m_nRecordStartPos = 0;
    comFunctions::CenterForm(this);
    s_.m_bPaused = 0;
    SetStatus(kIdle);
    prVolume->setValue(0);
    levelBarHandle_ = attachProgressBarWindow(prVolume);
    qb::vcSetRecordingVolumeBarHandle(levelBarHandle_);
    ArrangeLbRule();
    setWindowTitle(RecorderSession::caption());
    WaveInOpenForTape();
}

void PlayFileForm::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    timerPlayer.stop();
    timerCanRecord.stop();
    qb::vcNoClose(handle_, 0);
    qb::vcSetRecordingVolumeBarHandle(0);
    qb::vcSetMainWnd(0);
    ui::unregisterWindow(levelBarHandle_);
    SaveRecorderSetting("RecLastDir", g_szRecLastDir);
}

void PlayFileForm::closeEvent(QCloseEvent* event) {
    // The close box is away while the window lives; only Exit closes it.
    if (!unloaded_) {
        event->ignore();
        return;
    }
    event->accept();
}

// --- states and view --------------------------------------------------------------------------------

void PlayFileForm::SetStatus(int n) {
    applyStatusView(s_.SetStatus(n));
    // The playing position beside the level bar belongs to playback; left there it
    // would read as a level far beyond the bar's scale.
    if (n != kPlaying) lbPos->clear();
    for (const EnablingRow& row : kEnablingTable) refreshButton(row.key);
}

void PlayFileForm::applyStatusView(const StatusView& view) {
    if (view.whiteTape) piSlider->setWhite(*view.whiteTape);
    if (view.captionChanged) setWindowTitle(RecorderSession::caption());
    if (view.panel1) setPanel(0, *view.panel1);
    if (view.panel2) setPanel(1, *view.panel2);
    if (view.clearRuler) ClearRule();
    if (view.panel3) setPanel(2, *view.panel3);
}

void PlayFileForm::refreshButton(const QString& key) {
    if (const auto on = s_.enabledInStatus(key)) wanted_[key] = *on;
    if (QAction* action = toolButton(key))
        action->setEnabled(wanted_.value(key) && (!blocked_ || key == "btExit"));
}

void PlayFileForm::setToolbarBlocked(bool blocked) {
    blocked_ = blocked;
    for (const ToolSpec& tool : kTools)
        if (QAction* action = toolButton(tool.key))
            action->setEnabled(wanted_.value(tool.key) && (!blocked_ || QString(tool.key) == "btExit"));
}

QAction* PlayFileForm::toolButton(const QString& key) const {
    for (QAction* action : tbMain->actions())
        if (action->objectName() == key) return action;
    return nullptr;
}

void PlayFileForm::EnableToolButton(const QString& key, int flag) {
    wanted_[key] = flag != 0;
    if (QAction* action = toolButton(key)) action->setEnabled(flag != 0 && (!blocked_ || key == "btExit"));
}

bool PlayFileForm::IsToolButtonEnabled(const QString& key) const {
    const QAction* action = toolButton(key);
    return action && action->isEnabled();
}

void PlayFileForm::setPanel(int panel, const QString& text) {
    panels_[panel]->setText(text);
}

QString PlayFileForm::panelText(int panel) const {
    return panels_[panel - 1]->text();
}

void PlayFileForm::ClearRule() {
    piSlider->setRulerTexts(QStringList(11, TimeStr2(0)));
}

void PlayFileForm::showRulerFor(int tapeLengthMs) {
    piSlider->setRulerTexts(rulerTexts(tapeLengthMs));
}

void PlayFileForm::ArrangeLbRule() {
    piSlider->ArrangeLbRule();
}

void PlayFileForm::MoveTapeHead(int ms) {
    piSlider->setHeadLeft(headLeft(ms, g_nTapeLength, piSlider->fileWidth()));
}

void PlayFileForm::IndicateTime(int ms) {
    const QString text = positionText(ms);
    if (panelText(2) != text) setPanel(1, text);
}

void PlayFileForm::IndicateFormat() {
    lbQuanlity->setText(formatText(g_nSampleRate, g_nChannels, g_nSampleBits));
}

void PlayFileForm::DisableAllButtons() {
    for (const char* key : kPauseKeys) {
        savedButtons_[key] = wanted_.value(key);
        EnableToolButton(key, 0);
    }
}

void PlayFileForm::RestoreAllButtons() {
    for (const char* key : kPauseKeys) EnableToolButton(key, savedButtons_.value(key) ? -1 : 0);
}

int PlayFileForm::OpenFileToAppend(const QString& path) {
    const int len = qb::vcAppendTapeFile(path).value_or(-1);
    g_nTapeLength = len;
    if (const auto format = qb::vcGetFileFormat()) {
        g_nSampleRate = format->rate;
        g_nSampleBits = format->bits;
        g_nChannels = format->channels;
    }
    IndicateFormat();
    if (len == -1) return -1;
    s_.m_bIsTempFile = path == kTempRecordFile ? -1 : 0;
    s_.m_nCloseMode = 2;
    showRulerFor(g_nTapeLength);
    g_szWorkFile = path;
    SetStatus(kFileOnTape);
    return 0;
}

// --- input device and the per-buffer key ----------------------------------------------------------

void PlayFileForm::WaveInOpenForTape() {
    if (qb::vcWaveInOpenForTape(g_nSampleRate, g_nSampleBits, g_nChannels).value_or(0) != 0) {
        s_.m_bWaveInOpen = -1;
        return;
    }
    // Busy is what the device says when another program holds it; any other refusal means there is none.
    const bool busy = platform::audio::captureAvailability(platform::audio::captureDeviceName()) ==
                      platform::audio::CaptureAvailability::Busy;
    tell(busy ? msg("录音设备被其他程序占用，无法录音。请让其他正在录音或放音的程序停止录、放，或将他们关掉后"
                    "才能继续"
                    "。一般来说，您最好先启动本录音机，再启动如VCD播放器等其他播放软件。")
              : msg("没有找到录音设备，暂时无法录音。请接好声卡或麦克风：录音机一直在等待录音设备，"
                    "接好以后会自动继续，不用重新启动。"));
    s_.m_bWaveInOpen = 0;
    // Exit stays: with the close box away it is the only way out.
    setToolbarBlocked(true);
    timerCanRecord.start();
}

void PlayFileForm::timerCanRecord_Timer() {
    if (qb::vcWaveInOpenForTape(g_nSampleRate, g_nSampleBits, g_nChannels).value_or(0) == 0) return;
    setToolbarBlocked(false);
    timerCanRecord.stop();
    s_.m_bWaveInOpen = -1;
}

void PlayFileForm::Form_KeyUp(ui::MessageParam key) {
    if (key != ui::kVkF4 || s_.m_nStatus != kRecording) return;
    s_.m_dRecordedMs += qb::vcGetRecordBufLenInTime().value_or(0);
    const double total = g_nTapeLength + s_.m_dRecordedMs;
    const int kb = qb::vcCountDiskSpace(total).value_or(0);
    setPanel(2, lengthPanelText(total, kb));
}

// --- the tape ------------------------------------------------------------------------------------

void PlayFileForm::piFile_MouseDown(int x) {
    if (s_.m_nStatus != kPlaying && s_.m_nStatus != kFileOnTape) return;
    if (s_.m_bPaused) return;  // the tape does not take clicks while paused
    const TapeClick click = tapeClick(x, piSlider->fileWidth(), g_nTapeLength);
    s_.m_nPlayFrom = click.timeMs;
    piSlider->setHeadLeft(click.headLeft);
    s_.m_nTapePos = click.timeMs;
    IndicateTime(click.timeMs);
    if (s_.m_nStatus == kPlaying) {
        mciPlayer->stop();
        mciPlayer->setPositionMs(click.timeMs);
        mciPlayer->play();
    }
}

void PlayFileForm::piFile_DblClick() {
    if (IsToolButtonEnabled("btPlayFile")) btPlayFileClick();
}

void PlayFileForm::timerPlayer_Timer() {
    if (s_.m_nStatus != kPlaying) return;
    s_.m_nTapePos = mciPlayer->positionMs();
    lbPos->setText(QString::number(s_.m_nTapePos));
    MoveTapeHead(s_.m_nTapePos);
    IndicateTime(s_.m_nTapePos);
}

void PlayFileForm::mciPlayer_Ended() {
    if (s_.m_nStatus != kPlaying) return;
    s_.m_nTapePos = 0;
    IndicateTime(0);
    MoveTapeHead(0);
    mciPlayer->stop();
    mciPlayer->close();
    SetStatus(s_.m_nStatusBeforePlay);
    OpenFileToAppend(g_szWorkFile);
    s_.m_nPlayFrom = 0;
}

// --- commands --------------------------------------------------------------------------------------

void PlayFileForm::tbMain_ButtonClick(const QString& key) {
    if (key == "btStop")
        btStopClick();
    else if (key == "btPlayFile")
        btPlayFileClick();
    else if (key == "btClear")
        btClearClick();
    else if (key == "btOpenAppend")
        btOpenAppendClick();
    else if (key == "btCloseFile")
        btCloseFileClick();
    else if (key == "btSaveTape")
        btSaveTapeClick(0);
    else if (key == "btRecordTape")
        btRecordTapeClick();
    else if (key == "btPause")
        btPauseClick();
    else if (key == "btGotoRecordStartPos")
        btGotoRecordStartPosClick();
    else if (key == "btToHead")
        btToHeadClick();
    else if (key == "btLearn")
        btLearnClick();
    else if (key == "btMixer")
        btMixerClick();
    else if (key == "btSetting")
        btSettingClick();
    else if (key == "btExit")
        btExitClick();
    else if (key == "btHelp")
        btHelpClick();
}

void PlayFileForm::btRecordTapeClick() {
    if (s_.m_nStatus == kIdle) {
        g_nTapeLength = 0;
        s_.m_nCloseMode = 3;
        if (qb::vcNewTapeFile(g_nSampleRate, g_nSampleBits, g_nChannels, g_szWorkFile).value_or(-1) == -1)
            return;
    } else if (s_.m_nStatus == kFileOnTape) {
        if (!g_szMp3File.isEmpty()) s_.m_bReencodeMp3 = -1;
        MoveTapeHead(g_nTapeLength);
        s_.m_nRecordStartPos = g_nTapeLength;
        qb::vcGotoFileEnd();
    } else {
        return;
    }
    SetStatus(kRecording);
    s_.m_dRecordedMs = 0;
    qb::vcRecordTape();
}

void PlayFileForm::btStopClick() {
    if (s_.m_nStatus == kPlaying) {
        SetStatus(s_.m_nStatusBeforePlay);
        mciPlayer->stop();
        mciPlayer->close();
        s_.m_nPlayFrom = 0;
        s_.m_nTapePos = 0;
        MoveTapeHead(0);
        timerPlayer.stop();
        OpenFileToAppend(g_szWorkFile);
        return;
    }
    if (s_.m_nStatus != kRecording) return;
    const int len = qb::vcStopRecordTape().value_or(0);
    const int before = g_nTapeLength;
    g_nTapeLength = len;
    if (len <= 0) {
        // Nothing was recorded: a new tape is given up, a named (empty) file stays as it was.
        g_nTapeLength = before;
        if (s_.m_bIsTempFile) {
            SetStatus(kIdle);
            qb::vcCloseWaveFile(s_.m_nCloseMode);
            qb::vcDeleteTmpRecordFile(g_szWorkFile);
        } else {
            SetStatus(kFileOnTape);
        }
        s_.m_dRecordedMs = 0;
        return;
    }
    s_.m_nTapePos = 0;
    MoveTapeHead(0);
    setPanel(1, msg("当前位置 ") + TimeStr2(0));
    showRulerFor(len);
    SetStatus(kFileOnTape);
    s_.m_dRecordedMs = 0;
    setPanel(2, QString());
}

void PlayFileForm::btPlayFileClick() {
    if (s_.m_nStatus != kFileOnTape) return;
    s_.m_nStatusBeforePlay = s_.m_nStatus;
    prVolume->setValue(0);
    SetStatus(kPlaying);
    qb::vcCloseWaveFile(s_.m_nCloseMode);
    mciPlayer->open(comFunctions::NativePathText(g_szWorkFile));
    mciPlayer->setPositionMs(s_.m_nPlayFrom);
    mciPlayer->play();
    timerPlayer.start();
}

void PlayFileForm::btPauseClick() {
    if (s_.m_nStatus != kPlaying && s_.m_nStatus != kRecording) return;
    if (!s_.m_bPaused) {
        s_.m_bPaused = -1;
        if (s_.m_nStatus == kPlaying)
            mciPlayer->pause();
        else
            qb::vcPauseRecording();
        DisableAllButtons();
        savedPanel1_ = panelText(1);
        setPanel(0, msg("暂停"));
    } else {
        s_.m_bPaused = 0;
        if (s_.m_nStatus == kPlaying)
            mciPlayer->play();
        else
            qb::vcRestartRecording();
        RestoreAllButtons();
        setPanel(0, savedPanel1_);
    }
}

void PlayFileForm::btGotoRecordStartPosClick() {
    if (s_.m_nRecordStartPos == 0) return;
    s_.m_nPlayFrom = s_.m_nRecordStartPos;
    qb::vcSetFilePosByTime(s_.m_nRecordStartPos);
    s_.m_nTapePos = s_.m_nRecordStartPos;
    MoveTapeHead(s_.m_nTapePos);
    IndicateTime(s_.m_nTapePos);
}

void PlayFileForm::btToHeadClick() {
    s_.m_nTapePos = 0;
    s_.m_nPlayFrom = 0;
    MoveTapeHead(0);
    IndicateTime(0);
    SetStatus(kFileOnTape);
    qb::vcSetFilePosByTime(0);
}

void PlayFileForm::btClearClick() {
    if (!s_.m_bIsTempFile) return;
    if (ask("真的要作废刚才录的东西？") != ui::kAnswerYes) return;
    SetStatus(kIdle);
    qb::vcCloseWaveFile(s_.m_nCloseMode);
    qb::vcDeleteTmpRecordFile(g_szWorkFile);
    MoveTapeHead(0);
}

void PlayFileForm::ClearTape() {
    if (!s_.m_bIsTempFile) return;
    SetStatus(kIdle);
    qb::vcCloseWaveFile(s_.m_nCloseMode);
    qb::vcDeleteTmpRecordFile(g_szWorkFile);
}

void PlayFileForm::btSaveTapeClick(int exiting) {
    if (!s_.m_bIsTempFile) return;
    const QString chosen =
        fileDialog({true, msg("保存刚录的内容到一文件"), g_szRecLastDir, QString(), msg("wav文件(*.wav)")});
    if (chosen.isEmpty()) return;
    const bool overwriting = QFileInfo::exists(chosen);
    if (overwriting && ask("文件已存在，是否覆盖？") != ui::kAnswerYes) return;
    SetStatus(kIdle);
    qb::vcCloseWaveFile(s_.m_nCloseMode);
    if (qb::vcSaveTapeFile(g_szWorkFile, chosen).value_or(-1) == 0) {
        s_.m_bIsTempFile = 0;
        g_szWorkFile = chosen;
        if (!exiting) OpenFileToAppend(g_szWorkFile);
        const int slash = qb::vcFindLastSlash(chosen).value_or(-1);
        if (slash > 0) g_szRecLastDir = chosen.left(slash);
        return;
    }
    tell(overwriting
             ? msg("文件保存失败。您刚才录的声音存在") + g_szWorkFile + msg("中，请您自己改个名字转存。")
             : msg("文件保存失败。您刚才录的声音存在文件“tmpwav\\临时录音文件."
                   "wav”中，请您自己改个名字转存。"));
    // The recording stays on the tape, so the next Record cannot overwrite it.
    if (!exiting) OpenFileToAppend(g_szWorkFile);
}

void PlayFileForm::btOpenAppendClick() {
    const QString chosen = fileDialog(
        {false, msg("打开一个文件添加录音"), g_szRecLastDir, "*.wav;*.mp3", msg("声音文件(*.wav *.mp3)")});
    if (chosen.isEmpty()) return;
    const int kind = companions::GetFileType(chosen);
    bool ready = true;
    if (kind == 1) {
        g_szMp3File.clear();
        g_szWorkFile = chosen;
    } else if (kind == 0) {
        g_szMp3File = chosen;
        g_szWorkFile = decodedWorkFile(chosen);
        Mp3ToWavForm form;
        ready = form.run();
    } else {
        tell(msg("不能打开除 .mp3和 .wav外的其他文件"));
        return;
    }
    const int res = ready ? OpenFileToAppend(g_szWorkFile) : -1;
    if (res != -1) {
        qb::vcWaveInCloseForTape();
        WaveInOpenForTape();
    } else {
        // The empty tape again: Record must not create its tape over the chosen file.
        SetStatus(kIdle);
    }
    // The chosen file is the MP3 or the WAV whose folder is remembered.
    const int slash = qb::vcFindLastSlash(chosen).value_or(-1);
    if (slash > 0) g_szRecLastDir = chosen.left(slash);
    s_.m_bReencodeMp3 = 0;
    s_.m_bOpenedForAppend = -1;
}

bool PlayFileForm::convertToMp3() {
    WavToMp3Form form;
    if (form.run() != 1) return false;
    qb::vcDeleteTmpRecordFile(g_szWorkFile);
    return true;
}

void PlayFileForm::btCloseFileClick() {
    qb::vcCloseWaveFile(s_.m_nCloseMode);
    bool convert = true;
    if (g_szMp3File.isEmpty()) {
        if (g_nSaveMode == 0)
            convert = !s_.m_bOpenedForAppend ||
                      ask("是否将原wav文件存成mp3格式？如果是，则转换后原wav文件会消失。") == ui::kAnswerYes;
        else if (g_nSaveMode == 2)
            convert = false;
        else
            convert = ask("是否将文件存成mp3格式？") == ui::kAnswerYes;
    }
    s_.m_bOpenedForAppend = 0;
    if (convert && (g_szMp3File.isEmpty() || s_.m_bReencodeMp3)) convertToMp3();
    MoveTapeHead(0);
    s_.m_bIsTempFile = -1;
    s_.m_bReencodeMp3 = 0;
    g_szMp3File.clear();
    SetStatus(kIdle);
}

void PlayFileForm::btLearnClick() {
    const QString folder = repeaterFolder();
    const QString program = comFunctions::NativePathText(folder + "qbsupervtr");
    if (folder.isEmpty() || !QFileInfo(program).isFile()) {
        tell(msg("您没有安装《Corvane超级Vantor》"));
        return;
    }
    if (s_.m_bIsTempFile) {
        tell(msg("您要先保存以后才能学习。"));
        return;
    }
    g_szLearnFile = g_szWorkFile;
    btExitClick();
    QProcess::startDetached(program, {comFunctions::NativePathText(g_szLearnFile)},
                            QFileInfo(program).absolutePath());
}

void PlayFileForm::btMixerClick() {
    const QString setting = GetRecorderSetting("MixerProgram", "pavucontrol");
    QStringList words = QProcess::splitCommand(setting);
    const QString program = words.isEmpty() ? QString() : words.takeFirst();
    if (program.isEmpty() || !QProcess::startDetached(program, words))
        tell(msg("无法启动混音器程序 ") + setting + msg("。请在系统的声音设置中选择录音声源。"));
}

void PlayFileForm::btSettingClick() {
    SettingForm form([this] { IndicateFormat(); });
    form.exec();
    qb::vcWaveInCloseForTape();
    WaveInOpenForTape();
}

void PlayFileForm::btHelpClick() {
    bindings::hxcomm::vcHtmlHelp(g_szRecorderFolder + "\\VevOzirahelp.chm::htmlsrc/CvnRecorder.htm");
}

void PlayFileForm::btExitClick() {
    if (s_.m_nStatus == kIdle) {
        if (s_.m_bWaveInOpen) qb::vcWaveInCloseForTape();
    } else if (s_.m_nStatus == kFileOnTape) {
        if (s_.m_bIsTempFile) {
            if (ask("您刚录的东西还没有保存。要保存吗？") == ui::kAnswerYes)
                btSaveTapeClick(-1);
            else
                ClearTape();
            // A cancelled save leaves the recording complete in the temporary file.
            if (s_.m_nStatus == kFileOnTape) qb::vcCloseWaveFile(s_.m_nCloseMode);
        } else {
            // An MP3's decoded copy that nothing was recorded onto is of no more use
            // (unless it is what the repeater is about to learn).
            const QString decodedCopy =
                !g_szMp3File.isEmpty() && !s_.m_bReencodeMp3 && g_szWorkFile != g_szLearnFile ? g_szWorkFile
                                                                                              : QString();
            btCloseFileClick();
            if (!decodedCopy.isEmpty()) qb::vcDeleteTmpRecordFile(decodedCopy);
        }
        if (s_.m_bWaveInOpen) qb::vcWaveInCloseForTape();
    } else {
        return;
    }
    s_.m_bWaveInOpen = 0;
    Form_Unload();
    close();
}

// --- messages and dialogs ---------------------------------------------------------------------------

int PlayFileForm::ask(const char* utf8) {
    return ui::messageBox(msg(utf8), kTitle, ui::MessageButtons::YesNo, isVisible() ? this : nullptr);
}

void PlayFileForm::tell(const QString& text) {
    ui::messageBox(text, kTitle, ui::MessageButtons::Ok, isVisible() ? this : nullptr);
}

QString PlayFileForm::fileDialog(const FileDialogRequest& request) {
    if (g_fileDialog) return g_fileDialog(request);
    const QString folder = comFunctions::NativePathText(request.folder);
    if (request.save)
        return QFileDialog::getSaveFileName(this, request.title, folder, request.filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    return QFileDialog::getOpenFileName(this, request.title, folder, request.filter);
}

}  // namespace recorder
