// Every skinned window and dialog of the programs, built as they are: a press on
// each image button reaches the procedure of its window's table it names (Tag +
// "_click"), a press on each "sub-" link its procedure, each image check box and
// radio button a group that follows it, and each item of the menus a window pops
// the procedure it names. While a control is pressed a stand-in takes the place of
// the procedure it names, so the press shows where it goes without the effects.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>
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
#include "player/compare/waveform_form.h"
#include "player/core/player_state.h"
#include "player/dialogs/autoform.h"
#include "player/dialogs/bookmarkforms.h"
#include "player/dialogs/gendigestfileform.h"
#include "player/dialogs/newsavesegform.h"
#include "player/dialogs/settingform.h"
#include "player/main/playfileexform.h"
#include "player/panes/addcommentform.h"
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

// Holds the place of every procedure of every window's table while controls are
// pressed: a press runs none of them, it records which window's procedure it reached.
class StandIns {
public:
    StandIns() {
        for (QWidget* widget : QApplication::allWidgets()) {
            ProcedureTable* table = ProcedureTable::find(widget);
            if (!table) continue;
            for (const QString& name : table->names()) {
                own_.push_back({table, name, table->procedure(name)});
                table->add(name, [this, widget, name] { reached_.push_back({widget, name}); });
            }
        }
    }
    ~StandIns() {
        for (const Own& own : own_)
            if (own.table) own.table->add(own.name, own.procedure);
    }
    StandIns(const StandIns&) = delete;
    StandIns& operator=(const StandIns&) = delete;

    // Empty when the press runs the window's procedure of that name once and no
    // other, else what it reached.
    QString fault(QWidget& window, const QString& procedure, const std::function<void()>& press) {
        const ProcedureTable* table = ProcedureTable::find(&window);
        if (!table || !table->has(procedure)) return "names " + procedure + ", which the window has not";
        reached_.clear();
        press();
        const Reach wanted{&window, procedure.toLower()};
        if (reached_ == std::vector<Reach>{wanted}) return {};
        QStringList what;
        for (const auto& [where, name] : reached_) what << nameOf(*where) + "." + name;
        return "reached " + (what.isEmpty() ? QString("nothing") : what.join(", ")) + ", not " + procedure;
    }

private:
    struct Own {
        QPointer<ProcedureTable> table;
        QString name;
        ProcedureTable::Procedure procedure;
    };
    using Reach = std::pair<const QWidget*, QString>;
    std::vector<Own> own_;
    std::vector<Reach> reached_;
};

// A left-button press and release on the control itself, as its mouse handling
// takes them, shown or hidden; a control the window disables is enabled for it.
void pressInPlace(QWidget& control) {
    const bool enabled = control.isEnabled();
    control.setEnabled(true);
    QTest::mouseClick(&control, Qt::LeftButton);
    control.setEnabled(enabled);
}

// "Window: what" for every control of the window that reaches nothing, or not its procedure.
QStringList unreached(QWidget& window, StandIns& standIns) {
    const ProcedureTable* table = ProcedureTable::find(&window);
    QStringList found;
    const QString name = nameOf(window);
    for (SkinImage* image : window.findChildren<SkinImage*>()) {
        if (image->window() != &window) continue;
        if (image->objectName() == "btFunction") {
            const SkinImage::Look look = image->look();
            const QString fault =
                standIns.fault(window, image->tag() + "_click", [image] { pressInPlace(*image); });
            image->setLook(look);
            if (!fault.isEmpty()) found << name + ": button " + image->tag() + " " + fault;
        } else if (image->kind() == SkinImage::Kind::CheckBox || image->kind() == SkinImage::Kind::Radio) {
            if (!table || !table->groupHolds(image))
                found << name + ": " + image->objectName() + " " + image->tag() + " in no group";
        }
    }
    for (QLabel* link : window.findChildren<QLabel*>("lbLink")) {
        const QString tag = tagOf(link);
        if (CLinkGroup::actionOf(tag) != "sub") continue;
        const QString fault = standIns.fault(window, tag.mid(4) + "_click", [link] { pressInPlace(*link); });
        if (!fault.isEmpty()) found << name + ": link " + tag + " " + fault;
    }
    return found;
}

// The items a window's button shows in a menu of the menu holder, each reaching the procedure it names.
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
    if (vtrmain::g_menuForm->callingForm() != &window) found << name + ": the menu calls another window";
    StandIns standIns;
    std::function<void(QMenu*)> walk = [&](QMenu* m) {
        for (QAction* action : m->actions()) {
            if (!action->isVisible()) continue;
            if (action->menu()) walk(action->menu());
            const QString procedure = action->data().toString();
            if (procedure.isEmpty()) continue;
            const QString fault = standIns.fault(window, procedure, [action] {
                const bool enabled = action->isEnabled();
                action->setEnabled(true);
                action->trigger();
                action->setEnabled(enabled);
            });
            if (!fault.isEmpty()) found << name + ": item " + action->text() + " " + fault;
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
    // The reviewer binds its buttons when it starts, as its program starts it, over an excerpt.
    cvn::test::writeFile(home.path("segment/s.seg"), "/m/s.mp3\r\n0\r\n1000\r\n");
    EXPECT_TRUE(build(std::make_unique<ReviewSegForm>()).Form_Load());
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
    {
        StandIns standIns;
        for (QWidget* window : QApplication::allWidgets()) {
            if (!window->isWindow() || window->findChildren<SkinImage*>().isEmpty()) continue;
            ++skinned;
            found << unreached(*window, standIns);
        }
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
