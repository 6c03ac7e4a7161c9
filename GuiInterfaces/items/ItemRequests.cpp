/*
 * Turns item actions into messages to the server, and answers from client-side data whether an
 * item or a character meets a condition. Using, moving and dropping through the Request functions
 * asks the action rule first and returns 0 when blocked, while SendItemMove and SendItemDrop leave
 * that test to the caller. The code edits no item record; it only sends the wish. The last part
 * brings an item to a place on the alteration dialog, chosen either by the open tab and the item's
 * kind or by a drop location. Both routes end in the same small helpers, where `place` separates
 * doing from asking.
 */
#include "GuiInterfaces/items/ItemRequests.h"

#include <initializer_list>

#include "GuiInterfaces/guides/ReportGuideEvent.h"
#include "GuiInterfaces/items/DlgItemAlteration.h"
#include "GuiInterfaces/items/PanelItemAlterationDrill.h"
#include "GuiInterfaces/items/PanelItemAlterationInlay.h"
#include "GuiInterfaces/items/PanelItemAlterationStoneGetDown.h"
#include "GuiInterfaces/items/PanelItemAlterationStoneMake.h"
#include "GuiInterfaces/items/PanelItemAlterationUpgrade.h"
#include "GuiInterfaces/items/PnlStarLevelInherit.h"
#include "game/items/ItemLocations.h"
#include "game/slots/HUDSlot.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CReputationSpec.h"
#include "datalayer/CSpellSpec.h"
#include "datalayer/CTitelSpec.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/SpellTemplate.h"
#include "datalayer/TitleTemplate.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "GuiInterfaces/items/AlterationCommon.h"
#include "GuiInterfaces/items/BagItemDrop.h"
#include "hudlib/HUDStringTable.h"
#include "scene/ActionRules.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

namespace {

constexpr std::uint32_t kMsgUseItem = 262;    // INLMSG_C2D_USEITEM
constexpr std::uint32_t kMsgItemDrop = 263;   // INLMSG_C2D_ITEMDROP
constexpr std::uint32_t kMsgShop = 287;       // INLMSG_C2S_SHOP_REQUEST
constexpr std::uint32_t kMsgRepair = 694;     // INLMSG_REPAIRALL_ITEM_REQUEST
constexpr std::int32_t kItemRule = 104;
constexpr std::int32_t kRed = static_cast<std::int32_t>(0xffff0000);
constexpr std::int32_t kOwnTrade = 5;

// The values go out in list order at 32 bits each, so the order in a caller's braces is the layout
// of the message. Without a writer nothing is sent, and the caller is not told.
void Send(std::uint32_t id, std::initializer_list<std::int32_t> values) {
    MessageWriterHolder message = NewGameMessage(kToServer, id);
    if (!message) return;
    for (std::int32_t v : values) message->PutBits(static_cast<std::uint32_t>(v), 32);
    SendToServer(message, 0);
}

// One gate for using, moving, dropping and discarding: changing the rule here changes all four.
bool Blocked() { return IsActionBlocked(kItemRule, true); }

} // namespace

// A result of 1 says only that the rule let the request through, not that the server accepted it.
// The guide event is reported for bag items alone and needs the local record to learn the template
// id.
int RequestUseItem(std::int32_t container, std::int32_t slot, std::int32_t targetContainer, std::int32_t targetSlot) {
    if (Blocked()) return 0;
    Send(kMsgUseItem, {container, slot, targetContainer, targetSlot});
    if (container == ItemContainer::kBag && g_pItemDAO) {
        if (const ItemInstanceRecord* item = g_pItemDAO->GetItem(ItemContainer::kBag, slot))
            ReportGuideEvent(82, item->templateId);
    }
    return 1;
}

int UseItemRecord(const ItemInstanceRecord* item) {
    if (!item) return 0;
    // The record names the item but no target, so 0 and -1 go out as the target pair.
    return RequestUseItem(item->container, item->slot, 0, -1);
}

void SendItemMove(std::int32_t srcContainer, std::int32_t srcSlot, std::int32_t dstContainer, std::int32_t dstSlot,
                  std::int32_t count) {
    // No rule test happens here. RequestItemMove puts one in front, while MoveItemToTrade calls
    // this directly.
    Send(kMsgItemMove, {srcContainer, srcSlot, dstContainer, dstSlot, count});
}

int RequestItemMove(std::int32_t srcContainer, std::int32_t srcSlot, std::int32_t dstContainer, std::int32_t dstSlot,
                    std::int32_t count) {
    if (Blocked()) return 0;
    SendItemMove(srcContainer, srcSlot, dstContainer, dstSlot, count);
    return 1;
}

int MoveItemRecord(const ItemInstanceRecord* item, std::int32_t dstContainer, std::int32_t dstSlot) {
    // Template 0 marks an empty place with nothing to move. The record's full count is passed on,
    // so a stack of 20 moves as 20; moving a part takes RequestItemMove with a smaller count.
    if (!item || item->templateId == 0) return 0;
    return RequestItemMove(item->container, item->slot, dstContainer, dstSlot, item->count);
}

int MoveItemToTrade(const ItemInstanceRecord* item, std::int32_t tradeSlot) {
    if (!item) return 0;
    // Goes straight to the sending function, so kItemRule does not hold back a move into the
    // trade.
    SendItemMove(item->container, item->slot, kOwnTrade, tradeSlot, item->count);
    return 1;
}

void SendItemDrop(std::int32_t container, std::int32_t slot, std::int32_t count) {
    Send(kMsgItemDrop, {container, slot, count});
}

int RequestItemDrop(std::int32_t container, std::int32_t slot, std::int32_t count) {
    if (Blocked()) return 0;
    SendItemDrop(container, slot, count);
    return 1;
}

void RequestShop(std::uint8_t op, std::uint8_t container, std::uint16_t slot, std::int32_t count, bool flag) {
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgShop);
    if (!message) return;
    // Written by hand because Send gives 32 bits to every value, while the flag takes a single
    // bit: 4 * 32 + 1 = 129 bits in all. The narrower op, container and slot are widened to 32
    // bits.
    message->PutBits(op, 32);
    message->PutBits(container, 32);
    message->PutBits(slot, 32);
    message->PutBits(static_cast<std::uint32_t>(count), 32);
    message->PutBits(flag ? 1 : 0, 1);
    SendToServer(message, 0);
}

void RequestItemRepair(const ItemInstanceRecord* item, std::int32_t value) {
    // A null record sends nothing; kItemRule is not asked for repairs.
    if (!item) return;
    Send(kMsgRepair, {item->container, item->slot, value});
}

bool CheckItemNotLocked(const ItemInstanceRecord* item) {
    if (!item) return false;
    // A null item fails without a message; the error is shown only for a locked one.
    if (item->IsLocked()) {
        PromptService_Instance().ShowErrorMessage(19301);
        return false;
    }
    return true;
}

int CanDiscardItem(const ItemInstanceRecord* item) {
    if (!item || item->templateId == 0) return 0;
    // An empty or null item is refused silently above, so error 173 appears only when the rule
    // blocks.
    if (Blocked()) {
        PromptService_Instance().ShowErrorMessage(173);
        return 0;
    }
    return 1;
}

bool CheckItemMovable(const ItemInstanceRecord* item) {
    // This is the same test as for discarding, so a change to CanDiscardItem alters this answer
    // too, and a blocked check shows its error message.
    return CanDiscardItem(item) != 0;
}

const ItemInstanceRecord* FindBagItemByGuid(const std::string& guid) {
    // An empty guid or missing item data gives null without a search.
    if (guid.empty() || !g_pItemDAO) return nullptr;
    return g_pItemDAO->FindItemByGuid(ItemContainer::kBag, guid);
}

bool CheckProfessionMask(std::int32_t profession, std::int32_t mask) {
    // A mask of 1 admits any profession; otherwise the profession's own bit decides. The shift
    // binds tighter than the &, so mask 6 (binary 110) gives 6 >> 2 = 1 for profession 2, which
    // passes, and 6 >> 3 = 0 for profession 3, which fails. The % 32 keeps the shift below the
    // width of the type, beyond which it would be undefined.
    return mask == 1 || (static_cast<std::uint32_t>(mask) >> (static_cast<std::uint32_t>(profession) % 32) & 1) != 0;
}

// A requirement of 3 admits any value; otherwise the two must be equal.
bool CheckSex(std::int32_t sex, std::int32_t requirement) { return requirement == 3 || requirement == sex; }

bool CheckLevelRange(std::int32_t level, std::int32_t min, std::int32_t max) {
    // Both ends belong to the range, and a max of -1 means no upper limit. With min 40 and max -1,
    // level 39 fails while 40 and 200 pass.
    return level >= min && (max == -1 || level <= max);
}

bool CheckReputation(std::int32_t id, std::int32_t value) {
    if (!g_pRequtationSpec) return false;
    if (id == 0) return true;
    const ReputationValue* current = g_pRequtationSpec->GetReputation(id);
    // A stored value of -1 fails whatever is required, even if the requirement is itself -1.
    // Otherwise reaching the value exactly is enough: 500 passes for 500, 499 does not.
    return current && current->value != -1 && current->value >= value;
}

bool CheckTitle(std::int32_t a, std::int32_t b) {
    if (a == 0) return true;
    // The pair is first resolved to a title, and the player is then checked for that title's id.
    // If the pair leads to no title, the requirement counts as not met.
    const TitleTemplate* title = g_pDataTemplate ? g_pDataTemplate->GetTitleByRequirement(a, b) : nullptr;
    if (!title) return false;
    return g_pTitelSpec && g_pTitelSpec->HasTitle(title->id);
}

bool CheckSpellRequirement(std::int32_t spell, std::int32_t level) {
    if (spell == -1) return true;
    // The spell and level are resolved to a template first, and the learned spells are searched by
    // the template's id, not by the number passed in. A missing template or missing spell data
    // fails the requirement.
    const SpellTemplate* record = g_pDataTemplate ? g_pDataTemplate->GetSpellLevelTemplate(spell, level) : nullptr;
    return record && g_pSpellSpec && g_pSpellSpec->GetLearnedSpell(record->id) != nullptr;
}

bool CheckKindSpell(std::int32_t kind, std::int32_t spell) {
    // Only kind 5 with a nonzero spell is tested; any other combination passes.
    if (kind != 5 || spell == 0) return true;
    return g_pSpellSpec && g_pSpellSpec->GetLearnedSpell(spell) != nullptr;
}

bool IsProfessionGroup1(std::int32_t profession) { return profession >= 1 && profession <= 3; }

// Kind 11 counts whatever its equip kind; kind 20 counts only with equip kind 11.
bool IsTrumpKind(std::int32_t kind, std::int32_t equipKind) { return kind == 11 || (kind == 20 && equipKind == 11); }

namespace {

// The places of the alteration pages. Each tests the item and, with `place`, puts it there; `place`
// false only asks (the refusals show all the same, with the in-bag test off). 1 when taken.
int DrillItem(PanelItemAlterationDrill* page, const ItemInstanceRecord* item, bool place) {
    if (!page || !page->CanDrill(item, place)) return 0;
    if (place) page->DrillSetItem(item);
    return 1;
}

int InlayItem(PanelItemAlterationInlay* page, const ItemInstanceRecord* item, bool place) {
    if (!page || !page->CanInlayItem(item, place)) return 0;
    if (place) page->InlaySetItem(item);
    return 1;
}

int InlayGem(PanelItemAlterationInlay& page, HUDSlot* socket, const ItemInstanceRecord* item, bool place) {
    // CanInlayGem is given only the gem, so a missing socket has to be refused here.
    if (!socket || !page.CanInlayGem(item)) return 0;
    if (place) page.PlaceGem(item, socket);
    return 1;
}

// The upgrade page's equipment: on success the page is reset and takes it; a refusal's text goes to the
// middle of the screen in red.
int UpgradeEquipment(PanelItemAlterationUpgrade* page, const ItemInstanceRecord* item, bool place) {
    if (!page) return 0;
    // The test fills in the string key of its refusal; if the key stays empty, the refusal is
    // silent.
    std::string key;
    if (!page->CanUpgradeItem(item, key, place)) {
        if (!key.empty()) bagitems::MiddleMessage(GetHUDString(key.c_str()), kRed);
        return 0;
    }
    if (place) {
        // The reset has to come before placing, so that the new equipment is not swept away with
        // what was on the page.
        page->UpgradeReset();
        page->PlaceMainItem(item);
    }
    return 1;
}

int UpgradeTool(PanelItemAlterationUpgrade* page, const ItemInstanceRecord* item, bool place) {
    if (!page) return 0;
    std::int32_t error = 0;
    if (!page->CanUseUpgradeTool(item, error)) {
        // A refusal that leaves the error at 0 shows nothing.
        if (error) PromptService_Instance().ShowErrorMessage(error);
        return 0;
    }
    if (place) page->PlaceTool(item);
    return 1;
}

// The guarantee tool; `refusal`, when nonzero, is the error shown for another item.
int UpgradeGuarantee(PanelItemAlterationUpgrade* page, const ItemInstanceRecord* item, bool place,
                     std::int32_t refusal) {
    if (!page) return 0;
    if (!PanelItemAlterationUpgrade::IsGuaranteeTool(item)) {
        // AlterationPut passes 0, having already matched the item's kind. AlterationDrop passes
        // 13432, because there the item may be of any kind.
        if (refusal) PromptService_Instance().ShowErrorMessage(refusal);
        return 0;
    }
    if (place) page->PlaceGuaranteeTool(item);
    return 1;
}

int RemovalEquipment(PanelItemAlterationStoneGetDown* page, const ItemInstanceRecord* item, bool place,
                     bool emptyFirst) {
    if (!page || !page->CanUseEquipment(item)) return 0;
    if (place) {
        // Only a drop onto the equipment place asks for this; putting by the open tab passes false
        // and leaves the page's other content alone.
        if (emptyFirst) page->RemovalClear();
        page->RemovalSetEquipment(item);
    }
    return 1;
}

int RemovalTool(PanelItemAlterationStoneGetDown* page, const ItemInstanceRecord* item, bool place) {
    if (!page || !page->CanUseRemovalTool(item)) return 0;
    if (place) page->RemovalSetTool(item);
    return 1;
}

int StoneMakeMaterial(PanelItemAlterationStoneMake& page, const ItemInstanceRecord* item, bool place) {
    if (!page.CanUseAsMaterial(item)) return 0;
    if (place) page.StoneMakeSetMaterial(item);
    return 1;
}

int StoneMakeCharm(PanelItemAlterationStoneMake& page, const ItemInstanceRecord* item, bool place) {
    if (!page.CanUseAsCharm(item)) return 0;
    if (place) page.StoneMakeSetCharm(item);
    return 1;
}

// `index` 0 the main equipment, 1 the secondary.
int StarInherit(PnlStarLevelInherit* page, int index, const ItemInstanceRecord* item, bool place) {
    if (!page || !page->StarInheritCanPlace(index, item)) return 0;
    if (place) page->StarInheritPlace(index, item);
    return 1;
}

// The caller names no target, so the open tab picks the page and the item's kind picks the place
// on it. A closed dialog or an item without a template gives 0.
int AlterationPut(const ItemInstanceRecord* item, bool place) {
    DlgItemAlteration* dlg = g_pDlgItemAlteration;
    const ItemTemplate* t = alteration::TemplateOf(item);
    if (!dlg || !t) return 0;
    switch (dlg->GetTab()) {
        case DlgItemAlteration::kTabDrill:
            return DrillItem(dlg->GetDrillPage(), item, place);
        case DlgItemAlteration::kTabInlay: {
            PanelItemAlterationInlay* page = dlg->GetInlayPage();
            if (!page) return 0;
            // A gem needs a socket found for it, and InlayGem refuses when there is none. An item
            // of any other kind is offered as the equipment, and CanInlayItem decides.
            if (t->kind == alteration::kKindGem) return InlayGem(*page, page->FindSocketForGem(t), item, place);
            return InlayItem(page, item, place);
        }
        case DlgItemAlteration::kTabUpgrade: {
            PanelItemAlterationUpgrade* page = dlg->GetUpgradePage();
            if (!page) return 0;
            if (t->kind == alteration::kKindEquipment) return UpgradeEquipment(page, item, place);
            if (t->kind == alteration::kKindUpgradeTool) return UpgradeTool(page, item, place);
            if (t->kind == alteration::kKindGuaranteeTool) return UpgradeGuarantee(page, item, place, 0);
            // Reached when the kind fits none of the page's three places; the message appears even
            // when the caller is only asking.
            bagitems::SystemMessage("IDS_DLG_ITEMALTERATION_UP_CANNOT_UPGRADE");
            return 0;
        }
        case DlgItemAlteration::kTabStoneGetDown: {
            // The page may be null here because both helpers test for it. The gem and stone-making
            // helpers take references, so their pages have to be tested before the call.
            PanelItemAlterationStoneGetDown* page = dlg->GetStoneGetDownPage();
            if (t->kind == alteration::kKindRemovalTool) return RemovalTool(page, item, place);
            return RemovalEquipment(page, item, place, false);
        }
        case DlgItemAlteration::kTabStoneMake: {
            PanelItemAlterationStoneMake* page = dlg->GetStoneMakePage();
            if (!page) return 0;
            // Whatever is not a charm is tried as material, and CanUseAsMaterial has the last
            // word.
            return t->kind == alteration::kKindCharm ? StoneMakeCharm(*page, item, place)
                                                     : StoneMakeMaterial(*page, item, place);
        }
        case DlgItemAlteration::kTabStarInherit: {
            PnlStarLevelInherit* page = dlg->GetStarInheritPage();
            // Fills the main place first: without a main equipment the index is 0, and once there
            // is one the next item goes to 1.
            return page ? StarInherit(page, page->HasMain() ? 1 : 0, item, place) : 0;
        }
        default:
            return 0;
    }
}

// Here the location names the place and the open tab is not consulted. The source slot is an index
// into the bag, and an empty result there ends the attempt. The target slot matters only for inlay
// sockets and for star inheritance.
int AlterationDrop(std::int32_t location, std::int32_t sourceSlot, std::int32_t targetSlot, bool place) {
    DlgItemAlteration* dlg = g_pDlgItemAlteration;
    const ItemInstanceRecord* item = g_pItemDAO ? g_pItemDAO->GetItem(ItemContainer::kBag, sourceSlot) : nullptr;
    if (!dlg || !item) return 0;
    switch (location) {
        case DlgItemAlteration::kPlaceDrillItem:
            return DrillItem(dlg->GetDrillPage(), item, place);
        case DlgItemAlteration::kPlaceInlayItem:
            return InlayItem(dlg->GetInlayPage(), item, place);
        case DlgItemAlteration::kPlaceInlaySocket: {
            PanelItemAlterationInlay* page = dlg->GetInlayPage();
            return page ? InlayGem(*page, page->GetSocket(targetSlot), item, place) : 0;
        }
        case DlgItemAlteration::kPlaceUpgradeItem:
            return UpgradeEquipment(dlg->GetUpgradePage(), item, place);
        case DlgItemAlteration::kPlaceUpgradeTool:
            return UpgradeTool(dlg->GetUpgradePage(), item, place);
        case DlgItemAlteration::kPlaceUpgradeGuarantee:
            return UpgradeGuarantee(dlg->GetUpgradePage(), item, place, 13432);
        case DlgItemAlteration::kPlaceStoneGetDownItem:
            return RemovalEquipment(dlg->GetStoneGetDownPage(), item, place, true);
        case DlgItemAlteration::kPlaceStoneGetDownTool:
            return RemovalTool(dlg->GetStoneGetDownPage(), item, place);
        case DlgItemAlteration::kPlaceStoneMakeMaterial:
        case DlgItemAlteration::kPlaceStoneMakeCharm: {
            PanelItemAlterationStoneMake* page = dlg->GetStoneMakePage();
            if (!page) return 0;
            // Asking is answered with 1 as soon as the page exists, whatever the item. Its fitness
            // is tested only on the actual drop, which can still return 0.
            if (!place) return 1;
            return location == DlgItemAlteration::kPlaceStoneMakeCharm ? StoneMakeCharm(*page, item, true)
                                                                        : StoneMakeMaterial(*page, item, true);
        }
        case DlgItemAlteration::kPlaceStarInherit:
            // StarInherit hands the index on without a range test of its own, so -1 or 2 has to be
            // stopped here.
            if (targetSlot < 0 || targetSlot > 1) return 0;
            return StarInherit(dlg->GetStarInheritPage(), targetSlot, item, place);
        default:
            return 0;
    }
}

} // namespace

// These four entry points differ only in their route and in `place`: the Can functions pass false
// and put nothing on a page.
int PutItemIntoAlterationPage(const ItemInstanceRecord* item) { return AlterationPut(item, true); }
int CanPutItemIntoAlterationPage(const ItemInstanceRecord* item) { return AlterationPut(item, false); }
int DropItemIntoAlterationSlot(std::int32_t location, std::int32_t sourceSlot, std::int32_t targetSlot) {
    return AlterationDrop(location, sourceSlot, targetSlot, true);
}
int CanDropItemIntoAlterationSlot(std::int32_t location, std::int32_t sourceSlot, std::int32_t targetSlot) {
    return AlterationDrop(location, sourceSlot, targetSlot, false);
}
