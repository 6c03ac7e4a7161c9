/*
 * Runs the full-screen map dialog: it binds the layout's controls, stretches them to the screen
 * and turns mouse and key input into calls on MapManager. MapManager keeps which map is shown;
 * SetMapPicture takes the picture and asks it whether that is the world map, to show or hide the
 * world panel. OnInitDialog must bind the controls before StretchToScreen, which uses them without
 * null checks. The sign filter passes between the system profile, MapManager and the flag panel.
 */
#include "GuiInterfaces/maps/DlgBigMap.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/maps/FitWorldPage.h"
#include "GuiInterfaces/maps/PnlBigMapFlagSetting.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "game/common/CreatePanelFromLayout.h"
#include "game/common/GuiMapPointEvent.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "GuiInterfaces/maps/MapManager.h"
#include "game/screens/UIProfiles.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDStringTable.h"

DlgBigMap* g_pDlgBigMap = nullptr;

namespace {

constexpr const char* kLogFile = "GuiInterfaces\\DlgBigMap";
constexpr int kEscape = 27;

// The line numbers the load-failure lines name.
#define ZOR_BIND_BIGMAP(T, target, name, line)                                              \
    do {                                                                                    \
        if (!((target) = BindDialogControl<T>(this, name, #target, kLogFile, line))) return 0; \
    } while (0)

} // namespace

DlgBigMap::DlgBigMap() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgBigMap = this;
}

DlgBigMap::~DlgBigMap() {
    // The signs were made by this dialog's map control, which goes away with the dialog, so
    // MapManager is told to drop them first. The flag is true for the big map; the mini map's
    // destructor passes false.
    MapManager::Instance().ForgetSigns(true);
    // Cleared only when it still points here, so a newer instance keeps its registration.
    if (g_pDlgBigMap == this) g_pDlgBigMap = nullptr;
}

int DlgBigMap::OnInitDialog() {
    if (!(frame_ = FindWindowByName("DlgBigMap_FrmBG"))) return 0;
    ZOR_BIND_BIGMAP(CHUDButton, m_pBtnHelp, "DlgBigMap_BtnHelp", 74);
    m_pBtnHelp->BindNativeEvent(this, HUDEvent::Click, &DlgBigMap::OnHelp);
    if (!(helpBg_ = FindWindowByName("DlgBigMap_PicBtnHelpBG"))) return 0;
    if (!(closeBg_ = FindWindowByName("DlgBigMap_PicBtnCloseBG"))) return 0;
    ZOR_BIND_BIGMAP(CHUDButton, m_pBtnClose, "DlgBigMap_BtnClose", 86);
    m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgBigMap::OnClose);
    ZOR_BIND_BIGMAP(HUDMap, map_, "DlgBigMap_Map", 90);
    map_->SetEdgeClamping(false);
    // A blank tip stands in until the first hover replaces it with coordinates.
    map_->SetTips(std::wstring(L" "));
    map_->BindNativeEvent(this, GuiMapPointEvent::kHoverId, &DlgBigMap::OnMapHover);
    map_->BindNativeEvent(this, GuiMapPointEvent::kClickId, &DlgBigMap::OnMapClick);
    ZOR_BIND_BIGMAP(CHUDButton, m_pBtnSwitchMap, "DlgBigMap_BtnSwitchMap", 98);
    m_pBtnSwitchMap->BindNativeEvent(this, HUDEvent::Click, &DlgBigMap::OnSwitch);
    ZOR_BIND_BIGMAP(CHUDButton, m_pBtnShowInstruction, "DlgBigMap_BtnShowInstruction", 102);
    ZOR_BIND_BIGMAP(CHUDWindow, m_pPanelWorld, "DlgBigMap_World", 105);
    ZOR_BIND_BIGMAP(CHUDWindow, m_pPanelInstructer, "DlgBigMap_Panel_Instructer", 108);
    auto* panel = CreatePanelFromLayout<PnlBigMapFlagSetting>("DlgBigMap_Set.xml", this);
    if (!panel) {
        CHUDManager_Instance().ConsolePrint(
            platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", "m_pPnlFlagSetting", kLogFile, 111).c_str());
        return 0;
    }
    m_pPnlFlagSetting = panel;
    // Comes last: it moves and resizes the controls bound above, the flag panel included.
    StretchToScreen();
    return 1;
}

// Fits the layout by the difference in size. A 1024 x 768 layout on a 1280 x 1024 screen gives dx
// = 256 and dy = 256: frame, map and dialog grow by both, while the buttons, their backgrounds and
// the two side panels move right by dx and keep their y. A smaller screen gives negative
// differences, which shrink and move left.
void DlgBigMap::StretchToScreen() {
    const HUD_SIZE screen = CHUDManager_Instance().GetScreenSize();
    const HUD_SIZE size = GetSize();
    const int dx = screen.width - size.width;
    const int dy = screen.height - size.height;
    // Taken before the resizing, because FitWorldPanel compares the picture's place at this size
    // with its place at the new one.
    const HUD_SIZE oldWorld = m_pPanelWorld->GetSize();
    const auto grow = [](CHUDWindow* w, int ddx, int ddy) {
        const HUD_SIZE s = w->GetSize();
        w->SetSize(s.width + ddx, s.height + ddy);
    };
    const auto move = [](CHUDWindow* w, int ddx) {
        const HUD_POSITION p = w->GetPos();
        w->SetPos(p.x + ddx, p.y);
    };
    if (dx != 0) {
        grow(frame_, dx, 0);
        for (CHUDWindow* w : {static_cast<CHUDWindow*>(m_pBtnHelp), helpBg_, static_cast<CHUDWindow*>(m_pBtnClose), closeBg_})
            move(w, dx);
        grow(map_, dx, 0);
        for (CHUDWindow* w : {static_cast<CHUDWindow*>(m_pBtnSwitchMap), static_cast<CHUDWindow*>(m_pBtnShowInstruction),
                              static_cast<CHUDWindow*>(m_pPnlFlagSetting), m_pPanelInstructer})
            move(w, dx);
        grow(this, dx, 0);
    }
    if (dy != 0) {
        grow(frame_, 0, dy);
        grow(map_, 0, dy);
        grow(this, 0, dy);
    }
    if (dx == 0 && dy == 0) return;
    FitWorldPanel(oldWorld);
}

// Measures where the world picture lies at the old and at the new size by putting it into the map
// control for a moment, then passes both rectangles to FitWorldPage to adapt the panel's contents.
// Without a world record or picture the panel is resized but its contents stay as laid out.
void DlgBigMap::FitWorldPanel(const HUD_SIZE& oldSize) {
    const HUD_SIZE newSize = map_->GetSize();
    m_pPanelWorld->SetSize(newSize);
    const MapTemplate* world = g_pDataTemplate ? g_pDataTemplate->GetMapTemplate(MapManager::kWorldMapId) : nullptr;
    CHUDRes& res = CHUDRes_Instance();
    const CHUDBGStyle* picture = world ? res.AcquireDynamicBG(world->pictureId) : nullptr;
    if (!picture) return;
    // The map has already grown, so it goes back to the old size for the first measurement.
    map_->SetSize(oldSize);
    map_->SetBackground(picture);
    map_->FitToView();
    const HUD_RECT r0 = map_->GetPictureRect();
    map_->SetSize(newSize);
    map_->SetBackground(picture);
    map_->FitToView();
    const HUD_RECT r1 = map_->GetPictureRect();
    // The map must let go of the picture before it is released, or it would keep a style it no
    // longer holds.
    map_->SetBackground(nullptr);
    res.ReleaseDynamicBG(picture);
    if (auto* container = dynamic_cast<CHUDContainer*>(m_pPanelWorld)) FitWorldPage(*container, r0, r1);
}

void DlgBigMap::SetMapPicture(const CHUDBGStyle* picture) {
    if (!map_) return;
    map_->SetBackground(picture);
    map_->FitToView();
    // The shown map is read from MapManager and not from the picture, so the manager's id must
    // already be the new one when this is called. The button's caption names where a switch leads,
    // not what is shown.
    const bool world = MapManager::Instance().GetShownMapId() == MapManager::kWorldMapId;
    if (m_pPanelWorld) m_pPanelWorld->Show(world ? 1 : 0);
    if (m_pBtnSwitchMap)
        m_pBtnSwitchMap->SetCaption(CHUDString(GetHUDString(world ? "IDS_DLG_BIGMAP_CURRENTMAP" : "IDS_DLG_BIGMAP_WORLDMAP")));
}

void DlgBigMap::LoadSignFilter() {
    int mask = -1;
    // With no stored setting the mask is -1, which as an unsigned value is 0xFFFFFFFF: each filter
    // bit is set.
    if (!g_ProfileSystem || !g_ProfileSystem->GetSetting(kFlagKey, mask)) mask = -1;
    MapManager::Instance().SetSignFilter(static_cast<std::uint32_t>(mask));
    if (m_pPnlFlagSetting) m_pPnlFlagSetting->SetFlags(static_cast<std::uint32_t>(mask));
}

void DlgBigMap::SaveSignFilter() {
    if (!g_ProfileSystem || !m_pPnlFlagSetting) return;
    g_ProfileSystem->SetSetting(kFlagKey, static_cast<int>(m_pPnlFlagSetting->GetFlags()));
    g_ProfileSystem->Save();
}

void DlgBigMap::Show(int flag) {
    CHUDDialog::Show(flag);
    if (flag && m_pPnlFlagSetting) m_pPnlFlagSetting->RefreshPvpScore();
}

void DlgBigMap::SwitchMap() {
    MapManager& maps = MapManager::Instance();
    if (maps.GetShownMapId() == MapManager::kWorldMapId) {
        // Held by value, so the record stays the same while ShowMapOnBigMap changes what is shown.
        const MapTemplate player = maps.GetPlayerMapRecord();
        maps.ShowMapOnBigMap(player);
        return;
    }
    if (const MapTemplate* world = g_pDataTemplate ? g_pDataTemplate->GetMapTemplate(MapManager::kWorldMapId) : nullptr)
        maps.ShowMapOnBigMap(*world);
}

void DlgBigMap::OnRightButtonDown(CHUDMouseMsg& msg) {
    HUD_POSITION local;
    // The hit test runs before the base class handles the click, so that handling cannot change
    // which child counts as hit.
    CHUDWindow* target = ChildFromPoint(msg.point, local);
    CHUDDialog::OnRightButtonDown(msg);
    if (target && target == map_) {
        if (const MapTemplate* world = g_pDataTemplate ? g_pDataTemplate->GetMapTemplate(MapManager::kWorldMapId) : nullptr)
            MapManager::Instance().ShowMapOnBigMap(*world);
    }
}

void DlgBigMap::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == kEscape) {
        if (MapManager::Instance().IsBigMapScreenActive()) MapManager::Instance().ShowBigMap(false, nullptr);
        // Escape is marked as handled even when the big map's screen is not active, and it does
        // not reach the base class.
        msg.handledBy = this;
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}

// The guide dialog's help page of the layout's "HelpID" opens on the world screen, so the big map closes.
void DlgBigMap::OnHelp(CHUDEventArgs*) {
    if (OnDialogHelp(this)) MapManager::Instance().ShowBigMap(false, nullptr);
}

void DlgBigMap::OnClose(CHUDEventArgs*) {
    MapManager::Instance().ShowBigMap(false, nullptr);
}

void DlgBigMap::OnSwitch(CHUDEventArgs*) {
    SwitchMap();
}

void DlgBigMap::OnMapHover(GuiMapPointEvent* args) {
    MapManager::Instance().FormatCoordinateTip(mapTip_, HUD_POSITION(args->x, args->y));
    if (map_) map_->SetTips(mapTip_);
}

void DlgBigMap::OnMapClick(GuiMapPointEvent* args) {
    MapManager& maps = MapManager::Instance();
    // A click walks only on the player's own map; on another map or the world map it is ignored.
    if (maps.GetShownMapId() != maps.GetPlayerMapRecord().id) return;
    // The big map stays open when the walk is not accepted.
    if (maps.MoveToMapPoint(HUD_POSITION(args->x, args->y))) maps.ShowBigMap(false, nullptr);
}
