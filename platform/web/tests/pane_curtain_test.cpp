// A page coming into a pane on the screen: until it has been painted the pane
// shows the page it had, or its ground when it had none, never an empty, white or
// black frame; the page itself is read while off the screen. The screen under the
// pane is taken every 20 ms, as the learner sees it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../pane_curtain.h"
#include "learner_input.h"
#include "platform/web/webpane.h"
#include "qt_app.h"
#include "screen_camera.h"
#include "test_env.h"

namespace {

using cvn::test::waitFor;
using platform::web::WebPane;

const QColor kFirstGround("#c8e6c8");   // the first page's ground, and the pane's at first
const QColor kSecondGround("#c8c8e6");  // the second page's
const QColor kOtherGround("#e6c8c8");   // a ground the pane is given later, never to be seen

bool near(QRgb pixel, const QColor& colour) {
    return std::abs(qRed(pixel) - colour.red()) < 12 && std::abs(qGreen(pixel) - colour.green()) < 12 &&
           std::abs(qBlue(pixel) - colour.blue()) < 12;
}

// The share of the picture's pixels that are (nearly) colour.
double share(const QImage& picture, const QColor& colour) {
    return cvn::test::share(picture, [&](QRgb pixel) { return near(pixel, colour); });
}

// What a frame of the pane shows.
enum class Shows { FirstPage, SecondPage, OtherGround, White, Black, Unknown };

Shows whatItShows(const QImage& frame) {
    if (share(frame, kOtherGround) > 0.5) return Shows::OtherGround;
    if (share(frame, kFirstGround) > 0.5) return Shows::FirstPage;
    if (share(frame, kSecondGround) > 0.5) return Shows::SecondPage;
    if (share(frame, Qt::white) > 0.5) return Shows::White;
    if (share(frame, Qt::black) > 0.5) return Shows::Black;
    return Shows::Unknown;
}

const char* nameOf(Shows shows) {
    switch (shows) {
        case Shows::FirstPage:
            return "the first page's ground";
        case Shows::SecondPage:
            return "the second page's ground";
        case Shows::OtherGround:
            return "the pane's later ground";
        case Shows::White:
            return "white";
        case Shows::Black:
            return "black";
        case Shows::Unknown:
            break;
    }
    return "something else";
}

void PrintTo(Shows shows, std::ostream* out) {
    *out << nameOf(shows);
}

// A page of rows on ground; its script notes whether it was read on the screen.
std::string page(const QColor& ground, const char* text, int rows) {
    std::string html = "<html><body style='margin:4px;background-color:" + ground.name().toStdString() +
                       "'><script>document.title = document.visibilityState;</script>";
    for (int i = 0; i < rows; ++i)
        html += "<p style='margin:0;font-size:20px;color:#202020'>" + std::string(text) + " " +
                std::to_string(i) + "</p>";
    return html + "</body></html>";
}

class PaneCurtainTest : public ::testing::Test {
protected:
    void SetUp() override {
        cvn::test::guiApp();
        window = std::make_unique<QWidget>();
        window->resize(420, 320);
        auto* box = new QVBoxLayout(window.get());
        box->setContentsMargins(10, 10, 10, 10);
        pane = new WebPane(window.get());
        box->addWidget(pane);
        // Before its first page, the pane shows this ground.
        pane->setGround(kFirstGround);
    }
    bool load(const char* name, const std::string& html) {
        cvn::test::writeFile(home.path("alltmpfile") / name, html);
        return pane->loadFile(home.path("alltmpfile") / name);
    }
    // The screen under the pane every 20 ms (from the window's showing on) until
    // the page has been shown for a while.
    std::vector<QImage> filmUntilShown() {
        std::vector<QImage> frames;
        int afterShown = 0;
        waitFor(
            [&] {
                if (window->windowHandle() && window->windowHandle()->isExposed()) frames.push_back(screen());
                if (pane->isPageShown()) ++afterShown;
                return afterShown > 5;
            },
            30000);
        EXPECT_TRUE(pane->isPageShown()) << "the page was never shown";
        return frames;
    }
    QImage screen() const {
        const QPoint at = pane->mapToGlobal(QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, at.x(), at.y(), pane->width(), pane->height())
            .toImage();
    }
    // What the frames show, each change once, in order.
    static std::vector<Shows> sequence(const std::vector<QImage>& frames) {
        std::vector<Shows> shown;
        for (const QImage& frame : frames)
            if (const Shows s = whatItShows(frame); shown.empty() || shown.back() != s) shown.push_back(s);
        return shown;
    }

    cvn::test::TempHome home;
    std::unique_ptr<QWidget> window;
    WebPane* pane = nullptr;
};

TEST_F(PaneCurtainTest, APageComesInOverTheGroundAndTheNextOverTheLastPicture) {
    // A window shown with its first page coming, as a player window is: the pane's
    // ground shows until the page does, on the same ground.
    ASSERT_TRUE(load("first.htm", page(kFirstGround, "First page", 10)));
    ASSERT_TRUE(cvn::test::startWindow(*window));
    const std::vector<QImage> first = filmUntilShown();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(sequence(first), std::vector<Shows>{Shows::FirstPage});
    EXPECT_LT(share(first.back(), kFirstGround), 0.99) << "the first page's text is not on the screen";

    // A long next page: the first page stays on the screen until the next is
    // painted, whatever ground the pane has by now, and it was read off the screen.
    pane->setGround(kOtherGround);
    ASSERT_TRUE(load("second.htm", page(kSecondGround, "Second page", 3000)));
    const std::vector<QImage> second = filmUntilShown();
    EXPECT_EQ(sequence(second), (std::vector<Shows>{Shows::FirstPage, Shows::SecondPage}));
    EXPECT_EQ(pane->evaluateKit("document.title").toString(), "hidden")
        << "the page was read while on the screen";
    EXPECT_EQ(pane->evaluateKit("document.visibilityState").toString(), "visible");
}

// A picture of size, all colour, with a dark block where a page has text.
QImage picture(const QColor& colour, bool withText) {
    QImage image(240, 160, QImage::Format_RGB32);
    image.fill(colour);
    if (withText) QPainter(&image).fillRect(10, 10, 120, 16, Qt::black);
    return image;
}

// The ground picture of a busy engine's page may be drawn a frame after its text:
// until it is, the page shows its bare colour, which is no picture to lift the
// curtain for.
TEST(PaneCurtainGround, APageShowsItsGroundWhenItsTileIsDrawnOverTheColour) {
    cvn::test::guiApp();
    QWidget pane;
    platform::web::PaneCurtain curtain(&pane);
    const QColor cream("#fbf6e6");
    QPixmap creamTile(16, 16);
    creamTile.fill(cream);
    QPixmap holedTile(16, 16);  // covers the colour in its left half only
    holedTile.fill(Qt::transparent);
    QPainter(&holedTile).fillRect(0, 0, 8, 16, cream);
    QImage halfCream = picture(Qt::white, false);
    for (int x = 0; x < halfCream.width(); x += 16) QPainter(&halfCream).fillRect(x, 0, 8, 160, cream);

    const struct {
        const char* what;
        QPixmap tile;
        QImage page;
        bool showsTheTile;
    } cases[] = {
        {"text on the bare colour", creamTile, picture(Qt::white, true), false},
        {"the bare colour alone", creamTile, picture(Qt::white, false), false},
        {"text on the tile", creamTile, picture(cream, true), true},
        {"a ground without a tile", QPixmap(), picture(Qt::white, true), true},
        {"a tile that covers part of the colour, drawn", holedTile, halfCream, true},
        {"a tile that covers part of the colour, not drawn", holedTile, picture(Qt::white, true), false},
    };
    for (const auto& c : cases) {
        curtain.setGround(Qt::white, c.tile);
        EXPECT_EQ(curtain.showsTheTile(c.page), c.showsTheTile) << c.what;
    }
}

}  // namespace
