// What is wrong with a player window at its present size as the learner sees it: a
// time ruler whose labels stop short of the waveform's end (or run past it), and
// controls of the top row that are cut by the window's right edge or lie under
// another widget.
#pragma once

#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <utility>

#include "learner_input.h"
#include "libs/common/wave/digest_scale.h"
#include "platform/ui/skinimage.h"
#include "player/core/player_core.h"
#include "player/waveform/time_ruler.h"
#include "player/waveform/wave_graph_pane.h"
#include "player/waveform/waveform_strip.h"
#include "window_manager.h"

namespace player::test {

// The last shown label names the last whole step before the waveform's end time
// (at most a step past it), and its tick stands no further than a step past the
// waveform's right edge.
inline QStringList rulerFaults(WaveformStrip& strip) {
    const WaveformWindow& wave = strip.core().waveWindow();
    const int end = wave.m_nWindowStartPos + wave.m_nWindowLen;
    const int stepMs = wave.m_nRulerStep * 1000;
    const int stepPixels = stepMs / (cvn::wave::kStripMsPerPixel * std::max(1, wave.m_nZoomRatio));
    QString caption;
    int tick = 0;
    for (const RulerMark& mark : strip.ruler()->marks())
        if (mark.visible) caption = mark.caption, tick = mark.tickX;
    if (caption.isEmpty()) return {"the ruler shows no label"};
    const int last = caption.section(':', 0, 0).toInt() * 60000 + caption.section(':', 1).toInt() * 1000;
    QStringList faults;
    if (last <= end - stepMs || last > end + stepMs)
        faults
            << QString("the ruler's last label %1 against a waveform ending at %2 ms").arg(caption).arg(end);
    if (tick > strip.waveGraph()->width() + stepPixels)
        faults << QString("the ruler's last tick at %1 past a waveform %2 wide")
                      .arg(tick)
                      .arg(strip.waveGraph()->width());
    return faults;
}

// The image buttons, check boxes and links whose top lies between the caption strip
// (20 pixels) and rowBottom.
inline QStringList cutTopRow(QWidget& window, int rowBottom) {
    QStringList faults;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const bool control = qobject_cast<platform::ui::SkinImage*>(w) || w->objectName() == "lbCheckbox" ||
                             w->objectName() == "lbLink" || w->objectName() == "lbAdjust";
        if (!control || !w->isVisible() || w->parentWidget() != &window) continue;
        const QRect r = w->geometry();
        if (r.top() <= 20 || r.top() >= rowBottom) continue;
        const QString name = w->objectName() + " " +
                             (qobject_cast<platform::ui::SkinImage*>(w)
                                  ? static_cast<platform::ui::SkinImage*>(w)->tag()
                                  : (qobject_cast<QLabel*>(w) ? static_cast<QLabel*>(w)->text() : QString()));
        if (r.right() > window.width() - 4)
            faults
                << QString("%1 ends at %2 in a window %3 wide").arg(name).arg(r.right()).arg(window.width());
        else if (QWidget* hit = cvn::test::widgetUnder(*w, w->rect().center());
                 hit != w && !w->isAncestorOf(hit))
            faults << QString("%1 lies under %2").arg(name, QString::fromStdString(cvn::test::describe(hit)));
    }
    return faults;
}

// Asks for each size as a window manager would, from outside, waits (bounded) for the
// size the window takes instead (its minimum where the size asked is smaller), and runs
// check there; with CVN_SHOT_DIR set, a picture "<shot>-<w>x<h>.png" of each size.
inline ::testing::AssertionResult takesTheSizesAskedFromOutside(
    QWidget& window, std::span<const std::pair<QSize, QSize>> askedAndTaken,
    const std::function<void(const std::string&)>& check, const QString& shot) {
    for (const auto& [asked, taken] : askedAndTaken) {
        cvn::test::resizeFromOutside(window.winId(), asked);
        const std::string when =
            "asked for " + std::to_string(asked.width()) + "x" + std::to_string(asked.height());
        if (!cvn::test::waitFor([&] { return window.size() == taken; }, 5000))
            return ::testing::AssertionFailure()
                   << when << ": " << window.width() << "x" << window.height();
        cvn::test::pump(100);
        check(when);
        if (const char* folder = std::getenv("CVN_SHOT_DIR"))
            window.grab().save(
                QString("%1/%2-%3x%4.png").arg(folder, shot).arg(taken.width()).arg(taken.height()));
    }
    return ::testing::AssertionSuccess();
}

}  // namespace player::test
