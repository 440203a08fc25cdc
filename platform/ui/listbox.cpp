/*
 * Registers a list widget in the window table so that it can be filled, cleared and counted by
 * messages, with item texts arriving in the ANSI code page.
 */
#include "platform/ui/listbox.h"

#include <QListWidget>
#include <QPointer>

#include "platform/codepage.h"

namespace platform::ui {

WindowHandle registerListBox(QListWidget* list) {
    // The handler may be called after the widget is gone; the pointer is then null and each
    // message answers -1.
    QPointer<QListWidget> target(list);
    return registerWindow(
        [target](unsigned message, MessageParam, MessageParam lParam) -> MessageResult {
            if (!target) return -1;
            switch (message) {
                case kLbAddString:
                    if (lParam == 0) return -1;
                    target->addItem(
                        QString::fromStdString(codepage::ansiToUtf8(reinterpret_cast<const char*>(lParam))));
                    return target->count() - 1;
                case kLbResetContent:
                    target->clear();
                    return 0;
                case kLbGetCount:
                    return target->count();
                default:
                    return 0;
            }
        },
        list);
}

}  // namespace platform::ui
