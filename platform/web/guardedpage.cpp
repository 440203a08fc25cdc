// Navigation rules of a web pane:
// - the pane shows what the program loads (a local page, or a remote start page);
// - a local page may move among local pages (its frames, links between our pages);
// - a remote page keeps its own frames but moves nowhere;
// - nothing a page does by itself (script, redirect, form, new window) leaves the
//   program: only a new window the user's click asked for hands its address,
//   once, to the desktop, and only a web or mail address.
#include "guardedpage.h"

#include <QWebEngineNewWindowRequest>
#include <QWebEngineSettings>

#include "platform/ui/desktop.h"
#include "platform/web/localpages.h"

namespace platform::web {
namespace {

bool isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == "http" || scheme == "https";
}

// Addresses that never reach the network or a file.
bool isInert(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == "data" || scheme == "blob" || scheme == "about";
}

}  // namespace

void LocalRequestGuard::interceptRequest(QWebEngineUrlRequestInfo& info) {
    // Whole-page loads are the navigation rules' to decide.
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) return;
    const bool fromLocal = info.firstPartyUrl().scheme() == kLocalPageScheme;
    const bool toLocal = info.requestUrl().scheme() == kLocalPageScheme;
    if (fromLocal != toLocal && !isInert(info.requestUrl())) info.block(true);
}

GuardedPage::GuardedPage(QObject* parent) : QWebEnginePage(parent), guard_(this) {
    QWebEngineSettings* s = settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // A window without the user's gesture is not even asked for.
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    // The engine would hand unknown schemes (mailto:, ...) to the desktop itself.
    s->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    setUrlRequestInterceptor(&guard_);
    QObject::connect(this, &QWebEnginePage::newWindowRequested, this,
                     [](QWebEngineNewWindowRequest& request) {
                         if (request.isUserInitiated()) platform::ui::openUrl(request.requestedUrl());
                     });
}

bool GuardedPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (isMainFrame && beforeNavigate && beforeNavigate(url)) return false;
    // The program's own loads were checked where they were asked for.
    if (type == NavigationTypeTyped) return true;
    const bool toLocal = isLocalPage(url);
    // The pane's history holds only pages the program loaded.
    if (type == NavigationTypeReload || type == NavigationTypeBackForward)
        return toLocal || isWebAddress(url);
    const bool onLocal = isLocalPage(this->url());
    if (onLocal) return toLocal || (!isMainFrame && isInert(url));
    return !isMainFrame && (isWebAddress(url) || isInert(url));
}

QWebEnginePage* GuardedPage::createWindow(WebWindowType) {
    // No window opens inside the program; newWindowRequested has handed the
    // address on when the user asked for it.
    return nullptr;
}

}  // namespace platform::web
