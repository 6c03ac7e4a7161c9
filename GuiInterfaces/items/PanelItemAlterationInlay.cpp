/*
 * Lays out one piece of equipment with the gems placed on its sockets and sends one inlay request
 * at a time. InlaySetItem and PlaceGem keep each record as a HeldItem together with the bag slot
 * it came from, and lock that slot while the item is on the page. They do not repeat the checks of
 * CanInlayItem and CanInlayGem, so those have to be called first. Inlay finds both items in the
 * bag again before it asks the player and before it sends. The OK reply puts the equipment in
 * again, which redraws the sockets and frees the placed gems.
 */
#include "GuiInterfaces/items/PanelItemAlterationInlay.h"

#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/ItemTemplate.h"
#include "engine/LTMessage.h"
#include "game/common/utlFormat.h"
#include "game/items/HeldItem.h"
#include "GuiInterfaces/items/AlterationCommon.h"
#include "GuiInterfaces/items/BagItemDrop.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "shell/DataLayer.h"

namespace {

constexpr std::uint32_t kMsgInlayOk = 432;      // INLMSG_ITEM_ALTERATION_INLAY_OK
constexpr std::uint32_t kMsgInlayFailed = 433;  // INLMSG_ITEM_ALTERATION_INLAY_FAILED
constexpr std::uint32_t kMsgInlayRequest = 431; // INLMSG_ITEM_ALTERATION_INLAY_REQUEST
// The replies the page listens for. The constructor and the destructor both walk this list, so an
// id added here is subscribed and unsubscribed together; it also needs a case in OnMessage.
constexpr std::uint32_t kPanelItemAlterationInlayMessages[] = {kMsgInlayOk, kMsgInlayFailed};
constexpr int kYesNo = 6;

CHUDString NameOf(const ItemTemplate* t) {
    return t ? platform::Utf8ToWide(t->name) : CHUDString();
}

} // namespace

// A gem's subKind is a mask with one bit per part: a gem with subKind 12 (bits 2 and 3) fits parts
// 2 and 3 and no other. The range test comes first because shifting a 32-bit int by a negative or
// too large count is undefined, and bit 31 is the sign.
bool PanelItemAlterationInlay::GemFitsPart(const ItemTemplate& gem, std::int32_t part) {
    if (part < 0 || part >= 31) return false;
    return (gem.subKind & (1 << part)) != 0;
}

// Both limits are inclusive, and a levelMax of -1 means no upper limit. A gem with levelMin 20 and
// levelMax 40 fits levels 20 to 40; with levelMax -1 it also fits level 80.
bool PanelItemAlterationInlay::GemFitsLevel(const ItemTemplate& gem, std::int32_t level) {
    return level >= gem.levelMin && (gem.levelMax == -1 || level <= gem.levelMax);
}

// The subscription is made before the layout is loaded, so a reply can come in while the widgets
// are still null. OnMessage copes because nothing is held by then.
PanelItemAlterationInlay::PanelItemAlterationInlay(CHUDWindow* parent) : CHUDPanel(parent) {
    for (std::uint32_t id : kPanelItemAlterationInlayMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PanelItemAlterationInlay::OnMessage));
}

PanelItemAlterationInlay::~PanelItemAlterationInlay() {
    for (std::uint32_t id : kPanelItemAlterationInlayMessages) DataLayer_Instance().Unsubscribe(id, this);
}

// Finds every widget before it binds an event, so a layout with a missing or wrongly typed child
// fails without a half-wired page. loaded_ is set last; until then InlaySetItem, InlayClear and
// Inlay return at once and FindSocketForGem finds nothing.
bool PanelItemAlterationInlay::OnLayoutLoaded() {
    m_pSlotItem = dynamic_cast<HUDSlot*>(FindChildByName("DlgItemAlteration_PanelInlay_SlotItem"));
    if (!m_pSlotItem) return false;
    for (int i = 0; i < kSocketCount; ++i) {
        m_pLblInlay[i] = dynamic_cast<CHUDLabel*>(
            FindChildByName(platform::FormatNarrow("DlgItemAlteration_PanelInlay_LblInlay%d", i)));
        m_pSlotInlay[i] = dynamic_cast<HUDSlot*>(
            FindChildByName(platform::FormatNarrow("DlgItemAlteration_PanelInlay_SlotInlay%d", i)));
        m_pBtnInlay[i] = dynamic_cast<CHUDButton*>(
            FindChildByName(platform::FormatNarrow("DlgItemAlteration_PanelInlay_BtnInlay%d", i)));
        if (!m_pLblInlay[i] || !m_pSlotInlay[i] || !m_pBtnInlay[i]) return false;
    }
    m_pSlotItem->slotTag = 29;
    m_pSlotItem->BindNativeEvent(this, HUDSlot::kEventRightClick, &PanelItemAlterationInlay::OnItemRightClick);
    for (int i = 0; i < kSocketCount; ++i) {
        m_pSlotInlay[i]->slotTag = 30;
        // The four sockets share one slotTag, so the index is what tells them apart.
        m_pSlotInlay[i]->slotIndex = i;
        m_pSlotInlay[i]->BindNativeEvent(this, HUDSlot::kEventRightClick, &PanelItemAlterationInlay::OnSocketRightClick);
        m_pBtnInlay[i]->BindNativeEvent(this, HUDEvent::Click, &PanelItemAlterationInlay::OnInlayClick);
    }
    alteration::MakeSlotsFixed(this);
    loaded_ = true;
    return true;
}

// Hiding empties the page, so no bag slot stays locked for items the player no longer sees here.
void PanelItemAlterationInlay::OnHide() {
    CHUDPanel::OnHide();
    InlayClear();
}

// The first test that fails picks the one message shown. A record without a template is refused
// silently, and the bag test runs only when the caller asks for it.
bool PanelItemAlterationInlay::CanInlayItem(const ItemInstanceRecord* item, bool inBagTest) {
    const ItemTemplate* t = alteration::TemplateOf(item);
    if (!t) return false;
    const char* refusal = nullptr;
    if (t->socketRuleBase == 0)
        refusal = "IDS_DLG_ITEMALTERATION_INLAY_CANNOTINLAY";
    else if (item->RemainingTime() != 0)
        refusal = "IDS_DLG_ITEMALTERATION_INLAY_LIFETIMEITEM";
    else if (inBagTest && !alteration::InBag(*item))
        refusal = "IDS_DLG_ITEMALTERATION_INLAY_NOTINPACK";
    else
        return true;
    bagitems::SystemMessage(refusal);
    return false;
}

// Tests kind, then part, then level, and reports the first that fails. Without equipment on the
// page the gem is refused silently, as there is no part or level to compare it with.
bool PanelItemAlterationInlay::CanInlayGem(const ItemInstanceRecord* gem) {
    const ItemTemplate* g = alteration::TemplateOf(gem);
    if (!g) return false;
    if (g->kind != alteration::kKindGem) {
        bagitems::SystemMessage("IDS_DLG_ITEMALTERATION_INLAY_NOTJEWEL");
        return false;
    }
    // The gem is tested against the equipment the page shows; the inlay finds it again before it sends.
    const ItemTemplate* e = alteration::TemplateOf(Equipment());
    if (!e) return false;
    // The same field is read in two ways: in the equipment's template subKind is a single part
    // number, in the gem's it is a mask of parts.
    if (!GemFitsPart(*g, e->subKind)) {
        alteration::Error(13374);
        return false;
    }
    // The equipment's required level is what the gem's range is compared with; the player's level
    // plays no part.
    if (!GemFitsLevel(*g, e->levelMin)) {
        bagitems::SystemMessage("IDS_DLG_ITEMALTERATION_INLAY_LEVELLIMIT");
        return false;
    }
    return true;
}

// Prefers the first usable socket without an icon and falls back to the first with one, whose gem
// would be replaced. With socket 0 inlaid and socket 1 open and empty it returns socket 1; once
// socket 1 has a gem placed, it returns socket 0. Only the part is tested here, the level is left
// to CanInlayGem.
HUDSlot* PanelItemAlterationInlay::FindSocketForGem(const ItemTemplate* gem) {
    const ItemTemplate* e = alteration::TemplateOf(Equipment());
    if (!gem || !e || !loaded_ || !GemFitsPart(*gem, e->subKind)) return nullptr;
    const auto usable = [this](int i) {
        return m_pSlotInlay[i]->IsVisible() && (m_pSlotInlay[i]->IsEnable() || inlaid_[i] != 0);
    };
    for (int i = 0; i < kSocketCount; ++i)
        if (usable(i) && !alteration::HasIcon(m_pSlotInlay[i])) return m_pSlotInlay[i];
    for (int i = 0; i < kSocketCount; ++i)
        if (usable(i) && alteration::HasIcon(m_pSlotInlay[i])) return m_pSlotInlay[i];
    return nullptr;
}

// The null test matters before the layout is loaded: the socket pointers are null then, and a null
// slot would match socket 0.
int PanelItemAlterationInlay::SocketIndex(const HUDSlot* slot) const {
    for (int i = 0; i < kSocketCount; ++i)
        if (slot && m_pSlotInlay[i] == slot) return i;
    return -1;
}

// Puts a gem on a socket without touching the equipment's record, so TakeGemBack can still draw
// the gem that is inlaid there. The gem is held even if no icon could be made for it.
bool PanelItemAlterationInlay::PlaceGem(const ItemInstanceRecord* gem, HUDSlot* socket) {
    const int i = SocketIndex(socket);
    if (i < 0 || !gem) return false;
    const std::int32_t bagSlot = gem->slot;
    ItemSlotObject* icon = alteration::ShowTemplate(socket, gem->templateId);
    if (icon) {
        icon->ShowCornerMark(gem->IsBound() ? 1 : 0);
        icon->SetLockMark(gem->IsLocked() ? 1 : 0);
    }
    m_pBtnInlay[i]->Enable(1);
    // The old slot is released before the new one is locked. If the same gem is placed on this
    // socket again, its bag slot therefore ends up locked, not free.
    alteration::ReleaseBagSlot(gemSlots_[i]);
    gems_[i] = HeldItem(gem);
    gemSlots_[i] = bagSlot;
    alteration::LockBagSlot(bagSlot);
    return true;
}

// Replaces whatever equipment was on the page and drops the gems placed for it, since they were
// chosen for the old sockets. The OK reply comes through here with the same equipment, whose slot
// is released and then locked again.
void PanelItemAlterationInlay::InlaySetItem(const ItemInstanceRecord* item) {
    if (!loaded_) return;
    if (!item) {
        alteration::ClearSlot(m_pSlotItem);
        return;
    }
    // Read before the slots are released: the record is the bag's own.
    const std::int32_t slot = item->slot;
    alteration::ReleaseBagSlot(itemSlot_);
    ReleaseGems();
    equipment_ = HeldItem(item);
    alteration::ShowHeldItem(m_pSlotItem, equipment_);
    itemSlot_ = slot;
    alteration::LockBagSlot(itemSlot_);
    // The sockets are drawn from the page's own hold, not from the argument, so equipment_ has to
    // be set by now.
    ShowSockets(Equipment());
}

// Leaves the icons alone: both callers, InlaySetItem and InlayClear, also run ShowSockets, which
// clears them.
void PanelItemAlterationInlay::ReleaseGems() {
    for (int i = 0; i < kSocketCount; ++i) {
        alteration::ReleaseBagSlot(gemSlots_[i]);
        gems_[i] = HeldItem();
    }
}

// Draws each socket as hidden, inlaid, open or closed. With maxSockets 3, openedSockets 1 and gems
// {7, 0, 0, 0}, socket 0 shows its gem with the replace caption, sockets 1 and 2 show as closed
// and socket 3 is hidden. Without an item or a template all four are hidden.
void PanelItemAlterationInlay::ShowSockets(const ItemInstanceRecord* item) {
    const ItemTemplate* t = alteration::TemplateOf(item);
    for (int i = 0; i < kSocketCount; ++i) {
        HUDSlot* socket = m_pSlotInlay[i];
        alteration::ClearSlot(socket);
        // The button stays off until PlaceGem puts a gem on this socket; an inlaid gem alone gives
        // it nothing to send.
        m_pBtnInlay[i]->Enable(0);
        if (!item || !t) {
            inlaid_[i] = 0;
            socket->Show(0);
            m_pLblInlay[i]->Show(0);
            m_pBtnInlay[i]->Show(0);
            continue;
        }
        // Stored even for a socket beyond maxSockets. FindSocketForGem still passes that one over,
        // because it tests visibility first.
        inlaid_[i] = item->gems[i];
        const char* caption = nullptr;
        if (i >= t->maxSockets) {
            socket->Show(0);
            m_pLblInlay[i]->Show(0);
            m_pBtnInlay[i]->Show(0);
            continue;
        }
        // Tested before openedSockets, so a gem that is inlaid is shown and can be replaced
        // whatever the opened count says.
        if (inlaid_[i] != 0) {
            if (ItemSlotObject* icon = alteration::ShowTemplate(socket, inlaid_[i])) icon->SetFlags(alteration::kFlagInUse);
            socket->Enable(1);
            caption = "IDS_DLG_ITEMALTERATION_INLAY_NEW";
        } else if (i < item->openedSockets) {
            socket->Enable(1);
            caption = "IDS_DLG_ITEMALTERATION_HAVENOT_INLAY";
        } else {
            socket->Enable(0);
            caption = "IDS_DLG_ITEMALTERATION_INLAY_UNUSED";
        }
        m_pLblInlay[i]->SetCaption(GetHUDString(caption));
        socket->Show(1);
        m_pLblInlay[i]->Show(1);
        m_pBtnInlay[i]->Show(1);
    }
}

void PanelItemAlterationInlay::InlayClear() {
    if (!loaded_) return;
    // The icon was drawn from the held record, so it is taken down before equipment_ is emptied
    // below.
    alteration::ClearSlot(m_pSlotItem);
    ShowSockets(nullptr);
    alteration::ReleaseBagSlot(itemSlot_);
    ReleaseGems();
    equipment_ = HeldItem();
    for (std::int32_t& gem : inlaid_) gem = 0;
}

void PanelItemAlterationInlay::OnItemRightClick(CHUDEventArgs*) {
    InlayClear();
}

// Used for a right click and when Inlay no longer finds the gem. The inlaid gem is read from the
// held equipment; on a socket without a placed gem the result looks the same as before.
void PanelItemAlterationInlay::TakeGemBack(int i) {
    alteration::ReleaseBagSlot(gemSlots_[i]);
    gems_[i] = HeldItem();
    alteration::ClearSlot(m_pSlotInlay[i]);
    const ItemInstanceRecord* equipment = Equipment();
    inlaid_[i] = equipment ? equipment->gems[i] : 0;
    if (inlaid_[i] != 0)
        if (ItemSlotObject* icon = alteration::ShowTemplate(m_pSlotInlay[i], inlaid_[i]))
            icon->SetFlags(alteration::kFlagInUse);
    m_pBtnInlay[i]->Enable(0);
}

void PanelItemAlterationInlay::OnSocketRightClick(CHUDEventArgs* args) {
    const int i = SocketIndex(args ? dynamic_cast<HUDSlot*>(args->sender) : nullptr);
    if (i >= 0) TakeGemBack(i);
}

void PanelItemAlterationInlay::OnInlayClick(CHUDEventArgs* args) {
    for (int i = 0; i < kSocketCount; ++i)
        if (args && args->sender == m_pBtnInlay[i]) Inlay(i);
}

// Runs from the button to the request. For a bound gem on unbound equipment it asks two questions,
// first inlay or replace, then binding, and so looks both items up three times; otherwise it asks
// once and looks twice.
void PanelItemAlterationInlay::Inlay(int i) {
    if (i < 0 || i >= kSocketCount || !loaded_ || !gems_[i].IsHeld() || !equipment_.IsHeld()) return;
    // The page shows the equipment and the gem as they were put in; the bag may have been sent again since,
    // and the questions run frames in which it may be sent again. Before each question and before the send
    // both are found again, whole, in the slots they were put in from: an equipment gone or changed empties
    // the page, a gem gone or changed goes back off its socket. The question is chosen from the equipment
    // found, and the send goes only while its socket still holds what the player was asked about.
    const HeldItem askedEquipment = equipment_, askedGem = gems_[i];
    // Filled by findBoth and good only until the next question, whose frames may renew the bag.
    // Every question is therefore followed by another findBoth.
    const ItemInstanceRecord* equipment = nullptr;
    const ItemInstanceRecord* gem = nullptr;
    const auto findBoth = [&] {
        // A hold that differs means the page itself was changed during the question. The new
        // contents are left as they are and only this inlay ends.
        if (!equipment_.IsSameHold(askedEquipment) || !gems_[i].IsSameHold(askedGem)) return false; // changed meanwhile
        equipment = equipment_.FindInPlace("inlay");
        if (!equipment) {
            InlayClear();
            return false;
        }
        gem = gems_[i].FindInPlace("inlay");
        if (!gem) {
            TakeGemBack(i);
            return false;
        }
        return true;
    };
    if (!findBoth()) return;
    const std::int32_t inlaid = equipment->gems[i];
    // Reads through the pointer that findBoth has just set, so it must stay on the right of the ||
    // after findBoth.
    const auto unchangedSocket = [&] {
        if (equipment->gems[i] == inlaid) return true;
        platform::LogLine(platform::FormatNarrow("inlay: socket %d changed while the player was asked; not sent", i));
        return false;
    };
    CHUDString text;
    FormatHUDStringArg(text,
                       inlaid != 0 ? "IDS_DLG_ITEMALTERATION_INLAY_REPLACE_PROMPT" : "IDS_DLG_ITEMALTERATION_INLAY_PROMPT",
                       NameOf(alteration::TemplateOf(gem)));
    if (!HUDAskConsent(text, CHUDString(), kYesNo)) return;
    if (!findBoth() || !unchangedSocket()) return;
    if (gem->IsBound() && !equipment->IsBound()) {
        CHUDString bind;
        FormatHUDStringArg(bind, "IDS_DLG_ITEMALTERATION_INLAY_BIND_PROMPT", NameOf(alteration::TemplateOf(equipment)));
        if (!HUDAskConsent(bind, CHUDString(), kYesNo)) return;
        if (!findBoth() || !unchangedSocket()) return;
    }
    // The request names both items by bag slot, with the socket index third. The button then stays
    // off until a gem is placed on the socket again.
    alteration::Send(kMsgInlayRequest, {equipment->slot, gem->slot, i});
    m_pBtnInlay[i]->Enable(0);
}

// Returns 1 for the two replies and 0 for other ids. A failed inlay changes nothing on the page,
// so the equipment and the gem stay where they are.
int PanelItemAlterationInlay::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    switch (messageId) {
        case kMsgInlayOk:
            // The page goes on with the equipment it holds (its sockets have changed), never with another
            // item that came into its bag slot; every placed gem comes free either way.
            if (equipment_.IsHeld()) {
                if (const ItemInstanceRecord* item = equipment_.FindInPlace("inlay"))
                    InlaySetItem(item);
                else
                    InlayClear();
            }
            return 1;
        case kMsgInlayFailed:
            return 1;
        default:
            return 0;
    }
}
