// The team frames (at most five member frames), read from "DlgTeammate.xml" on the world screen.
#pragma once

#include "hudlib/HUDDialog.h"

class TeamGuiProxy : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    TeamGuiProxy();
    ~TeamGuiProxy() override;
    TeamGuiProxy(const TeamGuiProxy&) = delete;
    TeamGuiProxy& operator=(const TeamGuiProxy&) = delete;

    void Rebuild() { ++rebuilds_; }
    void ClearFrames() {}
    int Rebuilds() const { return rebuilds_; }
    // The game options' switch for the members' chat bubbles.
    void SetBubbleSwitch(bool on) { bubbles_ = on ? 1 : 0; }
    bool GetBubbleSwitch() const { return bubbles_ != 0; }

private:
    int rebuilds_ = 0;
    unsigned char bubbles_ = 1;
};

// Null while the team frames do not exist.
extern TeamGuiProxy* g_pTeamGuiProxy;
