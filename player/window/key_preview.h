// A player window's key preview: the window sees every key pressed while it is
// active once, before the control that has the focus (a web pane's page too),
// and may swallow it. A key the focused control leaves unused climbs back to the
// window, and a web pane hands its page's unused keys to the pane again: neither
// reaches the window's keys a second time.
#pragma once

#include <QObject>
#include <QtGlobal>

#include <functional>

class QKeyEvent;
class QWidget;

namespace player {

class KeyPreview : public QObject {
public:
    // handler answers true to swallow the key (the focused control never gets it).
    using Handler = std::function<bool(QKeyEvent& key)>;
    KeyPreview(QWidget& window, Handler handler);
    ~KeyPreview() override;
    KeyPreview(const KeyPreview&) = delete;
    KeyPreview& operator=(const KeyPreview&) = delete;

    // While off (the window unloading), keys go their usual way.
    void setEnabled(bool on) { enabled_ = on; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    Handler handler_;
    bool enabled_ = true;
    // The key press being delivered (compared, never read): its climb to the parents
    // is not a new key. A release ends it; a modifier's press and the key pressed with
    // it may arrive at the same address and time, so the key code tells them apart.
    const QKeyEvent* lastKey_ = nullptr;
    quint64 lastTimestamp_ = 0;
    int lastCode_ = 0;
};

}  // namespace player
