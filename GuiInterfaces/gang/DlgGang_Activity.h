// The dialog read from "DlgGang_Activity.xml" on the world screen. For now it asks the server for the
// gang's activities.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class DlgGang_Activity : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgActivityList = 560; // INLMSG_GUILD_ACT_LIST

    // Becomes the module-wide instance.
    DlgGang_Activity();
    ~DlgGang_Activity() override;
    DlgGang_Activity(const DlgGang_Activity&) = delete;
    DlgGang_Activity& operator=(const DlgGang_Activity&) = delete;

    // 560 with the local player's character id.
    void RequestList();
};

// Null until the dialog is created.
extern DlgGang_Activity* g_pDlgGang_Activity;
