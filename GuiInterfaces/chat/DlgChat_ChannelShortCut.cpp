/*
 * Turns a click on one of five shortcut buttons into a channel choice in the chat input.
 * OnLayoutLoaded binds the controls and their click events, OnButton finds the clicked control by
 * its id, and FlagOf turns it into the flag handed to g_pDlgChatInput.
 */
#include "GuiInterfaces/chat/DlgChat_ChannelShortCut.h"

#include "GuiInterfaces/chat/DlgChatInput.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"

namespace {

constexpr const char* kDlgChat_ChannelShortCutFile = "DlgChat_ChannelShortCut";

struct Entry {
    const char* name;
    std::uint32_t flag;
};

// Shares its index with buttons_, so a control and its flag must stay on the same row: a click on
// buttons_[2] yields 16.
constexpr Entry kButtons[DlgChat_ChannelShortCut::kButtonCount] = {
    {"DlgChat_ChannelShortCut_BtnChannelNormal", 2}, {"DlgChat_ChannelShortCut_BtnChannelFamily", 0x4000},
    {"DlgChat_ChannelShortCut_BtnChannelGang", 16},  {"DlgChat_ChannelShortCut_BtnChannelAll", 128},
    {"DlgChat_ChannelShortCut_BtnChannelTeam", 8},
};

} // namespace

DlgChat_ChannelShortCut::DlgChat_ChannelShortCut(CHUDWindow* parent) : CHUDPanel(parent) {}

bool DlgChat_ChannelShortCut::OnLayoutLoaded() {
    for (int i = 0; i < kButtonCount; ++i) {
        buttons_[i] = BindPanelControl<CHUDButton>(this, kButtons[i].name, "m_pBtnChannel", kDlgChat_ChannelShortCutFile, __LINE__);
        if (!buttons_[i]) return false;
        buttons_[i]->BindNativeEvent(this, HUDEvent::Click, &DlgChat_ChannelShortCut::OnButton);
    }
    return true;
}

std::uint32_t DlgChat_ChannelShortCut::FlagOf(const CHUDWindow* button) const {
    for (int i = 0; i < kButtonCount; ++i)
        if (button && buttons_[i] == button) return kButtons[i].flag;
    // Zero doubles as "no button", and OnButton then selects nothing.
    return 0;
}

void DlgChat_ChannelShortCut::OnButton(CHUDEventArgs* args) {
    if (!args) return;
    CHUDWindow* clicked = nullptr;
    for (CHUDButton* button : buttons_)
        if (button && button->GetID() == args->senderId) clicked = button;
    const std::uint32_t flag = FlagOf(clicked);
    if (flag && g_pDlgChatInput) g_pDlgChatInput->SelectChannelByFlag(flag);
}
