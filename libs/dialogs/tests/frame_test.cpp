// The dialog frame: caption strips, picture look-up with its stand-ins, the
// image button states, large-font compensation, paint box frames and the tips window.
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <filesystem>

#include "base_form.h"
#include "caption_strip.h"
#include "font_compensation.h"
#include "image_radio_group.h"
#include "lexpad_exports.h"
#include "library_state.h"
#include "paint_box.h"
#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/help/help.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"
#include "progress_form.h"
#include "qt_app.h"
#include "settings_store.h"
#include "skin_pictures.h"
#include "test_env.h"
#include "tip_form.h"

namespace {

namespace fs = std::filesystem;
using namespace lexpad;

// A skin root of our own with pictures of known colours.
class SkinFolder {
public:
    // Declare this before the form under test: the root is then set when the form looks for its
    // pictures, and it outlasts the form. The trailing slash belongs to the root.
    SkinFolder() {
        cvn::test::guiApp();
        libraryState().skinRoot = (home_.home() / "lexpadinterface").string() + "/";
    }
    // The library state is shared by the tests in this process, so the root must not keep pointing
    // into a temporary home that is about to vanish.
    ~SkinFolder() { libraryState().skinRoot.clear(); }
    // The suffix of relative picks the file format, since QImage::save goes by the file name. The
    // folders are made first because save does not create them.
    void picture(const std::string& relative, QColor colour, QSize size = {10, 10}) {
        const fs::path path = home_.home() / "lexpadinterface" / relative;
        fs::create_directories(path.parent_path());
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        image.save(QString::fromStdString(path.string()));
    }
    cvn::test::TempHome home_;
};

// A dialog with a few controls, built like every dialog.
class TestForm : public TBaseForm {
public:
    // The pictures of "TTestForm" are looked up in the folder TestForm, without the leading T.
    // finishConstruction comes last, when the controls exist.
    TestForm() : TBaseForm("TTestForm") {
        resize(300, 200);
        button = addImageButton("btGo", "go", "Go", {100, 100, 40, 20});
        check = addCheckImage("ckNoAgain", {10, 150, 14, 14});
        number = new SkinImage("imDegree", "imDegree", SkinImage::Kind::Number, this);
        finishConstruction();
    }
    SkinImage* button;
    SkinImage* check;
    SkinImage* number;
};

// Renders the widget as it would be painted, shown or not. The sampled pixel lies inside the
// picture, clear of a one-pixel outline.
QColor colourOf(SkinImage* image) {
    return image->grab().toImage().pixelColor(2, 2);
}

// JPEG pictures come back within a few steps of their colour.
bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
           std::abs(a.blue() - b.blue()) < 12;
}

TEST(Frame, CaptionStrips) {
    // The right-hand limit depends on the dialog's size: x = 600 is 100 from the edge of the
    // 700-wide dialog and drags, while x = 700 is also 100 from the edge of the 800-wide one and
    // does not. Downwards, y = 36 is the last row that drags.
    const struct {
        QPoint at;
        QSize size;
        bool drags;
    } cases[] = {
        {{680, 10}, {700, 300}, false},  // 20 from the right edge of a small dialog
        {{600, 10}, {700, 300}, true},   // 100 from the right edge
        {{700, 10}, {800, 400}, false},  // right of 640 on a large dialog
        {{600, 10}, {800, 400}, true},  {{10, 36}, {700, 300}, true}, {{10, 37}, {700, 300}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CaptionHitTest(c.at, c.size), c.drags) << c.at.x() << "," << c.at.y();
    // Both small windows stop dragging 50 pixels from the right edge: 288 - 237 = 51 hits and 288
    // - 238 = 50 misses; the notebook's hit is at 433 - 382 = 51. Row 23 still hits, and row 24
    // misses in the notebook.
    EXPECT_TRUE(popupCaptionHit({237, 23}, {288, 147}));
    EXPECT_FALSE(popupCaptionHit({238, 10}, {288, 147}));
    EXPECT_TRUE(notebookCaptionHit({382, 23}, {433, 213}));
    EXPECT_FALSE(notebookCaptionHit({100, 24}, {433, 213}));
}

TEST(Frame, PicturesAreLookedUpInTheFormFolderThenInCommon) {
    SkinFolder skin;
    skin.picture("TestForm/btGo.bmp", Qt::red);
    skin.picture("TestForm/btGo.jpg", Qt::green);  // .jpg comes before .bmp
    skin.picture("common/btGo-a.bmp", Qt::blue);
    skin.picture("common/ckSelect-s.bmp", Qt::yellow);
    skin.picture("common/3.bmp", Qt::magenta);
    TestForm form;
    EXPECT_TRUE(form.FindSkinImage("btGo").endsWith("TestForm/btGo.jpg"));
    // The form folder has a btGo but no btGo-a, so the fallback to common is decided per picture
    // and not per folder.
    EXPECT_TRUE(form.FindSkinImage("btGo-a").endsWith("common/btGo-a.bmp"));
    EXPECT_TRUE(form.FindSkinImage("btNone").isEmpty());
    EXPECT_TRUE(near(colourOf(form.button), Qt::green)) << "the found picture wins over the drawn look";

    // Hover shows "-a"; a press without "-p" sinks the button by a pixel; the release puts it back.
    form.show();
    CButtonGroup& group = form.buttonGroup();
    group.HoverButton(form.button);
    EXPECT_EQ(colourOf(form.button), QColor(Qt::blue));
    // The group is driven directly, without mouse events, in the order hover, press, release.
    // After the release the button shows its plain picture again, not the hover one.
    group.PressButton(form.button);
    EXPECT_EQ(form.button->pos(), QPoint(101, 101));
    group.ReleaseButton(form.button);
    EXPECT_EQ(form.button->pos(), QPoint(100, 100));
    EXPECT_TRUE(near(colourOf(form.button), Qt::green));

    // A check image without pictures of its own takes the common stand-ins; it draws its state without any.
    EXPECT_TRUE(form.ToggleCheckImage(form.check));
    EXPECT_EQ(colourOf(form.check), QColor(Qt::yellow));
    // The state does flip to unselected, but with no plain picture in either folder the yellow one
    // stays on screen. Read the state from the return value, not from the look.
    EXPECT_FALSE(form.ToggleCheckImage(form.check));
    EXPECT_EQ(colourOf(form.check), QColor(Qt::yellow)) << "no plain picture: it stays";
    form.SetNumberImage(form.number, 3);
    EXPECT_EQ(colourOf(form.number), QColor(Qt::magenta));
    // Unlike the check image, a number without a picture drops the old one instead of keeping it,
    // so a 3 is not left on screen for a 4. The number itself is still stored.
    form.SetNumberImage(form.number, 4);
    EXPECT_FALSE(form.number->hasPicture());
    EXPECT_EQ(form.number->number(), 4);
}

TEST(Frame, WithoutPicturesControlsDrawThemselvesAndClicksArrive) {
    // An empty skin root: no picture can be found, so the controls have to fall back on their
    // drawn look.
    SkinFolder skin;
    TestForm form;
    int clicks = 0;
    form.onClick("btGo", [&] { ++clicks; });
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QImage normal = form.button->grab().toImage();
    // Press and release are sent apart so that the button can be grabbed while it is held down.
    // Together they make the one click counted below.
    QTest::mousePress(form.button, Qt::LeftButton, {}, {5, 5});
    EXPECT_NE(form.button->grab().toImage(), normal) << "a pressed button looks pressed";
    QTest::mouseRelease(form.button, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(clicks, 1);
    form.buttonGroup().SetButtonEnabled(form.button, false);
    QTest::mouseClick(form.button, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(clicks, 1) << "a disabled button does nothing";
    // The caption strip is painted dark under white captions.
    const QImage shot = form.grab().toImage();
    // With no background picture the form paints itself: row 5 lies in the caption strip, row 100
    // well below it.
    EXPECT_LT(shot.pixelColor(5, 5).lightness(), 100);
    EXPECT_GT(shot.pixelColor(5, 100).lightness(), 200);
}

TEST(Frame, RadioImagesAndTheirLabels) {
    SkinFolder skin;
    skin.picture("common/rbSelect-s.bmp", Qt::red);
    TestForm form;
    auto* a = form.addRadioImage("rbA", {10, 10, 12, 12});
    auto* b = form.addRadioImage("rbB", {10, 30, 12, 12});
    QLabel* labelB = form.addLabel("lbB", "B", {30, 30, 40, 16});
    QLabel stranger("x");
    // The group starts with nothing selected, index -1. An image may join without a label, as a
    // does, and a label the group was not given leaves the selection as it is.
    CImageRadioGroup group(form.pictureFolder(), commonSkinFolder());
    group.Add(a, nullptr);
    group.Add(b, labelB);
    EXPECT_EQ(group.selectedIndex(), -1);
    group.SelectByLabel(&stranger);
    EXPECT_EQ(group.selectedIndex(), -1);
    group.SelectByLabel(labelB);
    EXPECT_EQ(group.selectedImage(), b);
    EXPECT_TRUE(b->isSelected());
    // There is no rbB-s picture, so the common rbSelect-s serves, as ckSelect-s does for check
    // images.
    EXPECT_EQ(colourOf(b), QColor(Qt::red));
    group.Select(a);
    EXPECT_FALSE(b->isSelected());
    EXPECT_TRUE(a->isSelected());
    // Only the press is sent: the selection does not wait for the button to be released.
    QTest::mousePress(labelB, Qt::LeftButton);
    EXPECT_EQ(group.selectedIndex(), 1) << "a press on a label selects its image";
}

TEST(Frame, LargeFontScreensShrinkTheDialogOnce) {
    cvn::test::guiApp();
    EXPECT_FALSE(IsLargeFontSystem()) << "the test screen has the standard font";
    // 20 / 16 * 0.984 = 1.23. It is handed to scaleControls directly because the test screen
    // itself calls for no scaling.
    const double scale = 20 / 16.0 * 0.984;  // a 20-pixel system font
    QWidget dialog;
    dialog.resize(300, 200);
    auto* label = new QLabel("x", &dialog);
    label->setGeometry(10, 20, 100, 16);
    QFont font = label->font();
    font.setPointSize(13);
    label->setFont(font);
    auto* panel = new QFrame(&dialog);
    panel->setGeometry(0, 0, 200, 100);
    auto* inner = new QLabel("y", panel);
    inner->setGeometry(50, 50, 100, 20);
    scaleControls(&dialog, true, scale);
    // Lengths are divided by 1.23 and cut down to whole pixels: 300 gives 243.9, so 243; 100 gives
    // 81.3, so 81; the inner label's offset 50 gives 40.65, so 40, and its height 20 gives 16.
    EXPECT_EQ(dialog.width(), 243);
    EXPECT_EQ(label->width(), 81);
    EXPECT_EQ(label->font().pointSize(), 10);
    EXPECT_EQ(inner->geometry(), QRect(40, 40, 81, 16)) << "panels pass it on";
    // A very small size can end up as 0. The font size is not a plain cut-off division either,
    // since 13 at a scale of 1.0 comes out as 12.
    EXPECT_EQ(compensatedFontSize(1, scale), 0);
    EXPECT_EQ(compensatedFontSize(13, 1.0), 12) << "an unchanged size loses a point";
}

TEST(Frame, PaintBoxFrames) {
    cvn::test::guiApp();
    PaintBox box;
    box.resize(20, 10);
    box.brushColor = Qt::white;
    DrawPaintBoxFrame(&box, true, Qt::red);
    // The checks read the box's stored picture, so no paint event is needed. In a 20 by 10 box
    // (19, 9) is the last pixel, so the outline lies wholly inside.
    EXPECT_EQ(box.picture().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(box.picture().pixelColor(19, 9), QColor(Qt::red));
    EXPECT_EQ(box.picture().pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(box.penColor, QColor(Qt::black)) << "the pen is restored";
    DrawPaintBoxFrame(&box, false, Qt::red);
    EXPECT_EQ(box.picture().pixelColor(0, 0), QColor(Qt::white)) << "cleared with the brush, no outline";
    EXPECT_EQ(box.picture().pixelColor(19, 9), QColor(Qt::white));
}

TEST(Frame, TheProgressWindowTakesItsPicturesFromProgressFormAndItsButtonsFromItsClass) {
    SkinFolder skin;
    skin.picture("ProgressForm/ImageBackground.bmp", Qt::darkGreen, {386, 175});
    // btAny-a exists only in the class folder and btOther-a only in the picture folder. One is
    // found and the other is not, which shows that the button group does not fall back from one
    // folder to the other.
    skin.picture("PrgsForm/btAny-a.bmp", Qt::blue);
    skin.picture("ProgressForm/btOther-a.bmp", Qt::blue);
    TPrgsForm form(nullptr);
    EXPECT_TRUE(form.pictureFolder().endsWith("/ProgressForm"));
    EXPECT_TRUE(form.buttonGroup().FindButtonImage("btAny-a").endsWith("PrgsForm/btAny-a.bmp"));
    EXPECT_TRUE(form.buttonGroup().FindButtonImage("btOther-a").isEmpty());
    EXPECT_EQ(form.grab().toImage().pixelColor(5, 100), QColor(Qt::darkGreen));
}

TEST(Frame, AWorkerDrivesTheProgressWindow) {
    cvn::test::guiApp();
    TPrgsForm form(nullptr);
    form.lbTitle()->setText(QString::fromUtf8("正在生成录音文件......"));
    // The worker's range and position arrive as messages to the bar's window.
    platform::ui::sendMessage(form.progressWindow(), 0x401, 0, 200 << 16);
    platform::ui::sendMessage(form.progressWindow(), 0x402, 80);
    // The range was sent as 200 << 16, so the maximum travels in the upper half of the last
    // argument with 0 below it. The position 80 travels unshifted in the argument before.
    EXPECT_EQ(form.prProgress()->maximum(), 200);
    EXPECT_EQ(form.prProgress()->value(), 80);
    // It writes its messages on the paint box through the canvas handle, without a background.
    platform::canvas::Canvas* canvas = platform::canvas::canvasFor(form.piMsg()->canvasHandle());
    // Has to stop the test here, because the next lines use the pointer.
    ASSERT_NE(canvas, nullptr);
    // Set before the text is drawn, so that the glyphs do not get a filled box behind them. The
    // string is converted because the canvas takes text in the ANSI code page while this source is
    // UTF-8.
    canvas->setTransparentBackground(true);
    canvas->drawText(0, 0, platform::codepage::utf8ToAnsi("正在编码第 3 句: I stopped there."));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const QImage shot = form.grab().toImage();
    shot.save(QString(CVN_BIN_DIR) + "/dialogs-progress.png");
    const QRect message = form.piMsg()->geometry();
    // Counts dark pixels in the first 120 columns of the message area instead of comparing a
    // picture, so the test does not hang on one font's exact glyphs. bottom() is the last row
    // inside the rectangle, hence the <=.
    int dark = 0;
    for (int x = message.left(); x < message.left() + 120; ++x)
        for (int y = message.top(); y <= message.bottom(); ++y)
            if (shot.pixelColor(x, y).lightness() < 100) ++dark;
    EXPECT_GT(dark, 20) << "the message is not on the window";
    // A point at the far right, beyond the text: white here would mean that the box paints a
    // background of its own.
    EXPECT_NE(shot.pixelColor(message.right() - 2, message.top() + 2), QColor(Qt::white))
        << "the paint box hides the window behind it";
}

class TipsTest : public ::testing::Test {
protected:
    // Both values are shared library state, so they are set afresh before each test.
    void SetUp() override {
        cvn::test::guiApp();
        libraryState().applicationName = "zudovadavirazer";
        libraryState().helpFile.clear();
    }
    // A file written here wins over the installed tips of the same name: the paging test gets just
    // its own two SpeakForm tips. The text is stored in the ANSI code page.
    void writeTips(const std::string& name, const std::string& utf8) {
        cvn::test::writeFile(home.path(name + ".txt"), platform::codepage::utf8ToAnsi(utf8));
    }
    cvn::test::TempHome home;
};

TEST_F(TipsTest, PagesWrapRoundAndCarryTheirLinks) {
    // The middle line holds only a tab and is skipped, which leaves two tips. The first is
    // trimmed, split at the ^ into text and link, and shown with an indent of four spaces.
    writeTips("SpeakForm", "  第一条^https://example.org/a \r\n\t\r\n第二条\r\n");
    auto* tips = new TTipForm(nullptr, "SpeakForm", "不要显示", "SpeakForm");
    EXPECT_EQ(tips->tipCount(), 2);
    auto* position = tips->findChild<QLabel*>("lbProcess");
    EXPECT_EQ(position->text(), QString::fromUtf8("共 2 条,当前是第 1 条"));
    auto* tip = tips->findChild<QLabel*>("lbTip");
    auto* link = tips->findChild<QLabel*>("lbHttp");
    EXPECT_EQ(tip->text(), QString::fromUtf8("    第一条"));
    EXPECT_FALSE(link->isHidden());
    std::vector<QUrl> opened;
    platform::ui::setOpenUrlObserver([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    // The link of the tip now showing is opened, so this must come before the paging: the second
    // tip has no link and hides the label.
    tips->lbHttpMouseDown();
    tips->btPrevClick();
    EXPECT_EQ(tips->currentTip(), 1) << "back from the first goes to the last";
    EXPECT_TRUE(link->isHidden());
    tips->btNextClick();
    EXPECT_EQ(tips->currentTip(), 0);
    // The observer holds a reference to the local vector, so it is taken out before the test ends.
    platform::ui::setOpenUrlObserver({});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString(), "https://example.org/a");
    tips->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tips));
    tips->grab().save(QString(CVN_BIN_DIR) + "/dialogs-tips.png");
    tips->btDetailClick();
    EXPECT_EQ(platform::help::topicOf("pellowhelp.chm::htmlsrc/SpeakForm.htm"), "SpeakForm");
    delete tips;
}

TEST_F(TipsTest, EveryShippedTipFitsItsLabel) {
    for (const char* name : {"SpeakForm", "BrowseForm", "SpellForm-Large"}) {
        TTipForm tips(nullptr, name, QString::fromUtf8("下次不要显示本界面"), name);
        // The form lives on the stack, so closing it must not delete it as well.
        tips.setAttribute(Qt::WA_DeleteOnClose, false);
        ASSERT_GT(tips.tipCount(), 0) << name;
        tips.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tips));
        auto* tip = tips.findChild<QLabel*>("lbTip");
        // heightForWidth gives the height of the wrapped text at the label's real width, which is
        // settled once the window is shown. Each pass checks the current tip and then turns the
        // page; the last turn wraps back to the first tip.
        for (int i = 0; i < tips.tipCount(); ++i) {
            EXPECT_LE(tip->heightForWidth(tip->width()), tip->height()) << name << " tip " << i + 1;
            if (i == 0 && std::string(name) == "SpeakForm")
                tips.grab().save(QString(CVN_BIN_DIR) + "/dialogs-tips-shipped.png");
            tips.btNextClick();
        }
    }
}

TEST_F(TipsTest, OnlyWebLinksOpen) {
    // Two tips with one link each, neither of them http or https. A click is tried on both pages,
    // and the observer's count must stay at 0.
    writeTips("BrowseForm", "a^file:///etc/passwd\nb^javascript:alert(1)\n");
    TTipForm tips(nullptr, "BrowseForm", "x", "BrowseForm");
    tips.setAttribute(Qt::WA_DeleteOnClose, false);
    int opened = 0;
    platform::ui::setOpenUrlObserver([&](const QUrl&) { return ++opened > 0; });
    tips.lbHttpMouseDown();
    tips.btNextClick();
    tips.lbHttpMouseDown();
    platform::ui::setOpenUrlObserver({});
    EXPECT_EQ(opened, 0);
}

TEST_F(TipsTest, TheNoAgainBoxFollowsItsSetting) {
    WriteMakerSetting("zudovadavirazer", "NoShowTip-SpeakForm", "1");
    TTipForm tips(nullptr, "SpeakForm", "x", "SpeakForm");
    tips.setAttribute(Qt::WA_DeleteOnClose, false);
    auto* box = tips.findChild<SkinImage*>("ckNoAgain");
    EXPECT_TRUE(box->isSelected());
    // The label works as part of the box: pressing it clears the tick and writes "0" at once,
    // without the window being closed. The "?" fallback would show up if the setting were not
    // there.
    QTest::mousePress(tips.findChild<QLabel*>("lbNoAgain"), Qt::LeftButton);
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(ReadMakerSetting("zudovadavirazer", "NoShowTip-SpeakForm", "?"), "0");
    // The installed tips of the practice dialogs are found; a missing file is said so.
    EXPECT_GT(tips.tipCount(), 0);
    // A form without a tips file still opens and says so in the position label, and its index
    // stays at 0.
    TTipForm missing(nullptr, "Nothing", "x", "Nothing");
    missing.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_EQ(missing.findChild<QLabel*>("lbProcess")->text(), QString::fromUtf8("没有找到使用说明文件"));
    missing.btNextClick();  // no tips: the buttons do nothing
    EXPECT_EQ(missing.currentTip(), 0);
}

}  // namespace
