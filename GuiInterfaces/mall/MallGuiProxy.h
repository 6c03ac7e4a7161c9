// The mall, toggled by the hotkey Z.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class MallGuiProxy : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    MallGuiProxy();
    ~MallGuiProxy() override;
    // The control ("try", "buy", "slot" or "frame") of the goods entry showing that goods id (guide
    // labels). The page shows no goods yet: null.
    CHUDWindow* FindCellControl(std::int32_t goodsId, const char* name) const { return nullptr; }
};

// Null while the dialog does not exist.
extern MallGuiProxy* g_pMallGuiProxy;
