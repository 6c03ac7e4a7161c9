// The mall, toggled by the hotkey Z.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class MallGuiProxy : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    MallGuiProxy();
    ~MallGuiProxy() override;
};

// Null while the dialog does not exist.
extern MallGuiProxy* g_pMallGuiProxy;
