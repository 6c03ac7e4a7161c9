/*
 * Runs the dialog page that raises the star level of one equipment item: the player places the
 * item, tools are taken by template from the bag, and an optional guarantee tool can be added.
 * Placing the item looks up its rule, and the rule drives the tool slot, rate, fee, list of target
 * stars and result preview. state_ decides which controls are enabled, and goes from idle to
 * ready, requested and chanting, with cancelling as a side way out. Upgrade sends the request;
 * OnMessage then moves the page through the chant, and AfterChant reloads the same item so that
 * the player can go on. The item and the guarantee are found again in the bag before they are
 * used, because the bag can change while the page is open.
 */
#include "GuiInterfaces/items/PanelItemAlterationUpgrade.h"

#include "game/items/ReadContainerSlot.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "engine/LTMessage.h"
#include "game/common/utlCurrency.h"
#include "game/common/utlFormat.h"
#include "GuiInterfaces/items/AlterationCommon.h"
#include "GuiInterfaces/items/BagItemDrop.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListItem.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"

namespace {

constexpr const char* kPanelItemAlterationUpgradeLogFile = "GuiInterfaces/PanelItemAlterationUpgrade";
constexpr std::uint32_t kMsgCancelled = 441;   // INLMSG_ITEM_UPGRADE_CANCEL
constexpr std::uint32_t kMsgOver = 442;        // INLMSG_ITEM_UPGRADE_OVER
constexpr std::uint32_t kMsgStartChant = 444;  // INLMSG_ITEM_UPGRADE_START_CHANT
constexpr std::uint32_t kMsgStopChant = 445;   // INLMSG_ITEM_UPGRADE_STOP_CHANT
constexpr std::uint32_t kMsgRequest = 446;     // INLMSG_ITEM_UPGRADE_REQUEST
constexpr std::uint32_t kMsgCancel = 447;      // INLMSG_ITEM_UPGRADE_REQUEST_CANCEL
constexpr std::uint32_t kMsgSuccess = 448;     // INLMSG_ITEM_UPGRADE_SUC
// The messages the page listens to, each with its own case in OnMessage. kMsgRequest and
// kMsgCancel are missing because the page only sends them. The constructor and destructor both
// walk this array, so an id added here is subscribed and unsubscribed together.
constexpr std::uint32_t kPanelItemAlterationUpgradeMessages[] = {kMsgCancelled, kMsgOver, kMsgStartChant, kMsgStopChant,
                                       kMsgLogout,    kMsgInstance, kMsgSuccess};
// Bar units for each second of chanting: 1.5 s gives 750.
constexpr float kProgressPerSecond = 500.0f;

} // namespace

// A null caption leaves the button text of the state before. Ready and requested so keep the
// upgrade text set by idle, and cancelling after a chant keeps the cancel text. Only the default
// row, used for idle, puts the upgrade text back, so a chant has to end by way of idle. The target
// list is open only in ready, and there only in automatic mode.
PanelItemAlterationUpgrade::StateRow PanelItemAlterationUpgrade::Row(int state, bool automatic) {
    switch (state) {
        case kReady: return {true, true, true, automatic, nullptr};
        case kRequested: return {false, false, false, false, nullptr};
        case kChanting: return {false, false, true, false, "IDS_DLG_ITEMALTERATION_UP_CANCEL"};
        case kCancelling: return {true, false, false, false, nullptr};
        default: return {true, false, false, false, "IDS_DLG_ITEMALTERATION_UP"};
    }
}

// The level is the one the item has now, not the target: at 6 stars the rule's currency still
// counts, from 7 on the fee is in silver whatever the rule says.
std::int32_t PanelItemAlterationUpgrade::FeeCurrency(std::int32_t ruleCurrency, std::int32_t starLevel) {
    return starLevel > 6 ? kCurrencySilver : ruleCurrency;
}

// The handlers keep a pointer to this page, so the destructor has to take back every subscription
// made here.
PanelItemAlterationUpgrade::PanelItemAlterationUpgrade(CHUDWindow* parent) : CHUDPanel(parent) {
    for (std::uint32_t id : kPanelItemAlterationUpgradeMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PanelItemAlterationUpgrade::OnMessage));
}

PanelItemAlterationUpgrade::~PanelItemAlterationUpgrade() {
    for (std::uint32_t id : kPanelItemAlterationUpgradeMessages) DataLayer_Instance().Unsubscribe(id, this);
}

// The controls are bound first because all the set-up below goes through their pointers.
bool PanelItemAlterationUpgrade::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(HUDSlot, m_ui.m_pSlotMainItem, "DlgItemAlteration_PanelUpgrade_SlotItem", kPanelItemAlterationUpgradeLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblProbit, "DlgItemAlteration_PanelUpgrade_LblProbit", kPanelItemAlterationUpgradeLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblPay, "DlgItemAlteration_PanelUpgrade_LblPay", kPanelItemAlterationUpgradeLogFile);
    ZOR_BIND_PANEL_CONTROL(HUDSlot, m_ui.m_pSlotTool, "DlgItemAlteration_PanelUpgrade_SlotTool", kPanelItemAlterationUpgradeLogFile);
    ZOR_BIND_PANEL_CONTROL(HUDSlot, m_ui.m_pSlotResult, "DlgItemAlteration_PanelUpgrade_SlotResult", kPanelItemAlterationUpgradeLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDRadioButton, m_ui.m_pRadManual, "DlgItemAlteration_PanelUpgrade_RadManual", kPanelItemAlterationUpgradeLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDRadioButton, m_ui.m_pRadAuto, "DlgItemAlteration_PanelUpgrade_RadAuto", kPanelItemAlterationUpgradeLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDProgressBar, m_ui.m_pPbrProgress, "DlgItemAlteration_PanelUpgrade_PbrProgress", kPanelItemAlterationUpgradeLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnUpgrade, "DlgItemAlteration_PanelUpgrade_BtnUpgrade", kPanelItemAlterationUpgradeLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDComboBox, m_ui.m_pCbxConsumeValue, "DlgItemAlteration_PanelUpgrade_CbxConsumeValue",
                           kPanelItemAlterationUpgradeLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDComboBox, m_ui.m_pCbxStarValue, "DlgItemAlteration_PanelUpgrade_CbxStarValue", kPanelItemAlterationUpgradeLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_ui.m_pChkUseEnsureTool, "DlgItemAlteration_PanelUpgrade_ChkTool", kPanelItemAlterationUpgradeLogFile);
    ZOR_BIND_PANEL_CONTROL(HUDSlot, m_ui.m_pSlotEnsureTool, "DlgItemAlteration_PanelUpgrade_SlotTool1", kPanelItemAlterationUpgradeLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblPay1, "DlgItemAlteration_PanelUpgrade_LblPay1", kPanelItemAlterationUpgradeLogFile);
    m_ui.m_pSlotMainItem->slotTag = 31;
    m_ui.m_pSlotTool->slotTag = 32;
    m_ui.m_pSlotEnsureTool->slotTag = 33;
    m_ui.m_pSlotResult->slotTag = -1;
    m_ui.m_pPbrProgress->SetProgressRange(0, kProgressMax);
    m_ui.m_pPbrProgress->SetProgress(0);
    m_ui.m_pCbxConsumeValue->Enable(1);
    m_ui.m_pCbxConsumeValue->DeleteAllItems();
    // Each entry carries its number as data, which SelectToolCount reads back. The index is one
    // less than the number, so SelectItem(3) below selects 4, the same as the toolsToConsume_ that
    // UpgradeReset sets.
    for (int i = 1; i <= 4; ++i) m_ui.m_pCbxConsumeValue->InsertItem(platform::FormatWide(L"%d", i), i);
    m_ui.m_pCbxConsumeValue->SelectItem(3);
    m_ui.m_pSlotMainItem->BindNativeEvent(this, HUDSlot::kEventRightClick, &PanelItemAlterationUpgrade::OnItemRightClick);
    m_ui.m_pSlotEnsureTool->BindNativeEvent(this, HUDSlot::kEventRightClick,
                                            &PanelItemAlterationUpgrade::OnGuaranteeRightClick);
    m_ui.m_pBtnUpgrade->BindNativeEvent(this, HUDEvent::Click, &PanelItemAlterationUpgrade::OnUpgradeClick);
    m_ui.m_pCbxConsumeValue->BindNativeEvent(this, HUDEvent::SelectedItem, &PanelItemAlterationUpgrade::OnToolCount);
    m_ui.m_pCbxStarValue->BindNativeEvent(this, HUDEvent::SelectedItem, &PanelItemAlterationUpgrade::OnTarget);
    m_ui.m_pRadManual->BindNativeEvent(this, HUDEvent::Checked, &PanelItemAlterationUpgrade::OnMode);
    m_ui.m_pRadAuto->BindNativeEvent(this, HUDEvent::Checked, &PanelItemAlterationUpgrade::OnMode);
    m_ui.m_pChkUseEnsureTool->BindNativeEvent(this, HUDEvent::Checked, &PanelItemAlterationUpgrade::OnGuaranteeBox);
    alteration::MakeSlotsFixed(this);
    // Set before the reset, since UpgradeReset and most of the methods it calls return at once
    // while loaded_ is false.
    loaded_ = true;
    UpgradeReset();
    return true;
}

// The state is stored even before the layout is loaded; only the controls have to wait. Callers
// that change automatic_ while the page is ready must update the target list themselves, as
// SetAutomatic does, because the row is read only here.
void PanelItemAlterationUpgrade::UpgradeSetState(int state) {
    state_ = state;
    if (!loaded_) return;
    const StateRow row = Row(state, automatic_);
    m_ui.m_pCbxConsumeValue->Enable(1);
    m_ui.m_pCbxConsumeValue->Enable(row.consume ? 1 : 0);
    m_ui.m_pRadManual->Enable(row.modes ? 1 : 0);
    m_ui.m_pRadAuto->Enable(row.modes ? 1 : 0);
    m_ui.m_pBtnUpgrade->Enable(row.button ? 1 : 0);
    if (row.caption) m_ui.m_pBtnUpgrade->SetCaption(GetHUDString(row.caption));
    m_ui.m_pCbxStarValue->Enable(row.target ? 1 : 0);
}

// The silent test for an item already on the page, used after a chant and when the bag changes.
// The rule is looked up by the item's current star bonus, and a nextRuleId of -1 means there is no
// higher star to reach.
bool PanelItemAlterationUpgrade::IsUpgradeable(const ItemInstanceRecord* item) const {
    const ItemTemplate* t = alteration::TemplateOf(item);
    if (!t || t->kind != alteration::kKindEquipment || !t->upgradeable || item->RemainingTime() != 0 ||
        !alteration::InBag(*item) || !g_pDataTemplate)
        return false;
    const AlterationRule* rule = g_pDataTemplate->GetItemUpgradeTemplate(item->starBonusId);
    return rule && rule->nextRuleId != -1;
}

// Tests an item before it is placed. False with an empty textKey means that the page is busy or
// there is no item, so there is nothing to tell the player; otherwise textKey names the first test
// that failed. The order matters: a timed item outside the bag gets the life time text, not the
// bag text. inBagTest false leaves out only the bag test.
bool PanelItemAlterationUpgrade::CanUpgradeItem(const ItemInstanceRecord* item, std::string& textKey, bool inBagTest) {
    textKey.clear();
    if (state_ >= kRequested || !item || item->templateId == 0) return false;
    const ItemTemplate* t = alteration::TemplateOf(item);
    const AlterationRule* rule = g_pDataTemplate ? g_pDataTemplate->GetItemUpgradeTemplate(item->starBonusId) : nullptr;
    if (!t || t->kind != alteration::kKindEquipment || !t->upgradeable)
        textKey = "IDS_DLG_ITEMALTERATION_UP_CANNOT_UPGRADE";
    else if (item->RemainingTime() != 0)
        textKey = "IDS_DLG_ITEMALTERATION_UP_LIFE_TIME_ITEM";
    else if (inBagTest && !alteration::InBag(*item))
        textKey = "IDS_DLG_ITEMALTERATION_UP_NOT_IN_PACKAGE";
    else if (!rule || rule->nextRuleId == -1)
        textKey = "IDS_DLG_ITEMALTERATION_UP_LEVEL_LIMIT";
    else
        return true;
    return false;
}

// As in CanUpgradeItem, false with errorId 0 is a refusal without a message. Template ids serve as
// the rank of a tool: any id from the rule's own tool up to kHighestTool will do, so a better tool
// can stand in for the required one. The main item has to be placed first, since its rule sets the
// lower end.
bool PanelItemAlterationUpgrade::CanUseUpgradeTool(const ItemInstanceRecord* item, std::int32_t& errorId) {
    errorId = 0;
    if (state_ >= kRequested) return false;
    const ItemTemplate* t = alteration::TemplateOf(item);
    if (!t) return false;
    if (t->kind != alteration::kKindUpgradeTool) {
        errorId = 13263;
        return false;
    }
    if (!rule_ || itemSlot_ < 0 || t->id < rule_->toolTemplateId || t->id > kHighestTool) {
        errorId = 13264;
        return false;
    }
    return true;
}

bool PanelItemAlterationUpgrade::IsGuaranteeTool(const ItemInstanceRecord* item) {
    const ItemTemplate* t = alteration::TemplateOf(item);
    return t && t->kind == alteration::kKindGuaranteeTool;
}

// A tool the player put in takes the place of the rule's own until UpgradeReset sets higherTool_
// back to -1. With neither a placed tool nor a rule the result is -1, which ToolsEnough and
// ShowToolSlot treat as no tool.
std::int32_t PanelItemAlterationUpgrade::ToolTemplate() const {
    if (higherTool_ != -1) return higherTool_;
    return rule_ ? rule_->toolTemplateId : -1;
}

// Compares the count of the tool's template in the bag, not the size of a single stack. Without a
// tool it is false, so the page can't become ready through it.
bool PanelItemAlterationUpgrade::ToolsEnough() const {
    const std::int32_t tool = ToolTemplate();
    return tool > 0 && alteration::BagCount(tool) >= toolsToConsume_;
}

// Keeps only the template, not the stack dropped. higherTool_ must be set first, because the icon
// refresh and ToolsEnough both ask ToolTemplate for the tool.
void PanelItemAlterationUpgrade::PlaceTool(const ItemInstanceRecord* item) {
    if (!item || !loaded_) return;
    higherTool_ = item->templateId;
    ShowToolSlot(higherTool_);
    UpgradeSetState(ToolsEnough() ? kReady : kIdle);
}

// The main item goes first because it sets rule_, which PickGuaranteeTool reads. The guarantee
// held for the item before is dropped in between; otherwise PickGuaranteeTool would prefer it to
// the new rule's own tool.
void PanelItemAlterationUpgrade::PlaceMainItem(const ItemInstanceRecord* item) {
    if (!loaded_) return;
    UpgradeSetMainItem(item, true);
    ClearGuarantee();
    PickGuaranteeTool();
}

// Swaps the item on the page: the old bag slot is released, the new one locked, and everything
// that depends on the rule is shown again. A null item empties the main slot and goes to idle, but
// leaves the rate, fee, tool and preview to UpgradeReset. With too few tools the state stays as it
// was, so a caller that needs idle sets it beforehand. warn is true only when the player places
// the item, so reloads don't repeat the message.
void PanelItemAlterationUpgrade::UpgradeSetMainItem(const ItemInstanceRecord* item, bool warn) {
    const std::int32_t slot = item ? item->slot : -1;
    alteration::ReleaseBagSlot(itemSlot_);
    held_ = HeldItem(item);
    if (!item) {
        alteration::ClearSlot(m_ui.m_pSlotMainItem);
        rule_ = nullptr;
        UpgradeSetState(kIdle);
        m_ui.m_pLblPay1->SetCaption(CHUDString());
        return;
    }
    alteration::ShowHeldItem(m_ui.m_pSlotMainItem, held_);
    itemSlot_ = slot;
    alteration::LockBagSlot(itemSlot_);
    rule_ = g_pDataTemplate ? g_pDataTemplate->GetItemUpgradeTemplate(item->starBonusId) : nullptr;
    if (!rule_) {
        UpgradeSetState(kIdle);
        return;
    }
    CHUDString needed;
    FormatHUDStringInt(needed, "IDS_DLG_ITEMALTERATION_UP_LABEL_PAY1", rule_->guaranteeCount);
    m_ui.m_pLblPay1->SetCaption(needed);
    // rule_ has to be set by now, since ToolTemplate falls back on it when no higher tool is
    // placed.
    const bool enough = ToolsEnough();
    if (!enough && warn) bagitems::SystemMessage("IDS_DLG_ITEMALTERATION_UP_LACKOFTOOLSITEM");
    ShowToolSlot(ToolTemplate());
    ShowRateAndFee();
    // Fills target_ as well, which the preview on the next line needs. Each reload so starts again
    // from the first target.
    FillTargets();
    SetResultPreview(target_, item);
    RefreshGuaranteeSlot();
    if (enough) UpgradeSetState(kReady);
}

// Locks the template shown and lets go of the one before, so lockedTool_ names the tool that holds
// the lock. An id of 0 or less empties the slot and frees the lock. RefreshToolIcon asks
// ToolTemplate instead of taking templateId, so higherTool_ or rule_ must already agree with it.
void PanelItemAlterationUpgrade::ShowToolSlot(std::int32_t templateId) {
    if (templateId <= 0) {
        alteration::ClearSlot(m_ui.m_pSlotTool);
        alteration::ReleaseTemplate(lockedTool_);
        return;
    }
    alteration::ShowTemplate(m_ui.m_pSlotTool, templateId);
    RefreshToolIcon();
    if (lockedTool_ != templateId) alteration::ReleaseTemplate(lockedTool_);
    alteration::LockTemplate(templateId);
    lockedTool_ = templateId;
}

// Shows the bag's count and greys the icon when it is below the number to consume. With 3 tools in
// the bag and 4 to consume the icon is grey and the tool is marked as recommended goods; choosing
// 3 clears both, since 3 is enough. It has to run again after each change of the count or the
// tool.
void PanelItemAlterationUpgrade::RefreshToolIcon() {
    ItemSlotObject* icon = alteration::SlotItem(m_ui.m_pSlotTool);
    const std::int32_t tool = ToolTemplate();
    if (!icon || tool <= 0) return;
    const int count = alteration::BagCount(tool);
    icon->SetCountText(alteration::CountText(count));
    alteration::SetToolMarks(icon, tool);
    if (count < toolsToConsume_) {
        alteration::MarkRecommendedGoods(this, tool);
        icon->SetFlags(alteration::kFlagGreyed);
    } else {
        alteration::ClearRecommendedGoods(this);
        icon->ClearFlags(alteration::kFlagGreyed);
    }
}

void PanelItemAlterationUpgrade::ShowRateAndFee() {
    if (!rule_) {
        m_ui.m_pLblProbit->SetCaption(CHUDString());
        m_ui.m_pLblPay->SetCaption(CHUDString());
        return;
    }
    CHUDString text;
    // Rate gives a fraction for the chosen number of tools, so 0.25 is shown as 25. The fee below
    // comes from the rule alone and doesn't change with that number.
    FormatHUDStringFloat(text, "IDS_DLG_ITEMALTERATION_UP_LABEL_HITRATE",
                         static_cast<double>(rule_->Rate(toolsToConsume_) * 100.0f));
    m_ui.m_pLblProbit->SetCaption(text);
    // The fee's currency depends on the item's present star level; an item without a bonus record
    // counts as 0 stars and so pays in the rule's currency.
    const ItemInstanceRecord* item = HeldRecord();
    const ItemBonusRecord* star =
        item && g_pDataTemplate ? g_pDataTemplate->GetItemBonusTemplate(item->starBonusId) : nullptr;
    CHUDString money;
    FormatMoney(money, rule_->cost, false, FeeCurrency(rule_->currencyType, star ? star->starCount : 0));
    FormatHUDStringArg(text, "IDS_DLG_ITEMALTERATION_UP_LABEL_PAY", money);
    m_ui.m_pLblPay->SetCaption(text);
}

// Follows nextRuleId from the item's rule and lists each star on the way. The same id finds both
// the star record and the next rule, and the walk ends when either is missing. An item at 3 stars
// whose chain runs 4, 5 and then -1 gets the entries 4 and 5, with 4 as the target. kMaxTargets
// limits the list and also ends a chain that loops.
void PanelItemAlterationUpgrade::FillTargets() {
    CHUDComboBox* list = m_ui.m_pCbxStarValue;
    list->DeleteAllItems();
    target_ = nullptr;
    const AlterationRule* rule = rule_;
    int entries = 0;
    while (rule && rule->nextRuleId != -1 && entries < kMaxTargets && g_pDataTemplate) {
        const ItemBonusRecord* star = g_pDataTemplate->GetItemBonusTemplate(rule->nextRuleId);
        const AlterationRule* next = g_pDataTemplate->GetItemUpgradeTemplate(rule->nextRuleId);
        if (!star || !next) break;
        if (CHUDListItem* entry = list->InsertItem(platform::FormatWide(L"%d", star->starCount), star->starCount))
            entry->SetData2(reinterpret_cast<std::intptr_t>(star));
        ++entries;
        rule = next;
    }
    if (list->GetItemCount() > 0) {
        list->SelectItem(0);
        target_ = reinterpret_cast<const ItemBonusRecord*>(list->GetItem(0)->GetData2());
    }
}

// The preview is the item itself with only the star bonus exchanged, done on a copy so that the
// bag's record stays untouched. The copy is a member because the slot object is made from its
// address, which has to outlive this call. Its templateId also tells OnMessage whether there is an
// item to chant for.
void PanelItemAlterationUpgrade::SetResultPreview(const ItemBonusRecord* target, const ItemInstanceRecord* item) {
    if (!target || !item) {
        copy_ = ItemInstanceRecord();
        alteration::ClearSlot(m_ui.m_pSlotResult);
        return;
    }
    copy_ = *item;
    copy_.starBonusId = target->id;
    m_ui.m_pSlotResult->SetObject(MakeItemSlotObject(&copy_, ItemSlotObject::kRecord));
}

// The tests run from the page to the tool, and the first that fails picks the error: no item or
// rule, a rule that takes no guarantee (template 0), an item of another kind, then a tool below
// the rule's. A higher id than the rule's is accepted, as with the upgrade tools. Nothing on the
// page changes before all the tests have passed. showErrors is false when the page picks the tool
// itself.
bool PanelItemAlterationUpgrade::PlaceGuaranteeToolChecked(const ItemInstanceRecord* item, bool showErrors) {
    std::int32_t error = 0;
    const ItemTemplate* t = alteration::TemplateOf(item);
    if (!alteration::HasIcon(m_ui.m_pSlotMainItem) || !rule_)
        error = 13430;
    else if (rule_->guaranteeTemplateId == 0)
        error = 13431;
    else if (!t || t->kind != alteration::kKindGuaranteeTool)
        error = 13432;
    else if (t->id < rule_->guaranteeTemplateId)
        error = 13433;
    if (error) {
        if (showErrors) alteration::Error(error);
        return false;
    }
    const std::int32_t templateId = t->id;
    guarantee_ = HeldItem(item);
    alteration::ShowHeldItem(m_ui.m_pSlotEnsureTool, guarantee_);
    if (guaranteeTemplate_ != templateId) alteration::ReleaseTemplate(guaranteeTemplate_);
    guaranteeTemplate_ = templateId;
    alteration::LockTemplate(guaranteeTemplate_);
    RefreshGuaranteeSlot();
    return true;
}

// Ticks the box because the player put the tool in by hand. A tool found by PickGuaranteeTool
// leaves the box alone, so it isn't spent without the player's choice.
void PanelItemAlterationUpgrade::PlaceGuaranteeTool(const ItemInstanceRecord* item) {
    if (!loaded_) return;
    if (PlaceGuaranteeToolChecked(item, true) && alteration::HasIcon(m_ui.m_pSlotEnsureTool))
        m_ui.m_pChkUseEnsureTool->SetCheck(1);
}

// Shows which tool the rule wants when the bag has none. The template is remembered for later
// refreshes but not locked, as there is nothing in the bag to lock.
void PanelItemAlterationUpgrade::ShowGuaranteeGreyed(std::int32_t templateId) {
    if (guaranteeTemplate_ != templateId) alteration::ReleaseTemplate(guaranteeTemplate_);
    guaranteeTemplate_ = templateId;
    if (ItemSlotObject* icon = alteration::ShowTemplate(m_ui.m_pSlotEnsureTool, templateId))
        icon->SetFlags(alteration::kFlagGreyed);
}

// Fills the guarantee slot without a message and without ticking the box. If the bag has no
// fitting tool, the rule's own is shown greyed; a rule with template 0 shows nothing new.
void PanelItemAlterationUpgrade::PickGuaranteeTool() {
    if (!rule_) return;
    // The tool held still where it was (its stack may have grown or shrunk), else the first of the rule's
    // template in the bag.
    const ItemInstanceRecord* item = guarantee_.FindInSlot(nullptr);
    if (!item && g_pItemDAO && rule_->guaranteeTemplateId != 0)
        item = g_pItemDAO->FindItemByTemplate(alteration::kBag, rule_->guaranteeTemplateId, CItemDAO::kAny);
    if (!item) {
        if (rule_->guaranteeTemplateId != 0) ShowGuaranteeGreyed(rule_->guaranteeTemplateId);
        return;
    }
    // A tool still held may have been chosen for a lower star, so it is tested against the present
    // rule before it is placed again.
    const ItemTemplate* t = alteration::TemplateOf(item);
    if (t && t->kind == alteration::kKindGuaranteeTool && t->id >= rule_->guaranteeTemplateId &&
        alteration::HasIcon(m_ui.m_pSlotMainItem) && rule_->guaranteeTemplateId != 0)
        PlaceGuaranteeToolChecked(item, false);
}

// Brings the icon in line with the bag. The template already shown goes before the rule's, so a
// higher tool the player chose stays. If the rule asks for 2 and the bag has 1, the icon is grey
// and still shows the count; with 0 the icon is built again as a greyed one.
void PanelItemAlterationUpgrade::RefreshGuaranteeSlot() {
    if (!alteration::HasIcon(m_ui.m_pSlotMainItem) || !rule_) return;
    const std::int32_t templateId = guaranteeTemplate_ != -1 ? guaranteeTemplate_ : rule_->guaranteeTemplateId;
    if (templateId <= 0) return;
    const int count = alteration::BagCount(templateId);
    if (count == 0) {
        ShowGuaranteeGreyed(templateId);
    } else if (ItemSlotObject* icon = alteration::SlotItem(m_ui.m_pSlotEnsureTool)) {
        if (count < rule_->guaranteeCount)
            icon->SetFlags(alteration::kFlagGreyed);
        else
            icon->ClearFlags(alteration::kFlagGreyed);
        icon->SetCountText(alteration::CountText(count));
    }
    // With no tool held, the first of the template in the bag is. One held is kept even when it has left
    // its slot: the upgrade refuses it and picks again, so the player sees the change before anything goes.
    if (!guarantee_.IsHeld()) {
        const ItemInstanceRecord* first =
            g_pItemDAO ? g_pItemDAO->FindItemByTemplate(alteration::kBag, templateId, CItemDAO::kAny) : nullptr;
        guarantee_ = HeldItem(first);
    }
}

// Leaves the tick box as it is; the right click handlers and OnHide's counterpart OnShow clear
// that themselves.
void PanelItemAlterationUpgrade::ClearGuarantee() {
    alteration::ClearSlot(m_ui.m_pSlotEnsureTool);
    alteration::ReleaseTemplate(guaranteeTemplate_);
    guarantee_ = HeldItem();
}

// Empties the page, but keeps the guarantee box, which the callers clear where they need to.
// Passing a null item is what frees the locked bag slot. higherTool_ is cleared before the tool
// slot so that no later refresh brings the old tool back.
void PanelItemAlterationUpgrade::UpgradeReset() {
    if (!loaded_) return;
    automatic_ = false;
    m_ui.m_pRadManual->SetCheck(1);
    m_ui.m_pRadAuto->SetCheck(0);
    UpgradeSetMainItem(nullptr, false);
    m_ui.m_pLblProbit->SetCaption(CHUDString());
    m_ui.m_pLblPay->SetCaption(CHUDString());
    higherTool_ = -1;
    ShowToolSlot(-1);
    SetResultPreview(nullptr, nullptr);
    m_ui.m_pCbxStarValue->DeleteAllItems();
    ClearGuarantee();
    rule_ = nullptr;
    target_ = nullptr;
    UpgradeSetState(kIdle);
    m_ui.m_pCbxConsumeValue->SelectItem(3);
    // Set here directly because SelectToolCount doesn't take over a number while no item is
    // placed. It must match the entry selected on the line above: index 3 is the number 4.
    toolsToConsume_ = 4;
}

// Does nothing outside a chant, so callers may use it freely. True means that a cancel was sent;
// the page then waits in cancelling until a message ends the chant.
bool PanelItemAlterationUpgrade::CancelChant() {
    if (state_ != kChanting) return false;
    alteration::Send(kMsgCancel, {});
    UpgradeSetState(kCancelling);
    return true;
}

// The button has two jobs: during a chant a click cancels it, and only in ready does it start an
// upgrade. Where a test below fails, no request is sent; on a missing count or target the state
// stays ready, so the player can correct it and click again.
void PanelItemAlterationUpgrade::Upgrade() {
    if (CancelChant()) return;
    if (state_ != kReady || !rule_) return;
    const bool ticked = m_ui.m_pChkUseEnsureTool->GetCheck() != 0;
    // The guarantee is the tool the page holds, found where it was taken from; whatever else lies in its
    // slot now is neither counted nor sent. Its stack may have grown or shrunk since (a charm bought, one
    // spent by the last upgrade): it is the same tool, and the count is checked below. A ticked guarantee
    // whose tool has gone or changed sends nothing: the page lets it go and picks again from the bag, and
    // the player sees the change.
    const ItemInstanceRecord* guarantee = guarantee_.FindInSlot(ticked ? "upgrade guarantee" : nullptr);
    if (ticked && guarantee_.IsHeld() && !guarantee) {
        ClearGuarantee();
        PickGuaranteeTool();
        RefreshGuaranteeSlot();
        return;
    }
    // The bag's whole count of the template is compared, so several stacks add up. If the rule
    // asks for 3 and the bag has 2, error 13434 is shown. A ticked box with no tool held counts as
    // 0 and ends here too.
    if (rule_->guaranteeCount > 0 && ticked) {
        const int have = guarantee ? alteration::BagCount(guarantee->templateId) : 0;
        if (have < rule_->guaranteeCount) {
            alteration::Error(13434);
            return;
        }
    }
    if (!target_) return;
    // The page shows the item as it was put in; the bag may have been sent again since. Only that item,
    // whole and in its slot, is upgraded: anything else empties the page.
    const ItemInstanceRecord* item = held_.FindInPlace("upgrade");
    if (!item) {
        UpgradeReset();
        return;
    }
    // The values go out in a fixed order: tool template, item slot, tool count, target star,
    // automatic, guarantee ticked, guarantee slot. The tools are named by template, the item and
    // the guarantee by bag slot. The guarantee's slot is sent even when the box isn't ticked, so
    // the flag before it decides; -1 means that none is held.
    alteration::Send(kMsgRequest, {ToolTemplate(), item->slot, toolsToConsume_, target_->starCount,
                                   automatic_ ? 1 : 0, ticked ? 1 : 0, guarantee ? guarantee->slot : -1});
    // Locks the controls until a message starts or ends the chant, so a second click can't send
    // the request twice.
    UpgradeSetState(kRequested);
}

// Takes the index in the list, not the number: index 2 means 3 tools. The entry is selected only
// if it isn't already, so that a selection event leading back here doesn't select it once more.
// Without an item the number isn't taken over. A lower number can turn an idle page ready, since
// fewer tools are then enough.
void PanelItemAlterationUpgrade::SelectToolCount(int index) {
    if (!loaded_) return;
    if (m_ui.m_pCbxConsumeValue->GetSelectedItem() != m_ui.m_pCbxConsumeValue->GetItem(index))
        m_ui.m_pCbxConsumeValue->SelectItem(index);
    CHUDListItem* entry = m_ui.m_pCbxConsumeValue->GetItem(index);
    if (!entry || itemSlot_ < 0) return;
    toolsToConsume_ = entry->GetData();
    RefreshToolIcon();
    ShowRateAndFee();
    UpgradeSetState(ToolsEnough() ? kReady : kIdle);
}

// An index without an entry leaves the target as it is. If no item is held, the preview is
// emptied.
void PanelItemAlterationUpgrade::SelectTarget(int index) {
    if (!loaded_) return;
    if (m_ui.m_pCbxStarValue->GetSelectedItem() != m_ui.m_pCbxStarValue->GetItem(index))
        m_ui.m_pCbxStarValue->SelectItem(index);
    CHUDListItem* entry = m_ui.m_pCbxStarValue->GetItem(index);
    if (!entry) return;
    target_ = reinterpret_cast<const ItemBonusRecord*>(entry->GetData2());
    SetResultPreview(target_, HeldRecord());
}

// Manual mode goes one step, so its target is the first entry whatever the list has selected;
// automatic mode aims at the selected one. With an empty list the target becomes null, which
// clears the preview and keeps Upgrade from sending.
void PanelItemAlterationUpgrade::SetAutomatic(bool automatic) {
    if (!loaded_) return;
    automatic_ = automatic;
    m_ui.m_pRadAuto->SetCheck(automatic ? 1 : 0);
    m_ui.m_pRadManual->SetCheck(automatic ? 0 : 1);
    if (state_ == kReady) m_ui.m_pCbxStarValue->Enable(automatic ? 1 : 0);
    CHUDListItem* entry = automatic ? m_ui.m_pCbxStarValue->GetSelectedItem() : m_ui.m_pCbxStarValue->GetItem(0);
    target_ = entry ? reinterpret_cast<const ItemBonusRecord*>(entry->GetData2()) : nullptr;
    SetResultPreview(target_, HeldRecord());
}

// A change of the box cancels a running chant, because the request already sent carries the old
// choice.
void PanelItemAlterationUpgrade::SetGuaranteeTicked(bool ticked) {
    if (!loaded_) return;
    if ((m_ui.m_pChkUseEnsureTool->GetCheck() != 0) != ticked) m_ui.m_pChkUseEnsureTool->SetCheck(ticked ? 1 : 0);
    CancelChant();
}

void PanelItemAlterationUpgrade::OnUpgradeClick(CHUDEventArgs*) {
    Upgrade();
}

// The event's arguments aren't used: the index is found by comparing the selected entry with each
// one in the list.
void PanelItemAlterationUpgrade::OnToolCount(CHUDEventArgs*) {
    CHUDListItem* selected = m_ui.m_pCbxConsumeValue->GetSelectedItem();
    for (int i = 0; i < m_ui.m_pCbxConsumeValue->GetItemCount(); ++i)
        if (m_ui.m_pCbxConsumeValue->GetItem(i) == selected) SelectToolCount(i);
}

void PanelItemAlterationUpgrade::OnTarget(CHUDEventArgs*) {
    CHUDListItem* selected = m_ui.m_pCbxStarValue->GetSelectedItem();
    for (int i = 0; i < m_ui.m_pCbxStarValue->GetItemCount(); ++i)
        if (m_ui.m_pCbxStarValue->GetItem(i) == selected) SelectTarget(i);
}

// Both radio buttons lead here, and the automatic one alone decides, so the order in which their
// events come doesn't matter.
void PanelItemAlterationUpgrade::OnMode(CHUDEventArgs*) {
    SetAutomatic(m_ui.m_pRadAuto->GetCheck() != 0);
}

void PanelItemAlterationUpgrade::OnGuaranteeBox(CHUDEventArgs*) {
    SetGuaranteeTicked(m_ui.m_pChkUseEnsureTool->GetCheck() != 0);
}

// The item can be taken off only before a request; after that the page needs it until the chant
// has ended. Setting guaranteeTemplate_ to -1 makes the next item start from its own rule's
// guarantee instead of the tool last shown.
void PanelItemAlterationUpgrade::OnItemRightClick(CHUDEventArgs*) {
    if (state_ != kIdle && state_ != kReady) return;
    UpgradeReset();
    guaranteeTemplate_ = -1;
    m_ui.m_pChkUseEnsureTool->SetCheck(0);
}

void PanelItemAlterationUpgrade::OnGuaranteeRightClick(CHUDEventArgs*) {
    if (state_ != kIdle && state_ != kReady) return;
    ClearGuarantee();
    m_ui.m_pChkUseEnsureTool->SetCheck(0);
}

void PanelItemAlterationUpgrade::OnShow() {
    CHUDPanel::OnShow();
    // The control is tested on its own because the page may be shown before its layout is loaded.
    if (m_ui.m_pChkUseEnsureTool) m_ui.m_pChkUseEnsureTool->SetCheck(0);
}

// Cancels a running chant and then gives back everything the page held, so that no bag slot or
// template stays locked behind a hidden page.
void PanelItemAlterationUpgrade::OnHide() {
    CHUDPanel::OnHide();
    if (!loaded_) return;
    CancelChant();
    copy_.templateId = 0;
    copy_.slot = 0;
    ShowToolSlot(-1);
    ClearGuarantee();
    guaranteeTemplate_ = -1;
    // Hiding the page through its show operation also resets it (every bag slot it held comes free).
    const int state = state_;
    UpgradeReset();
    if (state == kCancelling) UpgradeSetState(kCancelling);
}

// Loads the held item again from the bag, so that a new star level gives a new rule, rate and
// targets. If the item is no longer in place, the null result empties the main slot. There is no
// message for missing tools here, as the player placed nothing.
void PanelItemAlterationUpgrade::ShowAgain() {
    UpgradeSetMainItem(held_.FindInPlace("upgrade"), false);
    PickGuaranteeTool();
}

// The common end of a chant, whether it finished, was cancelled or the player logged out. Idle
// comes first for two reasons: it puts the upgrade text back on the button, and ShowAgain only
// raises the state to ready when there are enough tools.
void PanelItemAlterationUpgrade::AfterChant() {
    chanting_ = false;
    m_ui.m_pPbrProgress->Show(0);
    m_ui.m_pPbrProgress->SetProgress(0);
    UpgradeSetState(kIdle);
    if (!held_.IsHeld()) return;
    // The page goes on with the item it holds (its star level may have changed), never with another one
    // that came into its bag slot.
    const ItemInstanceRecord* item = held_.FindInPlace("upgrade");
    if (IsUpgradeable(item)) {
        ShowAgain();
        if (state_ == kReady) m_ui.m_pCbxStarValue->Enable(automatic_ ? 1 : 0);
    } else {
        UpgradeReset();
    }
}

// The bar is worked out from the chant's start time on each call instead of being added up, so
// slow or uneven frames don't make it drift. Nothing moves unless the page is visible and
// chanting.
void PanelItemAlterationUpgrade::Update() {
    if (!chanting_ || !IsVisible() || !loaded_ || !IsReachedByHUDWalk(this)) return;
    const float now = CHUDManager_Instance().GetTime();
    const float difference = now - chantStart_;
    const int value = static_cast<int>(difference * kProgressPerSecond);
    m_ui.m_pPbrProgress->SetProgress(value);
    CHUDManager_Instance().DebugPrintf("%f - %f = %f -> %d", now, chantStart_, difference, value);
}

// Returns 1 for a message the page takes, even when it then ignores it, and 0 for others or before
// the layout is loaded.
int PanelItemAlterationUpgrade::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (!loaded_) return 0;
    switch (messageId) {
        case kMsgStartChant:
            // The page was closed after the request went out, so the chant is cancelled as soon as
            // it starts.
            if (!IsVisible()) {
                alteration::Send(kMsgCancel, {});
                return 1;
            }
            // No preview means that there is no item on the page to chant for.
            if (copy_.templateId == 0) return 1;
            chanting_ = true;
            m_ui.m_pPbrProgress->SetProgress(0);
            m_ui.m_pPbrProgress->Show(1);
            chantStart_ = CHUDManager_Instance().GetTime();
            // Has to come before the chanting state, because loading the item again can set the
            // state to ready.
            ShowAgain();
            UpgradeSetState(kChanting);
            return 1;
        case kMsgStopChant:
            m_ui.m_pPbrProgress->Show(0);
            m_ui.m_pPbrProgress->SetProgress(0);
            chanting_ = false;
            UpgradeSetState(kChanting);
            return 1;
        case kMsgCancelled:
        case kMsgOver:
        case kMsgLogout:
            AfterChant();
            return 1;
        // Only plays the effect; the item and the state are brought up to date by the other
        // messages.
        case kMsgSuccess:
            alteration::PlaySuccessEffect("qianhuachengong");
            return 1;
        case kMsgInstance: {
            // A bag change during a request or chant isn't followed here, as loading the item
            // again could set the page to ready too early. AfterChant looks the item up again when
            // the chant ends.
            if (!ReadContainerSlot(reader, alteration::kBag) || !IsVisible() ||
                !alteration::HasIcon(m_ui.m_pSlotMainItem) || (state_ != kIdle && state_ != kReady))
                return 1;
            // The page follows the item it holds, not its bag slot: gone, moved or changed, it empties.
            const ItemInstanceRecord* item = held_.FindInPlace("upgrade");
            if (!item) {
                UpgradeReset();
                return 1;
            }
            if (IsUpgradeable(item)) {
                UpgradeSetMainItem(item, false);
                if (state_ == kReady) m_ui.m_pCbxStarValue->Enable(automatic_ ? 1 : 0);
            }
            // Done whether or not the item can go higher, since the slot that changed may have
            // been the guarantee's and not the item's.
            RefreshGuaranteeSlot();
            return 1;
        }
        default:
            return 0;
    }
}
