/*
 * Runs the trade window as a view of a trade that the server decides. Clicks send requests, and
 * OnMessage applies the answers: item slots are refilled from g_pItemDAO, while ownLocked_ and
 * partnerLocked_ decide greying and what the lock button does. links_ remembers which bag slot
 * each offered item came from, so that the package dialog can enable it again when the item leaves
 * the trade. OnShow resets the window and OnHide tells the server that the trade is left.
 * tradeSerial_ and moneyBox_ tie an open money box to the trade it was opened in.
 */
#include "GuiInterfaces/trade/DlgP2PTrade.h"

#include <algorithm>
#include <limits>
#include <string>
#include <type_traits>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/DlgMoneyInputBox.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemCooldownSweep.h"
#include "game/slots/ItemSlotObject.h"
#include "datalayer/CCurrencyManageSpec.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/PlayerRecord.h"
#include "engine/ILTClient.h"
#include "engine/LTMessage.h"
#include "game/common/utlCurrency.h"
#include "game/hints/HintText.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "GuiInterfaces/items/ItemSlots.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "platform/VirtualKeys.h"
#include "scene/ActionRuleHooks.h"
#include "scene/ActionRules.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgP2PTrade* g_pDlgP2PTrade = nullptr;

namespace {

constexpr const char* kDlgP2PTradeSourceFile = "DlgP2PTrade";
constexpr std::uint32_t kMsgStart = 381;
constexpr std::uint32_t kMsgGoldConfirm = 382;
constexpr std::uint32_t kMsgOppositeUpdate = 383;
constexpr std::uint32_t kMsgServerFinish = 386;
constexpr std::uint32_t kMsgServerConfirm = 388;
constexpr std::uint32_t kMsgServerSubmit = 389;
constexpr std::uint32_t kMsgSelfAdd = 390;
constexpr std::uint32_t kMsgSelfRemove = 391;
constexpr std::uint32_t kMsgUnlock = 396;
constexpr std::uint32_t kMsgCooling = 265;
constexpr std::uint32_t kMsgTrumpUpdate = 417;
constexpr std::uint32_t kMsgOtherTrumpUpdate = 419;
// The constructor and destructor both walk this table, so an id added here is subscribed to and
// unsubscribed from together.
constexpr std::uint32_t kDlgP2PTradeMessages[] = {kMsgLogin,        kMsgLogout,         kMsgStart,         kMsgGoldConfirm,
                                       kMsgOppositeUpdate, kMsgServerFinish, kMsgServerConfirm, kMsgServerSubmit,
                                       kMsgSelfAdd,      kMsgSelfRemove,     kMsgUnlock,        kMsgCooling,
                                       kMsgInstanceUpdate, kMsgTrumpUpdate,  kMsgContainerUpdate, kMsgOtherTrumpUpdate};
constexpr int kMoneyBoxFlags = 0x20;
constexpr std::size_t kGuidBytes = 37;

// For requests without a payload; nothing is sent when no message could be created. Confirm and
// submit pass flags 1, finish and rollback pass 0.
void Send(std::uint32_t id, std::uint32_t flags) {
    MessageWriterHolder message = NewGameMessage(6, id);
    if (message) SendToServer(message, flags);
}

std::wstring Money(std::int64_t amount) {
    CHUDString text;
    FormatMoneyCached(text, amount, false, kCurrencyUnknown); // the amounts alone, no currency name
    return text;
}

void Grey(HUDSlot* slot, bool grey) {
    if (!slot) return;
    if (grey)
        slot->SetObjectFlags(DlgP2PTrade::kGreyFlag);
    else
        slot->ClearObjectFlags(DlgP2PTrade::kGreyFlag);
}

} // namespace

DlgP2PTrade::DlgP2PTrade() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgP2PTrade = this;
    for (std::uint32_t id : kDlgP2PTradeMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgP2PTrade::OnMessage));
    ActionRuleHooks& hooks = GetActionRuleHooks();
    // The hooks capture nothing and look up the global pointer at each call, so they give a
    // harmless answer once no dialog exists.
    hooks.isTradeDialogVisible = [] { return g_pDlgP2PTrade && g_pDlgP2PTrade->IsVisible(); };
    hooks.finishTrade = [] {
        if (g_pDlgP2PTrade) g_pDlgP2PTrade->SendFinish();
    };
}

DlgP2PTrade::~DlgP2PTrade() {
    for (std::uint32_t id : kDlgP2PTradeMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Pointer and hooks are cleared together, and just when this instance still owns them;
    // otherwise destroying an old dialog would unhook a newer one.
    if (g_pDlgP2PTrade == this) {
        g_pDlgP2PTrade = nullptr;
        ActionRuleHooks& hooks = GetActionRuleHooks();
        hooks.isTradeDialogVisible = nullptr;
        hooks.finishTrade = nullptr;
    }
}

int DlgP2PTrade::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDPanel, m_pPanelSelf, "DlgP2PTrade_Self", kDlgP2PTradeSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPanel, m_pPanelOpposite, "DlgP2PTrade_Trader", kDlgP2PTradeSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnLock, "DlgP2PTrade_Button_Lock", kDlgP2PTradeSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnCancel, "DlgP2PTrade_Button_Cancel", kDlgP2PTradeSourceFile);
    m_ui.m_pBtnLock->BindNativeEvent(this, HUDEvent::Click, &DlgP2PTrade::OnLockClick);
    m_ui.m_pBtnCancel->BindNativeEvent(this, HUDEvent::Click, &DlgP2PTrade::OnCancel);
    // The control type is taken from the field passed in: for a CHUDButton* field T is CHUDButton.
    // The caller passes __LINE__ so that a failure is reported with the line of the binding, not
    // of this lambda.
    const auto bind = [](CHUDPanel* panel, auto*& target, const char* name, const char* member, int line) {
        using T = std::remove_pointer_t<std::remove_reference_t<decltype(target)>>;
        target = BindPanelControl<T>(panel, name, member, kDlgP2PTradeSourceFile, line);
        return target != nullptr;
    };
    CHUDPanel* self = m_pPanelSelf;
    CHUDPanel* trader = m_pPanelOpposite;
    // The chain stops at the first control that is missing. Returning 0 here leaves loaded_ false,
    // which makes OnMessage ignore what arrives.
    if (!bind(self, m_ui.m_pBtnInputMoney, "DlgP2PTrade_Self_Button_MoneyEdit", "m_ui.m_pBtnInputMoney", __LINE__) ||
        !bind(self, m_ui.m_pBtnInputMoney2, "DlgP2PTrade_Self_Button_Money", "m_ui.m_pBtnInputMoney2", __LINE__) ||
        !bind(self, m_ui.m_pLblSelfName, "DlgP2PTrade_Self_Label_Name", "m_ui.m_pLblSelfName", __LINE__) ||
        !bind(trader, m_ui.m_pLblOppositeMoney, "DlgP2PTrade_Trader_Label_Money", "m_ui.m_pLblOppositeMoney",
              __LINE__) ||
        !bind(trader, m_ui.m_pLblOppositeName, "DlgP2PTrade_Trader_Label_Name", "m_ui.m_pLblOppositeName", __LINE__) ||
        !bind(trader, m_ui.m_pLblOppositeState, "DlgP2PTrade_Trader_Label_State", "m_ui.m_pLblOppositeState",
              __LINE__))
        return 0;
    m_ui.m_pBtnInputMoney->BindNativeEvent(this, HUDEvent::Click, &DlgP2PTrade::OnMoneyClick);
    m_ui.m_pBtnInputMoney2->BindNativeEvent(this, HUDEvent::Click, &DlgP2PTrade::OnMoneyClick);
    const auto fail = [](const char* member, int line) {
        CHUDManager_Instance().ConsolePrint(
            platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", member, kDlgP2PTradeSourceFile, line).c_str());
        return 0;
    };
    for (int i = 0; i < kTradeSlots; ++i) {
        // dynamic_cast gives null both for a missing child and for one of another type, so either
        // fails the load. Slot i has the id 30002 + i, that is 30002 to 30013, and
        // OnOwnSlotRightClick relies on this to get the index back.
        HUDSlot* own = dynamic_cast<HUDSlot*>(m_pPanelSelf->FindChildByID(kFirstSlotId + i));
        if (!own) return fail("m_ui.m_aSelfSlots[nIdx]", __LINE__);
        own->slotTag = kOwnContainer;
        own->slotIndex = i;
        own->SetDraggable(0);
        own->BindNativeEvent(this, HUDSlot::kEventRightClick, &DlgP2PTrade::OnOwnSlotRightClick);
        m_ui.m_aSelfSlots[i] = own;
    }
    for (int i = 0; i < kTradeSlots; ++i) {
        HUDSlot* other = dynamic_cast<HUDSlot*>(m_pPanelOpposite->FindChildByID(kFirstSlotId + i));
        if (!other) return fail("m_ui.m_aOtherPlayerSlots[nIdx]", __LINE__);
        other->slotTag = kPartnerContainer;
        other->slotIndex = i;
        // The partner's slots are for looking at: they are disabled, cannot be dragged and get no
        // click handler.
        other->SetSlotEnabled(0);
        other->SetDraggable(0);
        m_ui.m_aOtherPlayerSlots[i] = other;
    }
    loaded_ = true;
    return 1;
}

// ---------------------------------------------------------------------------------------------------
// Showing and hiding

void DlgP2PTrade::OnShow() {
    CHUDDialog::OnShow();
    // Paired with LeaveRule in OnHide, so the rule holds for as long as the window is shown.
    EnterRule(kRule);
    Reset();
}

void DlgP2PTrade::OnHide() {
    CHUDDialog::OnHide();
    // Escape and the Cancel button merely call Show(0); telling the server is left to this place.
    // links_ is not touched here, it is emptied by ReleaseBagSlots when the server reports the end
    // of the trade.
    Send(kMsgTradeFinish, 0);
    // The box ends with a result other than OK: nothing is offered.
    if (DlgMoneyInputBox* box = moneyBox_) box->OnCancel();
    LeaveRule(kRule);
}

void DlgP2PTrade::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == platform::VK_ESCAPE) {
        Show(0);
        msg.handledBy = this;
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}

void DlgP2PTrade::OnCancel(CHUDEventArgs*) {
    Show(0);
}

void DlgP2PTrade::SendFinish() {
    Send(kMsgTradeFinish, 0);
}

void DlgP2PTrade::Reset() {
    if (!m_ui.m_pBtnLock) return;
    // UnlockOwnSide changes the controls but not the flag, so whoever calls it clears ownLocked_
    // first. Reset does not touch links_ either; a caller that drops a running trade releases the
    // bag slots itself.
    ownLocked_ = 0;
    UnlockOwnSide();
    const PlayerRecord* local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    m_ui.m_pLblSelfName->SetCaption(local ? hints::Wide(local->name) : std::wstring());
    m_ui.m_pBtnInputMoney->SetCaption(GetHUDString("IDS_DLG_P2PTRADE_INPUTMONEY"));
    m_ui.m_pLblOppositeMoney->SetCaption(Money(0));
    m_ui.m_pLblOppositeName->SetCaption(CHUDString());
    partnerLocked_ = 0;
    m_ui.m_pLblOppositeState->SetCaption(GetHUDString("IDS_DLG_P2PTRADE_UNLOCK"));
    for (int i = 0; i < kTradeSlots; ++i) {
        Grey(m_ui.m_aOtherPlayerSlots[i], false);
        m_ui.m_aSelfSlots[i]->SetObject(nullptr);
        m_ui.m_aOtherPlayerSlots[i]->SetObject(nullptr);
    }
}

// Restores the editable look of the player's side, including the lock button's first role. The
// unlock message uses it too, in the middle of a trade, so it leaves offered items and the
// partner's side as they are.
void DlgP2PTrade::UnlockOwnSide() {
    for (HUDSlot* slot : m_ui.m_aSelfSlots) {
        Grey(slot, false);
        slot->SetDefaultTips(GetHUDString("IDS_DLG_P2PTRADE_SELFSLOT_TIPS"), 1);
    }
    for (CHUDButton* button : {m_ui.m_pBtnInputMoney, m_ui.m_pBtnInputMoney2}) {
        button->Enable(1);
        button->SetTips(GetHUDString("IDS_DLG_P2PTRADE_SELFMONEYEDIT_TIPS"));
    }
    m_ui.m_pBtnLock->SetCaption(GetHUDString("IDS_DLG_P2PTRADE_LOCK"));
    m_ui.m_pBtnLock->SetTips(GetHUDString("IDS_DLG_P2PTRADE_BTNUNLOCK_TIPS"));
    m_ui.m_pBtnLock->Enable(1);
}

void DlgP2PTrade::LockOwnSide() {
    for (HUDSlot* slot : m_ui.m_aSelfSlots) {
        Grey(slot, true);
        slot->SetDefaultTips(GetHUDString("IDS_DLG_P2PTRADE_SLOTLOCK_TIPS"), 1);
    }
    for (CHUDButton* button : {m_ui.m_pBtnInputMoney, m_ui.m_pBtnInputMoney2}) {
        button->Enable(0);
        button->SetTipsText(nullptr, 1);
    }
    // Whichever side locks second turns the button into the trade button: here when the partner
    // was first, in OnPartnerConfirm when the player was. Until then the button is disabled, since
    // there is nothing to submit.
    if (partnerLocked_) {
        MakeTradeButton();
    } else {
        m_ui.m_pBtnLock->Enable(0);
        m_ui.m_pBtnLock->SetTips(GetHUDString("IDS_DLG_P2PTRADE_BTNLOCK_TIPS"));
    }
}

void DlgP2PTrade::MakeTradeButton() {
    m_ui.m_pBtnLock->Enable(1);
    m_ui.m_pBtnLock->SetCaption(GetHUDString("IDS_DLG_P2PTRADE"));
    m_ui.m_pBtnLock->SetTips(GetHUDString("IDS_DLG_P2PTRADE_BTNTRADE_TIPS"));
}

// ---------------------------------------------------------------------------------------------------
// The player's side

int DlgP2PTrade::FindFreeSlot() const {
    for (int i = 0; i < kTradeSlots; ++i)
        if (m_ui.m_aSelfSlots[i] && !m_ui.m_aSelfSlots[i]->GetObject()) return i;
    return -1;
}

// One button with two roles. The first click locks the offer; a later one submits the trade, but
// just when both sides are locked. The button is disabled on submit, which keeps a second click
// from sending it again.
void DlgP2PTrade::OnLockClick(CHUDEventArgs*) {
    if (!ownLocked_) {
        ownLocked_ = 1;
        LockOwnSide();
        if (!IsActionBlocked(kTradeAction, true)) Send(kMsgConfirm, 1);
    } else if (partnerLocked_) {
        m_ui.m_pBtnLock->Enable(0);
        m_ui.m_pBtnLock->SetTips(GetHUDString("IDS_DLG_P2PTRADE_BTNLOCKTRADE_TIPS"));
        if (!IsActionBlocked(kTradeAction, true)) Send(kMsgSubmit, 1);
    }
}

void DlgP2PTrade::OnMoneyClick(CHUDEventArgs*) {
    std::int64_t amount = 0;
    // The box runs frames of its own: the amount goes only to the trade it was asked for.
    const std::weak_ptr<const char> alive = GetLifeToken();
    const std::uint32_t trade = tradeSerial_;
    // The box gets the address of moneyBox_ so that OnHide and a new start message can cancel it
    // while this call is still waiting. Messages handled meanwhile can end the trade, start
    // another or destroy the dialog, hence the checks that follow.
    const int result = ShowMoneyInputBox(&amount, kMoneyBoxFlags, CHUDString(), CHUDString(), {&moneyBox_, alive});
    // Must come before any use of a member: an expired token means that this object is gone.
    if (alive.expired()) return;
    moneyBox_ = nullptr;
    // A result of 1 alone is not enough. If trade 4 was open at the click and a start message made
    // it 5, the amount belongs to the old trade and is dropped.
    if (result != 1 || trade != tradeSerial_ || !IsVisible()) return;
    // Cut to the player's silver, in 64 bits.
    const std::int64_t silver = GetSilver();
    // With 300 silver, an entry of 500 is offered as 300. The range check comes after the cut
    // because the message carries 32 unsigned bits: a negative amount or one above 4294967295
    // would turn into a different number.
    if (silver < amount) amount = silver;
    if (amount < 0 || amount > std::numeric_limits<std::uint32_t>::max()) return;
    MessageWriterHolder message = NewGameMessage(6, kMsgOfferGold);
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(amount), 32);
    SendToServer(message, 0);
    // Shown at once without waiting for the server; a gold confirmation for side 1 overwrites the
    // caption with the server's amount.
    if (m_ui.m_pBtnInputMoney) m_ui.m_pBtnInputMoney->SetCaption(Money(amount));
}

void DlgP2PTrade::OnOwnSlotRightClick(CHUDEventArgs* args) {
    if (!args || !args->sender) return;
    const int id = args->sender->GetID();
    // Undoes the numbering from OnInitDialog: id 30005 is trade slot 3. Ids outside the twelve
    // slots are ignored before the subtraction is narrowed to 16 bits.
    if (id < kFirstSlotId || id >= kFirstSlotId + kTradeSlots) return;
    const auto slot = static_cast<std::uint16_t>(id - kFirstSlotId);
    const auto link = std::find_if(links_.begin(), links_.end(), [slot](const TradeBagLink& l) { return l.tradeSlot == slot; });
    // Only an item that came from a bag slot goes back this way.
    if (link == links_.end()) return;
    // The count comes from the current item record, so the whole stack goes back to the bag slot
    // it came from. The trade slot and its link stay until a remove message clears them.
    const ItemInstanceRecord* item = g_pItemDAO ? g_pItemDAO->GetItem(kOwnContainer, slot) : nullptr;
    if (item) SendItemMove(kOwnContainer, slot, CItemDAO::kBag, link->bagSlot, item->count);
}

// ---------------------------------------------------------------------------------------------------
// Messages

int DlgP2PTrade::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId == kMsgLogin && RefuseCutIntake(messageId, "DlgP2PTrade")) return 1;
    // A layout that failed to load part-way leaves controls unbound: such a dialog takes no message.
    if (!loaded_) return 1;
    switch (messageId) {
        case kMsgLogin:
            Show(0);
            break;
        case kMsgStart: {
            std::string name;
            if (reader && g_pLTClient) {
                // The engine string has to be released by the reader. That happens before the
                // check for a cut message, so the early return below does not leak it.
                const engine::HSTRING str = reader->TakeEngineString();
                name = g_pLTClient->EngineStringText(str);
                g_pLTClient->ReleaseEngineString(str);
            }
            if (reader && RefuseCutMessage(*reader, messageId, "DlgP2PTrade")) return 1;
            if (IsVisible()) {
                // A new trade while one is open: the old trade's offers, bag links and money box end with
                // it, and the new one starts empty.
                if (DlgMoneyInputBox* box = moneyBox_) box->OnCancel();
                ReleaseBagSlots();
                Reset();
            }
            // Raised for each accepted start, whether or not a window was open, so a money box
            // still returning from the previous trade sees a different number.
            ++tradeSerial_;
            Show(1);
            if (g_pDlgPackage) {
                g_pDlgPackage->Show(1);
                g_pDlgPackage->PlaceBeside(this);
            }
            // Has to follow Show(1): OnShow calls Reset, which blanks the partner's name.
            if (m_ui.m_pLblOppositeName) m_ui.m_pLblOppositeName->SetCaption(hints::Wide(name));
            break;
        }
        case kMsgGoldConfirm: {
            if (!reader || !m_ui.m_pBtnInputMoney) break;
            const std::uint32_t side = reader->TakeBits(32);
            const std::uint32_t amount = reader->TakeBits(32);
            if (reader->Overrun()) break;
            // Side 1 is the player, whose amount is the caption of the input button; any other
            // value goes to the partner's label.
            if (side == 1)
                m_ui.m_pBtnInputMoney->SetCaption(Money(amount));
            else
                m_ui.m_pLblOppositeMoney->SetCaption(Money(amount));
            break;
        }
        case kMsgOppositeUpdate:
            for (int i = 0; i < kTradeSlots; ++i) RefreshSlot(kPartnerContainer, static_cast<std::uint32_t>(i));
            break;
        case kMsgServerFinish: {
            if (!reader) break;
            const std::uint32_t code = reader->TakeBits(32);
            if (RefuseCutMessage(*reader, messageId, "DlgP2PTrade")) break;
            OnTradeFinished(code);
            break;
        }
        case kMsgServerConfirm:
            OnPartnerConfirm();
            break;
        case kMsgServerSubmit:
            if (m_ui.m_pLblOppositeState)
                m_ui.m_pLblOppositeState->SetCaption(GetHUDString("IDS_DLG_P2PTRADE_WAITFORTRADE"));
            break;
        case kMsgSelfAdd: {
            if (!reader) break;
            const auto slot = static_cast<std::uint16_t>(reader->TakeBits(16));
            const auto bag = static_cast<std::uint16_t>(reader->TakeBits(16));
            // The slot comes from the message and indexes an array of twelve, so 12 and above are
            // dropped before use.
            if (reader->Overrun() || slot >= kTradeSlots) break;
            const ItemInstanceRecord* item = g_pItemDAO ? g_pItemDAO->GetItem(kOwnContainer, slot) : nullptr;
            // The message carries positions, not the item. The record must already be in
            // g_pItemDAO, otherwise neither the slot nor a link is set.
            if (!item) break;
            SetItemSlotEx(m_ui.m_aSelfSlots[slot], item);
            // Filling a slot after the player has locked must not make it look editable, so the
            // grey flag is set again.
            if (ownLocked_) Grey(m_ui.m_aSelfSlots[slot], true);
            // The value 0xFFFF marks an item without a bag slot. It gets no link, so a right click
            // on it does nothing and no bag slot is enabled for it later.
            if (bag != kNoBagSlot) links_.push_back(TradeBagLink{slot, bag});
            break;
        }
        case kMsgSelfRemove: {
            if (!reader) break;
            const auto slot = static_cast<std::uint16_t>(reader->TakeBits(16));
            if (reader->Overrun() || slot >= kTradeSlots) break;
            m_ui.m_aSelfSlots[slot]->SetObject(nullptr);
            // Removes every link of this trade slot, in case several were recorded, and enables
            // each bag slot before its link is lost. erase returns the next element, so the
            // iterator moves on by itself just for links that are kept.
            for (auto it = links_.begin(); it != links_.end();) {
                if (it->tradeSlot != slot) {
                    ++it;
                    continue;
                }
                if (g_pDlgPackage) g_pDlgPackage->EnableSlot(it->bagSlot);
                it = links_.erase(it);
            }
            break;
        }
        case kMsgUnlock:
            // The bit must be read before Overrun can tell whether it was there. A bit of 0
            // changes nothing, and the partner's lock is left as it is in either case.
            if (reader && reader->TakeBits(1) == 1 && !reader->Overrun()) {
                ownLocked_ = 0;
                if (m_ui.m_pBtnLock) UnlockOwnSide();
            }
            break;
        case kMsgCooling:
            RefreshCooldowns();
            break;
        case kMsgInstanceUpdate:
        case kMsgTrumpUpdate: {
            if (!reader) break;
            const std::uint32_t container = reader->TakeBits(32);
            const std::uint32_t index = reader->TakeBits(32);
            // Container and index are passed on unfiltered; RefreshSlot drops updates for other
            // containers, such as the bag, and for slots past the twelfth.
            if (!reader->Overrun()) RefreshSlot(container, index);
            break;
        }
        case kMsgContainerUpdate: {
            if (!reader) break;
            const std::uint32_t container = reader->TakeBits(32);
            if (reader->Overrun()) break;
            for (int i = 0; i < kTradeSlots; ++i) RefreshSlot(container, static_cast<std::uint32_t>(i));
            break;
        }
        case kMsgOtherTrumpUpdate: {
            if (!reader || !g_pItemDAO) break;
            char guid[kGuidBytes] = {};
            reader->TakeText(guid, sizeof guid);
            if (RefuseCutMessage(*reader, messageId, "DlgP2PTrade")) break;
            const ItemInstanceRecord* item = g_pItemDAO->FindItemByGuid(kPartnerContainer, guid);
            if (!item || item->slot >= kTradeSlots) break;
            HUDSlot* slot = m_ui.m_aOtherPlayerSlots[item->slot];
            // Refreshes the picture of an item already on display; an empty slot is not filled
            // from here.
            if (slot && slot->GetObject()) {
                SetItemSlotEx(slot, item);
                slot->SetSlotEnabled(0);
            }
            break;
        }
        default:
            break;
    }
    return 1;
}

// Redraws one slot from the item data and then puts back what the lock flags demand, so an update
// that arrives after a lock keeps the slot grey. Containers other than 5 and 9 give a null slot
// and end the call.
void DlgP2PTrade::RefreshSlot(std::uint32_t container, std::uint32_t index) {
    if (index >= static_cast<std::uint32_t>(kTradeSlots)) return;
    HUDSlot* slot = container == kOwnContainer       ? m_ui.m_aSelfSlots[index]
                    : container == kPartnerContainer ? m_ui.m_aOtherPlayerSlots[index]
                                                     : nullptr;
    if (!slot || !g_pItemDAO) return;
    SetItemSlotEx(slot, g_pItemDAO->GetItem(static_cast<int>(container), static_cast<int>(index)));
    if (container == kPartnerContainer) {
        // Set again after each fill, so the partner's slot ends up disabled whatever SetItemSlotEx
        // did to it.
        slot->SetSlotEnabled(0);
        Grey(slot, partnerLocked_ != 0);
    } else {
        Grey(slot, ownLocked_ != 0);
    }
}

void DlgP2PTrade::RefreshCooldowns() {
    if (!g_pItemDAO) return;
    for (HUDSlot* slot : m_ui.m_aSelfSlots) {
        // Null for an empty slot as well as for an object of another kind; both are skipped.
        auto* item = slot ? dynamic_cast<ItemSlotObject*>(slot->GetObject()) : nullptr;
        if (item) StartItemCooldownSweep(item->GetMarkSprite(), item->GetTemplateId());
    }
}

void DlgP2PTrade::OnPartnerConfirm() {
    // Only the first lock of a trade counts.
    if (partnerLocked_ || !m_ui.m_pBtnLock) return;
    partnerLocked_ = 1;
    m_ui.m_pLblOppositeState->SetCaption(GetHUDString("IDS_DLG_P2PTRADE_LOCK"));
    for (HUDSlot* slot : m_ui.m_aOtherPlayerSlots) Grey(slot, true);
    // The player locked first and the button was disabled by LockOwnSide; now that both are locked
    // it comes back as the trade button. If the player has not locked yet, LockOwnSide does this
    // later.
    if (ownLocked_) MakeTradeButton();
}

void DlgP2PTrade::OnTradeFinished(std::uint32_t code) {
    Send(kMsgRollback, 0);
    // Codes 1 to 8 have a text: code 3 looks up IDS_DLG_P2PTRADE_FAILED_03. Any other code, 0
    // included, closes the window without a message. The rollback request goes out for every code.
    if (code >= 1 && code <= 8 && g_pDlgSystemPrompt) {
        const std::string key = platform::FormatNarrow("IDS_DLG_P2PTRADE_FAILED_%02d", static_cast<int>(code));
        g_pDlgSystemPrompt->AddMessage(GetHUDStringA(key), -1);
    }
    // Done before hiding because OnHide does not release the bag slots.
    ReleaseBagSlots();
    Show(0);
}

void DlgP2PTrade::ReleaseBagSlots() {
    if (g_pDlgPackage)
        for (const TradeBagLink& link : links_) g_pDlgPackage->EnableSlot(link.bagSlot);
    // The links are dropped even when there is no package dialog to tell, so the next trade does
    // not inherit them.
    links_.clear();
}
