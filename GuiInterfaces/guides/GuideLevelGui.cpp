/*
 * Lists the guides of one kind and shows the texts, check points and claim button of the selected
 * one. Guide messages reach OnMessage and mostly lead to Rebuild, which refills the list from the
 * guide manager's progress and history and from the templates, then selects the remembered guide
 * again. List rows carry the guide id as their data and ShowGuide reads it back, so a click, a
 * rebuild and a show request all end there. Showing a guide also changes state: it is marked as
 * operated and handed to the manager's RemoveGuide.
 */
#include "GuiInterfaces/guides/GuideLevelGui.h"

#include <cstdlib>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/guides/DlgGuideSystem.h"
#include "GuiInterfaces/guides/GuideClaimButton.h"
#include "GuiInterfaces/guides/GuidePromptMgr.h"
#include "GuiInterfaces/guides/SelectGuideRow.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGuideManage.h"
#include "datalayer/GameData.h"
#include "datalayer/GuideTemplate.h"
#include "engine/LTMessage.h"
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
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDStringTable.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"

namespace {
constexpr const char* kGuideLevelGuiLogFile = "GuideLevelGui";
constexpr int kColourStarted = 1204;
constexpr int kColourNotStarted = 1205;
constexpr int kScrollStep = 5;
// The constructor and destructor both walk this list, which keeps subscriptions paired; a new id
// also needs a case in OnMessage to have an effect.
constexpr std::uint32_t kGuideLevelGuiMessages[] = {351, 352, 354, 355, 356, 362, 353};

CHUDPicture* StylePicture(CHUDListView* view, int style) {
    return CHUDListView::AddCellPicture(view, style);
}
} // namespace

GuideLevelGui::GuideLevelGui(CHUDWindow* parent) : CHUDPanel(parent) {
    for (std::uint32_t id : kGuideLevelGuiMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &GuideLevelGui::OnMessage));
}

// The handlers were made with this object's pointer, so they have to go before the object does.
GuideLevelGui::~GuideLevelGui() {
    for (std::uint32_t id : kGuideLevelGuiMessages) DataLayer_Instance().Unsubscribe(id, this);
}

bool GuideLevelGui::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pTitle, "DlgGuide_Level_LblGuideName", kGuideLevelGuiLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDListView, m_ui.m_pListView, "DlgGuide_Level_LstvNew", kGuideLevelGuiLogFile);
    m_ui.m_pListView->BindNativeEvent(this, HUDEvent::SelectedItem, &GuideLevelGui::OnSelected);
    ZOR_BIND_PANEL_CONTROL(RichDocument, m_ui.m_pInfo, "DlgGuide_Level_RblInfo", kGuideLevelGuiLogFile);
    m_ui.m_pInfo->BindNativeEvent(this, RichLinkElement::kEventClick, &GuideLevelGui::OnLink);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pGetAward, "DlgGuide_Level_BtnGetPrize", kGuideLevelGuiLogFile);
    m_ui.m_pGetAward->BindNativeEvent(this, HUDEvent::Click, &GuideLevelGui::OnClaim);
    ZOR_BIND_PANEL_CONTROL(RichDocument, m_ui.m_pCheckPoint, "DlgGuide_Level_RblCheck", kGuideLevelGuiLogFile);
    ZOR_BIND_PANEL_CONTROL(RichDocument, m_ui.m_pAwardInfo, "DlgGuide_Level_RblPrizeInfo", kGuideLevelGuiLogFile);
    // The bars come last because each one takes its document, which must be bound by then.
    infoBar_ = AttachGuideScrollBar(this, m_ui.m_pInfo);
    awardBar_ = AttachGuideScrollBar(this, m_ui.m_pAwardInfo);
    checkBar_ = AttachGuideScrollBar(this, m_ui.m_pCheckPoint);
    return true;
}

// The controls are null until OnLayoutLoaded binds them, hence the tests. The selection and
// currentGuide_ stay untouched, which lets Rebuild blank the texts and still return to the same
// guide.
void GuideLevelGui::ClearDetails() {
    if (m_ui.m_pTitle) m_ui.m_pTitle->SetCaption(CHUDString());
    for (RichDocument* doc : {m_ui.m_pInfo, m_ui.m_pCheckPoint, m_ui.m_pAwardInfo})
        if (doc) doc->Clear();
}

// Zeroing currentGuide_ keeps a later Rebuild from bringing the old guide back.
void GuideLevelGui::ClearSelection() {
    currentGuide_ = 0;
    if (m_ui.m_pListView) m_ui.m_pListView->SetSelectedRow(nullptr);
    ClearDetails();
}

void GuideLevelGui::OnHide() {
    ClearSelection();
    CHUDPanel::OnHide();
}

// The old selection goes first because Rebuild ends by selecting currentGuide_, an id from the
// previous kind. The claim button is disabled here until ShowGuide passes it to
// ShowGuideClaimButton for a chosen guide.
void GuideLevelGui::SetKind(int kind) {
    ClearSelection();
    kind_ = kind;
    if (m_ui.m_pGetAward) {
        m_ui.m_pGetAward->SetCaption(GetHUDString("IDS_DLG_GUIDELEVEL_BTNGETPRIZE"));
        m_ui.m_pGetAward->Enable(0);
    }
    Rebuild();
}

// Picture 2187 is the fallback of the three state columns. An operated value of -1 marks a guide
// not started and falls through to it. The prize flag is inverted: 0 means that a prize waits.
void GuideLevelGui::AddGuideRow(const std::string& name, int colourStyle, std::uint32_t guideId, int operated,
                                int prizeFlag, int finished) {
    CHUDListView* view = m_ui.m_pListView;
    if (!view) return;
    // Read once before the first insertion, as the count may change with it and all four cells
    // need the same row index.
    const int row = view->GetRowCount();
    const auto data = static_cast<std::int32_t>(guideId);
    CHUDLabel* name0 = CHUDListView::AddCellLabel(view, 0, hints::Wide(name), kCellFormat);
    name0->SetColorStyle(CHUDRes_Instance().GetColorStyle(colourStyle));
    view->InsertRow(row, 0, name0, 0, data);
    view->InsertRow(row, 1, StylePicture(view, operated == 1 ? 2185 : operated == 0 ? 2186 : 2187), 0, data);
    view->InsertRow(row, 2, StylePicture(view, prizeFlag == 0 ? 2183 : 2187), 0, data);
    view->InsertRow(row, 3, StylePicture(view, finished == 1 ? 2184 : 2187), 0, data);
}

// Fills the list in three passes: guides in progress, guides not started, guides in the history.
// Each pass keeps only guides of kind_ that suit the local race.
void GuideLevelGui::Rebuild() {
    if (!g_pGuideManage || !g_pDataTemplate || !m_ui.m_pListView) return;
    m_ui.m_pListView->DeleteAllRows(true);
    ClearDetails();
    // All three flashes are switched off first and raised again in the next loop, so a tab stops
    // flashing once its last prize is taken.
    if (g_pDlgGuideSystem)
        for (int kind : {0, 1, 2}) g_pDlgGuideSystem->SetTabFlash(kind, 0);
    const GuideHistorySet& history = g_pGuideManage->GetGuideHistory();
    for (const GuideProgressEntry entry : g_pGuideManage->GetGuideProgressList()) {
        const GuideTemplate* t = FindGuideTemplate(entry.guideId);
        if (!t) continue;
        // Tested before the kind filter, since a waiting prize flashes its own tab whatever kind
        // is listed. With kind_ 0, a finished guide of kind 2 with prizeTaken 0 flashes tab 2 but
        // adds no row.
        if (t->kind >= 0 && t->kind <= 2 && entry.finished == 1 && entry.prizeTaken == 0 && g_pDlgGuideSystem)
            g_pDlgGuideSystem->SetTabFlash(t->kind, 1);
        // Finished 1 with prizeTaken 0 gives prize flag 0 and picture 2183; an unfinished guide
        // gets flag 1 and picture 2187.
        if (t->kind == kind_ && IsGuideForLocalRace(t))
            AddGuideRow(t->name, kColourStarted, entry.guideId, entry.operated,
                        entry.prizeTaken != 0 || entry.finished != 1 ? 1 : 0, entry.finished);
    }
    // Guides with a progress entry or in the history are left to the other passes. The values -1,
    // 1 and 0 give picture 2187 in all three state columns.
    for (const GuideTemplate& t : g_pDataTemplate->GetGuideTemplateList()) {
        const auto id = static_cast<std::uint32_t>(t.id);
        if (t.kind != kind_ || g_pGuideManage->GetGuideProgress(id) || !IsGuideForLocalRace(&t) ||
            IsGuideInHistory(history, id))
            continue;
        AddGuideRow(t.name, kColourNotStarted, id, -1, 1, 0);
    }
    // The values 1, 1 and 1 give pictures 2185, 2187 and 2184: operated, no prize waiting,
    // finished.
    for (const GuideTemplate& t : g_pDataTemplate->GetGuideTemplateList()) {
        const auto id = static_cast<std::uint32_t>(t.id);
        if (t.kind == kind_ && IsGuideInHistory(history, id) && IsGuideForLocalRace(&t))
            AddGuideRow(t.name, kColourStarted, id, 1, 1, 1);
    }
    // When the remembered guide has no row any more, the details stay blank from the clearing
    // above.
    SelectGuide(currentGuide_);
}

void GuideLevelGui::SelectGuide(std::uint32_t guideId) {
    if (!g_pDlgGuideSystem || !SelectGuideRow(m_ui.m_pListView, guideId)) return;
    ShowGuide();
}

// Works from the selected row and sets currentGuide_ from it, so callers select the row first.
// Without a row, template or manager it only hides the bars.
void GuideLevelGui::ShowGuide() {
    CHUDListViewItem* row = m_ui.m_pListView ? m_ui.m_pListView->GetSelectedRow() : nullptr;
    auto hideBars = [this] {
        for (CHUDScrollBar* bar : {infoBar_, awardBar_, checkBar_})
            if (bar) bar->Show(0);
    };
    if (!row) {
        hideBars();
        return;
    }
    const auto id = static_cast<std::uint32_t>(row->GetData());
    currentGuide_ = id;
    const GuideTemplate* t = FindGuideTemplate(id);
    if (!t || !g_pGuideManage) {
        hideBars();
        return;
    }
    const GuideProgressEntry* entry = g_pGuideManage->GetGuideProgress(id);
    const bool inHistory = IsGuideInHistory(g_pGuideManage->GetGuideHistory(), id);
    ShowGuideClaimButton(m_ui.m_pGetAward, t, entry, inHistory);
    // AppendMarkup adds to what a document holds, so the previous guide's text has to go first.
    ClearDetails();
    if (m_ui.m_pTitle) m_ui.m_pTitle->SetCaption(hints::Wide(t->name));
    if (m_ui.m_pInfo) m_ui.m_pInfo->AppendMarkup(BuildGuideDescriptionText(t));
    if (m_ui.m_pAwardInfo) m_ui.m_pAwardInfo->AppendMarkup(BuildGuidePrizeText(t));
    std::int32_t states[4] = {};
    // Progress gives the real check point states; without it, a guide in the history counts as
    // done (1, 1, 1, 1) and one not started as 0, 0, 0, 0.
    for (int i = 0; i < 4; ++i) states[i] = entry ? entry->checkPoints[i] : (inHistory ? 1 : 0);
    if (m_ui.m_pCheckPoint) m_ui.m_pCheckPoint->AppendMarkup(BuildGuideCheckPointText(t, states));
    ResetGuideScrollBar(infoBar_, m_ui.m_pInfo, kScrollStep);
    ResetGuideScrollBar(awardBar_, m_ui.m_pAwardInfo, kScrollStep);
    ResetGuideScrollBar(checkBar_, m_ui.m_pCheckPoint, kScrollStep);
    // These calls stay behind every use of entry, which RemoveGuide may invalidate. The hint list
    // is rebuilt after them to reflect the new state.
    g_pGuideManage->MarkGuideOperated(id, CGuideManage::kOperationShown, 0);
    g_pGuideManage->RemoveGuide(id);
    if (g_pDlgGuideSystem) GuideHint_Rebuild(g_pDlgGuideSystem->GetHintList(), 0);
}

void GuideLevelGui::OnSelected(CHUDEventArgs*) {
    ShowGuide();
}

void GuideLevelGui::OnClaim(CHUDEventArgs*) {
    ClaimSelectedGuide(m_ui.m_pListView);
}

// The link text is read as a decimal number; text that does not start with one gives 0.
void GuideLevelGui::OnLink(GuiStringEvent* args) {
    if (args) GoToNpc(static_cast<std::int32_t>(std::strtol(args->text.c_str(), nullptr, 10)));
}

// SetKind clears the selection and refills the list, so SelectGuide has to come last, when the row
// of the wanted guide exists.
void GuideLevelGui::ShowInGuideDialog(std::uint32_t kind, std::uint32_t guideId) {
    SetKind(static_cast<int>(kind));
    if (!g_pDlgGuideSystem) return;
    g_pDlgGuideSystem->Show(1);
    if (kind == 1)
        g_pDlgGuideSystem->SelectLevelFamulusTab();
    else if (kind == 0)
        g_pDlgGuideSystem->SelectTeachingTab();
    else if (kind == 2)
        g_pDlgGuideSystem->SelectGrowlFamulusTab();
    Show(1);
    SelectGuide(guideId);
}

int GuideLevelGui::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgGuideClear:
            // currentGuide_ is kept, so the next Rebuild selects that guide again if it is listed.
            if (m_ui.m_pListView) m_ui.m_pListView->DeleteAllRows(true);
            ClearDetails();
            break;
        case kMsgGuideAdd: {
            // The id is used only after RefuseCutMessage has accepted the read.
            const std::uint32_t id = reader ? reader->TakeBits(32) : 0;
            if (reader && RefuseCutMessage(*reader, messageId, "GuideLevelGui")) break;
            const GuideTemplate* t = FindGuideTemplate(id);
            if (t && t->promptOnAdd != 0) {
                // The prompt comes before the rebuild: AddPrompt needs the progress entry, while
                // Rebuild can reach ShowGuide, which marks and removes the selected guide.
                GuidePromptMgr_Instance().AddPrompt(static_cast<std::int32_t>(id), 0);
                Rebuild();
            }
            break;
        }
        case kMsgGuideNewFinish: {
            const std::uint32_t id = reader ? reader->TakeBits(32) : 0;
            if (reader && RefuseCutMessage(*reader, messageId, "GuideLevelGui")) break;
            const GuideTemplate* t = FindGuideTemplate(id);
            if (t && t->promptOnFinish != 0) GuidePromptMgr_Instance().AddPrompt(static_cast<std::int32_t>(id), 1);
            break;
        }
        case kMsgGuideUpdate:
        case kMsgGuideHistoryUpdate:
            Rebuild();
            break;
        case kMsgGuideUpdateFinish:
            Rebuild();
            if (g_pDlgGuideSystem) GuideHint_Rebuild(g_pDlgGuideSystem->GetHintList(), 0);
            break;
        case kMsgShowLevel: {
            if (!reader) break;
            // The kind is unsigned, so a negative value sent in these 32 bits becomes huge and
            // fails the range test below.
            const std::uint32_t kind = reader->TakeBits(32);
            const std::uint32_t id = reader->TakeBits(32);
            if (RefuseCutMessage(*reader, messageId, "GuideLevelGui")) break;
            // Only this page's kinds: showing a surprise here would list it and forget its progress
            // (the shown guide is removed from the guides in progress), losing a prize that waits.
            if (kind <= 2) ShowInGuideDialog(kind, id);
            break;
        }
        default:
            break;
    }
    return 1;
}

// The first text that takes the wheel ends the search, so one turn scrolls at most one of the
// three.
void GuideLevelGui::OnMouseWheel(CHUDMouseMsg& msg) {
    CHUDPanel::OnMouseWheel(msg);
    if (WheelGuideLabel(awardBar_, m_ui.m_pAwardInfo, msg)) return;
    if (WheelGuideLabel(checkBar_, m_ui.m_pCheckPoint, msg)) return;
    if (WheelGuideLabel(infoBar_, m_ui.m_pInfo, msg)) return;
}
