// The object the injected page script talks to over the web channel. It exists
// for our local pages only; page scripts themselves cannot reach it.
#pragma once

#include <QObject>
#include <QVariantMap>

#include "platform/web/webpane.h"
#include "web/pane_engine.h"

namespace platform::web {

// A page event as the script describes it: one object of named fields, so a
// field added on both sides reaches the handlers without a new signature.
PageEvent pageEventFrom(const QVariantMap& fields);

class PageBridge : public QObject {
    Q_OBJECT
public:
    explicit PageBridge(PaneEvents& pane) : QObject(nullptr), pane_(pane) {}

public slots:
    void pageEvent(const QVariantMap& fields);
    void ready();
    void painted();

private:
    PaneEvents& pane_;
};

}  // namespace platform::web
