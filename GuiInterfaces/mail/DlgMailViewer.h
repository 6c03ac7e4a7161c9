// The dialog read from "DlgMail_Open.xml" on the world screen.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class HUDSlot;

class DlgMailViewer : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgMailViewer();
    ~DlgMailViewer() override;
    DlgMailViewer(const DlgMailViewer&) = delete;
    DlgMailViewer& operator=(const DlgMailViewer&) = delete;
    // The attachment slot whose slot object has that key (guide labels); no attachments yet: null.
    HUDSlot* FindAttachmentSlot(std::int32_t key) const { return nullptr; }
};

// Null while the dialog does not exist.
extern DlgMailViewer* g_pDlgMailViewer;
