/*
 * Keeps a list of GUIDs of bag equipment worth wearing and drives two views from it: the marks on
 * the bag cells of DlgPackage and this dialog's icon slots. OnMessage decodes the data layer's
 * messages. A new item goes through EquipCompareOnNewEquip, which weighs it against what is worn,
 * then AddEntry and EquipCompareRefresh; swap, tidy and remove messages move or drop marks and
 * entries as the bag changes. An entry holds no bag position, so the item is looked up by GUID
 * when its place or icon is needed.
 */
#include "GuiInterfaces/character/DlgEquipCompare.h"

#include <algorithm>
#include <limits>

#include "GuiInterfaces/items/DlgPackage.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "engine/LTMessage.h"
#include "game/common/utlCommon.h"
#include "game/items/GuidField.h"
#include "game/items/ItemLocations.h"
#include "game/items/ItemPower.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "hudlib/HUDEventArgs.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"

DlgEquipCompare* g_pDlgEquipCompare = nullptr;

namespace {
constexpr std::uint32_t kMsgSwap = 730;        // INLMSG_PACK_EQUIP_POS_CHANGE_SWAP
constexpr std::uint32_t kMsgRemove = 731;      // INLMSG_PACK_ITM_REMOVE
constexpr std::uint32_t kMsgTidy = 732;        // INLMSG_PACK_EQUIP_POS_CHANGE_TIDY
// The constructor and the destructor both walk this list, so an id added here is subscribed and
// unsubscribed together; it also needs a case in OnMessage.
constexpr std::uint32_t kDlgEquipCompareMessages[] = {kMsgNewEquip, kMsgPlayerLogout, kMsgSwap, kMsgTidy, kMsgRemove};

constexpr int kKindEquipment = 1;
constexpr const char* kSlotSprite = "hud\\Sprite\\ICONSpr\\NewbieRewardIconSpr.spr";
// The property of a slot window that carries its entry's GUID: EquipCompareRefresh writes it and
// OnSlotClick reads it back.
constexpr const char* kGuidProperty = "IUD";
// A GUID field and a slot: what one tidy entry takes of the message, in bits.
constexpr std::size_t kTidyEntryBits = (37 + 4) * 8;

const ItemInstanceRecord* BagItemByGuid(const std::string& guid) {
    return g_pItemDAO ? g_pItemDAO->FindItemByGuid(ItemContainer::kBag, guid) : nullptr;
}

void ShowBagMark(std::int32_t bagSlot, bool show) {
    if (g_pDlgPackage) g_pDlgPackage->ShowGainEquipMark(bagSlot, show);
}
} // namespace

DlgEquipCompare::DlgEquipCompare() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgEquipCompare = this;
    for (std::uint32_t id : kDlgEquipCompareMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgEquipCompare::OnMessage));
}

DlgEquipCompare::~DlgEquipCompare() {
    for (std::uint32_t id : kDlgEquipCompareMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Cleared only while it still points here, so a later instance that has taken the pointer over
    // keeps it.
    if (g_pDlgEquipCompare == this) g_pDlgEquipCompare = nullptr;
}

int DlgEquipCompare::OnInitDialog() {
    CHUDWindow* windows[kSlotCount] = {};
    // The range 0 to kSlotCount - 1 asks for slots 0 to 4; a missing control, or one that is not a
    // HUDSlot, fails the initialisation.
    if (!LoadControlArray(this, windows, "DlgEquipCompare_Slot%d", 0, kSlotCount - 1)) return 0;
    for (int i = 0; i < kSlotCount; ++i) {
        slots_[i] = dynamic_cast<HUDSlot*>(windows[i]);
        if (!slots_[i]) return 0;
        slots_[i]->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgEquipCompare::OnSlotClick);
        slots_[i]->BindNativeEvent(this, HUDSlot::kEventRightClick, &DlgEquipCompare::OnSlotClick);
        slots_[i]->SetSprite(kSlotSprite);
        slots_[i]->ShowSprite(0);
        slots_[i]->Show(0);
        slots_[i]->SetDraggable(0);
    }
    return 1;
}

// The result points into entries_, so it must not be kept across AddEntry, RemoveEntry or Clear.
DlgEquipCompare::Entry* DlgEquipCompare::FindEntry(const std::string& guid) {
    for (Entry& e : entries_)
        if (e.guid == guid) return &e;
    return nullptr;
}

void DlgEquipCompare::RemoveEntry(const std::string& guid) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.guid == guid; });
    if (it != entries_.end()) entries_.erase(it);
}

// Holds undismissed entries to the number of slots. With A to E pending, adding F makes six, so A,
// the first undismissed one from the front, loses its bag mark and is dismissed. One dismissal per
// call is enough because a call adds one entry. A stays in the list, so OnMessage still recognises
// its GUID.
void DlgEquipCompare::AddEntry(const std::string& guid) {
    entries_.push_back({guid, false});
    const auto pending = std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dismissed; });
    if (pending <= kSlotCount) return;
    for (Entry& e : entries_) {
        if (e.dismissed) continue;
        if (const ItemInstanceRecord* item = BagItemByGuid(e.guid)) ShowBagMark(item->slot, false);
        e.dismissed = true;
        return;
    }
}

// Checks neither enabled_ nor whether the GUID is already listed; OnMessage does both first, and
// another caller must do the same or the list gets a duplicate.
void DlgEquipCompare::EquipCompareOnNewEquip(std::int32_t bagSlot, const std::string& guid) {
    if (!g_pItemDAO || !g_pDataTemplate || !g_pServerObjectMgr) return;
    const ItemInstanceRecord* item = g_pItemDAO->GetItem(ItemContainer::kBag, bagSlot);
    // The reported cell may be empty or hold another item, so the GUID decides and the bag is
    // searched for it.
    if (!item || item->guid != guid) item = BagItemByGuid(guid);
    if (!item || item->IsEmpty()) return;
    const ItemTemplate* t = g_pDataTemplate->GetItemTemplate(item->templateId);
    if (!t || t->kind != kKindEquipment) return;
    const std::int32_t part = t->subKind;
    if (part == 14 || part == 18 || part == 19) return;
    const PlayerRecord* me = g_pServerObjectMgr->GetLocalPlayerRecord();
    if (!me || !CheckProfessionMask(me->Attr(PlayerRecord::kProfession), t->professionMask)) return;

    // Whole 64-bit power scores: the weakest worn piece of the part (an empty place counts 0).
    const int places = GetEquipGroupSize(part);
    if (places <= 0) return;
    // Starts at the maximum so that the first place replaces it. With two places, one holding a
    // piece of power 500 and one empty, the result is 0.
    std::int64_t weakest = std::numeric_limits<std::int64_t>::max();
    for (int i = 0; i < places; ++i) {
        const ItemInstanceRecord* worn = GetEquippedItem(GetEquipGroupStart(part), i);
        weakest = std::min(weakest, worn && !worn->IsEmpty() ? ItemInstancePower(*worn) : std::int64_t{0});
    }
    // Equal power is not an improvement: against worn pieces of 300 and 500, a new item of 300 is
    // dropped and one of 301 is listed.
    if (weakest >= ItemInstancePower(*item)) return;
    AddEntry(guid);
    ShowBagMark(item->slot, true);
    EquipCompareRefresh();
}

void DlgEquipCompare::HideSlots() {
    for (HUDSlot* slot : slots_) {
        // The slots are null until OnInitDialog has bound them.
        if (!slot) continue;
        slot->SetObject(nullptr);
        slot->Show(0);
    }
}

void DlgEquipCompare::EquipCompareRefresh() {
    HideSlots();
    int next = 0;
    // Walks from the back, where AddEntry appends. For A, B (dismissed) and C, slot 0 gets C and
    // slot 1 gets A.
    for (auto it = entries_.rbegin(); it != entries_.rend() && next < kSlotCount; ++it) {
        if (it->dismissed) continue;
        HUDSlot* slot = slots_[next++];
        if (!slot) continue;
        // When the GUID is not found in the bag the slot stays without an object, but it is still
        // shown and can be clicked to dismiss the entry.
        if (const ItemInstanceRecord* item = BagItemByGuid(it->guid)) slot->SetObject(MakeItemSlotObject(item, 1));
        slot->Show(1);
        slot->ShowSprite(1);
        slot->GetPropDynamic().SetString(kGuidProperty, it->guid);
    }
    // With nothing left to show the notice goes, rather than stay on the screen as an empty frame.
    const bool pending = std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dismissed; });
    Show(pending ? 1 : 0);
}

void DlgEquipCompare::OnSlotClick(CHUDEventArgs* args) {
    if (g_pDlgPackage) g_pDlgPackage->Show(1);
    CHUDWindow* sender = args ? args->sender : nullptr;
    std::string guid;
    if (sender && sender->GetPropDynamic().GetString(kGuidProperty, guid))
        if (Entry* e = FindEntry(guid)) e->dismissed = true;
    EquipCompareRefresh();
}

void DlgEquipCompare::Clear() {
    entries_.clear();
    HideSlots();
    Show(0);
}

void DlgEquipCompare::OnSwap(engine::MessageReader& reader) {
    const std::uint32_t first = reader.TakeBits(32);
    const std::string guid = ReadGuidField(reader);
    const auto source = static_cast<std::int32_t>(reader.TakeBits(32));
    const auto container = static_cast<std::int32_t>(reader.TakeBits(32));
    const auto destination = static_cast<std::int32_t>(reader.TakeBits(32));
    const std::uint32_t flag = reader.TakeBits(1);
    // The last field is present only when the flag bit is set; otherwise it counts as 1, which
    // lets the message through the check below whatever the first field holds.
    const std::uint32_t last = flag ? reader.TakeBits(32) : 1;
    if (reader.Overrun() || (first != 1 && last != 1)) return;
    ShowBagMark(source, false);
    if (container == ItemContainer::kBag) {
        ShowBagMark(destination, FindEntry(guid) != nullptr);
        // The move may have put another listed item into the source cell, whose mark was just
        // cleared, so the cell is looked at again.
        const ItemInstanceRecord* now = g_pItemDAO ? g_pItemDAO->GetItem(ItemContainer::kBag, source) : nullptr;
        if (now && !now->IsEmpty() && FindEntry(now->guid)) ShowBagMark(source, true);
        return;
    }
    // The item went to another container: its entry is dropped, so the same GUID can be reported
    // again later.
    RemoveEntry(guid);
    EquipCompareRefresh();
}

void DlgEquipCompare::OnTidy(engine::MessageReader& reader) {
    // Old marks refer to cells from before the tidy, so they are cleared first and set again from
    // the new positions.
    if (g_pDlgPackage) g_pDlgPackage->ShowAllGainEquipMarks(false);
    const std::uint32_t count = reader.TakeBits(32);
    if (reader.Overrun()) return;
    // An entry takes 41 bytes, or 328 bits. With 700 bits left and a count of 3, two entries are
    // read and the remaining 44 bits end the loop. The std::min keeps the unsigned subtraction
    // from wrapping when the read position is past the end.
    for (std::uint32_t i = 0; i < count; ++i) {
        // A count beyond what the message holds stops at its end.
        if (reader.BitSize() - std::min(reader.Tell(), reader.BitSize()) < kTidyEntryBits) return;
        const std::string guid = ReadGuidField(reader);
        const auto slot = static_cast<std::int32_t>(reader.TakeBits(32));
        if (reader.Overrun()) return;
        const Entry* e = FindEntry(guid);
        if (e && !e->dismissed) ShowBagMark(slot, true);
    }
}

int DlgEquipCompare::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgPlayerLogout:
            Clear();
            return 1;
        case kMsgNewEquip: {
            // The option stops new notices only; swap, remove and tidy messages are still followed
            // for entries already listed.
            if (!reader || !enabled_) return 1;
            const auto bagSlot = static_cast<std::int32_t>(reader->TakeBits(32));
            const std::string guid = ReadGuidField(*reader);
            if (reader->Overrun() || FindEntry(guid)) return 1;
            EquipCompareOnNewEquip(bagSlot, guid);
            return 1;
        }
        case kMsgSwap:
            if (reader && g_pDlgPackage) OnSwap(*reader);
            return 1;
        case kMsgRemove: {
            if (!reader || !g_pDlgPackage) return 1;
            const auto container = static_cast<std::int32_t>(reader->TakeBits(32));
            const auto slot = static_cast<std::int32_t>(reader->TakeBits(32));
            const std::string guid = ReadGuidField(*reader);
            if (reader->Overrun() || container != ItemContainer::kBag || !FindEntry(guid)) return 1;
            RemoveEntry(guid);
            ShowBagMark(slot, false);
            return 1;
        }
        case kMsgTidy:
            if (reader && g_pDlgPackage) OnTidy(*reader);
            return 1;
        default:
            return 0;
    }
}
