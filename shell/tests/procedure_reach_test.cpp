// Every skinned window and dialog of the programs, built as they are: each image
// button reaches a procedure of its window's table (Tag + "_click"), each "sub-"
// link its procedure, each image check box and radio button a group that follows
// it, and each item of the menus a window pops the procedure it names.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>

#include <functional>
#include <memory>
#include <vector>

#include "exercises/cloze/clozeform.h"
#include "exercises/cloze/clozesettingform.h"
#include "learner_input.h"
#include "lesson/dialogs/choice_dialogs.h"
#include "lesson/dialogs/displaysettingform.h"
#include "lesson/dialogs/wordsummarymodeform.h"
#include "lesson/lesson_cloze.h"
#include "lesson/playlessonexform.h"
#include "lesson/video/playvideosrtform.h"
#include "media_fixtures.h"
#include "platform/registry.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/skinimage.h"
#include "player/autoform.h"
#include "player/bookmarkforms.h"
#include "player/compare/waveform_form.h"
#include "player/core/player_state.h"
#include "player/gendigestfileform.h"
#include "player/newsavesegform.h"
#include "player/panes/addcommentform.h"
#include "player/playfileexform.h"
#include "player/settingform.h"
#include "qt_app.h"
#include "reviewsegform.h"
#include "test_env.h"
#include "ui/core/globals.h"
#include "ui/skin/groups.h"
#include "ui/skin/procedure_table.h"
#include "ui/windows/menuform.h"
#include "ui/windows/messageforms.h"
#include "ui/windows/tipsforms.h"
#include "userlesson/editlessonform.h"

namespace {

using platform::ui::SkinImage;

QString nameOf(const QWidget& window) {
    return window.objectName().isEmpty() ? QString(window.metaObject()->className()) : window.objectName();
}

// "Window: what" for every control of the window that reaches nothing.
QStringList unreached(QWidget& window) {
    const ProcedureTable* table = ProcedureTable::find(&window);
    auto reaches = [table](const QString& name) { return table && table->has(name); };
    QStringList found;
    const QString name = nameOf(window);
    for (SkinImage* image : window.findChildren<SkinImage*>()) {
        if (image->window() != &window) continue;
        if (image->objectName() == "btFunction") {
            if (!reaches(image->tag() + "_click")) found << name + ": button " + image->tag();
        } else if (image->kind() == SkinImage::Kind::CheckBox || image->kind() == SkinImage::Kind::Radio) {
            if (!table || !table->groupHolds(image))
                found << name + ": " + image->objectName() + " " + image->tag() + " in no group";
        }
    }
    for (QLabel* link : window.findChildren<QLabel*>("lbLink")) {
        const QString tag = tagOf(link);
        if (CLinkGroup::actionOf(tag) == "sub" && !reaches(tag.mid(4) + "_click"))
            found << name + ": link " + tag;
    }
    return found;
}

// The items a window's button shows in a menu of the menu holder, each naming its procedure.
QStringList unreachedItems(QWidget& window, const QString& button, QMenu* menu) {
    QStringList found;
    const QString name = nameOf(window);
    SkinImage* pressed = nullptr;
    for (SkinImage* image : window.findChildren<SkinImage*>())
        if (image->tag() == button && image->isVisible()) pressed = image;
    if (!pressed) return {name + ": no shown button " + button};
    if (auto clicked = cvn::test::clickOn(*pressed); !clicked)
        return {name + ": " + button + ": " + QString::fromStdString(clicked.message())};
    if (!cvn::test::waitFor([menu] { return menu->isVisible(); }, 5000))
        return {name + ": " + button + " showed no menu"};
    const ProcedureTable* table = ProcedureTable::find(vtrmain::g_menuForm->callingForm());
    if (vtrmain::g_menuForm->callingForm() != &window) found << name + ": the menu calls another window";
    std::function<void(QMenu*)> walk = [&](QMenu* m) {
        for (QAction* action : m->actions()) {
            if (!action->isVisible()) continue;
            if (action->menu()) walk(action->menu());
            const QString procedure = action->data().toString();
            if (!procedure.isEmpty() && !(table && table->has(procedure)))
                found << name + ": item " + action->text() + " (" + procedure + ")";
        }
    };
    walk(menu);
    menu->hide();
    return found;
}

class ProcedureReach : public ::testing::Test {
protected:
    void SetUp() override {
        cvn::test::guiApp();
        platform::registry::reload();
        vtrmain::g_szAppName = vtrmain::kSettingsApplication;
        vtrmain::g_szAppPath = QString::fromStdString(home.home().string());
        vtrmain::g_szInterfaceRoot = vtrmain::g_szAppPath + "\\vtrinterface";
        vtrmain::g_szVersion = "450";
        vtrmain::g_bWebOnline = 0;
        for (const char* folder : {"vtr", "wavegraph", "alltmpfile", "tmpwav", "listen", "segment"})
            std::filesystem::create_directories(home.path(folder));
        platform::ui::setMessageObserver([](const platform::ui::MessageRequest&) { return 0; });
        player::playerState() = player::PlayerState{};
        vtrmain::loadMenuForm();
    }
    void TearDown() override {
        // The dialogs before the windows that own them.
        while (!built.empty()) built.pop_back();
        vtrmain::unloadMenuForm();
        platform::ui::setMessageObserver({});
    }
    template <typename Window>
    Window& build(std::unique_ptr<Window> window) {
        Window& made = *window;
        built.emplace_back(std::move(window));
        return made;
    }

    cvn::test::TempHome home;
    std::vector<std::unique_ptr<QWidget>> built;
};

TEST_F(ProcedureReach, EveryButtonLinkGroupAndMenuItemOfEveryWindowReachesAProcedure) {
    auto& main = build(std::make_unique<PlayFileExForm>());
    auto& lesson = build(std::make_unique<lesson::PlayLessonExForm>());
    auto& video = build(std::make_unique<lesson::video::PlayVideoSrtForm>());
    build(std::make_unique<userlesson::EditLessonForm>());
    build(std::make_unique<ReviewSegForm>());
    build(std::make_unique<ClozeForm>(lesson.cloze()));
    build(std::make_unique<ClozeSettingForm>(lesson.cloze()));
    build(std::make_unique<MySimpleMsgForm>());
    build(std::make_unique<AdvForm>(QString(), 0));
    build(std::make_unique<VtrTipsForm>());
    build(std::make_unique<ZuvTipsForm>());
    build(std::make_unique<AutoForm>(main));
    build(std::make_unique<AddBookMarkForm>(main, 0));
    build(std::make_unique<BookMarkForm>(main));
    build(std::make_unique<GenDigestFileForm>(main.state()));
    build(std::make_unique<player::NewSaveSegForm>(main.excerpts(), "excerpt", false, nullptr));
    build(std::make_unique<SettingForm>(main.state()));
    build(std::make_unique<panes::AddCommentForm>());
    build(std::make_unique<WaveForm>(main.core()));
    build(std::make_unique<lessondialogs::PrintModeForm>());
    build(std::make_unique<lessondialogs::SearchForm>());
    build(std::make_unique<lessondialogs::ReciteModeForm>());
    build(std::make_unique<lessondialogs::DisplaySettingForm>());
    build(std::make_unique<lessondialogs::WordSummaryModeForm>());

    // Every window the programs built, the ones the windows made for themselves included.
    QStringList found;
    int skinned = 0;
    for (QWidget* window : QApplication::allWidgets()) {
        if (!window->isWindow() || window->findChildren<SkinImage*>().isEmpty()) continue;
        ++skinned;
        found << unreached(*window);
    }
    EXPECT_GE(skinned, int(built.size()));

    // The menus, as the learner pops them from each window's buttons: the file menu
    // before a sound is open, the sentence menu while one is.
    MenuForm& menus = *vtrmain::g_menuForm;
    auto pop = [&](QWidget& window, const char* button, QMenu* menu) {
        EXPECT_TRUE(cvn::test::startWindow(window)) << nameOf(window).toStdString();
        found << unreachedItems(window, button, menu);
        window.hide();
    };
    pop(main, "btOpenFile", menus.muFile);
    pop(lesson, "btTools", menus.muTools);
    pop(video, "btTools", menus.muTools);
    const auto sound = home.path("talk.wav");
    cvn::test::writeWav(sound, cvn::test::speakSentences({"Good morning."}, 600, 300).pcm);
    main.BrowseSndFile(QString::fromStdString(sound.string()));
    ASSERT_TRUE(
        cvn::test::waitFor([&] { return main.state().g_nPlayerStatus == player::kStatusIdle; }, 10000))
        << "the sound did not open";
    pop(main, "btManageSentence", menus.muSentence);
    pop(main, "btTools", menus.muTools);
    EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();
}

}  // namespace
