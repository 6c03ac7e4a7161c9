/*
 * Turns the package dialog's lock answer into a mode and shows the dialog in it.
 */
#include "GuiInterfaces/DlgItemPassword.h"

DlgItemPassword* g_pDlgItemPassword = nullptr;

DlgItemPassword::DlgItemPassword() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgItemPassword = this;
}

DlgItemPassword::~DlgItemPassword() {
    if (g_pDlgItemPassword == this) g_pDlgItemPassword = nullptr;
}

void DlgItemPassword::Open(int mode) {
    mode_ = mode;
    Show(1);
}

// Keeps the bare slot pointer without owning it, so it is valid only as long as the slot lives.
void DlgItemPassword::SetLockItem(std::int32_t templateId, const HUDSlot* slot) {
    lockTemplate_ = templateId;
    lockSlot_ = slot;
}

// Any other code leaves mode and visibility unchanged.
void DlgItemPassword::OnLockAnswer(std::int32_t code) {
    if (code == 3)
        Open(kModeSet);
    else if (code == 7)
        Open(kModeCheck);
}
