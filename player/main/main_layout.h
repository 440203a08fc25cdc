// The main window's layout rule as code: where its panes, status row and
// caption buttons go for a window size, the three heights of a window that is
// not maximised. Places are worked out in design twips (15 a pixel) and given in
// pixels. How many border tiles each edge shows is player/window/border_tiles.h.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <optional>

namespace main_layout {

// The window as designed: 800 × 600 pixels.
inline constexpr int kDesignWidth = 12000 / 15;
inline constexpr int kDesignHeight = 9000 / 15;

// Designed places (pixels).
inline constexpr QPoint kTitle(40, 10);
inline constexpr int kCurFileLeft = 163;
inline const QRect kWaveGraph(16, 92, 606, 51);
inline constexpr int kMarksHeight = 9;
inline constexpr int kWholeHeight = 11;
inline constexpr int kVideoWaveHeight = 20;
inline const QRect kAdv(16, 92, 752, 406);
inline const QRect kWeb(2, 92, 1028, 234);
inline const QRect kLinks(186, 38, 573, 140);
// The script pane starts under the status row and ends where designed.
inline const QRect kScript(16, 182, 774, 388);
inline constexpr int kButtonTop = 37;
inline constexpr int kButtonSize = 24;
inline constexpr int kShortcutTop = 66;
inline constexpr int kShortcutLineY = 78;
inline constexpr int kCaptionButtonTop = 6;
inline constexpr QPoint kDictateBox(630, 44);
inline constexpr QPoint kDictateCaption(648, 44);
inline constexpr QPoint kNotebookLink(722, 44);
// lbTotal, lbInfo(0), lbCurSentenceNo, lbInfo(2), lbRepeatStatus.
inline constexpr std::array<int, 5> kStatusLeft = {16, 108, 236, 342, 464};
inline constexpr int kStatusHeight = 14;
// After the last tool button, before the dictation check box.
inline constexpr QRect kSpeedList(542, 38, 78, 22);

// A designed left in twips as pixels (buttons and shortcut letters).
int designLeft(int twips);

// What the layout depends on besides the size.
struct Input {
    int width = kDesignWidth;
    int height = kDesignHeight;
    bool maximised = false;
    bool video = false;
    int waveHeight = kWaveGraph.height();  // the waveform's height for the medium
    int advHeight = kAdv.height();         // heights taken at load, for a window too low for the panes
    int scriptHeight = kScript.height();
    int currentAdvHeight = kAdv.height();  // kept when a maximised pane would be too short
    int currentScriptHeight = kScript.height();
};

struct Places {
    QRect waveGraph, marks, whole;
    int statusTop = 0;
    QRect speed;  // the speed list in the button row
    QRect adv, web, script, listen;
    std::optional<QRect> video;  // only for a video
    // Caption buttons: help, minimise, maximise/restore (one place), close.
    int helpLeft = 0, minLeft = 0, maxLeft = 0, closeLeft = 0;
};
Places place(const Input& in);

// The status row's top under a waveform of the given height.
int statusTop(int waveHeight);

// SetFormHeight: 0 the status row only, 1 the start page (or the links panel
// offline), 2 the script pane; nullopt for another mode.
std::optional<int> formHeight(int mode, bool webOnline, int statusTop);

// The smallest size the window takes, whoever sizes it: its design width, so that
// the button row shows whole, and the compact height (the status row only).
QSize minimumSize();

}  // namespace main_layout
