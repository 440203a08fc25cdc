// The player core's view over a player window's widgets: the skin's image buttons
// and other controls by tag, the status labels, the sound strip, the beep and
// messages. The main, lesson and video windows derive from it, make their labels
// through it and register their controls; what differs between them is a hook.
#pragma once

#include <QString>

#include <QRect>

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "player/core/player_view.h"

class CInterface;
class QLabel;
class QWidget;

namespace player {

class WaveformStrip;

class PlayerWidgetView : public PlayerView {
public:
    int beepCount() const { return beeps_; }

    void enableButton(const QString& tag, bool enabled) override;
    bool isButtonEnabled(const QString& tag) const override;
    void setLabel(PlayerLabel which, const QString& text) override;
    QString label(PlayerLabel which) const override;
    void showItem(PlayerItem item, bool visible) override;
    void enableWaveWindow(bool enabled, bool waveOnly) override;
    void repaint(PlayerPane pane) override;
    void tapeHeadMoved(int positionMs) override;
    void segmentLinesMoved() override;
    void beep() override;
    void message(const QString& text) override;

protected:
    // window: the labels' parent and the messages' owner.
    explicit PlayerWidgetView(QWidget* window);
    PlayerWidgetView(const PlayerWidgetView&) = delete;
    PlayerWidgetView& operator=(const PlayerWidgetView&) = delete;

    // The labels the core writes, on the window, and the read hint on the strip's
    // waveform (hidden); the strip shows the lines, panes and ruler the core asks for.
    // Called once, after the strip is made, where the labels belong in the window's
    // order of controls. The repeat span's label goes on the status line or, where
    // that has no room for it, into the waveform's corner (placeRepeatStatusInWave).
    enum class RepeatStatusPlace { StatusLine, Waveform };
    void makeStatusLabels(WaveformStrip& strip,
                          RepeatStatusPlace repeatStatus = RepeatStatusPlace::StatusLine);
    // Places status labels left to right from their designed places, each as wide as
    // its text and moved right where the text before would reach it (flowStatusLine).
    void flowStatusLabels(const std::vector<std::pair<QLabel*, QRect>>& labels, int gap);
    // The repeat span's label as wide as its text in the waveform's top right corner,
    // over the waveform but not in the way of its mouse.
    void placeRepeatStatusInWave();
    // A control enabled by tag beside the skin's image buttons (e.g. the speed list).
    void addControl(const QString& tag, QWidget* control);
    void addControl(const QString& tag, std::function<void(bool)> enable, std::function<bool()> isEnabled);
    QLabel* labelFor(PlayerLabel which) const;

    // Hooks. The window's skin as it is now (none before its load or after its unload).
    virtual CInterface* viewSkin() const = 0;
    // A label's text was set.
    virtual void labelSet(PlayerLabel) {}
    // Whether an item the core shows may be shown now (the core hides it regardless).
    virtual bool mayShow(PlayerItem) const { return true; }

    QLabel* lbReadHint_ = nullptr;
    QLabel* lbTotal_ = nullptr;
    QLabel* lbInfo_[3] = {};
    QLabel* lbCurSentenceNo_ = nullptr;
    QLabel* lbRepeatStatus_ = nullptr;

private:
    struct Control {
        std::function<void(bool)> enable;
        std::function<bool()> isEnabled;
    };
    QWidget* viewWindow_;
    WaveformStrip* viewStrip_ = nullptr;
    std::map<QString, Control> controls_;
    int beeps_ = 0;
};

}  // namespace player
