/*
 * Shows one map picture at a time in a window sized to fit it, with the player's arrow and
 * numbered boxes for the places of tracked missions. ShowMap is the full path: SetMap swaps the
 * picture and resizes the window, ShowSelf places the arrow and Rebuild makes the boxes anew from
 * the tracker's entries. SetMap has to come first, because the other two work from the shown map's
 * id and the picture's size. Clicks on the map and on a box both end in GoToMapPoint, which walks
 * or plans a route to another map.
 */
#include "GuiInterfaces/maps/DlgMissionMap.h"

#include <algorithm>

#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/maps/FitWorldPage.h"
#include "GuiInterfaces/npc/MissionTrackGuiProxy.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CMissionManage.h"
#include "datalayer/GameData.h"
#include "datalayer/LocationTemplate.h"
#include "datalayer/MissionTemplate.h"
#include "datalayer/PlayerMissionRecord.h"
#include "game/common/GuiMapPointEvent.h"
#include "game/hints/TeamHints.h"
#include "GuiInterfaces/maps/MapManager.h"
#include "game/richtext/RichTooltip.h"
#include "hudlib/CHUDBGStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWidgetFactory.h"
#include "scene/AutoPathRoute.h"
#include "scene/NpcMapForPlayer.h"
#include "scene/PickStandPoint.h"
#include "scene/PlayerMgr.h"
#include "services/system/RecordAccessors.h"
#include "services/text/FormatText.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"

DlgMissionMap* g_pDlgMissionMap = nullptr;

namespace {

constexpr int kEscape = 27;
// Side of a point's square when its style is missing or the style's first item has no width.
constexpr int kPointSize = 18;

// Null for an unknown mission and also when there is no mission manager, so callers have one
// pointer to test.
const PlayerMissionRecord* Mission(std::int32_t id) {
    return g_pMissionManage ? g_pMissionManage->GetMission(id) : nullptr;
}

} // namespace

DlgMissionMap::DlgMissionMap() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgMissionMap = this;
    DataLayer_Instance().Subscribe(kMsgPlayerLogout, NewDataLayerMessageHandler(this, &DlgMissionMap::OnMessage));
}

// The picture was acquired by SetMap and is given back here. The global is cleared only while it
// still names this object, so an instance that has since taken its place stays reachable.
DlgMissionMap::~DlgMissionMap() {
    DataLayer_Instance().Unsubscribe(kMsgPlayerLogout, this);
    if (picture_) CHUDRes_Instance().ReleaseDynamicBG(picture_);
    if (g_pDlgMissionMap == this) g_pDlgMissionMap = nullptr;
}

// Returns 0 when the map control, the close button or the world page's layout is missing; a page
// that failed to load is taken out of the dialog again before that.
int DlgMissionMap::OnInitDialog() {
    map_ = dynamic_cast<HUDMap*>(FindWindowByName("DlgMissionMap_Map"));
    close_ = dynamic_cast<CHUDButton*>(FindWindowByName("DlgMissionMap_BtnClose"));
    if (!map_ || !close_) return 0;
    map_->BindNativeEvent(this, GuiMapPointEvent::kClickId, &DlgMissionMap::OnMapClick);
    close_->BindNativeEvent(this, HUDEvent::Click, &DlgMissionMap::OnClose);
    auto* page = new CHUDPanel(this);
    if (!CHUDWidgetFactory_Instance().LoadPanelUi(page, "DlgBigMap_World.xml")) {
        RemoveChild(page);
        return 0;
    }
    worldPage_ = page;
    mapPos_ = map_->GetPos();
    page->SetPos(mapPos_);
    mapBaseSize_ = map_->GetSize();
    const HUD_SIZE size = GetSize();
    // The frame around the map control, taken from the layout before the first SetMap changes a
    // size. A window 800 wide with a map 700 wide at x 20 leaves a right margin of 80, which
    // SetMap adds back around whatever size a picture is fitted to.
    rightMargin_ = size.width - mapBaseSize_.width - mapPos_.x;
    bottomMargin_ = size.height - mapBaseSize_.height - mapPos_.y;
    // Counted from the window's right edge to the button's left edge, so the button keeps its
    // distance from that edge when the width changes.
    closeOffset_ = size.width - close_->GetPos().x;
    SetMap(MapManager::kWorldMapId);
    LayOutWorldPage();
    return 1;
}

// Runs once, after SetMap has fitted the world picture. The page's own picture control serves as
// the reference area for the region buttons; without that control the whole page does.
void DlgMissionMap::LayOutWorldPage() {
    if (!worldPage_ || !map_) return;
    HUD_POSITION refPos;
    HUD_SIZE refSize = worldPage_->GetSize();
    if (CHUDWindow* ref = worldPage_->FindChildByName("DlgBigMap_World_Pic")) {
        refPos = ref->GetPos();
        refSize = ref->GetSize();
    }
    // An empty reference has no ratio to the drawn picture, so the page then stays as it was
    // loaded.
    if (refSize.width <= 0 || refSize.height <= 0) return;
    const HUD_RECT r = map_->GetPictureRect();
    worldPage_->SetSize(r.size);
    FitWorldPage(*worldPage_, HUD_RECT(refPos, refSize), r);
}

// The new picture is obtained before anything changes: with an unknown map or no picture the old
// map stays up, its id and size included. The arrow and the mission points are not touched here,
// which is why callers go on with ShowSelf and Rebuild.
void DlgMissionMap::SetMap(std::int32_t mapId) {
    const MapTemplate* map = g_pDataTemplate ? g_pDataTemplate->GetMapTemplate(mapId) : nullptr;
    CHUDRes& res = CHUDRes_Instance();
    const CHUDBGStyle* picture = map ? res.AcquireDynamicBG(map->pictureId) : nullptr;
    if (!picture || !map_) return;
    if (picture_) res.ReleaseDynamicBG(picture_);
    // Back to the layout's size before fitting. Otherwise a picture would be fitted into whatever
    // area the previous one had left.
    map_->SetSize(mapBaseSize_);
    map_->SetBackground(picture);
    map_->FitToView();
    const HUD_SIZE fitted = map_->GetPictureRect().size;
    // With a left offset of 20 and a right margin of 80, a picture fitted to 600 makes the window
    // 700 wide.
    SetSize(fitted.width + mapPos_.x + rightMargin_, fitted.height + mapPos_.y + bottomMargin_);
    if (close_) close_->SetPos(GetSize().width - closeOffset_, close_->GetPos().y);
    // The control now shrinks to the fitted picture, and the picture is fitted once more because
    // the control's size has changed.
    map_->SetSize(fitted);
    map_->SetBackground(picture);
    map_->FitToView();
    picture_ = picture;
    shownMap_ = mapId;
    if (worldPage_) worldPage_->Show(mapId == MapManager::kWorldMapId ? 1 : 0);
}

void DlgMissionMap::ShowMap(std::int32_t mapId) {
    // Shown before Rebuild, because AddMissionPoints does nothing while the dialog is hidden.
    Show(1);
    SetMap(mapId);
    ShowSelf();
    Rebuild();
}

// Replaces the arrow. self_ stays null when another map is shown, when the player's map record has
// id 0 or when the position has no point on the picture; Update then leaves the arrow alone.
void DlgMissionMap::ShowSelf() {
    if (!map_) return;
    map_->RemoveSign(self_);
    self_ = nullptr;
    const MapTemplate& player = MapManager::Instance().GetPlayerMapRecord();
    if (shownMap_ != player.id || player.id == 0) return;
    // Kept as the starting values for Update, which acts only on a difference from them.
    PlayerMgr_Instance().GetPosition(lastPosition_);
    PlayerMgr_Instance().GetRotation(lastRotation_);
    HUD_POSITION p;
    if (!MapManager_WorldToMap(lastPosition_, map_->GetPictureSize(), player, p)) return;
    self_ = map_->AddSign(p, MapManager::kSignSelf);
    map_->SetSelfArrowFrame(self_, MapManager::HeadingOf(lastRotation_));
    map_->SetSignSprite(self_, MapManager::kMapSignSprite, 1);
}

void DlgMissionMap::Update() {
    if (!IsVisible() || !self_ || !map_ || !IsReachedByHUDWalk(this)) return;
    engine::LTVector position;
    engine::LTRotation rotation;
    PlayerMgr_Instance().GetPosition(position);
    PlayerMgr_Instance().GetRotation(rotation);
    // Compared exactly, so the smallest step or turn counts, while a player standing still costs
    // no conversion.
    const bool moved = position.x != lastPosition_.x || position.y != lastPosition_.y || position.z != lastPosition_.z;
    const bool turned = rotation.x != lastRotation_.x || rotation.y != lastRotation_.y ||
                        rotation.z != lastRotation_.z || rotation.w != lastRotation_.w;
    if (!moved && !turned) return;
    lastPosition_ = position;
    lastRotation_ = rotation;
    HUD_POSITION p;
    // A position that has no point on the picture leaves the arrow where it was; it is still
    // turned below.
    if (MapManager_WorldToMap(position, map_->GetPictureSize(), MapManager::Instance().GetPlayerMapRecord(), p))
        map_->MoveSign(self_, p);
    map_->SetSelfArrowFrame(self_, MapManager::HeadingOf(rotation));
}

void DlgMissionMap::OnShow() {
    AlignToScreen(2 | 0x10);
    CHUDDialog::OnShow();
}

// On the player's own map the map manager takes the picture point as it is. For another map the
// point becomes a world position and a route is planned from the player's map to it; if either
// fails, nothing starts.
void DlgMissionMap::GoToMapPoint(const HUD_POSITION& point) {
    MapManager& maps = MapManager::Instance();
    if (shownMap_ == maps.GetPlayerMapRecord().id) {
        maps.MoveToMapPoint(point);
        return;
    }
    if (shownMap_ == MapManager::kWorldMapId || !map_) return;
    const MapTemplate* map = g_pDataTemplate ? g_pDataTemplate->GetMapTemplate(shownMap_) : nullptr;
    engine::LTVector world;
    if (!map || !MapManager_MapToWorld(point, map_->GetPictureSize(), *map, world)) return;
    AutoPathRoute& route = AutoPathRoute_Instance();
    if (!route.PlanRoute(maps.GetPlayerMapRecord().id, shownMap_, world)) return;
    // Only reached with a planned route. The tracker is then told the final destination, not the
    // end of this leg.
    route.NextLeg();
    if (g_pMissionTrackGuiProxy) g_pMissionTrackGuiProxy->SetLastPathPoint(shownMap_, world.x, world.y, world.z);
}

// The hand-in point has a style of its own and is tested first, so its index never reaches the
// conditions. A condition in state 1 gets 2291; other states, a bad index and a missing mission
// get 2290.
int DlgMissionMap::PointStyle(std::int32_t missionId, int index) const {
    if (index >= kHandInIndex) return 2292;
    const PlayerMissionRecord* mission = Mission(missionId);
    return mission && index >= 0 && index < PlayerMissionRecord::kConditionCount &&
                   mission->conditions[index].state == 1
               ? 2291
               : 2290;
}

// The box becomes a child of the map control, and Rebuild and RemoveMissionPoints later take it
// out there.
CHUDCheckBox* DlgMissionMap::MakePoint(std::int32_t missionId, int index, const HUD_POSITION& point, int number) {
    const CHUDBGStyle* style = CHUDRes_Instance().GetBGStyle(PointStyle(missionId, index));
    HUD_SIZE size(kPointSize, kPointSize);
    if (style && style->items[0][0].width > 0) size = HUD_SIZE(style->items[0][0].width, style->items[0][0].height);
    HUD_RECT rect(HUD_POSITION(0, 0), size);
    CHUDManager_Instance().ScaleRect(rect);
    // Centred where the map control draws the picture point.
    const HUD_POSITION at = map_->ControlPointOf(point);
    // A point drawn at (100, 60) with a box of 18 by 18 puts the corner at (91, 51).
    rect.pos = HUD_POSITION(at.x - rect.size.width / 2, at.y - rect.size.height / 2);
    auto* box = new CHUDCheckBox(map_, -1, rect);
    box->BindNativeEvent(this, HUDEvent::Checked, &DlgMissionMap::OnPointClicked);
    box->SetBGStyle(style);
    if (RichTooltip* tip = ShowMissionConditionHint(missionId, index)) box->SetTipsText(tip, 1);
    if (const CHUDFontStyle* font = CHUDRes_Instance().GetFontStyle(MissionTrackGuiProxy::kNumberFont))
        box->SetFontStyle(font); // before the caption, which is made with it
    std::wstring caption;
    box->SetCaption(CHUDString(FormatTextW(caption, L"%d", number)));
    box->SetForceTextCenter(1); // the number on the point, not beside it
    // A rebuilt point takes its check from the tracker, so the chosen mission stays marked after a
    // change of map.
    box->SetCheck(g_pMissionTrackGuiProxy && g_pMissionTrackGuiProxy->GetMapShownMission() == missionId ? 1 : 0);
    return box;
}

// Appends without looking for points the mission already has; Rebuild empties the list beforehand.
void DlgMissionMap::AddMissionPoints(std::int32_t missionId, int number) {
    const PlayerMissionRecord* mission = Mission(missionId);
    if (!IsVisible() || !mission || !map_ || !g_pDataTemplate) return;
    const MapTemplate* map = g_pDataTemplate->GetMapTemplate(shownMap_);
    for (int i = 0; i < PlayerMissionRecord::kConditionCount && map; ++i) {
        const std::int32_t target = GetMissionConditionTarget(mission->missionTemplate, i);
        if (target <= 0) continue;
        const LocationTemplate* place = g_pDataTemplate->GetLocationTemplate(target);
        engine::LTVector at;
        HUD_POSITION p;
        // A condition gets a point only if its place is known, belongs to the shown map for this
        // player, offers a spot to stand on and converts to the picture.
        if (!place || GetNpcMapForPlayer(place) != shownMap_ || !PickStandPoint(*place, at) ||
            !MapManager_WorldToMap(at, map_->GetPictureSize(), *map, p))
            continue;
        points_.push_back(MissionPoint{missionId, i, MakePoint(missionId, i, p, number), p});
    }
    if (mission->state == 1) AddHandIn(missionId);
}

// The number comes from the tracker's entry, so a mission that is not tracked gets no hand-in
// point.
void DlgMissionMap::AddHandIn(std::int32_t missionId) {
    const PlayerMissionRecord* mission = Mission(missionId);
    const MissionTrackEntry* entry = g_pMissionTrackGuiProxy ? g_pMissionTrackGuiProxy->FindEntry(missionId) : nullptr;
    if (!mission || !entry || !mission->missionTemplate || !g_pDataTemplate || !map_) return;
    const LocationTemplate* place = g_pDataTemplate->GetLocationTemplate(mission->missionTemplate->handInId);
    const MapTemplate* map = g_pDataTemplate->GetMapTemplate(shownMap_);
    engine::LTVector at;
    HUD_POSITION p;
    if (!place || !map || GetNpcMapForPlayer(place) != shownMap_ || !PickStandPoint(*place, at) ||
        !MapManager_WorldToMap(at, map_->GetPictureSize(), *map, p))
        return;
    CHUDCheckBox* box = MakePoint(missionId, kHandInIndex, p, entry->number);
    // Set after MakePoint, whose tip is looked up as for a condition.
    box->SetTips(GetHUDString("IDS_DLG_MISSION_COMPLETE_POINT"));
    points_.push_back(MissionPoint{missionId, kHandInIndex, box, p});
}

void DlgMissionMap::RefreshMissionPoints(std::int32_t missionId) {
    const PlayerMissionRecord* mission = Mission(missionId);
    if (!mission) return;
    // The existing boxes stay and only change style and tip, so place, number and check are kept.
    for (MissionPoint& point : points_) {
        if (point.missionId != missionId || !point.widget) continue;
        point.widget->SetBGStyle(CHUDRes_Instance().GetBGStyle(PointStyle(missionId, point.index)));
        if (RichTooltip* tip = ShowMissionConditionHint(missionId, point.index)) point.widget->SetTipsText(tip, 1);
        if (point.index == kHandInIndex) point.widget->SetTips(GetHUDString("IDS_DLG_MISSION_COMPLETE_POINT"));
    }
    if (mission->state == 1) AddHandIn(missionId);
}

void DlgMissionMap::RemoveMissionPoints(std::int32_t missionId) {
    // erase already yields the next entry, so the iterator is advanced only past entries that
    // stay.
    for (auto it = points_.begin(); it != points_.end();) {
        if (it->missionId != missionId) {
            ++it;
            continue;
        }
        if (it->widget && map_) map_->RemoveChild(it->widget);
        it = points_.erase(it);
    }
}

// Goes over all points, not just the mission's, so that the former choice loses its check. A
// hidden dialog can be skipped: ShowMap makes the points anew with the tracker's current choice.
void DlgMissionMap::SelectMission(std::int32_t missionId) {
    if (!IsVisible()) return;
    for (MissionPoint& point : points_)
        if (point.widget) point.widget->SetCheck(point.missionId == missionId ? 1 : 0);
}

void DlgMissionMap::SetMissionNumber(std::int32_t missionId, int number) {
    if (!IsVisible()) return;
    std::wstring caption;
    FormatTextW(caption, L"%d", number);
    for (MissionPoint& point : points_)
        if (point.missionId == missionId && point.widget) {
            point.widget->SetCaption(CHUDString(caption));
        }
}

void DlgMissionMap::Rebuild() {
    for (MissionPoint& point : points_)
        if (point.widget && map_) map_->RemoveChild(point.widget);
    points_.clear();
    if (shownMap_ == MapManager::kWorldMapId || !g_pMissionTrackGuiProxy) return;
    // Ids and numbers are copied first, so the tracker's own list is not being walked while
    // AddMissionPoints calls back into the tracker.
    std::vector<std::pair<std::int32_t, int>> entries;
    for (const MissionTrackEntry& entry : g_pMissionTrackGuiProxy->GetEntries())
        entries.emplace_back(entry.missionId, entry.number);
    for (const auto& [missionId, number] : entries) AddMissionPoints(missionId, number);
}

// Leads from any other map back to the world map and does nothing when that is already in view.
void DlgMissionMap::OnRightButtonUp(CHUDMouseMsg& msg) {
    CHUDDialog::OnRightButtonUp(msg);
    if (IsVisible() && shownMap_ == MapManager::kWorldMapId) return;
    SetMap(MapManager::kWorldMapId);
    ShowSelf();
    Rebuild();
    // Showing last loses no points here, since the world map has none.
    Show(1);
}

void DlgMissionMap::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == kEscape) {
        Show(0);
        // Marked as handled and kept from the base class.
        msg.handledBy = this;
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}

void DlgMissionMap::OnMapClick(GuiMapPointEvent* args) {
    GoToMapPoint(HUD_POSITION(args->x, args->y));
}

void DlgMissionMap::OnClose(CHUDEventArgs*) {
    Show(0);
}

void DlgMissionMap::OnPointClicked(CHUDEventArgs* args) {
    if (!args || !map_) return;
    for (MissionPoint& point : points_)
        // Every point widget has id -1: the sender itself tells them apart.
        if (point.widget && point.widget == args->sender) {
            point.widget->SetCheck(point.widget->GetCheck() ? 0 : 1);
            GoToMapPoint(point.point);
            return;
        }
}

int DlgMissionMap::OnMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId != kMsgPlayerLogout) return 0;
    Show(0);
    return 1;
}
