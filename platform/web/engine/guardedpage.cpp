// Navigation rules of a web pane:
// - the pane shows what the program loads (a local page, or a remote start page);
// - a local page may move among local pages (its frames, links between our pages);
// - a remote page keeps its own frames but moves nowhere;
// - nothing a page does by itself (script, redirect, form, new window) leaves the
//   program: only the link the page guard saw the user click hands its address,
//   once, to the desktop, and only a web or mail address. A window a page script
//   asks for, even inside the user's click, is refused.
// - a clicked address that is not one of our own (localpages.h) opens only when
//   the learner, asked with the address before him, says yes: a page can lay a
//   link he cannot see over what he clicks, and no look at the page can tell.
#include "guardedpage.h"

#include <QRandomGenerator>
#include <QTimer>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineSettings>

#include "platform/ui/desktop.h"
#include "platform/ui/dialogs.h"
#include "platform/web/localpages.h"
#include "web/page_grants.h"

namespace platform::web {
namespace {

bool isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == "http" || scheme == "https";
}

bool mayLeave(const QUrl& url) {
    return isWebAddress(url) || url.scheme().toLower() == "mailto";
}

QString randomToken() {
    quint64 words[2];
    QRandomGenerator::system()->fillRange(words);
    return QString::number(words[0], 16) + QString::number(words[1], 16);
}

// How much of an address the question shows: enough to tell where it leads.
constexpr int kLongestShownAddress = 300;

// Asks the learner whether a link that leads away from our own pages may open.
bool learnerLetsOpen(const QUrl& link) {
    QString address = link.toDisplayString();
    if (address.size() > kLongestShownAddress)
        address = address.left(kLongestShownAddress) + QString::fromUtf8("…");
    platform::ui::MessageRequest question;
    question.text = QString::fromUtf8("要打开这个网址吗？\n%1").arg(address);
    question.buttons = platform::ui::MessageButtons::YesNo;
    question.icon = platform::ui::MessageIcon::Question;
    question.defaultNo = true;
    return platform::ui::messageBox(question) == platform::ui::kAnswerYes;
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

GuardedPage::GuardedPage(QObject* parent)
    : QWebEnginePage(parent), guard_(this), paneHost_(grants::newPaneHost()), clickToken_(randomToken()) {
    QWebEngineSettings* s = settings();
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // A window without the user's gesture is not even asked for.
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    // The engine would hand unknown schemes (mailto:, ...) to the desktop itself.
    s->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    setUrlRequestInterceptor(&guard_);
    QObject::connect(this, &QWebEnginePage::newWindowRequested, this,
                     [this](QWebEngineNewWindowRequest& request) {
                         openClickedLink(request.requestedUrl(), request.isUserInitiated());
                     });
}

GuardedPage::~GuardedPage() {
    grants::forgetPane(paneHost_);
}

void GuardedPage::openClickedLink(const QUrl& requested, bool userInitiated) const {
    // The guard opens "<address>#cvnclick-<token>[-<the link's own fragment>]".
    const QString mark = "cvnclick-" + clickToken_;
    const QString fragment = requested.fragment(QUrl::FullyEncoded);
    if (!userInitiated || !fragment.startsWith(mark)) return;
    const QString own = fragment.mid(mark.size());
    if (!own.isEmpty() && !own.startsWith('-')) return;
    QUrl link = requested;
    link.setFragment(own.isEmpty() ? QString() : own.mid(1), QUrl::StrictMode);  // null: no "#" left
    if (!mayLeave(link)) return;
    if (isOwnAddress(link)) {
        platform::ui::openUrl(link);
        return;
    }
    // Asked once the engine's request is over; the box has no parent, as the
    // pane may go while it is up.
    QTimer::singleShot(0, this, [link] {
        if (learnerLetsOpen(link)) platform::ui::openUrl(link);
    });
}

bool GuardedPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    if (isMainFrame && beforeNavigate && beforeNavigate(url)) return false;
    // The program's own loads were checked where they were asked for.
    if (type == NavigationTypeTyped) return true;
    const bool toLocal = isLocalPage(url);
    bool accepted = false;
    // The pane's history holds only pages the program loaded.
    if (type == NavigationTypeReload || type == NavigationTypeBackForward)
        accepted = toLocal || isWebAddress(url);
    else if (isLocalPage(this->url()))
        accepted = toLocal || (!isMainFrame && isInert(url));
    else
        accepted = !isMainFrame && (isWebAddress(url) || isInert(url));
    // A pane's page that moves to another page of ours leaves its grant behind.
    if (accepted && isMainFrame && toLocal && url.host() == paneHost_)
        if (const auto file = localPageFile(url)) grants::followPage(paneHost_, *file);
    return accepted;
}

QWebEnginePage* GuardedPage::createWindow(WebWindowType) {
    // No window opens inside the program; newWindowRequested has handed the
    // address on when the user asked for it.
    return nullptr;
}

}  // namespace platform::web
