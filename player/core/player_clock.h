// The timers of a player window and the wait that keeps the window alive while
// it waits (for a medium to open). The windows use Qt's timers; tests use a
// ManualClock that they advance, in virtual time or in step with the real clock.
#pragma once

#include <functional>
#include <memory>

namespace player {

class PlayerTimer {
public:
    virtual ~PlayerTimer() = default;
    // Enabling a stopped timer starts its interval anew; enabling a running one changes nothing.
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
    virtual int interval() const = 0;
};

class PlayerClock {
public:
    virtual ~PlayerClock() = default;
    // A timer, off, that calls tick every intervalMs while it is on.
    virtual std::unique_ptr<PlayerTimer> makeTimer(int intervalMs, std::function<void()> tick) = 0;
    // Lets timers, media events and input run until done() holds.
    virtual void waitUntil(const std::function<bool()>& done) = 0;
};

// Window timers of the Qt event loop.
std::unique_ptr<PlayerClock> makeQtClock();

}  // namespace player
