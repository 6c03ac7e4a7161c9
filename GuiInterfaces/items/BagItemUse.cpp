/*
 * Turns a right-click on a bag slot into an action. The click goes first to whichever trading,
 * storage or similar window is open, in a fixed order of priority, and only when none takes it is
 * the item itself used. Use is decided by the template's kind: some items are sent off at once,
 * some ask a question first, and some start a cursor mode whose next click picks the target.
 * Questions and cursor modes run inside the call while the game goes on, so an item record
 * obtained before one must be found again by key afterwards. Selling to the shop follows the same
 * rule.
 */
#include "GuiInterfaces/items/BagItemUse.h"

#include <string>

#include "GuiInterfaces/chat/DlgBugleInput.h"
#include "GuiInterfaces/trade/DlgBusiness.h"
#include "GuiInterfaces/trade/DlgBusiness_Buy.h"
#include "GuiInterfaces/gang/DlgGangStorage.h"
#include "GuiInterfaces/gang/PnlGangStorage_.h"
#include "GuiInterfaces/items/DlgItemAlteration.h"
#include "GuiInterfaces/items/DlgItemSplit.h"
#include "GuiInterfaces/trade/DlgJudge.h"
#include "GuiInterfaces/mail/DlgMailBox.h"
#include "GuiInterfaces/mail/PnlMailSend.h"
#include "GuiInterfaces/trade/DlgNpcShop.h"
#include "GuiInterfaces/trade/DlgP2PTrade.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/trade/DlgSaleAgent.h"
#include "GuiInterfaces/trade/DlgStallHost.h"
#include "GuiInterfaces/items/DlgStorage.h"
#include "GuiInterfaces/activities/DlgTreasureBox.h"
#include "GuiInterfaces/guides/PnlVipCard.h"
#include "game/common/LocalPlayer.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "GuiInterfaces/trade/ShopBuyGuiProxy.h"
#include "game/slots/SlotDragData.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/CGameStatusManage.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "game/hints/HintText.h"
#include "game/items/HeldItem.h"
#include "GuiInterfaces/items/BagItemDrop.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "scene/PlayerMgr.h"
#include "shell/CursorMgr.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

namespace {

using namespace bagitems;

constexpr int kVipCardTypeAttr = 149;
constexpr int kOkCancel = CHUDMessageBox::kOK | CHUDMessageBox::kCancel;
constexpr int kYesNo = CHUDMessageBox::kYes | CHUDMessageBox::kNo;
constexpr std::uint32_t kMsgBeeOperation = 623; // INLMSG_C2S_BEE_OPERATION_REQUEST
// Only tested here, in CheckItemUsable; the two status bits below are set and cleared around their
// cursor modes.
constexpr std::uint32_t kChantingStatus = 8192;
constexpr std::uint32_t kAppraisingStatus = 128;
constexpr std::uint32_t kTrumpExpStatus = 1024;
constexpr int kRaceWeaponLimitAttr = 252;

// Gives null for a null item as well as for missing template data, so callers can pass an
// unchecked record and test only the result.
const ItemTemplate* TemplateOf(const ItemInstanceRecord* item) {
    return item && g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(item->templateId) : nullptr;
}

// A zero bit means the cursor mode has no status of its own, as with kinds 10, 53 and 68, and
// nothing is changed.
void SetLocalStatus(std::uint32_t bit, bool on) {
    if (!bit || !g_pGameStatusSpec || !g_pServerObjectMgr) return;
    g_pGameStatusSpec->SetObjectStatus(g_pServerObjectMgr->GetLocalPlayerId(), 0, bit, on);
}

// Runs one cursor mode: the item's bag slot is the drag source and the next click ends the drag. The
// data carries the item used, found again at that click. Whatever way the drag ends, the slot is enabled
// again, the status cleared and the cursor restored.
void RunCursorMode(HUDSlot* slot, CursorModeDragData& data, int cursorId, std::uint32_t status) {
    CursorMgr& cursor = CursorMgr_Instance();
    // Unlocked first: a locked manager ignores the change to the mode's cursor.
    cursor.Unlock();
    cursor.SetCursor(cursorId);
    cursor.Lock();
    SetLocalStatus(status, true);
    // The index is copied before the drag, so the slot enabled at the end is the same one that was
    // disabled here.
    const std::int32_t index = slot->slotIndex;
    if (g_pDlgPackage) g_pDlgPackage->DisableSlot(index);
    // The session keeps a pointer to the caller's local drag data. That works because the drag
    // runs to its end inside DoDragDrop; the data must not be used by anything that outlives this
    // call.
    CHUDDragArgs session(slot, &data);
    CHUDInput_Instance().DoDragDrop(&session);
    if (g_pDlgPackage) g_pDlgPackage->EnableSlot(index);
    SetLocalStatus(status, false);
    // Unlocking comes before the default cursor for the same reason as at the start: a locked
    // manager would keep the mode's cursor.
    cursor.Unlock();
    cursor.SetDefaultCursor();
}

// The body is a 16-bit value followed by the bag slot in 32 bits. Order and widths are part of the
// message format, so they can't change on this side alone.
void SendBeeOperation(std::int32_t bagSlot) {
    MessageWriterHolder message = NewGameMessage(6, kMsgBeeOperation);
    if (!message) return;
    message->PutBits(4, 16);
    message->PutBits(static_cast<std::uint32_t>(bagSlot), 32);
    SendToServer(message, 0);
}

// OK of the change-race box: the item is found again by its key.
void ChangeRaceConfirmed(const std::string& guid) {
    // The limit is read after the player has agreed, so it reflects the state at that moment. Any
    // non-zero value stops the change and shows the same text in the middle of the screen and as a
    // system message.
    const PlayerRecord* local = LocalPlayer();
    if (local && local->Attr(kRaceWeaponLimitAttr) != 0) {
        const std::wstring& text = GetHUDString("IDS_DLG_PACKAGE_CHANGERACE_WEAPON_LIMIT");
        MiddleMessage(text, static_cast<std::int32_t>(0xffff0000));
        SystemText(text);
        return;
    }
    if (g_pItemDAO) UseItemRecord(g_pItemDAO->FindItemByGuid(CItemDAO::kBag, guid));
}

// A VIP card over a running one: the player agrees to the new card replacing the current one.
bool AgreeVipCardOverlay(const ItemTemplate& card) {
    // True means the card may be used, not that a question was asked. With no days left on a
    // running card, or when either card's template is unknown, there is nothing to compare and the
    // use goes ahead unasked.
    const PlayerRecord* local = LocalPlayer();
    if (!local || !g_pDataTemplate || GetVipCardDaysLeft() == 0) return true;
    const VipCardTemplate* current = g_pDataTemplate->GetVipCardTemplate(local->Attr(kVipCardTypeAttr));
    const VipCardTemplate* next = g_pDataTemplate->GetVipCardTemplate(card.kindValue);
    if (!current || !next) return true;
    // The new card's name fills the first place in the text and the running card's name the
    // second.
    return HUDAskConsent(platform::FormatWide(GetHUDString("IDS_DLG_GUIDE_VIPCARD_OVERLAY"), hints::Wide(next->name),
                                              hints::Wide(current->name)),
                         CHUDString(), kOkCancel);
}

} // namespace

// Chanting blocks only items that have a chant time themselves; instant ones stay usable. The jump
// refusal for kind 29 is silent, while the chanting and death refusals tell the player why.
bool CheckItemUsable(const ItemInstanceRecord* item, const ItemTemplate* t) {
    if (!item || !t) return false;
    if (HasGameStatus(kChantingStatus) && t->chantTimeMs != 0) {
        PromptService_Instance().ShowErrorMessage(160);
        return false;
    }
    if (t->kind == 29 && PlayerMgr_Instance().IsJumping()) return false;
    return !IsPlayerDead(true);
}

bool IsRenameCardReady(const ItemInstanceRecord* item) {
    if (!item) return false;
    float total = 0, elapsed = 0;
    // A true result is taken as a cooldown still running. The two times are required outputs and
    // are not used.
    if (g_pItemDAO && g_pItemDAO->GetItemCooldown(total, elapsed, item->templateId)) {
        PromptService_Instance().ShowErrorMessage(14231);
        return false;
    }
    return true;
}

// Checks that hold for all kinds come first, then the question about binding, then the switch on
// the kind. The lock check is left to the cases that need it, so a new kind has to make its own.
void UseBagItem(HUDSlot* slot, const ItemInstanceRecord* item) {
    if (!slot || !item) return;
    const std::int32_t index = slot->slotIndex;
    const ItemTemplate* t = TemplateOf(item);
    if (!t || !CheckItemUsable(item, t)) return;
    // The questions below run frames in which the bag may be sent again: after each, the item is found
    // again by its key, and nothing is done when it is gone.
    const HeldItem held(item);
    // Asked only for an item that is still unbound and whose template has bind kind 1. Refusing
    // ends the use before anything is sent.
    if (!item->IsBound() && t->bindKind == 1) {
        if (!HUDAskConsent(GetHUDString("IDS_DLG_PACKAGE_BINDCONFIRM"), CHUDString(), kOkCancel)) return;
        // What follows works on the clicked slot: the item must still lie in it.
        item = held.Find();
        // The template is fetched again along with the record, since the old record may be gone
        // after the question. An item moved from slot 5 to slot 8 meanwhile is found, but 8 is not
        // the clicked index 5, so the use stops.
        t = TemplateOf(item);
        if (!item || !t || item->slot != index) return;
    }
    PromptService& prompts = PromptService_Instance();
    switch (t->kind) {
        case 10: {
            if (!CheckItemNotLocked(item)) return;
            MiddleMessage(GetHUDString("IDS_DLG_PACKAGE_MAGICITEM_SEL"), -1);
            MagicItemDragData data(item);
            RunCursorMode(slot, data, 24, 0);
            return;
        }
        case 12:
            if (CheckItemNotLocked(item) && g_pDlgTreasureBox)
                g_pDlgTreasureBox->UseBox(index, g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(item->templateId)
                                                                 : nullptr);
            return;
        case 17: {
            // Appraising by cursor does not start while the judge window is open.
            if (IsOpen(g_pDlgJudge) || !CheckItemNotLocked(item)) return;
            IndexedSlotDragData data(index, SlotDragKind::kAppraisal, item);
            RunCursorMode(slot, data, 11, kAppraisingStatus);
            return;
        }
        case 18: {
            if (!CheckItemNotLocked(item)) return;
            if (g_pDlgPackage) g_pDlgPackage->DisableSlot(index);
            const bool yes = HUDAskConsent(
                platform::FormatWide(GetHUDString("IDS_DLG_PROPERTY_TALISMAN_DRAW_STORAGE_EXP"), t->kindValue),
                CHUDString(), kYesNo);
            // Error 171 appears only when the player agreed and the use then failed; answering no
            // is silent.
            if (yes && !UseItemRecord(held.Find())) prompts.ShowErrorMessage(171);
            if (g_pDlgPackage) g_pDlgPackage->EnableSlot(index);
            return;
        }
        case 19: {
            if (!CheckItemNotLocked(item)) return;
            TrumpExpDragData data(index, item);
            RunCursorMode(slot, data, 10, kTrumpExpStatus);
            return;
        }
        // These kinds are moved to equipment position 18 instead of being used.
        case 24: case 25: case 26: case 27: case 28:
            MoveItemRecord(item, CItemDAO::kEquipment, 18);
            return;
        case 44: {
            if (!CheckItemNotLocked(item)) return;
            // The question runs frames: the bag may change meanwhile, so the card is found again by its key.
            const std::string guid = item->guid;
            if (!AgreeVipCardOverlay(*t)) return;
            // The card is read from the clicked slot and its key compared, so a card that was
            // moved during the question is not used, even if it is still in the bag.
            const ItemInstanceRecord* card = BagItem(index);
            if (card && !guid.empty() && card->guid == guid) UseItemRecord(card);
            return;
        }
        case 45:
            if (CheckItemNotLocked(item)) SendBeeOperation(item->slot);
            return;
        case 47: {
            if (g_pDlgPackage) g_pDlgPackage->DisableSlot(index);
            // Consent is needed only when equipment position 14 is already occupied; with it
            // empty, this stays true and the item is used at once.
            bool ok = true;
            if (g_pItemDAO && g_pItemDAO->GetItem(CItemDAO::kEquipment, 14))
                ok = HUDAskConsent(GetHUDString("IDS_DLG_PACKAGE_CHANGEFELLOW_CONFIRM"), CHUDString(), kOkCancel);
            if (g_pDlgPackage) g_pDlgPackage->EnableSlot(index);
            if (ok) UseItemRecord(held.Find());
            return;
        }
        case 53: {
            if (!CheckItemNotLocked(item)) return;
            TrumpMixDragData data(index, item);
            RunCursorMode(slot, data, 10, 0);
            return;
        }
        case 54:
            if (CheckItemNotLocked(item) && g_pDlgBugleInput && item) g_pDlgBugleInput->SetItem(*item);
            return;
        case 59:
            // The last argument is 0 while auto battle is on and 1 otherwise, including when there
            // is no property window.
            if (CheckItemNotLocked(item) && g_pDlgNpcShop)
                g_pDlgNpcShop->RepairWithItem(item, g_pDlgProperty && g_pDlgProperty->IsAutoBattleOn() ? 0 : 1);
            return;
        case 66: {
            // The key is copied out before the question, because the record may no longer be valid
            // when the answer comes.
            const std::string guid = item->guid;
            if (HUDAskConsent(GetHUDString("IDS_DLG_PACKAGE_CHANGERACE_CONFIRM"), CHUDString(), kOkCancel))
                ChangeRaceConfirmed(guid);
            return;
        }
        case 68: {
            if (!CheckItemNotLocked(item)) return;
            // Shown as a prompt, not a refusal: the cursor mode starts right after it.
            prompts.ShowErrorMessage(19450);
            RandomEquipDragData data(item);
            RunCursorMode(slot, data, 33, 0);
            return;
        }
        case 70:
            // The cooldown is checked first, so the player is not asked to confirm a card that
            // can't be used yet.
            if (IsRenameCardReady(item) &&
                HUDAskConsent(GetHUDString("IDS_CHANGE_NAME_MSG_TITLE_2"), CHUDString(), kOkCancel))
                UseItemRecord(held.Find());
            return;
        default:
            UseItemRecord(item);
            return;
    }
}

void SellBagItem(HUDSlot* slot) {
    if (!slot) return;
    // Selling works only from the shop's tab 0; on another tab the player gets error 402 and
    // nothing is requested.
    if (g_pDlgNpcShop && !g_pDlgNpcShop->IsTabChecked(0)) {
        PromptService_Instance().ShowErrorMessage(402);
        return;
    }
    const std::int32_t index = slot->slotIndex;
    const ItemInstanceRecord* item = BagItem(index);
    const ItemTemplate* t = TemplateOf(item);
    if (!item || !t) return;
    // A price of zero or below marks an item the shop doesn't buy.
    if (t->sellPrice <= 0) {
        PromptService_Instance().ShowErrorMessage(382);
        return;
    }
    if (IsTrumpKind(t->kind, t->subKind)) {
        const std::string guid = item->guid;
        if (!HUDAskConsent(GetHUDString("IDS_SELL_TRUMP_CONFIRM"), CHUDString(), kOkCancel)) return;
        // After the question the item may lie in another slot, so the request uses the slot and
        // count of the record just found, not the clicked index.
        item = FindBagItemByGuid(guid);
        if (!item) return;
        RequestShop(2, CItemDAO::kBag, item->slot, item->count, false);
        return;
    }
    // No question was asked on this path, so the index and record read above still belong
    // together. The full count is sent, which sells the whole stack.
    RequestShop(2, CItemDAO::kBag, static_cast<std::uint16_t>(index), item->count, false);
}

// The first matching window takes the click even if it then refuses the item, so a locked or
// unsuitable item is never used by accident while such a window is open. The order of the branches
// therefore decides who wins when several are open.
void RouteBagItemRightClick(HUDSlot* slot, bool skipMail) {
    if (!slot || !slot->GetObject()) return;
    const std::int32_t index = slot->slotIndex;
    const ItemInstanceRecord* item = BagItem(index);
    if (!item) return;
    if (IsTradeOpen()) {
        if (!CheckItemNotLocked(item)) return;
        const int tradeSlot = g_pDlgP2PTrade->FindFreeSlot();
        // A full trade is reported before a bound item, so with both true only the first message
        // appears.
        if (tradeSlot < 0)
            SystemMessage("IDS_DLG_P2PTRADE_SLOTFULL");
        else if (item->IsBound())
            SystemMessage("IDS_DLG_P2PTRADE_BINDITEM");
        else
            MoveItemToTrade(item, tradeSlot);
    } else if (IsOpen(g_pDlgStorage)) {
        // With the storage full the search gives a negative slot, and the click does nothing at
        // all.
        const int free = g_pItemDAO ? g_pItemDAO->FindFreeSlot(CItemDAO::kStorage) : -1;
        if (free >= 0) MoveItemRecord(item, CItemDAO::kStorage, free);
    } else if (IsOpen(g_pDlgSaleAgent)) {
        if (CheckItemNotLocked(item) && g_pDlgSaleAgent->IsOwnGoodsVisible()) SaleAgentDrop(index);
    } else if (IsOpen(g_pDlgNpcShop) && !IsOpen(g_pShopBuyGuiProxy)) {
        if (CheckItemNotLocked(item)) SellBagItem(slot);
    } else if (IsOpen(g_pDlgBusiness) && !IsOpen(g_pDlgBusiness_Buy)) {
        if (CheckItemNotLocked(item)) g_pDlgBusiness->SellItem(index);
    } else if (IsOpen(g_pDlgItemAlteration)) {
        if (CheckItemNotLocked(item)) PutItemIntoAlterationPage(item);
    } else if (IsOpen(g_pDlgStallHost)) {
        if (CheckItemNotLocked(item)) g_pDlgStallHost->PutItem(slot, 0);
    } else if (!skipMail && IsOpen(g_pDlgMailBox) && g_pDlgMailBox->IsSendPanelVisible()) {
        if (CheckItemNotLocked(item)) g_pDlgMailBox->GetSendPanel()->AddAttachment(index);
    } else if (IsOpen(g_pDlgItemSplit)) {
        if (CheckItemNotLocked(item)) ItemSplitDrop(index);
    } else if (IsOpen(g_pDlgGangStorage) && g_pDlgGangStorage->IsStoragePageShown()) {
        // Without a deposit slot the click ends here silently, and the lock check is not made.
        HUDSlot* target = g_pPnlGangStorage ? g_pPnlGangStorage->FindDepositSlot() : nullptr;
        if (target && CheckItemNotLocked(item)) g_pPnlGangStorage->DepositFromBag(slot, target);
    } else {
        UseBagItem(slot, item);
    }
}

void BagSlotRightClick(CHUDEventArgs* args) {
    auto* slot = args ? dynamic_cast<HUDSlot*>(args->sender) : nullptr;
    if (!slot) return;
    RouteBagItemRightClick(slot, false);
    // The slot's object is read only after routing, which may have run questions or a whole drag;
    // if the slot is empty by now, the steps below are skipped.
    auto* object = dynamic_cast<ItemSlotObject*>(slot->GetObject());
    if (!object) return;
    const ItemInstanceRecord* shown = object->GetItem();
    // The record's template id is preferred, and the object's own id serves when it holds no
    // record.
    const std::int32_t templateId = shown ? shown->templateId : object->GetTemplateId();
    // Checked after the item has been routed, so auto battle stops as a result of the click and
    // does not hold it back.
    if (g_pDlgProperty && g_pDlgProperty->IsAutoBattleOn() && g_pDlgProperty->ItemUseStopsAutoBattle(templateId)) {
        g_pDlgProperty->SetAutoBattle(false);
        PromptService_Instance().ShowErrorMessage(17501);
    }
    if (g_pItemDAO) g_pItemDAO->ClearItemMark(templateId);
}

void BindBagSlotHandlers(HUDSlot* slot) {
    if (!slot) return;
    // The lambda narrows the general event to drag arguments; an event of another type reaches the
    // handler as null.
    slot->BindNativeEvent(slot, HUDEvent::DragOver, [](CHUDEventArgs* a) { BagSlotDragOver(dynamic_cast<CHUDDragArgs*>(a)); });
    slot->BindNativeEvent(slot, HUDEvent::Drop, [](CHUDEventArgs* a) { BagSlotDrop(dynamic_cast<CHUDDragArgs*>(a)); });
    slot->BindNativeEvent(slot, HUDSlot::kEventRightClick, BagSlotRightClick);
}
