// A web pane over Qt WebEngine for our own local pages. A script injected into
// every page forwards the events the user causes (type, element id, button,
// modifier keys, key code) to the handlers bound with bindEvent; events a
// script makes are never forwarded. The decisions that must be taken at once
// (no context menu, no selection, F3/F5/F11/F12 swallowed) are taken in the
// page. Only our local pages (localpages.h) get the bridge; a link the user
// clicks to a web or mail address opens in the system browser or mail program,
// and nothing else a page does leaves the program.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/export.h"
#include "platform/web/localpages.h"

class QWebEngineView;

namespace platform::web {

// Mouse buttons as the suite reads them from a page event.
inline constexpr int kButtonLeft = 1;
inline constexpr int kButtonRight = 2;
inline constexpr int kButtonMiddle = 4;
// Modifier bits.
inline constexpr int kShift = 1;
inline constexpr int kCtrl = 2;
inline constexpr int kAlt = 4;

struct PageEvent {
    QString type;        // "click", "dblclick", "mousedown", "mouseup", "keydown", "keyup", "mouseover", ...
    QString elementId;   // id of the element the event happened on ("" when it has none)
    QStringList idPath;  // ids from that element up to the document root ("" for elements without one)
    int button = 0;      // kButtonLeft/Right/Middle for mouse events, 0 otherwise
    int modifiers = 0;   // kShift | kCtrl | kAlt
    int keyCode = 0;     // the key code of key events
};

using PageEventHandler = std::function<void()>;

class PLATFORM_API WebPane : public QWidget {
public:
    explicit WebPane(QWidget* parent = nullptr);
    ~WebPane() override;

    // Loads a local page: a file in one of the page folders (localpages.h). False,
    // and the pane keeps what it shows, for a file elsewhere.
    bool loadFile(const std::filesystem::path& file);
    // Loads a local page by address (file: or local page address) or, for the
    // start page, a remote http or https address, which gets no bridge.
    bool loadUrl(const QUrl& url);
    // The address shown: a local page address for local pages.
    QUrl url() const;

    // Calls handler when an event of this type happens on the element with this id
    // or inside it; an empty id binds the whole document (called after element
    // handlers, as events bubble). Binding the same type and id again replaces it.
    void bindEvent(const QString& type, const QString& elementId, PageEventHandler handler);
    void unbindEvent(const QString& type, const QString& elementId);
    void unbindAll();
    // The event being handled (the handlers read their details here).
    const PageEvent& currentEvent() const;

    // Page decisions; both on by default for lesson panes.
    void setBlockContextMenu(bool block);
    void setBlockSelection(bool block);

    // Runs script in the page; the result arrives on the UI thread.
    void runScript(const QString& script, std::function<void(const QVariant&)> done = {});
    // True once the current local page's bridge has connected.
    bool isBridgeReady() const;
    // Called before the pane follows an address (a link, a redirect, loadUrl);
    // returning true cancels it. One filter, replaced by the next call.
    void onBeforeNavigate(std::function<bool(const QUrl& url)> filter);
    // Called whenever a page finished loading (ok) and when its bridge is ready.
    void onLoadFinished(std::function<void(bool ok)> callback);
    void onBridgeReady(std::function<void()> callback);

    QWebEngineView* view() const;

private:
    friend class PageBridge;
    // What the bridge calls; ignored unless a local page is shown.
    void deliverPageEvent(const PageEvent& event);
    void bridgeReady();

    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace platform::web
