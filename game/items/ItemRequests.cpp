/*
 * Turns item actions into server messages, checks an item's use conditions, and routes bag items
 * into the alteration panel. The Request functions for using, moving and dropping test the item
 * action rule first; the plain Send functions do not. A result of 1 from them means the request
 * passed the local tests, not that the server agreed. For the panel, the current tab or the target
 * slot's container selects a place, the panel's own check accepts or refuses the item, and then it
 * is taken.
 */
#include "game/items/ItemRequests.h"

#include <initializer_list>

#include "GuiInterfaces/items/DlgItemAlteration.h"
#include "GuiInterfaces/screens/DlgMiddlePrompt.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "datalayer/GameData.h"
#include "datalayer/SpellTemplate.h"
#include "datalayer/TitleTemplate.h"
#include "game/guides/GuideLabelSystem.h"
#include "hudlib/HUDStringTable.h"
#include "scene/ActionRules.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

namespace {

constexpr std::uint32_t kToServer = 6;
constexpr std::uint32_t kMsgUseItem = 262;    // INLMSG_C2D_USEITEM
constexpr std::uint32_t kMsgItemMove = 261;   // INLMSG_C2D_ITEMMOVE
constexpr std::uint32_t kMsgItemDrop = 263;   // INLMSG_C2D_ITEMDROP
constexpr std::uint32_t kMsgShop = 287;       // INLMSG_C2S_SHOP_REQUEST
constexpr std::uint32_t kMsgRepair = 694;     // INLMSG_REPAIRALL_ITEM_REQUEST
constexpr std::int32_t kItemRule = 104;
constexpr std::int32_t kBag = 2;
constexpr std::int32_t kRed = static_cast<std::int32_t>(0xffff0000);
constexpr std::int32_t kOwnTrade = 5;

// Values go out in list order, 32 bits each, so the order in a caller's braces is the message
// layout. A negative number keeps its bit pattern: -1 is sent as 0xffffffff. If no message can be
// made, nothing is sent and the caller is not told.
void Send(std::uint32_t id, std::initializer_list<std::int32_t> values) {
    MessageWriterHolder message = NewGameMessage(kToServer, id);
    if (!message) return;
    for (std::int32_t v : values) message->PutBits(static_cast<std::uint32_t>(v), 32);
    SendToServer(message, 0);
}

bool Blocked() { return IsActionBlocked(kItemRule, true); }

} // namespace

int RequestUseItem(std::int32_t container, std::int32_t slot, std::int32_t targetContainer, std::int32_t targetSlot) {
    if (Blocked()) return 0;
    Send(kMsgUseItem, {container, slot, targetContainer, targetSlot});
    // The guide event follows the sending and does not wait for the server's answer. It needs the
    // item's template id, so it is skipped when the bag slot holds no record.
    if (container == kBag && g_pItemDAO) {
        if (const ItemInstanceRecord* item = g_pItemDAO->GetItem(kBag, slot))
            GuideLabelSystem_Instance().OnGuideEvent(82, item->templateId, nullptr);
    }
    return 1;
}

int UseItemRecord(const ItemInstanceRecord* item) {
    if (!item) return 0;
    return RequestUseItem(item->container, item->slot, 0, -1);
}

// Sends without the rule test; a caller that must respect the rule goes through RequestItemMove.
void SendItemMove(std::int32_t srcContainer, std::int32_t srcSlot, std::int32_t dstContainer, std::int32_t dstSlot,
                  std::int32_t count) {
    Send(kMsgItemMove, {srcContainer, srcSlot, dstContainer, dstSlot, count});
}

int RequestItemMove(std::int32_t srcContainer, std::int32_t srcSlot, std::int32_t dstContainer, std::int32_t dstSlot,
                    std::int32_t count) {
    if (Blocked()) return 0;
    SendItemMove(srcContainer, srcSlot, dstContainer, dstSlot, count);
    return 1;
}

int MoveItemRecord(const ItemInstanceRecord* item, std::int32_t dstContainer, std::int32_t dstSlot) {
    // A record with template id 0 is an empty slot, so there is nothing to move. Otherwise the
    // whole stack is moved.
    if (!item || item->templateId == 0) return 0;
    return RequestItemMove(item->container, item->slot, dstContainer, dstSlot, item->count);
}

int MoveItemToTrade(const ItemInstanceRecord* item, std::int32_t tradeSlot) {
    if (!item) return 0;
    // Calls SendItemMove directly, so the item rule that can stop RequestItemMove does not stop a
    // move into the trade.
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

// Writes its fields by hand because the flag takes a single bit, while Send writes 32 for each
// value. The narrow parameters are still widened to 32 bits in the message.
void RequestShop(std::uint8_t op, std::uint8_t container, std::uint16_t slot, std::int32_t count, bool flag) {
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgShop);
    if (!message) return;
    message->PutBits(op, 32);
    message->PutBits(container, 32);
    message->PutBits(slot, 32);
    message->PutBits(static_cast<std::uint32_t>(count), 32);
    message->PutBits(flag ? 1 : 0, 1);
    SendToServer(message, 0);
}

void RequestItemRepair(const ItemInstanceRecord* item, std::int32_t value) {
    if (!item) return;
    Send(kMsgRepair, {item->container, item->slot, value});
}

// Null fails silently; a locked item fails with an error message, so a caller need not show its
// own for that case.
bool CheckItemNotLocked(const ItemInstanceRecord* item) {
    if (!item) return false;
    if (item->IsLocked()) {
        PromptService_Instance().ShowErrorMessage(19301);
        return false;
    }
    return true;
}

// The blocked case shows error 173, while an empty or null record gives 0 without a message.
int CanDiscardItem(const ItemInstanceRecord* item) {
    if (!item || item->templateId == 0) return 0;
    if (Blocked()) {
        PromptService_Instance().ShowErrorMessage(173);
        return 0;
    }
    return 1;
}

const ItemInstanceRecord* FindBagItemByGuid(const std::string& guid) {
    // Items without a key have an empty guid, so an empty text cannot identify one.
    if (guid.empty() || !g_pItemDAO) return nullptr;
    return g_pItemDAO->FindItemByGuid(kBag, guid);
}

bool CheckProfessionMask(std::int32_t profession, std::int32_t mask) {
    // Mask 1 admits every profession; otherwise bit number `profession` decides. Mask 10 (binary
    // 1010) admits 1 and 3 but not 2. The unsigned casts and the % 32 keep the shift defined for a
    // negative mask or a large profession.
    return mask == 1 || (static_cast<std::uint32_t>(mask) >> (static_cast<std::uint32_t>(profession) % 32) & 1) != 0;
}

// Requirement 3 admits any value; other requirements must match exactly.
bool CheckSex(std::int32_t sex, std::int32_t requirement) { return requirement == 3 || requirement == sex; }

bool CheckLevelRange(std::int32_t level, std::int32_t min, std::int32_t max) {
    // Both ends are included, and a max of -1 means no upper limit: 10 to -1 admits 10 and above.
    return level >= min && (max == -1 || level <= max);
}

bool CheckReputation(std::int32_t id, std::int32_t value) {
    // This test comes before the one for id 0, so without the reputation object even an item with
    // no requirement is refused.
    if (!g_pRequtationSpec) return false;
    if (id == 0) return true;
    const ReputationValue* current = g_pRequtationSpec->GetReputation(id);
    // A stored value of -1 fails whatever is required, even a negative amount.
    return current && current->value != -1 && current->value >= value;
}

bool CheckTitle(std::int32_t a, std::int32_t b) {
    if (a == 0) return true;
    // The pair a, b is first resolved to a title record, and ownership is then asked by that
    // record's id. A pair that names no title fails.
    const TitleTemplate* title = g_pDataTemplate ? g_pDataTemplate->GetTitleByRequirement(a, b) : nullptr;
    if (!title) return false;
    return g_pTitelSpec && g_pTitelSpec->HasTitle(title->id);
}

bool CheckSpellRequirement(std::int32_t spell, std::int32_t level) {
    if (spell == -1) return true;
    // Each spell level has a record of its own; the learned-spell lookup uses that record's id,
    // not the spell number passed in.
    const SpellTemplate* record = g_pDataTemplate ? g_pDataTemplate->GetSpellLevelTemplate(spell, level) : nullptr;
    return record && g_pSpellSpec && g_pSpellSpec->GetLearnedSpell(record->id) != nullptr;
}

bool CheckKindSpell(std::int32_t kind, std::int32_t spell) {
    // Just kind 5 with a non-zero spell is tested; other items pass.
    if (kind != 5 || spell == 0) return true;
    return g_pSpellSpec && g_pSpellSpec->GetLearnedSpell(spell) != nullptr;
}

bool IsProfessionGroup1(std::int32_t profession) { return profession >= 1 && profession <= 3; }

bool IsTrumpKind(std::int32_t kind, std::int32_t equipKind) { return kind == 11 || (kind == 20 && equipKind == 11); }

namespace {

using Alt = DlgItemAlteration;

// The panel place for a bag item on the current tab, 0 when the tab takes no such item (-1: the upgrade
// tab's refusal message was shown).
int TakePlace(const DlgItemAlteration& dlg, const ItemInstanceRecord& item, bool notify) {
    const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(item.templateId) : nullptr;
    if (!t) return 0;
    switch (dlg.GetTab()) {
        case 1: return Alt::kDrill;
        case 2: return t->kind == 9 ? Alt::kInlayStone : Alt::kInlayEquipment;
        case 3:
            // The upgrade tab sorts by item kind into equipment, first and second material.
            // Another kind is refused with -1, and the message appears only when notify is set, so
            // a mere query stays silent.
            if (t->kind == 1) return Alt::kUpgradeEquipment;
            if (t->kind == 34) return Alt::kUpgradeMaterial;
            if (t->kind == 61) return Alt::kUpgradeSecondMaterial;
            if (notify && g_pDlgSystemPrompt)
                g_pDlgSystemPrompt->AddMessage(GetHUDString("IDS_DLG_ITEMALTERATION_UP_CANNOT_UPGRADE"), -1);
            return -1;
        case 4: return t->kind == 55 ? Alt::kTakeOffTool : Alt::kTakeOffEquipment;
        case 5: return t->kind == 56 ? Alt::kStoneMakeSpecial : Alt::kStoneMakeStone;
        // The first item goes to the first place and the next to the second, so the answer depends
        // on what the panel holds now.
        case 6: return dlg.HasInheritFirst() ? Alt::kInheritSecond : Alt::kInheritFirst;
        default: return 0;
    }
}

// A drop names its target, so the place follows from the slot's container number and not from the
// tab or item kind. An unlisted container gives 0, which AlterationDrop refuses.
int DropPlace(std::int32_t slotContainer) {
    switch (slotContainer) {
        case 28: return Alt::kDrill;
        case 29: return Alt::kInlayEquipment;
        case 30: return Alt::kInlayStone;
        case 31: return Alt::kUpgradeEquipment;
        case 32: return Alt::kUpgradeMaterial;
        case 33: return Alt::kUpgradeSecondMaterial;
        case 43: return Alt::kTakeOffEquipment;
        case 44: return Alt::kTakeOffTool;
        case 45: return Alt::kStoneMakeStone;
        case 46: return Alt::kStoneMakeSpecial;
        case 49: return Alt::kInheritFirst;
        default: return 0;
    }
}

// The panel's test for the place; with notify the upgrade panel's reason for a refusal is shown: the
// equipment's text in red in the middle of the screen, the material's error through the error table.
bool PanelAccepts(int place, const ItemInstanceRecord& item, bool notify) {
    // The panel pointer is used without a test; both callers check it first. The check runs with
    // or without notify, so a query and a real take ask the same question.
    const DlgItemAlteration::Answer answer = g_pDlgItemAlteration->Check(place, item);
    if (notify && place == Alt::kUpgradeEquipment && !answer.textKey.empty() && g_pDlgMiddlePrompt)
        g_pDlgMiddlePrompt->AddRollingMessage(GetHUDString(answer.textKey.c_str()), kRed);
    if (notify && place == Alt::kUpgradeMaterial && answer.errorId != 0)
        PromptService_Instance().ShowErrorMessage(answer.errorId);
    return answer.accepted;
}

int AlterationTake(const ItemInstanceRecord* item, bool take) {
    if (!item || !g_pDlgItemAlteration) return 0;
    const int place = TakePlace(*g_pDlgItemAlteration, *item, take);
    // Covers both refusals of TakePlace, 0 and -1.
    if (place <= 0 || !PanelAccepts(place, *item, take)) return 0;
    // Only here does the item enter the panel; with take false the function has answered without a
    // message or a change.
    if (take) g_pDlgItemAlteration->Take(place, *item);
    return 1;
}

int AlterationDrop(std::int32_t slotContainer, std::int32_t sourceSlot, std::int32_t targetSlot, bool take) {
    const ItemInstanceRecord* item = g_pItemDAO ? g_pItemDAO->GetItem(kBag, sourceSlot) : nullptr;
    const int place = DropPlace(slotContainer);
    if (!item || place == 0 || !g_pDlgItemAlteration) return 0;
    // The two stone-making containers skip PanelAccepts: a query answers 1 as soon as the bag slot
    // holds a record, and a drop goes straight to Take.
    if (slotContainer == 45 || slotContainer == 46) {
        if (!take) return 1;
    } else if (!PanelAccepts(place, *item, take)) {
        // The second upgrade material's slot says why it refuses.
        if (take && slotContainer == 33) PromptService_Instance().ShowErrorMessage(13432);
        return 0;
    }
    // The target slot is passed on so the panel knows which slot was dropped on; AlterationTake
    // has none to give.
    if (take) g_pDlgItemAlteration->Take(place, *item, targetSlot);
    return 1;
}

} // namespace

int AlterationTakeItem(const ItemInstanceRecord* item) { return AlterationTake(item, true); }
int AlterationCanTakeItem(const ItemInstanceRecord* item) { return AlterationTake(item, false); }
int AlterationDropItem(std::int32_t slotContainer, std::int32_t sourceSlot, std::int32_t targetSlot) {
    return AlterationDrop(slotContainer, sourceSlot, targetSlot, true);
}
int AlterationCanDropItem(std::int32_t slotContainer, std::int32_t sourceSlot, std::int32_t targetSlot) {
    return AlterationDrop(slotContainer, sourceSlot, targetSlot, false);
}
