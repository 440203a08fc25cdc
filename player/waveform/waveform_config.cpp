/*
 * Fills the presets for the player windows, each starting from the struct's defaults and changing
 * what differs. The video preset builds on the lesson one, so a change to the lesson mouse rules
 * reaches the video window too.
 */
#include "waveform_config.h"

namespace player {

namespace {
const char* const kNoMediumText =
    "此为波形窗口,可在此区域内用鼠标点击进行局部御览、改变播放位置，设置复读起止点等操作";
const char* const kNoWaveText =
    "不是mp3文件，不能显示波形图。但仍然可通过鼠标点击本波形图窗口区域进行复读等操作";
}  // namespace

WaveformConfig WaveformConfig::mainWindow() {
    WaveformConfig config;
    config.noMediumText = QString::fromUtf8(kNoMediumText);
    // hintShown stays empty here, and the strip draws no hint until the window sets it.
    config.hintText = QString::fromUtf8(kNoWaveText);
    config.hintAt = {4, 2};
    return config;
}

WaveformConfig WaveformConfig::lessonPlayer() {
    WaveformConfig config;
    config.mouse.stopBeforeSpan = false;
    config.mouse.rightPressMovesRepeat = false;
    config.mouse.spanKeepsLastRepeatEnd = true;
    config.marksNeedTwoSentences = false;
    return config;
}

WaveformConfig WaveformConfig::videoPlayer() {
    WaveformConfig config = lessonPlayer();
    config.hintText = QString::fromUtf8(kNoWaveText);
    config.hintAt = {200, 2};
    return config;
}

}  // namespace player
