// The first lesson a learner opens after the program starts: the open button, the
// file menu and the open dialog, then the lesson's text in the lesson player. The
// screen under the lesson player is taken every 50 ms on the way: no frame of it
// is black, nor the empty white of a page that has not got its ground (the
// lesson's cream texture) yet.
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <functional>

#include "learner_input.h"
#include "lesson/lesson_registration.h"
#include "lesson_fixture.h"
#include "modal_answer.h"
#include "platform/paths.h"
#include "platform/ui/skinimage.h"
#include "platform/web/warm_engine.h"
#include "player/panes/lesson_panes.h"
#include "player/playfileexform.h"
#include "ui/core/globals.h"
#include "ui/windows/menuform.h"

namespace lesson::test {
namespace {

PlayLessonExForm* shownLessonPlayer() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* player = qobject_cast<PlayLessonExForm*>(top); player && player->isVisible()) return player;
    return nullptr;
}

SkinImage* imageButton(QWidget& window, const QString& tag) {
    for (SkinImage* image : window.findChildren<SkinImage*>())
        if (image->tag() == tag && image->isVisible()) return image;
    return nullptr;
}

// The share of a picture's pixels for which is(pixel) holds.
double share(const QImage& picture, const std::function<bool(QRgb)>& is) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    qint64 count = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) count += is(line[x]);
    }
    return rgb.isNull() ? 0 : static_cast<double>(count) / (rgb.width() * rgb.height());
}

bool black(QRgb pixel) {
    return qRed(pixel) < 24 && qGreen(pixel) < 24 && qBlue(pixel) < 24;
}

bool white(QRgb pixel) {
    return qRed(pixel) > 250 && qGreen(pixel) > 250 && qBlue(pixel) > 250;
}

TEST_F(LessonWindowTest, TheFirstLessonAfterLaunchOpensThroughTheOpenDialogWithoutABlackOrEmptyFrame) {
    makeLesson({{"Good morning, everyone.", "", false}, {"How are you today?", "", false}}, "first");
    // As the program starts: its skin, its menus, the lesson player registered and
    // the web engine kept warm before the first window shows.
    vtrmain::g_szInterfaceRoot =
        QString::fromStdString(platform::paths::resourcePath("vtrinterface").string());
    vtrmain::loadMenuForm();
    registerLessonPlayer();
    platform::web::keepEngineWarm();
    PlayFileExForm main;
    ASSERT_TRUE(cvn::test::startWindow(main));

    // The screen where the lesson player's text panes are, every 50 ms once it is on the screen.
    std::vector<QImage> frames;
    QTimer camera;
    camera.setInterval(50);
    QObject::connect(&camera, &QTimer::timeout, [&] {
        // From the moment the window system shows it (before, the screen there is not its).
        PlayLessonExForm* player = shownLessonPlayer();
        if (!player || !player->windowHandle() || !player->windowHandle()->isExposed()) return;
        QWidget* panes = player->scriptPane();
        const QPoint at = panes->mapToGlobal(QPoint(0, 0));
        frames.push_back(QGuiApplication::primaryScreen()
                             ->grabWindow(0, at.x(), at.y(), panes->width(), panes->height())
                             .toImage());
    });
    camera.start();

    SkinImage* open = imageButton(main, "btOpenFile");
    ASSERT_NE(open, nullptr) << "the main window shows no open button";
    const bool answered = cvn::test::answerModal<QFileDialog>(
        [&] {
            ASSERT_TRUE(cvn::test::clickOn(*open));
            QMenu* menu = vtrmain::g_menuForm->muFile;
            ASSERT_TRUE(waitFor([&] { return menu->isVisible(); }, 5000)) << "the open button showed no menu";
            QAction* soundItem = nullptr;
            for (QAction* action : menu->actions())
                if (action->text() == QString::fromUtf8("打开声音文件")) soundItem = action;
            ASSERT_NE(soundItem, nullptr);
            ASSERT_TRUE(cvn::test::clickOn(*menu, Qt::LeftButton, Qt::NoModifier,
                                           menu->actionGeometry(soundItem).center()));
        },
        [&](QFileDialog& dialog) {
            auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr) << "the open dialog has no name box";
            name->setText(sound);
            static_cast<QDialog&>(dialog).accept();  // as the dialog's Open button does
        },
        60000);
    ASSERT_TRUE(answered) << "no open dialog came";

    PlayLessonExForm* player = nullptr;
    ASSERT_TRUE(waitFor([&] { return (player = shownLessonPlayer()) != nullptr; }, 30000))
        << "no lesson player showed the lesson";
    EXPECT_FALSE(main.isVisible());
    platform::web::WebPane* text = player->scriptPane()->englishPane();
    ASSERT_NE(text, nullptr) << "the lesson player shows no text pane";
    EXPECT_TRUE(waitFor([&] {
        return text->evaluateKit("document.body.innerText").toString().contains("How are you today?");
    })) << "the lesson's text is not shown";
    EXPECT_EQ(player->state().g_nCurSentenceNo, 0);
    EXPECT_TRUE(waitFor([&] { return text->isPageShown(); })) << "the lesson's text is not on the screen";
    pump(200);  // the frames of the text shown
    camera.stop();

    ASSERT_FALSE(frames.empty()) << "no frame of the lesson player was taken";
    const QString shots = qEnvironmentVariable("CVN_SHOT_DIR");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (!shots.isEmpty())
            frames[i].save(QString("%1/first-lesson-%2.png").arg(shots).arg(i, 2, 10, QChar('0')));
        EXPECT_LT(share(frames[i], black), 0.25) << "frame " << i << " of the text panes is black";
        EXPECT_LT(share(frames[i], white), 0.5) << "frame " << i << " of the text panes is an empty white";
    }
    EXPECT_GT(share(frames.back(), [](QRgb pixel) { return qGray(pixel) < 128; }), 0.002)
        << "the last frame shows no text";
    player->btWinClose_click();
    EXPECT_TRUE(waitFor([&] { return main.isVisible() && shownLessonPlayer() == nullptr; }));
}

}  // namespace
}  // namespace lesson::test
