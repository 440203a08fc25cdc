// The object the injected page script talks to over the web channel.
#pragma once

#include <QObject>
#include <QStringList>

namespace platform::web {

class WebPane;

class PageBridge : public QObject {
    Q_OBJECT
public:
    explicit PageBridge(WebPane* pane) : QObject(nullptr), pane_(pane) {}

public slots:
    void pageEvent(const QString& type, const QString& id, const QStringList& idPath, int button,
                   int modifiers, int keyCode);
    void ready();

private:
    WebPane* pane_;
};

}  // namespace platform::web
