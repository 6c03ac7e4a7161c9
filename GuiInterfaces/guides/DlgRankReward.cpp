/*
 * Shows a page of rich text handed to ShowPage and reports clicks on its links to the server. The
 * link's own text argument is sent back unchanged, so the page decides which reward is meant and
 * this class keeps no list of rewards. OnInitDialog must have bound the controls before a page can
 * appear in the dialog.
 */
#include "GuiInterfaces/guides/DlgRankReward.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/richtext/GuiStringEvent.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichLinkElement.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "shell/ShellMessages.h"

DlgRankReward* g_pDlgRankReward = nullptr;

namespace {
constexpr const char* kDlgRankRewardLogFile = "DlgRankReward.cpp";
}

DlgRankReward::DlgRankReward() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgRankReward = this;
}

DlgRankReward::~DlgRankReward() {
    // Leaves the global alone if a later instance has already taken it over.
    if (g_pDlgRankReward == this) g_pDlgRankReward = nullptr;
}

int DlgRankReward::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnReturn, "DlgRankReward_BtnReturn", kDlgRankRewardLogFile);
    ZOR_BIND_DIALOG_CONTROL(RichDocument, m_ui.m_pRbl, "DlgRankReward_Rbl", kDlgRankRewardLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgRankReward_BtnHelp", kDlgRankRewardLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgRankReward_BtnClose", kDlgRankRewardLogFile);
    // The return and close buttons share one handler, which only hides the dialog; the page stays
    // in the control until the next ShowPage.
    m_ui.m_pBtnReturn->BindNativeEvent(this, HUDEvent::Click, &DlgRankReward::OnHideClick);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgRankReward::OnHideClick);
    m_ui.m_pRbl->BindNativeEvent(this, RichLinkElement::kEventClick, &DlgRankReward::OnLink);
    BindDialogHelp(m_ui.m_pBtnHelp, this);
    return 1;
}

void DlgRankReward::ShowPage(const std::string& markup) {
    if (m_ui.m_pRbl) {
        // AppendMarkup adds to what is there, so without this the new page would follow the old
        // one.
        m_ui.m_pRbl->Clear();
        m_ui.m_pRbl->AppendMarkup(markup);
    }
    Show(1);
}

void DlgRankReward::OnLink(GuiStringEvent* args) {
    // A null event is sent as an empty argument rather than dropped.
    const std::string argument = args ? args->text : std::string();
    MessageWriterHolder message = NewGameMessage(6, kMsgRewardSelect);
    if (!message) return;
    // The order is part of the message format: the 32-bit kind first, then the text.
    message->PutBits(kSelectKind, 32);
    message->PutText(argument.c_str());
    SendToServer(message, 1);
}

void DlgRankReward::OnHideClick(CHUDEventArgs*) {
    Show(0);
}
