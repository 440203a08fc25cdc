// The event sink a window gives to its web panes: armed with the window and the
// name of one of the procedures in its procedure table, it runs that procedure
// (with no arguments) each time the page event it was bound to happens.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

#include "platform/web/webpane.h"

class clsHtmlEventProc {
public:
    clsHtmlEventProc() = default;
    clsHtmlEventProc(const clsHtmlEventProc&) = delete;
    clsHtmlEventProc& operator=(const clsHtmlEventProc&) = delete;
    void SetCurObject(QObject* object) { current_ = object; }
    void Set_Destination(QObject* oInObject, const QString& sInMethod);
    // The default member: calls the target's procedure when armed, else nothing.
    void My_Default_Method();
    bool isArmed() const { return armed_ != 0; }

    // Binds the sink to an event of a pane (an empty element id: the whole document).
    void bindTo(platform::web::WebPane* pane, const QString& eventType, const QString& elementId);

private:
    QPointer<QObject> target_;
    QPointer<QObject> current_;
    QString method_;
    int armed_ = 0;
    // Bindings hold a weak reference, so a released sink is simply not called.
    std::shared_ptr<clsHtmlEventProc*> self_ = std::make_shared<clsHtmlEventProc*>(this);
};
