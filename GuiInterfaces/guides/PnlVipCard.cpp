/*
 * Shows the local player's VIP card from three player attributes: the type, the start time and the
 * reference time. The messages subscribed in the constructor drive the page: a logout resets it,
 * the others refresh it. A refresh compares the three attributes with those last shown and, on a
 * change, rewrites the name, the day count and the item slots. The slots are filled from cached
 * item pairs, which are reloaded when the card type changes.
 */
#include "GuiInterfaces/guides/PnlVipCard.h"

#include "game/common/LocalPlayer.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/VipCardTemplate.h"
#include "game/guides/GuideRules.h"
#include "game/hints/HintText.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "services/text/FormatText.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"

namespace {
constexpr int kAttrCardType = 149;      // the VIP card type id
constexpr int kAttrCardStart = 150;     // the card's start time (s)
constexpr int kAttrCardReference = 151; // the time the days are counted against (s)
// The constructor and the destructor both walk this list, so an id added here is subscribed and
// unsubscribed alike.
constexpr std::uint32_t kPnlVipCardMessages[] = {kMsgPlayerLogout, kMsgCharData, 809, 926, 927};

const VipCardTemplate* CardOf(std::int32_t type) {
    return g_pDataTemplate ? g_pDataTemplate->GetVipCardTemplate(type) : nullptr;
}
} // namespace

PnlVipCard::PnlVipCard(CHUDWindow* parent) : CHUDPanel(parent) {
    for (std::uint32_t id : kPnlVipCardMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PnlVipCard::OnMessage));
}

PnlVipCard::~PnlVipCard() {
    for (std::uint32_t id : kPnlVipCardMessages) DataLayer_Instance().Unsubscribe(id, this);
}

bool PnlVipCard::OnLayoutLoaded() {
    m_pLblType = dynamic_cast<CHUDLabel*>(FindWindowByName("DlgGuide_VipCard_LblType"));
    m_pLblTimer = dynamic_cast<CHUDLabel*>(FindWindowByName("DlgGuide_VipCard_LblTimer"));
    if (!m_pLblType || !m_pLblTimer) return false;
    for (int i = 0; i < kSlots; ++i) {
        slots_[i] = dynamic_cast<HUDSlot*>(FindWindowByName(platform::FormatNarrow("DlgGuide_VipCard_Slot%d", i)));
        if (!slots_[i]) return false;
    }
    Reset();
    return true;
}

// Reads the player record anew instead of the last shown values, so it works without a page, as
// GetVipCardDaysLeft uses it.
std::int32_t PnlVipCard::GetRemainingDays() {
    const PlayerRecord* me = LocalPlayer();
    const VipCardTemplate* card = me ? CardOf(me->Attr(kAttrCardType)) : nullptr;
    if (!card) return 0;
    return VipCardDaysLeft(me->Attr(kAttrCardStart), me->Attr(kAttrCardReference), card->termDays);
}

std::int32_t GetVipCardDaysLeft() {
    return PnlVipCard::GetRemainingDays();
}

void PnlVipCard::EmptySlots() {
    for (HUDSlot* slot : slots_) {
        // The panel subscribes in its constructor, so a message can come before the layout has
        // filled the slots.
        if (!slot) continue;
        slot->SetObject(nullptr);
        slot->Enable(0);
    }
}

void PnlVipCard::SetTimer(const std::wstring& text, int colourStyle) {
    // Kept even without the label, so that GetTimerColourStyle answers with the latest style.
    timerColour_ = colourStyle;
    if (!m_pLblTimer) return;
    m_pLblTimer->SetCaption(text);
    m_pLblTimer->SetColorStyle(CHUDRes_Instance().GetColorStyle(colourStyle));
}

void PnlVipCard::Refresh() {
    const PlayerRecord* me = LocalPlayer();
    if (!me) return;
    const std::int32_t type = me->Attr(kAttrCardType);
    const std::int32_t reference = me->Attr(kAttrCardReference);
    const std::int32_t start = me->Attr(kAttrCardStart);
    // After a Reset the last values are 0, so a player whose three attributes are all 0 stays on
    // the reset page.
    if (type == lastType_ && reference == lastReference_ && start == lastStart_) return;
    const VipCardTemplate* card = CardOf(type);
    // The items depend on the type alone: new times for the same type keep the pairs, and a type
    // without a template clears them.
    if (type != lastType_) {
        for (int i = 0; i < kSlots; ++i)
            items_[i] = card ? ItemPair{card->ItemId(i), card->ItemCount(i)} : ItemPair{};
    }
    lastType_ = type;
    lastReference_ = reference;
    lastStart_ = start;
    const std::int32_t days = GetRemainingDays();
    if (m_pLblType)
        m_pLblType->SetCaption(!card || days == 0 ? GetHUDString("IDS_DLG_GUIDE_VIPCARD_TYPE_0")
                                                  : hints::Wide(card->name));
    // Comes before the early return below, so a card with no days left shows no items.
    EmptySlots();
    if (days == 0) {
        SetTimer(GetHUDString("IDS_NULL"), kColourFew);
        return;
    }
    // A count past the term is negative: as an unsigned number it is above 3.
    const int colour = static_cast<std::uint32_t>(days) > 3 ? kColourMany : kColourFew;
    std::wstring text;
    FormatTextW(text, L"%d", days);
    SetTimer(text + GetHUDString("IDS_TIME_DAY"), colour);
    FillSlots();
}

// Expects slots just emptied: an index whose item has no template is skipped and stays empty and
// disabled.
void PnlVipCard::FillSlots() {
    for (int i = 0; i < kSlots; ++i) {
        const ItemTemplate* item = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(items_[i].itemId) : nullptr;
        if (!item || !slots_[i]) continue;
        SlotObject* object = MakeItemTemplateSlotObject(item);
        if (!object) continue;
        std::wstring count;
        // Counts 0 and 1 leave the text empty; a count of 5 shows as "5".
        if (static_cast<std::uint32_t>(items_[i].count) > 1) FormatTextW(count, L"%d", items_[i].count);
        object->SetCountText(count);
        slots_[i]->Enable(1);
        slots_[i]->SetObject(object);
    }
}

void PnlVipCard::Reset() {
    items_ = {};
    EmptySlots();
    // Goes together with clearing the pairs: if lastType_ kept its value, the next Refresh with
    // the same type would not reload them and the slots would stay empty.
    lastType_ = lastReference_ = lastStart_ = 0;
    SetTimer(GetHUDString("IDS_NULL"), kColourFew);
    if (m_pLblType) m_pLblType->SetCaption(GetHUDString("IDS_DLG_GUIDE_VIPCARD_TYPE_0"));
}

// The message body is not read; Refresh takes its values from the player record.
int PnlVipCard::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId == kMsgPlayerLogout)
        Reset();
    else
        Refresh();
    return 1;
}
