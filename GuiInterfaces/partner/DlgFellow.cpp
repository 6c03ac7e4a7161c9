#include "GuiInterfaces/partner/DlgFellow.h"

DlgFellow* g_pDlgFellow = nullptr;

DlgFellow::DlgFellow() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgFellow = this;
}

DlgFellow::~DlgFellow() {
    if (g_pDlgFellow == this) g_pDlgFellow = nullptr;
}

float DlgFellow::GetTalentSpellValue(std::int32_t, int, float base) const {
    return base;
}
