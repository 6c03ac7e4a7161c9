// What an interval timer calls when it fires.
#pragma once

#include <memory>

class IntervalTimer;

class TimerCallback {
public:
    virtual ~TimerCallback() = default;
    virtual void OnTimer(IntervalTimer* timer) = 0;
};

// The usual form: an owner object and one of its member functions taking the timer.
template <typename Owner>
class MemberTimerCallback : public TimerCallback {
public:
    using Handler = void (Owner::*)(IntervalTimer* timer);
    MemberTimerCallback(Owner* owner, Handler handler) : owner_(owner), handler_(handler) {}
    void OnTimer(IntervalTimer* timer) override { (owner_->*handler_)(timer); }

private:
    Owner* owner_;
    Handler handler_;
};

template <typename Owner>
std::unique_ptr<TimerCallback> MakeTimerCallback(Owner* owner, void (Owner::*handler)(IntervalTimer*)) {
    return std::make_unique<MemberTimerCallback<Owner>>(owner, handler);
}
