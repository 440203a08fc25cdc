#include "pagebridge.h"

namespace platform::web {

PageEvent pageEventFrom(const QVariantMap& fields) {
    PageEvent event;
    event.type = fields.value("type").toString();
    event.elementId = fields.value("id").toString();
    event.tag = fields.value("tag").toString().toUpper();
    event.parentId = fields.value("parentId").toString();
    event.text = fields.value("text").toString();
    const QVariantList box = fields.value("rect").toList();
    if (box.size() == 4)
        event.pageRect = QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble());
    event.idPath = fields.value("idPath").toStringList();
    event.button = fields.value("button").toInt();
    event.modifiers = fields.value("modifiers").toInt();
    event.keyCode = fields.value("keyCode").toInt();
    return event;
}

void PageBridge::pageEvent(const QVariantMap& fields) {
    pane_.pageEvent(pageEventFrom(fields));
}

void PageBridge::ready() {
    pane_.bridgeReady();
}

void PageBridge::painted() {
    pane_.pagePainted();
}

}  // namespace platform::web
