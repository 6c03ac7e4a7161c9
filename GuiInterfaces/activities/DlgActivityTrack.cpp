/*
 * Lists the activities that are running or still to come today, with a way to join them. Messages
 * 522, 527 and 562 refill tracked_ from the activity and gang lists, sort it, and rebuild the
 * tree; 523 refreshes one join button, 4 empties the list, and 109 and 810 re-evaluate visibility.
 * A row refers to its entry by the entry's index field, not by its position, because sorting moves
 * entries. Clicks on a name or a button meet in Join, which sends the request or asks first.
 * Relayout has to follow changes of rows or window size.
 */
#include "GuiInterfaces/activities/DlgActivityTrack.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <type_traits>

#include "GuiInterfaces/activities/DlgDaylyAssistant.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "datalayer/ActivityTemplate.h"
#include "datalayer/CActivityDAO.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "game/activities/ActivityTimeState.h"
#include "game/common/LocalPlayer.h"
#include "game/common/utlFormat.h"
#include "game/hints/HintText.h"
#include "game/hints/TooltipEntryPoints.h"
#include "game/richtext/GuiStringEvent.h"
#include "game/richtext/GuiTripleIntEvent1016.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichLinkElement.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichParagraph.h"
#include "game/richtext/RichRadioButtonElement.h"
#include "game/richtext/RichTooltip.h"
#include "game/screens/DialogPPIHelper.h"
#include "hudlib/CHUDColorStyle.h"
#include "hudlib/CHUDFont.h"
#include "hudlib/CHUDFontStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDResizeButton.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDStyleStates.h"
#include "hudlib/HUDTreeView.h"
#include "hudlib/HUDTreeViewItem.h"
#include "hudlib/HUDTreeViewWindow.h"
#include "platform/Format.h"
#include "services/text/FormatText.h"
#include "shell/DataLayer.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"
#include "shell/RefuseCutMessage.h"

DlgActivityTrack* g_pDlgActivityTrack = nullptr;

namespace {

constexpr const char* kDlgActivityTrackLogFile = "DlgActivityTrack";
// The constructor subscribes to this list and the destructor unsubscribes from it; a new id also
// needs a case in OnMessage, which otherwise returns 0 for it.
constexpr std::uint32_t kDlgActivityTrackMessages[] = {4, 522, 562, 527, 109, 810, 523};
constexpr int kRunningColour = 1200;
constexpr int kPlainColour = 1300;
constexpr int kLaterTimeColour = 1203;
constexpr int kDisabledColour = 1281;
constexpr int kLinkFontStyle = 1003;
constexpr int kNameFontStyle = 10000;
constexpr int kRadioBgStyle = 10001;
constexpr int kTimeMargin = 43;
constexpr int kNameMargin = 3;
constexpr int kWorldScreen = 2;

// While the daily assistant exists its clock decides; without it the server's status of the record
// (1 open, 2 coming today).
int TimeStateOf(const ActivityRecord& record) {
    if (g_pDlgDaylyAssistant) return GetRecordTimeState(&record);
    // Other status values become 0, which IsCurrent treats as not worth listing.
    return record.status == 1 || record.status == 2 ? record.status : 0;
}

bool IsCurrent(const ActivityRecord& record) {
    const int state = TimeStateOf(record);
    return state == 1 || state == 2;
}

std::uint32_t StyleColour(int styleId) {
    const CHUDColorStyle* style = CHUDRes_Instance().GetColorStyle(styleId);
    // A missing style falls back to all bits set, which is opaque white.
    return style ? style->colors[0][kHUDStateNormal] : 0xFFFFFFFF;
}

// Gives null for a time row, because its control is a label and not a document.
RichDocument* DocumentOf(CHUDTreeViewItem* item) {
    return item ? dynamic_cast<RichDocument*>(item->GetControl()) : nullptr;
}

// MakeRowItem puts one radio button at the front of a row's markup, so the first one found is the
// row's join button.
RichRadioButtonElement* FirstRadio(RichDocument* document) {
    if (!document) return nullptr;
    for (RichParagraph* paragraph : document->GetParagraphs())
        for (RichElement* element : paragraph->GetElements())
            if (element->GetTypeId() == RichElement::kRadioButton) return static_cast<RichRadioButtonElement*>(element);
    return nullptr;
}

// The name is placed inside markup, where a raw "<" or "&" would be read as syntax. XmlEscape
// takes wide text, hence the conversion there and back.
std::string EscapedName(const std::string& utf8) {
    std::wstring wide = hints::Wide(utf8);
    XmlEscape(wide);
    return hints::Utf8(wide);
}

std::string ClockText(std::int32_t time) {
    std::string text;
    FormatClockA(text, time);
    return text;
}

} // namespace

DlgActivityTrack::DlgActivityTrack() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgActivityTrack = this;
    for (std::uint32_t id : kDlgActivityTrackMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgActivityTrack::OnMessage));
}

DlgActivityTrack::~DlgActivityTrack() {
    // The handlers point at this object, so they are removed before it is gone.
    for (std::uint32_t id : kDlgActivityTrackMessages) DataLayer_Instance().Unsubscribe(id, this);
    // A box that is still open would otherwise call OnBoxClosed on a destroyed window when it
    // closes.
    if (box_) box_->SetCloseCallback(nullptr, nullptr);
    if (g_pDlgActivityTrack == this) g_pDlgActivityTrack = nullptr;
}

int DlgActivityTrack::OnInitDialog() {
    // A missing control is named in the load-failure line and fails the loading.
    auto bind = [this](auto*& target, const char* name, const char* member) {
        // The cast type comes from the member passed in, so a control of another type under the
        // right name also counts as missing.
        target = dynamic_cast<std::remove_reference_t<decltype(target)>>(FindWindowByName(name));
        if (!target)
            CHUDManager_Instance().ConsolePrint(
                platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", member, kDlgActivityTrackLogFile, __LINE__).c_str());
        return target != nullptr;
    };
    if (!bind(m_ui.m_pBtnTop, "DlgActivityTrack_Button", "m_ui.m_pBtnTop")) return 0;
    if (!bind(m_ui.m_pChkShow, "DlgActivityTrack_ChkShow", "m_ui.m_pChkShow")) return 0;
    if (!bind(m_ui.m_pBtnSize, "DlgActivityTrack_Size", "m_ui.m_pBtnSize")) return 0;
    if (!bind(m_ui.m_pTreeView, "DlgActivityTrack_Trev", "m_ui.m_pTreeView")) return 0;
    if (!bind(m_ui.m_pBtnTemplate, "DlgActivityTrack_Btn", "m_ui.m_pBtnTemplate")) return 0;

    // Press and release both record the window's position, which gives the Resizing offsets that
    // follow a fresh origin.
    m_ui.m_pBtnTop->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgActivityTrack::OnTitlePressed);
    m_ui.m_pBtnTop->BindNativeEvent(this, HUDEvent::LeftReleased, &DlgActivityTrack::OnTitlePressed);
    m_ui.m_pBtnTop->BindNativeEvent(this, HUDEvent::Resizing, &DlgActivityTrack::OnTitleDragged);
    m_ui.m_pChkShow->BindNativeEvent(this, HUDEvent::Checked, &DlgActivityTrack::OnShowChecked);
    m_ui.m_pBtnSize->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgActivityTrack::OnSizePressed);
    m_ui.m_pBtnSize->BindNativeEvent(this, HUDEvent::LeftReleased, &DlgActivityTrack::OnSizePressed);
    m_ui.m_pBtnSize->BindNativeEvent(this, HUDEvent::Resizing, &DlgActivityTrack::OnSizeDragged);

    // This button only lends its styles and size to the join buttons in the rows, so it is not
    // shown itself.
    m_ui.m_pBtnTemplate->Show(0);
    if (CHUDTreeViewWindow* inner = m_ui.m_pTreeView->GetTreeWindow()) {
        // Rows are not items to pick: no hover highlight and no selection.
        inner->SetHoverTracking(0);
        inner->SetSelectOnClick(0);
    }
    // layoutSize_ keeps the height LoadState falls back to when nothing was stored; expandedSize_
    // follows the user's changes.
    layoutSize_ = GetSize();
    expandedSize_ = layoutSize_;
    // Taken before the idle style replaces it below, because OnMouseEnter puts this one back.
    ownSplit_ = GetSplitStyle();
    // Needs expandedSize_ from above: with the box checked, the window takes its height from it.
    ApplyShowState();
    SetSplitStyle(CHUDRes_Instance().GetSplitStyle(kIdleSplitStyle));
    return 1;
}

int DlgActivityTrack::LoadState() {
    // The base call comes first here and in SaveState, and the flag comes before the height in
    // both, so the values are read in the order they were stored.
    const int result = CHUDDialog::LoadState();
    int checked = 1;
    int height = layoutSize_.height;
    if (DialogPPIHelper* store = DialogPPIHelper::FindFor(this))
        if (store->PopInt(checked)) store->PopInt(height);
    if (!m_ui.m_pChkShow || !m_ui.m_pTreeView || !m_ui.m_pBtnTop) return result;
    m_ui.m_pChkShow->SetCheck(checked > 0 ? 1 : 0);
    const int width = GetSize().width;
    const int checkWidth = m_ui.m_pChkShow->GetSize().width;
    if (checked > 0) {
        expandedSize_ = HUD_SIZE(width, std::max(height, kMinHeight));
        m_ui.m_pTreeView->Show(1);
        Relayout();
    } else {
        // Assigned after SetCheck on purpose: if the change reaches ApplyShowState, its collapsing
        // branch writes the current size into expandedSize_, and the stored height would be lost.
        expandedSize_ = HUD_SIZE(width, std::max(height, kMinHeight));
        m_ui.m_pTreeView->Show(0);
        // Relayout is not called for the collapsed window, so the title and check box are placed
        // by hand.
        m_ui.m_pChkShow->SetPos(HUD_POSITION(width - checkWidth, m_ui.m_pChkShow->GetPos().y));
        m_ui.m_pBtnTop->SetPos(HUD_POSITION(0, 0));
        m_ui.m_pBtnTop->SetSize(HUD_SIZE(std::max(width - checkWidth, 1), m_ui.m_pBtnTop->GetSize().height));
    }
    return result;
}

void DlgActivityTrack::SaveState() {
    CHUDDialog::SaveState();
    DialogPPIHelper* store = DialogPPIHelper::FindFor(this);
    if (!store) return;
    // A missing check box counts as expanded.
    const bool expanded = !m_ui.m_pChkShow || m_ui.m_pChkShow->GetCheck() != 0;
    store->PushInt(expanded ? 1 : 0);
    // Expanded, the window's own height is the one to come back to.
    store->PushInt(expanded ? GetSize().height : expandedSize_.height);
}

void DlgActivityTrack::OnMouseEnter(CHUDMouseMsg& msg) {
    CHUDDialog::OnMouseEnter(msg);
    // With no rows the window keeps its idle look even under the mouse.
    if (!rows_.empty()) SetSplitStyle(ownSplit_);
}

void DlgActivityTrack::OnMouseLeave() {
    CHUDDialog::OnMouseLeave();
    SetSplitStyle(CHUDRes_Instance().GetSplitStyle(kIdleSplitStyle));
}

// --- messages and visibility ---

int DlgActivityTrack::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    // Returns 1 for the ids handled here, even when nothing changes, and 0 for others.
    switch (messageId) {
        case 4:
            tracked_.clear();
            if (m_ui.m_pTreeView) m_ui.m_pTreeView->DeleteAllItems();
            // rows_ holds pointers to the tree items just deleted, so it is emptied before
            // Relayout walks it.
            rows_.clear();
            Relayout();
            return 1;
        case 109:
        case 810:
            // A refused message still counts as handled, but leaves the visibility as it was.
            if (RefuseCutIntake(messageId, "DlgActivityTrack")) return 1;
            UpdateVisibility();
            return 1;
        case 522:
        case 527:
        case 562:
            Rebuild();
            return 1;
        case 523: {
            if (!reader) return 1;
            const auto activityId = static_cast<std::int32_t>(reader->TakeBits(32));
            const std::uint32_t result = reader->TakeBits(32);
            // Both values are read before the check, so a message that is too short is noticed by
            // Overrun and ignored. Results other than 13 leave the button alone.
            if (!reader->Overrun() && result == 13) RefreshJoinButton(activityId);
            return 1;
        }
        default:
            return 0;
    }
}

void DlgActivityTrack::SetTrackerEnabled(bool on) {
    enabled_ = on;
    UpdateVisibility();
}

void DlgActivityTrack::UpdateVisibility() {
    const PlayerRecord* player = LocalPlayer();
    // Without a player there is no level to judge by, so the window keeps its current state.
    if (!player) return;
    shownByRule_ = player->Level() >= kMinLevel && enabled_;
    Show(shownByRule_ ? 1 : 0);
}

// --- the tracked list ---

void DlgActivityTrack::AddTracked(int source, const ActivityRecord& record) {
    // The same record id may occur once per source (0 the activity list, 1 the gang list). A
    // repeat within a source replaces the record but keeps its index, so rows that refer to it
    // still match.
    for (TrackedActivity& element : tracked_)
        if (element.source == source && element.record.id == record.id) {
            element.record = record;
            return;
        }
    TrackedActivity element;
    // Numbered in order of adding and not changed by sorting: the third entry gets 2 and keeps it
    // even if it is sorted to the front.
    element.index = static_cast<std::int32_t>(tracked_.size());
    element.source = source;
    element.record = record;
    tracked_.push_back(element);
}

void DlgActivityTrack::Rebuild() {
    tracked_.clear();
    // The notListed mark is tested for this list but not for the gang list below; a list whose
    // owner does not exist is skipped.
    if (g_pActivityDao)
        for (const ActivityRecord& record : g_pActivityDao->GetActivityList())
            if (record.notListed != 1 && IsCurrent(record)) AddTracked(0, record);
    if (g_pGangSpec)
        for (const ActivityRecord& record : g_pGangSpec->GetGangActivityList())
            if (IsCurrent(record)) AddTracked(1, record);
    // Rows are created in the order of tracked_, so the sorting has to come before BuildTree.
    SortTracked(tracked_);
    BuildTree();
}

// Orders by start time and then by record id. The sort is stable, so equal ids from the two
// sources keep the activity list's entry ahead of the gang's.
void DlgActivityTrack::SortTracked(std::vector<TrackedActivity>& list) {
    std::stable_sort(list.begin(), list.end(), [](const TrackedActivity& a, const TrackedActivity& b) {
        // Compares the time of day, so two records with different dates but the same clock time
        // count as equal here.
        const int da = GetLocalSecondsOfDay(a.record.startTime);
        const int db = GetLocalSecondsOfDay(b.record.startTime);
        if (da != db) return da < db;
        return a.record.id < b.record.id;
    });
}

// Gives 0 for no joining, 1 for joining through a location after a question, 2 for enrolling
// directly. The location wins: in state 1, locationId 7 with open enrolment gives 1, and
// locationId 0 with open enrolment gives 2.
int DlgActivityTrack::GetJoinKind(const ActivityRecord& record) {
    if (TimeStateOf(record) != 1) return 0;
    const ActivityTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetActivityTemplate(record.activityId, 1) : nullptr;
    if (t && t->locationId != 0) return 1;
    return record.enrolOpen == 1 ? 2 : 0;
}

// --- the tree ---

void DlgActivityTrack::BuildTree() {
    CHUDTreeView* tree = m_ui.m_pTreeView;
    if (!tree) return;
    // The items go first and rows_ right after, so that no row keeps a pointer to a deleted item.
    tree->DeleteAllItems();
    rows_.clear();
    tree->ExpandAll();
    Relayout();
    for (const TrackedActivity& element : tracked_) {
        int joinKind = 0;
        CHUDTreeViewItem* item = MakeRowItem(element, joinKind);
        if (!item) continue;
        // Recorded before the steps below, since SetUpJoinButtons and Relayout find the new row
        // through rows_. The join kind is kept with the row and not worked out again there.
        rows_.push_back({element.index, item, joinKind});
        if (!AddTimeChild(item, element)) continue;
        tree->ExpandAll();
        SetUpJoinButtons();
        Relayout();
    }
}

CHUDTreeViewItem* DlgActivityTrack::MakeRowItem(const TrackedActivity& element, int& joinKind) {
    CHUDTreeView* tree = m_ui.m_pTreeView;
    const ActivityRecord& record = element.record;
    const ActivityTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetActivityTemplate(record.activityId, 1) : nullptr;
    // The entry's index serves as the document's id and comes back as senderId when the embedded
    // button is clicked.
    auto* document = new RichDocument(tree->GetTreeWindow(), element.index, HUD_RECT(0, 0, tree->GetSize().width, 16));
    document->BindNativeEvent(this, RichLinkElement::kEventClick, &DlgActivityTrack::OnLink);
    document->BindNativeEvent(this, RichRadioButtonElement::kEventClick, &DlgActivityTrack::OnEmbeddedButton);
    CHUDTreeViewItem* item = tree->InsertItem(document, tree->GetItemCount());
    if (!item) return nullptr;
    if (RichTooltip* tip = ShowActivityHint(record.activityId, 1, record.doneCount, record.totalCount))
        document->SetTipsText(tip, 1);
    int colour = kPlainColour;
    // The running colour needs the daily assistant's clock; without that dialog an open activity
    // keeps the plain colour.
    if (g_pDlgDaylyAssistant && GetRecordTimeState(&record) == 1) colour = kRunningColour;
    joinKind = GetJoinKind(record);
    const std::string name = t ? EscapedName(t->name) : std::string();
    std::string radio, text;
    // The button is part of the markup for kind 0 too; SetUpJoinButtons hides it later.
    RichMarkup_RadioBtn(radio, 0, joinKind, 0, kRadioBgStyle, 0, 0, std::string(), std::string());
    if (joinKind == 1 || joinKind == 2)
        RichMarkup_Link(text, 0, name, std::to_string(joinKind), StyleColour(colour), kLinkFontStyle, record.id);
    else
        RichMarkup_String(text, 0, name, StyleColour(colour), kNameFontStyle);
    document->Clear();
    document->AppendMarkup(RichMarkup_Open(3) + radio + text + RichMarkup_Close(3));
    // A first height at the full tree width; Relayout narrows the document to leave room for
    // indent and scroll bar.
    document->SetSize(HUD_SIZE(tree->GetSize().width, document->MeasureAtWidth(tree->GetSize().width).height));
    return item;
}

bool DlgActivityTrack::AddTimeChild(CHUDTreeViewItem* item, const TrackedActivity& element) {
    CHUDTreeView* tree = m_ui.m_pTreeView;
    const ActivityRecord& record = element.record;
    auto* label = new CHUDLabel(tree->GetTreeWindow(), -1, HUD_RECT(0, 0, tree->GetSize().width, tree->GetSize().height));
    // A start of 1000 with duration 600 ends at 1600. A duration below 1 repeats the start, so the
    // row shows the same time on both sides of the dash.
    const std::int32_t end = record.duration < 1 ? record.startTime
                                                 : static_cast<std::int32_t>(static_cast<std::int64_t>(record.startTime) +
                                                                             record.duration);
    std::string text;
    FormatTextA(text, "%s-%s", ClockText(record.startTime).c_str(), ClockText(end).c_str());
    label->SetCaption(hints::Wide(text));
    int colour = kPlainColour;
    // As with the name, the colours for running and later activities depend on the daily
    // assistant; otherwise the plain colour stays.
    if (g_pDlgDaylyAssistant) {
        const int state = GetRecordTimeState(&record);
        if (state == 1) colour = kRunningColour;
        if (state == 2) colour = kLaterTimeColour;
    }
    label->SetColorStyle(CHUDRes_Instance().GetColorStyle(colour));
    return tree->InsertChildItem(item, label, item->GetChildCount()) != nullptr;
}

void DlgActivityTrack::SetUpJoinButtons() {
    const CHUDButton* model = m_ui.m_pBtnTemplate;
    // Goes through all rows, not just the newest, so it can be repeated after each added row with
    // the same outcome.
    for (const TrackRow& row : rows_) {
        RichDocument* document = DocumentOf(row.item);
        if (!document) continue;
        for (RichParagraph* paragraph : document->GetParagraphs())
            for (RichElement* element : paragraph->GetElements()) {
                if (element->GetTypeId() != RichElement::kRadioButton) continue;
                auto* radio = static_cast<RichRadioButtonElement*>(element);
                CHUDRadioButton* button = radio->GetButton();
                if (!button) continue;
                if (model) {
                    // The look is copied from the hidden template button, so a change of that
                    // control in the layout reaches all rows.
                    button->SetSplitStyle(model->GetSplitStyle());
                    button->SetBGStyle(model->GetBGStyle());
                    button->SetFontStyle(model->GetFontStyle());
                    button->SetColorStyle(model->GetColorStyle());
                    button->SetSize(model->GetSize());
                }
                if (row.joinKind == 1 || row.joinKind == 2) {
                    button->Show(1);
                    radio->SetCaption(GetHUDString("IDS_DLG_GUIDE_DAILY_LSTV_INSTANCE_COLUMN_BTNJOIN"));
                    // Has to come after Show(1), because the rule may hide the button again or
                    // disable it.
                    if (TrackedActivity* tracked = FindByIndex(row.index)) ApplyJoinRule(button, *tracked);
                } else {
                    button->Show(0);
                }
            }
    }
}

// Decides how a join button looks for the local player: hidden below the minimum level, disabled
// when the transports are used up, otherwise enabled with a tip. Without a template or player the
// button is left as it is.
void DlgActivityTrack::ApplyJoinRule(CHUDWindow* button, const TrackedActivity& element) {
    const ActivityRecord& record = element.record;
    const ActivityTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetActivityTemplate(record.activityId, 1) : nullptr;
    const PlayerRecord* player = LocalPlayer();
    if (!button || !t || !player) return;
    // Both levels are compared as unsigned, so a minLevel of -1 becomes 4294967295 and hides the
    // button at ordinary levels.
    if (static_cast<std::uint32_t>(player->Level()) < static_cast<std::uint32_t>(t->minLevel)) {
        button->Show(0);
        return;
    }
    button->Show(1);
    // An activity without a location needs no transport. With one, 2 of 3 used still allows
    // joining and 3 of 3 does not.
    const bool enabled = t->locationId == 0 || record.transportsUsed < record.transportsAllowed;
    button->Enable(enabled ? 1 : 0);
    if (enabled) {
        // The same button may have been given the disabled colour by an earlier call, so the
        // normal one is set again.
        if (m_ui.m_pBtnTemplate) button->SetColorStyle(m_ui.m_pBtnTemplate->GetColorStyle());
        button->SetTips(GetHUDString("IDS_DLGDAILYASSISTANT_HIT_JOIN_TIPS"), 1);
    } else {
        button->SetColorStyle(CHUDRes_Instance().GetColorStyle(kDisabledColour));
        // Removes the join tip that an earlier enabled state may have left.
        button->SetTipsText(nullptr, 1);
    }
}

// Goes from the record id to the tracked entry, from its index to the row, and from there to the
// button; a missing step ends it without effect.
void DlgActivityTrack::RefreshJoinButton(std::int32_t activityId) {
    TrackedActivity* element = FindByActivity(activityId);
    if (!element) return;
    const int row = RowIndexOf(element->index);
    if (row < 0) return;
    RichRadioButtonElement* radio = FirstRadio(DocumentOf(rows_[row].item));
    if (radio && radio->GetButton()) ApplyJoinRule(radio->GetButton(), *element);
}

// The pointer leads into the vector tracked_, so it must not be kept across a rebuild or an added
// entry.
DlgActivityTrack::TrackedActivity* DlgActivityTrack::FindByIndex(std::int32_t index) {
    for (TrackedActivity& element : tracked_)
        if (element.index == index) return &element;
    return nullptr;
}

// Compares the record's own id and not record.activityId, which names the template.
DlgActivityTrack::TrackedActivity* DlgActivityTrack::FindByActivity(std::int32_t activityId) {
    for (TrackedActivity& element : tracked_)
        if (element.record.id == activityId) return &element;
    return nullptr;
}

// Gives the place in rows_, which differs from the index once sorting has moved entries, or -1
// when there is no such row.
int DlgActivityTrack::RowIndexOf(std::int32_t index) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].index == index) return static_cast<int>(i);
    return -1;
}

RichDocument* DlgActivityTrack::GetRowDocument(int row) const {
    // The range check lets callers pass on the -1 from RowIndexOf and get null.
    return row >= 0 && row < static_cast<int>(rows_.size()) ? DocumentOf(rows_[row].item) : nullptr;
}

CHUDWindow* DlgActivityTrack::GetRowTime(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size()) || !rows_[row].item) return nullptr;
    // AddTimeChild puts the time label in as the first child.
    CHUDTreeViewItem* child = rows_[row].item->GetChild(0);
    return child ? child->GetControl() : nullptr;
}

CHUDRadioButton* DlgActivityTrack::GetRowJoinButton(int row) const {
    RichRadioButtonElement* radio = FirstRadio(GetRowDocument(row));
    return radio ? radio->GetButton() : nullptr;
}

// --- joining ---

void DlgActivityTrack::OnEmbeddedButton(GuiTripleIntEvent1016* args) {
    if (!args) return;
    // The document reports a click on the button's place even while the button is hidden or disabled.
    const int row = RowIndexOf(args->senderId);
    CHUDRadioButton* button = GetRowJoinButton(row);
    if (!button || !button->IsVisible() || !button->IsEnable()) return;
    Join(args->second, args->senderId);
}

void DlgActivityTrack::OnLink(GuiStringEvent* args) {
    if (!args) return;
    // atoi gives 0 for text that is not a number, and Join ignores kind 0.
    const int kind = std::atoi(args->text.c_str());
    if (TrackedActivity* element = FindByActivity(args->value)) Join(kind, element->index);
}

// Kind 2 enrols at once. Kind 1 is refused with an error message during combat and otherwise asks
// for confirmation; other kinds do nothing.
void DlgActivityTrack::Join(int kind, std::int32_t index) {
    if (kind == 2) {
        if (TrackedActivity* element = FindByIndex(index)) JoinDirect(*element);
    } else if (kind == 1) {
        const PlayerRecord* player = LocalPlayer();
        if (player && player->Attr(PlayerRecord::kCombatState) == 1) {
            PromptService_Instance().ShowErrorMessage(kErrorInCombat);
            return;
        }
        if (TrackedActivity* element = FindByIndex(index)) JoinWithConfirm(*element);
    }
}

void DlgActivityTrack::JoinDirect(const TrackedActivity& element) {
    SendEnroll(element.record.id);
}

void DlgActivityTrack::JoinWithConfirm(const TrackedActivity& element) {
    // One question at a time: a second click while the box is open is ignored.
    if (box_) return;
    // A click on the name does not pass the button's enabled check, so the transport limit is
    // tested here as well.
    if (!(element.record.transportsUsed < element.record.transportsAllowed)) return;
    // The id is kept instead of a reference to the entry, because a message may rebuild tracked_
    // while the box is open.
    pendingActivity_ = element.record.id;
    CHUDInput* input = CHUDInput_Existing();
    box_ = TZorMessageBox_Confirm(this, &DlgActivityTrack::OnBoxOk, nullptr, CHUDString(),
                                  GetHUDString("IDS_DLGDAILYASSISTANT_HIT_JOIN_FMT"),
                                  input ? input->FindScreen(kWorldScreen) : nullptr);
    // Closing has to reset box_; otherwise the check at the top would block later questions.
    if (box_) box_->SetCloseCallback(this, &DlgActivityTrack::OnBoxClosed);
}

void DlgActivityTrack::OnBoxOk(TZorMessageBox*) {
    // Sends the id remembered when the question was asked, whatever the list holds by now.
    SendEnroll(pendingActivity_);
    pendingActivity_ = 0;
}

void DlgActivityTrack::OnBoxClosed(TZorMessageBox*) {
    // Allows JoinWithConfirm to open the next box.
    box_ = nullptr;
}

void DlgActivityTrack::SendEnroll(std::int32_t activityId) {
    MessageWriterHolder message = NewGameMessage(6, kMsgEnroll);
    // Without a message object the request is dropped silently.
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(activityId), 32);
    SendToServer(message, 0);
}

// --- dragging, sizing, collapsing ---

void DlgActivityTrack::OnTitlePressed(CHUDEventArgs*) {
    dragPos_ = GetPos();
}

void DlgActivityTrack::OnTitleDragged(CHUDResizeEventArgs* args) {
    if (!args) return;
    // The event gives the offset from the start of the drag, not from the last event: origin x 100
    // with offset 15 gives 115.
    const HUD_POSITION to(dragPos_.x + args->position.x, dragPos_.y + args->position.y);
    if (to.x != GetPos().x || to.y != GetPos().y) SetPos(to);
}

// Position and size are captured together because ResizeBy computes from both; a changing base
// would add the offsets up repeatedly.
void DlgActivityTrack::BeginResize() {
    dragPos_ = GetPos();
    dragSize_ = GetSize();
}

void DlgActivityTrack::OnSizePressed(CHUDEventArgs*) {
    BeginResize();
}

void DlgActivityTrack::OnSizeDragged(CHUDResizeEventArgs* args) {
    if (args) ResizeBy(args->position.x, args->position.y);
}

void DlgActivityTrack::ResizeBy(int dx, int dy) {
    // Dragging to the left makes the window wider. At x 500 and size 200 by 300, offsets of -40
    // and 20 ask for 240 by 320; the new x is 500 + 200 - 240 = 460, and the right edge stays at
    // 700. The position uses the limited width, so this also holds at the minimum.
    const int width = std::max(dragSize_.width - dx, kMinWidth);
    const int height = std::max(dragSize_.height + dy, kMinHeight);
    SetSize(HUD_SIZE(width, height));
    // The right edge stays where it was.
    SetPos(HUD_POSITION(dragPos_.x + dragSize_.width - width, dragPos_.y));
    Relayout();
}

void DlgActivityTrack::OnShowChecked(CHUDEventArgs*) {
    ApplyShowState();
}

void DlgActivityTrack::ApplyShowState() {
    if (!m_ui.m_pChkShow || !m_ui.m_pTreeView || !m_ui.m_pBtnTop) return;
    if (m_ui.m_pChkShow->GetCheck()) {
        // Only the height comes back from expandedSize_; the width stays the current one.
        SetSize(HUD_SIZE(GetSize().width, expandedSize_.height));
        m_ui.m_pTreeView->Show(1);
        Relayout();
    } else {
        // Saved before the window shrinks to the title's height, since this is the height to
        // return to and the one SaveState stores while collapsed.
        expandedSize_ = GetSize();
        SetSize(HUD_SIZE(GetSize().width, m_ui.m_pBtnTop->GetSize().height));
        m_ui.m_pTreeView->Show(0);
    }
}

int DlgActivityTrack::ItemIndent(CHUDTreeViewItem* item) const {
    if (!item) return 0;
    // Depth 1 gives no indent and depth 2 gives one kIndent; an item with children also needs room
    // for its expander.
    int indent = (item->GetDepth() - 1) * CHUDTreeViewItem::kIndent;
    if (item->GetChildCount() > 0) indent += item->ExpanderSize().width;
    return std::max(indent, 0);
}

void DlgActivityTrack::Relayout() {
    CHUDTreeView* tree = m_ui.m_pTreeView;
    if (!tree || !m_ui.m_pBtnTop || !m_ui.m_pChkShow || !m_ui.m_pBtnSize) return;
    // The rows fit beside the tree's vertical scroll bar, so that they never need a horizontal one.
    const CHUDScrollBar* bar = tree->GetVScrollBar();
    const HUD_SIZE size(GetSize().width - (bar ? bar->GetSize().width : 0), GetSize().height);
    const CHUDFontStyle* font = CHUDRes_Instance().GetFontStyle(kLinkFontStyle);
    // Without the font a size of 12 stands in, so the width below can still be computed.
    const int fontWidth = font && font->font ? font->font->GetSize() : 12;
    for (const TrackRow& row : rows_) {
        CHUDTreeViewItem* item = row.item;
        if (!item) continue;
        const int indent = ItemIndent(item);
        if (RichDocument* document = DocumentOf(item)) {
            // With 234 left beside the bar, an indent of 14, a font size of 12 and the margin of
            // 3, the name gets 205. The result is kept at 1 or more for very narrow windows.
            const int width = std::max(size.width - indent - fontWidth - kNameMargin, 1);
            document->SetSize(HUD_SIZE(width, document->MeasureAtWidth(width).height));
        }
        for (CHUDTreeViewItem* child : item->GetChildren())
            if (auto* label = dynamic_cast<CHUDLabel*>(child->GetControl())) {
                // The label gets its width first and then a height from its measured text. The
                // indent is the parent row's, with kTimeMargin taken off on top.
                label->SetSize(HUD_SIZE(std::max(size.width - indent - kTimeMargin, 1), label->GetSize().height));
                HUD_SIZE text;
                label->GetTextSize(text);
                label->SetSize(HUD_SIZE(label->GetSize().width, text.height));
            }
        // The item takes over the new control sizes before the tree window arranges the rows
        // below.
        item->UpdateSizes();
    }
    if (CHUDTreeViewWindow* inner = tree->GetTreeWindow()) inner->Relayout();
    const HUD_SIZE whole = GetSize();
    const int titleHeight = m_ui.m_pBtnTop->GetSize().height;
    const int checkWidth = m_ui.m_pChkShow->GetSize().width;
    // The tree gets what the title leaves: a window 300 high with a title of 24 gives 276.
    tree->SetSize(HUD_SIZE(whole.width, std::max(whole.height - titleHeight, 1)));
    m_ui.m_pBtnTop->SetPos(HUD_POSITION(0, 0));
    // The title button and the check box share the top line, with the check box at the right edge.
    m_ui.m_pBtnTop->SetSize(HUD_SIZE(std::max(whole.width - checkWidth, 1), titleHeight));
    m_ui.m_pChkShow->SetPos(HUD_POSITION(whole.width - checkWidth, m_ui.m_pChkShow->GetPos().y));
    // The size handle sits in the lower left corner, which is why ResizeBy holds the right edge
    // still.
    m_ui.m_pBtnSize->SetPos(HUD_POSITION(0, whole.height - m_ui.m_pBtnSize->GetSize().height));
    // Comes last because the tree's own size was changed above.
    tree->Layout();
}
