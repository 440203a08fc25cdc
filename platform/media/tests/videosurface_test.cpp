#include "platform/media/videosurface.h"

#include <gtest/gtest.h>

#include "media_fixtures.h"
#include "platform/media/mediaplayer.h"
#include "qt_app.h"
#include "test_env.h"

using namespace platform::media;

namespace {

// Share of pixels that are not black.
double litShare(const QImage& image) {
    int lit = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4) lit += qGray(image.pixel(x, y)) > 24;
    return double(lit) / ((image.height() / 4 + 1) * (image.width() / 4 + 1));
}

}  // namespace

TEST(VideoSurface, DrawsThePlayersFramesScaledToItsSize) {
    cvn::test::guiApp();
    cvn::test::TempHome home;
    cvn::test::writeVideo(home.path("clip.avi"), 2, 160, 120);
    MediaOutputs outputs = MediaOutputs::null();
    outputs.video = "libmpv";
    auto player = std::make_unique<MediaPlayer>(outputs);
    VideoSurface surface;
    surface.resize(320, 240);
    surface.show();
    surface.attach(player.get());
    EXPECT_EQ(surface.player(), player.get());
    bool opened = false;
    player->setEventHandler([&](const MediaEvent& e) { opened |= e.kind == MediaEvent::Kind::Opened; });
    player->open(QString::fromStdString(home.path("clip.avi").string()));
    ASSERT_TRUE(cvn::test::waitFor([&] { return opened; }));
    EXPECT_NEAR(player->durationMs(), 2000, 150);
    player->play();
    ASSERT_TRUE(cvn::test::waitFor([&] { return surface.framesDrawn() >= 3; }));
    const QImage frame = surface.lastFrame();
    EXPECT_EQ(frame.size(), QSize(320, 240));
    EXPECT_GT(litShare(frame), 0.5);  // the test pattern fills the 4:3 surface

    // A wider surface keeps the picture's aspect: black bars left and right.
    surface.resize(640, 240);
    ASSERT_TRUE(cvn::test::waitFor([&] { return surface.lastFrame().width() == 640; }));
    const QImage wide = surface.lastFrame();
    EXPECT_LT(qGray(wide.pixel(5, 120)), 24);
    EXPECT_GT(litShare(wide.copy(200, 0, 240, 240)), 0.5);

    // The player may go first; the surface then shows its last picture and holds no player.
    player.reset();
    EXPECT_EQ(surface.player(), nullptr);
    cvn::test::pump(50);
}
