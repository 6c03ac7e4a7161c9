/*
 * Turns mission records into a tree of tracked missions, a header item with condition lines below
 * it, and keeps the mission map in step. UpdateMission builds the text lines of an entry,
 * RefreshItems makes or rewrites its tree items, FillDocument fits them to the width, and Renumber
 * gives the headers their running numbers and passes changes to the map. Clicks on links and
 * buttons come back as events and lead to walking, the map or the instance queue. The window part
 * folds, drags and resizes the dialog and ends in Relayout, which wraps the stored lines anew.
 * entries_ and mapShown_ are shared by both halves.
 */
#include "GuiInterfaces/npc/MissionTrackGuiProxy.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/maps/DlgMissionMap.h"
#include "GuiInterfaces/npc/MissionGuiProxy.h"
#include "GuiInterfaces/players/DlgClosePlayers.h"
#include "GuiInterfaces/team/DlgInstanceQueue.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CMissionManage.h"
#include "datalayer/CSystemInfoSpec.h"
#include "datalayer/CWorldInfoSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/LocationTemplate.h"
#include "datalayer/MissionTemplate.h"
#include "datalayer/PlayerMissionRecord.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "GuiInterfaces/maps/GoToNpc.h"
#include "GuiInterfaces/maps/MapManager.h"
#include "game/npc/MissionDocuments.h"
#include "game/npc/MissionTextFields.h"
#include "game/richtext/GuiStringEvent.h"
#include "game/richtext/GuiTripleIntEvent1016.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichLinkElement.h"
#include "game/richtext/RichParagraph.h"
#include "game/richtext/RichRadioButtonElement.h"
#include "game/screens/DialogPPIHelper.h"
#include "game/screens/UIProfiles.h"
#include "hudlib/CHUDFont.h"
#include "hudlib/CHUDFontStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDTreeView.h"
#include "hudlib/HUDTreeViewItem.h"
#include "hudlib/HUDTreeViewWindow.h"
#include "scene/AutoPathRoute.h"
#include "scene/NpcMapForPlayer.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

MissionTrackGuiProxy* g_pMissionTrackGuiProxy = nullptr;

namespace {

constexpr const char* kMissionTrackGuiProxyFile = "MissionTrackGuiProxy";
constexpr int kHeaderMargin = 3;
constexpr int kConditionMargin = 43;
constexpr int kHeaderFontStyle = 1000;
// Compared with a radio element's control type and with the third value of its click event, so the
// numbers must agree with the markup that makes the buttons.
enum ButtonType { kTrackBox = 0, kPathButton = 1, kInstanceTeam = 2, kQuestTeam = 3 };

const PlayerMissionRecord* Record(std::int32_t id) {
    return g_pMissionManage ? g_pMissionManage->GetMission(id) : nullptr;
}

// Prefers the template the record already points to and looks it up by mission id otherwise. Null
// when there is no record, or no data to search.
const MissionTemplate* TemplateOf(const PlayerMissionRecord* record) {
    if (!record) return nullptr;
    if (record->missionTemplate) return record->missionTemplate;
    return g_pDataTemplate ? g_pDataTemplate->GetMissionTemplate(record->missionId) : nullptr;
}

std::int64_t NowSeconds() {
    // The server time is in milliseconds: 12345 becomes 12. Without system info the result is 0.
    return g_pSystemInfoSpec ? g_pSystemInfoSpec->GetServerTime() / 1000 : 0;
}

// The state keeper the screen gave the dialog (the layout sets "SaveState"), or null.
DialogPPIHelper* KeeperOf(const CHUDDialog* dialog) {
    for (DialogPPIHelper* keeper : DialogPPIHelper::All())
        if (keeper->GetOwner() == dialog) return keeper;
    return nullptr;
}

RichDocument* DocumentOf(CHUDTreeViewItem* item) {
    // A null item and an item holding another kind of control both give null, which FillDocument
    // and RadioButtonsOf accept.
    return item ? dynamic_cast<RichDocument*>(item->GetControl()) : nullptr;
}

// The radio buttons (numbered check boxes and buttons) a line document holds, in order.
std::vector<RichRadioButtonElement*> RadioButtonsOf(RichDocument* document) {
    std::vector<RichRadioButtonElement*> radios;
    if (!document) return radios;
    // The type id is tested before the static_cast, which does no check of its own.
    for (RichParagraph* paragraph : document->GetParagraphs())
        for (RichElement* element : paragraph->GetElements())
            if (element->GetTypeId() == RichElement::kRadioButton)
                radios.push_back(static_cast<RichRadioButtonElement*>(element));
    return radios;
}

void SendUseBee(std::int32_t target) {
    MessageWriterHolder message = NewGameMessage(6, MissionTrackGuiProxy::kMsgUseBee);
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(target), 32);
    SendToServer(message, 0);
}

// Does nothing for an unknown track or without the queue dialog. The click is reported first, then
// the player is signed up for the track's instance.
void QueueForTrack(std::int32_t trackId) {
    const MissionTrackTemplate* track = g_pDataTemplate ? g_pDataTemplate->GetMissionTrackTemplate(trackId) : nullptr;
    if (!track || !g_pDlgInstanceQueue) return;
    g_pDlgInstanceQueue->SendClickStat("QuestTrack", track->name);
    g_pDlgInstanceQueue->SignUp(track->instanceId);
}

} // namespace

MissionTrackGuiProxy::MissionTrackGuiProxy() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pMissionTrackGuiProxy = this;
    for (std::uint32_t id : {kMsgLogin, kMsgLogout})
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &MissionTrackGuiProxy::OnMessage));
}

MissionTrackGuiProxy::~MissionTrackGuiProxy() {
    for (std::uint32_t id : {kMsgLogin, kMsgLogout}) DataLayer_Instance().Unsubscribe(id, this);
    // A newer instance may have taken the pointer over, and it must not be cleared then.
    if (g_pMissionTrackGuiProxy == this) g_pMissionTrackGuiProxy = nullptr;
}

int MissionTrackGuiProxy::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnTitle, "DlgMissionTrack_Button", kMissionTrackGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDCheckBox, m_ui.m_pChkShow, "DlgMissionTrack_ChkShow", kMissionTrackGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnSize, "DlgMissionTrack_Size", kMissionTrackGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDTreeView, m_ui.m_pTree, "DlgMissionTrack_Trev", kMissionTrackGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnMission, "DlgMissionTrack_BtnMisson", kMissionTrackGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDCheckBox, m_ui.m_pChkShowAll, "DlgMissionTrack_Chkshow0", kMissionTrackGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnContinueLastPath, "DlgMissionTrack_BtnContinueLastPath", kMissionTrackGuiProxyFile);

    // Press and release share a handler that stores the current position; the moves in between are
    // added to that stored start.
    m_ui.m_pBtnTitle->BindNativeEvent(this, HUDEvent::LeftPressed, &MissionTrackGuiProxy::OnTitleDown);
    m_ui.m_pBtnTitle->BindNativeEvent(this, HUDEvent::LeftReleased, &MissionTrackGuiProxy::OnTitleDown);
    m_ui.m_pBtnTitle->BindNativeEvent(this, HUDEvent::Resizing, &MissionTrackGuiProxy::OnTitleMove);
    m_ui.m_pBtnSize->BindNativeEvent(this, HUDEvent::LeftPressed, &MissionTrackGuiProxy::OnSizeDown);
    m_ui.m_pBtnSize->BindNativeEvent(this, HUDEvent::LeftReleased, &MissionTrackGuiProxy::OnSizeDown);
    m_ui.m_pBtnSize->BindNativeEvent(this, HUDEvent::Resizing, &MissionTrackGuiProxy::OnSizeMove);
    m_ui.m_pChkShow->BindNativeEvent(this, HUDEvent::Checked, &MissionTrackGuiProxy::OnShowChecked);
    m_ui.m_pChkShowAll->BindNativeEvent(this, HUDEvent::Checked, &MissionTrackGuiProxy::OnShowAllChecked);
    m_ui.m_pBtnMission->BindNativeEvent(this, HUDEvent::Click, &MissionTrackGuiProxy::OnMissionClick);
    m_ui.m_pBtnContinueLastPath->BindNativeEvent(this, HUDEvent::Click, &MissionTrackGuiProxy::OnContinueClick);
    // Lines are not items to pick: a click on a line (its numbered box, link or buttons) neither selects
    // nor folds it; the expander and the show-all box fold, and finished missions fold by themselves.
    if (CHUDTreeViewWindow* inner = m_ui.m_pTree->GetTreeWindow()) inner->SetSelectOnClick(0);
    m_ui.m_pChkShow->SetCheck(1);
    // The unfolded height has to be known before the first fold, since unfolding sets the dialog
    // back to it.
    expandedHeight_ = GetSize().height;
    // Must be read before the next line replaces it: OnMouseEnter brings this style back and
    // OnMouseLeave takes it away again.
    layoutSplit_ = GetSplitStyle();
    SetSplitStyle(CHUDRes_Instance().GetSplitStyle(kSplitStyle));
    Relayout();
    return 1;
}

// Reads back what SaveState wrote, in the same order: the fold flag, then the height. If the flag
// is missing the height is not read either, and the dialog counts as unfolded with its present
// height.
int MissionTrackGuiProxy::LoadState() {
    const int result = CHUDDialog::LoadState();
    DialogPPIHelper* store = KeeperOf(this);
    int flag = 1, height = GetSize().height;
    if (store && store->PopInt(flag)) store->PopInt(height);
    // A stored height outside the permitted range is pulled to the nearer limit.
    expandedHeight_ = std::clamp(height, kMinHeight, kMaxHeight);
    expanded_ = flag != 0;
    if (m_ui.m_pChkShow) m_ui.m_pChkShow->SetCheck(expanded_ ? 1 : 0);
    return result;
}

void MissionTrackGuiProxy::SaveState() {
    CHUDDialog::SaveState();
    if (DialogPPIHelper* store = KeeperOf(this)) {
        store->PushInt(m_ui.m_pChkShow ? m_ui.m_pChkShow->GetCheck() : 1);
        // While folded, the dialog is just as high as its title bar, so the remembered height is
        // stored instead. Otherwise the next load would lose the unfolded size.
        store->PushInt(expanded_ ? GetSize().height : expandedHeight_);
    }
}

void MissionTrackGuiProxy::OnMouseEnter(CHUDMouseMsg& msg) {
    CHUDDialog::OnMouseEnter(msg);
    // With nothing tracked the dialog keeps its idle frame even under the mouse.
    if (!entries_.empty()) SetSplitStyle(layoutSplit_);
}

void MissionTrackGuiProxy::OnMouseLeave() {
    CHUDDialog::OnMouseLeave();
    SetSplitStyle(CHUDRes_Instance().GetSplitStyle(kSplitStyle));
}

int MissionTrackGuiProxy::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId == kMsgLogout) {
        // The entries are cleared directly and not through DropEntry, which would save the
        // shrinking list: the profile thus keeps its tracked missions after a logout. The entries
        // hold pointers to the deleted items, so both must go together.
        if (m_ui.m_pTree) m_ui.m_pTree->DeleteAllItems();
        entries_.clear();
        mapShown_ = 0;
        lastPathNpc_ = -1;
        lastPathMap_ = -1;
    }
    return 1;
}

// The pointer leads into the vector and is good until an entry is added or removed; callers look
// it up again after such a change.
MissionTrackEntry* MissionTrackGuiProxy::FindEntry(std::int32_t missionId) {
    for (MissionTrackEntry& e : entries_)
        if (e.missionId == missionId) return &e;
    return nullptr;
}

// Brings the tracker in line with a record. A known entry is dropped or gets new lines, depending
// on the tracked flag; an unknown one is added if tracked. Missions without conditions are left
// out entirely, so they get neither an entry nor map points.
void MissionTrackGuiProxy::UpdateMission(const PlayerMissionRecord* record) {
    if (!record || !HasMissionConditions(TemplateOf(record))) return;
    const std::int32_t id = record->missionId;
    if (MissionTrackEntry* entry = FindEntry(id)) {
        if (!record->IsTracked()) {
            if (g_pDlgMissionMap) g_pDlgMissionMap->RemoveMissionPoints(id);
            DropEntry(id);
        } else {
            // The old lines are cleared first so that the new ones start at index 0, where the
            // header is expected.
            entry->lines.clear();
            BuildTrackerLines(record, entry->lines);
            entry->trackTime = NowSeconds();
            if (g_pDlgMissionMap) g_pDlgMissionMap->RefreshMissionPoints(id);
        }
    } else if (record->IsTracked()) {
        MissionTrackEntry added;
        added.missionId = id;
        BuildTrackerLines(record, added.lines);
        // The entry is not in the list yet, so with three entries the new one gets number 4, the
        // place its item takes at the end of the tree.
        added.number = static_cast<int>(entries_.size()) + 1;
        added.trackTime = NowSeconds();
        entries_.push_back(std::move(added));
        SaveTrackList();
        // Comes after the push, because the number is read from the stored entry; added was moved
        // from.
        if (g_pDlgMissionMap) g_pDlgMissionMap->AddMissionPoints(id, entries_.back().number);
    }
    // Needed after a drop too: no entry matches the id then, but the call still renumbers the
    // missions that remain.
    RefreshItems(id);
    // Looked up afresh, since the entry may have been dropped or just added above.
    if (MissionTrackEntry* entry = FindEntry(id)) {
        bool keepOpen = false;
        // One condition with a first value of 9 is enough to keep the mission unfolded after it
        // leaves the running state.
        for (const MissionConditionProgress& c : record->conditions) keepOpen = keepOpen || c.firstValue == 9;
        if (record->state != PlayerMissionRecord::kRunning && !keepOpen && entry->headerItem && m_ui.m_pTree)
            m_ui.m_pTree->Collapse(entry->headerItem);
    }
    UpdateShowAllCheck();
}

// Follows the tree: one expanded mission is enough to tick the box. An empty tree leaves the box
// as it is.
void MissionTrackGuiProxy::UpdateShowAllCheck() {
    if (!m_ui.m_pTree || !m_ui.m_pChkShowAll || m_ui.m_pTree->GetItemCount() == 0) return;
    bool anyExpanded = false;
    for (int i = 0; i < m_ui.m_pTree->GetItemCount(); ++i)
        anyExpanded = anyExpanded || m_ui.m_pTree->IsExpanded(m_ui.m_pTree->GetItem(i));
    m_ui.m_pChkShowAll->SetCheck(anyExpanded ? 1 : 0);
}

// Removes the entry and its tree item and saves the list, even when no entry was found. It leaves
// the map points and the renumbering to the caller.
void MissionTrackGuiProxy::DropEntry(std::int32_t missionId) {
    if (mapShown_ == missionId) mapShown_ = 0;
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [missionId](const MissionTrackEntry& e) { return e.missionId == missionId; });
    if (it != entries_.end()) {
        // The item is deleted while the entry still holds the pointer to it.
        if (it->headerItem && m_ui.m_pTree) m_ui.m_pTree->DeleteItem(it->headerItem);
        entries_.erase(it);
    }
    SaveTrackList();
}

void MissionTrackGuiProxy::RemoveMission(std::int32_t missionId) {
    DropEntry(missionId);
    if (g_pDlgMissionMap) g_pDlgMissionMap->RemoveMissionPoints(missionId);
    // Matches no entry any more and serves to close the gap in the numbers.
    RefreshItems(missionId);
}

// Writes the complete list anew in tracking order, so missions 12 and then 7 are stored as "12",
// "7".
void MissionTrackGuiProxy::SaveTrackList() {
    std::vector<std::string> list;
    for (const MissionTrackEntry& e : entries_) list.push_back(std::to_string(e.missionId));
    g_ProfileCharacter.SetStringList("MissionTrack", list);
    g_ProfileCharacter.Save();
}

// A header carries the mission id as its window id and a condition line carries -1; Renumber and
// the track box get from a header back to its mission this way. The size given here is
// provisional, FillDocument sets the final one.
RichDocument* MissionTrackGuiProxy::NewLineDocument(std::int32_t id, const std::string& name) {
    auto* document = new RichDocument(m_ui.m_pTree->GetTreeWindow(), id, HUD_RECT(0, 0, m_ui.m_pTree->GetSize().width, 16));
    document->SetWindowName(name);
    document->BindNativeEvent(this, RichLinkElement::kEventClick, &MissionTrackGuiProxy::OnLinkClicked);
    document->BindNativeEvent(this, RichRadioButtonElement::kEventClick, &MissionTrackGuiProxy::OnButtonClicked);
    return document;
}

// The item must already be in the tree, because its depth and expander decide how much width is
// left. Without an item the indentation counts as 0.
void MissionTrackGuiProxy::FillDocument(RichDocument* document, const std::string& markup, bool header,
                                        CHUDTreeViewItem* item) {
    if (!document) return;
    document->Clear();
    document->AppendMarkup(markup);
    // The indentation is the leading part of the item's row as the tree lays it out: a level for each
    // parent but the tree's own root, and a header's expander.
    int indent = 0;
    if (item) {
        indent = std::max(item->GetDepth() - 1, 0) * CHUDTreeViewItem::kIndent;
        if (header) indent += item->ExpanderSize().width + 3;
    }
    // In a tree 220 wide, a header at depth 1 with an expander 16 wide has an indent of 0 + 16 + 3
    // = 19. With a font size of 12, 220 - 19 - 15 = 186 remain for the text.
    int width = m_ui.m_pTree->GetSize().width - indent;
    if (header) {
        const CHUDFontStyle* font = CHUDRes_Instance().GetFontStyle(kHeaderFontStyle);
        width -= (font && font->font ? font->font->GetSize() : 12) + kHeaderMargin;
    } else {
        width -= kConditionMargin;
    }
    // No line reaches under the tree's vertical scroll bar (it would also call for a horizontal one).
    const CHUDScrollBar* bar = m_ui.m_pTree->GetVScrollBar();
    // With the inner window at x 2 and a bar 16 wide, 220 - 4 - 16 = 200 lie inside. The header
    // with indent 19 is then limited to 181 instead of 186.
    const int inside = m_ui.m_pTree->GetSize().width - 2 * m_ui.m_pTree->GetTreeWindow()->GetPos().x -
                       (bar ? bar->GetSize().width : 0);
    // The lower limit of 1 keeps the width positive when the indentation uses up a narrow tree.
    width = std::max(std::min(width, inside - indent), 1);
    // The height depends on where the text wraps, so the width has to be settled first.
    const HUD_SIZE size = document->MeasureAtWidth(width);
    document->SetSize(HUD_SIZE(width, size.height));
}

void MissionTrackGuiProxy::RefreshItems(std::int32_t missionId) {
    if (!m_ui.m_pTree) return;
    for (MissionTrackEntry& entry : entries_) {
        if ((missionId != 0 && entry.missionId != missionId) || entry.lines.empty()) continue;
        if (!entry.headerItem) {
            RichDocument* header = NewLineDocument(entry.missionId, "Quest" + std::to_string(entry.missionId));
            entry.headerItem = m_ui.m_pTree->InsertItem(header, m_ui.m_pTree->GetItemCount());
            // If the tree refuses the item, the pointer stays null and the next refresh tries
            // again.
            if (!entry.headerItem) continue;
            FillDocument(header, entry.lines[0].markup, true, entry.headerItem);
            // A new mission starts unfolded; UpdateMission may fold it afterwards.
            m_ui.m_pTree->Expand(entry.headerItem);
            for (std::size_t k = 1; k < entry.lines.size(); ++k) {
                RichDocument* line = NewLineDocument(
                    -1, "Quest" + std::to_string(entry.missionId) + "CheckIdx" + std::to_string(k - 1));
                CHUDTreeViewItem* child =
                    m_ui.m_pTree->InsertChildItem(entry.headerItem, line, entry.headerItem->GetChildCount());
                FillDocument(line, entry.lines[k].markup, false, child);
            }
            m_ui.m_pTree->Layout();
            continue;
        }
        // A refresh rewrites the lines in place: condition items are neither added nor removed.
        FillDocument(DocumentOf(entry.headerItem), entry.lines[0].markup, true, entry.headerItem);
        for (int k = 0; k < entry.headerItem->GetChildCount(); ++k) {
            // With fewer lines than items, the items left over keep their old text.
            if (static_cast<std::size_t>(k + 1) >= entry.lines.size()) break;
            CHUDTreeViewItem* child = entry.headerItem->GetChild(k);
            FillDocument(DocumentOf(child), entry.lines[k + 1].markup, false, child);
        }
        // The documents may have changed height, so the item sizes are updated before the tree
        // places its rows.
        entry.headerItem->UpdateSizes();
        m_ui.m_pTree->Layout();
    }
    Renumber();
}

// Walks the top-level items from top to bottom and counts their track boxes from 1. It must run
// after a mission is added or removed, and after mapShown_ changes, since it also sets the ticks.
void MissionTrackGuiProxy::Renumber() {
    if (!m_ui.m_pTree) return;
    int counter = 1;
    for (int i = 0; i < m_ui.m_pTree->GetItemCount(); ++i) {
        CHUDTreeViewItem* item = m_ui.m_pTree->GetItem(i);
        RichDocument* document = DocumentOf(item);
        for (RichRadioButtonElement* radio : RadioButtonsOf(document)) {
            // Other buttons in a header neither take a number nor advance the counter.
            if (radio->GetControlType() != kTrackBox) continue;
            CHUDRadioButton* button = radio->GetButton();
            // The caption is made with the font the button has when it is first set.
            if (button && button->GetCaption().empty())
                if (const CHUDFontStyle* font = CHUDRes_Instance().GetFontStyle(kNumberFont))
                    button->SetFontStyle(font);
            radio->SetCaption(std::to_wstring(counter));
            // Ticks the box of the mission shown on the map and clears the others; mapShown_ 0
            // means that none is shown.
            if (button) button->SetCheck(mapShown_ >= 1 && radio->GetControlId() == mapShown_ ? 1 : 0);
            if (MissionTrackEntry* entry = FindEntry(document->GetID())) {
                // The map hears just of real changes. If the first of three missions goes, 2
                // becomes 1 and 3 becomes 2, which makes two calls. The old number must be
                // compared before it is overwritten below.
                if (entry->number != counter && g_pDlgMissionMap)
                    g_pDlgMissionMap->SetMissionNumber(entry->missionId, counter);
                entry->number = counter;
            }
            ++counter;
        }
    }
}

// Shows a mission on the map if its path target is a known location and it has condition targets.
// Otherwise the map keeps the mission it had.
void MissionTrackGuiProxy::ShowOnMap(std::int32_t missionId) {
    const PlayerMissionRecord* record = Record(missionId);
    const std::int32_t target = GetMissionPathTarget(record);
    const LocationTemplate* place = g_pDataTemplate && target ? g_pDataTemplate->GetLocationTemplate(target) : nullptr;
    if (place && HasConditionTargets(record)) {
        // Set before Renumber, which reads it to tick the right box.
        mapShown_ = missionId;
        Renumber();
        if (g_pDlgMissionMap) {
            g_pDlgMissionMap->SelectMission(missionId);
            g_pDlgMissionMap->ShowMap(GetNpcMapForPlayer(place));
        }
        return;
    }
    // A click may have altered the box itself; this sets the ticks back to the mission still
    // shown.
    Renumber();
}

// Finds a button by an anchor such as "T1I12", type 1 with id 12. "T2" alone leaves the id at -1,
// and text that does not fit leaves the type at -1. A missing button gives the off-screen point.
HUD_POSITION MissionTrackGuiProxy::GetButtonPosition(const std::string& anchor) const {
    int type = -1, id = -1;
    if (std::sscanf(anchor.c_str(), "T%dI%d", &type, &id) < 1) type = -1;
    if (!m_ui.m_pTree) return GuideLabelOffscreenPoint;
    for (const MissionTrackEntry& entry : entries_) {
        std::vector<CHUDTreeViewItem*> items = {entry.headerItem};
        if (entry.headerItem)
            for (CHUDTreeViewItem* child : entry.headerItem->GetChildren()) items.push_back(child);
        for (CHUDTreeViewItem* item : items) {
            RichDocument* document = DocumentOf(item);
            for (RichRadioButtonElement* radio : RadioButtonsOf(document)) {
                if (radio->GetControlType() != type || radio->GetControlId() != id) continue;
                // The element's place counts from the document's parent, as the document's own place does.
                const HUD_POSITION pos = document->GetScreenPos() - document->GetPos() + document->GetElementPos(radio);
                const HUD_POSITION mine = GetScreenPos();
                // A button scrolled out of the dialog counts as not visible. Its top left corner
                // decides; the right and bottom edges are already outside.
                if (pos.x < mine.x || pos.y < mine.y || pos.x >= mine.x + GetSize().width ||
                    pos.y >= mine.y + GetSize().height)
                    return GuideLabelOffscreenPoint;
                return pos;
            }
        }
    }
    return GuideLabelOffscreenPoint;
}

// Handles two kinds of link. A nonzero value is a mission id and the goal is worked out from the
// record; with value 0 the text holds mission and target, as in "1203-5571".
void MissionTrackGuiProxy::OnLinkClicked(GuiStringEvent* args) {
    if (!args) return;
    if (args->value != 0) {
        const PlayerMissionRecord* record = Record(args->value);
        const MissionTemplate* m = TemplateOf(record);
        if (!m) return;
        if (record->state == PlayerMissionRecord::kComplete) {
            GoToNpc(m->handInId);
        } else if (record->state != PlayerMissionRecord::kDone) {
            // Takes the first condition whose state is not 1 and which has a target, so conditions
            // without a place to go to are passed over. If none is left, nothing happens.
            for (int i = 0; i < MissionTemplate::kConditionCount; ++i)
                if (record->conditions[i].state != 1 && m->ConditionTarget(i) != 0) {
                    GoToNpc(m->ConditionTarget(i));
                    break;
                }
        }
        return;
    }
    const std::size_t dash = args->text.find('-');
    if (dash == std::string::npos) return;
    const std::int32_t missionId = std::atoi(args->text.substr(0, dash).c_str());
    std::int32_t target = std::atoi(args->text.substr(dash + 1).c_str());
    const PlayerMissionRecord* record = Record(missionId);
    // The link may have been made before the mission was completed, so the record decides: a
    // complete mission leads to its hand-in id, not to the target in the text.
    if (record && record->state == PlayerMissionRecord::kComplete)
        if (const MissionTemplate* m = TemplateOf(record)) target = m->handInId;
    GoToNpc(target);
}

// The third value picks the kind of button and the second is an id whose meaning depends on it: a
// mission for the track box, a target for the path button, a track for the instance queue.
void MissionTrackGuiProxy::OnButtonClicked(GuiTripleIntEvent1016* args) {
    if (!args) return;
    const int id = args->second;
    switch (args->third) {
    case kTrackBox: {
        RichDocument* document = nullptr;
        for (const MissionTrackEntry& e : entries_)
            if (e.headerItem && e.missionId == id) document = DocumentOf(e.headerItem);
        ShowOnMap(document ? document->GetID() : id);
        break;
    }
    case kPathButton:
        SendUseBee(id);
        break;
    case kInstanceTeam:
        QueueForTrack(id);
        break;
    case kQuestTeam: {
        MessageWriterHolder message = NewGameMessage(6, kMsgClickStat);
        if (message) {
            message->PutBits(18, 32);
            message->PutText("QTBT_CLOSEPLAYERS");
            SendToServer(message, 0);
        }
        if (g_pDlgClosePlayers) g_pDlgClosePlayers->ShowForQuest(id);
        // The same id serves both as the quest for the player list and as the track for the queue.
        QueueForTrack(id);
        break;
    }
    default:
        break;
    }
}

// Forgets the last NPC, because ContinueLastPath tries the NPC first and would otherwise pass over
// this point.
void MissionTrackGuiProxy::SetLastPathPoint(std::int32_t mapId, float x, float y, float z) {
    lastPathNpc_ = -1;
    lastPathMap_ = mapId;
    lastPathPoint_[0] = x;
    lastPathPoint_[1] = y;
    lastPathPoint_[2] = z;
}

// Resumes the last walk: to the NPC if one is remembered, otherwise to the stored point. On the
// same map the player moves there directly; for another map a route is planned. Map id -1 means
// nothing is stored and gives an error message.
void MissionTrackGuiProxy::ContinueLastPath() {
    if (lastPathNpc_ != -1) {
        GoToNpc(lastPathNpc_);
        return;
    }
    if (lastPathMap_ == -1) {
        PromptService_Instance().ShowErrorMessage(kErrorNoLastPath);
        return;
    }
    const std::int32_t current = g_pWorldInfoSpec ? g_pWorldInfoSpec->GetCurrentMapId() : 0;
    const engine::LTVector point{lastPathPoint_[0], lastPathPoint_[1], lastPathPoint_[2]};
    if (current == lastPathMap_) {
        MapManager::Instance().AutoMoveTo(0, point, 0);
        return;
    }
    // Map 998 never continues a path to another map.
    if (current == kNoRouteMap) return;
    AutoPathRoute& route = AutoPathRoute_Instance();
    // The first leg starts only if a route to the other map was found.
    if (route.PlanRoute(current, lastPathMap_, point)) route.NextLeg();
}

void MissionTrackGuiProxy::OnContinueClick(CHUDEventArgs*) {
    ContinueLastPath();
}

void MissionTrackGuiProxy::OnMissionClick(CHUDEventArgs*) {
    if (g_pMissionGuiProxy) g_pMissionGuiProxy->Show(g_pMissionGuiProxy->IsVisible() ? 0 : 1);
}

void MissionTrackGuiProxy::OnShowChecked(CHUDCheckEventArgs* args) {
    if (!args) return;
    if (args->checked) {
        expanded_ = true;
        SetSize(HUD_SIZE(GetSize().width, expandedHeight_));
        if (m_ui.m_pTree) m_ui.m_pTree->Show(1);
        Relayout();
    } else {
        expanded_ = false;
        // Remembered before the dialog shrinks to its title bar, as SaveState and the next
        // unfolding rely on it.
        expandedHeight_ = GetSize().height;
        SetSize(HUD_SIZE(GetSize().width, m_ui.m_pBtnTitle ? m_ui.m_pBtnTitle->GetSize().height : 20));
        if (m_ui.m_pTree) m_ui.m_pTree->Show(0);
    }
}

// The user's side of the box, acting on the whole tree; UpdateShowAllCheck works the other way
// round.
void MissionTrackGuiProxy::OnShowAllChecked(CHUDCheckEventArgs* args) {
    if (!args || !m_ui.m_pTree) return;
    if (args->checked)
        m_ui.m_pTree->ExpandAll();
    else
        m_ui.m_pTree->CollapseAll();
}

void MissionTrackGuiProxy::OnTitleDown(CHUDEventArgs*) {
    dragPos_ = GetPos();
}

void MissionTrackGuiProxy::OnTitleMove(CHUDResizeEventArgs* args) {
    // The offset is added to the stored start, not to the current place, so steps do not pile up:
    // start (100, 50) and offset (12, -5) give (112, 45).
    if (args) SetPos(HUD_POSITION(dragPos_.x + args->position.x, dragPos_.y + args->position.y));
}

// ResizeBy works from these two values, so this must run before the first move of a drag.
void MissionTrackGuiProxy::BeginResize() {
    dragPos_ = GetPos();
    dragSize_ = GetSize();
}

void MissionTrackGuiProxy::OnSizeDown(CHUDEventArgs*) {
    BeginResize();
}

void MissionTrackGuiProxy::OnSizeMove(CHUDResizeEventArgs* args) {
    if (args) ResizeBy(args->position.x, args->position.y);
}

// The dialog grows to the left and downwards. From x 500 and width 240, a dx of -40 asks for width
// 280; if the limits allow it, x becomes 500 + 240 - 280 = 460 and the right edge stays at 740.
void MissionTrackGuiProxy::ResizeBy(int dx, int dy) {
    const int width = std::clamp(dragSize_.width - dx, kMinWidth, kMaxWidth);
    const int height = std::clamp(dragSize_.height + dy, kMinHeight, kMaxHeight);
    // The right edge stays where it was.
    SetPos(HUD_POSITION(dragPos_.x + dragSize_.width - width, dragPos_.y));
    SetSize(HUD_SIZE(width, height));
    Relayout();
}

// Places the controls for the current dialog size and wraps the stored lines to the new width,
// without rebuilding them from the records. Does nothing until the main controls are bound.
void MissionTrackGuiProxy::Relayout() {
    if (!m_ui.m_pBtnTitle || !m_ui.m_pChkShow || !m_ui.m_pTree || !m_ui.m_pBtnSize) return;
    const HUD_SIZE size = GetSize();
    const int checkWidth = m_ui.m_pChkShow->GetSize().width;
    m_ui.m_pBtnTitle->SetPos(HUD_POSITION(0, 0));
    m_ui.m_pBtnTitle->SetSize(HUD_SIZE(std::max(size.width - checkWidth, 1), m_ui.m_pBtnTitle->GetSize().height));
    m_ui.m_pChkShow->SetPos(HUD_POSITION(size.width - checkWidth, m_ui.m_pChkShow->GetPos().y));
    const int titleHeight = m_ui.m_pBtnTitle->GetSize().height;
    m_ui.m_pTree->SetPos(HUD_POSITION(0, titleHeight));
    // The tree gets the height below the title, but at least 1, so a folded dialog does not give
    // it a size of zero.
    m_ui.m_pTree->SetSize(HUD_SIZE(size.width, std::max(size.height - titleHeight, 1)));
    m_ui.m_pBtnSize->SetPos(HUD_POSITION(0, size.height - m_ui.m_pBtnSize->GetSize().height));
    // Must follow the new tree size, from which FillDocument takes its width.
    for (MissionTrackEntry& entry : entries_) {
        if (!entry.headerItem) continue;
        FillDocument(DocumentOf(entry.headerItem), entry.lines.empty() ? "" : entry.lines[0].markup, true,
                     entry.headerItem);
        for (int k = 0; k < entry.headerItem->GetChildCount(); ++k)
            if (static_cast<std::size_t>(k + 1) < entry.lines.size())
                FillDocument(DocumentOf(entry.headerItem->GetChild(k)), entry.lines[k + 1].markup, false,
                             entry.headerItem->GetChild(k));
        entry.headerItem->UpdateSizes();
    }
    m_ui.m_pTree->Layout();
}
