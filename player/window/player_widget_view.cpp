/*
 * Carries what the player core asks of its view over to the widgets of one window. Label texts go
 * to the QLabels, enabling goes by tag to a registered control or else to the skin, and waveform
 * matters go to the strip. makeStatusLabels has to run first: it creates the labels and stores the
 * strip, which the forwarding methods use without a null test. The derived window steers the rest
 * through the hooks viewSkin, mayShow and labelSet.
 */
#include "player/window/player_widget_view.h"

#include <QApplication>
#include <QLabel>

#include "platform/ui/dialogs.h"
#include "player/waveform/wave_graph_pane.h"
#include "player/waveform/waveform_strip.h"
#include "player/window/status_row.h"
#include "ui/core/globals.h"
#include "ui/skin/cinterface.h"
#include "ui/skin/cominterface.h"

namespace player {

PlayerWidgetView::PlayerWidgetView(QWidget* window) : viewWindow_(window) {}

void PlayerWidgetView::makeStatusLabels(WaveformStrip& strip, RepeatStatusPlace repeatStatus) {
    viewStrip_ = &strip;
    // A child of the wave graph, so it moves with the graph and is placed in the graph's own
    // coordinates.
    lbReadHint_ = new QLabel(QString::fromUtf8("请跟读......"), strip.waveGraph());
    lbReadHint_->setObjectName("lbReadHint");
    lbReadHint_->setStyleSheet("color: red; font-weight: bold; background: transparent;");
    lbReadHint_->hide();
    lbTotal_ = new QLabel(viewWindow_);
    lbTotal_->setObjectName("lbTotal");
    for (int i = 0; i < 3; ++i) {
        lbInfo_[i] = new QLabel(viewWindow_);
        lbInfo_[i]->setObjectName(QString("lbInfo%1").arg(i));
    }
    lbCurSentenceNo_ = new QLabel(viewWindow_);
    lbCurSentenceNo_->setObjectName("lbCurSentenceNo");
    if (repeatStatus == RepeatStatusPlace::Waveform) {
        // Read on a ground of its own, over whatever the waveform draws; clicks go on to the waveform.
        lbRepeatStatus_ = new QLabel(strip.waveGraph());
        lbRepeatStatus_->setAttribute(Qt::WA_TransparentForMouseEvents);
        lbRepeatStatus_->setStyleSheet("background: white; color: #000080;");
        lbRepeatStatus_->setContentsMargins(8, 1, 4, 1);  // set off from what the waveform writes
    } else {
        lbRepeatStatus_ = new QLabel(viewWindow_);
    }
    lbRepeatStatus_->setObjectName("lbRepeatStatus");
}

namespace {
// horizontalAdvance measures the text alone, so the margins are added: 50 pixels of text with
// margins of 8 and 4 need 62. An empty label counts as 0, margins included, and so claims no room.
int textWidth(const QLabel& label) {
    const QMargins m = label.contentsMargins();
    return label.text().isEmpty()
               ? 0
               : label.fontMetrics().horizontalAdvance(label.text()) + m.left() + m.right();
}
}  // namespace

void PlayerWidgetView::flowStatusLabels(const std::vector<std::pair<QLabel*, QRect>>& labels, int gap) {
    std::vector<StatusLabelPlace> places;
    for (const auto& [label, designed] : labels) places.push_back({designed, textWidth(*label)});
    const std::vector<QRect> flowed = flowStatusLine(places, gap);
    // flowStatusLine gives one place per label in the order given, so the same index pairs them.
    for (std::size_t i = 0; i < labels.size(); ++i) labels[i].first->setGeometry(flowed[i]);
}

// The place is worked out from the present text and graph size, so a change of either needs
// another call. The result is in the graph's coordinates and suits a label made with
// RepeatStatusPlace::Waveform.
void PlayerWidgetView::placeRepeatStatusInWave() {
    const QMargins m = lbRepeatStatus_->contentsMargins();
    const QSize text(textWidth(*lbRepeatStatus_),
                     lbRepeatStatus_->fontMetrics().height() + m.top() + m.bottom());
    lbRepeatStatus_->setGeometry(repeatStatusInWave(viewStrip_->waveGraph()->size(), text));
}

// Both lambdas keep the bare pointer, so the widget must live as long as its tag may be used.
void PlayerWidgetView::addControl(const QString& tag, QWidget* control) {
    addControl(
        tag, [control](bool enabled) { control->setEnabled(enabled); },
        [control] { return control->isEnabled(); });
}

void PlayerWidgetView::addControl(const QString& tag, std::function<void(bool)> enable,
                                  std::function<bool()> isEnabled) {
    // A second registration under the same tag replaces the first.
    controls_[tag] = {std::move(enable), std::move(isEnabled)};
}

// A registered control takes precedence over a skin button of the same tag. With neither a control
// nor a skin the call does nothing.
void PlayerWidgetView::enableButton(const QString& tag, bool enabled) {
    if (auto control = controls_.find(tag); control != controls_.end())
        control->second.enable(enabled);
    else if (CInterface* skin = viewSkin())
        skin->EnableButton(tag, enabled);
}

bool PlayerWidgetView::isButtonEnabled(const QString& tag) const {
    if (auto control = controls_.find(tag); control != controls_.end()) return control->second.isEnabled();
    CInterface* skin = viewSkin();
    // No skin or no such button reads as disabled.
    SkinImage* button = skin ? skin->GetButton(tag) : nullptr;
    return button && button->isEnabled();
}

// Null until makeStatusLabels has run, which setLabel and label both allow for.
QLabel* PlayerWidgetView::labelFor(PlayerLabel which) const {
    switch (which) {
        case PlayerLabel::Position:
            return lbInfo_[0];
        case PlayerLabel::RecordTime:
            return lbInfo_[1];
        case PlayerLabel::Status:
            return lbInfo_[2];
        case PlayerLabel::RepeatStatus:
            return lbRepeatStatus_;
        case PlayerLabel::CurSentenceNo:
            return lbCurSentenceNo_;
        case PlayerLabel::Total:
            return lbTotal_;
    }
    return nullptr;
}

void PlayerWidgetView::setLabel(PlayerLabel which, const QString& text) {
    if (QLabel* l = labelFor(which)) l->setText(text);
    // The hook runs even when there was no label to write to.
    labelSet(which);
}

QString PlayerWidgetView::label(PlayerLabel which) const {
    const QLabel* l = labelFor(which);
    return l ? l->text() : QString();
}

void PlayerWidgetView::showItem(PlayerItem item, bool visible) {
    // An item the strip takes ends here, without mayShow being asked.
    if (viewStrip_->showItem(item, visible)) return;
    // The hook can only hold back a show; for a hide it is not even called.
    visible = visible && mayShow(item);
    switch (item) {
        case PlayerItem::RepeatStatusLabel:
            lbRepeatStatus_->setVisible(visible);
            break;
        case PlayerItem::ReadHint:
            lbReadHint_->setVisible(visible);
            break;
        case PlayerItem::TotalLabel:
            lbTotal_->setVisible(visible);
            break;
        case PlayerItem::CurSentenceNoLabel:
            lbCurSentenceNo_->setVisible(visible);
            break;
        default:
            break;
    }
}

void PlayerWidgetView::enableWaveWindow(bool enabled, bool waveOnly) {
    viewStrip_->enableWaveWindow(enabled, waveOnly);
}

void PlayerWidgetView::repaint(PlayerPane pane) {
    viewStrip_->repaint(pane);
}

void PlayerWidgetView::tapeHeadMoved(int positionMs) {
    viewStrip_->tapeHeadMoved(positionMs);
}

void PlayerWidgetView::segmentLinesMoved() {
    viewStrip_->segmentLinesMoved();
}

void PlayerWidgetView::beep() {
    ++beeps_;
    QApplication::beep();
}

void PlayerWidgetView::message(const QString& text) {
    platform::ui::messageBox(text, vtrmain::g_szAppTitle, platform::ui::MessageButtons::Ok, viewWindow_);
}

}  // namespace player
