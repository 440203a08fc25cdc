// The page behind every web pane, with the rules for leaving it: our local pages
// stay among themselves, and only a link the user clicked reaches the desktop.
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
    // Asked first about every address the page is about to show; true cancels it.
    std::function<bool(const QUrl&)> beforeNavigate;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;

private:
    LocalRequestGuard guard_;
};

}  // namespace platform::web
