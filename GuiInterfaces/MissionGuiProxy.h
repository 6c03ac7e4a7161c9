// The mission log, toggled by the hotkey L.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class MissionGuiProxy : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    MissionGuiProxy();
    ~MissionGuiProxy() override;
};

// Null while the dialog does not exist.
extern MissionGuiProxy* g_pMissionGuiProxy;
