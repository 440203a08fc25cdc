// The player core's view over a window's widgets: skin buttons and registered
// controls by tag, the labels the core writes, and the window's hooks.
#include <gtest/gtest.h>

#include <QLabel>

#include <utility>
#include <vector>

#include "player/waveform/waveform_strip.h"
#include "player/window/player_widget_view.h"
#include "qt_app.h"
#include "ui/skin/cinterface.h"

using namespace player;

namespace {

// Widget and view in one object. The public members let a test switch what the protected hooks
// answer and read what they were told.
class ViewWindow : public QWidget, public PlayerWidgetView {
public:
    // QWidget is the first base, so it is already constructed when its pointer goes to
    // PlayerWidgetView. The body then adds one skin button, the status labels and one plain
    // control.
    ViewWindow() : PlayerWidgetView(this) {
        new SkinImage("btFunction", "btPlay", SkinImage::Kind::Button, this);
        skin.InitInterface(this, "none");
        makeStatusLabels(*new WaveformStrip(this, WaveformConfig::lessonPlayer()));
        speed = new QWidget(this);
        addControl("cbSpeed", speed);
    }

    QWidget* speed = nullptr;
    // False makes viewSkin() return null, while the skin object and its button stay alive.
    bool hasSkin = true;
    bool totalShown = true;
    std::vector<PlayerLabel> labelsSet;

protected:
    CInterface* viewSkin() const override { return hasSkin ? &skin : nullptr; }
    void labelSet(PlayerLabel which) override { labelsSet.push_back(which); }
    bool mayShow(PlayerItem item) const override { return item != PlayerItem::TotalLabel || totalShown; }
    void statusApplied(int) override {}
    void currentSentenceChanged(int) override {}

private:
    // Mutable because viewSkin() is const but hands out a non-const pointer to it.
    mutable CInterface skin;
};

class PlayerWidgetViewTest : public ::testing::Test {
protected:
    // Qt needs its application object before the first QWidget is constructed.
    void SetUp() override { cvn::test::guiApp(); }
};

TEST_F(PlayerWidgetViewTest, ButtonsAndControlsAnswerByTag) {
    ViewWindow window;
    PlayerView& view = window;
    EXPECT_TRUE(view.isButtonEnabled("btPlay"));
    view.enableButton("btPlay", false);
    EXPECT_FALSE(view.isButtonEnabled("btPlay"));

    view.enableButton("cbSpeed", false);
    EXPECT_FALSE(window.speed->isEnabled());
    EXPECT_FALSE(view.isButtonEnabled("cbSpeed"));
    view.enableButton("cbSpeed", true);
    EXPECT_TRUE(view.isButtonEnabled("cbSpeed"));

    // A tag the window has no control for changes nothing and reads as disabled;
    // so does every skin button while the window has no skin.
    view.enableButton("btNone", true);
    EXPECT_FALSE(view.isButtonEnabled("btNone"));
    view.enableButton("btPlay", true);
    window.hasSkin = false;
    EXPECT_FALSE(view.isButtonEnabled("btPlay"));
    // btPlay was enabled just before the skin went away. This call must be lost: if it reached the
    // button, the check after the skin returns would read false.
    view.enableButton("btPlay", false);
    window.hasSkin = true;
    EXPECT_TRUE(view.isButtonEnabled("btPlay"));
    EXPECT_TRUE(view.isButtonEnabled("cbSpeed"));
}

TEST_F(PlayerWidgetViewTest, LabelsGoToTheirWidgetsAndTellTheWindow) {
    ViewWindow window;
    PlayerView& view = window;
    const std::pair<PlayerLabel, const char*> labels[] = {
        {PlayerLabel::Position, "lbInfo0"},
        {PlayerLabel::RecordTime, "lbInfo1"},
        {PlayerLabel::Status, "lbInfo2"},
        {PlayerLabel::RepeatStatus, "lbRepeatStatus"},
        {PlayerLabel::CurSentenceNo, "lbCurSentenceNo"},
        {PlayerLabel::Total, "lbTotal"},
    };
    for (const auto& [which, name] : labels) {
        const QString text = QString("text of ") + name;
        view.setLabel(which, text);
        auto* widget = window.findChild<QLabel*>(name);
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_EQ(widget->text(), text);
        EXPECT_EQ(view.label(which), text);
        EXPECT_EQ(window.labelsSet.back(), which);
    }
    // The check of back() alone would pass if a label told the window twice; six calls for six
    // labels rule that out.
    EXPECT_EQ(window.labelsSet.size(), std::size(labels));
}

TEST_F(PlayerWidgetViewTest, ItemsShowUnlessTheWindowHoldsThemBack) {
    ViewWindow window;
    PlayerView& view = window;
    auto* total = window.findChild<QLabel*>("lbTotal");
    auto* hint = window.findChild<QLabel*>("lbReadHint");
    // isHidden() reads the widget's own flag. The window is not shown in this test, so isVisible()
    // would be false for its children whatever showItem() did.
    ASSERT_TRUE(hint && hint->isHidden());

    view.showItem(PlayerItem::ReadHint, true);
    EXPECT_FALSE(hint->isHidden());
    view.showItem(PlayerItem::TotalLabel, true);
    EXPECT_FALSE(total->isHidden());
    // The label is showing at this point, so a refused request to show it has to hide it, not just
    // leave it as it was.
    window.totalShown = false;
    view.showItem(PlayerItem::TotalLabel, true);
    EXPECT_TRUE(total->isHidden());

    const int beeps = window.beepCount();
    view.beep();
    EXPECT_EQ(window.beepCount(), beeps + 1);
}

}  // namespace
