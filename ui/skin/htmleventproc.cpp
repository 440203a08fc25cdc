/*
 * Forwards a web page element's event to a named window procedure; nothing runs until
 * Set_Destination has armed it, or once the target is gone.
 */
#include "ui/skin/htmleventproc.h"

#include "ui/skin/cinterface.h"
#include "ui/skin/procedure_table.h"

void clsHtmlEventProc::Set_Destination(QObject* oInObject, const QString& sInMethod) {
    target_ = oInObject;
    method_ = sInMethod;
    armed_ = -1;
}

void clsHtmlEventProc::My_Default_Method() {
    if (!armed_ || !target_) return;
    runWindowProcedure(target_, method_);
}

void clsHtmlEventProc::bindTo(platform::web::WebPane* pane, const QString& eventType,
                              const QString& elementId) {
    if (!pane) return;
    // The pane may keep this handler longer than the object lives; the weak pointer then makes it
    // do nothing.
    std::weak_ptr<clsHtmlEventProc*> sink = self_;
    pane->bindEvent(eventType, elementId, [sink] {
        if (auto alive = sink.lock()) (*alive)->My_Default_Method();
    });
}
