#include "platform/web/webpane.h"

#include <QFile>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <map>
#include <utility>
#include <vector>

#include "pagebridge.h"
#include "platform/ui/desktop.h"

namespace platform::web {

bool isLocalPage(const QUrl& url) {
    return url.isLocalFile();
}

namespace {

// Keeps in-pane navigation on our own pages: a link that leaves them opens in
// the system browser instead (as one argument, through the desktop layer).
class GuardedPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    std::function<bool(const QUrl&)> beforeNavigate;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (isMainFrame && beforeNavigate && beforeNavigate(url)) return false;
        if (!isMainFrame || type == NavigationTypeTyped || type == NavigationTypeReload ||
            type == NavigationTypeBackForward)
            return true;
        const QString scheme = url.scheme().toLower();
        if (isLocalPage(url) || scheme == "about" || scheme == "data" || scheme == "qrc") return true;
        if (type == NavigationTypeLinkClicked || type == NavigationTypeRedirect ||
            type == NavigationTypeOther || type == NavigationTypeFormSubmitted)
            platform::ui::openUrl(url);
        return false;
    }

    QWebEnginePage* createWindow(WebWindowType) override {
        // New windows are not opened inside the program; a throwaway page hands
        // its first address to the system browser.
        auto* page = new GuardedPage(profile(), this);
        QObject::connect(page, &QWebEnginePage::urlChanged, page, [page](const QUrl& url) {
            platform::ui::openUrl(url);
            page->deleteLater();
        });
        return page;
    }
};

QString channelScript() {
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QString pageScript(bool blockMenu, bool blockSelection) {
    QFile file(QStringLiteral(":/cvn/web/pagescript.js"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString script = QString::fromUtf8(file.readAll());
    script.replace("__BLOCK_MENU__", blockMenu ? "true" : "false");
    script.replace("__BLOCK_SELECTION__", blockSelection ? "true" : "false");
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
    bool bridgeReady = false;
    std::vector<std::function<void(bool)>> loadCallbacks;
    std::vector<std::function<void()>> readyCallbacks;

    void installScripts() {
        QWebEngineScriptCollection& scripts = page->scripts();
        for (const QWebEngineScript& old : scripts.find(QStringLiteral("cvn-page-events")))
            scripts.remove(old);
        QWebEngineScript script;
        script.setName(QStringLiteral("cvn-page-events"));
        script.setInjectionPoint(QWebEngineScript::DocumentReady);
        script.setWorldId(QWebEngineScript::ApplicationWorld);
        script.setRunsOnSubFrames(false);
        script.setSourceCode(channelScript() + "\n" + pageScript(blockMenu, blockSelection));
        scripts.insert(script);
        view->setContextMenuPolicy(blockMenu ? Qt::NoContextMenu : Qt::DefaultContextMenu);
    }
};

WebPane::WebPane(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    d->view = new QWebEngineView(this);
    d->page = new GuardedPage(d->view);
    d->view->setPage(d->page);
    layout->addWidget(d->view);
    d->page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    d->page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);

    d->bridge = std::make_unique<PageBridge>(this);
    d->channel = new QWebChannel(d->page);
    d->channel->registerObject(QStringLiteral("cvnBridge"), d->bridge.get());
    d->page->setWebChannel(d->channel, QWebEngineScript::ApplicationWorld);
    d->installScripts();

    QObject::connect(d->page, &QWebEnginePage::loadStarted, this, [this] { d->bridgeReady = false; });
    QObject::connect(d->page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        for (auto& callback : d->loadCallbacks) callback(ok);
    });
}

WebPane::~WebPane() {
    // The channel must stop using the bridge before it goes.
    if (d->channel) d->channel->deregisterObject(d->bridge.get());
}

void WebPane::loadFile(const std::filesystem::path& file) {
    d->view->load(QUrl::fromLocalFile(QString::fromStdString(std::filesystem::absolute(file).string())));
}

void WebPane::loadUrl(const QUrl& url) {
    d->view->load(url);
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

void PageBridge::pageEvent(const QString& type, const QString& id, const QStringList& idPath, int button,
                           int modifiers, int keyCode) {
    pane_->deliverPageEvent(PageEvent{type, id, idPath, button, modifiers, keyCode});
}

void PageBridge::ready() {
    pane_->bridgeReady();
}

}  // namespace platform::web
