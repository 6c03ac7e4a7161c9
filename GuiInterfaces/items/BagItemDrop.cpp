/*
 * Decides where a dragged bag item may go and carries out the drop. BagSlotDragOver answers
 * through the Accept flag whether the target takes the drag. BagSlotDrop finds the carried item
 * again, serves a few special windows first, then routes a plain drag by the target slot's
 * container number and the cursor modes by their drag kind. Questions to the player run frames in
 * which the bag may change, so functions that go on after one keep a HeldItem across it and look
 * the record up again. What became of a drop goes back in the kHandled flag.
 */
#include "GuiInterfaces/items/BagItemDrop.h"

#include "GuiInterfaces/trade/DlgBusiness.h"
#include "GuiInterfaces/gang/PnlGangStorage_.h"
#include "GuiInterfaces/items/DlgItemSplit.h"
#include "GuiInterfaces/mail/PnlMailSend.h"
#include "GuiInterfaces/partner/PnlFellowRefining.h"
#include "GuiInterfaces/screens/DlgMiddlePrompt.h"
#include "GuiInterfaces/trade/DlgNpcShop.h"
#include "GuiInterfaces/trade/DlgP2PTrade.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/items/DlgRandomResult.h"
#include "GuiInterfaces/trade/DlgSaleAgent.h"
#include "GuiInterfaces/trade/DlgStallHost.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotDragData.h"
#include "GuiInterfaces/trumps/HUDTrumpCard.h"
#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/TrumpRecord.h"
#include "game/items/HeldItem.h"
#include "game/common/SharedRequests.h"
#include "GuiInterfaces/items/BagItemUse.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "GuiInterfaces/trumps/PutSlotTrumpIntoCard.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "shell/CursorMgr.h"
#include "shell/PromptService.h"

namespace bagitems {

bool IsPlayerDead(bool notify) {
    const PlayerRecord* local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    // Without a local player record the answer is false, so the caller goes on as for a living
    // player.
    const bool dead = local && local->IsDead();
    if (dead && notify) PromptService_Instance().ShowErrorMessage(12000);
    return dead;
}

// Called ahead of the consent boxes, so that the player answers them with the ordinary cursor and
// without the dragged icon.
void ReleaseCursor() {
    CHUDInput_Instance().HideDragIcon();
    CursorMgr& cursor = CursorMgr_Instance();
    cursor.Unlock();
    cursor.SetDefaultCursor();
}

void SystemText(const std::wstring& text) {
    if (g_pDlgSystemPrompt) g_pDlgSystemPrompt->AddMessage(text, -1);
}

void SystemMessage(const char* key) { SystemText(GetHUDString(key)); }

void MiddleMessage(const std::wstring& text, std::int32_t colour) {
    if (g_pDlgMiddlePrompt) g_pDlgMiddlePrompt->AddRollingMessage(text, colour);
}

bool IsOpen(const CHUDWindow* window) { return window && window->IsVisible(); }

bool IsTradeOpen() { return IsOpen(g_pDlgP2PTrade); }

const ItemInstanceRecord* BagItem(std::int32_t index) {
    const ItemInstanceRecord* item = g_pItemDAO ? g_pItemDAO->GetItem(CItemDAO::kBag, index) : nullptr;
    // A record with template id 0 counts as an empty bag slot, so callers need to test for null
    // only.
    return item && item->templateId != 0 ? item : nullptr;
}

void SaleAgentDrop(std::int32_t bagIndex) {
    const ItemInstanceRecord* item = BagItem(bagIndex);
    if (!item || !g_pDlgSaleAgent) return;
    const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(item->templateId) : nullptr;
    // The first refusal that applies wins: an item both bound and time-limited gets just the bind
    // text. A missing template is refused like goods that may not be consigned.
    if (item->IsBound()) {
        MiddleMessage(GetHUDString("IDS_DLG_SALEAGENT_DROPREJECT_BIND"), static_cast<std::int32_t>(0xffff0000));
    } else if (item->IsTimeLimited()) {
        SystemMessage("IDS_DLG_SALEAGENT_DROPREJECT_TIME");
    } else if (!t || !t->consignable) {
        SystemMessage("IDS_DLG_SALEAGENT_DROPREJECT_FORBID_CLASS");
    } else {
        g_pDlgSaleAgent->PutSaleItem(*item, bagIndex);
    }
}

void ItemSplitDrop(std::int32_t bagIndex) {
    if (g_pDlgItemSplit) g_pDlgItemSplit->SplitPlaceItem(bagIndex);
}

} // namespace bagitems

namespace {

using namespace bagitems;

constexpr std::int32_t kRed = static_cast<std::int32_t>(0xffff0000);
constexpr const char* kPreviewName = "DlgProperty_PanelEquipment_MpicPreview";
constexpr int kTrumpCardType = 50;
constexpr int kOkCancel = CHUDMessageBox::kOK | CHUDMessageBox::kCancel;
constexpr int kYesNo = CHUDMessageBox::kYes | CHUDMessageBox::kNo;

const ItemTemplate* TemplateOf(const ItemInstanceRecord* item) {
    return item && g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(item->templateId) : nullptr;
}

const TrumpRecord* TrumpOf(const ItemInstanceRecord* item) {
    // The trump is found by the item's guid, not by its slot, so the look-up does not depend on
    // where the item lies.
    return item && g_pTrumpSpec ? g_pTrumpSpec->GetTrump(item->guid) : nullptr;
}

std::int32_t PlayerLevel() {
    const PlayerRecord* local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    // Level 0 without a player, so TrumpTooHigh then refuses a trump of any level above 0.
    return local ? local->Level() : 0;
}

std::wstring Text(const std::string& utf8) { return platform::Utf8ToWide(utf8); }

bool IsBusinessTarget(const CHUDWindow* target) {
    // The parent's name is compared, and the target's own only when it has no parent; a control
    // two levels below the dialog does not match.
    const CHUDWindow* owner = target->GetParent() ? target->GetParent() : target;
    return owner->GetWindowName() == "DlgBusiness";
}

bool IsRefiningTarget(const CHUDWindow* target) {
    bool on = false;
    // The property must both exist and be true; a window without it is no refining target.
    return target->GetPropDynamic().GetBool("IsRefiningRurance", on) && on;
}

void SetHandled(CHUDDragArgs* args, bool handled) { args->SetResultFlag(kHandled, handled); }

// The bind-on-use question; true when the item may go on. The question runs frames: the caller finds
// the item again afterwards.
bool ConfirmBind(const ItemInstanceRecord* item) {
    const ItemTemplate* t = TemplateOf(item);
    if (!item || !t) return false;
    // Only an unbound item whose bindKind is 1 is asked about; the others go on at once, with the
    // cursor left as it is.
    if (item->IsBound() || t->bindKind != 1) return true;
    ReleaseCursor();
    return HUDAskConsent(GetHUDString("IDS_DLG_PACKAGE_BINDCONFIRM"), CHUDString(), kOkCancel);
}

bool TrumpTooHigh(const ItemInstanceRecord* item) {
    const TrumpRecord* trump = TrumpOf(item);
    // A level equal to the trump's is enough: a level 30 trump is refused at 29 and passes at 30.
    // The error is shown here, so callers just return. An item without a trump record passes.
    if (trump && PlayerLevel() < trump->level) {
        PromptService_Instance().ShowErrorMessage(14000);
        return true;
    }
    return false;
}

// Tests equipment slot 14, whatever slot the item was dropped on.
bool FellowSlotTaken() { return g_pItemDAO && g_pItemDAO->GetItem(CItemDAO::kEquipment, 14) != nullptr; }

// The partner question: the bag slot is greyed while it is open. True when the item may go on.
bool ConfirmFellowChange(std::int32_t bagIndex) {
    if (g_pDlgPackage) g_pDlgPackage->DisableSlot(bagIndex);
    ReleaseCursor();
    const bool ok = HUDAskConsent(GetHUDString("IDS_DLG_PACKAGE_CHANGEFELLOW_CONFIRM"), CHUDString(), kOkCancel);
    // Runs for either answer, so that a refusal does not leave the bag slot greyed.
    if (g_pDlgPackage) g_pDlgPackage->EnableSlot(bagIndex);
    return ok;
}

// Puts a bag item on the equipment slot it was dropped on. The bind question comes first, then the
// template's kind picks the request; a kind without a branch here gets error 14201.
void EquipOnto(std::int32_t bagIndex, std::int32_t equipSlot) {
    const HeldItem held(BagItem(bagIndex));
    if (!ConfirmBind(held.Find())) return;
    // The bag may have changed while the question was open: the same item or nothing.
    const ItemInstanceRecord* item = held.Find();
    const ItemTemplate* t = TemplateOf(item);
    if (!item || !t) return;
    // Works on the record found again after the question. An occupied equipment slot gets a move
    // request naming both slots; for a free one the item is used.
    const auto swapOrUse = [&] {
        if (g_pItemDAO && g_pItemDAO->GetItem(CItemDAO::kEquipment, equipSlot))
            RequestItemMove(CItemDAO::kBag, item->slot, CItemDAO::kEquipment, equipSlot, item->count);
        else
            UseItemRecord(item);
    };
    if (t->kind == 11) {
        if (TrumpTooHigh(item)) return;
        swapOrUse();
    } else if (t->kind == 1) {
        swapOrUse();
    } else if (t->kind >= 24 && t->kind <= 28) {
        // Kinds 24 to 28 go to equipment slot 18, whichever slot they were dropped on.
        MoveItemRecord(item, CItemDAO::kEquipment, 18);
    } else if (t->kind == 47) {
        if (FellowSlotTaken()) {
            if (!ConfirmFellowChange(item->slot)) return;
            // The partner question ran frames too, so the record is looked up once more and its
            // present slot goes into the request.
            item = held.Find();
            if (item) RequestItemMove(CItemDAO::kBag, item->slot, CItemDAO::kEquipment, equipSlot, item->count);
        } else {
            UseItemRecord(item);
        }
    } else {
        PromptService_Instance().ShowErrorMessage(14201);
    }
}

// Follows the kinds of EquipOnto but has no target slot: where EquipOnto would swap with a worn
// item, the item is used instead.
void EquipFromPreview(std::int32_t bagIndex) {
    const HeldItem held(BagItem(bagIndex));
    if (!ConfirmBind(held.Find())) return;
    const ItemInstanceRecord* item = held.Find();
    const ItemTemplate* t = TemplateOf(item);
    if (!item || !t) return;
    if (t->kind == 11 && TrumpTooHigh(item)) return;
    if (t->kind == 11 || t->kind == 1) {
        UseItemRecord(item);
    } else if (t->kind >= 24 && t->kind <= 28) {
        MoveItemRecord(item, CItemDAO::kEquipment, 18);
    } else if (t->kind == 47) {
        // The question is asked only when slot 14 is taken; with a free slot the item goes
        // straight to its use.
        if (FellowSlotTaken() && !ConfirmFellowChange(item->slot)) return;
        UseItemRecord(held.Find());
    } else {
        PromptService_Instance().ShowErrorMessage(14201);
    }
}

void Discard(std::int32_t bagIndex) {
    const ItemInstanceRecord* item = BagItem(bagIndex);
    const ItemTemplate* t = TemplateOf(item);
    if (!item) return;
    ReleaseCursor();
    // Needs the template only to choose the question's text; an item without one can still be
    // discarded and gets the general question.
    const bool trump = t && IsTrumpKind(t->kind, t->subKind);
    // Held before the question opens, as the record pointer may not outlive the frames the box
    // runs.
    const HeldItem held(item);
    if (!HUDAskConsent(GetHUDString(trump ? "IDS_DISCARD_TRUMP_CONFIRM" : "IDS_DISCARD_YESNO"), CHUDString(), kYesNo))
        return;
    // The question ran frames in which the bag may have been sent again: only the stack the player was
    // asked about is thrown away, and only while it holds what it held then.
    item = held.FindWhole();
    if (!item) return;
    // While a trade is open the drop goes out through SendItemDrop instead of RequestItemDrop; a
    // move within the bag makes the same choice.
    if (IsTradeOpen())
        SendItemDrop(CItemDAO::kBag, item->slot, item->count);
    else
        RequestItemDrop(CItemDAO::kBag, item->slot, item->count);
}

// These containers have no case of their own in RoutePlainDrop and are the ones that reach its
// default branch.
bool IsAlterationContainer(std::int32_t c) { return (c >= 28 && c <= 33) || (c >= 43 && c <= 46) || c == 49; }

// A plain drag (kind 101) of the carried bag item by the target's container (-1: dropped outside the HUD).
// The source slot holds that item: FindCarriedItem checked it.
void RoutePlainDrop(CHUDDragArgs* args, HUDSlot* source, const ItemInstanceRecord* item, std::int32_t container,
                    std::int32_t target) {
    const std::int32_t src = item->slot;
    // A locked item can still be worn, moved within the bag, stored and put on a shortcut slot
    // (containers 1, 2, 4 and 7). The other targets, discarding included, are checked for the
    // lock.
    const bool lockChecked = !(container == 1 || container == 2 || container == 4 || container == 7);
    // A new container needs an entry here as well as a case below; without it the drop is reported
    // as not handled before the switch is reached.
    const bool known = container == -1 || container == 1 || container == 2 || container == 4 || container == 5 ||
                       container == 7 || container == 10 || container == 19 || container == 21 ||
                       container == 27 || IsAlterationContainer(container) || container == 34 ||
                       container == 35 || container == 36 || container == 39 || container == 47;
    if (!known) {
        SetHandled(args, false);
        return;
    }
    if (lockChecked && !CheckItemNotLocked(item)) {
        // The refused drop still counts as handled, since the target was a known one.
        SetHandled(args, true);
        return;
    }
    switch (container) {
        case -1: Discard(src); break;
        case 1: EquipOnto(src, target); break;
        case 2:
            if (IsTradeOpen())
                SendItemMove(CItemDAO::kBag, src, CItemDAO::kBag, target, item->count);
            else
                MoveItemRecord(item, CItemDAO::kBag, target);
            break;
        case 4: MoveItemRecord(item, CItemDAO::kStorage, target); break;
        case 5:
            // A bound item stays in the bag: it gets a text and no move into the trade.
            if (item->IsBound())
                SystemMessage("IDS_DLG_P2PTRADE_BINDITEM");
            else
                MoveItemToTrade(item, target);
            break;
        case 7: {
            const ItemTemplate* t = TemplateOf(item);
            // The shortcut flag belongs to the item kind, not to the single template; an item
            // whose kind has no record is refused with error 16650.
            const ItemKindTemplate* kind = t && g_pDataTemplate ? g_pDataTemplate->GetItemKindTemplate(t->kind) : nullptr;
            if (kind && kind->shortcut)
                RequestExchangeSpellSlots(CItemDAO::kBag, src, 7, target);
            else
                PromptService_Instance().ShowErrorMessage(16650);
            break;
        }
        case 10:
            // Container 10 serves two windows. The NPC shop is asked first, so it gets the item
            // when both are open; with neither open nothing is sold.
            if (IsOpen(g_pDlgNpcShop)) {
                CHUDInput_Instance().HideDragIcon();
                CursorMgr_Instance().Unlock();
                SellBagItem(source);
            } else if (IsOpen(g_pDlgBusiness)) {
                CHUDInput_Instance().HideDragIcon();
                CursorMgr_Instance().Unlock();
                g_pDlgBusiness->SellItem(src);
            }
            break;
        case 19:
            if (IsOpen(g_pDlgStallHost)) {
                ReleaseCursor();
                g_pDlgStallHost->PutItem(source, target);
            }
            break;
        case 21:
            if (g_pPnlGangStorage) g_pPnlGangStorage->DepositFromBag(source, dynamic_cast<HUDSlot*>(args->target));
            break;
        case 27: SaleAgentDrop(src); break;
        case 34:
        case 35: break;
        case 36:
            if (g_pPnlMailSend) g_pPnlMailSend->AddAttachment(src);
            break;
        case 39: ItemSplitDrop(src); break;
        case 47:
            // The potion slots of the auto-battle page take the bag record itself.
            ReleaseCursor();
            if (g_pDlgProperty) g_pDlgProperty->SetRecoverItem(item, target);
            break;
        default: DropItemIntoAlterationSlot(container, src, target); break;
    }
    // Reached from all the branches, so a drop that was refused or cancelled inside one is handled
    // too.
    SetHandled(args, true);
}

void AppraisalDrop(CHUDDragArgs* args, std::int32_t sourceIndex, const ItemInstanceRecord* target) {
    if (!target) return;
    // FindFreeSlot gives -1 for a full bag. The use is then not requested and a message box tells
    // the player why.
    if (g_pItemDAO && g_pItemDAO->FindFreeSlot(CItemDAO::kBag) == -1)
        HUDMessageBox(GetHUDString("IDS_JUDGE_LACKSPACE"), CHUDString(), CHUDMessageBox::kOK);
    else
        RequestUseItem(CItemDAO::kBag, sourceIndex, CItemDAO::kBag, target->slot);
    SetHandled(args, true);
}

// Sends the use of the held bag item on the held target, both found again after a question; false when
// either is gone.
bool UseHeldOnHeld(const HeldItem& source, const HeldItem& target) {
    const ItemInstanceRecord* item = source.Find();
    const ItemInstanceRecord* onto = target.Find();
    if (!item || !onto) return false;
    // Slots and container come from the records just found, not from the drop, because either item
    // may have moved during the question.
    RequestUseItem(CItemDAO::kBag, item->slot, onto->container, onto->slot);
    return true;
}

void TrumpExpDrop(CHUDDragArgs* args, std::int32_t sourceIndex, std::int32_t container, std::int32_t slot) {
    const ItemInstanceRecord* source = BagItem(sourceIndex);
    const ItemInstanceRecord* target = g_pItemDAO ? g_pItemDAO->GetItem(container, slot) : nullptr;
    if (!source || !target) return;
    // Only a bound source on an unbound target raises the warning; the other three pairings are
    // requested at once.
    if (source->IsBound() && !target->IsBound()) {
        // Both items are held before the box opens; after it the raw pointers above are no longer
        // used.
        const HeldItem heldSource(source), heldTarget(target);
        CursorMgr& cursor = CursorMgr_Instance();
        cursor.Unlock();
        cursor.SetDefaultCursor();
        if (!HUDAskConsent(GetHUDString("IDS_TRUMP_ADD_EXP_WARNING"), CHUDString(), kOkCancel)) return;
        // The flag is set only when the request went out; if one of the items is gone, it stays as
        // it was.
        if (UseHeldOnHeld(heldSource, heldTarget)) SetHandled(args, true);
        return;
    }
    RequestUseItem(CItemDAO::kBag, sourceIndex, container, slot);
    SetHandled(args, true);
}

// Uses a mixing item on a trump. The trump's present count must lie in the range of the item's
// template, and a result above the maximum is put to the player first.
void TrumpMixDrop(CHUDDragArgs* args, std::int32_t sourceIndex, std::int32_t container, std::int32_t slot) {
    const ItemTemplate* t = TemplateOf(BagItem(sourceIndex));
    const ItemInstanceRecord* target = g_pItemDAO ? g_pItemDAO->GetItem(container, slot) : nullptr;
    const TrumpRecord* trump = TrumpOf(target);
    if (!t || !trump) return;
    const TrumpTemplate* trumpTemplate = trump->GetTemplate();
    // Added in 64 bits, so two large counts cannot overflow the sum.
    const std::int64_t current = static_cast<std::int64_t>(trump->composeCount) + trump->composeLeft;
    // The lower bound is included, the upper is not: with mixMin 3 and mixMax 10 the counts 3 to 9
    // pass, 2 and 10 are refused. A trump whose template has cardRole 2 is refused at any count.
    if ((trumpTemplate && trumpTemplate->cardRole == 2) || current < t->mixMin || current >= t->mixMax) {
        HUDMessageBox(GetHUDString("IDS_TRUMP_MIXCOUNT_NOTSATISFYCONDITION"), CHUDString(), CHUDMessageBox::kOK);
        return;
    }
    const std::int64_t over = current + t->mixAdd - t->mixMax;
    // With mixMax 10 and a count of 8, a mixAdd of 5 gives 3 over and the question names that 3; a
    // mixAdd of 2 gives 0 and goes out without a question.
    if (over >= 1) {
        const HeldItem heldSource(BagItem(sourceIndex)), heldTarget(target);
        const std::wstring text =
            platform::FormatWide(GetHUDString("IDS_TRUMP_MIXCOUNT_COUNTOVERFLOW"), static_cast<std::int32_t>(over));
        if (!HUDAskConsent(text, CHUDString(), kYesNo)) return;
        if (UseHeldOnHeld(heldSource, heldTarget)) SetHandled(args, true);
        return;
    }
    RequestUseItem(CItemDAO::kBag, sourceIndex, container, slot);
    SetHandled(args, true);
}

// Adds a bonus to a piece of equipment by the rule that the carried item's template names. The
// checks run from the target's kind to its level, and the first that fails ends the drop; only
// then is the player asked.
void MagicItemDrop(CHUDDragArgs* args, std::int32_t sourceIndex, std::int32_t container, std::int32_t slot) {
    const ItemInstanceRecord* source = BagItem(sourceIndex);
    const ItemInstanceRecord* target = g_pItemDAO ? g_pItemDAO->GetItem(container, slot) : nullptr;
    const ItemTemplate* magic = TemplateOf(source);
    const ItemTemplate* equip = TemplateOf(target);
    if (!magic || !equip || !g_pDataTemplate) return;
    const AlterationRule* rule = g_pDataTemplate->GetItemUpgradeTemplate(magic->magicItemRule);
    if (!rule || equip->kind != 1) return;
    if (target->IsTimeLimited()) {
        SystemMessage("IDS_DLG_PACKAGE_MAGICITEM_INVALID");
        return;
    }
    // Equipment lying in another container, such as the storage, is turned away with the text
    // about the bag.
    if (container != CItemDAO::kEquipment && container != CItemDAO::kBag) {
        SystemMessage("IDS_DLG_PACKAGE_MAGICITEM_PLACETOPACKAGE");
        return;
    }
    // Each subKind has one bit in the mask. With a mask of 40 (bits 3 and 5), subKind 5 gives 40
    // >> 5 = 1 and passes, while subKind 4 gives 2, whose lowest bit is 0, and is refused. The
    // range test comes first because shifting a 32-bit value by a negative count or by 32 and more
    // is undefined.
    if (equip->subKind < 0 || equip->subKind > 31 || !(static_cast<std::uint32_t>(rule->equipKindMask) >> equip->subKind & 1)) {
        MiddleMessage(GetHUDString("IDS_DLG_PACKAGE_MAGICITEM_CANNOT"), kRed);
        return;
    }
    if (equip->levelMin < rule->minLevel) {
        MiddleMessage(platform::FormatWide(GetHUDString("IDS_DLG_PACKAGE_MAGICITEM_LEVELLIMIT_MIN"), rule->minLevel),
                      kRed);
        return;
    }
    // A maxLevel of -1 means no upper limit. Both limits are included: with 20 and 40, equipment
    // of level 20 or 40 passes, 19 and 41 are refused.
    if (rule->maxLevel != -1 && equip->levelMin > rule->maxLevel) {
        SystemText(platform::FormatWide(GetHUDString("IDS_DLG_PACKAGE_MAGICITEM_LEVELLIMIT_MAX"), rule->maxLevel));
        return;
    }
    const ItemBonusRecord* bonus = g_pDataTemplate->GetItemBonusTemplate(rule->bonusId);
    if (!bonus) return;
    // A target that already carries a bonus gets the replace question instead of the add question.
    const char* key = target->bonusId != 0 ? "IDS_DLG_PACKAGE_MAGICITEM_REPLACE_PROMPT" : "IDS_DLG_PACKAGE_MAGICITEM_ADD_PROMPT";
    const std::wstring prompt =
        platform::FormatWide(GetHUDString(key), Text(equip->name), Text(bonus->name), Text(magic->name));
    const HeldItem heldSource(source), heldTarget(target);
    ReleaseCursor();
    // The second call runs only after a yes. A refusal and an item that vanished during the
    // question end in the same cancel text.
    if (HUDAskConsent(prompt, CHUDString(), kOkCancel) && UseHeldOnHeld(heldSource, heldTarget)) {
        SetHandled(args, true);
    } else {
        SystemMessage("IDS_DLG_PACKAGE_MAGICITEM_CANCEL");
    }
}

// Uses a stone on equipment that is worn or in the bag. Refused targets get error numbers, and the
// flag is set only once the request is out.
void RandomEquipDrop(CHUDDragArgs* args, std::int32_t sourceIndex, std::int32_t container, std::int32_t slot) {
    const ItemInstanceRecord* source = BagItem(sourceIndex);
    const ItemInstanceRecord* target = g_pItemDAO ? g_pItemDAO->GetItem(container, slot) : nullptr;
    const ItemTemplate* stone = TemplateOf(source);
    const ItemTemplate* equip = TemplateOf(target);
    if (!stone || !equip) return;
    PromptService& prompts = PromptService_Instance();
    if (equip->kind != 1 || target->IsTimeLimited()) {
        prompts.ShowErrorMessage(19452);
        return;
    }
    if (container != CItemDAO::kEquipment && container != CItemDAO::kBag) {
        prompts.ShowErrorMessage(19454);
        return;
    }
    // A randomStrength of 0 or below marks equipment the stone does not work on.
    if (!(equip->randomStrength > 0)) {
        prompts.ShowErrorMessage(19453);
        return;
    }
    const std::wstring prompt =
        platform::FormatWide(GetHUDString("IDS_HINT_RAND_EQUIP_PROMPT"), Text(equip->name), Text(stone->name));
    const HeldItem heldSource(source), heldTarget(target);
    ReleaseCursor();
    const bool ok = HUDAskConsent(prompt, CHUDString(), kOkCancel);
    // The question ran frames: the stone and the equipment asked about, wherever they are now, or nothing.
    source = heldSource.Find();
    target = heldTarget.Find();
    // One error covers both a refusal and an item that is gone, so the pointers below are valid.
    if (!ok || !source || !target) {
        prompts.ShowErrorMessage(19451);
        return;
    }
    // Has to come before the request, while the record still shows the equipment as it was.
    if (g_pDlgRandomResult) g_pDlgRandomResult->SetBeforeCopy(target);
    RequestUseItem(CItemDAO::kBag, source->slot, target->container, target->slot);
    SetHandled(args, true);
}

// Container 1 is absent because BagSlotDragOver settles it earlier, with the check for a dead
// player. Apart from that and the drop outside the HUD, the numbers are those RoutePlainDrop
// knows; a new container has to be added in both places.
bool DragAcceptsContainer(std::int32_t c) {
    switch (c) {
        case 2: case 4: case 5: case 7: case 10: case 19: case 21: case 39: case 43: case 44:
        case 45: case 46: case 47: case 49:
            return true;
        default:
            return c >= 27 && c <= 36;
    }
}

} // namespace

void BagSlotDragOver(CHUDDragArgs* args) {
    if (!args) return;
    // Starts from a refusal, so that each early return below leaves the drag not accepted.
    args->SetResultFlag(HUDDragResult::Accept, false);
    auto* source = dynamic_cast<HUDSlot*>(args->source);
    CHUDWindow* target = args->target;
    // Hovering over the source slot itself is refused without an error text.
    if (!args->data || target == args->source) return;
    PromptService& prompts = PromptService_Instance();
    if (!target) {
        // No target means a discard outside the HUD: a dead player may not do it, and items of
        // kind 45 are refused with error 172.
        if (IsPlayerDead(true)) return;
        const ItemTemplate* t = source ? TemplateOf(BagItem(source->slotIndex)) : nullptr;
        if (t && t->kind == 45) {
            prompts.ShowErrorMessage(172);
            return;
        }
        args->SetResultFlag(HUDDragResult::Accept, true);
        return;
    }
    // Tested before the cast to a slot, since these targets are accepted whether they are slots or
    // not. BagSlotDrop recognises the same four.
    if (target->GetWindowName() == kPreviewName || target->GetTypeID() == kTrumpCardType ||
        IsBusinessTarget(target) || IsRefiningTarget(target)) {
        args->SetResultFlag(HUDDragResult::Accept, true);
        return;
    }
    auto* slot = dynamic_cast<HUDSlot*>(target);
    if (!slot) {
        prompts.ShowErrorMessage(90);
        return;
    }
    if (!slot->IsSlotEnabled()) {
        prompts.ShowErrorMessage(90);
        // Error 90 is shown for any disabled slot; the item-on-item modes add a second text that
        // fits their kind.
        switch (args->data->GetDragType()) {
            case SlotDragKind::kAppraisal:
            case SlotDragKind::kTrumpExp:
            case SlotDragKind::kTrumpMix: SystemMessage("IDS_DLG_PACKAGE_NOMOVEITEM"); break;
            case SlotDragKind::kMagicItem:
                SystemMessage(slot->slotTag == 2 ? "IDS_DLG_PACKAGE_NOMOVEITEM" : "IDS_DLG_PACKAGE_MAGICITEM_CANNOT2");
                break;
            case SlotDragKind::kRandomEquip:
                if (slot->slotTag == 1 || slot->slotTag == 2)
                    SystemMessage("IDS_DLG_PACKAGE_NOMOVEITEM");
                else
                    prompts.ShowErrorMessage(19454);
                break;
            default: break;
        }
        return;
    }
    // Equipment slots take the drag only while the player is alive, the same condition as for a
    // discard.
    if (slot->slotTag == 1) {
        if (!IsPlayerDead(true)) args->SetResultFlag(HUDDragResult::Accept, true);
        return;
    }
    if (DragAcceptsContainer(slot->slotTag)) args->SetResultFlag(HUDDragResult::Accept, true);
}

// The order matters: the carried item is verified first, then come the special windows, then the
// plain drag, and last the item-on-item modes, which need a living player and a slot as target.
void BagSlotDrop(CHUDDragArgs* args) {
    if (!args || !args->data) return;
    auto* source = dynamic_cast<HUDSlot*>(args->source);
    if (!source) return;
    CHUDWindow* target = args->target;
    const int kind = args->data->GetDragType();
    // A range test, so it relies on the order of the SlotDragKind values: a new kind has to lie
    // between these two to get through.
    if (kind < SlotDragKind::kSlot || kind > SlotDragKind::kRandomEquip) {
        SetHandled(args, false);
        return;
    }
    // The drag ran frames since the item was picked up (or used, for the cursor modes), in which the bag
    // may have been sent again: the drop works on the item carried, still in its bag slot, or on nothing.
    const ItemInstanceRecord* item = FindCarriedItem(args->data, "bag drop");
    // An item found in another container, for instance worn in the meantime, counts as gone,
    // because the handlers below look it up in the bag.
    if (item && item->container != CItemDAO::kBag) item = nullptr;
    if (!item) {
        ReleaseCursor();
        SetHandled(args, false);
        return;
    }
    // Taken from the record found, not from the source slot; the handlers pass it to BagItem to
    // get the record again.
    const std::int32_t sourceIndex = item->slot;

    // The special windows are tested before the drag kind, so they treat a cursor-mode drag like a
    // plain one.
    if (target && target->GetWindowName() == kPreviewName) {
        EquipFromPreview(sourceIndex);
        return;
    }
    if (target && target->GetTypeID() == kTrumpCardType) {
        PutSlotTrumpIntoCard(source, dynamic_cast<HUDTrumpCard*>(target));
        return;
    }
    if (target && IsBusinessTarget(target)) {
        CHUDInput_Instance().HideDragIcon();
        CursorMgr_Instance().Unlock();
        // The lock is checked here because this path does not go through RoutePlainDrop, which
        // does it for the other sales.
        if (CheckItemNotLocked(item) && g_pDlgBusiness) g_pDlgBusiness->SellItem(sourceIndex);
        return;
    }
    if (target && IsRefiningTarget(target)) {
        if (CheckItemNotLocked(item) && g_pPnlFellowRefining) g_pPnlFellowRefining->DropBagItem(sourceIndex, target);
        return;
    }

    // Null both without a target and over a window that is no slot; the plain drag tells them
    // apart, as the first is a discard and the second is not handled.
    auto* slot = dynamic_cast<HUDSlot*>(target);
    if (kind == SlotDragKind::kSlot) {
        if (!target)
            RoutePlainDrop(args, source, item, -1, -1);
        else if (slot)
            RoutePlainDrop(args, source, item, slot->slotTag, slot->slotIndex);
        else
            SetHandled(args, false);
        return;
    }
    if (IsPlayerDead(true) || !slot) return;
    const std::int32_t container = slot->slotTag;
    const ItemInstanceRecord* targetItem = g_pItemDAO ? g_pItemDAO->GetItem(container, slot->slotIndex) : nullptr;
    // For mixing the lock of the carried item counts, for the other modes that of the item it is
    // used on.
    if (kind == SlotDragKind::kTrumpMix ? !CheckItemNotLocked(item) : !CheckItemNotLocked(targetItem)) return;
    switch (kind) {
        case SlotDragKind::kAppraisal: AppraisalDrop(args, sourceIndex, targetItem); break;
        case SlotDragKind::kTrumpExp: TrumpExpDrop(args, sourceIndex, container, slot->slotIndex); break;
        case SlotDragKind::kTrumpMix: TrumpMixDrop(args, sourceIndex, container, slot->slotIndex); break;
        case SlotDragKind::kMagicItem: MagicItemDrop(args, sourceIndex, container, slot->slotIndex); break;
        case SlotDragKind::kRandomEquip: RandomEquipDrop(args, sourceIndex, container, slot->slotIndex); break;
        default: break;
    }
}
