// The page behind every web pane, with the rules for leaving it: our local pages
// stay among themselves, and only a link the user clicked reaches the desktop
// (asking him first when it leads away from our own addresses).
#pragma once

#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>

#include <functional>

namespace platform::web {

// Local pages load resources of local pages only, and nothing else loads theirs.
class LocalRequestGuard : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;
};

class GuardedPage : public QWebEnginePage {
public:
    explicit GuardedPage(QObject* parent);
    ~GuardedPage() override;
    // The host this pane's local pages load under (page_grants.h).
    const QString& paneHost() const { return paneHost_; }
    // The mark the page guard puts on the address of a link the user clicked; a
    // page's own scripts never see it, so a window they ask for carries none.
    const QString& clickToken() const { return clickToken_; }
    // Asked first about every address the page is about to show; true cancels it.
    std::function<bool(const QUrl&)> beforeNavigate;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    // Hands the address of a link the user clicked to the desktop, once he agrees
    // where it is not one of ours; refuses any other window.
    void openClickedLink(const QUrl& requested, bool userInitiated) const;

    LocalRequestGuard guard_;
    QString paneHost_;
    QString clickToken_;
};

}  // namespace platform::web
