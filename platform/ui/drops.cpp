/*
 * Lets a widget take dropped files and hands them to its window handle as a kWmDropFiles message.
 * acceptFileDrops finds the widget through the window table and gives it one forwarder, which is
 * both its child and its event filter. The forwarder accepts a drag only if it carries a local
 * file, then sends the collected paths when the drop comes.
 */
#include "platform/ui/drops.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace platform::ui {
namespace {

std::vector<std::filesystem::path> localFiles(const QMimeData* data) {
    std::vector<std::filesystem::path> paths;
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) paths.emplace_back(url.toLocalFile().toStdString());
    return paths;
}

// Turns the drop events of one widget into WM_DROPFILES for its handle.
class DropForwarder : public QObject {
public:
    DropForwarder(QWidget* widget, WindowHandle window) : QObject(widget), window_(window) {
        setObjectName(kName);
    }
    static constexpr const char* kName = "cvnDropForwarder";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                // Enter and move events both derive from QDropEvent, so one cast serves the two
                // cases.
                auto* drag = static_cast<QDropEvent*>(event);
                if (!hasDroppedFiles(drag->mimeData())) return false;
                drag->acceptProposedAction();
                return true;
            }
            case QEvent::Drop: {
                auto* drop = static_cast<QDropEvent*>(event);
                // The message carries a pointer to this local object. That works because
                // sendMessage returns only after delivery; a receiver must copy the paths it wants
                // to keep.
                DroppedFiles files{localFiles(drop->mimeData())};
                if (files.paths.empty()) return false;
                drop->acceptProposedAction();
                sendMessage(window_, kWmDropFiles, reinterpret_cast<MessageParam>(&files), 0);
                return true;
            }
            default:
                return QObject::eventFilter(watched, event);
        }
    }

private:
    WindowHandle window_;
};

}  // namespace

bool hasDroppedFiles(const QMimeData* data) {
    return firstDroppedFile(data).has_value();
}

std::optional<QString> firstDroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls()) return std::nullopt;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return std::nullopt;
}

// Returns false if the handle has no living widget behind it. Repeating a call changes nothing,
// since an existing forwarder is found by name and kept.
bool acceptFileDrops(WindowHandle window, bool accept) {
    auto* widget = qobject_cast<QWidget*>(windowObject(window));
    if (!widget) return false;
    auto* forwarder = widget->findChild<QObject*>(DropForwarder::kName, Qt::FindDirectChildrenOnly);
    if (accept && !forwarder) {
        forwarder = new DropForwarder(widget, window);
        widget->installEventFilter(forwarder);
    } else if (!accept && forwarder) {
        widget->removeEventFilter(forwarder);
        delete forwarder;
    }
    widget->setAcceptDrops(accept);
    return true;
}

}  // namespace platform::ui
