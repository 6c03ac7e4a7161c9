/*
 * Runs one cell of the innate talent tree: it displays the talent, asks the server to raise it and
 * lets the player drag it onto a bank slot. Set fills the cell from template data, then
 * UpdateState supplies the level that the tooltip and the upgrade request both read, so it has to
 * run before either is of use. The button's visibility is the only gate in front of Upgrade, which
 * sends a request and leaves the shown level alone until the next UpdateState. Dragging goes
 * through OnDragOver, which marks acceptable targets, and then OnDrop, which places the talent.
 */
#include "GuiInterfaces/partner/PnlFellowInnateNode.h"

#include <memory>

#include "GuiInterfaces/guides/ReportGuideEvent.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/DlgRichMessageBox.h"
#include "game/slots/FellowSlotObject.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotObject.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/TalentRecord.h"
#include "game/common/PooledObjectFactory.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "game/hints/FellowInnateHint.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTooltip.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

namespace {
constexpr int kGuideUpgrade = 87;
constexpr int kGuidePlaced = 88;
constexpr int kInnatePointsAttr = 153;
// Bank slots are tagged from here up, so the tag minus 40 is the talent kind a bank takes: tag 41
// takes kind 1, and 42 is the last bank.
constexpr int kFirstBankContainer = 40;
constexpr int kTooltipWidth = 133;
constexpr int kTooltipSplitStyle = 1010;
// The level over the talent's icon: the outlined digits of the slots' counts, which read over any icon.
constexpr int kLevelFontStyle = SlotObject::kCountFontStyle;
} // namespace

PnlFellowInnateNode::PnlFellowInnateNode(CHUDWindow* parent) : CHUDPanel(parent) {}

bool PnlFellowInnateNode::OnLayoutLoaded() {
    slot_ = BindPanelControl<HUDSlot>(this, "DlgFellow_InnateTree_Node_Slot", nullptr, "", 0);
    button_ = BindPanelControl<CHUDButton>(this, "DlgFellow_InnateTree_Node_Btn", nullptr, "", 0);
    // The methods below use both pointers unchecked, so a layout without either control has to
    // fail here.
    if (!slot_ || !button_) return false;
    // Zero lies outside the bank tags 40 to 42, so a node that Set has not filled yet cannot pass
    // as a drop target.
    slot_->slotTag = 0;
    slot_->BindNativeEvent(this, HUDEvent::DragOver, &PnlFellowInnateNode::OnDragOver);
    slot_->BindNativeEvent(this, HUDEvent::Drop, &PnlFellowInnateNode::OnDrop);
    button_->BindNativeEvent(this, HUDEvent::Click, &PnlFellowInnateNode::OnUpgrade);
    button_->BindNativeEvent(this, HUDEvent::MouseEnter, &PnlFellowInnateNode::OnButtonEnter);
    button_->Show(0);
    Show(1);
    return true;
}

// Greys the slot when nothing is learned but never takes the grey off again; that is left to
// UpdateState, which the tree reaches through Refresh at the end of its build.
void PnlFellowInnateNode::Set(const TalentTreeNode& node, const TalentRecord* record) {
    node_ = node;
    entry_.id = node.talentId;
    entry_.iconStyle = node.iconStyle;
    entry_.level = record ? record->level : 0;
    slot_->SetObject(MakeFellowSlotObject(&entry_));
    slot_->slotIndex = node.talentId;
    slot_->slotTag = node.kind;
    if (!record || record->level == 0) {
        slot_->SetSlotEnabled(0);
        slot_->SetObjectFlags(kNotLearnedFlag);
    }
    RebuildTooltip();
}

// The button is hidden first and shown again only after the checks pass, so an early return for a
// missing player or template leaves no outdated offer on screen.
void PnlFellowInnateNode::UpdateState(std::int32_t ownLevel, std::int32_t prerequisiteLevel, std::int32_t layerPoints) {
    button_->Show(0);
    const PlayerRecord* local = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    if (!local || !g_pDataTemplate) return;
    ownLevel_ = ownLevel;
    entry_.level = ownLevel;
    // A level at int's top (the server's) has no next.
    const TalentLevelTemplate* next =
        ownLevel < INT32_MAX ? g_pDataTemplate->GetFellowLevelTemplate(node_.talentId, ownLevel + 1) : nullptr;
    const TalentTemplate* talent = g_pDataTemplate->GetFellowInnateTemplate(node_.talentId);
    if (!talent) return;
    // All four limits are minimums and must hold together. If the next level asks for prerequisite
    // level 3, a prerequisite at 2 keeps the button hidden however many points are free.
    if (next && local->Level() >= next->requiredCharLevel && layerPoints >= next->layerPoints &&
        local->Attr(kInnatePointsAttr) >= next->requiredPoints && prerequisiteLevel >= next->preTalentLevel)
        button_->Show(1);
    if (ownLevel != 0) {
        // A talent at level 3 with maximum 5 reads "3/5"; at level 0 the branch below blanks the
        // text and greys the slot.
        slot_->SetLabel(platform::FormatWide(L"%d/%d", ownLevel, talent->maxLevel), kLevelFontStyle, 0xFFFFFFFF);
        slot_->SetSlotEnabled(1);
        slot_->ClearObjectFlags(kNotLearnedFlag);
    } else {
        slot_->SetLabel(L"", kLevelFontStyle, 0xFFFFFFFF);
        slot_->SetSlotEnabled(0);
        slot_->SetObjectFlags(kNotLearnedFlag);
    }
    // Comes last because RebuildTooltip does nothing for an invisible button, so the visibility
    // has to be settled before it.
    RebuildTooltip();
}

void PnlFellowInnateNode::RebuildTooltip() {
    if (!button_->IsVisible() || !g_pDataTemplate) return;
    const TalentLevelTemplate* next = g_pDataTemplate->GetFellowLevelTemplate(node_.talentId, ownLevel_ + 1);
    if (!next) return;
    const std::string markup = BuildFellowUpgradeConfirmText(next);
    if (markup.empty()) return;
    RichTooltip* tooltip = PooledObjectFactory_Instance()->NewRichTooltip();
    if (!tooltip) return;
    tooltip->Init(kTooltipWidth);
    tooltip->SetStyle(CHUDRes_Instance().GetSplitStyle(kTooltipSplitStyle));
    tooltip->SetContent(RichMarkup_Open(1) + markup + RichMarkup_Close(1));
    button_->SetTipsText(tooltip, 1);
}

// Built again on hover, since earlier calls may have returned early while the button was not
// visible.
void PnlFellowInnateNode::OnButtonEnter(CHUDEventArgs*) {
    RebuildTooltip();
}

// The guide event goes out before the level is looked up, so it is reported even if there is no
// next level or the player cancels.
void PnlFellowInnateNode::Upgrade() {
    ReportGuideEvent(kGuideUpgrade, node_.talentId);
    const TalentLevelTemplate* next = g_pDataTemplate ? g_pDataTemplate->GetFellowLevelTemplate(node_.talentId, ownLevel_ + 1) : nullptr;
    if (!next) return;
    // Taken before the box opens, so the request names the talent the player was asked about.
    const std::int32_t talentId = node_.talentId;
    if (next->confirm) {
        const std::string markup = RichMarkup_Open(1) + RichMarkup_Open(2) + BuildFellowUpgradeConfirmText(next) +
                                   RichMarkup_Close(2) + RichMarkup_Close(1);
        // The box runs frames in which a logout or a new talent list rebuilds the tree and deletes this node.
        const std::weak_ptr<const char> alive = GetLifeToken();
        const int answer = ShowRichMessageBox(markup, GetHUDString("IDS_DLG_FELLOW_MSG_UPGRADE_CAPTION"), 9, nullptr, true);
        // Only OK raises the talent, and only while the tree still shows it.
        if (answer != 1 || alive.expired()) return;
    }
    MessageWriterHolder message = NewGameMessage(6, kMsgUpgrade);
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(talentId), 32);
    SendToServer(message, 0);
}

void PnlFellowInnateNode::OnUpgrade(CHUDEventArgs*) {
    Upgrade();
}

// Accepts any enabled bank slot, whatever its kind. The kind is compared only on the drop, where a
// mismatch can be explained with an error message.
void PnlFellowInnateNode::OnDragOver(CHUDEventArgs* args) {
    auto* drag = dynamic_cast<CHUDDragArgs*>(args);
    if (!drag) return;
    auto* target = dynamic_cast<HUDSlot*>(drag->target);
    const bool ok = target && target != slot_ && target->IsSlotEnabled() && target->slotTag >= kFirstBankContainer &&
                    target->slotTag <= kFirstBankContainer + 2;
    drag->SetResultFlag(HUDDragResult::Accept, ok);
}

bool PnlFellowInnateNode::DropOn(HUDSlot* target) {
    if (!target || target->slotTag < kFirstBankContainer || target->slotTag > kFirstBankContainer + 2) return false;
    // A talent of kind 1 over tag 42 compares 2 with 1: the error is shown and the target keeps
    // what it had.
    if (target->slotTag - kFirstBankContainer != node_.kind) {
        PromptService_Instance().ShowErrorMessage(kErrorWrongBank);
        return false;
    }
    // The node's own slot is not emptied, so the talent stays visible in the tree after it is
    // placed.
    target->SetObject(slot_->GetObject());
    ReportGuideEvent(kGuidePlaced, 0);
    return true;
}

void PnlFellowInnateNode::OnDrop(CHUDEventArgs* args) {
    auto* drag = dynamic_cast<CHUDDragArgs*>(args);
    if (!drag) return;
    auto* target = dynamic_cast<HUDSlot*>(drag->target);
    // Without a source, or with something other than a slot under the pointer, the drop is
    // rejected before DropOn runs.
    if (!drag->source || !target) {
        drag->SetResultFlag(HUDDragResult::Accept, false);
        return;
    }
    DropOn(target);
    drag->SetResultFlag(HUDDragResult::Accept, true);
}
