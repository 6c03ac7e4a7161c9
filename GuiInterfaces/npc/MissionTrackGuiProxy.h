// The dialog read from "DlgMissionTrack.xml" on the world screen.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class MissionTrackGuiProxy : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    MissionTrackGuiProxy();
    ~MissionTrackGuiProxy() override;

    // The location the player is being walked to (0: none).
    void SetAutoPathTarget(std::int32_t locationId) { autoPathTarget_ = locationId; }
    std::int32_t GetAutoPathTarget() const { return autoPathTarget_; }
    // The screen point of the tracker item "T<mission>I<item>" (guide labels). The tracker lists no items
    // yet: the guide labels' off-screen point.
    HUD_POSITION GetButtonPosition(const char* text) const;

private:
    std::int32_t autoPathTarget_ = 0;
};

// Null while the dialog does not exist.
extern MissionTrackGuiProxy* g_pMissionTrackGuiProxy;
