// The side windows that stand at the left of some world-screen dialogs, by dialog name. No dialog is
// configured for one yet, so every notice changes nothing.
#pragma once

class CHUDWindow;

class SideWindowRegistry {
public:
    SideWindowRegistry() = default;
    SideWindowRegistry(const SideWindowRegistry&) = delete;
    SideWindowRegistry& operator=(const SideWindowRegistry&) = delete;

    // A dialog was shown, hidden, is coming to the front, or was dragged.
    void ShowFor(CHUDWindow* window) { ++notices_; }
    void HideFor(CHUDWindow* window) { ++notices_; }
    void Raise(CHUDWindow* window) { ++notices_; }
    void PlaceLeftOf(CHUDWindow* window) { ++notices_; }
    // The side window of a configured dialog name; none yet.
    CHUDWindow* Find(const char* key) const { return nullptr; }
    int GetNoticeCount() const { return notices_; }

private:
    int notices_ = 0;
};

// Made by the world screen's registry, deleted by the world screen; null otherwise.
extern SideWindowRegistry* g_pSideWindowRegistry;
