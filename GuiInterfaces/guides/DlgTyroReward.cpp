/*
 * Shows a timed reward as one item slot with a countdown, and asks the server for it when the slot
 * is pressed. A reward message drives it all: SetItem fills the slot, SetState picks what is
 * visible and SetClock runs the overlay on the item's icon. SetItem has to come before SetClock,
 * because the clock sprite belongs to the slot object that SetItem creates. state_ remembers the
 * last state received, and OnCollect uses it to decide whether a press may send a request.
 */
#include "GuiInterfaces/guides/DlgTyroReward.h"

#include <string>

#include "GuiInterfaces/common/DialogControl.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "engine/LTMessage.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTimerLabel.h"
#include "shell/DataLayer.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

namespace {

constexpr const char* kDlgTyroRewardLogFile = "DlgTyroReward.cpp";
constexpr const char* kSlotSprite = "hud\\Sprite\\ICONSpr\\NewbieOnlineRewardIconSpr.spr";
constexpr const char* kPictureSprite = "hud\\Sprite\\ICONSpr\\NewbieRewardSpr.spr";
constexpr std::uint32_t kDlgTyroRewardMessages[] = {DlgTyroReward::kMsgReward, DlgTyroReward::kMsgRewardEnd,
                                       DlgTyroReward::kMsgLogin};

} // namespace

DlgTyroReward::DlgTyroReward() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    for (std::uint32_t id : kDlgTyroRewardMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgTyroReward::OnMessage));
}

DlgTyroReward::~DlgTyroReward() {
    for (std::uint32_t id : kDlgTyroRewardMessages) DataLayer_Instance().Unsubscribe(id, this);
}

int DlgTyroReward::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(HUDSlot, m_ui.m_pSlot, "DlgReward_NewHand_Slot", kDlgTyroRewardLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDTimerLabel, m_ui.m_pLbl, "DlgReward_NewHand_Lbl", kDlgTyroRewardLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pPic, "DlgReward_NewHand_Pic", kDlgTyroRewardLogFile);
    m_ui.m_pSlot->SetDraggable(0);
    m_ui.m_pSlot->SetSprite(kSlotSprite);
    // The slot's sprite and the picture stay hidden until SetState receives the ready state.
    m_ui.m_pSlot->ShowSprite(0);
    m_ui.m_pSlot->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgTyroReward::OnCollect);
    m_ui.m_pLbl->SetTimeFormat(GetHUDString("IDS_TYRO_REWARD_TIME_FMT"));
    m_ui.m_pPic->SetSprite(kPictureSprite);
    m_ui.m_pPic->ShowSprite(0);
    m_ui.m_pPic->Show(0);
    Show(0);
    return 1;
}

void DlgTyroReward::SetItem(std::int32_t templateId, std::int32_t count) {
    if (!m_ui.m_pSlot) return;
    auto* held = dynamic_cast<ItemSlotObject*>(m_ui.m_pSlot->GetObject());
    // An item with the same template keeps its slot object and overlay, and only the count
    // changes. An empty slot, or one holding another type of object, makes the cast give null and
    // leads to a new object.
    if (!held || held->GetTemplateId() != templateId) {
        const ItemTemplate* item = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(templateId) : nullptr;
        ItemSlotObject* made = item ? MakeItemTemplateSlotObject(item) : nullptr;
        m_ui.m_pSlot->SetObject(made);
        // With an unknown template the slot has just been emptied, so there is no count to set,
        // and SetClock will find no overlay and do nothing.
        if (!made) return;
        // This overlay is the sprite that SetClock later fetches and runs.
        made->SetOverlaySprite(SlotSprites::kIconMark);
        held = made;
    }
    held->SetCountText(count > 1 ? std::to_wstring(count) : std::wstring());
}

void DlgTyroReward::SetState(std::int32_t state, std::uint32_t remaining) {
    // Everything is hidden first and the chosen state then shows its own parts. Nothing from the
    // previous state can linger, and a state other than waiting or ready leaves the dialog hidden.
    Show(0);
    if (m_ui.m_pSlot) m_ui.m_pSlot->ShowSprite(0);
    if (m_ui.m_pLbl) m_ui.m_pLbl->Show(0);
    if (m_ui.m_pPic) {
        m_ui.m_pPic->Show(0);
        m_ui.m_pPic->ShowSprite(0);
    }
    state_ = state;
    if (state == kStateWaiting) {
        if (m_ui.m_pLbl) {
            m_ui.m_pLbl->Show(1);
            // The label is given the time left, not the total.
            m_ui.m_pLbl->SetTime(remaining);
        }
        Show(1);
    } else if (state == kStateReady) {
        if (m_ui.m_pSlot) m_ui.m_pSlot->ShowSprite(1);
        if (m_ui.m_pPic) {
            m_ui.m_pPic->Show(1);
            m_ui.m_pPic->ShowSprite(1);
        }
        Show(1);
    }
}

void DlgTyroReward::SetClock(std::uint32_t total, std::uint32_t remaining) {
    SlotObject* object = m_ui.m_pSlot ? m_ui.m_pSlot->GetObject() : nullptr;
    CHUDSprite* clock = object ? object->GetOverlaySprite() : nullptr;
    if (!clock) return;
    clock->SetLoop(0);
    clock->SetPlayTime(static_cast<float>(total));
    // The offset is the time already passed: with a total of 300 and 120 remaining, the animation
    // starts 180 in. Converting each value to float before subtracting keeps the result from
    // wrapping as unsigned if remaining exceeds total.
    clock->SetTimeOffset(static_cast<float>(total) - static_cast<float>(remaining));
    clock->ResetTime();
    clock->Show(1);
}

void DlgTyroReward::OnCollect(CHUDEventArgs*) {
    // A press before the ready state gives an error message and sends nothing.
    if (state_ != kStateReady) {
        PromptService_Instance().ShowErrorMessage(kErrorNotReady);
        return;
    }
    // The request has no body, and neither the slot nor state_ changes here; the display changes
    // when a further message arrives.
    MessageWriterHolder message = NewGameMessage(6, kMsgGainRequest);
    if (message) SendToServer(message, 0);
}

int DlgTyroReward::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId == kMsgLogin && RefuseCutIntake(messageId, "DlgTyroReward")) return 1;
    switch (messageId) {
    case kMsgReward: {
        if (!reader) return 1;
        const auto state = static_cast<std::int32_t>(reader->TakeBits(8));
        const std::uint32_t total = reader->TakeBits(32);
        const std::uint32_t remaining = reader->TakeBits(32);
        const auto templateId = static_cast<std::int32_t>(reader->TakeBits(32));
        const auto count = static_cast<std::int32_t>(reader->TakeBits(32));
        // All five fields are read before this test, so a message cut short changes neither the
        // item, the state nor the clock.
        if (reader->Overrun()) return 1;
        SetItem(templateId, count);
        SetState(state, remaining);
        SetClock(total, remaining);
        return 1;
    }
    case kMsgRewardEnd:
        Show(0);
        return 1;
    case kMsgLogin:
        // Drops the item held from before the login, so the next reward message builds a fresh
        // object even for the same template.
        if (m_ui.m_pSlot) m_ui.m_pSlot->SetObject(nullptr);
        return 1;
    default:
        return 0;
    }
}
