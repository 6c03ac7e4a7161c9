// The target hint that follows the hovered object.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class DlgPlayerHint : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgPlayerHint();
    ~DlgPlayerHint() override;
    // 0 clears the hint.
    void ShowHintFor(std::uint64_t serverId) { hintFor_ = serverId; }
    std::uint64_t GetHintFor() const { return hintFor_; }

private:
    std::uint64_t hintFor_ = 0;
};

// Null while the dialog does not exist.
extern DlgPlayerHint* g_pDlgPlayerHint;
