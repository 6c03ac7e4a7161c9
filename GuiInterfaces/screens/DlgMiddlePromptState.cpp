/*
 * Records the auto-path, auto-fight and hidden-players states and mirrors them onto three labels.
 * The setters store the state first and touch a label only when OnInitDialog has bound it, so a
 * state set earlier is kept, but binding the labels does not draw it. The login message makes the
 * dialog itself visible.
 */
#include "GuiInterfaces/screens/DlgMiddlePromptState.h"

#include "hudlib/HUDLabel.h"
#include "hudlib/HUDStringTable.h"
#include "shell/DataLayer.h"
#include "shell/DataLayerMessageHandler.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"

DlgMiddlePromptState* g_pDlgMiddlePromptState = nullptr;

DlgMiddlePromptState::DlgMiddlePromptState() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgMiddlePromptState = this;
    DataLayer_Instance().Subscribe(kMsgPlayerLogin,
                                   NewDataLayerMessageHandler(this, &DlgMiddlePromptState::OnMessage));
}

DlgMiddlePromptState::~DlgMiddlePromptState() {
    DataLayer_Instance().Unsubscribe(kMsgPlayerLogin, this);
    // Another instance may have taken the pointer since; it is cleared only while it still names
    // this one.
    if (g_pDlgMiddlePromptState == this) g_pDlgMiddlePromptState = nullptr;
}

int DlgMiddlePromptState::OnInitDialog() {
    // The three labels in order; the first one missing fails the load.
    autoPathLabel_ = FindWindowByName("DlgMiddlePromptState_AutoPathLabel");
    if (!autoPathLabel_) return 0;
    autoFightLabel_ = FindWindowByName("DlgMiddlePromptState_AutoFightLabel");
    if (!autoFightLabel_) return 0;
    hidePlayersLabel_ = FindWindowByName("DlgMiddlePromptState_HidePlayersLabel");
    if (!hidePlayersLabel_) return 0;
    return 1;
}

void DlgMiddlePromptState::SetAutoPath(int flag) {
    autoPath_ = flag != 0;
    // SetAutoFight evaluates the same condition, so the order of the two calls does not matter:
    // path on, then fight on hides this label, and fight off brings it back.
    if (autoPathLabel_) autoPathLabel_->Show(autoPath_ && !autoFight_ ? 1 : 0);
}

void DlgMiddlePromptState::SetAutoFight(int flag) {
    autoFight_ = flag != 0;
    if (autoFightLabel_) autoFightLabel_->Show(autoFight_ ? 1 : 0);
    if (autoPathLabel_) autoPathLabel_->Show(autoPath_ && !autoFight_ ? 1 : 0);
}

void DlgMiddlePromptState::SetHidePlayers(int mode) {
    hidePlayers_ = mode;
    if (!hidePlayersLabel_) return;
    // Hidden first, so mode 0 can stop here and a caption changes while the label is not showing.
    hidePlayersLabel_->Show(0);
    if (mode == 0) return;
    if (auto* label = dynamic_cast<CHUDLabel*>(hidePlayersLabel_)) {
        if (mode == 1) label->SetCaption(GetHUDString("IDS_PLAYER_VIS_STATE_HIDE_MODEL"));
        if (mode == 2) label->SetCaption(GetHUDString("IDS_PLAYER_VIS_STATE_HIDE_MODEL_HUD"));
    }
    hidePlayersLabel_->Show(1);
}

int DlgMiddlePromptState::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId != kMsgPlayerLogin) return 0;
    if (RefuseCutIntake(messageId, "DlgMiddlePromptState")) return 1;
    // The layout keeps the dialog hidden until the player enters the world; its labels show the states.
    if (!IsVisible()) Show(1);
    return 1;
}
