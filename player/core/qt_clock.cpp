// Player timers over QTimer; the wait runs the event loop.
#include <QCoreApplication>
#include <QTimer>

#include "player_clock.h"

namespace player {

namespace {

class QtTimer : public PlayerTimer {
public:
    QtTimer(int intervalMs, std::function<void()> tick) {
        timer_.setInterval(intervalMs);
        // The timer is a member, so destroying this object also ends the connection and no tick
        // arrives afterwards.
        QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
    }
    void setEnabled(bool enabled) override {
        // Starting a running QTimer restarts its interval, so repeated enabling would keep putting
        // off the next tick.
        if (!enabled)
            timer_.stop();
        else if (!timer_.isActive())
            timer_.start();
    }
    bool isEnabled() const override { return timer_.isActive(); }
    int interval() const override { return timer_.interval(); }

private:
    QTimer timer_;
};

class QtClock : public PlayerClock {
public:
    std::unique_ptr<PlayerTimer> makeTimer(int intervalMs, std::function<void()> tick) override {
        return std::make_unique<QtTimer>(intervalMs, std::move(tick));
    }
    // Tests done before handling events, so a condition already met returns at once. Timer ticks
    // and other handlers run inside this call, and there is no time limit here.
    void waitUntil(const std::function<bool()>& done) override {
        while (!done())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
};

}  // namespace

std::unique_ptr<PlayerClock> makeQtClock() {
    return std::make_unique<QtClock>();
}

}  // namespace player
