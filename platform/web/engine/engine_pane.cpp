/*
 * Runs one web view for a pane and reports what its page does through a relay, so the engine can
 * be handed to another pane without reconnecting anything. The constructor ties view, page,
 * channel and bridge together. Applying settings then swaps the named scripts that new documents
 * receive, so it has to come before the load it should affect. Those scripts, the web channel and
 * Kit calls share one script world, apart from the page's own globals.
 */
#include "engine_pane.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QWebChannel>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include "guardedpage.h"
#include "localpagehandler.h"
#include "pagebridge.h"

namespace platform::web {

namespace {

QString resourceText(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString guardScript(bool blockMenu, bool blockSelection, const QString& clickToken) {
    QString script = resourceText(QStringLiteral(":/cvn/web/pageguard.js"));
    script.replace("__CLICK_TOKEN__", clickToken);
    script.replace("__BLOCK_MENU__", blockMenu ? "true" : "false");
    script.replace("__BLOCK_SELECTION__", blockSelection ? "true" : "false");
    return script;
}

// The name lets applySettings find and remove the script later. ApplicationWorld must match the
// world given to setWebChannel, or the bridge script would not see the channel's transport.
QWebEngineScript injected(const QString& name, QWebEngineScript::InjectionPoint point, bool subFrames,
                          const QString& source) {
    QWebEngineScript script;
    script.setName(name);
    script.setInjectionPoint(point);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(subFrames);
    script.setSourceCode(source);
    return script;
}

}  // namespace

// Qt parentage owns the view, page and channel, while the bridge belongs to this object. The
// bridge gets the relay rather than the caller's events, so it stays valid when the engine moves.
EnginePane::EnginePane(QWidget* pane, PaneEvents& events)
    : events_(events),
      view_(new QWebEngineView(pane)),
      page_(new GuardedPage(view_)),
      channel_(new QWebChannel(page_)),
      bridge_(std::make_unique<PageBridge>(events_)) {
    LocalPageHandler::installOn(page_->profile());
    view_->setPage(page_);
    page_->beforeNavigate = [this](const QUrl& url) { return events_.refuseNavigation(url); };
    channel_->registerObject(QStringLiteral("cvnBridge"), bridge_.get());
    page_->setWebChannel(channel_, QWebEngineScript::ApplicationWorld);

    // Emitted only under the CustomContextMenu policy, which applySettings sets for copyOnlyMenu.
    QObject::connect(view_, &QWidget::customContextMenuRequested, view_, [this](const QPoint& at) {
        // The menu is for copying the selection; a right click elsewhere belongs to the page.
        if (page_->selectedText().isEmpty()) return;
        QMenu menu(view_);
        menu.addAction(page_->action(QWebEnginePage::Copy));
        menu.exec(view_->mapToGlobal(at));
    });
    QObject::connect(page_, &QWebEnginePage::loadStarted, view_, [this] { events_.loadStarted(); });
    QObject::connect(page_, &QWebEnginePage::loadFinished, view_,
                     [this](bool ok) { events_.loadFinished(ok); });
}

EnginePane::~EnginePane() {
    // Nothing the page does while it goes reaches the pane, and the channel stops
    // using the bridge before the bridge goes.
    QObject::disconnect(page_, nullptr, view_, nullptr);
    page_->beforeNavigate = nullptr;
    channel_->deregisterObject(bridge_.get());
    // Takes the page and the channel along as its children; bridge_ and events_ are destroyed
    // after this body, once nothing of the page is left to use them.
    delete view_;
}

QWidget* EnginePane::view() const {
    return view_;
}

QString EnginePane::paneHost() const {
    return page_->paneHost();
}

void EnginePane::applySettings(const PageSettings& settings) {
    QWebEngineScriptCollection& scripts = page_->scripts();
    // Inserting does not replace a script of the same name, so without this removal a second call
    // would run each script twice per document.
    for (const char* name : {"cvn-page-guard", "cvn-page-bridge", "cvn-page-kit"})
        for (const QWebEngineScript& old : scripts.find(QString::fromLatin1(name))) scripts.remove(old);
    // Both run before the page's own scripts: the guard in every frame, the
    // bridge in the main one.
    scripts.insert(injected(QStringLiteral("cvn-page-guard"), QWebEngineScript::DocumentCreation, true,
                            guardScript(settings.blockMenu && !settings.copyOnlyMenu, settings.blockSelection,
                                        page_->clickToken())));
    scripts.insert(injected(QStringLiteral("cvn-page-bridge"), QWebEngineScript::DocumentCreation, false,
                            resourceText(QStringLiteral(":/qtwebchannel/qwebchannel.js")) + "\n" +
                                resourceText(QStringLiteral(":/cvn/web/pagebridge.js"))));
    QString kit = resourceText(QStringLiteral(":/cvn/web/pagekit.js"));
    // A JSON document holds an array or object, so the style is wrapped in an array and [0] takes
    // it out again, with quotes and line breaks escaped. The style p{} becomes
    // adoptStyle(["p{}"][0]).
    if (!settings.pageStyle.isEmpty())
        kit +=
            "\nwindow.cvnKit && cvnKit.adoptStyle(" +
            QString::fromUtf8(QJsonDocument(QJsonArray{settings.pageStyle}).toJson(QJsonDocument::Compact)) +
            "[0]);";
    scripts.insert(injected(QStringLiteral("cvn-page-kit"), QWebEngineScript::DocumentCreation, false, kit));
    // copyOnlyMenu wins over blockMenu. With both set, the guard script also leaves the menu
    // unblocked, so the right click can reach the view's own Copy menu.
    view_->setContextMenuPolicy(settings.copyOnlyMenu ? Qt::CustomContextMenu
                                : settings.blockMenu  ? Qt::NoContextMenu
                                                      : Qt::DefaultContextMenu);
}

// The relay turns first, so events raised during the move reach the new pane. Qt hides a widget
// when its parent changes, so the view must be shown again. Clearing the history keeps the new
// pane from going back to the old one's pages.
void EnginePane::moveTo(QWidget* pane, PaneEvents& events) {
    events_.moveTo(events);
    view_->setParent(pane);
    page_->history()->clear();
}

void EnginePane::load(const QUrl& url) {
    view_->load(url);
}

void EnginePane::clear() {
    view_->setHtml(QString());
}

QUrl EnginePane::url() const {
    return page_->url();
}

QString EnginePane::selectedText() const {
    return page_->selectedText();
}

double EnginePane::zoomFactor() const {
    return page_->zoomFactor();
}

void EnginePane::runScript(const QString& script, ScriptWorld world,
                           std::function<void(const QVariant&)> done) {
    const quint32 worldId =
        world == ScriptWorld::Kit ? QWebEngineScript::ApplicationWorld : QWebEngineScript::MainWorld;
    // An empty done must not be wrapped: calling it would throw when the result arrives, which is
    // after this function has returned.
    if (done)
        page_->runJavaScript(script, worldId, [done](const QVariant& v) { done(v); });
    else
        page_->runJavaScript(script, worldId);
}

}  // namespace platform::web
