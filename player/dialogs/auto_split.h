// The numbers of the splitting dialog: its preview pane at 20 ms a pixel, the
// silence level drawn as a line in the pane's upper half, the eleven rule
// captions, the preview a click starts, and the two stored parameters.
#pragma once

#include <QString>

#include <array>
#include <optional>

namespace auto_split {

// The stored parameters, kept inside the scroll bars' ranges.
inline constexpr int kLevelMin = 0, kLevelMax = 128, kLevelDefault = 7;
inline constexpr int kSilenceMin = 100, kSilenceMax = 30000, kSilenceDefault = 400;
int clampLevel(int level);
int clampSilence(int ms);
// "SilentValue" and "SilentTime" are stored with a blank before the digits.
QString storedNumber(int value);
// The silence length as the dialog shows it: "0.4" when it loads, "0.4", "1.5", "30" after a change.
QString silenceAtLoad(int ms);
QString silenceText(int ms);
// Digest steps a silence must last: the length over 40 ms, rounded.
int silenceSteps(int ms);

// The preview pane: span in ms for its width (20 ms a pixel); the scroll bar's
// maximum in whole seconds, never below 0 (a short medium scrolls nothing).
int previewSpan(int paneWidth);
int scrollMaximum(int fileLength, int span);
// The position under pixel x of the pane.
int positionAt(int start, int span, int x, int paneWidth);
// The level line: its height for a level, and the level a right press sets
// (nullopt below the middle: a beep).
int levelLineY(int level, int paneHeight);
std::optional<int> levelAt(int y, int paneHeight);
// The eleven rule captions (minutes, seconds and tenths) from the pane's start.
std::array<QString, 11> ruleCaptions(int start, int span);
// The end of the preview a left press at pos starts (the medium's length less
// 2 ms at most); nullopt when nothing can play.
std::optional<int> previewEnd(int pos, int previewSeconds, int fileLength);

}  // namespace auto_split
