/*
 * Takes one gem off a piece of equipment with a tool, for a fee. The steps build on each other:
 * the equipment shows its gems, a left press on one selects it and sets the fee, and the tool is
 * then tested against that gem. Prepare undoes the later steps whenever the equipment changes.
 * TakeOff finds equipment and tool in the bag again before it sends their slots and the chosen
 * socket. The success reply puts the equipment in again, so each removal starts with a new choice
 * of gem and tool.
 */
#include "GuiInterfaces/items/PanelItemAlterationStoneGetDown.h"

#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/ItemTemplate.h"
#include "engine/LTMessage.h"
#include "game/common/utlCurrency.h"
#include "game/common/utlFormat.h"
#include "GuiInterfaces/items/AlterationCommon.h"
#include "GuiInterfaces/items/BagItemDrop.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"

namespace {

constexpr std::uint32_t kMsgRequest = 438;      // INLMSG_ITEM_ALTERATION_TAKEOFF_REQUEST
constexpr std::uint32_t kMsgOk = 439;           // INLMSG_ITEM_ALTERATION_TAKEOFF_OK
constexpr std::uint32_t kMsgFailed = 440;       // INLMSG_ITEM_ALTERATION_TAKEOFF_FAILED
constexpr std::uint32_t kPanelItemAlterationStoneGetDownMessages[] = {kMsgLogin, kMsgLogout, kMsgOk, kMsgFailed, kMsgCurrency};
constexpr const char* kSuccessSprite = "hud\\Sprite\\StoneGetSuccess.spr";

} // namespace

PanelItemAlterationStoneGetDown::PanelItemAlterationStoneGetDown(CHUDWindow* parent) : CHUDPanel(parent) {}

// The subscriptions are made at the end of OnLayoutLoaded, so loaded_ tells whether there are any
// to take back.
PanelItemAlterationStoneGetDown::~PanelItemAlterationStoneGetDown() {
    if (loaded_)
        for (std::uint32_t id : kPanelItemAlterationStoneGetDownMessages) DataLayer_Instance().Unsubscribe(id, this);
}

// Each widget is looked up before an event is bound or a message subscribed, so a failed load
// leaves the page unwired and loaded_ false.
bool PanelItemAlterationStoneGetDown::OnLayoutLoaded() {
    m_pSlotEquipment = dynamic_cast<HUDSlot*>(FindChildByName("DlgItemAlteration_StoneGetDown_SlotEquipment"));
    if (!m_pSlotEquipment) return false;
    for (int i = 0; i < kSocketCount; ++i) {
        m_pSlotStone[i] = dynamic_cast<HUDSlot*>(
            FindChildByName(platform::FormatNarrow("DlgItemAlteration_StoneGetDown_SlotStone_%d", i)));
        if (!m_pSlotStone[i]) return false;
    }
    m_pSlotItem = dynamic_cast<HUDSlot*>(FindChildByName("DlgItemAlteration_StoneGetDown_SlotItem"));
    m_pLblPay = dynamic_cast<CHUDLabel*>(FindChildByName("DlgItemAlteration_StoneGetDown_LblPay"));
    m_pBtnGetDown = dynamic_cast<CHUDButton*>(FindChildByName("DlgItemAlteration_StoneGetDown_BtnGetDown"));
    if (!m_pSlotItem || !m_pLblPay || !m_pBtnGetDown) return false;
    m_pSlotEquipment->slotTag = 43;
    m_pSlotItem->slotTag = 44;
    m_pSlotEquipment->BindNativeEvent(this, HUDSlot::kEventRightClick,
                                      &PanelItemAlterationStoneGetDown::OnEquipmentRightClick);
    m_pSlotItem->BindNativeEvent(this, HUDSlot::kEventRightClick, &PanelItemAlterationStoneGetDown::OnToolRightClick);
    for (int i = 0; i < kSocketCount; ++i) {
        // The gem sockets only show and select what the equipment holds. They get tag -1, while
        // the slots for equipment and tool have tags of their own.
        m_pSlotStone[i]->slotTag = -1;
        m_pSlotStone[i]->BindNativeEvent(this, HUDEvent::LeftPressed, &PanelItemAlterationStoneGetDown::OnSocketPress);
    }
    m_pBtnGetDown->BindNativeEvent(this, HUDEvent::Click, &PanelItemAlterationStoneGetDown::OnButton);
    m_pBtnGetDown->Enable(0);
    alteration::MakeSlotsFixed(this);
    // Set before the subscriptions, so a message finds a page whose methods already work.
    loaded_ = true;
    for (std::uint32_t id : kPanelItemAlterationStoneGetDownMessages)
        DataLayer_Instance().Subscribe(id,
                                       NewDataLayerMessageHandler(this, &PanelItemAlterationStoneGetDown::OnMessage));
    return true;
}

void PanelItemAlterationStoneGetDown::OnShow() {
    CHUDPanel::OnShow();
    RemovalClear();
}

// Only the bag slots come free here. The icons and the held items stay until OnShow or a logout
// runs RemovalClear.
void PanelItemAlterationStoneGetDown::OnHide() {
    CHUDPanel::OnHide();
    alteration::ReleaseBagSlot(equipmentSlot_);
    alteration::ReleaseBagSlot(toolSlot_);
}

// A wrong kind and an item with a remaining time share one error; a record without a template is
// refused silently. Whether the equipment has a gem at all is not tested here, as the sockets show
// it.
bool PanelItemAlterationStoneGetDown::CanUseEquipment(const ItemInstanceRecord* item) {
    const ItemTemplate* t = alteration::TemplateOf(item);
    if (!t) return false;
    if (t->kind != alteration::kKindEquipment || item->RemainingTime() != 0) {
        alteration::Error(17600);
        return false;
    }
    return true;
}

// A tool can be judged only against a chosen gem, so a socket must be selected first. The tool's
// gradeValue has to reach the gem's gemGrade: a tool with 3 takes gems of grade 3 and below, and a
// gem of grade 4 gives the error.
bool PanelItemAlterationStoneGetDown::CanUseRemovalTool(const ItemInstanceRecord* item) {
    const ItemTemplate* t = alteration::TemplateOf(item);
    if (!t) return false;
    if (selected_ < 0) {
        alteration::Error(17606);
        return false;
    }
    // The gem is known by the template of the icon in the selected socket; the equipment's record
    // is not read again.
    const ItemSlotObject* gemIcon = alteration::SlotItem(m_pSlotStone[selected_]);
    const ItemTemplate* gem = gemIcon ? alteration::Template(gemIcon->GetTemplateId()) : nullptr;
    if (t->kind == alteration::kKindRemovalTool && !gem) {
        alteration::Error(17606);
        return false;
    }
    // gem can be null here only for an item that is no removal tool. The first half is then true
    // and gem is not read, so the order of the two halves matters.
    if (t->kind != alteration::kKindRemovalTool || t->gradeValue < gem->gemGrade) {
        alteration::Error(17601);
        return false;
    }
    return true;
}

// Release, hold, show, lock and Prepare run in this order for a reason: ShowGems, reached through
// Prepare, draws nothing unless equipmentSlot_ is set and the equipment slot has its icon.
void PanelItemAlterationStoneGetDown::RemovalSetEquipment(const ItemInstanceRecord* item) {
    if (!loaded_) return;
    if (!item) {
        alteration::ClearSlot(m_pSlotEquipment);
        return;
    }
    // Read before the release and before the hold is replaced, so the slot number does not depend
    // on the record afterwards.
    const std::int32_t slot = item->slot;
    alteration::ReleaseBagSlot(equipmentSlot_);
    equipment_ = HeldItem(item);
    alteration::ShowHeldItem(m_pSlotEquipment, equipment_);
    equipmentSlot_ = slot;
    alteration::LockBagSlot(slot);
    Prepare(&equipment_.Record());
}

// Puts back all that depends on the equipment: selection, fee, tool and button. With null it also
// leaves every gem socket hidden.
void PanelItemAlterationStoneGetDown::Prepare(const ItemInstanceRecord* item) {
    ShowGems(item);
    if (selected_ >= 0) m_pSlotStone[selected_]->SetSelected(0);
    selected_ = -1;
    // Also sets moneyEnough_ to false, which keeps the button off until a gem is selected.
    ShowFee(-1);
    alteration::ClearSlot(m_pSlotItem);
    alteration::ReleaseBagSlot(toolSlot_);
    tool_ = HeldItem();
    m_pBtnGetDown->Enable(0);
}

// Hides all sockets first, then shows those with a gem or opened. With openedSockets 2 and gems
// {5, 0, 9, 0}, sockets 0 and 2 show gems, socket 1 shows empty and socket 3 stays hidden. An
// empty one is only for show, as SelectSocket wants an icon.
void PanelItemAlterationStoneGetDown::ShowGems(const ItemInstanceRecord* item) {
    for (HUDSlot* socket : m_pSlotStone) {
        alteration::ClearSlot(socket);
        socket->SetSelected(0);
        socket->Show(0);
    }
    if (equipmentSlot_ < 0 || !item || !alteration::HasIcon(m_pSlotEquipment) || !alteration::TemplateOf(item)) return;
    for (int i = 0; i < kSocketCount; ++i) {
        if (item->gems[i] > 0) {
            alteration::ShowTemplate(m_pSlotStone[i], item->gems[i]);
            m_pSlotStone[i]->Show(1);
        } else if (i < item->openedSockets) {
            m_pSlotStone[i]->Show(1);
        }
    }
}

// An amount of -1 means no gem is chosen: the label shows zero in the normal style, yet the money
// counts as not enough. A real fee, 0 included, is compared with the player's silver.
void PanelItemAlterationStoneGetDown::ShowFee(std::int64_t amount) {
    moneyEnough_ = false;
    CHUDString money;
    int style = kStyleNormal;
    if (amount == -1) {
        money = platform::FormatWide(GetHUDString("IDS_DLG_CURRENCY_UNIT_FROMAT_WEN"), std::int64_t{0}) +
                GetCurrencyName(kCurrencySilver);
    } else {
        FormatMoney(money, amount, false, kCurrencySilver);
        moneyEnough_ = HasEnoughSilver(amount);
        style = moneyEnough_ ? kStyleNormal : kStyleShort;
    }
    m_pLblPay->SetColorStyle(CHUDRes_Instance().GetColorStyle(style));
    CHUDString text;
    FormatHUDStringArg(text, "IDS_DLG_ITEMALTERATION_STONEGETDOWN_LBLPAY", money);
    m_pLblPay->SetCaption(text);
}

// Runs after a selection and whenever the currency changes. Without a selection the label is left
// alone, and moneyEnough_ is still false from Prepare, so the button goes off.
void PanelItemAlterationStoneGetDown::RefreshFee() {
    if (selected_ >= 0) {
        const ItemSlotObject* icon = alteration::SlotItem(m_pSlotStone[selected_]);
        // The gem's gradeValue is the fee here, whereas the tool's gradeValue in CanUseRemovalTool
        // is a grade.
        if (const ItemTemplate* gem = icon ? alteration::Template(icon->GetTemplateId()) : nullptr)
            ShowFee(gem->gradeValue);
    }
    if (!moneyEnough_)
        m_pBtnGetDown->Enable(0);
    else if (alteration::HasIcon(m_pSlotEquipment) && alteration::HasIcon(m_pSlotItem))
        m_pBtnGetDown->Enable(1);
}

void PanelItemAlterationStoneGetDown::SelectSocket(int i) {
    if (!loaded_ || i < 0 || i >= kSocketCount || !alteration::HasIcon(m_pSlotStone[i])) return;
    // The old mark comes off before the new one is set, so a second press on the same socket
    // leaves it selected.
    if (selected_ >= 0) m_pSlotStone[selected_]->SetSelected(0);
    m_pSlotStone[i]->SetSelected(1);
    selected_ = i;
    RefreshFee();
}

// Does not test the tool; CanUseRemovalTool has to be asked before. The button depends on
// moneyEnough_, which the selected gem's fee has set.
void PanelItemAlterationStoneGetDown::RemovalSetTool(const ItemInstanceRecord* item) {
    if (!loaded_) return;
    if (!item) {
        alteration::ClearSlot(m_pSlotItem);
        return;
    }
    const std::int32_t slot = item->slot;
    alteration::ReleaseBagSlot(toolSlot_);
    tool_ = HeldItem(item);
    alteration::ShowHeldItem(m_pSlotItem, tool_);
    toolSlot_ = slot;
    alteration::LockBagSlot(slot);
    m_pBtnGetDown->Enable(moneyEnough_ ? 1 : 0);
}

// The icon and the slot go first, then Prepare(nullptr) clears the sockets, the fee and the tool.
void PanelItemAlterationStoneGetDown::RemovalClear() {
    if (!loaded_) return;
    alteration::ClearSlot(m_pSlotEquipment);
    alteration::ReleaseBagSlot(equipmentSlot_);
    equipment_ = HeldItem();
    Prepare(nullptr);
}

// Checks for room in the bag first, so with no free slot nothing is looked up or sent. Missing
// equipment empties the whole page, while a missing tool only takes the tool off.
void PanelItemAlterationStoneGetDown::TakeOff() {
    if (g_pItemDAO && g_pItemDAO->FindFreeSlot(alteration::kBag) == -1) {
        alteration::Error(17605);
        return;
    }
    // The page shows the equipment and the tool as they were put in; the bag may have been sent again
    // since. The removal goes only for those two, whole and in their slots.
    const ItemInstanceRecord* equipment = equipment_.FindInPlace("stone removal");
    if (!equipment) {
        RemovalClear();
        return;
    }
    const ItemInstanceRecord* tool = tool_.FindInPlace("stone removal");
    if (!tool) {
        OnToolRightClick(nullptr);
        return;
    }
    alteration::Send(kMsgRequest, {equipment->slot, tool->slot, selected_});
}

void PanelItemAlterationStoneGetDown::OnSocketPress(CHUDEventArgs* args) {
    for (int i = 0; i < kSocketCount; ++i)
        if (args && args->sender == m_pSlotStone[i]) SelectSocket(i);
}

void PanelItemAlterationStoneGetDown::OnEquipmentRightClick(CHUDEventArgs*) {
    RemovalClear();
}

// TakeOff calls this with null, so the argument must stay unused. Selection and fee are kept, and
// another tool can be put in at once.
void PanelItemAlterationStoneGetDown::OnToolRightClick(CHUDEventArgs*) {
    alteration::ClearSlot(m_pSlotItem);
    alteration::ReleaseBagSlot(toolSlot_);
    tool_ = HeldItem();
    m_pBtnGetDown->Enable(0);
}

void PanelItemAlterationStoneGetDown::OnButton(CHUDEventArgs*) {
    TakeOff();
}

// Returns 1 for every id. Login and the failed reply have no case of their own and leave the page
// as it is.
int PanelItemAlterationStoneGetDown::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    switch (messageId) {
        case kMsgCurrency:
            if (RefuseCutIntake(messageId, "PanelItemAlterationStoneGetDown")) break;
            RefreshFee();
            break;
        case kMsgLogout:
            // A hidden page keeps its icons until it is shown again, but not across a logout: the items
            // belong to the character that put them in, and are let go with their bag slots.
            RemovalClear();
            break;
        case kMsgOk:
            if (equipmentSlot_ >= 0) {
                // The equipment the page holds, its gems changed; another item in its slot empties the page.
                const ItemInstanceRecord* equipment = equipment_.FindInPlace("stone removal");
                if (!equipment) {
                    RemovalClear();
                    break;
                }
                // Puts in the record found just now, which redraws the gems, drops the tool and
                // clears the selection. The sprite is shown only after the slot has been filled
                // again.
                RemovalSetEquipment(equipment);
                alteration::ShowResultSprite(m_pSlotEquipment, kSuccessSprite);
                alteration::PlaySound(110);
            }
            break;
        default:
            break;
    }
    return 1;
}
