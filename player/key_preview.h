// Lets a window see every key before its controls do, once per key: the key is
// offered when it reaches the widget that has the focus (or the window itself when
// nothing in it has the focus), never again as it travels up to the parents.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QKeyEvent;

namespace player {

class KeyPreview : public QObject {
public:
    // handler returns true when the key must go no further.
    KeyPreview(QWidget& window, std::function<bool(QKeyEvent&)> handler);
    ~KeyPreview() override;

    // Keys that reach a widget inside skipped go to it alone (a pane with its own keys).
    void skipInside(QWidget* skipped) { skipped_ = skipped; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool firstReceiver(const QWidget& widget) const;

    QPointer<QWidget> window_;
    QPointer<QWidget> skipped_;
    std::function<bool(QKeyEvent&)> handler_;
};

}  // namespace player
