/*
 * Runs the drill page around one held bag item. DrillSetItem takes the item, locks its bag slot
 * and draws sockets, tool and fee; each of these three steps can switch the drill button off.
 * OnDrill looks the held item up again and sends its bag slot to the server. The answer and later
 * bag or currency messages lead to RefreshFromBag, which fills the page anew or empties it. The
 * held item, its bag slot and the locked tool template are the shared state, and DrillClear gives
 * them up together.
 */
#include "GuiInterfaces/items/PanelItemAlterationDrill.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/ItemTemplate.h"
#include "engine/LTMessage.h"
#include "game/common/utlCurrency.h"
#include "game/common/utlFormat.h"
#include "GuiInterfaces/items/AlterationCommon.h"
#include "GuiInterfaces/items/BagItemDrop.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"

namespace {

constexpr const char* kPanelItemAlterationDrillLogFile = "GuiInterfaces/PanelItemAlterationDrill";
constexpr std::uint32_t kMsgDrillOk = 429;         // INLMSG_ITEM_ALTERATION_DRILL_OK
constexpr std::uint32_t kMsgDrillFailed = 430;     // INLMSG_ITEM_ALTERATION_DRILL_FAILED
constexpr std::uint32_t kMsgDrillRequest = 428;    // INLMSG_ITEM_ALTERATION_DRILL_REQUEST
// Constructor and destructor both walk this list, so a message added here is subscribed and
// unsubscribed alike.
constexpr std::uint32_t kPanelItemAlterationDrillMessages[] = {kMsgDrillOk, kMsgDrillFailed, kMsgInstanceUpdate, kMsgContainerUpdate,
                                       kMsgCurrency};
constexpr const char* kOpening = "IDS_DLG_ITEMALTERATION_LABEL_OPENING";
constexpr const char* kClosed = "IDS_DLG_ITEMALTERATION_LABEL_CLOSED";

void SetTip(HUDSlot* slot, const char* key) {
    if (slot) slot->SetDefaultTips(GetHUDString(key), 0);
}

} // namespace

// The order of the tests matters. With limit 3, one socket opened and no gems, sockets 0 to 3 are
// open, next, closed and hidden. A gem wins over the opened count, and when opened equals the
// limit no socket is next, because that index is already hidden.
PanelItemAlterationDrill::Socket PanelItemAlterationDrill::SocketState(int i, std::int32_t gem, std::int32_t opened,
                                                                       std::int32_t limit) {
    if (i >= limit) return Socket::kHidden;
    if (gem != 0) return Socket::kGem;
    if (i < opened) return Socket::kOpen;
    if (i == opened) return Socket::kNext;
    return Socket::kClosed;
}

PanelItemAlterationDrill::PanelItemAlterationDrill(CHUDWindow* parent) : CHUDPanel(parent) {
    // Messages can arrive before the layout is loaded; itemSlot_ is still -1 then, so OnMessage
    // touches no control.
    for (std::uint32_t id : kPanelItemAlterationDrillMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PanelItemAlterationDrill::OnMessage));
}

PanelItemAlterationDrill::~PanelItemAlterationDrill() {
    // A subscription left behind would call into a destroyed panel.
    for (std::uint32_t id : kPanelItemAlterationDrillMessages) DataLayer_Instance().Unsubscribe(id, this);
}

bool PanelItemAlterationDrill::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(HUDSlot, m_pSlotItem, "DlgItemAlteration_PanelDrill_SlotItem", kPanelItemAlterationDrillLogFile);
    ZOR_BIND_PANEL_CONTROL(HUDSlot, m_pSlotTool, "DlgItemAlteration_PanelDrill_SlotTool", kPanelItemAlterationDrillLogFile);
    for (int i = 0; i < kSocketCount; ++i) {
        const std::string member = platform::FormatNarrow("m_pSlotHold[%d]", i);
        // Sockets are found by consecutive ids, 30100 to 30103, and their captions by 30200 to
        // 30203, so the layout must keep both runs without gaps.
        m_pSlotHold[i] = dynamic_cast<HUDSlot*>(FindChildByID(kSocketFirstId + i));
        if (!m_pSlotHold[i]) {
            // Reached only when the search by id has failed; the page then stays unloaded whatever
            // this call finds.
            BindPanelControl<HUDSlot>(this, "", member.c_str(), kPanelItemAlterationDrillLogFile, __LINE__);
            return false;
        }
        m_pSlotHold[i]->slotTag = -1;
    }
    for (int i = 0; i < kSocketCount; ++i) {
        const std::string member = platform::FormatNarrow("m_pLblHold[%d]", i);
        m_pLblHold[i] = dynamic_cast<CHUDLabel*>(FindChildByID(kCaptionFirstId + i));
        if (!m_pLblHold[i]) {
            BindPanelControl<CHUDLabel>(this, "", member.c_str(), kPanelItemAlterationDrillLogFile, __LINE__);
            return false;
        }
    }
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnDrill, "DlgItemAlteration_PanelDrill_BtnDrill", kPanelItemAlterationDrillLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblPay, "DlgItemAlteration_PanelDrill_LblPay", kPanelItemAlterationDrillLogFile);
    m_pSlotItem->slotTag = 28;
    m_pSlotTool->slotTag = -1;
    SetTip(m_pSlotItem, "IDS_DLG_ITEMALTERATION_DRILL_ITEMTIPS");
    SetTip(m_pSlotTool, "IDS_DLG_ITEMALTERATION_DRILL_TOOLTIPS");
    m_pSlotItem->BindNativeEvent(this, HUDSlot::kEventRightClick, &PanelItemAlterationDrill::OnItemRightClick);
    m_pBtnDrill->BindNativeEvent(this, HUDEvent::Click, &PanelItemAlterationDrill::OnDrill);
    m_pBtnDrill->Enable(0);
    alteration::MakeSlotsFixed(this);
    // Set last, once the controls are bound: DrillSetItem and DrillClear use them without null
    // tests and rely on this flag instead.
    loaded_ = true;
    return true;
}

void PanelItemAlterationDrill::OnShow() {
    CHUDPanel::OnShow();
    if (m_pLblPay) m_pLblPay->SetCaption(CHUDString());
}

void PanelItemAlterationDrill::OnHide() {
    CHUDPanel::OnHide();
    // Hiding gives the locked bag slot and tool back. Before the layout is loaded the call does
    // nothing.
    DrillClear();
}

// The first failing test picks the message, so only one refusal is shown. An item without a
// template is refused silently. With inBagTest false the item may lie outside the bag.
bool PanelItemAlterationDrill::CanDrill(const ItemInstanceRecord* item, bool inBagTest) {
    const ItemTemplate* t = alteration::TemplateOf(item);
    if (!t) return false;
    const char* refusal = nullptr;
    if (t->socketRuleBase == 0)
        refusal = "IDS_DLG_ITEMALTERATION_DRILL_CANNOTDRILL";
    else if (item->RemainingTime() != 0)
        refusal = "IDS_DLG_ITEMALTERATION_DRILL_LIFETIMEITEM";
    else if (inBagTest && !alteration::InBag(*item))
        refusal = "IDS_DLG_ITEMALTERATION_DRILL_NOTINPACK";
    else if (item->openedSockets < t->maxSockets)
        return true;
    else
        refusal = "IDS_DLG_ITEMALTERATION_DRILL_CANNOTOPEN";
    bagitems::SystemMessage(refusal);
    return false;
}

const AlterationRule* PanelItemAlterationDrill::SocketRule(const ItemInstanceRecord* item, const ItemTemplate* t) const {
    if (!item || !t || !g_pDataTemplate) return nullptr;
    // Rules for successive sockets have consecutive ids. With base 500 and 2 sockets opened, rule
    // 502 describes drilling the third. The result may be null, so callers test it.
    return g_pDataTemplate->GetItemUpgradeTemplate(t->socketRuleBase + item->openedSockets);
}

void PanelItemAlterationDrill::DrillSetItem(const ItemInstanceRecord* item) {
    if (!loaded_) return;
    if (!item) {
        alteration::ClearSlot(m_pSlotItem);
        return;
    }
    // Read before the slots are released: the record is the bag's own.
    const std::int32_t slot = item->slot;
    // Release comes before the new lock because a refresh passes the same item again; in the other
    // order its slot would end up unlocked.
    alteration::ReleaseBagSlot(itemSlot_);
    alteration::ReleaseTemplate(toolTemplate_);
    // The icon points at the record inside held_, so held_ must be filled before ShowHeldItem.
    held_ = HeldItem(item);
    alteration::ShowHeldItem(m_pSlotItem, held_);
    itemSlot_ = slot;
    alteration::LockBagSlot(itemSlot_);
    // The button starts enabled and each step may only turn it off. The three calls are kept
    // separate so that all parts of the page are drawn even after one has refused; joining them
    // with && would skip the later ones.
    m_pBtnDrill->Enable(1);
    if (!ShowSockets(item)) m_pBtnDrill->Enable(0);
    if (!ShowTool(item)) m_pBtnDrill->Enable(0);
    if (!ShowFee(item)) m_pBtnDrill->Enable(0);
}

// Draws all four sockets and tells whether one is left to drill. Without an item or template they
// are all cleared and hidden.
bool PanelItemAlterationDrill::ShowSockets(const ItemInstanceRecord* item) {
    const ItemTemplate* t = alteration::TemplateOf(item);
    if (!item || !t) {
        for (int i = 0; i < kSocketCount; ++i) {
            alteration::ClearSlot(m_pSlotHold[i]);
            m_pSlotHold[i]->Show(0);
            m_pLblHold[i]->Show(0);
        }
        return false;
    }
    // One rule serves the whole loop, since only the next socket shows a success rate.
    const AlterationRule* rule = SocketRule(item, t);
    for (int i = 0; i < kSocketCount; ++i) {
        HUDSlot* socket = m_pSlotHold[i];
        CHUDLabel* caption = m_pLblHold[i];
        alteration::ClearSlot(socket);
        switch (SocketState(i, item->gems[i], item->openedSockets, t->maxSockets)) {
            case Socket::kHidden:
                socket->Show(0);
                caption->Show(0);
                // Skips the two Show(1) calls after the switch, which would bring the hidden
                // socket back.
                continue;
            case Socket::kGem:
                alteration::ShowTemplate(socket, item->gems[i]);
                socket->Enable(1);
                caption->SetCaption(GetHUDString(kOpening));
                break;
            case Socket::kOpen:
                socket->Enable(1);
                SetTip(socket, kOpening);
                caption->SetCaption(GetHUDString(kOpening));
                break;
            case Socket::kNext:
                // The next socket cannot be used yet, so it is disabled, and its caption gives the
                // chance instead of a state. The cast cuts off fractions: a rate of 0.5 shows 50%,
                // 0.125 shows 12%.
                socket->Enable(0);
                SetTip(socket, kClosed);
                if (rule)
                    caption->SetCaption(
                        platform::FormatWide(L"%d%%", static_cast<int>(rule->SocketRate() * 100.0f)));
                break;
            case Socket::kClosed:
                socket->Enable(0);
                caption->SetCaption(GetHUDString(kClosed));
                break;
        }
        socket->Show(1);
        caption->Show(1);
    }
    return item->openedSockets < t->maxSockets;
}

// Shows the tool for the next socket and locks its template when the item can be drilled with it.
// False means the button must stay off.
bool PanelItemAlterationDrill::ShowTool(const ItemInstanceRecord* item) {
    alteration::ClearSlot(m_pSlotTool);
    const ItemTemplate* t = alteration::TemplateOf(item);
    if (!item || !t) return false;
    // No socket is left, so no tool is missing; ShowSockets has already refused the button in this
    // case.
    if (item->openedSockets >= t->maxSockets) return true;
    const AlterationRule* rule = SocketRule(item, t);
    if (!rule) return false;
    // The item's own minimum level is compared, not the player's. For a rule from 20 to 40, an
    // item of level 40 fits and 41 does not; a maxLevel of -1 removes the upper bound.
    const bool levelFits =
        t->levelMin >= rule->minLevel && (rule->maxLevel == -1 || t->levelMin <= rule->maxLevel);
    const std::int32_t tool = rule->toolTemplateId;
    const int all = alteration::BagCount(tool, CItemDAO::kAny);
    // The recommendation follows the bag count alone, so an item of the wrong level can still have
    // its tool recommended.
    if (all == 0)
        alteration::MarkRecommendedGoods(this, tool);
    else
        alteration::ClearRecommendedGoods(this);
    ItemSlotObject* icon = alteration::ShowTemplate(m_pSlotTool, tool);
    // The icon stays visible, marked with the in-use flag, so the player sees which tool is meant.
    // Nothing is locked here, hence the 0.
    if (!levelFits || all == 0) {
        if (icon) icon->SetFlags(alteration::kFlagInUse);
        toolTemplate_ = 0;
        return false;
    }
    if (icon) {
        icon->SetCountText(alteration::CountText(all));
        alteration::SetToolMarks(icon, tool);
        icon->ClearFlags(alteration::kFlagInUse);
    }
    alteration::LockTemplate(tool);
    // Remembered so that the next DrillSetItem or DrillClear can release exactly this template.
    toolTemplate_ = tool;
    return true;
}

bool PanelItemAlterationDrill::ShowFee(const ItemInstanceRecord* item) {
    // Blanked first, so a missing rule or a free drilling leaves no old price standing.
    m_pLblPay->SetCaption(CHUDString());
    const ItemTemplate* t = alteration::TemplateOf(item);
    // May run with a null item or template: SocketRule answers null for both, and the next line
    // tests all three.
    const AlterationRule* rule = SocketRule(item, t);
    if (!item || !t || !rule) return false;
    if (rule->cost == 0) return true;
    CHUDString money;
    FormatMoney(money, rule->cost, false, rule->currencyType);
    CHUDString text;
    FormatHUDStringArg(text, "IDS_DLG_ITEMALTERATION_STARLEVELINHERIT_LBLPAY", money);
    m_pLblPay->SetCaption(text);
    // When the player cannot pay, the price stays on the page and only the button goes off.
    return HasEnoughCurrency(rule->currencyType, rule->cost);
}

// The icon is cleared before held_ is reset, because it points at the record in there. ShowTool
// with null returns before it changes toolTemplate_, so the release below still gets the template
// that was locked.
void PanelItemAlterationDrill::DrillClear() {
    if (!loaded_) return;
    alteration::ClearSlot(m_pSlotItem);
    ShowTool(nullptr);
    ShowSockets(nullptr);
    ShowFee(nullptr);
    alteration::ReleaseBagSlot(itemSlot_);
    alteration::ReleaseTemplate(toolTemplate_);
    held_ = HeldItem();
    SetTip(m_pSlotItem, "IDS_DLG_ITEMALTERATION_DRILL_ITEMTIPS");
    SetTip(m_pSlotTool, "IDS_DLG_ITEMALTERATION_DRILL_TOOLTIPS");
    m_pBtnDrill->Enable(0);
}

// Going through DrillSetItem again repeats every check, which also decides anew about a button
// that OnDrill switched off.
void PanelItemAlterationDrill::RefreshFromBag() {
    // The page follows the item it holds (its sockets may have changed), never its bag slot: the item
    // gone, moved or changed empties the page.
    if (const ItemInstanceRecord* item = held_.FindInPlace("drill"))
        DrillSetItem(item);
    else
        DrillClear();
}

void PanelItemAlterationDrill::OnDrill(CHUDEventArgs*) {
    if (itemSlot_ < 0) return;
    // Looked up again at the click, because the request carries only a slot number: if another
    // item lay there by now, the request would mean that one.
    const ItemInstanceRecord* item = held_.FindInPlace("drill");
    if (!item) {
        DrillClear();
        return;
    }
    alteration::Send(kMsgDrillRequest, {item->slot});
    // Stays off until a refresh, so a second click cannot send the same request again while the
    // answer is pending.
    m_pBtnDrill->Enable(0);
}

// A right click on the item slot takes the item off the page and releases its locks.
void PanelItemAlterationDrill::OnItemRightClick(CHUDEventArgs*) {
    DrillClear();
}

// Returns 1 for the messages handled here and 0 for others. A message refused by RefuseCutIntake
// also counts as handled, but leaves the page as it was.
int PanelItemAlterationDrill::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    switch (messageId) {
        case kMsgInstanceUpdate:
        case kMsgContainerUpdate:
        case kMsgCurrency:
            if (RefuseCutIntake(messageId, "PanelItemAlterationDrill")) return 1;
            // Currency messages matter too, since the fee check may now come out differently. A
            // hidden page or one without an item has nothing to redraw.
            if (IsVisible() && itemSlot_ >= 0) RefreshFromBag();
            return 1;
        case kMsgDrillOk:
            alteration::PlaySuccessEffect("zhuangkonchengong");
            [[fallthrough]];
        case kMsgDrillFailed:
            // Success and failure both refresh: the socket count may have changed, and the button
            // that OnDrill disabled has to be decided again.
            if (itemSlot_ >= 0) RefreshFromBag();
            return 1;
        default:
            return 0;
    }
}
