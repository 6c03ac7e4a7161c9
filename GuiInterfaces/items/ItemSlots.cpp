/*
 * Turns item records into the contents of HUD slots and sets state flag 4 on items the local
 * player cannot use. SetItemSlot and SetItemSlotEx build a slot object, put it in, enable the slot
 * and hand over to UpdateItemSlotUsable, which compares the item's template with the player's
 * record. UpdateItemSlot comes one step earlier and chooses between a container's record and a
 * closed slot. Goods conditions are checked apart from this and can only add the flag.
 */
#include "GuiInterfaces/items/ItemSlots.h"

#include "GuiInterfaces/guides/ReportGuideEvent.h"
#include "GuiInterfaces/trumps/DlgTrumpShortcutBar.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/GameData.h"
#include "datalayer/CDAOPartner.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGuideManage.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CTitelSpec.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/TitleTemplate.h"
#include "datalayer/TrumpRecord.h"
#include "game/common/SharedChecks.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "GuiInterfaces/items/ItemRequests.h"

namespace {

constexpr std::uint32_t kUnusable = 4;
constexpr int kPointsAttr = 90;

void SetUnusable(HUDSlot* slot, bool unusable) {
    if (unusable)
        slot->SetObjectFlags(kUnusable);
    else
        slot->ClearObjectFlags(kUnusable);
}

// Puts the object in, enabled, keeping the state flags of the object it replaces.
void ShowObject(HUDSlot* slot, SlotObject* object, const ItemInstanceRecord* item) {
    // The flags belong to the object in the slot, so they are read before SetObject replaces it.
    const std::uint32_t flags = slot->GetObjectFlags();
    slot->SetObject(object);
    slot->SetSlotEnabled(1);
    slot->SetObjectFlags(flags);
    // Runs after the flags are copied, so this item's own result replaces a flag 4 carried over
    // from the previous object.
    UpdateItemSlotUsable(slot, item);
}

} // namespace

void UpdateItemSlotUsable(HUDSlot* slot, const ItemInstanceRecord* item) {
    // With anything missing here or below, the slot keeps the flag it has: unknown is not treated
    // as unusable.
    if (!slot || !item || item->templateId == 0 || !g_pDataTemplate || !g_pServerObjectMgr) return;
    const ItemTemplate* t = g_pDataTemplate->GetItemTemplate(item->templateId);
    const PlayerRecord* player = g_pServerObjectMgr->GetLocalPlayerRecord();
    if (!t || !player) return;
    // One failed requirement is enough. The first three checks compare values of the player
    // record, while the others receive only the requirement.
    bool usable = CheckProfessionMask(player->Attr(PlayerRecord::kProfession), t->professionMask) &&
                  CheckSex(player->Attr(PlayerRecord::kSex), t->genderMask) &&
                  CheckLevelRange(player->Level(), t->levelMin, t->levelMax) &&
                  CheckReputation(t->reputationId, t->reputationPoints) &&
                  CheckSpellRequirement(t->spellRequirementId, t->spellRequirementLevel) &&
                  CheckKindSpell(t->kind, t->k1) && CheckTitle(t->titleRequirementA, t->titleRequirementB);
    if (const TrumpRecord* trump = g_pTrumpSpec ? g_pTrumpSpec->GetTrump(item->guid) : nullptr) {
        // A trump on the trump bar cannot be used from elsewhere.
        if (g_pDlgTrumpShortcutBar && g_pDlgTrumpShortcutBar->IsTrumpBurnt(trump->itemKey)) {
            // This decides alone and returns, so passing every template requirement does not help.
            SetUnusable(slot, true);
            return;
        }
        // A trump record has a level of its own on top of the template's range: with trump level
        // 40 a level 35 player is refused even when the template allows 30 to 50.
        if (player->Level() < trump->level) usable = false;
    }
    // Written in both directions, so an item whose requirements are met later loses the flag at
    // the next update.
    SetUnusable(slot, !usable);
}

int SetItemSlot(HUDSlot* slot, const ItemInstanceRecord* item) {
    if (!slot) return 0;
    if (!item) {
        slot->SetObject(nullptr);
        slot->SetSlotEnabled(1);
        return 1;
    }
    ShowObject(slot, MakeItemSlotObject(item, 1), item);
    // The tooltip of the object it replaced must not stay up.
    slot->ShowTooltip();
    // Only containers 1 and 2 report a guide event, each with its own event number and the item's
    // template; items shown from other containers report nothing.
    if (item->container == 1) {
        ReportGuideEvent(3, item->templateId);
    } else if (item->container == 2) {
        ReportGuideEvent(81, item->templateId);
    }
    return 1;
}

// Differs from SetItemSlot in more than the object: the old object's state flags are not carried
// over, and neither the tooltip call nor the guide events happen.
int SetItemSlotEx(HUDSlot* slot, const ItemInstanceRecord* item) {
    if (!slot) return 0;
    if (!item) {
        slot->SetObject(nullptr);
        slot->SetSlotEnabled(1);
        return 1;
    }
    SlotObject* object = nullptr;
    // The order decides: an item with a trump record becomes a trump object without the partner
    // lookup being made. An item found in neither place gets the plain object.
    if (const TrumpRecord* trump = g_pTrumpSpec ? g_pTrumpSpec->GetTrump(item->guid) : nullptr)
        object = MakeTrumpSlotObject(item, trump);
    else if (const PartnerRecord* partner = g_pDaoFellow ? g_pDaoFellow->FindFellowByItem(item->guid) : nullptr)
        object = MakeItemEntrySlotObject(partner, item);
    else
        object = MakeItemSlotObject(item, 1);
    slot->SetObject(object);
    slot->SetSlotEnabled(1);
    UpdateItemSlotUsable(slot, item);
    return 1;
}

bool ChangesItemUsability(std::uint32_t messageId) {
    constexpr std::uint32_t kMsgSpellBookChange = 112;
    constexpr std::uint32_t kMsgCharRenown = 316;
    constexpr std::uint32_t kMsgTitleInfo = 460;
    constexpr std::uint32_t kMsgTitleUpdate = 461;
    constexpr std::uint32_t kMsgRequirementsChanged = 810;
    switch (messageId) {
        case kMsgSpellBookChange:
        case kMsgCharRenown:
        case kMsgTitleInfo:
        case kMsgTitleUpdate:
        case kMsgRequirementsChanged:
            return true;
        default:
            return false;
    }
}

// The slot must not be null. Lock after filling: SetItemSlot and SetItemSlotEx enable the slot
// again.
void SetItemSlotLocked(HUDSlot* slot, bool locked) {
    slot->SetSlotEnabled(locked ? 0 : 1);
    if (locked)
        slot->SetObjectFlags(SlotObject::kFlagSlotLocked);
    else
        slot->ClearObjectFlags(SlotObject::kFlagSlotLocked);
}

int UpdateItemSlot(HUDSlot* slot, std::int32_t container, std::int32_t index) {
    if (!slot) return 0;
    // One branch is a temporary, so the result is one too, kept alive by the reference until the
    // function ends. Use it for the length only; a pointer into it would not outlive this call.
    const auto& records = g_pItemDAO ? g_pItemDAO->GetContainer(container) : std::vector<ItemInstanceRecord>();
    // With 30 records, indexes 0 to 29 are shown and 30 is closed. A negative index, or no item
    // data at all, also gives a closed slot.
    if (index >= 0 && index < static_cast<std::int32_t>(records.size())) {
        const ItemInstanceRecord* item = g_pItemDAO->GetItem(container, index);
        // A null record inside the range is an open but empty slot, which SetItemSlot leaves
        // enabled.
        return SetItemSlot(slot, item);
    }
    // A closed slot: the window itself is disabled, so opening it later (the bag's opened count) enables it.
    slot->SetObject(nullptr);
    slot->Enable(0);
    return 1;
}

int CheckGoodsCondition(const GoodsCondition& condition) {
    switch (condition.kind) {
        case 1: return HasReputation(condition.a, condition.b) ? 0 : 1;
        case 2: {
            const TitleTemplate* title =
                g_pDataTemplate ? g_pDataTemplate->GetTitleByRequirement(condition.a, condition.b) : nullptr;
            // A requirement pair without a title template counts as met. Once a template exists,
            // missing title data counts as not having the title.
            if (!title) return 0;
            return g_pTitelSpec && g_pTitelSpec->HasTitle(title->id) ? 0 : 2;
        }
        case 3: {
            if (condition.b == 0) return 0;
            const PlayerRecord* p = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
            // Without a player the points count as 0. For b = 50, 49 points return 3 and 50 points
            // return 0.
            return (p ? p->Attr(kPointsAttr) : 0) < condition.b ? 3 : 0;
        }
        // Kind 0, the default of GoodsCondition, and unknown kinds set no condition.
        default: return 0;
    }
}

// Never clears the flag, so an item already unusable stays so when the condition is met. Call it
// after UpdateItemSlotUsable, which would otherwise wipe the flag set here.
void UpdateGoodsSlotCondition(HUDSlot* slot, const GoodsCondition& condition) {
    if (!slot) return;
    if (CheckGoodsCondition(condition) != 0) slot->SetObjectFlags(kUnusable);
}
