// A player window's sound strip: the time ruler, the waveform pane with its tape
// head and repeat lines, the marks bar and the whole-file bar, as thin widgets
// over the player core. The window builds one with its WaveformConfig, attaches
// its core, gives it the digest drawer, places it, and forwards the PlayerView
// calls that concern the strip (repaint, tapeHeadMoved, segmentLinesMoved,
// showItem, enableWaveWindow) to it.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

#include "libs/common/wave/digest_scale.h"
#include "player/core/player_view.h"
#include "wave_commands.h"
#include "wave_graph_pane.h"
#include "waveform_config.h"

class QWidget;

namespace player {

class PlayerCore;
class MarksBar;
class WholeFileBar;
class TimeRuler;

// Draws the digest onto a canvas handle (platform::canvas): height and width in
// pixels, the window start in ms, digest bytes per two pixels, ms per digest byte.
using DigestDrawer = std::function<void(int canvasHandle, int height, int width, int startMs,
                                        int bytesPerTwoPixels, int msPerByte)>;

using cvn::wave::kDigestStepMs;

class WaveformStrip : public QObject, private WavePaneSource {
public:
    WaveformStrip(QWidget* parent, WaveformConfig config);
    ~WaveformStrip() override;

    // The core whose window and sentences the strip shows, and the window's part of the presses.
    void attach(PlayerCore& core, WaveformHost& host);
    bool attached() const { return core_ != nullptr; }
    const PlayerCore& core() const { return *core_; }
    WaveformCommands& commands() { return *commands_; }
    WaveformConfig& config() { return config_; }
    const WaveformConfig& config() const { return config_; }

    // The digest of the open medium; an empty drawer means there is none.
    void setDigestDrawer(DigestDrawer drawer);
    bool hasDigest() const { return static_cast<bool>(drawer_); }
    const DigestDrawer& digestDrawer() const { return drawer_; }

    // Places the four parts: the waveform at (left, waveTop), the marks bar one
    // pixel into its bottom, the whole-file bar one pixel into the marks bar, the
    // ruler above. Tells the core's waveform window the new widths.
    void place(int left, int waveTop, int width, int waveHeight, int marksHeight, int wholeHeight);
    // Places the ruler above the waveform as it stands (after the window moved the waveform itself).
    void placeRuler();
    // After the window placed the strip for a new size: the span is counted for the
    // new width, the ruler laid out for it, the tape head put at the position in it,
    // and the two bars drawn again.
    void followNewSize();

    WaveGraphPane* waveGraph() const { return waveGraph_; }
    MarksBar* marksBar() const { return marks_; }
    WholeFileBar* wholeFileBar() const { return whole_; }
    TimeRuler* ruler() const { return ruler_; }

    // The PlayerView calls of the strip.
    void repaint(PlayerPane pane);
    void tapeHeadMoved(int positionMs);
    void segmentLinesMoved();
    // True when the item belongs to the strip.
    bool showItem(PlayerItem item, bool visible);
    void enableWaveWindow(bool enabled, bool waveOnly);

    // A press on ruler label index: a message with the index and the mark count.
    void lbRuler_Click(int index);

private:
    // The waveform pane shows the core's window and gives the strip's procedures its presses.
    WavePicture picture() const override;
    void pressed(MouseButton button, bool ctrl, int x) override;
    void doubleClicked(MouseButton button) override;

    WaveformConfig config_;
    PlayerCore* core_ = nullptr;
    std::unique_ptr<WaveformCommands> commands_;
    DigestDrawer drawer_;
    WaveGraphPane* waveGraph_;
    MarksBar* marks_;
    WholeFileBar* whole_;
    TimeRuler* ruler_;
};

}  // namespace player
