// The web pane as the program sees it. Its engine (web_module.h) is made when
// the pane first needs it: when it loads, shows or runs something. Until then
// the pane keeps what it is told (handlers, page settings, callbacks) and hands
// it on when the engine is made.
//
// A page that is coming is made with the engine's view hidden: a page on the
// screen is laid out again and again while it is read (a long lesson's page
// takes seconds so), a hidden one once. Meanwhile the curtain shows the page
// that was there, or the pane's ground; it lifts once the new page has been
// painted.
#include "platform/web/webpane.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "page_grants.h"
#include "pane_curtain.h"
#include "pane_engine.h"
#include "platform/web/localpages.h"
#include "platform/web/page_window.h"
#include "spare_engine.h"
#include "web_module.h"

namespace platform::web {

namespace {

// How long a page whose engine reports no painting (a remote page, an empty one)
// keeps the curtain once it has loaded, and how long a local page may take to be
// painted before the curtain lifts anyway.
constexpr int kUnreportedPaintMs = 50;
constexpr int kLongestPaintMs = 3000;
// How often a painted page's view is looked at until its picture is there.
constexpr int kLookForPictureMs = 10;

// Whether picture shows more than one colour: the engine's view is one colour
// from its showing until the page's first frame has reached it, a moment after the
// page was painted.
bool showsAPicture(const QImage& picture) {
    if (picture.isNull()) return false;
    const QRgb first = picture.pixel(0, 0);
    constexpr int kSteps = 24;
    for (int i = 0; i < kSteps; ++i)
        for (int k = 0; k < kSteps; ++k)
            if (picture.pixel(picture.width() * i / kSteps, picture.height() * k / kSteps) != first)
                return true;
    return false;
}

}  // namespace

struct WebPane::Impl final : PaneEvents {
    WebPane* pane;
    QVBoxLayout* layout;
    std::unique_ptr<PaneEngine> engine;
    bool engineMissing = false;
    std::map<std::pair<QString, QString>, PageEventHandler> handlers;
    PageEvent current;
    PageSettings settings;
    std::function<bool(const QUrl&)> beforeNavigate;
    bool bridgeIsReady = false;
    std::vector<std::function<void(bool)>> loadCallbacks;
    std::vector<std::function<void()>> readyCallbacks;
    PaneCurtain* curtain;
    bool pageReady = false;  // the page coming may be shown (its view is, under the curtain)
    bool viewHadFocus = false;
    QTimer liftAnyway;
    QTimer lookForPicture;  // from the page's painting to its picture in the view

    explicit Impl(WebPane* owner)
        : pane(owner), layout(new QVBoxLayout(owner)), curtain(new PaneCurtain(owner)) {
        layout->setContentsMargins(0, 0, 0, 0);
        liftAnyway.setSingleShot(true);
        // A pane off the screen keeps its curtain: its page is painted, and the
        // curtain lifts, once it is on the screen.
        QObject::connect(&liftAnyway, &QTimer::timeout, pane, [this] {
            if (pane->isVisible()) lift();
        });
        lookForPicture.setInterval(kLookForPictureMs);
        QObject::connect(&lookForPicture, &QTimer::timeout, pane, [this] {
            if (pageIsDrawn()) lift();
        });
    }

    // The engine, made now when the pane has none; nullptr when the module
    // cannot be loaded (the pane then says so where the page would be).
    PaneEngine* ensureEngine() {
        if (engine || engineMissing) return engine.get();
        // The engine made ahead of need when one waits, else one made now.
        engine = takeSpareEngine(pane, *this);
        const WebModule* module = engine ? nullptr : webModule();
        if (!engine && !module) {
            engineMissing = true;
            const QString reason = webModuleError();
            std::fprintf(stderr, "cannot show web pages: %s\n", qUtf8Printable(reason));
            auto* notice =
                new QLabel(QString::fromUtf8("网页无法显示：不能装入网页模块（%1）").arg(reason), pane);
            notice->setWordWrap(true);
            notice->setAlignment(Qt::AlignCenter);
            place(notice);
            return nullptr;
        }
        if (!engine) engine = module->createPane(pane, *this);
        engine->applySettings(settings);
        grants::setPaneStyle(engine->paneHost(), settings.pageStyle);
        // Until its first page is ready the pane shows its ground.
        layout->addWidget(engine->view());
        engine->view()->hide();
        curtain->coverWithGround();
        return engine.get();
    }

    // Fills the pane with widget, on the screen at once when the pane is.
    void place(QWidget* widget) {
        layout->addWidget(widget);
        widget->show();
        curtain->lift();
    }

    // A new page is coming: the pane keeps what it shows (or its ground) and the
    // view goes off the screen until the page is ready.
    void coverForNextPage() {
        pageReady = false;
        liftAnyway.stop();
        lookForPicture.stop();
        QWidget* view = engine->view();
        if (!curtain->covers()) {
            const bool shown = pane->isVisible() && !view->isHidden();
            if (shown)
                curtain->coverWith(view->grab());
            else
                curtain->coverWithGround();
        }
        if (view->isHidden()) return;
        const QWidget* focus = QApplication::focusWidget();
        viewHadFocus = focus && (focus == view || view->isAncestorOf(focus));
        view->hide();
    }

    // The page may be shown: its view is put back under the curtain, where it is
    // painted; the curtain lifts when it has been.
    void showReadyPage(int liftAfterMs) {
        pageReady = true;
        QWidget* view = engine->view();
        if (view->isHidden()) {
            view->show();
            curtain->raise();
            if (viewHadFocus) view->setFocus();
            viewHadFocus = false;
        }
        liftAnyway.start(liftAfterMs);
    }

    // Whether the view shows the page as it is drawn, its ground picture too (which
    // a busy engine may draw a frame after the text).
    bool pageIsDrawn() const {
        if (!engine) return false;
        const QImage picture = engine->view()->grab().toImage();
        return showsAPicture(picture) && curtain->showsTheTile(picture);
    }

    void lift() {
        liftAnyway.stop();
        lookForPicture.stop();
        if (engine && !engine->view()->isHidden()) curtain->lift();
    }

    void changeSettings(const std::function<void(PageSettings&)>& change) {
        change(settings);
        if (engine) engine->applySettings(settings);
    }

    void runScript(const QString& script, ScriptWorld world, std::function<void(const QVariant&)> done) {
        if (PaneEngine* e = ensureEngine()) e->runScript(script, world, std::move(done));
    }

    void pageEvent(const PageEvent& event) override;
    void bridgeReady() override {
        if (!isLocalPage(engine->url())) return;
        bridgeIsReady = true;
        showReadyPage(kLongestPaintMs);
        for (auto& callback : readyCallbacks) callback();
    }
    void pagePainted() override {
        // A page that went meanwhile (a load started since) is not the pane's.
        if (!pageReady) return;
        if (pageIsDrawn())
            lift();
        else
            lookForPicture.start();
    }
    void loadStarted() override {
        bridgeIsReady = false;
        coverForNextPage();
    }
    void loadFinished(bool ok) override {
        // A page without a bridge (remote, empty, or one that failed) reports no
        // painting: it is shown once it has loaded.
        if (!pageReady) showReadyPage(kUnreportedPaintMs);
        for (auto& callback : loadCallbacks) callback(ok);
    }
    bool refuseNavigation(const QUrl& url) override { return beforeNavigate && beforeNavigate(url); }
};

void WebPane::Impl::pageEvent(const PageEvent& event) {
    // Events of a page that is not ours are never acted on.
    if (!isLocalPage(engine->url())) return;
    current = event;
    const double zoom = engine->zoomFactor();
    const QRectF& box = event.pageRect;
    current.screenRect =
        QRect(engine->view()->mapToGlobal(QPoint(qRound(box.x() * zoom), qRound(box.y() * zoom))),
              QSize(qRound(box.width() * zoom), qRound(box.height() * zoom)));
    // Copy the handlers first: a handler may rebind or load another page.
    std::vector<PageEventHandler> toCall;
    for (const QString& id : event.idPath) {
        if (id.isEmpty()) continue;
        auto it = handlers.find({event.type, id});
        if (it != handlers.end()) {
            toCall.push_back(it->second);
            break;
        }
    }
    auto document = handlers.find({event.type, QString()});
    if (document != handlers.end()) toCall.push_back(document->second);
    for (auto& handler : toCall)
        if (handler) handler();
}

PaneEngine* WebPaneAccess::engine(WebPane& pane) {
    return pane.d->ensureEngine();
}

WebPane::WebPane(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>(this)) {
    // The engine's view may come once the window is on the screen.
    composeForPages(*this);
    // The module loads while the window that holds this pane goes on.
    QTimer::singleShot(0, this, [] { loadWebModuleInBackground(); });
}

WebPane::~WebPane() {
    // The engine leaves first, while what it reports to is still whole; the
    // next pane may take it.
    leaveEngine(std::move(d->engine));
}

void WebPane::showEvent(QShowEvent* event) {
    // A pane on the screen has its engine; it shows its ground until a page is ready.
    d->ensureEngine();
    if (d->pageReady && d->curtain->covers()) d->liftAnyway.start(kLongestPaintMs);
    QWidget::showEvent(event);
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
    PaneEngine* engine = d->ensureEngine();
    if (!engine) return false;
    // The page loads under this pane's own host, with what may load there.
    url->setHost(engine->paneHost());
    if (address.hasQuery()) url->setQuery(address.query());
    if (address.hasFragment()) url->setFragment(address.fragment());
    grants::grantPage(engine->paneHost(), *localPageFile(*url), parts);
    d->bridgeIsReady = false;
    d->coverForNextPage();
    engine->load(*url);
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
    PaneEngine* engine = d->ensureEngine();
    if (!engine) return false;
    d->bridgeIsReady = false;
    d->coverForNextPage();
    engine->load(url);
    return true;
}

void WebPane::clear() {
    d->bridgeIsReady = false;
    if (PaneEngine* engine = d->ensureEngine()) {
        d->coverForNextPage();
        engine->clear();
    }
}

QUrl WebPane::url() const {
    return d->engine ? d->engine->url() : QUrl();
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
    d->changeSettings([block](PageSettings& s) { s.blockMenu = block; });
}

void WebPane::setBlockSelection(bool block) {
    d->changeSettings([block](PageSettings& s) { s.blockSelection = block; });
}

void WebPane::setCopyOnlyMenu(bool copyOnly) {
    d->changeSettings([copyOnly](PageSettings& s) { s.copyOnlyMenu = copyOnly; });
}

void WebPane::setPageStyle(const QString& css) {
    if (css == d->settings.pageStyle) return;
    d->changeSettings([&css](PageSettings& s) { s.pageStyle = css; });
    // The pictures the style names may load with the pane's pages.
    if (d->engine) grants::setPaneStyle(d->engine->paneHost(), css);
}

void WebPane::runScript(const QString& script, std::function<void(const QVariant&)> done) {
    d->runScript(script, ScriptWorld::Page, std::move(done));
}

void WebPane::runKitScript(const QString& script, std::function<void(const QVariant&)> done) {
    d->runScript(script, ScriptWorld::Kit, std::move(done));
}

void WebPane::setElements(const std::vector<ElementChange>& changes) {
    if (changes.empty()) return;
    QJsonArray list;
    QString named;
    for (const ElementChange& c : changes) {
        list.append(QJsonArray{c.target, c.property, c.value});
        named += c.value + '\n';
    }
    // A picture the program puts into the page (a texture, a mark) may load with it.
    if (d->engine) grants::grantNamedIn(d->engine->paneHost(), named);
    runKitScript("window.cvnKit && cvnKit.apply(" +
                 QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)) + ")");
}

QVariant WebPane::evaluateKit(const QString& script, int timeoutMs) {
    if (!d->ensureEngine()) return {};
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
    return d->engine ? d->engine->selectedText() : QString();
}

std::optional<FoundText> WebPane::findText(const QString& text, bool wholeWord, int from) {
    const QString args =
        QString::fromUtf8(QJsonDocument(QJsonArray{text, wholeWord, from}).toJson(QJsonDocument::Compact));
    const QVariantList hit =
        evaluateKit("window.cvnKit ? cvnKit.find.apply(null, " + args + ") : null").toList();
    if (hit.size() != 3) return std::nullopt;
    return FoundText{hit[0].toInt(), hit[1].toString(), hit[2].toString()};
}

bool WebPane::isBridgeReady() const {
    return d->bridgeIsReady;
}

bool WebPane::isPageShown() const {
    return d->engine && !d->curtain->covers() && !d->engine->view()->isHidden();
}

void WebPane::setGround(const QColor& colour, const std::filesystem::path& picture) {
    QPixmap tile;
    if (!picture.empty()) tile.load(QString::fromStdString(picture.string()));
    d->curtain->setGround(colour, tile);
}

void WebPane::onBeforeNavigate(std::function<bool(const QUrl& url)> filter) {
    d->beforeNavigate = std::move(filter);
}

void WebPane::onLoadFinished(std::function<void(bool)> callback) {
    d->loadCallbacks.push_back(std::move(callback));
}

void WebPane::onBridgeReady(std::function<void()> callback) {
    d->readyCallbacks.push_back(std::move(callback));
}

QWidget* WebPane::view() const {
    PaneEngine* engine = d->ensureEngine();
    return engine ? engine->view() : const_cast<WebPane*>(this);
}

}  // namespace platform::web
