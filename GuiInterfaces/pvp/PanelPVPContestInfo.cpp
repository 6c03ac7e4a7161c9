/*
 * Lists the contest areas in a tree and shows the state, points and camp scores of the selected
 * one. Names, states and points are read from g_pPVPContestDao, and the messages mainly tell the
 * panel when to draw them again. A click in the tree and the first showing both go through
 * SelectArea, which remembers the area in selectedArea_. Later messages use that id to decide what
 * to redraw, with 0 standing for no selection.
 */
#include "GuiInterfaces/pvp/PanelPVPContestInfo.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "datalayer/CPVPContestDAO.h"
#include "datalayer/CSystemInfoSpec.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "game/common/utlFormat.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDItem.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTimerLabel.h"
#include "hudlib/HUDTree.h"
#include "hudlib/HUDTreeItem.h"
#include "services/text/TextConversion.h"
#include "shell/DataLayer.h"

PanelPVPContestInfo* g_pPanelPVPContestInfo = nullptr;

namespace {

constexpr std::uint32_t kPanelPVPContestInfoMessages[] = {PanelPVPContestInfo::kMsgBaseInfo, PanelPVPContestInfo::kMsgPointUpdate,
                                       PanelPVPContestInfo::kMsgScore};
constexpr const char* kPanelPVPContestInfoLogFile = "GuiInterfaces/PanelPVPContestInfo";
constexpr std::uint32_t kCellFormat = 2312; // one line, centred
constexpr int kCellWidth = 40;
constexpr int kCellHeight = 34;
constexpr int kPointKindTimed = 1;
constexpr int kPointContesting = 3;

// Ordered by point state, which starts at 1, so the index is state - 1. State 3 gives index 2, the
// contesting text, and matches kPointContesting.
const char* const kPointStateKeys[] = {
    "IDS_PNL_PVP_CONTEST_POINTSTATE_UNABLE", "IDS_PNL_PVP_CONTEST_POINTSTATE_UNOCCUPY",
    "IDS_PNL_PVP_CONTEST_POINTSTATE_CONTESTING", "IDS_PNL_PVP_CONTEST_POINTSTATE_OCCUPIED"};

std::wstring Utf8(const std::string& text) {
    std::wstring wide;
    MultiByteToWide(text.c_str(), wide, true);
    return wide;
}

} // namespace

PanelPVPContestInfo::PanelPVPContestInfo(CHUDWindow* parent) : CHUDPanel(parent) {
    g_pPanelPVPContestInfo = this;
    for (std::uint32_t id : kPanelPVPContestInfoMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PanelPVPContestInfo::OnMessage));
}

PanelPVPContestInfo::~PanelPVPContestInfo() {
    for (std::uint32_t id : kPanelPVPContestInfoMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Another panel built later would have taken over the pointer, so it is cleared only by the
    // panel it still points to.
    if (g_pPanelPVPContestInfo == this) g_pPanelPVPContestInfo = nullptr;
}

bool PanelPVPContestInfo::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDTree, m_ui.m_pTreeArea, "DlgSocial_PVPInfo_TreeArea", kPanelPVPContestInfoLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDListView, m_ui.m_pLvPoints, "DlgSocial_PVPInfo_LstvDetail", kPanelPVPContestInfoLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblPVPInfoTitle, "DlgSocial_PVPInfo_LblPVPInfoTitle", kPanelPVPContestInfoLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblAreaName, "DlgSocial_PVPInfo_LblAreaName", kPanelPVPContestInfoLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblStartTime, "DlgSocial_PVPInfo_LblStartTime", kPanelPVPContestInfoLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblOccupiedState, "DlgSocial_PVPInfo_LblOccupiedState", kPanelPVPContestInfoLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblOccupiedCamp, "DlgSocial_PVPInfo_LblOccupiedCamp", kPanelPVPContestInfoLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDWindow, m_ui.m_pPicCamp_0, "DlgSocial_PVPInfo_PicCamp_0", kPanelPVPContestInfoLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDWindow, m_ui.m_pPicCamp_1, "DlgSocial_PVPInfo_PicCamp_1", kPanelPVPContestInfoLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDWindow, m_ui.m_pPicCamp_2, "DlgSocial_PVPInfo_PicCamp_2", kPanelPVPContestInfoLogFile);
    if (!scores_.Bind(this, "DlgSocial_PVPInfo")) return false;
    m_ui.m_pTreeArea->BindNativeEvent(this, HUDEvent::SelectedItem, &PanelPVPContestInfo::OnSelectedItem);
    // No area is selected yet, so the score rows stay hidden until ShowScores runs.
    scores_.HideAll();
    return true;
}

void PanelPVPContestInfo::OnShow() {
    CHUDPanel::OnShow();
    if (!firstShow_ || !m_ui.m_pTreeArea) return;
    firstShow_ = false;
    CHUDTreeItem* first = m_ui.m_pTreeArea->GetItem(0);
    if (!first) {
        // The areas have not arrived yet. Setting the flag back lets the next showing try again,
        // instead of using up the one automatic selection on an empty tree.
        firstShow_ = true;
        return;
    }
    m_ui.m_pTreeArea->SelectItem(first);
    // The details are filled by a direct call, so they do not depend on SelectItem raising the
    // selection event.
    SelectArea(first->GetData());
}

void PanelPVPContestInfo::Reset() {
    selectedArea_ = 0;
    firstShow_ = true;
    if (m_ui.m_pTreeArea) m_ui.m_pTreeArea->DeleteAllItems();
    if (m_ui.m_pLvPoints) m_ui.m_pLvPoints->DeleteAllRows(true);
    scores_.HideAll();
}

void PanelPVPContestInfo::RebuildAreaTree() {
    CHUDTree* tree = m_ui.m_pTreeArea;
    if (!tree || !g_pPVPContestDao) return;
    // This also drops the selected item, which is why OnMessage selects the remembered area again
    // after a rebuild.
    tree->DeleteAllItems();
    for (const ContestArea& area : g_pPVPContestDao->GetContestAreas()) {
        CHUDTreeItem* item = tree->InsertItem(Utf8(area.name), tree->GetItemCount());
        // The area id travels with the item. OnShow, OnSelectedItem and SelectTreeItem read it
        // back, so the position in the tree carries no meaning.
        if (item) item->SetData(area.id);
    }
}

void PanelPVPContestInfo::SelectTreeItem(std::int32_t areaId) {
    CHUDTree* tree = m_ui.m_pTreeArea;
    if (!tree) return;
    // Looks for the item by its stored area id. If the area is no longer in the list, nothing is
    // selected and selectedArea_ keeps its value.
    for (int i = 0; i < tree->GetItemCount(); ++i)
        if (tree->GetItem(i)->GetData() == areaId) {
            tree->SelectItem(tree->GetItem(i));
            return;
        }
}

void PanelPVPContestInfo::SelectArea(std::int32_t areaId) {
    ShowAreaInfo(areaId);
    FillPoints(areaId);
    // This has to come before ShowScores, which takes the area from the member; the two calls
    // above get it as an argument.
    selectedArea_ = areaId;
    ShowScores();
}

void PanelPVPContestInfo::OnSelectedItem(CHUDItemEventArgs* args) {
    auto* item = args ? static_cast<CHUDItem*>(args->item) : nullptr;
    if (item) SelectArea(item->GetData());
}

void PanelPVPContestInfo::ShowAreaInfo(std::int32_t areaId) {
    const ContestArea* area = g_pPVPContestDao ? g_pPVPContestDao->GetContestArea(areaId) : nullptr;
    if (!area) return;
    m_ui.m_pLblAreaName->SetCaption(Utf8(area->name));
    if (area->state == ContestArea::kClosed) {
        m_ui.m_pLblOccupiedState->SetCaption(GetHUDString("IDS_PNL_PVP_CONTEST_AREASTATE_CLOSED"));
        CHUDString start;
        // A start time of 0 means that none is known, and a text takes its place rather than a
        // formatted date.
        if (area->startTime == 0)
            start = GetHUDString("IDS_PNL_PVP_START_TIME_UNKNOWN");
        else
            FormatDateYMDHM(start, static_cast<std::int32_t>(area->startTime));
        m_ui.m_pLblStartTime->SetCaption(start);
    } else if (area->state == ContestArea::kInProgress) {
        m_ui.m_pLblOccupiedState->SetCaption(GetHUDString("IDS_PNL_PVP_CONTEST_AREASTATE_GOING"));
        m_ui.m_pLblStartTime->SetCaption(GetHUDString("IDS_NONE"));
    }
    // Camp id 0 marks an area held by nobody, and the stored camp name is then not used.
    m_ui.m_pLblOccupiedCamp->SetCaption(area->campId == 0 ? GetHUDString("IDS_PNL_PVP_CONTEST_AREA_NEUTRALITY")
                                                          : Utf8(area->campName));
}

void PanelPVPContestInfo::FillPoints(std::int32_t areaId) {
    CHUDListView* view = m_ui.m_pLvPoints;
    if (!view || !g_pPVPContestDao) return;
    // The rows go first: an area without a point record shows an empty list, not the previous area's points.
    view->DeleteAllRows(true);
    const std::vector<ContestPoint>* points = g_pPVPContestDao->GetContestPoint(areaId);
    if (!points) return;
    // Server time is divided by 1000 to match endTime, which is in seconds: 1000500 becomes 1000.
    // Without system information now is 0.
    const std::int64_t now = g_pSystemInfoSpec ? g_pSystemInfoSpec->GetServerTime() / 1000 : 0;
    int row = 0;
    for (const ContestPoint& point : *points) {
        // Makes one text cell and hands it to the view at the current row. The constructor's width
        // is a placeholder, replaced at once by the real column width so that the centred text
        // fits its column.
        auto label = [&](int column, const CHUDString& text) {
            auto* cell = new CHUDLabel(view->GetLVWindow(), -1, HUD_RECT(0, 0, kCellWidth, kCellHeight));
            cell->SetCaption(text);
            cell->SetTextFormat(kCellFormat);
            cell->SetSize(view->GetColumnInfo(column).width, kCellHeight);
            view->InsertRow(row, column, cell, 0, 0);
        };
        label(0, Utf8(point.name));
        // The range check also guards the table below: a state outside 1 to 4 gives an empty cell
        // instead of an index outside the array.
        const bool known = point.state >= 1 && point.state <= 4;
        label(1, known ? GetHUDString(kPointStateKeys[point.state - 1]) : CHUDString());
        label(2, Utf8(point.occupier));
        auto* timer = new CHUDTimerLabel(view->GetLVWindow(), -1, HUD_RECT(0, 0, kCellWidth, kCellHeight));
        timer->SetTextFormat(kCellFormat);
        timer->SetSize(view->GetColumnInfo(3).width, kCellHeight);
        // The cell counts the rest down as a duration and reads "无" once nothing is left (or nothing runs).
        timer->SetCaption(GetHUDString("IDS_NONE"));
        std::int64_t rest = 0;
        // Only a timed point that is being contested has a running clock. With endTime 1090 and
        // now 1000 the cell starts at 90; for other points rest stays 0.
        if (point.kind == kPointKindTimed && point.state == kPointContesting)
            rest = static_cast<std::int64_t>(point.endTime) - now;
        // An end already passed gives a negative rest, which must become 0 before the unsigned
        // cast or it would show as a very long time.
        timer->SetTime(rest > 0 ? static_cast<std::uint32_t>(rest) : 0);
        view->InsertRow(row, 3, timer, 0, 0);
        ++row;
    }
}

bool PanelPVPContestInfo::ShowScores() {
    return scores_.Show(selectedArea_);
}

int PanelPVPContestInfo::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgBaseInfo:
            RebuildAreaTree();
            // The rebuilt tree has lost its selection, so the remembered area gets fresh
            // information and is marked again. Points and scores are left as they are, since they
            // have messages of their own.
            if (selectedArea_ != 0) {
                ShowAreaInfo(selectedArea_);
                SelectTreeItem(selectedArea_);
            }
            return 1;
        case kMsgScore:
            ShowScores();
            return 1;
        case kMsgPointUpdate: {
            if (!reader) return 1;
            const auto area = static_cast<std::int32_t>(reader->TakeBits(32));
            // A cut message may have given a wrong area id, so it is dropped before the id is
            // compared.
            if (reader->Overrun()) return 1;
            // Updates for other areas need no drawing, because SelectArea reads the points afresh
            // when such an area is chosen.
            if (area == selectedArea_) FillPoints(area);
            return 1;
        }
        default:
            return 0;
    }
}
