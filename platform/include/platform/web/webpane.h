// A web pane over Qt WebEngine for our own local pages. A script injected into
// every page forwards the events the user causes (type, element id, button,
// modifier keys, key code) to the handlers bound with bindEvent; events a
// script makes are never forwarded. The decisions that must be taken at once
// (no context menu, no selection, F3/F5/F11/F12 swallowed) are taken in the
// page. Only our local pages (localpages.h) get the bridge; a link the user
// clicks to a web or mail address opens in the system browser or mail program,
// and nothing else a page does leaves the program.
#pragma once

#include <QColor>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/export.h"
#include "platform/web/localpages.h"

class QShowEvent;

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
    QString tag;         // its tag name in capitals ("A", "LABEL", "FONT", ...)
    QString parentId;    // the id of its parent element ("" when it has none)
    QString text;        // its text (at most 1,000 characters)
    QRectF pageRect;     // its box in the page's viewport (CSS pixels)
    QRect screenRect;    // the same box on the screen (pixels)
    QStringList idPath;  // ids from that element up to the document root ("" for elements without one)
    int button = 0;      // kButtonLeft/Right/Middle for mouse events, 0 otherwise
    int modifiers = 0;   // kShift | kCtrl | kAlt
    int keyCode = 0;     // the key code of key events
};

using PageEventHandler = std::function<void()>;

// One change of a page element: target is an element id, a word inside its
// sentence as "ste12>wrd3", or "" for the body; property is "innerHTML",
// "style.<name>" (a style property such as "style.color"), "scrollIntoView"
// (value "top" or "bottom"), "scrollToShow" (into view unless it shows whole:
// above goes to the top, below to the top for "top", else to the bottom),
// "scrollTop", "classAdd" (a class added), "styleSheet"
// (the program's one style sheet of the page, replaced), or an attribute name.
struct ElementChange {
    QString target;
    QString property;
    QString value;
};

// A search hit: the offset of the match in the page's text, the id of the element
// holding it and of that element's parent.
struct FoundText {
    int start = -1;
    QString elementId;
    QString parentId;
};

class PLATFORM_API WebPane : public QWidget {
public:
    explicit WebPane(QWidget* parent = nullptr);
    ~WebPane() override;

    // Loads a local page: a file in one of the page folders (localpages.h). False,
    // and the pane keeps what it shows, for a file elsewhere. The page may load
    // itself, the parts named here (its frames, say), the pictures and style
    // sheets of the page folders and the installed resources; nothing else.
    bool loadFile(const std::filesystem::path& file, const std::vector<std::filesystem::path>& parts = {});
    // Loads a local page by address (file: or local page address) or, for the
    // start page, a remote http or https address, which gets no bridge.
    bool loadUrl(const QUrl& url);
    // Shows an empty page (no bridge, no events).
    void clear();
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
    // Runs script in the program's own script world of a local page, where the
    // element operations (cvnKit) live; page scripts cannot see or change it.
    void runKitScript(const QString& script, std::function<void(const QVariant&)> done = {});
    // Applies the changes in one script, in order; missing elements are skipped.
    void setElements(const std::vector<ElementChange>& changes);
    // Runs script and waits (processing events) at most timeoutMs for its result;
    // an invalid value when the page did not answer in time.
    QVariant evaluateKit(const QString& script, int timeoutMs = 5000);

    // The selected text (empty when nothing is selected).
    QString selectedText() const;
    // Finds text ignoring case from the text offset from (a whole word only when
    // asked), wrapping to the start once, and selects it; nullopt when not found.
    std::optional<FoundText> findText(const QString& text, bool wholeWord, int from);
    // A right click on a selection opens a menu with Copy only (instead of none).
    void setCopyOnlyMenu(bool copyOnly);
    // A style sheet every local page of the pane gets as its document is created,
    // after the page's own styles in the cascade ("" for none).
    void setPageStyle(const QString& css);
    // True once the current local page's bridge has connected.
    bool isBridgeReady() const;
    // True while the pane shows its page, painted; false from a load on until the
    // new page has been painted, while the pane shows the page it had (or its
    // ground when it had none).
    bool isPageShown() const;
    // What the pane shows where it has no page to show yet: colour under picture
    // (a file), tiled from the top left as a page's background is; a pane's page
    // with the same ground then comes in without a change of colour. By default
    // (an invalid colour, no picture) the window's ground shows through.
    void setGround(const QColor& colour, const std::filesystem::path& picture = {});
    // Called before the pane follows an address (a link, a redirect, loadUrl);
    // returning true cancels it. One filter, replaced by the next call.
    void onBeforeNavigate(std::function<bool(const QUrl& url)> filter);
    // Called whenever a page finished loading (ok) and when its bridge is ready.
    void onLoadFinished(std::function<void(bool ok)> callback);
    void onBridgeReady(std::function<void()> callback);

    // The widget that shows the page and takes the keys (for focus).
    QWidget* view() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    friend struct WebPaneAccess;
    // Loads file under this pane's host with the query and fragment of address.
    bool loadLocal(const std::filesystem::path& file, const std::vector<std::filesystem::path>& parts,
                   const QUrl& address);

    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace platform::web
