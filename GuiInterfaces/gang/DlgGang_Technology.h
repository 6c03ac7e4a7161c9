// The dialog read from "DlgGang_Technology.xml" on the world screen. For now it asks the server for the
// gang's technology tree and keeps whether the tree must be asked for again.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class DlgGang_Technology : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgRequestTree = 571; // INLMSG_GUILDSCIENCE_REQUEST_TREE

    // Becomes the module-wide instance.
    DlgGang_Technology();
    ~DlgGang_Technology() override;
    DlgGang_Technology(const DlgGang_Technology&) = delete;
    DlgGang_Technology& operator=(const DlgGang_Technology&) = delete;

    // 571 with the gang id when the player has a gang.
    void RequestTree();
    // The tree is asked for again before it is shown next.
    void ArmTreeRequest() { stale_ = true; }
    bool IsTreeRequestArmed() const { return stale_; }

private:
    bool stale_ = false;
};

// Null until the dialog is created.
extern DlgGang_Technology* g_pDlgGang_Technology;
