// The seam between a web pane and the web engine behind it. The engine (Qt
// WebEngine with the page scripts, the local page scheme and printing) lives in
// its own module, libvtrweb.so, opened when a pane first needs it
// (web_module.h); a pane keeps its own state (handlers, settings, callbacks) and
// hands the engine only what reaches the page.
#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/web/webpane.h"

class QWidget;

namespace platform::web {

// What a pane's engine reports to its pane.
class PaneEvents {
public:
    // An event the user caused on the page (the bridge's fields, screenRect unset).
    virtual void pageEvent(const PageEvent& event) = 0;
    // The bridge of the page shown has connected.
    virtual void bridgeReady() = 0;
    // The page whose bridge connected has been painted on the screen.
    virtual void pagePainted() = 0;
    virtual void loadStarted() = 0;
    virtual void loadFinished(bool ok) = 0;
    // Asked about every address the page's main frame is about to show; true cancels it.
    virtual bool refuseNavigation(const QUrl& url) = 0;

protected:
    ~PaneEvents() = default;
};

// The scripts every page of a pane gets, and the menu the pane offers.
struct PageSettings {
    bool blockMenu = true;
    bool blockSelection = true;
    bool copyOnlyMenu = false;
    QString pageStyle;  // the program's style sheet of every local page, "" for none
};

// The script world a script runs in: the page's own, or the program's (cvnKit).
enum class ScriptWorld { Page, Kit };

// One pane's engine: the view in the pane and its page.
class PaneEngine {
public:
    virtual ~PaneEngine() = default;
    // The widget showing the page (a child of the pane).
    virtual QWidget* view() const = 0;
    // The host the pane's local pages load under (page_grants.h).
    virtual QString paneHost() const = 0;
    virtual void applySettings(const PageSettings& settings) = 0;
    // Hands the engine to another pane (nullptr: none, while it waits for one): its
    // view becomes the pane's child, hidden, and reports to events from now on. The
    // page's history is forgotten.
    virtual void moveTo(QWidget* pane, PaneEvents& events) = 0;
    virtual void load(const QUrl& url) = 0;
    virtual void clear() = 0;
    virtual QUrl url() const = 0;
    virtual QString selectedText() const = 0;
    virtual double zoomFactor() const = 0;
    virtual void runScript(const QString& script, ScriptWorld world,
                           std::function<void(const QVariant&)> done) = 0;
    // Printing without a dialog (print.h).
    virtual bool print(int timeoutMs) = 0;
    virtual bool printToPdf(const std::filesystem::path& pdfFile, int timeoutMs) = 0;
};

// What the module offers.
class WebModule {
public:
    virtual std::unique_ptr<PaneEngine> createPane(QWidget* pane, PaneEvents& events) const = 0;

protected:
    ~WebModule() = default;
};

// The module's one exported function: its WebModule, made once.
inline constexpr char kWebModuleEntry[] = "cvn_web_module";
using WebModuleEntry = const WebModule* (*)();

// The pane's engine for the print functions: made now when the pane has none
// yet; nullptr when the web module cannot be loaded.
struct WebPaneAccess {
    static PaneEngine* engine(WebPane& pane);
};

}  // namespace platform::web
