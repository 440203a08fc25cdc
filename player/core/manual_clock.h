// A PlayerClock for tests: timers fire when the test advances the clock, in
// time order, each at its exact tick. With Pace::RealTime the clock also waits
// the real time and lets the Qt event loop run (media events arrive, mpv plays),
// so scenario tests can drive a real player tick by tick.
#pragma once

#include <list>

#include "player_clock.h"

namespace player {

class ManualClock : public PlayerClock {
public:
    enum class Pace { Virtual, RealTime };
    explicit ManualClock(Pace pace = Pace::Virtual);
    ~ManualClock() override;

    std::unique_ptr<PlayerTimer> makeTimer(int intervalMs, std::function<void()> tick) override;
    // Advances until done() holds, in 1 ms steps, at most 120 s of clock time.
    void waitUntil(const std::function<bool()>& done) override;

    // Moves the clock on by ms, firing every tick that falls due on the way.
    void advance(int ms);
    // Advances until done() holds or limitMs passed; false when the limit came first.
    bool advanceUntil(const std::function<bool()>& done, int limitMs);
    long long now() const { return now_; }

private:
    struct Timer;
    friend struct Timer;
    void step(long long to);
    Pace pace_;
    long long now_ = 0;
    long long wallStart_ = -1;
    std::list<Timer*> timers_;
};

}  // namespace player
