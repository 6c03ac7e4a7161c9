/*
 * Sorts the guides of kind 4 into five state buckets and shows the selected one in detail. Rebuild
 * reads the guide progress, the templates and the history, fills the buckets and the list rows,
 * then reselects currentGuide_. Selection by the player or by code ends in ShowGuide, which takes
 * the guide id from the selected row and not from its caller. OnTabShown works on the buckets and
 * rows that the last Rebuild left, so Rebuild has to come first. Server messages either empty the
 * page, rebuild it, or open it on a given guide.
 */
#include "GuiInterfaces/guides/PanelGuideOnlineSurprise.h"

#include <cstdlib>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/guides/DlgGuideSystem.h"
#include "GuiInterfaces/guides/GuideClaimButton.h"
#include "GuiInterfaces/guides/SelectGuideRow.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGuideManage.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSystemInfoSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/GuideTemplate.h"
#include "engine/LTMessage.h"
#include "game/common/utlFormat.h"
#include "game/guides/GuideDetailText.h"
#include "game/guides/GuidePageScroll.h"
#include "game/guides/GuideRules.h"
#include "game/hints/HintText.h"
#include "GuiInterfaces/maps/GoToNpc.h"
#include "game/richtext/GuiStringEvent.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichLinkElement.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLVWindow.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "services/text/FormatText.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"

namespace {
constexpr const char* kPanelGuideOnlineSurpriseLogFile = "PanelGuideOnlineSurprise";
constexpr int kScrollStep = 5;
constexpr std::int32_t kKindSurprise = 4;
constexpr std::uint32_t kPanelGuideOnlineSurpriseMessages[] = {351, 354, 355, 356, 362, 4, 361};
// Indexed by state, like the keys in StateText: both tables need one entry for each of the kStates
// values. States 1 and 4 share colour 1203.
constexpr int kStateColours[PanelGuideOnlineSurprise::kStates] = {1201, 1203, 1200, 1202, 1203};

const std::wstring& StateText(int state) {
    static const char* const keys[PanelGuideOnlineSurprise::kStates] = {
        "IDS_DLG_GUIDE_ONLINESURPRISE_STATE_0", "IDS_DLG_GUIDE_ONLINESURPRISE_STATE_1",
        "IDS_DLG_GUIDE_ONLINESURPRISE_STATE_2", "IDS_DLG_GUIDE_ONLINESURPRISE_STATE_3",
        "IDS_DLG_GUIDE_ONLINESURPRISE_STATE_4"};
    return GetHUDString(keys[state]);
}

// Gives 0 while there is no guide manager, which differs from the -1 that surpriseDay_ holds
// before the first read.
std::int32_t SurpriseDayOfData() {
    return g_pGuideManage ? g_pGuideManage->GetSurpriseDay() : 0;
}
} // namespace

// The five buckets exist from construction on, so indexing by a state from 0 to 4 is valid even
// before the first Rebuild. The handlers are bound to this panel, which is why the destructor
// unsubscribes the same ids.
PanelGuideOnlineSurprise::PanelGuideOnlineSurprise(CHUDWindow* parent)
    : CHUDPanel(parent), buckets_(kStates) {
    for (std::uint32_t id : kPanelGuideOnlineSurpriseMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PanelGuideOnlineSurprise::OnMessage));
}

PanelGuideOnlineSurprise::~PanelGuideOnlineSurprise() {
    for (std::uint32_t id : kPanelGuideOnlineSurpriseMessages) DataLayer_Instance().Unsubscribe(id, this);
}

bool PanelGuideOnlineSurprise::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblReward, "DlgGuide_OnlineSurprise_LblReward", kPanelGuideOnlineSurpriseLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblHint, "DlgGuide_OnlineSurprise_LblHint", kPanelGuideOnlineSurpriseLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblTitle, "DlgGuide_OnlineSurprise_LblTitle", kPanelGuideOnlineSurpriseLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pTitle, "DlgGuide_OnlineSurprise_LblMatter", kPanelGuideOnlineSurpriseLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDListView, m_ui.m_pListView, "DlgGuide_OnlineSurprise_Lstv_Target", kPanelGuideOnlineSurpriseLogFile);
    m_ui.m_pListView->BindNativeEvent(this, HUDEvent::SelectedItem, &PanelGuideOnlineSurprise::OnSelected);
    ZOR_BIND_PANEL_CONTROL(RichDocument, m_ui.m_pInfo, "DlgGuide_OnlineSurprise_RblMatter", kPanelGuideOnlineSurpriseLogFile);
    m_ui.m_pInfo->BindNativeEvent(this, RichLinkElement::kEventClick, &PanelGuideOnlineSurprise::OnLink);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pGetAward, "DlgGuide_OnlineSurprise_BtnGetPrize", kPanelGuideOnlineSurpriseLogFile);
    m_ui.m_pGetAward->BindNativeEvent(this, HUDEvent::Click, &PanelGuideOnlineSurprise::OnClaim);
    ZOR_BIND_PANEL_CONTROL(RichDocument, m_ui.m_pCheckPoint, "DlgGuide_OnlineSurprise_RblHint", kPanelGuideOnlineSurpriseLogFile);
    // The check point text starts hidden; its scroll bar and the one for the description are
    // created here and stay null until then, so ShowGuide tests them before hiding them.
    m_ui.m_pCheckPoint->Show(0);
    infoBar_ = AttachGuideScrollBar(this, m_ui.m_pInfo);
    checkBar_ = AttachGuideScrollBar(this, m_ui.m_pCheckPoint);
    // Control names count from 1 while the arrays count from 0: i = 0 binds RblReward1 and
    // PicReward1, i = 3 binds RblReward4 and PicReward4. One missing control makes the whole
    // layout load fail.
    for (int i = 0; i < kPrizes; ++i) {
        const std::string reward = platform::FormatNarrow("DlgGuide_OnlineSurprise_RblReward%d", i + 1);
        if (!(m_ui.m_pRblReward[i] =
                  BindPanelControl<RichDocument>(this, reward.c_str(), "m_ui.m_pRblReward[index]", kPanelGuideOnlineSurpriseLogFile, __LINE__)))
            return false;
        const std::string picture = platform::FormatNarrow("DlgGuide_OnlineSurprise_PicReward%d", i + 1);
        if (!(m_ui.m_pPicReward[i] =
                  BindPanelControl<CHUDWindow>(this, picture.c_str(), "m_ui.m_pPicReward[index]", kPanelGuideOnlineSurpriseLogFile, __LINE__)))
            return false;
    }
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblActiveTime, "DlgGuide_OnlineSurprise_LblActiveTime", kPanelGuideOnlineSurpriseLogFile);
    return true;
}

// Each control is tested because messages can arrive from construction on, before OnLayoutLoaded
// has bound anything. The prize pictures keep their last image; ShowGuide replaces them.
void PanelGuideOnlineSurprise::ClearDetails() {
    if (m_ui.m_pTitle) m_ui.m_pTitle->SetCaption(CHUDString());
    if (m_ui.m_pLblActiveTime) m_ui.m_pLblActiveTime->SetCaption(CHUDString());
    for (RichDocument* doc : {m_ui.m_pInfo, m_ui.m_pCheckPoint})
        if (doc) doc->Clear();
    for (RichDocument* doc : m_ui.m_pRblReward)
        if (doc) doc->Clear();
}

// Resets currentGuide_ as well as the row, so a following Rebuild has no earlier guide to select
// again. Rebuild itself calls only ClearDetails, which is how a selection survives a progress
// message.
void PanelGuideOnlineSurprise::ClearSelection() {
    currentGuide_ = 0;
    if (m_ui.m_pListView) m_ui.m_pListView->SetSelectedRow(nullptr);
    ClearDetails();
}

void PanelGuideOnlineSurprise::OnHide() {
    ClearSelection();
    CHUDPanel::OnHide();
}

// The selection is dropped and the claim button disabled before Rebuild, since Rebuild may select
// a guide and ShowGuide then sets the button to suit it. Disabling it afterwards would undo that.
void PanelGuideOnlineSurprise::SetKind(int kind) {
    ClearSelection();
    kind_ = kind;
    if (m_ui.m_pGetAward) {
        m_ui.m_pGetAward->SetCaption(GetHUDString("IDS_DLG_GUIDELEVEL_BTNGETPRIZE"));
        m_ui.m_pGetAward->Enable(0);
    }
    Rebuild();
}

void PanelGuideOnlineSurprise::AddRow(const std::string& name, int state, std::uint32_t guideId) {
    CHUDListView* view = m_ui.m_pListView;
    if (!view || state < 0 || state >= kStates) return;
    const CHUDColorStyle* colour = CHUDRes_Instance().GetColorStyle(kStateColours[state]);
    // All the checks come before the first cell is made, so a row is added with both cells or not
    // at all.
    if (!colour || StateText(state).empty()) return;
    // The row count is taken once, before inserting: with 3 rows in the list, both the name cell
    // and the state cell go to row 3, in columns 0 and 1.
    const int row = view->GetRowCount();
    const auto data = static_cast<std::int32_t>(guideId);
    CHUDLabel* nameCell = CHUDListView::AddCellLabel(view, 0, hints::Wide(name), kCellFormat);
    nameCell->SetColorStyle(colour);
    nameCell->SetFontStyle(CHUDRes_Instance().GetFontStyle(kNameFont));
    CHUDLabel* stateCell = CHUDListView::AddCellLabel(view, 0, StateText(state), kCellFormat);
    stateCell->SetColorStyle(colour);
    // The state travels as window data on the label and the guide id as data on both cells.
    // OnTabShown reads the two back from column 1, and ShowGuide reads the id from the selected
    // row.
    stateCell->SetWindowData(state);
    view->InsertRow(row, 0, nameCell, 0, data);
    view->InsertRow(row, 1, stateCell, 0, data);
}

// Runs three passes: guides with progress, then guides with neither progress nor history, then
// guides in the history. Rows appear in that order. Without the guide manager or the templates it
// returns before deleting anything, so the old rows stay.
void PanelGuideOnlineSurprise::Rebuild() {
    if (!g_pGuideManage || !g_pDataTemplate) return;
    if (m_ui.m_pListView) m_ui.m_pListView->DeleteAllRows(true);
    ClearDetails();
    for (auto& bucket : buckets_) bucket.clear();
    surpriseDay_ = SurpriseDayOfData();
    // The tab flash is switched off first and on again only if a guide in state 0 turns up below,
    // so it goes out once no such guide is left.
    if (g_pDlgGuideSystem) g_pDlgGuideSystem->SetTabFlash(kKindSurprise, 0);
    const GuideHistorySet& history = g_pGuideManage->GetGuideHistory();
    for (const GuideProgressEntry entry : g_pGuideManage->GetGuideProgressList()) {
        const GuideTemplate* t = FindGuideTemplate(entry.guideId);
        if (!t || t->kind != kKindSurprise || !IsGuideForLocalRace(t)) continue;
        const bool finished = entry.finished == 1;
        const bool taken = entry.prizeTaken == 1;
        const int state = SurpriseTaskState(finished, taken, t->surpriseDay, surpriseDay_);
        // A negative state means the guide is not listed; the test also keeps it from being used
        // as a bucket index.
        if (state < 0) continue;
        if (state == 0 && g_pDlgGuideSystem) g_pDlgGuideSystem->SetTabFlash(kKindSurprise, 1);
        buckets_[state].push_back(entry.guideId);
        // State 4 is recorded in its bucket but gets no row, just as in the second pass.
        if (state != 4) AddRow(t->name, state, entry.guideId);
    }
    for (const GuideTemplate& t : g_pDataTemplate->GetGuideTemplateList()) {
        const auto id = static_cast<std::uint32_t>(t.id);
        if (t.kind != kKindSurprise || g_pGuideManage->GetGuideProgress(id) || !IsGuideForLocalRace(&t) ||
            IsGuideInHistory(history, id))
            continue;
        // With surpriseDay_ at 3, an untouched task of day 2 goes to bucket 4 without a row, while
        // tasks of day 3 or day 5 go to bucket 3 and are listed.
        if (t.surpriseDay < surpriseDay_) {
            buckets_[4].push_back(id);
            continue;
        }
        buckets_[3].push_back(id);
        AddRow(t.name, 3, id);
    }
    for (const GuideTemplate& t : g_pDataTemplate->GetGuideTemplateList()) {
        const auto id = static_cast<std::uint32_t>(t.id);
        if (t.kind != kKindSurprise || !IsGuideInHistory(history, id) || !IsGuideForLocalRace(&t)) continue;
        buckets_[1].push_back(id);
        AddRow(t.name, 1, id);
    }
    // Selects the earlier guide again, because deleting the rows removed its selection. If it has
    // no row now, the details stay blank as ClearDetails left them.
    SelectGuide(currentGuide_);
    if (g_pDlgGuideSystem) GuideHint_UpdateSurprise(g_pDlgGuideSystem->GetHintList(), surpriseDay_);
}

// ShowGuide runs only when SelectGuideRow reports success, so currentGuide_ and the details are
// left alone for an id that cannot be selected.
void PanelGuideOnlineSurprise::SelectGuide(std::uint32_t guideId) {
    if (!g_pDlgGuideSystem || !SelectGuideRow(m_ui.m_pListView, guideId)) return;
    ShowGuide();
}

// Rebuilds the detail side from the selected row. It returns early for a missing row or template,
// hiding both scroll bars so that none stands beside text that no longer belongs to a guide.
void PanelGuideOnlineSurprise::ShowGuide() {
    CHUDListView* view = m_ui.m_pListView;
    CHUDListViewItem* row = view ? view->GetSelectedRow() : nullptr;
    auto hideBars = [this] {
        for (CHUDScrollBar* bar : {infoBar_, checkBar_})
            if (bar) bar->Show(0);
    };
    if (!row) {
        hideBars();
        return;
    }
    CHUDListViewItem* stateCell = CHUDListViewItem::GetNext(row, 1);
    if (!stateCell || !dynamic_cast<CHUDLabel*>(stateCell->GetControl())) return;
    const auto id = static_cast<std::uint32_t>(row->GetData());
    // Stored before the template lookup, so a later Rebuild can select this guide again even if
    // its details could not be shown now.
    currentGuide_ = id;
    const GuideTemplate* t = FindGuideTemplate(id);
    if (!t || !g_pGuideManage) {
        hideBars();
        return;
    }
    const GuideProgressEntry* entry = g_pGuideManage->GetGuideProgress(id);
    const bool inHistory = IsGuideInHistory(g_pGuideManage->GetGuideHistory(), id);
    ShowGuideClaimButton(m_ui.m_pGetAward, t, entry, inHistory);
    // The rich text controls are filled by appending, so the previous guide's text has to go
    // first.
    ClearDetails();
    if (m_ui.m_pTitle) m_ui.m_pTitle->SetCaption(hints::Wide(t->name));
    if (m_ui.m_pInfo) m_ui.m_pInfo->AppendMarkup(BuildGuideDescriptionText(t));
    // The value lines belong to the guide as a whole and are therefore put into the first prize
    // slot only; slots 2 to 4 get an empty string.
    std::string common;
    AppendGuideValueLines(t, common);
    for (int i = 0; i < kPrizes; ++i) {
        RichDocument* doc = m_ui.m_pRblReward[i];
        if (!doc) continue;
        doc->AppendMarkup(BuildGuidePrizeRowText(t, i + 1, i == 0 ? common : std::string()));
        if (m_ui.m_pPicReward[i]) m_ui.m_pPicReward[i]->SetBGStyle(CHUDRes_Instance().GetBGStyle(t->PrizeImage(i + 1)));
    }
    std::int32_t states[4] = {};
    // Progress decides the check points when there is an entry. Without one, a guide in the
    // history counts as done and gives 1, 1, 1, 1, and an untouched guide gives 0, 0, 0, 0.
    for (int i = 0; i < 4; ++i) states[i] = entry ? entry->checkPoints[i] : (inHistory ? 1 : 0);
    if (m_ui.m_pCheckPoint) m_ui.m_pCheckPoint->AppendMarkup(BuildGuideCheckPointText(t, states));
    const PlayerRecord* me = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    // Without a local player record or the system info there is no date to work out, and the label
    // stays blank from ClearDetails.
    if (me && m_ui.m_pLblActiveTime && g_pSystemInfoSpec) {
        const std::int64_t when = SurpriseActiveTime(g_pSystemInfoSpec->GetServerTime(), surpriseDay_, t->surpriseDay);
        CHUDString date;
        FormatDateYMD(date, static_cast<std::int32_t>(when));
        std::wstring text;
        FormatTextW(text, GetHUDString("IDS_DLG_GUIDE_ONLINESURPRISE_ACTIVE_TIME"), date.c_str());
        m_ui.m_pLblActiveTime->SetCaption(text);
    }
    // The bars are reset after the text is in place, as their range depends on the finished
    // content.
    ResetGuideScrollBar(checkBar_, m_ui.m_pCheckPoint, kScrollStep);
    ResetGuideScrollBar(infoBar_, m_ui.m_pInfo, kScrollStep);
}

// The claim button starts disabled, and SelectGuide may set it again through ShowGuide. A result
// of 0 from FirstSurpriseToOpen means there is nothing to select.
void PanelGuideOnlineSurprise::OnTabShown() {
    if (m_ui.m_pGetAward) m_ui.m_pGetAward->Enable(0);
    if (const std::uint32_t first = FirstSurpriseToOpen(buckets_)) SelectGuide(first);
    CHUDListView* view = m_ui.m_pListView;
    for (int row = 0; view && g_pGuideManage && row < view->GetRowCount(); ++row) {
        CHUDListViewItem* stateCell = view->GetCell(row, 1);
        CHUDWindow* label = stateCell ? stateCell->GetControl() : nullptr;
        if (!label) continue;
        const int state = label->GetWindowData();
        const auto id = static_cast<std::uint32_t>(stateCell->GetData());
        const GuideProgressEntry* entry = g_pGuideManage->GetGuideProgress(id);
        // Only rows in state 0 or 2 are reported, and the test for operated == 0 keeps a guide
        // already marked from being reported again each time the tab opens.
        if ((state == 0 || state == 2) && entry && entry->operated == 0)
            g_pGuideManage->MarkGuideOperated(id, CGuideManage::kOperationShown, 0);
    }
    if (g_pDlgGuideSystem) GuideHint_UpdateSurprise(g_pDlgGuideSystem->GetHintList(), surpriseDay_);
}

void PanelGuideOnlineSurprise::OnSelected(CHUDEventArgs*) {
    ShowGuide();
}

// The claim goes by the row selected in the list at the time of the click, not by currentGuide_.
void PanelGuideOnlineSurprise::OnClaim(CHUDEventArgs*) {
    ClaimSelectedGuide(m_ui.m_pListView);
}

// The link text is read as a decimal NPC id: "57" gives 57, and text that does not start with a
// number gives 0.
void PanelGuideOnlineSurprise::OnLink(GuiStringEvent* args) {
    if (args) GoToNpc(static_cast<std::int32_t>(std::strtol(args->text.c_str(), nullptr, 10)));
}

int PanelGuideOnlineSurprise::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case 351:
            // currentGuide_ is kept here, so the next Rebuild selects the same guide again if it
            // is back in the list.
            if (m_ui.m_pListView) m_ui.m_pListView->DeleteAllRows(true);
            ClearDetails();
            for (auto& bucket : buckets_) bucket.clear();
            break;
        case 354:
        case 355:
        case 356:
            Rebuild();
            break;
        case kMsgShowLevel: {
            if (!reader) break;
            // Both fields are taken before the cut check, which then covers the whole message;
            // nothing on the page changes for a cut message or another kind.
            const std::uint32_t kind = reader->TakeBits(32);
            const std::uint32_t id = reader->TakeBits(32);
            if (RefuseCutMessage(*reader, messageId, "PanelGuideOnlineSurprise") ||
                kind != static_cast<std::uint32_t>(kKindSurprise))
                break;
            // SetKind comes first because it clears the selection and rebuilds the rows that
            // SelectGuide needs. The requested guide is selected last, so it wins over any
            // selection made while the page opens.
            SetKind(kKindSurprise);
            if (!m_ui.m_pListView || !g_pDlgGuideSystem) break;
            g_pDlgGuideSystem->Show(1);
            g_pDlgGuideSystem->SelectOnlineRewardTab();
            Show(1);
            SelectGuide(id);
            break;
        }
        case kMsgSurpriseDay:
            // Changes the stored day only; rows and buckets are sorted against it at the next
            // Rebuild.
            surpriseDay_ = SurpriseDayOfData();
            break;
        default:
            break;
    }
    return 1;
}

void PanelGuideOnlineSurprise::OnMouseWheel(CHUDMouseMsg& msg) {
    CHUDPanel::OnMouseWheel(msg);
    // The check point text is offered the wheel first, and the description gets it only if the
    // first call returns false.
    if (WheelGuideLabel(checkBar_, m_ui.m_pCheckPoint, msg)) return;
    if (WheelGuideLabel(infoBar_, m_ui.m_pInfo, msg)) return;
}
