#include "GuiInterfaces/maps/DlgMiniMap.h"

#include "GuiInterfaces/maps/DlgMenu_FindNPC.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"

DlgMiniMap* g_pDlgMiniMap = nullptr;

DlgMiniMap::DlgMiniMap() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgMiniMap = this;
}

DlgMiniMap::~DlgMiniMap() {
    findNpcMenu_.reset();
    if (g_pDlgMiniMap == this) g_pDlgMiniMap = nullptr;
}

int DlgMiniMap::OnInitDialog() {
    findNpcButton_ = dynamic_cast<CHUDButton*>(FindChildByName("DlgMiniMap_BtnFNPC"));
    if (!findNpcButton_) return 1;
    findNpcMenu_ = std::make_unique<DlgMenu_FindNPC>(this);
    findNpcButton_->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgMiniMap::OnFindNpcPressed);
    return 1;
}

void DlgMiniMap::OnFindNpcPressed(CHUDEventArgs*) {
    if (!findNpcMenu_ || !findNpcButton_) return;
    findNpcMenu_->Build();
    findNpcMenu_->PopupAt(findNpcButton_->GetScreenPos(), findNpcButton_);
}
