// The skin toolkit: picture look-up order, hover/press/release/disable,
// drawn looks without pictures, check boxes, radio groups and link labels.
#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QStyle>
#include <QTest>
#include <QUrl>

#include "gui_app.h"
#include "learner_input.h"
#include "platform/registry.h"
#include "platform/ui/desktop.h"
#include "test_env.h"
#include "ui/core/globals.h"
#include "ui/skin/cinterface.h"
#include "ui/skin/groups.h"
#include "ui/skin/procedure_table.h"
#include "ui/skin/togglegroup.h"

namespace {

// Creates the folders as needed and saves a one-colour picture there. A failed save marks the test
// as failed but leaves only this helper, because a gtest ASSERT returns from the function it
// stands in.
void writePicture(const std::filesystem::path& path, QColor colour, QSize size = {20, 10}) {
    std::filesystem::create_directories(path.parent_path());
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // With a null format Qt picks the writer from the file's suffix, which does for .bmp and .jpg.
    // Qt has no GIF writer, so a .gif file has to name another format.
    const char* format = path.extension() == ".gif" ? "PNG" : nullptr;  // Qt reads PNG data whatever the name
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), format));
}

// A window that notes which of its procedures ran, so a test can see both that a click found the
// right one and how often it ran.
class ClickWindow : public QWidget {
    Q_OBJECT
public:
    ClickWindow() {
        // Tags reach procedures whatever their case.
        ProcedureTable::of(this).add(
            {{"btGo_Click", [this] { btGo_Click(); }}, {"Extra_click", [this] { Extra_click(); }}});
    }
    QStringList clicks;
    void btGo_Click() { clicks << "btGo"; }
    void Extra_click() { clicks << "Extra"; }
};

class SkinTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so the temporary home already exists here. The
    // application has to exist before a widget is made, and the interface root has to point into
    // the temporary home before a manager looks for pictures.
    void SetUp() override {
        guiApp();
        platform::registry::reload();
        vtrmain::g_szInterfaceRoot = QString::fromStdString(home.home().string()) + "\\vtrinterface";
    }
    std::filesystem::path skin(const char* relative) { return home.path("vtrinterface") / relative; }
    cvn::test::TempHome home;
};

TEST_F(SkinTest, PicturesAreFoundByTagOwnFolderFirst) {
    writePicture(skin("common/btGo.jpg"), Qt::red);
    writePicture(skin("common/btGo.gif"), Qt::green);
    writePicture(skin("common/btOnlyCommon.bmp"), Qt::blue);
    writePicture(skin("MyForm/btGo.bmp"), Qt::yellow);
    ClickWindow window;
    new SkinImage("btFunction", "btGo", SkinImage::Kind::Button, &window);
    new SkinImage("btFunction", "btOnlyCommon", SkinImage::Kind::Button, &window);
    new SkinImage("btFunction", "btNone", SkinImage::Kind::Button, &window);
    CInterface skinManager;
    skinManager.InitInterface(&window, "MyForm");
    EXPECT_TRUE(
        skinManager.FindPicture("btGo").endsWith("MyForm\\btGo.bmp"));  // own folder wins, any extension
    EXPECT_TRUE(skinManager.FindPicture("btOnlyCommon").endsWith("common\\btOnlyCommon.bmp"));
    // The new folder holds no pictures, so the look-up has to fall back to common. There btGo
    // exists as .jpg and .gif, which shows the order of the extensions.
    skinManager.setInterfaceDir(vtrmain::g_szInterfaceRoot + "\\Other\\");
    EXPECT_TRUE(skinManager.FindPicture("btGo").endsWith("common\\btGo.gif"));  // .gif before .jpg
    // A tag without a picture gives the word nothing and not an empty string, so isEmpty() can't
    // tell a failed look-up here.
    EXPECT_EQ(skinManager.FindPicture("btNone"), "nothing");
    EXPECT_TRUE(skinManager.GetButton("btGo")->hasPicture());
    EXPECT_FALSE(skinManager.GetButton("btNone")->hasPicture());
    EXPECT_EQ(skinManager.GetButton("missing"), nullptr);
    skinManager.HideButton("missing");  // changes nothing
}

TEST_F(SkinTest, AClickedButtonStaysWhereTheWindowLaidItOut) {
    // Windows read the skin first and lay their buttons out afterwards (and again on
    // each resize): a click must leave a button where the layout put it.
    ClickWindow window;
    window.resize(300, 120);
    auto* drawn = new SkinImage("btFunction", "btGo", SkinImage::Kind::Button, &window);
    auto* toggle = new SkinImage("ImgTool", "Extra", SkinImage::Kind::Button, &window);
    CInterface skinManager;
    skinManager.InitInterface(&window, "MyForm");
    CToggleGroup toggles;
    toggles.AddToggleButtons(&window, "ImgTool");
    // The geometry is set only after the skin manager and the toggle group have taken the buttons
    // over. A position remembered at that earlier time would pull a button away from (200, 60) or
    // (120, 60) on release.
    drawn->setGeometry(200, 60, 40, 24);
    toggle->setGeometry(120, 60, 40, 24);
    ASSERT_TRUE(cvn::test::startWindow(window));
    // The second round clicks buttons that have been pressed and released before, so a shift that
    // builds up from click to click would show too.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(cvn::test::clickOn(*drawn));
        EXPECT_EQ(drawn->pos(), QPoint(200, 60));
        ASSERT_TRUE(cvn::test::clickOn(*toggle));
        EXPECT_EQ(toggle->pos(), QPoint(120, 60));
    }
    // Both clicks on the toggle are missing here although the window has an Extra_click procedure:
    // the toggle reports to its group instead. Its second click leaves it selected.
    EXPECT_EQ(window.clicks, QStringList({"btGo", "btGo"}));
    EXPECT_EQ(toggles.GetSelectedTag(), "Extra");
}

TEST_F(SkinTest, PressMovesAButtonWithoutAPressedPictureAndHoverMovesOn) {
    // The ending of the name chooses the state: none for normal, -p for pressed, -a for hover.
    // btGo gets no files, so it is drawn and shows a press by moving one pixel each way.
    writePicture(skin("common/btPic.gif"), Qt::green);
    writePicture(skin("common/btPic-p.gif"), Qt::darkGreen);
    writePicture(skin("common/btPic-a.gif"), Qt::cyan);
    ClickWindow window;
    auto* drawn = new SkinImage("btFunction", "btGo", SkinImage::Kind::Button, &window);
    auto* pictured = new SkinImage("btFunction", "btPic", SkinImage::Kind::Button, &window);
    drawn->move(10, 10);
    pictured->move(100, 10);
    CInterface skinManager;
    skinManager.InitInterface(&window, "MyForm");

    skinManager.ButtonDown(drawn);
    EXPECT_EQ(drawn->pos(), QPoint(11, 11));
    EXPECT_EQ(drawn->look(), SkinImage::Look::Pressed);
    skinManager.ButtonUp(drawn);
    EXPECT_EQ(drawn->pos(), QPoint(10, 10));
    skinManager.ButtonDown(pictured);
    EXPECT_EQ(pictured->pos(), QPoint(100, 10)) << "a button with a pressed picture does not move";
    EXPECT_TRUE(pictured->picturePath().endsWith("btPic-p.gif"));
    skinManager.ButtonUp(pictured);
    EXPECT_TRUE(pictured->picturePath().endsWith("btPic.gif"));

    skinManager.ButtonEnter(pictured);
    EXPECT_TRUE(pictured->picturePath().endsWith("btPic-a.gif"));
    // No leave call comes between the two buttons. The manager has to remember the hovered one and
    // give it back its normal picture when another is entered.
    skinManager.ButtonEnter(drawn);  // straight onto the next one
    EXPECT_TRUE(pictured->picturePath().endsWith("btPic.gif"));
    EXPECT_EQ(drawn->look(), SkinImage::Look::Hover);
    // A disabled button that was hovered gets its disabled look back.
    skinManager.EnableButton("btGo", false);
    skinManager.ButtonEnter(drawn);
    // Ending the hover must choose the look from the button's enabled state; going back to Normal
    // would make a disabled button look usable.
    skinManager.ClearCurButton();
    EXPECT_EQ(drawn->look(), SkinImage::Look::Disabled);
}

TEST_F(SkinTest, AClickCallsTheTagProcedureAndRestoreSitsOnMaximise) {
    ClickWindow window;
    auto* go = new SkinImage("btFunction", "btGo", SkinImage::Kind::Button, &window);
    auto* normal = new SkinImage("btFunction", "btWinNormal", SkinImage::Kind::Button, &window);
    auto* max = new SkinImage("btFunction", "btWinMax", SkinImage::Kind::Button, &window);
    normal->move(5, 5);
    max->move(300, 2);
    go->resize(60, 24);
    CInterface skinManager;
    QStringList fallbacks;
    // The fallback receives the tag of a clicked button for which the window has no procedure.
    // ClickWindow knows btGo but not btWinMax, so only btWinMax is expected in the list.
    skinManager.setClickFallback([&](const QString& tag) { fallbacks << tag; });
    skinManager.InitInterface(&window, "MyForm");
    EXPECT_EQ(normal->pos(), max->pos());
    window.show();
    QTest::mouseClick(go, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(window.clicks, QStringList{"btGo"});
    // QTest sends the event straight to the given widget, so it reaches this button even though
    // btWinNormal lies at the same position.
    QTest::mouseClick(max, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(fallbacks, QStringList{"btWinMax"});
    go->setEnabled(false);
    QTest::mouseClick(go, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(window.clicks.size(), 1);
}

TEST_F(SkinTest, DrawnLooksDifferByState) {
    QWidget row;
    row.resize(5 * 90 + 10, 40);
    // Normal stands twice because the fifth button shows the selected state, which is set through
    // setSelected below and not through a look.
    const SkinImage::Look looks[] = {SkinImage::Look::Normal, SkinImage::Look::Hover,
                                     SkinImage::Look::Pressed, SkinImage::Look::Disabled,
                                     SkinImage::Look::Normal};
    std::vector<QImage> images;
    for (int i = 0; i < 5; ++i) {
        auto* button = new SkinImage("btFunction", "bt" + QString::number(i), SkinImage::Kind::Button, &row);
        button->setCaption(QString::fromUtf8("播放"));
        button->setIcon(row.style()->standardIcon(QStyle::SP_MediaPlay));
        button->setGeometry(10 + i * 90, 6, 80, 28);
        button->setLook(looks[i]);
        if (i == 3) button->setEnabled(false);
        if (i == 4) button->setSelected(true);
        images.push_back(button->grab().toImage());
    }
    row.grab().save(QString(CVN_BIN_DIR) + "/cvnvtr3-button-states.png");  // for a look
    for (std::size_t a = 0; a < images.size(); ++a)
        for (std::size_t b = a + 1; b < images.size(); ++b)
            EXPECT_NE(images[a], images[b]) << "states " << a << " and " << b << " look the same";
}

TEST_F(SkinTest, CheckBoxesToggleAndRadiosSelectOne) {
    // These pictures are named after the kind of control and not after a tag, so both check boxes
    // share one pair and both radio buttons another; -s marks the selected state.
    writePicture(skin("common/checkbox.gif"), Qt::white, {13, 13});
    writePicture(skin("common/checkbox-s.gif"), Qt::black, {13, 13});
    writePicture(skin("common/radio.gif"), Qt::white, {13, 13});
    writePicture(skin("common/radio-s.gif"), Qt::black, {13, 13});
    ClickWindow window;
    auto* box = new SkinImage("ImgCheckbox", "chkA", SkinImage::Kind::CheckBox, &window, 0);
    new SkinImage("ImgCheckbox", "chkB", SkinImage::Kind::CheckBox, &window, 1);
    auto* label = new QLabel("B", &window);
    label->setObjectName("lbCheckbox");
    // The label is tied to its box by number: its Index of 1 matches the last argument given to
    // chkB.
    label->setProperty("Index", 1);
    CCheckboxGroup boxes;
    boxes.AddCheckboxes(&window);
    // ChangeSelection flips the box and returns the new state, -1 for checked and 0 for unchecked.
    // An unknown tag also gives 0, so the result alone can't tell an absent box from an unchecked
    // one.
    EXPECT_EQ(boxes.ChangeSelection("chkA"), -1);
    EXPECT_TRUE(box->picturePath().endsWith("checkbox-s.gif"));
    EXPECT_EQ(boxes.ChangeSelection("chkA"), 0);
    EXPECT_TRUE(box->picturePath().endsWith("checkbox.gif"));
    EXPECT_EQ(boxes.ChangeSelection("nope"), 0);
    EXPECT_FALSE(boxes.IsSelected("nope"));
    EXPECT_EQ(boxes.GetLabel("chkB"), label);
    QStringList changed;
    // Tag and state are joined without a separator, so chkB with state -1 is noted as chkB-1; the
    // minus sign belongs to the number.
    boxes.setOnChanged([&](const QString& tag, int state) { changed << tag + QString::number(state); });
    window.show();
    QTest::mouseClick(label, Qt::LeftButton);  // the label toggles its box
    EXPECT_EQ(changed, QStringList{"chkB-1"});
    EXPECT_TRUE(boxes.IsSelected("chkB"));

    auto* r0 = new SkinImage("ImgOpMode", "opA", SkinImage::Kind::Radio, &window, 0);
    auto* r1 = new SkinImage("ImgOpMode", "opB", SkinImage::Kind::Radio, &window, 1);
    CRadioGroup radios;
    radios.AddRadioButtons(&window, "ImgOpMode");
    EXPECT_EQ(radios.GetSelectedTag(), "");
    radios.ClearSelection();
    radios.SelectButton("opB");
    EXPECT_TRUE(r1->isSelected());
    EXPECT_TRUE(r1->picturePath().endsWith("radio-s.gif"));
    const QString before = r0->picturePath();
    radios.SelectButton("opB");  // already selected: nothing changes
    EXPECT_EQ(r0->picturePath(), before);
    // opB is selected at this point. The unknown tag moves the selection to opA at index 0,
    // whereas the check boxes above ignore an unknown tag.
    radios.SelectButton("unknown");  // an absent Tag selects the first
    EXPECT_EQ(radios.GetSelectedTag(), "opA");
    EXPECT_EQ(radios.GetSelectedIdx(), 0);
    EXPECT_FALSE(r1->isSelected());
}

TEST_F(SkinTest, TogglesKeepOneSelectedAndNeverDrift) {
    // tgA has just a selected picture and tgB just a pressed one. The selected picture decides
    // whether a toggle moves on a press, so the two buttons show both cases.
    writePicture(skin("common/tgA-s.gif"), Qt::black);
    writePicture(skin("Tools/tgB-p.gif"), Qt::gray);  // a pressed picture but no selected one
    ClickWindow window;
    auto* a = new SkinImage("ImgTool", "tgA", SkinImage::Kind::Button, &window);
    auto* b = new SkinImage("ImgTool", "tgB", SkinImage::Kind::Button, &window);
    a->move(10, 10);
    b->move(100, 10);
    CToggleGroup toggles;
    toggles.InitInterface("Tools");
    toggles.AddToggleButtons(&window, "ImgTool");
    EXPECT_EQ(toggles.GetSelectedTag(), "");
    EXPECT_TRUE(toggles.FindPicture("tgB", "-p").endsWith("Tools\\tgB-p.gif"));
    EXPECT_EQ(toggles.FindPicture("tgB", "-s"), "");
    toggles.ButtonDown(a);
    EXPECT_EQ(a->pos(), QPoint(10, 10)) << "a selected picture shows instead of moving";
    toggles.ButtonUp(a);
    toggles.SelectButton("tgA");
    EXPECT_TRUE(toggles.IsSelected("tgA"));
    EXPECT_TRUE(a->picturePath().endsWith("tgA-s.gif"));
    toggles.ButtonDown(b);
    // tgB goes from (100, 10) to (101, 11) although it has a pressed picture, since only a
    // selected one keeps a toggle in place.
    EXPECT_EQ(b->pos(), QPoint(101, 11));
    toggles.ButtonUp(b);
    EXPECT_EQ(b->pos(), QPoint(100, 10));
    toggles.SelectButton("tgB");
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    EXPECT_EQ(toggles.GetSelectedTag(), "tgB");
}

TEST_F(SkinTest, LinksOpenOnlyWhatTheirTagAllows) {
    std::vector<QUrl> opened;
    platform::ui::setOpenUrlObserver([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    ClickWindow window;
    // A tag is an action, a hyphen and an argument. The first four labels pair an accepted
    // argument with a refused one: a page address against a file address, and a plain mail address
    // against one with a query part.
    makeLinkLabel("web", "web-https://example.org/page", &window);
    makeLinkLabel("bad web", "web-file:///etc/passwd", &window);
    makeLinkLabel("mail", "mail-someone@example.org", &window);
    makeLinkLabel("bad mail", "mail-a@b.org?body=x", &window);
    makeLinkLabel("sub", "sub-Extra", &window);
    makeLinkLabel("none", "nothing", &window);
    CLinkGroup links;
    links.AddLinkLabels(&window);
    for (const char* tag : {"web-https://example.org/page", "web-file:///etc/passwd",
                            "mail-someone@example.org", "mail-a@b.org?body=x", "sub-Extra", "nothing"})
        links.ButtonDown(links.GetLabel(tag));
    // The observer refers to the local vector, so it is removed before the vector goes. This
    // stands ahead of the ASSERT, which would leave the test early on a failure and keep the
    // observer installed.
    platform::ui::setOpenUrlObserver({});
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QUrl("https://example.org/page"));
    EXPECT_EQ(opened[1], QUrl("mailto:someone@example.org"));
    EXPECT_EQ(window.clicks, QStringList{"Extra"});
    // The action must stand at the start of the tag and may have an empty argument: help- gives
    // help, but xweb-a gives nothing although web- occurs inside it.
    EXPECT_EQ(CLinkGroup::actionOf("help-"), "help");
    EXPECT_EQ(CLinkGroup::actionOf("xweb-a"), "");
}

}  // namespace

#include "skin_test.moc"
