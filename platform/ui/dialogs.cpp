// Message boxes go through one function so automatic runs and tests never
// block on a modal box, and every text is also visible on stderr.
#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform::ui {
namespace {

// Guards both observer slots. It is held only while a slot is replaced or copied, not while an
// observer runs, so an observer may itself call messageBox or install another observer without a
// deadlock.
std::mutex observerMutex;
// The static is built on the first call, so the slot is ready even during static initialisation.
// Callers get a reference and must hold observerMutex as long as they use it.
std::function<int(const MessageRequest&)>& observer() {
    static std::function<int(const MessageRequest&)> instance;
    return instance;
}
std::function<QString(const InputRequest&)>& inputObserver() {
    static std::function<QString(const InputRequest&)> instance;
    return instance;
}

// Tells whether the button set has a No button. Both the automatic answer and the real box honour
// defaultNo only then.
bool hasNo(MessageButtons buttons) {
    return buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel;
}

// The answer of an automatic run: the first button, or 否 where it is the default.
int automaticAnswer(const MessageRequest& request) {
    // A YesNoCancel request with defaultNo answers kAnswerNo, without it kAnswerYes. OkCancel with
    // defaultNo still answers kAnswerOk, as it has no No button to choose.
    if (request.defaultNo && hasNo(request.buttons)) return kAnswerNo;
    switch (request.buttons) {
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel:
            return kAnswerYes;
        default:
            return kAnswerOk;
    }
}

}  // namespace

// An empty function takes the observer away again. A message box already past its copy step still
// calls the old one.
void setMessageObserver(std::function<int(const MessageRequest&)> fn) {
    std::lock_guard lock(observerMutex);
    observer() = std::move(fn);
}

// The text goes to stderr first, whatever follows. Then an observer decides alone if there is one,
// next comes the automatic answer, and only the last resort opens a modal box.
int messageBox(const MessageRequest& request, QWidget* parent) {
    std::fprintf(stderr, "%s: %s\n",
                 qUtf8Printable(request.caption.isEmpty() ? QStringLiteral("message") : request.caption),
                 qUtf8Printable(request.text));
    std::function<int(const MessageRequest&)> fn;
    {
        std::lock_guard lock(observerMutex);
        // Copied out so that the call below runs without the lock and outlives a replacement made
        // meanwhile.
        fn = observer();
    }
    if (fn) return fn(request);
    // Only the presence of the variable counts, so a value of 0 also suppresses the box. The cast
    // yields null when there is no application or one without widgets, where a QMessageBox could
    // not be built.
    if (std::getenv("CVN_NONINTERACTIVE") || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return automaticAnswer(request);

    QMessageBox box(parent);
    box.setWindowTitle(request.caption.isEmpty() ? QCoreApplication::applicationName() : request.caption);
    box.setText(request.text);
    // The text stands well clear of the box's edges, the right one as much as the left.
    if (auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        text->setContentsMargins(12, 6, 16, 6);
    switch (request.icon) {
        case MessageIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case MessageIcon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case MessageIcon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case MessageIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case MessageIcon::None:
            break;
    }
    switch (request.buttons) {
        case MessageButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case MessageButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        case MessageButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    // Must follow setStandardButtons, since Qt ignores a default button that the box does not yet
    // hold.
    if (request.defaultNo && hasNo(request.buttons)) box.setDefaultButton(QMessageBox::No);
    // exec runs a nested event loop, so other events of the program are handled before the answer
    // comes back.
    switch (box.exec()) {
        case QMessageBox::Yes:
            return kAnswerYes;
        case QMessageBox::No:
            return kAnswerNo;
        case QMessageBox::Cancel:
            return kAnswerCancel;
        default:
            return kAnswerOk;
    }
}

int messageBox(const QString& text, const QString& caption, MessageButtons buttons, QWidget* parent) {
    return messageBox(MessageRequest{text, caption, buttons, MessageIcon::None}, parent);
}

// Shares the mutex with the message observer but fills its own slot, so either can be set without
// the other.
void setInputObserver(std::function<QString(const InputRequest&)> fn) {
    std::lock_guard lock(observerMutex);
    inputObserver() = std::move(fn);
}

// Takes the same path as messageBox: stderr, observer, automatic answer, then the modal dialog.
QString inputBox(const InputRequest& request, QWidget* parent) {
    std::fprintf(stderr, "%s: %s\n",
                 qUtf8Printable(request.caption.isEmpty() ? QStringLiteral("input") : request.caption),
                 qUtf8Printable(request.prompt));
    std::function<QString(const InputRequest&)> fn;
    {
        std::lock_guard lock(observerMutex);
        fn = inputObserver();
    }
    if (fn) return fn(request);
    if (std::getenv("CVN_NONINTERACTIVE") || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return request.defaultText;
    bool ok = false;
    const QString text = QInputDialog::getText(
        parent, request.caption.isEmpty() ? QCoreApplication::applicationName() : request.caption,
        request.prompt, QLineEdit::Normal, request.defaultText, &ok);
    // Cancelling gives an empty string, so a caller testing isEmpty() cannot tell it from an
    // accepted empty field.
    return ok ? text : QString();
}

// Qt keeps override cursors on a stack, so nested objects work: with two alive, the wait cursor
// stays until both are gone.
BusyCursor::BusyCursor() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

// Takes one cursor off the stack. The application is looked up again because it may have ended
// during this object's life.
BusyCursor::~BusyCursor() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

void beep() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
}

// Asks the window system for the keys held right now, not for those of the last event handled.
// Without a GUI application the answer is false.
bool isAltPressed() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
           (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier);
}

bool isCtrlPressed() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
           (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier);
}

}  // namespace platform::ui
