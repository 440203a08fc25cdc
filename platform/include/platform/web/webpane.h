// A web pane over Qt WebEngine for our own local pages. A script injected into
// every page forwards page events (type, element id, button, modifier keys, key
// code) to the handlers bound with bindEvent; the decisions that must be taken
// at once (no context menu, no selection, F3/F5/F11/F12 swallowed) are taken in
// the page. Only local file pages get the bridge; links that leave them open in
// the system browser.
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

    // Loads a local page (absolute file URL) or, for the start page, a remote address.
    void loadFile(const std::filesystem::path& file);
    void loadUrl(const QUrl& url);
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

    // Delivers an event as if the page had sent it (used by the bridge).
    void deliverPageEvent(const PageEvent& event);
    void bridgeReady();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// True for the pages that may have the bridge: local files.
PLATFORM_API bool isLocalPage(const QUrl& url);

}  // namespace platform::web
