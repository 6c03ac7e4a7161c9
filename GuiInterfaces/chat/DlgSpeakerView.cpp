#include "GuiInterfaces/chat/DlgSpeakerView.h"

DlgSpeakerView* g_pDlgSpeakerView = nullptr;

DlgSpeakerView::DlgSpeakerView() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgSpeakerView = this;
}

DlgSpeakerView::~DlgSpeakerView() {
    if (g_pDlgSpeakerView == this) g_pDlgSpeakerView = nullptr;
}
