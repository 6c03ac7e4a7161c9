/*
 * Keeps the mission log dialog in step with the data layer and turns clicks into requests.
 * Messages enter through OnMessage, which adds, updates or removes rows; taken_ maps a mission id
 * to its tree row, and offered_ does the same for the search page. A selection passes through
 * SelectMission or ShowOffer, which end in SetPanelMarkup. Tracking is decided in SetTracked,
 * which keeps the record's flag, the row's box and the tracker in agreement. Giving up a mission
 * just sends a request; the row goes when a later message removes it. Messages have no effect
 * until OnInitDialog has run.
 */
#include "GuiInterfaces/npc/MissionGuiProxy.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "GuiInterfaces/guides/ReportGuideEvent.h"
#include "GuiInterfaces/combat/PanelShortcutFunc.h"
#include "GuiInterfaces/common/CloseOnEscapeKeyDown.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/npc/MissionTimerSet.h"
#include "GuiInterfaces/npc/MissionTrackGuiProxy.h"
#include "GuiInterfaces/npc/PanelMissionItem.h"
#include "GuiInterfaces/npc/TalkGuiProxy.h"
#include "GuiInterfaces/players/DlgClosePlayers.h"
#include "GuiInterfaces/team/DlgInstanceQueue.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CMissionManage.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSystemInfoSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/LocationTemplate.h"
#include "datalayer/MissionKindTemplate.h"
#include "datalayer/MissionTemplate.h"
#include "datalayer/PlayerMissionRecord.h"
#include "engine/LTMessage.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "game/hints/HintText.h"
#include "GuiInterfaces/maps/GoToNpc.h"
#include "game/npc/MissionDocuments.h"
#include "game/npc/MissionTextFields.h"
#include "game/richtext/GuiStringEvent.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichLinkElement.h"
#include "game/screens/UIProfiles.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTreeView.h"
#include "hudlib/HUDTreeViewItem.h"
#include "hudlib/HUDTreeViewWindow.h"
#include "scene/TargetRequest.h"
#include "scene/WorldObjectMgr.h"
#include "services/text/FormatText.h"
#include "shell/DataLayer.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

MissionGuiProxy* g_pMissionGuiProxy = nullptr;

namespace {

constexpr const char* kMissionGuiProxyFile = "MissionGuiProxy";
constexpr const char* kItemLayout = "DlgMissionItem.xml";
// Both the constructor and the destructor walk this list, so subscriptions stay paired; an id
// added here also needs a case in OnMessage, which returns 0 for ids it does not know.
constexpr std::uint32_t kMissionGuiProxyMessages[] = {3, 4, 229, 230, 231, 233, 234, 228, 44, 379};
constexpr std::uint32_t kMsgOfferList = 228;   // INLMSG_ACCEPTABLE_QUEST_LST
constexpr std::uint32_t kMsgCancelQuest = 236; // INLMSG_C2D_QUEST_CANCEL
constexpr std::uint32_t kMsgQueryQuest = 237;  // INLMSG_C2D_QUEST_QUERY
constexpr std::uint32_t kMsgQuerySelect = 238; // INLMSG_C2D_QUEST_QUERY_SELECT
constexpr int kMissionButton = 2;              // the shortcut bar's mission function
constexpr int kGuideMissionDone = 44;
constexpr int kScrollStep = 5;
constexpr int kScrollWidth = 16;
// The text of a description panel stands clear of the panel's frame, as the tree's items do.
constexpr int kTextMarginX = 6;
constexpr int kTextMarginY = 4;
// The type id UpdateScroll tests before it casts a child to RichDocument.
constexpr int kDocumentType = 48;

using hints::Wide;

PlayerMissionRecord* Record(std::int32_t id) {
    return g_pMissionManage ? g_pMissionManage->GetMission(id) : nullptr;
}

// Prefers the template pointer the record already carries and falls back to a lookup by id. A null
// record gives null, so callers that test the template need no separate test of the record.
const MissionTemplate* TemplateOf(const PlayerMissionRecord* record) {
    if (!record) return nullptr;
    if (record->missionTemplate) return record->missionTemplate;
    return g_pDataTemplate ? g_pDataTemplate->GetMissionTemplate(record->missionId) : nullptr;
}

const MissionTemplate* TemplateOf(std::int32_t id) {
    return g_pDataTemplate ? g_pDataTemplate->GetMissionTemplate(id) : nullptr;
}

// Counts the tracker's entries, not the records flagged as tracked; without a tracker it is 0, as
// if no place were taken.
int TrackedCount() {
    return g_pMissionTrackGuiProxy ? g_pMissionTrackGuiProxy->GetEntryCount() : 0;
}

void ShowMissionSprite(bool shown) {
    if (g_pPanelShortcutFunc) g_pPanelShortcutFunc->ShowButtonSprite(kMissionButton, shown);
}

} // namespace

// Subscribing here means messages can arrive before the controls are bound; OnMessage ignores them
// until the tree exists.
MissionGuiProxy::MissionGuiProxy() : CHUDDialog(nullptr, -1, HUD_RECT()), timers_(new MissionTimerSet()) {
    g_pMissionGuiProxy = this;
    for (std::uint32_t id : kMissionGuiProxyMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &MissionGuiProxy::OnMessage));
}

MissionGuiProxy::~MissionGuiProxy() {
    for (std::uint32_t id : kMissionGuiProxyMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pMissionGuiProxy == this) g_pMissionGuiProxy = nullptr;
}

int MissionGuiProxy::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDTreeView, m_ui.pTree, "DlgMission_Trev", kMissionGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.pLblTempl, "DlgMission_LblTempl", kMissionGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.pBtnMap, "DlgMission_BtnMap", kMissionGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.pFrmBtnMapBG, "DlgMission_FrmBtnMapBG", kMissionGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDCheckBox, m_ui.pChkTrackAll, "DlgMission_ChkTrackAll", kMissionGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDTreeView, m_ui.pTreeFind, "DlgMission_Tree1", kMissionGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPanel, m_ui.pDynamicPanelDes, "DlgMission_Des", kMissionGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDPanel, m_ui.pDynamicPanelFind, "DlgMission_Find", kMissionGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.pBtnCancel, "DlgMission_Button", kMissionGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.pBtnGoTo, "DlgMission_Btn", kMissionGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.pRadioSearch, "DlgMission_RadioButton", kMissionGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDRadioButton, m_ui.pRadioInfo, "DlgMission_RadioButton1", kMissionGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDCheckBox, m_ui.pChbxTrack, "DlgMission_CheckBox", kMissionGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.pMissionLabel, "DlgMission_Label", kMissionGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.pSearchLabel, "DlgSearch_Label", kMissionGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.pBtnClose, "DlgMission_Button_Close", kMissionGuiProxyFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.pBtnHelp, "DlgMission_Button_Help", kMissionGuiProxyFile);

    m_ui.pTree->BindNativeEvent(this, HUDEvent::SelectedItem, &MissionGuiProxy::OnTreeSelected);
    m_ui.pTreeFind->BindNativeEvent(this, HUDEvent::SelectedItem, &MissionGuiProxy::OnFindSelected);
    m_ui.pBtnMap->BindNativeEvent(this, HUDEvent::Click, &MissionGuiProxy::OnMapClick);
    m_ui.pChkTrackAll->BindNativeEvent(this, HUDEvent::Checked, &MissionGuiProxy::OnTrackAll);
    m_ui.pBtnCancel->BindNativeEvent(this, HUDEvent::Click, &MissionGuiProxy::OnCancelClick);
    m_ui.pBtnGoTo->BindNativeEvent(this, HUDEvent::Click, &MissionGuiProxy::OnGoToClick);
    m_ui.pRadioSearch->BindNativeEvent(this, HUDEvent::Checked, &MissionGuiProxy::OnSearchChecked);
    m_ui.pRadioInfo->BindNativeEvent(this, HUDEvent::Checked, &MissionGuiProxy::OnInfoChecked);
    m_ui.pChbxTrack->BindNativeEvent(this, HUDEvent::Checked, &MissionGuiProxy::OnTrackChecked);
    m_ui.pBtnClose->BindNativeEvent(this, HUDEvent::Click, &MissionGuiProxy::OnCloseClick);
    BindDialogHelp(m_ui.pBtnHelp, this);
    m_ui.pBtnCancel->Enable(0);
    m_ui.pBtnGoTo->Enable(0);

    // The scroll bars of the two text panels are made in code and set against each panel's right
    // edge: a panel at x 20 and 300 wide gets its bar at x 320. They start hidden, and
    // UpdateScroll shows one when its text is too tall.
    for (auto [bar, panel] : {std::pair<CHUDScrollBar**, CHUDPanel*>{&m_pScrollBarPanelDesV, m_ui.pDynamicPanelDes},
                              {&m_pScrollBarPanelFindV, m_ui.pDynamicPanelFind}}) {
        *bar = new CHUDScrollBar(this, -1, HUD_RECT(0, 0, kScrollWidth, 32), true);
        (*bar)->SetPos(panel->GetPos().x + panel->GetSize().width, panel->GetPos().y);
        (*bar)->SetSize(kScrollWidth, panel->GetSize().height);
        (*bar)->Show(0);
    }
    m_pScrollBarPanelDesV->BindNativeEvent(this, HUDEvent::DragCursor, &MissionGuiProxy::OnDesScroll);
    m_pScrollBarPanelFindV->BindNativeEvent(this, HUDEvent::DragCursor, &MissionGuiProxy::OnFindScroll);
    MakeGroups();
    return 1;
}

// Builds one heading per shown mission type, in type order, so that groups_ can be indexed by a
// template's type. The titles count from 1: type 0 takes IDS_DLG_MISSION_TITLE_1.
void MissionGuiProxy::MakeGroups() {
    for (int type = 0; type < kShownGroups; ++type) {
        auto* label = new CHUDLabel(m_ui.pTree->GetTreeWindow(), -1, HUD_RECT(0, 0, 100, m_ui.pLblTempl->GetSize().height));
        label->SetColorStyle(m_ui.pLblTempl->GetColorStyle());
        label->SetFontStyle(m_ui.pLblTempl->GetFontStyle());
        label->SetCaption(GetHUDString(("IDS_DLG_MISSION_TITLE_" + std::to_string(type + 1)).c_str()));
        HUD_SIZE size;
        label->GetTextSize(size);
        label->SetSize(HUD_SIZE(size.width + 4, m_ui.pLblTempl->GetSize().height));
        groups_[type] = m_ui.pTree->InsertItem(label, m_ui.pTree->GetItemCount());
        // The value -1 marks a heading; the selection handlers turn data that is not positive into
        // no selection.
        if (groups_[type]) groups_[type]->SetData(-1);
    }
}

void MissionGuiProxy::OnShow() {
    CHUDDialog::OnShow();
    if (g_pPanelShortcutFunc) g_pPanelShortcutFunc->SetFuncChecked(kMissionButton, true);
}

void MissionGuiProxy::OnHide() {
    CHUDDialog::OnHide();
    if (g_pPanelShortcutFunc) g_pPanelShortcutFunc->SetFuncChecked(kMissionButton, false);
}

void MissionGuiProxy::OnKeyDown(CHUDKeyMsg& msg) {
    CloseOnEscapeKeyDown(*this, msg);
}

// Returns 1 for a message it knows and 0 otherwise. Cases that break go on to refresh the count
// label, while a return inside a case skips that.
int MissionGuiProxy::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (!m_ui.pTree) return 1; // before the layout: nothing to keep in step
    switch (messageId) {
    case 3:
        if (RefuseCutIntake(messageId, "MissionGuiProxy")) return 1;
        Show(0);
        if (m_ui.pRadioInfo) m_ui.pRadioInfo->SetCheck(1);
        if (m_ui.pRadioSearch) m_ui.pRadioSearch->SetCheck(0);
        ShowInformationPage(true);
        if (m_ui.pTreeFind) m_ui.pTreeFind->CollapseAll();
        break;
    case 4:
        // Both selections are dropped; an id of 0 stands for no mission.
        selected_ = 0;
        selectedOffered_ = 0;
        break;
    case 44: {
        if (!reader) break;
        const std::int32_t id = static_cast<std::int32_t>(reader->TakeBits(32));
        // Walking sets the tracker's path target and reports a guide step: not for a place never named.
        if (RefuseCutMessage(*reader, messageId, "MissionGuiProxy")) return 1;
        GoToNpc(id);
        break;
    }
    case kMsgOfferList:
        if (reader) FillOfferList(*reader);
        break;
    case 229:
        if (reader) {
            const std::int32_t id = static_cast<std::int32_t>(reader->TakeBits(32));
            // The mission's image after the id is the data layer's; a mission it did not take is not added.
            if (RefuseCutMessage(*reader, messageId, "MissionGuiProxy") ||
                RefuseCutIntake(messageId, "MissionGuiProxy"))
                break;
            AddMission(id);
            // The count test keeps operator[] from creating an empty entry for an id that is not
            // in the log. The selected mission, which need not be the new one, is then highlighted
            // and described again.
            if (taken_.count(selected_)) {
                m_ui.pTree->SelectItem(taken_[selected_].item);
                m_ui.pBtnCancel->Enable(1);
                ShowDescription();
            }
        }
        break;
    case 230:
        if (reader) {
            const std::int32_t id = static_cast<std::int32_t>(reader->TakeBits(32));
            std::uint8_t images[2][PlayerMissionRecord::kImageSize] = {};
            // TakeData is given its length in bits, hence the factor 8. The image before the
            // change comes first in the message, the one after it second.
            reader->TakeData(images[0], PlayerMissionRecord::kImageSize * 8);
            reader->TakeData(images[1], PlayerMissionRecord::kImageSize * 8);
            // Without both images the progress would be told from zeros and the record is the one before.
            if (RefuseCutMessage(*reader, messageId, "MissionGuiProxy") ||
                RefuseCutIntake(messageId, "MissionGuiProxy"))
                return 1;
            PlayerMissionRecord before, after;
            before.ApplyImage(images[0], PlayerMissionRecord::kImageSize);
            after.ApplyImage(images[1], PlayerMissionRecord::kImageSize);
            UpdateMission(id, before, after);
        }
        break;
    case 231:
        if (reader) {
            // The data layer drops the mission on the id alone; the 8 bits after it are not used.
            const std::int32_t id = static_cast<std::int32_t>(reader->TakeBits(32));
            if (RefuseCutMessage(*reader, messageId, "MissionGuiProxy") ||
                RefuseCutIntake(messageId, "MissionGuiProxy"))
                return 1;
            RemoveMission(id);
        }
        break;
    case 233:
        // A list cut short leaves the data layer's missions as they were: so does the log.
        if (RefuseCutIntake(messageId, "MissionGuiProxy")) return 1;
        Clear();
        break;
    case 234:
        RestoreTracking();
        break;
    case 379:
        OnAutoPathEnd();
        break;
    default:
        return 0;
    }
    UpdateCountLabel();
    return 1;
}

// The number comes from the data layer and not from taken_, since AddMission keeps some missions
// out of the tree.
void MissionGuiProxy::UpdateCountLabel() {
    const int count = g_pMissionManage ? g_pMissionManage->GetMissionCount() : 0;
    if (m_ui.pMissionLabel) {
        std::wstring text;
        FormatTextW(text, L"%d/%d", count, kMaxMissions);
        m_ui.pMissionLabel->SetCaption(text);
    }
    if (count < 1) ShowMissionSprite(false);
}

// Level 12, name Hunt and circleIndex 3 give [12]Hunt[3/10] followed by the state suffix; types
// other than the circle type leave the [3/10] part out. The narrow text is cut to 256 before it is
// widened. Without a template the caption is empty.
std::wstring MissionGuiProxy::Caption(const PlayerMissionRecord& record) const {
    const MissionTemplate* m = TemplateOf(&record);
    if (!m) return {};
    std::string text;
    const std::string suffix = MakeMissionStateSuffix(record.state);
    if (m->type == MissionTemplate::kTypeCircle)
        FormatTextA(text, "[%d]%s[%d/10]%s", m->level, m->name.c_str(), record.circleIndex, suffix.c_str());
    else
        FormatTextA(text, "[%d]%s%s", m->level, m->name.c_str(), suffix.c_str());
    return Wide(CutToBuffer(text, 256));
}

// Walks back from the last child to the nearest one whose level is not above the new one and
// inserts after it, so the group stays sorted and equal levels keep their order of arrival. With
// levels 5, 8, 8, 12 a new 8 goes to position 3, and a new 4 finds nothing and goes to 0.
CHUDTreeViewItem* MissionGuiProxy::InsertByLevel(CHUDTreeView* tree, CHUDTreeViewItem* group, CHUDWindow* control,
                                    std::int32_t missionId, int level) {
    int position = 0;
    for (int i = group->GetChildCount() - 1; i >= 0; --i) {
        const MissionTemplate* other = TemplateOf(group->GetChild(i)->GetData());
        if (other && other->level <= level) {
            position = i + 1;
            break;
        }
    }
    CHUDTreeViewItem* item = tree->InsertChildItem(group, control, position);
    if (item) item->SetData(missionId);
    return item;
}

PanelMissionItem* MissionGuiProxy::GetPanel(std::int32_t missionId) const {
    auto it = taken_.find(missionId);
    if (it == taken_.end() || !it->second.item) return nullptr;
    return dynamic_cast<PanelMissionItem*>(it->second.item->GetControl());
}

// Makes the row for a mission the data layer already holds. A mission without record or template,
// one barred from the log or one already in the tree is passed over, so a repeated call adds no
// second row. A template implies a record here, as TemplateOf gives null for a null record.
void MissionGuiProxy::AddMission(std::int32_t missionId) {
    PlayerMissionRecord* record = Record(missionId);
    const MissionTemplate* m = TemplateOf(record);
    if (!m_ui.pTree || !m || m->switchFlags == MissionTemplate::kSwitchNotInLog || m->type >= kGroups) return;
    // Types 7 to 9 have no group to go under: they stay out of the tree.
    CHUDTreeViewItem* group = groups_[m->type];
    if (!group || taken_.count(missionId)) return;
    const std::wstring caption = Caption(*record);
    auto* panel = CreatePanelFromLayout<PanelMissionItem>(kItemLayout, m_ui.pTree->GetTreeWindow());
    if (!panel) return;
    panel->SetMissionId(missionId);
    panel->SetCaption(caption);
    CHUDButton* join = panel->m_pBtnJoinRecruit;
    join->Show(1);
    join->GetPropDynamic().SetBool("LGS", true);
    // The value of teamFinding picks the button's role: 0 hides it, 1 opens the player list for
    // this mission, and any other value is the id of a track template whose instance the button
    // signs up for.
    if (m->teamFinding == 1) {
        join->SetCaption(GetHUDString("IDS_CLOSE_PLAYER_LIST_QUEST"));
        join->SetWindowName("QUEST_CLOSE_PLAYER");
        join->BindNativeEvent(this, HUDEvent::Click, [missionId](CHUDEventArgs*) {
            if (g_pDlgClosePlayers) g_pDlgClosePlayers->ShowForQuest(missionId);
        });
    } else if (m->teamFinding != 0) {
        join->SetCaption(GetHUDString("IDS_DAILY_ASSIST_TEAM"));
        const MissionTrackTemplate* track = g_pDataTemplate->GetMissionTrackTemplate(m->teamFinding);
        if (track) join->SetWindowName("Quest_" + track->name);
        const std::int32_t trackId = m->teamFinding;
        // Captures the id and looks the template up again on the click, so the handler holds no
        // pointer into the template data.
        join->BindNativeEvent(this, HUDEvent::Click, [trackId](CHUDEventArgs*) {
            const MissionTrackTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetMissionTrackTemplate(trackId) : nullptr;
            if (t && g_pDlgInstanceQueue) g_pDlgInstanceQueue->SignUp(t->instanceId);
        });
    } else {
        join->Show(0);
    }
    panel->m_pChk->BindNativeEvent(this, HUDEvent::Checked, &MissionGuiProxy::OnItemCheckClick);
    CHUDTreeViewItem* item = InsertByLevel(m_ui.pTree, group, panel, missionId, m->level);
    // Visibility doubles as a flag: SelectMission and OnMapClick take a hidden box to mean that
    // the mission has no conditions to show.
    panel->m_pChk->Show(HasMissionConditions(m) ? 1 : 0);
    if (m->timeLimit > 0 && record->state != PlayerMissionRecord::kFailed) {
        const std::int64_t now = g_pSystemInfoSpec ? g_pSystemInfoSpec->GetServerTime() / 1000 : 0;
        // Time left is the limit plus the start minus the current server time: 600 + 1000 - 1250
        // leaves 350 seconds. The server clock is divided by 1000 to match the record's unit.
        const std::int64_t seconds = static_cast<std::int64_t>(m->timeLimit) + record->startTime - now;
        timers_->Start(missionId, hints::Utf8(caption), static_cast<int>(seconds), true);
    }
    // The entry has to be in taken_ before SetTracked is called, because GetPanel finds the row's
    // panel through it.
    taken_[missionId] = {missionId, m->type, item};
    ShowMissionSprite(true);
    if (g_pMissionManage && !g_pMissionManage->IsMissionListReady()) SetTracked(missionId, true);
    ShowCurrentPage();
}

// A finished mission leaves the log and is reported to the guides; otherwise the row, the tracking
// flag, the description and the tracker are brought up to date in that order. The two images
// supply the new state and the progress made, while the caption comes from the player's record.
void MissionGuiProxy::UpdateMission(std::int32_t missionId, const PlayerMissionRecord& before,
                                    const PlayerMissionRecord& after) {
    if (!m_ui.pTree) return;
    if (after.state == PlayerMissionRecord::kDone) {
        RemoveMission(missionId);
        ReportGuideEvent(kGuideMissionDone, missionId);
        return;
    }
    PlayerMissionRecord* record = Record(missionId);
    const MissionTemplate* m = TemplateOf(record);
    if (!m) return;
    if (after.state == PlayerMissionRecord::kFailed) timers_->End(missionId);
    if (PanelMissionItem* panel = GetPanel(missionId)) {
        panel->SetCaption(Caption(*record));
        panel->m_pChk->Show(HasMissionConditions(m) ? 1 : 0);
    } else {
        AddMission(missionId);
    }
    int changed = 0;
    AnnounceConditionProgress(record, &changed, after, before);
    // Progress on a condition flags the mission as tracked by itself, provided a place is free.
    // This precedes the tracker's update, which is handed the record with the new flag.
    if (changed && TrackedCount() < kMaxTracked) record->SetTracked(true);
    if (missionId == selected_) ShowDescription();
    if (g_pMissionTrackGuiProxy) g_pMissionTrackGuiProxy->UpdateMission(record);
    // The panel is fetched again because AddMission may have made it just above.
    if (PanelMissionItem* panel = GetPanel(missionId)) panel->m_pChk->SetCheck(record->IsTracked() ? 1 : 0);
}

// Takes a mission out of the tree, the tracker and the timers. An id without a row skips all that,
// so removing twice is allowed, and just the page is refreshed.
void MissionGuiProxy::RemoveMission(std::int32_t missionId) {
    auto it = taken_.find(missionId);
    if (it != taken_.end()) {
        if (CHUDTreeViewItem* group = groups_[it->second.group])
            if (it->second.item) m_ui.pTree->DeleteChildItem(group, it->second.item);
        taken_.erase(it);
        if (m_ui.pDynamicPanelDes) m_ui.pDynamicPanelDes->RemoveAllChildren();
        if (g_pMissionTrackGuiProxy) g_pMissionTrackGuiProxy->RemoveMission(missionId);
        if (g_pMissionManage) g_pMissionManage->OnMissionLeftLog(missionId);
        timers_->End(missionId);
        if (m_ui.pChbxTrack) m_ui.pChbxTrack->SetCheck(0);
        // Just the loss of the selected mission resets the selection; removing another one leaves
        // the choice and the button as they are.
        if (missionId == selected_) {
            selected_ = 0;
            if (m_ui.pBtnCancel) m_ui.pBtnCancel->Enable(0);
        }
    }
    ShowCurrentPage();
}

// The headings of the mission tree stay, as MakeGroups runs just once, and the rows under them go.
// In the search tree the headings are deleted too, so searchGroups_ must be emptied or it would
// keep pointers to deleted items.
void MissionGuiProxy::Clear() {
    for (auto& entry : taken_)
        if (CHUDTreeViewItem* group = groups_[entry.second.group])
            if (entry.second.item) m_ui.pTree->DeleteChildItem(group, entry.second.item);
    taken_.clear();
    searchGroups_.clear();
    offered_.clear();
    if (m_ui.pTreeFind) m_ui.pTreeFind->DeleteAllItems();
    if (m_ui.pDynamicPanelDes) m_ui.pDynamicPanelDes->RemoveAllChildren();
    if (m_ui.pDynamicPanelFind) m_ui.pDynamicPanelFind->RemoveAllChildren();
    if (m_ui.pSearchLabel) m_ui.pSearchLabel->SetCaption(L"0");
}

// Tracks the missions named in the character's saved list, skipping ids no longer in the log.
// Where no list can be read, it tries to track every mission in the tree, and SetTracked turns
// down those beyond the limit.
void MissionGuiProxy::RestoreTracking() {
    ShowCurrentPage();
    std::vector<std::string> saved;
    if (g_ProfileCharacter.GetStringList("MissionTrack", saved)) {
        for (const std::string& entry : saved) {
            const std::int32_t id = std::atoi(entry.c_str());
            if (taken_.count(id)) SetTracked(id, true);
        }
    } else {
        std::vector<std::int32_t> ids;
        for (const auto& entry : taken_) ids.push_back(entry.first);
        for (std::int32_t id : ids) SetTracked(id, true);
    }
}

// With forced the mission is to be tracked; without it the wish is read from the dialog's track
// box, so callers set that box first. The flag is written at once and taken back if the mission
// has no conditions or the tracker is full.
void MissionGuiProxy::SetTracked(std::int32_t missionId, bool forced) {
    if (missionId == 0) {
        if (m_ui.pChbxTrack) m_ui.pChbxTrack->SetCheck(0);
        PromptService_Instance().ShowErrorMessage(kErrorNoMission);
        return;
    }
    PlayerMissionRecord* record = Record(missionId);
    PanelMissionItem* panel = GetPanel(missionId);
    if (!record || !panel || !panel->m_pChk) return;
    const bool want = forced || (m_ui.pChbxTrack && m_ui.pChbxTrack->GetCheck() != 0);
    const bool wasSet = record->IsTracked();
    record->SetTracked(want);
    if (HasMissionConditions(TemplateOf(record))) {
        // Turning tracking off needs no place, and a mission already listed keeps the one it has;
        // just a new entry is held to kMaxTracked.
        if (!want || TrackedCount() < kMaxTracked || (g_pMissionTrackGuiProxy && g_pMissionTrackGuiProxy->FindEntry(missionId))) {
            panel->m_pChk->SetCheck(record->IsTracked() ? 1 : 0);
            if (g_pMissionTrackGuiProxy) g_pMissionTrackGuiProxy->UpdateMission(record);
            return;
        }
        record->SetTracked(false);
        if (m_ui.pChbxTrack) m_ui.pChbxTrack->SetCheck(0);
        PromptService_Instance().ShowErrorMessage(kErrorTrackerFull);
    } else {
        // Silent when the mission was not tracked and nobody asked for it, as then nothing is
        // being refused.
        if (wasSet || want) PromptService_Instance().ShowErrorMessage(kErrorNoConditions);
        record->SetTracked(false);
        if (m_ui.pChbxTrack) m_ui.pChbxTrack->SetCheck(0);
    }
    panel->m_pChk->SetCheck(0);
}

void MissionGuiProxy::FillOfferList(engine::MessageReader& reader) {
    // The whole list is read before the tree lets go of the missions it shows: a list cut short is refused
    // and the shown one stays.
    const std::uint32_t count = reader.TakeBits(32);
    std::vector<std::int32_t> ids;
    // The count comes from the server: no more ids are read than the message holds.
    for (std::uint32_t i = 0; i < count && !reader.Overrun(); ++i) {
        const auto id = static_cast<std::int32_t>(reader.TakeBits(32));
        if (!reader.Overrun()) ids.push_back(id);
    }
    if (RefuseCutMessage(reader, kMsgOfferList, "MissionGuiProxy") || !m_ui.pTreeFind) return;
    m_ui.pTreeFind->DeleteAllItems();
    searchGroups_.clear();
    offered_.clear();
    // Shows the number the server gave; ids that are unknown or repeated get no row below.
    if (m_ui.pSearchLabel) m_ui.pSearchLabel->SetCaption(std::to_wstring(count));
    bool selectedFound = false;
    for (const std::int32_t id : ids) {
        const MissionTemplate* m = TemplateOf(id);
        if (!m || offered_.count(id)) continue;
        // The reference is to the map's own slot: a heading is made for the first mission of its
        // group and found there by the next ones. If inserting it fails the slot stays null, and
        // the group's next mission tries again.
        CHUDTreeViewItem*& group = searchGroups_[m->groupText];
        if (!group) {
            auto* label = new CHUDLabel(m_ui.pTreeFind->GetTreeWindow(), -1, HUD_RECT(0, 0, 200, 20));
            label->SetColorStyle(m_ui.pLblTempl->GetColorStyle());
            label->SetFontStyle(m_ui.pLblTempl->GetFontStyle());
            label->SetCaption(Wide(m->groupText));
            group = m_ui.pTreeFind->InsertItem(label, m_ui.pTreeFind->GetItemCount());
            if (!group) continue;
            group->SetData(-1);
        }
        std::string caption;
        FormatTextA(caption, "[%d]%s", m->level, m->name.c_str());
        auto* label = new CHUDLabel(m_ui.pTreeFind->GetTreeWindow(), -1, HUD_RECT(0, 0, 200, 20));
        label->SetColorStyle(m_ui.pLblTempl->GetColorStyle());
        label->SetFontStyle(m_ui.pLblTempl->GetFontStyle());
        label->SetCaption(Wide(CutToBuffer(caption, 256)));
        CHUDTreeViewItem* item = InsertByLevel(m_ui.pTreeFind, group, label, id, m->level);
        offered_[id] = {id, m->switchFlags, item};
        selectedFound = selectedFound || id == selectedOffered_;
    }
    // A selection survives the refill if the mission is still offered; otherwise it is reset, and
    // ShowOffer then empties the text and disables the walk button.
    if (!selectedFound) selectedOffered_ = 0;
    ShowOffer();
    if (offered_.count(selectedOffered_)) m_ui.pTreeFind->SelectItem(offered_[selectedOffered_].item);
}

// Clears the old text first, since ShowDescription returns without touching the panel when there
// is no record: selecting 0 must leave it blank.
void MissionGuiProxy::SelectMission(std::int32_t missionId) {
    if (m_ui.pDynamicPanelDes) m_ui.pDynamicPanelDes->RemoveAllChildren();
    if (m_ui.pBtnMap) m_ui.pBtnMap->Enable(0);
    selected_ = missionId;
    if (selected_ != 0) {
        m_ui.pBtnCancel->Enable(1);
        m_ui.pChbxTrack->Enable(1);
        PanelMissionItem* panel = GetPanel(selected_);
        // The map button needs both a visible track box, meaning the mission has conditions, and
        // condition targets to point out.
        if (panel && panel->m_pChk->IsVisible() && HasConditionTargets(Record(selected_))) m_ui.pBtnMap->Enable(1);
    } else {
        m_ui.pBtnCancel->Enable(0);
        m_ui.pChbxTrack->Enable(0);
    }
    if (m_ui.pRadioSearch && m_ui.pRadioSearch->GetCheck()) {
        m_ui.pRadioInfo->SetCheck(1);
        m_ui.pRadioSearch->SetCheck(0);
        ShowInformationPage(true);
    }
    ShowDescription();
}

// The track box is set from the record here, so a caller that wants another value in it has to
// write it afterwards, as OnItemCheckClick does.
void MissionGuiProxy::ShowDescription() {
    if (m_pScrollBarPanelFindV) m_pScrollBarPanelFindV->Show(0);
    const PlayerMissionRecord* record = Record(selected_);
    if (!record) return;
    if (m_ui.pChbxTrack) m_ui.pChbxTrack->SetCheck(record->IsTracked() ? 1 : 0);
    std::string markup;
    BuildTakenMissionText(record, markup);
    SetPanelMarkup(markup, m_ui.pDynamicPanelDes, m_pScrollBarPanelDesV);
}

// Shows the selected offer and prepares the walk button: the giver's id is stored on the button
// for OnGoToClick, and a giver of 0 leaves it disabled.
void MissionGuiProxy::ShowOffer() {
    const MissionTemplate* m = TemplateOf(selectedOffered_);
    if (!m) {
        if (m_ui.pDynamicPanelFind) m_ui.pDynamicPanelFind->RemoveAllChildren();
        if (m_ui.pBtnGoTo) m_ui.pBtnGoTo->Enable(0);
        return;
    }
    std::string markup;
    BuildMissionOfferText(m, markup);
    SetPanelMarkup(markup, m_ui.pDynamicPanelFind, m_pScrollBarPanelFindV);
    if (m_ui.pBtnGoTo) {
        m_ui.pBtnGoTo->GetPropDynamic().SetInt("NpcId", m->giverId);
        m_ui.pBtnGoTo->Enable(m->giverId != 0 ? 1 : 0);
    }
}

// Applies while the search page is chosen; a text that arrives after the player switched back is
// dropped so that it does not cover the information page.
void MissionGuiProxy::ShowQueryText(const std::string& markup) {
    if (markup.empty() || !m_ui.pRadioSearch || !m_ui.pRadioSearch->GetCheck()) return;
    if (m_ui.pDynamicPanelDes) m_ui.pDynamicPanelDes->Show(0);
    if (m_pScrollBarPanelDesV) m_pScrollBarPanelDesV->Show(0);
    if (m_ui.pDynamicPanelFind) m_ui.pDynamicPanelFind->Show(1);
    SetPanelMarkup(markup, m_ui.pDynamicPanelFind, m_pScrollBarPanelFindV);
}

void MissionGuiProxy::SetPanelMarkup(const std::string& markup, CHUDPanel* panel, CHUDScrollBar* bar) {
    if (markup.empty() || !panel) return;
    panel->RemoveAllChildren();
    // There is a margin on each side: a panel 300 wide leaves 300 - 12 = 288 for the text. The
    // lower bound of 0 covers panels narrower than the margins.
    const int width = std::max(0, panel->GetSize().width - 2 * kTextMarginX);
    auto* document = new RichDocument(panel, -1, HUD_RECT(0, 0, width, panel->GetSize().height));
    document->AppendMarkup(markup);
    // The height is known only once the markup has been added at this width, so it is corrected
    // after the text is appended.
    document->SetSize(HUD_SIZE(width, document->GetContentSize().height));
    document->BindNativeEvent(this, RichLinkElement::kEventClick, &MissionGuiProxy::OnDescriptionLink);
    document->SetPos(HUD_POSITION(kTextMarginX, kTextMarginY));
    UpdateScroll(panel, bar);
}

// Adds up the children's heights and fits the bar to them. A document 392 high counts as 392 + 8 =
// 400, so in a panel 150 high the bar appears.
void MissionGuiProxy::UpdateScroll(CHUDPanel* panel, CHUDScrollBar* bar) {
    if (!panel || !bar) return;
    int content = 0;
    for (CHUDWindow* child : panel->GetChildren())
        content += child->GetTypeID() == kDocumentType ? static_cast<RichDocument*>(child)->GetContentSize().height
                                                       : child->GetSize().height;
    // The margins above and below the text scroll with it: the last line comes whole into view.
    if (content > 0) content += 2 * kTextMarginY;
    const int page = panel->GetSize().height;
    bar->SetRange(0, content, page, kScrollStep);
    bar->Show(page < content ? 1 : 0);
    // The bar and the panel return to the top together; moving one alone would make the first drag
    // jump.
    bar->SetPos(0);
    panel->SetClientOffset(HUD_POSITION(panel->GetClientOffset().x, 0));
}

void MissionGuiProxy::ShowCurrentPage() {
    ShowInformationPage(!m_ui.pRadioSearch || !m_ui.pRadioSearch->GetCheck());
}

// Shows one set of controls and hides the other. The scroll bars are not in the lists, as their
// visibility depends on the text's height and is settled by UpdateScroll.
void MissionGuiProxy::ShowInformationPage(bool information) {
    const int info = information ? 1 : 0;
    for (CHUDWindow* w : {static_cast<CHUDWindow*>(m_ui.pDynamicPanelDes), static_cast<CHUDWindow*>(m_ui.pTree),
                          static_cast<CHUDWindow*>(m_ui.pMissionLabel), static_cast<CHUDWindow*>(m_ui.pBtnCancel),
                          static_cast<CHUDWindow*>(m_ui.pChbxTrack), static_cast<CHUDWindow*>(m_ui.pChkTrackAll),
                          static_cast<CHUDWindow*>(m_ui.pBtnMap), m_ui.pFrmBtnMapBG})
        if (w) w->Show(info);
    for (CHUDWindow* w : {static_cast<CHUDWindow*>(m_ui.pDynamicPanelFind), static_cast<CHUDWindow*>(m_ui.pTreeFind),
                          static_cast<CHUDWindow*>(m_ui.pBtnGoTo), static_cast<CHUDWindow*>(m_ui.pSearchLabel)})
        if (w) w->Show(1 - info);
    if (information) {
        if (m_pScrollBarPanelFindV) m_pScrollBarPanelFindV->Show(0);
        if (m_ui.pTreeFind) m_ui.pTreeFind->CollapseAll();
        UpdateScroll(m_ui.pDynamicPanelDes, m_pScrollBarPanelDesV);
        return;
    }
    if (m_pScrollBarPanelDesV) m_pScrollBarPanelDesV->Show(0);
    UpdateScroll(m_ui.pDynamicPanelFind, m_pScrollBarPanelFindV);
    // Showing the search page asks the server with the selected mission's id, once per call, which
    // includes the calls AddMission and RemoveMission make through ShowCurrentPage. A hidden
    // dialog sends nothing.
    if (IsVisible()) {
        MessageWriterHolder message = NewGameMessage(6, kMsgQueryQuest);
        if (!message) return;
        message->PutBits(static_cast<std::uint32_t>(selected_), 32);
        SendToServer(message, 0);
    }
}

// Builds the confirmation text from the mission's type and, when the record names a kind, from
// what giving up costs. An empty text comes back without a record or template.
std::wstring MissionGuiProxy::GiveUpQuestion() const {
    const PlayerMissionRecord* record = Record(selected_);
    const MissionTemplate* m = TemplateOf(record);
    if (!record || !m) return {};
    std::wstring question =
        GetHUDString(m->type == MissionTemplate::kTypeBusiness ? "IDS_DLG_MISSION_BUSINESS_CANCEL"
                                                               : "IDS_DLG_MISSION_CANCEL");
    const MissionKindTemplate* kind =
        record->kindId != 0 && g_pDataTemplate ? g_pDataTemplate->GetMissionKindTemplate(record->kindId) : nullptr;
    if (!kind) return question;
    std::wstring line;
    if (kind->clanContributionLost != 0) {
        FormatTextW(line, GetHUDString("IDS_DLG_MISSION_DROPCLANCONT"), kind->clanContributionLost);
        question = line + L"\n";
    }
    for (auto [key, value] : {std::pair<const char*, std::int32_t>{"IDS_DLG_MISSION_DROPGUILDCONT", kind->guildContributionLost},
                              {"IDS_DLG_MISSION_DROPCAMPCONT", kind->campContributionLost}})
        if (value != 0) {
            FormatTextW(line, GetHUDString(key), value);
            question += line + L"\n";
        }
    return question;
}

void MissionGuiProxy::GiveUpSelected() {
    // Copied because the box below runs frames in which selected_ may change.
    const std::int32_t missionId = selected_;
    if (!Record(missionId)) return;
    const std::wstring question = GiveUpQuestion();
    // Only an explicit Yes gives the mission up; a box that could not be shown is no consent.
    if (!HUDAskConsent(question, std::wstring(), 6)) return;
    // The box ran whole frames: the mission may have left the log meanwhile (given up elsewhere, done,
    // or the log rebuilt). Only the mission asked about, and only while the log still holds it.
    if (!taken_.count(missionId) || !Record(missionId)) return;
    MessageWriterHolder message = NewGameMessage(6, kMsgCancelQuest);
    if (!message) return;
    message->PutBits(static_cast<std::uint32_t>(missionId), 32);
    // The log is not touched here: the row stays until a later message removes it.
    SendToServer(message, 0);
}

// The number customData tells what idText means: 1 makes it an NPC id to walk to, 2 a text sent to
// the server as it stands, and other values go to the talk window if it exists.
void MissionGuiProxy::OnLinkClicked(const std::string& idText, std::int32_t customData) {
    if (customData == 1) {
        GoToNpc(std::atoi(idText.c_str()));
    } else if (customData == 2) {
        MessageWriterHolder message = NewGameMessage(6, kMsgQuerySelect);
        if (!message) return;
        message->PutText(idText.c_str());
        SendToServer(message, 1);
    } else if (g_pTalkGuiProxy) {
        g_pTalkGuiProxy->OnLinkActivated(idText);
    }
}

// After an automatic walk, finds the object named by the target place and requests it as the
// target. The known object records are searched by name first; if none matches, the closest object
// of that name is taken.
void MissionGuiProxy::OnAutoPathEnd() {
    if (autoPathTarget_ == 0) return;
    const std::int32_t target = autoPathTarget_;
    // Cleared before any later check can return, so one walk leads to one attempt at most.
    autoPathTarget_ = 0;
    const LocationTemplate* place = g_pDataTemplate ? g_pDataTemplate->GetLocationTemplate(target) : nullptr;
    if (!place || place->name.empty()) return;
    std::uint64_t id = 0;
    const WorldObjectRecord* found = g_pServerObjectMgr ? g_pServerObjectMgr->FindObjectByName(place->name) : nullptr;
    if (found) {
        id = found->id;
        // A creature or NPC of a kind that stands several times in the world: the nearest one of that kind
        // when it carries the place's name.
        if (found->kind == 1 || (found->kind >= 3 && found->kind <= 5)) {
            const std::uint64_t nearest = FindCloseObjectOfKind(found->kind);
            // The nearest object replaces the first match only if its name agrees too; otherwise
            // the match by name stands.
            const WorldObjectRecord* npc = nearest ? g_pServerObjectMgr->GetNpcObject(nearest) : nullptr;
            if (npc && npc->name == place->name) id = nearest;
        }
    } else {
        id = FindCloseObjectByName(place->name);
    }
    if (id == 0 || !g_pWorldObjectMgr) return;
    const engine::HOBJECT object = g_pWorldObjectMgr->GetObjectById(id);
    if (object != engine::kNullObject) SendTargetRequest(object, 2);
}

// Headings carry -1 and an empty selection has no item; both become 0, which SelectMission takes
// as nothing selected.
void MissionGuiProxy::OnTreeSelected(CHUDItemEventArgs* args) {
    auto* item = args ? static_cast<CHUDTreeViewItem*>(args->item) : nullptr;
    const std::int32_t id = item ? item->GetData() : 0;
    SelectMission(id > 0 ? id : 0);
}

void MissionGuiProxy::OnFindSelected(CHUDItemEventArgs* args) {
    auto* item = args ? static_cast<CHUDTreeViewItem*>(args->item) : nullptr;
    const std::int32_t id = item ? item->GetData() : 0;
    selectedOffered_ = id > 0 ? id : 0;
    ShowOffer();
}

void MissionGuiProxy::OnTrackChecked(CHUDCheckEventArgs*) {
    SetTracked(selected_, false);
}

void MissionGuiProxy::OnItemCheckClick(CHUDCheckEventArgs* args) {
    if (!args) return;
    auto* panel = args->sender ? dynamic_cast<PanelMissionItem*>(args->sender->GetParent()) : nullptr;
    // Ticking another row's box selects that row as a click on it would: the highlight, the description
    // and the buttons move with it, so 放弃 and the map button always act on the mission described.
    const std::int32_t id = panel ? panel->GetMissionId() : selected_;
    if (id != selected_ && taken_.count(id)) {
        if (m_ui.pTree) m_ui.pTree->SelectItem(taken_[id].item);
        SelectMission(id);
    }
    // Written after SelectMission, which sets this box from the record; SetTracked then reads the
    // new value from it.
    if (m_ui.pChbxTrack) m_ui.pChbxTrack->SetCheck(args->checked);
    SetTracked(selected_, false);
}

// Collects the rows whose box differs from the wanted state, then sends each through SetTracked as
// if clicked, so the limit and its error message apply as usual.
void MissionGuiProxy::OnTrackAll(CHUDCheckEventArgs* args) {
    if (!args) return;
    std::vector<std::int32_t> ids;
    for (const auto& entry : taken_) {
        PanelMissionItem* panel = GetPanel(entry.first);
        if (panel && panel->m_pChk->GetCheck() != args->checked) ids.push_back(entry.first);
    }
    for (std::int32_t id : ids) {
        // Set again on each pass, because a refusal in SetTracked unchecks the box and the
        // remaining missions would read that.
        if (m_ui.pChbxTrack) m_ui.pChbxTrack->SetCheck(args->checked);
        SetTracked(id, false);
    }
}

// The tracker does the showing, so an untracked mission is tracked first.
void MissionGuiProxy::OnMapClick(CHUDEventArgs*) {
    PanelMissionItem* panel = GetPanel(selected_);
    if (!panel || !panel->m_pChk->IsVisible()) return;
    if (!panel->m_pChk->GetCheck()) {
        m_ui.pChbxTrack->SetCheck(1);
        SetTracked(selected_, false);
    }
    // Read again, since SetTracked may have refused and left the box unchecked.
    if (panel->m_pChk->GetCheck() && g_pMissionTrackGuiProxy) g_pMissionTrackGuiProxy->ShowOnMap(selected_);
}

void MissionGuiProxy::OnCancelClick(CHUDEventArgs*) {
    GiveUpSelected();
}

void MissionGuiProxy::OnGoToClick(CHUDEventArgs*) {
    std::int32_t npc = 0;
    if (m_ui.pBtnGoTo && m_ui.pBtnGoTo->GetPropDynamic().GetInt("NpcId", npc)) GoToNpc(npc);
}

void MissionGuiProxy::OnSearchChecked(CHUDCheckEventArgs* args) {
    // Reacts to being checked alone, so the radio button losing its check does not switch pages as
    // well.
    if (args && args->checked) ShowInformationPage(false);
}

void MissionGuiProxy::OnInfoChecked(CHUDCheckEventArgs* args) {
    if (args && args->checked) ShowInformationPage(true);
}

void MissionGuiProxy::OnCloseClick(CHUDEventArgs*) {
    Show(0);
}

// The offset is the negated scroll value, so 40 moves the text up by 40; the horizontal offset is
// kept.
void MissionGuiProxy::OnDesScroll(CHUDValueEventArgs* args) {
    if (args && m_ui.pDynamicPanelDes)
        m_ui.pDynamicPanelDes->SetClientOffset(HUD_POSITION(m_ui.pDynamicPanelDes->GetClientOffset().x, -args->value));
}

void MissionGuiProxy::OnFindScroll(CHUDValueEventArgs* args) {
    if (args && m_ui.pDynamicPanelFind)
        m_ui.pDynamicPanelFind->SetClientOffset(HUD_POSITION(m_ui.pDynamicPanelFind->GetClientOffset().x, -args->value));
}

void MissionGuiProxy::OnDescriptionLink(GuiStringEvent* args) {
    if (args) OnLinkClicked(args->text, args->value);
}
