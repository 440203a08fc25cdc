#include "platform/web/webpane.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "guardedpage.h"
#include "localpagehandler.h"
#include "page_grants.h"
#include "pagebridge.h"
#include "platform/web/localpages.h"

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

struct WebPane::Impl {
    QWebEngineView* view = nullptr;
    GuardedPage* page = nullptr;
    QWebChannel* channel = nullptr;
    std::unique_ptr<PageBridge> bridge;
    std::map<std::pair<QString, QString>, PageEventHandler> handlers;
    PageEvent current;
    bool blockMenu = true;
    bool blockSelection = true;
    bool copyOnlyMenu = false;
    QString pageStyle;
    bool bridgeReady = false;
    std::vector<std::function<void(bool)>> loadCallbacks;
    std::vector<std::function<void()>> readyCallbacks;

    void installScripts() {
        QWebEngineScriptCollection& scripts = page->scripts();
        for (const char* name : {"cvn-page-guard", "cvn-page-bridge", "cvn-page-kit"})
            for (const QWebEngineScript& old : scripts.find(QString::fromLatin1(name))) scripts.remove(old);
        // Both run before the page's own scripts: the guard in every frame, the
        // bridge in the main one.
        scripts.insert(injected(QStringLiteral("cvn-page-guard"), QWebEngineScript::DocumentCreation, true,
                                guardScript(blockMenu && !copyOnlyMenu, blockSelection, page->clickToken())));
        scripts.insert(injected(QStringLiteral("cvn-page-bridge"), QWebEngineScript::DocumentCreation, false,
                                resourceText(QStringLiteral(":/qtwebchannel/qwebchannel.js")) + "\n" +
                                    resourceText(QStringLiteral(":/cvn/web/pagebridge.js"))));
        QString kit = resourceText(QStringLiteral(":/cvn/web/pagekit.js"));
        if (!pageStyle.isEmpty())
            kit += "\nwindow.cvnKit && cvnKit.adoptStyle(" +
                   QString::fromUtf8(QJsonDocument(QJsonArray{pageStyle}).toJson(QJsonDocument::Compact)) +
                   "[0]);";
        scripts.insert(
            injected(QStringLiteral("cvn-page-kit"), QWebEngineScript::DocumentCreation, false, kit));
        view->setContextMenuPolicy(copyOnlyMenu ? Qt::CustomContextMenu
                                   : blockMenu  ? Qt::NoContextMenu
                                                : Qt::DefaultContextMenu);
    }
};

WebPane::WebPane(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    d->view = new QWebEngineView(this);
    d->page = new GuardedPage(d->view);
    LocalPageHandler::installOn(d->page->profile());
    d->view->setPage(d->page);
    layout->addWidget(d->view);

    d->bridge = std::make_unique<PageBridge>(this);
    d->channel = new QWebChannel(d->page);
    d->channel->registerObject(QStringLiteral("cvnBridge"), d->bridge.get());
    d->page->setWebChannel(d->channel, QWebEngineScript::ApplicationWorld);
    d->installScripts();

    QObject::connect(d->view, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The menu is for copying the selection; a right click elsewhere belongs to the page.
        if (d->page->selectedText().isEmpty()) return;
        QMenu menu(d->view);
        menu.addAction(d->page->action(QWebEnginePage::Copy));
        menu.exec(d->view->mapToGlobal(at));
    });
    QObject::connect(d->page, &QWebEnginePage::loadStarted, this, [this] { d->bridgeReady = false; });
    QObject::connect(d->page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        for (auto& callback : d->loadCallbacks) callback(ok);
    });
}

WebPane::~WebPane() {
    // The channel must stop using the bridge before it goes.
    if (d->channel) d->channel->deregisterObject(d->bridge.get());
}

bool WebPane::loadFile(const std::filesystem::path& file, const std::vector<std::filesystem::path>& parts) {
    return loadLocal(file, parts, {});
}

bool WebPane::loadLocal(const std::filesystem::path& file, const std::vector<std::filesystem::path>& parts,
                        const QUrl& address) {
    auto url = localPageUrl(file);
    if (!url) {
        std::fprintf(stderr, "refused to show the page %s: not in a page folder\n", file.c_str());
        return false;
    }
    // The page loads under this pane's own host, with what may load there.
    url->setHost(d->page->paneHost());
    if (address.hasQuery()) url->setQuery(address.query());
    if (address.hasFragment()) url->setFragment(address.fragment());
    grants::grantPage(d->page->paneHost(), *localPageFile(*url), parts);
    d->bridgeReady = false;
    d->view->load(*url);
    return true;
}

bool WebPane::loadUrl(const QUrl& url) {
    if (url.isLocalFile()) return loadFile(url.toLocalFile().toStdString());
    if (const auto file = localPageFile(url)) return loadLocal(*file, {}, url);
    const QString scheme = url.scheme().toLower();
    if (scheme != "http" && scheme != "https") {
        std::fprintf(stderr, "refused to show the address %s\n", qUtf8Printable(url.toString()));
        return false;
    }
    d->bridgeReady = false;
    d->view->load(url);
    return true;
}

void WebPane::clear() {
    d->bridgeReady = false;
    d->view->setHtml(QString());
}

QUrl WebPane::url() const {
    return d->page->url();
}

void WebPane::bindEvent(const QString& type, const QString& elementId, PageEventHandler handler) {
    d->handlers[{type, elementId}] = std::move(handler);
}

void WebPane::unbindEvent(const QString& type, const QString& elementId) {
    d->handlers.erase({type, elementId});
}

void WebPane::unbindAll() {
    d->handlers.clear();
}

const PageEvent& WebPane::currentEvent() const {
    return d->current;
}

void WebPane::setBlockContextMenu(bool block) {
    d->blockMenu = block;
    d->installScripts();
}

void WebPane::setBlockSelection(bool block) {
    d->blockSelection = block;
    d->installScripts();
}

void WebPane::runScript(const QString& script, std::function<void(const QVariant&)> done) {
    if (done)
        d->page->runJavaScript(script, QWebEngineScript::MainWorld, [done](const QVariant& v) { done(v); });
    else
        d->page->runJavaScript(script, QWebEngineScript::MainWorld);
}

void WebPane::runKitScript(const QString& script, std::function<void(const QVariant&)> done) {
    if (done)
        d->page->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                               [done](const QVariant& v) { done(v); });
    else
        d->page->runJavaScript(script, QWebEngineScript::ApplicationWorld);
}

void WebPane::setElements(const std::vector<ElementChange>& changes) {
    if (changes.empty()) return;
    QJsonArray list;
    for (const ElementChange& c : changes) list.append(QJsonArray{c.target, c.property, c.value});
    runKitScript("window.cvnKit && cvnKit.apply(" +
                 QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)) + ")");
}

QVariant WebPane::evaluateKit(const QString& script, int timeoutMs) {
    // The answer comes through the event loop; once this wait is over (answered or
    // timed out) a late answer finds the state closed and leaves the loop alone.
    auto state = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
    QEventLoop loop;
    runKitScript(script, [state, &loop](const QVariant& v) {
        if (state->first) return;
        state->first = true;
        state->second = v;
        loop.quit();
    });
    if (!state->first) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // A late answer must not reach a loop that has gone.
    state->first = true;
    return state->second;
}

QString WebPane::selectedText() const {
    return d->page->selectedText();
}

std::optional<FoundText> WebPane::findText(const QString& text, bool wholeWord, int from) {
    const QString args =
        QString::fromUtf8(QJsonDocument(QJsonArray{text, wholeWord, from}).toJson(QJsonDocument::Compact));
    const QVariantList hit =
        evaluateKit("window.cvnKit ? cvnKit.find.apply(null, " + args + ") : null").toList();
    if (hit.size() != 3) return std::nullopt;
    return FoundText{hit[0].toInt(), hit[1].toString(), hit[2].toString()};
}

void WebPane::setCopyOnlyMenu(bool copyOnly) {
    d->copyOnlyMenu = copyOnly;
    d->installScripts();
}

void WebPane::setPageStyle(const QString& css) {
    if (css == d->pageStyle) return;
    d->pageStyle = css;
    d->installScripts();
}

bool WebPane::isBridgeReady() const {
    return d->bridgeReady;
}

void WebPane::onBeforeNavigate(std::function<bool(const QUrl& url)> filter) {
    d->page->beforeNavigate = std::move(filter);
}

void WebPane::onLoadFinished(std::function<void(bool)> callback) {
    d->loadCallbacks.push_back(std::move(callback));
}

void WebPane::onBridgeReady(std::function<void()> callback) {
    d->readyCallbacks.push_back(std::move(callback));
}

QWebEngineView* WebPane::view() const {
    return d->view;
}

void WebPane::deliverPageEvent(const PageEvent& event) {
    // Events of a page that is not ours are never acted on.
    if (!isLocalPage(d->page->url())) return;
    d->current = event;
    const double zoom = d->page->zoomFactor();
    const QRectF& box = event.pageRect;
    d->current.screenRect =
        QRect(d->view->mapToGlobal(QPoint(qRound(box.x() * zoom), qRound(box.y() * zoom))),
              QSize(qRound(box.width() * zoom), qRound(box.height() * zoom)));
    // Copy the handlers first: a handler may rebind or load another page.
    std::vector<PageEventHandler> toCall;
    for (const QString& id : event.idPath) {
        if (id.isEmpty()) continue;
        auto it = d->handlers.find({event.type, id});
        if (it != d->handlers.end()) {
            toCall.push_back(it->second);
            break;
        }
    }
    auto document = d->handlers.find({event.type, QString()});
    if (document != d->handlers.end()) toCall.push_back(document->second);
    for (auto& handler : toCall)
        if (handler) handler();
}

void WebPane::bridgeReady() {
    if (!isLocalPage(d->page->url())) return;
    d->bridgeReady = true;
    for (auto& callback : d->readyCallbacks) callback();
}

}  // namespace platform::web
