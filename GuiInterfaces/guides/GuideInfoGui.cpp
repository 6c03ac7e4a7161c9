/*
 * Runs one guide prompt from showing to hiding. ShowPrompt fills the controls and starts the
 * timer; Update watches the time left, refreshes the hint buttons during the later part and hides
 * the prompt at the end. A click or one of the subscribed messages hides it earlier, and a click
 * also asks the client to show the guide. OnHide then lets the prompt manager compact its prompts,
 * so the same object can be filled and shown again.
 */
#include "GuiInterfaces/guides/GuideInfoGui.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/guides/DlgGuideSystem.h"
#include "GuiInterfaces/guides/GuidePromptMgr.h"
#include "datalayer/GuideTemplate.h"
#include "engine/LTMessage.h"
#include "game/guides/GuideRules.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDSprite.h"
#include "shell/DataLayer.h"
#include "shell/ShellMessages.h"

namespace {
constexpr const char* kGuideInfoGuiLogFile = "GuideInfoGui";
constexpr const char* kGlowSprite = "HUD\\Sprite\\GuideSpr\\GuideSpr_12.spr";
constexpr std::uint32_t kGuideInfoGuiMessages[] = {351, 4, 43};
} // namespace

GuideInfoGui::GuideInfoGui() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    for (std::uint32_t id : kGuideInfoGuiMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &GuideInfoGui::OnMessage));
}

GuideInfoGui::~GuideInfoGui() {
    // The handlers were made with a pointer to this object, so each subscription of the
    // constructor has to be undone before the object goes. The prompt manager must drop its
    // reference for the same reason.
    for (std::uint32_t id : kGuideInfoGuiMessages) DataLayer_Instance().Unsubscribe(id, this);
    GuidePromptMgr_Instance().Forget(this);
}

int GuideInfoGui::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pIcon, "DlgGuide_Prompt_Slot", kGuideInfoGuiLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pInfo, "DlgGuide_Prompt_LblInfo", kGuideInfoGuiLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pTitle, "DlgGuide_Prompt_LblTitle", kGuideInfoGuiLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pPicSprShowBox, "DlgGuide_Prompt_PicSprShowBox", kGuideInfoGuiLogFile);
    m_ui.m_pPicSprShowBox->SetSprite(kGlowSprite);
    m_ui.m_pPicSprShowBox->ShowSprite(1);
    m_ui.m_pPicSprShowBox->SetSpriteLoop(0);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pFrame, "DlgGuide_Prompt_Btn", kGuideInfoGuiLogFile);
    m_ui.m_pFrame->BindNativeEvent(this, HUDEvent::Click, &GuideInfoGui::OnClick);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pPicSign, "DlgGuide_Prompt_PicSign", kGuideInfoGuiLogFile);
    return 1;
}

void GuideInfoGui::ShowPrompt(std::int32_t guideId, std::int32_t mode, const std::wstring& title,
                              const std::wstring& info, std::int32_t iconStyle) {
    guideId_ = guideId;
    CHUDRes& res = CHUDRes_Instance();
    if (m_ui.m_pIcon) m_ui.m_pIcon->SetBGStyle(res.GetBGStyle(iconStyle));
    if (m_ui.m_pTitle) m_ui.m_pTitle->SetCaption(title);
    if (m_ui.m_pInfo) m_ui.m_pInfo->SetCaption(info);
    if (m_ui.m_pPicSign) m_ui.m_pPicSign->SetBGStyle(res.GetBGStyle(mode == 0 ? kSignNew : kSignFinished));
    Show(1);
    // A reused prompt's glow may already have run, so it is set back to its start for each new
    // showing.
    if (m_ui.m_pPicSprShowBox && m_ui.m_pPicSprShowBox->GetSprite()) m_ui.m_pPicSprShowBox->GetSprite()->ResetTime();
    timer_.Start(kShowMs);
    timer_.Restart();
}

void GuideInfoGui::Update() {
    if (!IsVisible() || !IsReachedByHUDWalk(this)) return;
    const std::int32_t remaining = timer_.GetRemainingMs();
    // From 8000 ms left, two seconds after showing, each Update that gets here rebuilds the hint
    // buttons. The flash does not repeat, because the first rebuild stores the guide id that the
    // next one compares.
    if (remaining <= kFlashFromMs && g_pDlgGuideSystem) GuideHint_Rebuild(g_pDlgGuideSystem->GetHintList(), 1);
    if (remaining <= 0) Show(0);
}

void GuideInfoGui::OnClick(CHUDEventArgs*) {
    Show(0);
    const GuideTemplate* t = FindGuideTemplate(static_cast<std::uint32_t>(guideId_));
    if (!t) return;
    MessageWriterHolder message = NewGameMessage(7, kMsgShowLevel);
    if (!message) return;
    // Kind first, then guide id, the same layout that the hint buttons send under this message
    // number.
    message->PutBits(static_cast<std::uint32_t>(t->kind), 32);
    message->PutBits(static_cast<std::uint32_t>(guideId_), 32);
    LoopBackToClient(message, 1);
}

void GuideInfoGui::OnHide() {
    // The base class finishes its own hide handling before the manager rearranges the prompts.
    CHUDDialog::OnHide();
    GuidePromptMgr_Instance().Compact();
}

int GuideInfoGui::OnMessage(std::uint32_t, engine::MessageReader*) {
    // All the subscribed messages are handled alike: whatever they carry, the prompt closes.
    Show(0);
    return 1;
}
