// A pane's engine over Qt WebEngine: the view, its guarded page, the web channel
// with the bridge, and the scripts every page gets.
#pragma once

#include <QWebEngineScript>

#include <memory>

#include "web/pane_engine.h"

class QWebChannel;
class QWebEngineView;

namespace platform::web {

class GuardedPage;
class PageBridge;

// Passes what the page reports on to the pane the engine serves now.
class EventRelay final : public PaneEvents {
public:
    explicit EventRelay(PaneEvents& to) : to_(&to) {}
    void moveTo(PaneEvents& to) { to_ = &to; }
    void pageEvent(const PageEvent& event) override { to_->pageEvent(event); }
    void bridgeReady() override { to_->bridgeReady(); }
    void pagePainted() override { to_->pagePainted(); }
    void loadStarted() override { to_->loadStarted(); }
    void loadFinished(bool ok) override { to_->loadFinished(ok); }
    bool refuseNavigation(const QUrl& url) override { return to_->refuseNavigation(url); }

private:
    PaneEvents* to_;
};

class EnginePane final : public PaneEngine {
public:
    EnginePane(QWidget* pane, PaneEvents& events);
    ~EnginePane() override;

    QWidget* view() const override;
    QString paneHost() const override;
    void applySettings(const PageSettings& settings) override;
    void moveTo(QWidget* pane, PaneEvents& events) override;
    void load(const QUrl& url) override;
    void clear() override;
    QUrl url() const override;
    QString selectedText() const override;
    double zoomFactor() const override;
    void runScript(const QString& script, ScriptWorld world,
                   std::function<void(const QVariant&)> done) override;
    bool print(int timeoutMs) override;
    bool printToPdf(const std::filesystem::path& pdfFile, int timeoutMs) override;

private:
    EventRelay events_;
    QWebEngineView* view_;
    GuardedPage* page_;
    QWebChannel* channel_;
    std::unique_ptr<PageBridge> bridge_;
};

}  // namespace platform::web
