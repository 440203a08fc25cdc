// One pane engine kept ready: made once the module is open, on an event-loop turn
// of its own (making the first engine starts the web engine, which takes the
// thread for a while), with an empty page of its own host so that its page
// process is running when a pane takes it. A pane's page then loads into a
// process that is there already. When a pane goes, a new one is made for the
// next: at most one waits, and none while every pane made so far is in use.
// Its view waits in a widget that is never shown, as a child the size a pane's own
// new view has: a view made as a window of its own keeps a window's size (640 ×
// 480) as the room it asks for, and a current-sentence strip that took it pushed
// the lesson's text pane beside it to no height at all.
#include "spare_engine.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include "page_grants.h"
#include "pane_engine.h"
#include "platform/paths.h"
#include "platform/web/localpages.h"
#include "platform/web/warm_engine.h"
#include "web_module.h"

namespace platform::web {

namespace {

// What an engine reports while no pane has it goes nowhere.
class NoPane final : public PaneEvents {
public:
    void pageEvent(const PageEvent&) override {}
    void bridgeReady() override {}
    void pagePainted() override {}
    void loadStarted() override {}
    void loadFinished(bool) override {}
    bool refuseNavigation(const QUrl&) override { return false; }
};

NoPane noPane;
bool keepingWarm = false;
bool quitting = false;
bool neededEarlier = false;   // a pane made its own before one was ready: none is made ahead
PaneEngine* spare = nullptr;  // deleted before the application goes, never at exit
QWidget* holder = nullptr;    // the parent of the spare's view: never shown

// The polls for the module's opening, and the gap before the first that lets a
// window shown just before be painted.
constexpr int kFirstLookMs = 100;
constexpr int kLookAgainMs = 20;

// The empty page of the engine's host: a page of its own keeps the pane's page
// in the process it starts.
void showEmptyPage(PaneEngine& engine) {
    const std::filesystem::path empty = platform::paths::resourcePath("blank.htm");
    std::optional<QUrl> url = localPageUrl(empty);
    if (!url) return;
    url->setHost(engine.paneHost());
    grants::grantPage(engine.paneHost(), *localPageFile(*url));
    engine.load(*url);
}

void makeSpare() {
    if (!keepingWarm || quitting || spare || neededEarlier) return;
    if (!webModuleOpened()) {
        QTimer::singleShot(kLookAgainMs, QCoreApplication::instance(), makeSpare);
        return;
    }
    const WebModule* module = webModule();
    if (!module) return;
    if (!holder) holder = new QWidget;
    spare = module->createPane(holder, noPane).release();
    showEmptyPage(*spare);
}

void dropSpare() {
    quitting = true;
    delete spare;
    spare = nullptr;
    delete holder;
    holder = nullptr;
}

}  // namespace

void keepEngineWarm() {
    if (keepingWarm || !QCoreApplication::instance()) return;
    keepingWarm = true;
    loadWebModuleInBackground();
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, dropSpare);
    QTimer::singleShot(kFirstLookMs, QCoreApplication::instance(), makeSpare);
}

std::unique_ptr<PaneEngine> takeSpareEngine(QWidget* pane, PaneEvents& events) {
    if (!spare) {
        neededEarlier = true;
        return nullptr;
    }
    std::unique_ptr<PaneEngine> taken(spare);
    spare = nullptr;
    taken->moveTo(pane, events);
    return taken;
}

void leaveEngine(std::unique_ptr<PaneEngine> engine) {
    if (!engine) return;
    // The engine goes with its page process, which may hold a large page still; a
    // new one, started afresh on a later turn, waits for the next pane instead.
    engine.reset();
    if (!keepingWarm || quitting || spare) return;
    neededEarlier = false;
    QTimer::singleShot(kFirstLookMs, QCoreApplication::instance(), makeSpare);
}

}  // namespace platform::web
