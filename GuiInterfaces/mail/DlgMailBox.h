// The dialog read from "DlgMail.xml" on the world screen.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class DlgMailBox : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgMailBox();
    ~DlgMailBox() override;
    DlgMailBox(const DlgMailBox&) = delete;
    DlgMailBox& operator=(const DlgMailBox&) = delete;
    // The send panel and the bag slot whose item it attaches.
    bool IsSendPanelVisible() const { return sendPanelVisible_; }
    void SetSendPanelVisible(bool visible) { sendPanelVisible_ = visible; }
    void AttachBagSlot(std::int32_t bagIndex) { attachedBagSlot_ = bagIndex; }
    std::int32_t GetAttachedBagSlot() const { return attachedBagSlot_; }

private:
    bool sendPanelVisible_ = false;
    std::int32_t attachedBagSlot_ = -1;
};

// Null while the dialog does not exist.
extern DlgMailBox* g_pDlgMailBox;
