/*
 * Shows one activity with its description, icon, and buttons to join it or walk to it.
 * OnInitDialog must bind the controls first; ShowActivity then looks up the template, remembers
 * the ids, and has Fill build the text and LayoutDescription fit it. The scroll bar and the
 * panel's client offset describe the same scroll position with opposite signs, so code that moves
 * one also sets the other. The buttons work from the ids and template stored by the last
 * successful ShowActivity.
 */
#include "GuiInterfaces/activities/DlgActivityInfo.h"

#include <algorithm>
#include <string>

#include "game/slots/ActivitySlotObject.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/ActivityRecord.h"
#include "datalayer/ActivityTemplate.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "game/hints/TooltipEntryPoints.h"
#include "GuiInterfaces/maps/GoToNpc.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichFormatStringElement.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDContainer.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDScrollBar.h"
#include "services/text/FormatText.h"
#include "shell/ShellMessages.h"

DlgActivityInfo* g_pDlgActivityInfo = nullptr;

namespace {

// Search test for FindElement: 1 marks the format element with the id "remain_count", 0 lets the
// search go on.
int IsRemainCount(RichElement* element, void*) {
    auto* format = dynamic_cast<RichFormatStringElement*>(element);
    return format && format->GetId() == "remain_count" ? 1 : 0;
}

template <class T>
T* Find(CHUDWindow* owner, const char* name) {
    // A control with the right name but another type gives null, just like a missing one.
    return owner ? dynamic_cast<T*>(owner->FindWindowByName(name)) : nullptr;
}

} // namespace

DlgActivityInfo::DlgActivityInfo() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgActivityInfo = this;
}

DlgActivityInfo::~DlgActivityInfo() {
    if (g_pDlgActivityInfo == this) g_pDlgActivityInfo = nullptr;
}

int DlgActivityInfo::OnInitDialog() {
    // A missing control fails the loading without a log line.
    if (!(m_ui.m_pBtnClose = Find<CHUDButton>(this, "DlgActivityInfo_BtnClose"))) return 0;
    if (!(m_ui.m_pBtnJoin = Find<CHUDButton>(this, "DlgActivityInfo_BtnJoin"))) return 0;
    if (!(m_ui.m_pBtnGoPath = Find<CHUDButton>(this, "DlgActivityInfo_BtnGoPath"))) return 0;
    if (!(m_ui.m_pBtnCancel = Find<CHUDButton>(this, "DlgActivityInfo_BtnCancel"))) return 0;
    if (!(m_ui.m_pPanel = Find<CHUDContainer>(this, "DlgActivityInfoPanel"))) return 0;
    if (!(m_ui.m_pRblDesc = Find<RichDocument>(m_ui.m_pPanel, "DlgActivityInfoPanel_RblDesc"))) return 0;
    if (!(m_ui.m_pSlotIcon = Find<HUDSlot>(m_ui.m_pPanel, "DlgActivityInfoPanel_SlotIcon"))) return 0;
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgActivityInfo::OnClose);
    m_ui.m_pBtnCancel->BindNativeEvent(this, HUDEvent::Click, &DlgActivityInfo::OnClose);
    m_ui.m_pBtnJoin->BindNativeEvent(this, HUDEvent::Click, &DlgActivityInfo::OnJoin);
    m_ui.m_pBtnGoPath->BindNativeEvent(this, HUDEvent::Click, &DlgActivityInfo::OnGoPath);
    // The icon is for display here: it cannot be dragged away and shows no tooltip on hover.
    m_ui.m_pSlotIcon->SetDraggable(0);
    m_ui.m_pSlotIcon->SetTooltipOnHover(0);
    // The bar is made in code rather than looked up by name, and stays hidden until
    // LayoutDescription finds the text too tall.
    scrollBar_ = new CHUDScrollBar(this, kScrollBarId, HUD_RECT(), true);
    CHUDContainer* panel = m_ui.m_pPanel;
    // Scrolling down moves the content up, hence the sign change: a bar value of 30 sets the
    // client offset to y = -30.
    scrollBar_->BindNativeEvent(this, HUDEvent::DragCursor, [panel](CHUDEventArgs* args) {
        if (auto* value = dynamic_cast<CHUDValueEventArgs*>(args))
            panel->SetClientOffset(HUD_POSITION(panel->GetClientOffset().x, -value->value));
    });
    scrollBar_->Show(0);
    return 1;
}

void DlgActivityInfo::ShowActivity(const ActivityRecord* record, bool show, std::int32_t ownerTag) {
    // Hiding comes first, so a null record or a missing template leaves the dialog closed and the
    // stored activity unchanged.
    Show(0);
    if (!record) return;
    const ActivityTemplate* activity = g_pDataTemplate ? g_pDataTemplate->GetActivityTemplate(record->activityId, 1) : nullptr;
    if (!activity) return;
    template_ = activity;
    // Two ids are in play: record->id identifies this record and is what OnJoin sends, while
    // record->activityId selects the template and the text.
    activityId_ = record->id;
    ownerTag_ = ownerTag;
    Fill(*record);
    // A locationId of 0 means there is no place to walk to.
    if (m_ui.m_pBtnGoPath) m_ui.m_pBtnGoPath->Enable(activity->locationId != 0 ? 1 : 0);
    if (m_ui.m_pBtnJoin)
        m_ui.m_pBtnJoin->Enable(record->enrolOpen == 1 && (record->status == 1 || record->status == 2) ? 1 : 0);
    if (show) Show(1);
}

void DlgActivityInfo::Fill(const ActivityRecord& record) {
    if (!m_ui.m_pRblDesc || !m_ui.m_pPanel) return;
    std::string markup;
    if (!BuildActivityText(markup, record.activityId, 1, 1)) return;
    RichDocument* desc = m_ui.m_pRblDesc;
    desc->Clear();
    desc->AppendMarkup(markup);
    if (auto* remain = dynamic_cast<RichFormatStringElement*>(desc->FindElement(&IsRemainCount, nullptr))) {
        // The format comes from data: the checked formatter takes exactly the two counts.
        const auto left = static_cast<std::int32_t>(static_cast<std::int64_t>(record.totalCount) - record.doneCount);
        std::wstring text;
        // With totalCount 5 and doneCount 2 the template receives 3 and then 5.
        FormatTextW(text, remain->GetTemplate(), left, record.totalCount);
        remain->SetText(text);
        // The filled-in text can be longer or shorter than the template, so the lines are laid out
        // again before the height is measured.
        desc->Relayout();
    }
    if (m_ui.m_pSlotIcon) m_ui.m_pSlotIcon->SetObject(MakeActivitySlotObject(&record));
    // Back to the top before LayoutDescription, which derives the bar's position from this offset.
    m_ui.m_pPanel->SetClientOffset(HUD_POSITION(0, 0));
    LayoutDescription();
}

void DlgActivityInfo::LayoutDescription() {
    CHUDContainer* panel = m_ui.m_pPanel;
    RichDocument* desc = m_ui.m_pRblDesc;
    if (!panel || !desc || !scrollBar_) return;
    // The room beside and below where the description starts in its panel (the icon may stand before it).
    const HUD_POSITION start = desc->GetPos();
    // The subtraction may reach zero or less in a small panel, so both sides are kept at 1 or
    // more.
    const HUD_SIZE area(std::max(panel->GetSize().width - start.x, 1), std::max(panel->GetSize().height - start.y, 1));
    const int content = desc->MeasureAtWidth(area.width).height;
    if (area.height < content) {
        // A bar without a width yet counts as 16: an area 260 wide then leaves 244 for the text.
        const int barWidth = scrollBar_->GetSize().width > 0 ? scrollBar_->GetSize().width : 16;
        const HUD_POSITION at = panel->GetPos();
        scrollBar_->SetPos(HUD_POSITION(at.x + panel->GetSize().width - barWidth, at.y + start.y));
        scrollBar_->SetSize(HUD_SIZE(barWidth, area.height));
        scrollBar_->Show(1);
        const int width = std::max(area.width - barWidth, 1);
        // The narrower text can wrap onto more lines, so its height is measured again at the
        // reduced width.
        desc->SetSize(HUD_SIZE(width, desc->MeasureAtWidth(width).height));
        scrollBar_->SetRange(0, content, area.height, kScrollStep);
        // The position goes to the bar and is read back for the panel, so both use the value the
        // bar holds.
        scrollBar_->SetPos(-panel->GetClientOffset().y);
        panel->SetClientOffset(HUD_POSITION(0, -scrollBar_->GetPos()));
    } else {
        desc->SetSize(HUD_SIZE(area.width, content));
        scrollBar_->Show(0);
        panel->SetClientOffset(HUD_POSITION(0, 0));
    }
}

void DlgActivityInfo::OnMouseWheel(CHUDMouseMsg& msg) {
    CHUDDialog::OnMouseWheel(msg);
    // A hidden bar means the text fits, so the wheel must not shift it.
    if (!scrollBar_ || !scrollBar_->IsVisible() || !m_ui.m_pPanel) return;
    // A positive delta scrolls up: from position 50, a delta of 20 asks for 30.
    scrollBar_->SetPos(scrollBar_->GetPos() - msg.wheelDelta);
    m_ui.m_pPanel->SetClientOffset(HUD_POSITION(m_ui.m_pPanel->GetClientOffset().x, -scrollBar_->GetPos()));
}

void DlgActivityInfo::OnClose(CHUDEventArgs*) {
    Show(0);
}

void DlgActivityInfo::OnJoin(CHUDEventArgs*) {
    // The dialog stays open after sending; without a message object nothing is sent.
    MessageWriterHolder message = NewGameMessage(6, kMsgEnroll);
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(activityId_), 32);
    SendToServer(message, 0);
}

void DlgActivityInfo::OnGoPath(CHUDEventArgs*) {
    // template_ is null until ShowActivity has accepted a record.
    if (template_) GoToNpc(template_->locationId);
}
