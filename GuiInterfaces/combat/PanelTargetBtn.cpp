/*
 * Binds the target frame's six buttons to one click handler and turns each click into a request
 * about the current target. The panel stores no target of its own: OnButton reads name and id from
 * g_pDlgTarget at the moment of the click and picks the action by comparing the sender with the
 * bound buttons. RequestDuel is static, so a duel can also be asked for without a panel.
 */
#include "GuiInterfaces/combat/PanelTargetBtn.h"

#include <string>

#include "GuiInterfaces/combat/DlgTarget.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/players/DlgPlayerView.h"
#include "GuiInterfaces/pvp/DlgPeaceDuel.h"
#include "game/common/SharedRequests.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "scene/PlayerMgr.h"

namespace {
constexpr const char* kSource = "GuiInterfaces\\PanelTargetBtn";
constexpr std::int32_t kActionTeam = 1;
constexpr std::int32_t kActionFriend = 257;
constexpr std::int32_t kActionDuel = 1536;
} // namespace

PanelTargetBtn::PanelTargetBtn(CHUDWindow* parent) : CHUDPanel(parent) {}

bool PanelTargetBtn::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnMakeTeam, "DlgTarget_Btn_BtnMakeTeam", kSource);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnTrade, "DlgTarget_Btn_BtnTrade", kSource);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnFriend, "DlgTarget_Btn_BtnFriend", kSource);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnFollow, "DlgTarget_Btn_BtnFollow", kSource);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnWatching, "DlgTarget_Btn_BtnWatching", kSource);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnPk, "DlgTarget_Btn_BtnPk", kSource);
    // Every button is used here without a null test, so this loop must stay behind all six
    // bindings.
    for (CHUDButton* button : {m_ui.m_pBtnMakeTeam, m_ui.m_pBtnTrade, m_ui.m_pBtnFriend, m_ui.m_pBtnFollow,
                               m_ui.m_pBtnWatching, m_ui.m_pBtnPk})
        button->BindNativeEvent(this, HUDEvent::Click, &PanelTargetBtn::OnButton);
    return true;
}

// Any nonzero flag enables. The null tests let this be called before the layout has bound the
// buttons.
void PanelTargetBtn::EnableButtons(int flag) {
    for (CHUDButton* button : {m_ui.m_pBtnMakeTeam, m_ui.m_pBtnTrade, m_ui.m_pBtnFriend, m_ui.m_pBtnFollow})
        if (button) button->Enable(flag ? 1 : 0);
    if (m_ui.m_pBtnWatching) m_ui.m_pBtnWatching->Enable(1);
}

// The request goes out by name whether or not the duel dialog exists; the dialog, when present, is
// then told the opponent.
void PanelTargetBtn::RequestDuel(const std::string& name, std::uint64_t targetId) {
    RequestSocietyAction(kActionDuel, name, 0, "");
    // Only the low 32 bits of the id are passed on: 0x100000005 becomes 5.
    if (g_pDlgPeaceDuel) g_pDlgPeaceDuel->SetOpponent(targetId & 0xFFFFFFFFu);
}

void PanelTargetBtn::OnButton(CHUDEventArgs* args) {
    // Without the target dialog there is no name or id to act on, so the click is dropped.
    if (!args || !g_pDlgTarget) return;
    const std::string& name = g_pDlgTarget->GetTargetName();
    const std::uint64_t id = g_pDlgTarget->GetTargetId();
    CHUDWindow* sender = args->sender;
    // Following uses the id, a duel uses both name and id, and the other actions use the name
    // alone. A sender that matches no button does nothing.
    if (sender == m_ui.m_pBtnMakeTeam) RequestSocietyAction(kActionTeam, name, 0, "");
    else if (sender == m_ui.m_pBtnTrade) RequestTradeByName(name);
    else if (sender == m_ui.m_pBtnFriend) RequestSocietyAction(kActionFriend, name, 0, "");
    else if (sender == m_ui.m_pBtnFollow) PlayerMgr_Instance().StartFollow(id);
    else if (sender == m_ui.m_pBtnWatching) DlgPlayerView::RequestObserve(name);
    else if (sender == m_ui.m_pBtnPk) RequestDuel(name, id);
}
