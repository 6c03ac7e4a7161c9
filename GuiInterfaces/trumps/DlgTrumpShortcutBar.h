// The trump bar with its XP skill.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "hudlib/HUDDialog.h"

class DlgTrumpShortcutBar : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgTrumpShortcutBar();
    ~DlgTrumpShortcutBar() override;
    // In state 2 or 4, unless action 120 is blocked: asks the server to activate the XP skill (413) and
    // enters state 3.
    void RequestActivateXP();
    // XP states: 0 none, 1 charging, 2 ready (timed), 3 active, 4 ready (untimed).
    void SetState(std::int32_t state) { state_ = state; }
    std::int32_t GetState() const { return state_; }
    bool IsXPReady() const { return state_ == 2 || state_ == 4; }
    bool IsXPActive() const { return state_ == 3; }
    // The trumps on the bar, by item key.
    bool HasTrumpKey(const std::string& key) const { return trumpKeys_.count(key) != 0; }
    void SetTrumpKey(const std::string& key, bool on) {
        if (on)
            trumpKeys_.insert(key);
        else
            trumpKeys_.erase(key);
    }
    // The game options' automatic activation of the XP skill.
    void SetAutoActivate(bool on) { autoActivate_ = on; }
    bool GetAutoActivate() const { return autoActivate_; }
    // Refills the bar's slots from the spell book (the trump bar feature fills them).
    void RefreshAll() { ++refreshes_; }
    // Re-sets the tooltips of the hovered slots (a spell cooled down).
    void RefreshHoveredTips() {}
    int GetRefreshCount() const { return refreshes_; }

private:
    std::int32_t state_ = 0;
    bool autoActivate_ = true;
    int refreshes_ = 0;
    std::set<std::string> trumpKeys_;
};

// Null while the dialog does not exist.
extern DlgTrumpShortcutBar* g_pDlgTrumpShortcutBar;
