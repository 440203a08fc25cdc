/*
 * Joins the strip's widgets to the player core: positions in milliseconds become pixel columns on
 * the way to the panes, and presses on the waveform go back to the commands object. The waveform
 * pane pulls its contents through picture(), while head, line and repaint calls are pushed to the
 * widgets. The core and commands exist only after attach(); the methods here test for them, but
 * the core() and commands() accessors do not, so callers must attach first.
 */
#include "waveform_strip.h"

#include <QWidget>

#include "marks_bar.h"
#include "player/core/player_core.h"
#include "time_ruler.h"
#include "wave_graph_pane.h"
#include "whole_file_bar.h"

namespace player {

WaveformStrip::WaveformStrip(QWidget* parent, WaveformConfig config)
    : QObject(parent),
      config_(std::move(config)),
      waveGraph_(new WaveGraphPane(parent, static_cast<WavePaneSource&>(*this))),
      marks_(new MarksBar(parent, *this)),
      whole_(new WholeFileBar(parent, *this)),
      ruler_(new TimeRuler(parent, *this)) {}

// Frees the commands object but not the four widgets, which are held as plain pointers.
WaveformStrip::~WaveformStrip() = default;

// The core is kept by pointer, so it must outlive the strip's use of it.
void WaveformStrip::attach(PlayerCore& core, WaveformHost& host) {
    core_ = &core;
    commands_ = std::make_unique<WaveformCommands>(core, host, config_);
    // place() passes widths on only when a core is there, so a strip placed before attach() hands
    // them over here.
    core.waveWindow().graphWidth = waveGraph_->width();
    core.waveWindow().wholeWidth = whole_->width();
}

void WaveformStrip::setDigestDrawer(DigestDrawer drawer) {
    drawer_ = std::move(drawer);
    // The pane keeps its drawing in an image, which would go on showing the old digest.
    waveGraph_->invalidate();
}

void WaveformStrip::place(int left, int waveTop, int width, int waveHeight, int marksHeight,
                          int wholeHeight) {
    waveGraph_->setGeometry(left, waveTop, width, waveHeight);
    // Each bar overlaps the one above by a pixel.
    marks_->setGeometry(left, waveTop + waveHeight - 1, width, marksHeight);
    // With waveTop 100, waveHeight 80 and marksHeight 20, the marks bar starts at 179 and this bar
    // at 198.
    whole_->setGeometry(left, marks_->y() + marksHeight - 1, width, wholeHeight);
    // Reads the waveform's geometry, so it must follow the setGeometry above.
    placeRuler();
    if (core_) {
        core_->waveWindow().graphWidth = width;
        core_->waveWindow().wholeWidth = width;
    }
}

void WaveformStrip::placeRuler() {
    const QRect wave = waveGraph_->geometry();
    const int height = ruler_->labelHeight() + 4;
    // The ruler sticks out by its margin on both sides and ends where the waveform begins: for a
    // waveform at x 50, 400 wide, and a margin of 10, it starts at 40 and is 420 wide.
    ruler_->setGeometry(wave.x() - ruler_->margin(), wave.y() - height, wave.width() + 2 * ruler_->margin(),
                        height);
}

void WaveformStrip::followNewSize() {
    if (core_ && core_->state().g_nPlayerStatus != kStatusNoFile) {
        // The span is counted first, because the head's column depends on how much time the new
        // width shows.
        core_->CountWindowWidth();
        core_->MoveTapeHead(core_->state().g_nCurPos);
    }
    repaint(PlayerPane::Ruler);
    repaint(PlayerPane::Marks);
    repaint(PlayerPane::WholeFile);
}

WavePicture WaveformStrip::picture() const {
    WavePicture picture;
    // The untouched picture has drawn false, so the pane shows its ground alone.
    if (!core_) return picture;
    picture.drawn = true;
    const PlayerState& s = core_->state();
    const WaveformWindow& w = core_->waveWindow();
    const bool mediumOpen = s.g_nPlayerStatus != kStatusNoFile;
    if (!mediumOpen && !config_.noMediumText.isEmpty()) {
        picture.placeholder = config_.noMediumText;
        return picture;
    }
    if (mediumOpen && drawer_) {
        // Start and zoom are copied now, so the drawing matches the window at the time of asking.
        // The drawer is read through this when called, so the picture must not outlive the strip.
        picture.digest = [this, start = w.m_nWindowStartPos, zoom = w.m_nZoomRatio](int canvas, int h,
                                                                                    int width) {
            drawer_(canvas, h, width, start, zoom, kDigestStepMs);
        };
    }
    // An empty hintShown is tested before the call, since calling an empty std::function throws.
    if (!config_.hintText.isEmpty() && config_.hintShown && config_.hintShown()) {
        picture.hint = config_.hintText;
        picture.hintAt = config_.hintAt;
    }
    // A window from 50000 that is 20000 long gets an end line for a file of 62000, but none for a
    // file of exactly 70000, whose end lies just outside.
    if (mediumOpen && s.g_nFileLength < w.m_nWindowStartPos + w.m_nWindowLen)
        picture.endX = w.xOf(s.g_nFileLength);
    return picture;
}

void WaveformStrip::pressed(MouseButton button, bool ctrl, int x) {
    if (commands_) commands_->piWaveGraph_MouseDown(button, ctrl, x);
}

void WaveformStrip::doubleClicked(MouseButton) {
    if (commands_) commands_->piWaveGraph_DblClick();
}

void WaveformStrip::repaint(PlayerPane pane) {
    switch (pane) {
        case PlayerPane::WaveGraph:
            // A plain update() would paint the kept image again; invalidate() has it drawn anew.
            waveGraph_->invalidate();
            break;
        case PlayerPane::Marks:
            marks_->update();
            break;
        case PlayerPane::WholeFile:
            whole_->update();
            break;
        case PlayerPane::Ruler:
            ruler_->adjust();
            break;
    }
}

void WaveformStrip::tapeHeadMoved(int positionMs) {
    if (!core_) return;
    const WaveformWindow& w = core_->waveWindow();
    // Without a medium both heads rest at column 0 and no position is converted.
    if (core_->state().g_nPlayerStatus == kStatusNoFile) {
        waveGraph_->moveHead(0);
        whole_->moveHead(0);
        return;
    }
    whole_->moveHead(w.wholeXOf(positionMs, core_->state().g_nFileLength));
    waveGraph_->moveHead(w.xOf(positionMs));
}

void WaveformStrip::segmentLinesMoved() {
    if (!core_) return;
    const WaveformWindow& w = core_->waveWindow();
    // Moves the lines whether or not they are visible; showItem() decides that separately.
    waveGraph_->moveRepeatLines(w.xOf(w.segStartLinePos), w.xOf(w.segEndLinePos));
}

bool WaveformStrip::showItem(PlayerItem item, bool visible) {
    switch (item) {
        case PlayerItem::SegStartLine:
            waveGraph_->showRepeatLine(false, visible);
            return true;
        case PlayerItem::SegEndLine:
            waveGraph_->showRepeatLine(true, visible);
            return true;
        case PlayerItem::Ruler:
            ruler_->setShown(visible);
            ruler_->adjust();
            return true;
        case PlayerItem::WaveGraph:
            waveGraph_->setVisible(visible);
            return true;
        default:
            return false;
    }
}

void WaveformStrip::enableWaveWindow(bool enabled, bool waveOnly) {
    waveGraph_->setEnabled(enabled);
    if (!waveOnly) whole_->setEnabled(enabled);
    // The waveform's ground tells whether anything changed.
    if (!waveGraph_->setGround(enabled)) return;
    // Takes the pane's colour instead of choosing one, so the two grounds match.
    if (!waveOnly) whole_->setGround(waveGraph_->ground());
}

void WaveformStrip::lbRuler_Click(int index) {
    if (core_)
        core_->view().message(QStringLiteral(" %1 %2").arg(index).arg(core_->waveWindow().m_nRulerMarkCount));
}

}  // namespace player
