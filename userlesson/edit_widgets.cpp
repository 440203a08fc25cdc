/*
 * Turns the editing session's state into what the waveform pane and the ruler draw, and passes
 * mouse presses back to the session. Both classes hold a reference to the session and read its
 * window, zoom and status anew at each call, so the session must outlive them. A redraw after the
 * view changes has to be asked for by the owner.
 */
#include "userlesson/edit_widgets.h"

#include <QPainter>

#include "libs/common/wave/digest_scale.h"
#include "libs/common/wave/strip_palette.h"
#include "player/core/player_state.h"
#include "player/waveform/ruler_painting.h"
#include "ui/bindings/hxcomm2013.h"
#include "ui/core/time_text.h"
#include "userlesson/edit_session.h"

namespace userlesson {

namespace {

// The ticks are 120 twips high, at the ruler's bottom edge.
constexpr int kTickHeight = 8;

}  // namespace

player::WavePicture EditWaveSource::picture() const {
    player::WavePicture picture;
    if (!session_.lessonOpen()) return picture;
    picture.drawn = true;
    const EditView& view = session_.view();
    // Handle, start and zoom are captured by value, so the drawing keeps to the window as it was
    // at this call; a moved window needs a new picture.
    if (session_.state().g_bDigestReady && session_.digest() > 0 && session_.status() != kEditNoSound) {
        picture.digest = [handle = session_.digest(), start = view.windowStart(), zoom = view.zoom()](
                             int canvas, int height, int width) {
            bindings::hxcomm::vcDigestFile_Draw(handle, canvas, height, width, start, zoom,
                                                cvn::wave::kDigestStepMs);
        };
    }
    // The test reads the length held by the view and the column the one in the shared state, so
    // the two must agree.
    if (view.endInWindow()) picture.endX = view.xOf(session_.state().g_nFileLength);
    return picture;
}

// A button other than the left one reaches the session as the right one.
void EditWaveSource::pressed(player::MouseButton button, bool ctrl, int x) {
    session_.piWaveGraph_MouseDown(x, button == player::MouseButton::Left, ctrl);
}

void EditWaveSource::doubleClicked(player::MouseButton button) {
    if (button == player::MouseButton::Left) session_.piWaveGraph_DblClick();
}

EditRuler::EditRuler(QWidget* parent, const EditSession& session) : QWidget(parent), session_(session) {
    setObjectName("piRuler");
    QFont small = font();
    small.setPointSizeF(6.75);
    setFont(small);
}

// The list has kRulerLabels entries whatever the tick count, so entry i belongs to tick i and
// paintEvent can pair them by index.
QStringList EditRuler::captions() const {
    QStringList out;
    const bool shown = session_.lessonOpen() && session_.status() != kEditNoSound;
    const std::vector<RulerTick> ticks = session_.view().ticks();
    for (int i = 0; i < kRulerLabels; ++i)
        out << (shown && i < static_cast<int>(ticks.size()) && ticks[static_cast<std::size_t>(i)].visible
                    ? vtrmain::FormatTimeMmSs(ticks[static_cast<std::size_t>(i)].time)
                    : QString());
    return out;
}

void EditRuler::paintEvent(QPaintEvent*) {
    if (!session_.lessonOpen() || session_.status() == kEditNoSound) return;
    const QStringList captions = this->captions();
    const std::vector<RulerTick> ticks = session_.view().ticks();
    const int labelWidth = fontMetrics().horizontalAdvance("00:00") + 6;
    std::vector<player::RulerLabel> labels;
    for (std::size_t i = 0; i < ticks.size() && i < static_cast<std::size_t>(captions.size()); ++i) {
        if (!ticks[i].visible) continue;
        // Tick columns count from the waveform box, while the ruler starts further left: with the
        // box 15 pixels in, a tick at 0 is drawn at 15.
        const int x = boxLeft_ + ticks[i].x;
        labels.push_back({QRect(x - labelWidth / 2, 2, labelWidth, height() - kTickHeight - 2),
                          captions[static_cast<int>(i)], x});
    }
    QPainter p(this);
    player::paintRuler(p, {cvn::wave::strip::kEditorRuler, height() - kTickHeight, height() - 1}, labels);
}

}  // namespace userlesson
