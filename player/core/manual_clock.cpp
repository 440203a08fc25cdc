/*
 * Runs timers on a clock that moves when advance() is called. It picks the earliest due timer,
 * steps the time to it, re-arms it and calls its tick, until none is due by the target. In real
 * pace step() also waits for the wall clock while Qt events run. The clock's list and the timers
 * point at each other without ownership.
 */
#include "manual_clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

namespace player {

struct ManualClock::Timer : PlayerTimer {
    Timer(ManualClock* clock, int interval, std::function<void()> tick)
        : clock(clock), intervalMs(interval), onTick(std::move(tick)) {
        clock->timers_.push_back(this);
    }
    ~Timer() override {
        if (clock) clock->timers_.remove(this);
    }
    void setEnabled(bool on) override {
        if (on && !enabled) due = (clock ? clock->now_ : 0) + intervalMs;
        enabled = on;
    }
    bool isEnabled() const override { return enabled; }
    int interval() const override { return intervalMs; }

    ManualClock* clock;
    int intervalMs;
    std::function<void()> onTick;
    bool enabled = false;
    long long due = 0;
};

namespace {
QElapsedTimer& wall() {
    static QElapsedTimer timer;
    if (!timer.isValid()) timer.start();
    return timer;
}
}  // namespace

ManualClock::ManualClock(Pace pace) : pace_(pace) {}

ManualClock::~ManualClock() {
    // A timer may outlive the clock; null keeps its destructor off the list.
    for (Timer* timer : timers_) timer->clock = nullptr;
}

std::unique_ptr<PlayerTimer> ManualClock::makeTimer(int intervalMs, std::function<void()> tick) {
    // With an interval of 0 advance() would find the timer due without end.
    return std::make_unique<Timer>(this, std::max(1, intervalMs), std::move(tick));
}

void ManualClock::step(long long to) {
    if (pace_ == Pace::RealTime) {
        // Aligns both clocks: at wall time 5000 with now_ 200 the start is 4800.
        if (wallStart_ < 0) wallStart_ = wall().elapsed() - now_;
        while (wall().elapsed() - wallStart_ < to) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            QThread::usleep(500);
        }
        QCoreApplication::processEvents();
    }
    now_ = to;
}

void ManualClock::advance(int ms) {
    const long long target = now_ + std::max(0, ms);
    while (true) {
        // The earliest enabled timer due by the target; timers made earlier go first at the same time.
        Timer* next = nullptr;
        for (Timer* timer : timers_)
            if (timer->enabled && timer->due <= target && (!next || timer->due < next->due)) next = timer;
        if (!next) break;
        step(std::max(now_, next->due));
        // Re-armed first, so a tick that itself waits does not find this timer still due.
        next->due = now_ + next->intervalMs;
        next->onTick();
    }
    step(target);
}

bool ManualClock::advanceUntil(const std::function<bool()>& done, int limitMs) {
    for (int elapsed = 0; !done(); ++elapsed) {
        if (elapsed >= limitMs) return false;
        advance(1);
    }
    return true;
}

void ManualClock::waitUntil(const std::function<bool()>& done) {
    advanceUntil(done, 120000);
}

}  // namespace player
