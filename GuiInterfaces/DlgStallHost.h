// The stall host dialog; in state 2 (the stall is open) moving is refused.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class DlgStallHost : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgStallHost();
    ~DlgStallHost() override;
    int IsState(std::int32_t state) const { return state_ == state ? 1 : 0; }
    void SetState(std::int32_t state) { state_ = state; }

private:
    std::int32_t state_ = 0;
};

// Null while the dialog does not exist.
extern DlgStallHost* g_pDlgStallHost;
