// A window that another object keeps across frames (a dialog's open message box): it reads null once the window
// has been destroyed, however that came about (its screen's update after a press or the end of a session, the
// HUD taken down with its windows in any order), so that no member names a window that has gone.
#pragma once

#include <memory>

template <class Window>
class HUDWindowRef {
public:
    HUDWindowRef() = default;
    HUDWindowRef(Window* window) { *this = window; } // NOLINT(google-explicit-constructor): a plain pointer as before
    HUDWindowRef& operator=(Window* window) {
        window_ = window;
        alive_ = window ? window->GetLifeToken() : std::weak_ptr<const char>();
        return *this;
    }

    Window* Get() const { return alive_.expired() ? nullptr : window_; }
    operator Window*() const { return Get(); } // NOLINT(google-explicit-constructor)
    Window* operator->() const { return Get(); }

private:
    Window* window_ = nullptr;
    std::weak_ptr<const char> alive_;
};
