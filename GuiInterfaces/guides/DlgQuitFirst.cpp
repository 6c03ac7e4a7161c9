/*
 * Turns the quit-dialog response into an opened reminder: OnMessage decodes it, claims the pending
 * answer, wipes the previous texts, re-enables the service buttons, and then calls Refresh and
 * quitreminder::Open. The constructor already subscribes to the messages, but the controls are
 * bound later in OnInitDialog, so the code that messages reach tests the control pointers for
 * null. The service handlers check the player's condition locally, send a request and disable
 * their button, which stays disabled until the next accepted response.
 */
#include "GuiInterfaces/guides/DlgQuitFirst.h"

#include <string>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/guides/QuitReminderHooks.h"
#include "datalayer/CBuffSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGuideManage.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/GuideTemplate.h"
#include "datalayer/SpellEffectTemplate.h"
#include "engine/LTMessage.h"
#include "game/guides/GuidePageScroll.h"
#include "game/guides/GuideRules.h"
#include "game/hints/BuffHint.h"
#include "game/hints/HintText.h"
#include "GuiInterfaces/items/BagItemDrop.h"
#include "game/npc/QuitAwardText.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTextBuilder.h"
#include "game/richtext/RichTooltip.h"
#include "game/richtext/TooltipConventions.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "scene/PlayerMgr.h"
#include "shell/DataLayer.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgQuitFirst* g_pDlgQuitFirst = nullptr;

namespace {

constexpr const char* kDlgQuitFirstLogFile = "DlgQuitFirst.cpp";
// The constructor and the destructor both walk this list, so an id added here is subscribed and
// released together, but it also needs a branch in OnMessage.
constexpr std::uint32_t kDlgQuitFirstMessages[] = {quitreminder::kMsgQuitDialogResponse, DlgQuitFirst::kMsgPlayerDead};
constexpr std::uint32_t kReminderFirst = 0;
// Holding any one of these buffs makes OnTransport refuse.
constexpr std::int32_t kNoTransferBuffs[] = {300010, 308100, 308101};
constexpr std::int32_t kSurpriseKind = 4;
constexpr std::uint32_t kPlainColour = 0xFFFFFFFFu;
constexpr int kPlainFont = 10000;
constexpr int kScrollStep = 5;
constexpr int kKeyEscape = 27;

bool IsDead(bool notify) {
    return bagitems::IsPlayerDead(notify);
}

std::uint32_t LocalPlayerId() {
    return g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerId() : 0;
}

// Sends a message whose whole body is one value of the given bit width; the width is part of the
// format, 8 for the revival kind and 32 for the buff and the transport. When no message can be
// made, nothing is sent.
void Send(std::uint32_t id, std::uint32_t value, unsigned bits) {
    MessageWriterHolder message = NewGameMessage(6, id);
    if (!message) return;
    message->PutBits(value, bits);
    SendToServer(message, 0);
}

} // namespace

DlgQuitFirst::DlgQuitFirst() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgQuitFirst = this;
    for (std::uint32_t id : kDlgQuitFirstMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgQuitFirst::OnMessage));
}

DlgQuitFirst::~DlgQuitFirst() {
    for (std::uint32_t id : kDlgQuitFirstMessages) DataLayer_Instance().Unsubscribe(id, this);
    // The global is cleared only while it still points here, so destroying an older instance does
    // not unhook a newer one.
    if (g_pDlgQuitFirst == this) g_pDlgQuitFirst = nullptr;
}

int DlgQuitFirst::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pPicBuff, "DlgQuit_First_Pic", kDlgQuitFirstLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnResume, "DlgQuit_First_BtnReturn", kDlgQuitFirstLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnBuff, "DlgQuit_First_BtnBuff", kDlgQuitFirstLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnRebirth, "DlgQuit_First_Btn", kDlgQuitFirstLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnTransport, "DlgQuit_First_BtnTransport", kDlgQuitFirstLogFile);
    ZOR_BIND_DIALOG_CONTROL(RichDocument, m_ui.m_pRblBuff, "DlgQuit_First_RblBuff", kDlgQuitFirstLogFile);
    ZOR_BIND_DIALOG_CONTROL(RichDocument, m_ui.m_pRblMission, "DlgQuit_First_RblMission", kDlgQuitFirstLogFile);
    ZOR_BIND_DIALOG_CONTROL(RichDocument, m_ui.m_pRblFishReward, "DlgQuit_First_RblFishReward", kDlgQuitFirstLogFile);
    ZOR_BIND_DIALOG_CONTROL(RichDocument, m_ui.m_pRblTodayReward, "DlgQuit_First_RblTodayReward", kDlgQuitFirstLogFile);
    m_ui.m_pBtnResume->BindNativeEvent(this, HUDEvent::Click, &DlgQuitFirst::OnResume);
    m_ui.m_pBtnBuff->BindNativeEvent(this, HUDEvent::Click, &DlgQuitFirst::OnBuff);
    m_ui.m_pBtnRebirth->BindNativeEvent(this, HUDEvent::Click, &DlgQuitFirst::OnRebirth);
    m_ui.m_pBtnTransport->BindNativeEvent(this, HUDEvent::Click, &DlgQuitFirst::OnTransport);
    // The text controls must be bound before this loop. bars_[i] belongs to Text(i), and the wheel
    // handling and Refresh rely on the same pairing.
    for (int i = 0; i < kTextCount; ++i) bars_[i] = AttachGuideScrollBar(this, Text(i));
    Show(0);
    return 1;
}

// Maps 0 to kTextCount - 1 onto the text controls so that loops can treat them alike; any other
// index gives null. A new text needs both a case here and a higher kTextCount.
RichDocument* DlgQuitFirst::Text(int i) const {
    switch (i) {
    case 0:
        return m_ui.m_pRblBuff;
    case 1:
        return m_ui.m_pRblMission;
    case 2:
        return m_ui.m_pRblFishReward;
    case 3:
        return m_ui.m_pRblTodayReward;
    default:
        return nullptr;
    }
}

void DlgQuitFirst::OnKeyDown(CHUDKeyMsg& msg) {
    // Escape closes the dialog and is marked as handled, without reaching the base class.
    if (msg.virtualKey == kKeyEscape) {
        Close();
        msg.handledBy = this;
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}

void DlgQuitFirst::OnMouseWheel(CHUDMouseMsg& msg) {
    CHUDDialog::OnMouseWheel(msg);
    // The first text that accepts the wheel ends the loop, so one wheel step does not scroll two
    // texts.
    for (int i = 0; i < kTextCount; ++i)
        if (WheelGuideLabel(bars_[i], Text(i), msg)) return;
}

void DlgQuitFirst::OnShow() {
    CHUDDialog::OnShow();
    quitreminder::OnShown();
}

void DlgQuitFirst::OnHide() {
    CHUDDialog::OnHide();
    quitreminder::OnHidden();
}

void DlgQuitFirst::ShowServiceButtons() {
    if (m_ui.m_pBtnBuff) m_ui.m_pBtnBuff->Show(1);
    // The revival button is visible only while the player is dead. Refresh calls this on opening
    // and OnMessage calls it on a death message, so a death while the dialog is open brings the
    // button up.
    if (m_ui.m_pBtnRebirth) m_ui.m_pBtnRebirth->Show(IsDead(false) ? 1 : 0);
}

// Appends to the text controls and never clears them, so OnMessage has to clear them first;
// calling this twice in a row would show the texts twice.
void DlgQuitFirst::Refresh() {
    ShowServiceButtons();

    const SpellEffectTemplate* effect = g_pDataTemplate ? g_pDataTemplate->GetSpellEffectTemplate(offeredBuff_) : nullptr;
    // The buff's text depends on the picture control as well: without it, the icon, the tooltip
    // and the text are all skipped. An iconStyle of 0 keeps the picture's present style.
    if (effect && m_ui.m_pPicBuff) {
        if (effect->iconStyle != 0)
            if (const CHUDBGStyle* style = CHUDRes_Instance().GetBGStyle(effect->iconStyle))
                m_ui.m_pPicBuff->SetBGStyle(style);
        BuffHint hint;
        hint.SetTemplate(effect);
        std::string text;
        hint.GetBriefText(&text);
        // The same markup serves as the picture's tooltip and as the visible buff text.
        const std::string document = RichMarkup_Open(1) + text + RichMarkup_Close(1);
        if (RichTooltip* tip = MakeRichTooltip(document)) m_ui.m_pPicBuff->SetTipsText(tip, 1);
        if (m_ui.m_pRblBuff) m_ui.m_pRblBuff->AppendMarkup(document);
    }

    // With a reward of 0 the line is left out and the text stays empty.
    if (rewardLeft_ != 0 && m_ui.m_pRblFishReward) {
        RichTextBuilder builder;
        builder.AddTextW(hints::FormatKeyW("IDS_FIRST_QUIT_LEFT_REWARD", rewardLeft_), kPlainColour, kPlainFont);
        std::string document;
        builder.TakeDocument(document);
        m_ui.m_pRblFishReward->AppendMarkup(document);
    }

    if (g_pDataTemplate && m_ui.m_pRblTodayReward) {
        std::string markup;
        // The award texts of all matching guides are gathered in one string, so they share a
        // single markup wrapper.
        for (const GuideTemplate& guide : g_pDataTemplate->GetGuideTemplateList())
            if (guide.kind == kSurpriseKind && IsGuideForLocalRace(&guide)) BuildFirstQuitAwardText(&guide, markup);
        m_ui.m_pRblTodayReward->AppendMarkup(RichMarkup_Open(1) + markup + RichMarkup_Close(1));
    }

    // Comes last, because the bars are reset against the texts just filled in.
    for (int i = 0; i < kTextCount; ++i) ResetGuideScrollBar(bars_[i], Text(i), kScrollStep);
}

void DlgQuitFirst::OnResume(CHUDEventArgs*) {
    Close();
}

void DlgQuitFirst::OnBuff(CHUDEventArgs*) {
    // A dead player gets the error and the button stays enabled, so the buff can still be asked
    // for after a revival.
    if (IsDead(true)) {
        PromptService_Instance().ShowErrorMessage(kErrorBuffDead);
        return;
    }
    Send(kMsgGiveBuff, static_cast<std::uint32_t>(offeredBuff_), 32);
    if (m_ui.m_pBtnBuff) m_ui.m_pBtnBuff->Enable(0);
}

void DlgQuitFirst::OnRebirth(CHUDEventArgs*) {
    // Asked again at the click, since the player may have been revived after the button was shown.
    if (!IsDead(false)) {
        PromptService_Instance().ShowErrorMessage(kErrorNotDead);
        return;
    }
    Send(kMsgRebirth, kRebirthKind, 8);
    if (m_ui.m_pBtnRebirth) m_ui.m_pBtnRebirth->Enable(0);
}

void DlgQuitFirst::OnTransport(CHUDEventArgs*) {
    // Death, the blocking status or one of the listed buffs each suffice to refuse. Without
    // g_pBuffSpec the buff test is skipped and the first two decide alone.
    bool refused = IsDead(true) || HasGameStatus(kNoTransferStatus);
    if (!refused && g_pBuffSpec) {
        for (std::int32_t buff : kNoTransferBuffs)
            if (g_pBuffSpec->ObjectHasBuff(LocalPlayerId(), buff)) refused = true;
    }
    if (refused) {
        PromptService_Instance().ShowErrorMessage(kErrorNoTransfer);
        return;
    }
    Send(kMsgTransfer, LocalPlayerId(), 32);
    if (m_ui.m_pBtnTransport) m_ui.m_pBtnTransport->Enable(0);
}

int DlgQuitFirst::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId == kMsgPlayerDead) {
        ShowServiceButtons();
        return 1;
    }
    if (messageId != quitreminder::kMsgQuitDialogResponse || !reader) return 1;
    const std::uint32_t kind = reader->TakeBits(8);
    // The overrun test covers the kind byte, and a kind other than 0 is left alone here. The
    // reward is read after this test, because it is expected only in a message of this kind.
    if (reader->Overrun() || kind != kReminderFirst) return 1;
    const auto rewardLeft = static_cast<std::int32_t>(reader->TakeBits(32));
    if (RefuseCutMessage(*reader, messageId, "DlgQuitFirst")) {
        // A reminder without its reward opens none: the leave question ends here, unanswered.
        if (g_pGuideManage) g_pGuideManage->TakeQuitAnswer();
        return 1;
    }
    // Nothing on the dialog has been touched up to here, so a response that is not accepted leaves
    // an already open reminder as it was.
    if (!quitreminder::TakeAnswer("DlgQuitFirst")) return 1;
    for (int i = 0; i < kTextCount; ++i)
        if (RichDocument* text = Text(i)) text->Clear();
    rewardLeft_ = 0;
    // Undoes the disabling done by the service handlers, so that each service can be requested
    // again in this opening.
    for (CHUDButton* button : {m_ui.m_pBtnBuff, m_ui.m_pBtnRebirth, m_ui.m_pBtnTransport})
        if (button) button->Enable(1);
    rewardLeft_ = rewardLeft;
    Refresh();
    quitreminder::Open(this);
    return 1;
}
