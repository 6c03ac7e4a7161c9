#include "GuiInterfaces/social/DlgSociality.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/PanelTitleReplace.h"
#include "GuiInterfaces/pvp/PanelPVPContestInfo.h"
#include "game/common/CreatePanelFromLayout.h"
#include "game/common/OnDialogHelp.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDRadioButton.h"
#include "shell/DataLayer.h"

DlgSociality* g_pDlgSociality = nullptr;

namespace {
constexpr const char* kLogFile = "DlgSociality";
constexpr int kPanelType = 27;
} // namespace

DlgSociality::DlgSociality() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgSociality = this;
    DataLayer_Instance().Subscribe(kMsgPlayerLogout, NewDataLayerMessageHandler(this, &DlgSociality::OnMessage));
}

DlgSociality::~DlgSociality() {
    DataLayer_Instance().Unsubscribe(kMsgPlayerLogout, this);
    if (g_pDlgSociality == this) g_pDlgSociality = nullptr;
}

int DlgSociality::OnCreate() {
    titlePage_ = CreatePanelFromLayout<PanelTitleReplace>("DlgTitle_Replace.xml", this);
    if (!titlePage_) return 0;
    pvpPage_ = CreatePanelFromLayout<PanelPVPContestInfo>("DlgSocial_PVPInfo.xml", this);
    return pvpPage_ ? 1 : 0;
}

int DlgSociality::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtnHelp, "DlgSocial_BtnHelp", kLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtnClose, "DlgSocial_BtnClose", kLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_pRadPVPContest, "DlgSocial_RadPVPContest", kLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_pRadTitleReplace, "DlgSocial_RadTitle", kLogFile);
    m_pBtnHelp->BindNativeEvent(this, HUDEvent::Click, &DlgSociality::OnHelp);
    m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgSociality::OnClose);
    m_pRadPVPContest->BindNativeEvent(this, HUDEvent::Checked, &DlgSociality::OnSwitch);
    m_pRadTitleReplace->BindNativeEvent(this, HUDEvent::Checked, &DlgSociality::OnSwitch);
    SwitchTab();
    return 1;
}

void DlgSociality::SwitchTab() {
    if (pvpPage_ && m_pRadPVPContest) pvpPage_->Show(m_pRadPVPContest->GetCheck() ? 1 : 0);
    if (titlePage_ && m_pRadTitleReplace) titlePage_->Show(m_pRadTitleReplace->GetCheck() ? 1 : 0);
}

void DlgSociality::OnSwitch(CHUDEventArgs*) {
    SwitchTab();
}

void DlgSociality::OnHelp(CHUDEventArgs*) {
    for (CHUDWindow* child : GetChildren()) {
        if (!child || child->GetTypeID() != kPanelType || !child->IsVisible()) continue;
        OnDialogHelp(child);
        return;
    }
}

void DlgSociality::OnClose(CHUDEventArgs*) {
    Show(0);
}

int DlgSociality::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId != kMsgPlayerLogout) return 0;
    Show(0);
    if (pvpPage_) pvpPage_->Reset();
    return 1;
}
