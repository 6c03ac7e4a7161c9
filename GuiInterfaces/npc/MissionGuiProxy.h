// The mission log, toggled by the hotkey L.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class MissionGuiProxy : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    MissionGuiProxy();
    ~MissionGuiProxy() override;

    // The location the player is being walked to (0: none).
    void SetAutoPathTarget(std::int32_t locationId) { autoPathTarget_ = locationId; }
    std::int32_t GetAutoPathTarget() const { return autoPathTarget_; }

private:
    std::int32_t autoPathTarget_ = 0;
};

// Null while the dialog does not exist.
extern MissionGuiProxy* g_pMissionGuiProxy;
