/*
 * Draws the signs of the player, spouse, team, quests, function NPCs and PvP points on the mini
 * map and the big map. Data layer messages arrive in OnMessage, whose handlers update stored state
 * and signs, while Update moves the player's own signs frame by frame. World positions are
 * projected onto a map picture, in general with playerMap_ for the mini map and shownMap_ for the
 * big one. Lists pair a mini and a big sign under one key; the signs live in the map controls, so
 * a removed sign's pointer must be nulled here. On a map change the signs go before the picture
 * does.
 */
#include "GuiInterfaces/maps/MapManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "GuiInterfaces/maps/DlgBigMap.h"
#include "GuiInterfaces/maps/DlgMiniMap.h"
#include "GuiInterfaces/maps/HUDMap.h"
#include "GuiInterfaces/maps/MapSign.h"
#include "GuiInterfaces/npc/MissionTrackGuiProxy.h"
#include "GuiInterfaces/screens/DlgMiddlePromptState.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CMiscSpec.h"
#include "datalayer/CMissionManage.h"
#include "datalayer/CPVPContestDAO.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSystemInfoSpec.h"
#include "datalayer/CTeamManage.h"
#include "datalayer/CWorldInfoSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/MapRegion.h"
#include "datalayer/MissionTemplate.h"
#include "datalayer/NpcTemplate.h"
#include "datalayer/PlayerMissionRecord.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/WorldObjectRecord.h"
#include "engine/ILTCommon.h"
#include "engine/LTMessage.h"
#include "game/common/LocalPlayer.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTextBuilder.h"
#include "game/richtext/RichTooltip.h"
#include "game/common/PooledObjectFactory.h"
#include "game/hints/HintText.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "scene/CAStarTools.h"
#include "scene/HeightMapCache.h"
#include "scene/NpcMapForPlayer.h"
#include "scene/PickStandPoint.h"
#include "scene/PlayerMgr.h"
#include "shell/ConsoleVariables.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"

namespace {

// Ids handled in OnMessage, together with kMsgPlayerLogout and kMsgNetLag, which are declared
// elsewhere. An id added here needs an entry in kSubscriptions as well, or this class does not
// subscribe to it.
enum : std::uint32_t {
    kMsgAccountLogin = 1,
    kMsgAccountLogout = 2,
    kMsgReturnToCharSel = 27,
    kMsgReturnToLogin = 28,
    kMsgCharStatus = 177,
    kMsgAcceptableQuests = 228,
    kMsgAddQuest = 229,
    kMsgUpdateQuest = 230,
    kMsgQuestRemove = 232,
    kMsgSpousePos = 257,
    kMsgMapId = 370,
    kMsgTeamUpdate = 371,
    kMsgTeamRemove = 372,
    kMsgTeamClear = 373,
    kMsgNpcQuestUpdate = 374,
    kMsgNpcQuestRemove = 375,
    kMsgPvpPoints = 376,
    kMsgAutoPath = 377,
    kMsgAreaPvp = 482,
    kMsgSpouseGone = 849,
};

// RegisterMessages subscribes from this list and the destructor unsubscribes from it, so the two
// sides match as long as both keep using it.
constexpr std::uint32_t kSubscriptions[] = {
    kMsgAccountLogin,     kMsgAccountLogout,  kMsgPlayerLogout, kMsgMapId,      kMsgReturnToCharSel, kMsgReturnToLogin,
    kMsgNetLag,           kMsgAreaPvp,        kMsgAutoPath,     kMsgTeamUpdate, kMsgTeamRemove,      kMsgTeamClear,
    kMsgNpcQuestUpdate,   kMsgNpcQuestRemove, kMsgPvpPoints,    kMsgCharStatus, kMsgSpousePos,       kMsgSpouseGone,
    kMsgAcceptableQuests, kMsgAddQuest,       kMsgUpdateQuest,  kMsgQuestRemove};

constexpr int kOwnIdAttr = 89;
constexpr std::uint32_t kTipTitleColour = 0xFFB7A979u;
constexpr int kRichFont = 10000;

// v + 0.5 truncated toward zero; a value beyond the int range (or not a number) from the server's
// positions is held at the range instead of overflowing.
int RoundSafe(double v) {
    // Adding 0.5 and truncating turns 2.5 into 3, but -2.7 into -2. The range and NaN tests come
    // before the cast because converting a double that does not fit an int is undefined behaviour.
    v += 0.5;
    if (std::isnan(v)) return 0;
    if (v >= 1.0e9) return 1000000000;
    if (v <= -1.0e9) return -1000000000;
    return static_cast<int>(v);
}

// The message carries the raw 32 bits of a float, and memcpy reinterprets them without breaking
// the aliasing rules. NaN and infinity can come out of this; RoundSafe deals with them when the
// position is projected.
float TakeFloat(engine::MessageReader* r) {
    const std::uint32_t bits = r->TakeBits(32);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// The key's text with the display coordinates of a world point of the map, then the other arguments.
template <typename... Args>
std::wstring PointTip(const char* key, const engine::LTVector& point, const MapTemplate& map, const Args&... args) {
    int x = 0, z = 0;
    MapManager::WorldToDisplayCoords(x, z, point, map);
    return hints::FormatKeyW(key, x, z, args...);
}

// Null also stands for missing template data, so callers need one check for both cases.
const MapTemplate* FindMap(std::int32_t id) {
    return g_pDataTemplate ? g_pDataTemplate->GetMapTemplate(id) : nullptr;
}

} // namespace

// Scales a world position to picture pixels without limiting it to the picture, so a point off the
// map gives coordinates outside it. On false, out is left untouched. The negated comparisons also
// reject a NaN size.
bool MapManager_WorldToMap(const engine::LTVector& world, const HUD_SIZE& picture, const MapTemplate& map,
                           HUD_POSITION& out) {
    // A map without a size places nothing.
    if (!(map.width > 0.0f) || !(map.depth > 0.0f)) return false;
    const float w = static_cast<float>(picture.width);
    const float h = static_cast<float>(picture.height);
    out.x = RoundSafe(w / map.width * world.x);
    // Picture y grows downward while world z grows upward, hence the subtraction. With a 512 pixel
    // picture and a 1000 unit map, z = 250 is 128 pixels from the bottom, so y = 512 - 128 = 384.
    out.y = picture.height - RoundSafe(world.z / map.depth * h);
    return true;
}

// The inverse of MapManager_WorldToMap: on a 512 pixel picture of a 1000 unit map, point (128,
// 384) gives x = 250 and z = 250. A picture without a size is refused, as it would be divided by.
bool MapManager_MapToWorld(const HUD_POSITION& point, const HUD_SIZE& picture, const MapTemplate& map,
                           engine::LTVector& out) {
    if (picture.width <= 0 || picture.height <= 0) return false;
    out.x = static_cast<float>(point.x) * map.width / static_cast<float>(picture.width);
    out.z = static_cast<float>(picture.height - point.y) * map.depth / static_cast<float>(picture.height);
    // The height is looked up at the ground point just computed, so x and z have to be set first.
    out.y = HeightMap_Instance().GetHeightAt(out.x, out.z);
    return true;
}

MapManager& MapManager::Instance() {
    static MapManager manager;
    return manager;
}

// Construction only installs this object for AutoPathMapAccess. Message subscriptions wait for
// RegisterMessages, because the screen it looks for may not exist yet.
MapManager::MapManager() {
    AutoPathMapAccess::Install(this);
}

// The access is cleared only if it still points here, so another object installed in the meantime
// keeps its place. Handlers are unsubscribed only if RegisterMessages got as far as subscribing
// them.
MapManager::~MapManager() {
    if (AutoPathMapAccess::Installed() == this) AutoPathMapAccess::Install(nullptr);
    if (registered_) for (std::uint32_t id : kSubscriptions) DataLayer_Instance().Unsubscribe(id, this);
}

bool MapManager::IsInstanceCode(std::int32_t code) {
    return code % 1000000 > 1000;
}

// For an instance the template id stands in the thousands of the remainder: 3012345 leaves 12345
// and gives 12. For a plain code the remainder is the id itself, so 3000012 gives 12 too.
std::int32_t MapManager::TemplateOfCode(std::int32_t code) {
    const std::int32_t rest = code % 1000000;
    return rest > 1000 ? rest / 1000 : rest;
}

// A plain p is placed behind c millions: p = 12 and c = 3 give 3000012. A p with an instance
// remainder comes back unchanged. The arithmetic is unsigned because a large c wraps, which would
// be undefined in signed integers.
std::int32_t MapManager::LeaveCode(std::int32_t p, std::int32_t c) {
    if (p % 1000000 <= 1000) {
        const std::uint32_t value = static_cast<std::uint32_t>(c) * 1000000u + static_cast<std::uint32_t>(p % 1000000);
        return static_cast<std::int32_t>(value);
    }
    return p;
}

// Both axes are divided by the longer side, so one display unit covers the same distance in x and
// z and the longer side spans 0 to 1000. On a 2000 by 1000 map the point (500, 500) shows as 250,
// 250. A map without a size gives 0, 0.
void MapManager::WorldToDisplayCoords(int& x, int& z, const engine::LTVector& point, const MapTemplate& map) {
    const float m = map.width > map.depth ? map.width : map.depth;
    x = z = 0;
    if (!(m > 0.0f)) return;
    const float inverse = 1.0f / m;
    x = RoundSafe(inverse * point.x * 1000.0f);
    z = RoundSafe(inverse * point.z * 1000.0f);
}

// The heading is the angle of the forward axis from world +x in the ground plane, in whole
// degrees. Forward along +z gives 90 and along -z gives 270. The result can be 360 as well as 0,
// so users of it must take it modulo 360.
int MapManager::HeadingOf(const engine::LTRotation& rotation) {
    engine::LTVector up, right, forward;
    if (g_pLTCommon) {
        g_pLTCommon->RotationAxes(rotation, up, right, forward);
    } else {
        forward = engine::LTVector{1, 0, 0};
        right = engine::LTVector{0, 0, -1};
    }
    float fx = forward.x, fz = forward.z;
    const float length = std::sqrt(fx * fx + fz * fz);
    // Looking straight up or down leaves no ground direction to normalise; such a rotation is
    // treated as facing +x instead of dividing by zero.
    if (length > 0.0f) {
        fx /= length;
    } else {
        fx = 1.0f;
    }
    // Rounding in the division can push the value slightly beyond 1, where acos would return NaN.
    fx = std::max(-1.0f, std::min(1.0f, fx));
    const int angle = static_cast<int>(std::acos(fx) * 57.29579f);
    // acos covers only 0 to 180 degrees, so the sign of right.x tells the two half circles apart:
    // an angle of 90 becomes 360 - 90 = 270 when right points to negative x.
    return right.x < 0.0f ? 360 - angle : angle;
}

// States 1 to 5 map to one bit each, so state 3 gives 1024. Any other state gives 0, which
// DrawNpcQuestSign takes as "no sign".
std::int32_t MapManager::QuestSignType(std::int32_t state) {
    static const std::int32_t kTypes[] = {256, 512, 1024, 2048, 4096};
    return state >= 1 && state <= 5 ? kTypes[state - 1] : 0;
}

// The picture of a point by kind (row) and state (column): kind 1 in state 3 gives 2118. Kind 0,
// state 0 and values outside the table give -1, and the range test must stay ahead of the lookup
// because both numbers come from contest data.
int MapManager::PvpPointPicture(std::int32_t kind, std::int32_t state) {
    static const int kTable[3][5] = {
        {-1, -1, -1, -1, -1}, {-1, 2114, 2115, 2118, 2119}, {-1, 2146, 2147, 2150, 2151}};
    if (kind < 0 || kind >= 3 || state < 0 || state >= 5) return -1;
    return kTable[kind][state];
}

// The result is true even when nothing was subscribed, because screen 2 is not there yet; the call
// then has to be repeated later. Once registered_ is set, further calls do nothing, which keeps a
// message from being handled twice.
bool MapManager::RegisterMessages() {
    if (registered_ || !CHUDInput_Instance().FindScreen(2)) return true;
    DataLayer& bus = DataLayer_Instance();
    for (std::uint32_t id : kSubscriptions) bus.Subscribe(id, NewDataLayerMessageHandler(this, &MapManager::OnMessage));
    registered_ = true;
    return true;
}

// Instance codes pass whatever their line is. A plain code must carry the player's line in its
// millions, and without a player record it fails.
bool MapManager::OnPlayerLine(std::int32_t code) const {
    const PlayerRecord* player = LocalPlayer();
    return IsInstanceCode(code) || (player && code / 1000000 == player->Attr(PlayerRecord::kServerLine));
}

bool MapManager::OnMap(std::int32_t code, const MapTemplate& map) const {
    const PlayerRecord* player = LocalPlayer();
    if (!player) return false;
    if (IsInstanceCode(code)) return code == player->Attr(PlayerRecord::kMapCode);
    return code / 1000000 == player->Attr(PlayerRecord::kServerLine) && code % 1000000 == map.id;
}

// The size comes from the first item of the picture style. Points projected with it fit that
// picture only, so it has to be read again after the picture is swapped.
HUD_SIZE MapManager::MiniPictureSize() const {
    if (!miniPicture_) return HUD_SIZE();
    return HUD_SIZE(miniPicture_->items[0][0].width, miniPicture_->items[0][0].height);
}

HUD_SIZE MapManager::BigPictureSize() const {
    if (!bigPicture_) return HUD_SIZE();
    return HUD_SIZE(bigPicture_->items[0][0].width, bigPicture_->items[0][0].height);
}

// --- sign work on one map ---

bool MapManager::HasDialog(bool big) {
    return big ? g_pDlgBigMap != nullptr : g_pDlgMiniMap != nullptr;
}

// Null while the dialog does not exist. The helpers below rely on this to turn calls for an absent
// map into no-ops.
HUDMap* MapManager::MapOf(bool big) {
    if (big) return g_pDlgBigMap ? g_pDlgBigMap->GetMap() : nullptr;
    return g_pDlgMiniMap ? g_pDlgMiniMap->GetMap() : nullptr;
}

MapSign* MapManager::AddSign(bool big, const HUD_POSITION& point, std::int32_t type) {
    // Through the dialog: the mini map gives some signs an edge arrow.
    if (big) return g_pDlgBigMap ? g_pDlgBigMap->AddSign(point, type) : nullptr;
    return g_pDlgMiniMap ? g_pDlgMiniMap->AddSign(point, type) : nullptr;
}

// The pointer is taken by reference and nulled even if the control has gone, so the slot cannot
// keep a removed sign. A second call on the same slot does nothing.
void MapManager::RemoveSign(bool big, MapSign*& sign) {
    if (!sign) return;
    if (HUDMap* map = MapOf(big)) map->RemoveSign(sign);
    sign = nullptr;
}

void MapManager::MoveSign(bool big, MapSign* sign, const HUD_POSITION& point) {
    if (HUDMap* map = MapOf(big)) map->MoveSign(sign, point);
}

void MapManager::SetSignTip(bool big, MapSign* sign, const std::wstring& tip) {
    if (HUDMap* map = MapOf(big)) map->SetSignTip(sign, tip);
}

void MapManager::SetSignTooltip(bool big, MapSign* sign, CHUDTipItem* tip) {
    if (HUDMap* map = MapOf(big)) map->SetSignTooltip(sign, tip);
}

void MapManager::SetSignLabel(bool big, MapSign* sign, const std::wstring& text) {
    if (HUDMap* map = MapOf(big)) map->SetSignLabel(sign, text);
}

void MapManager::SetSignIcon(bool big, MapSign* sign, int id) {
    if (HUDMap* map = MapOf(big)) map->SetSignIcon(sign, id);
}

// A sign that exists is only moved: the type argument counts on creation alone. Where the type may
// change, the sign has to be removed and added anew, as DrawQuestSign does. The result is null if
// the sign could not be added.
MapSign* MapManager::AddOrMove(bool big, MapSign*& sign, const HUD_POSITION& point, std::int32_t type) {
    if (sign)
        MoveSign(big, sign, point);
    else
        sign = AddSign(big, point, type);
    return sign;
}

// Finds the entry for a key or appends an empty one. The reference points into the vector, so
// another Pair call on the same list may invalidate it by growing the list.
MapManager::SignPair& MapManager::Pair(std::vector<SignPair>& list, std::int64_t key) {
    for (SignPair& pair : list)
        if (pair.key == key) return pair;
    list.push_back(SignPair{key, nullptr, nullptr});
    return list.back();
}

// Takes the signs off one map but keeps the list entries, because their other half may still stand
// on the other map. The target, transport and hang-up marks exist on the big map only.
void MapManager::RemoveAllSigns(bool big) {
    RemoveSign(big, big ? bigSelf_ : miniSelf_);
    RemoveSign(big, big ? bigSpouse_ : miniSpouse_);
    for (auto* list : {&team_, &npcQuestSigns_, &acceptableSigns_, &missionSigns_, &pvpSigns_})
        for (SignPair& pair : *list) RemoveSign(big, big ? pair.big : pair.mini);
    for (RegionSigns& region : regions_) RemoveSign(big, big ? region.big : region.mini);
    if (big) {
        RemoveSign(true, targetMark_);
        RemoveSign(true, transportMark_);
        RemoveSign(true, hangUpMark_);
    }
}

// Drops the pointers without calling the control, unlike RemoveAllSigns. That fits a control whose
// signs are already gone; with signs still standing, nothing here could move or remove them
// afterwards.
void MapManager::ForgetSigns(bool big) {
    if (big) {
        bigSelf_ = bigSpouse_ = targetMark_ = transportMark_ = hangUpMark_ = nullptr;
    } else {
        miniSelf_ = miniSpouse_ = nullptr;
    }
    for (auto* list : {&team_, &npcQuestSigns_, &acceptableSigns_, &missionSigns_, &pvpSigns_})
        for (SignPair& pair : *list) (big ? pair.big : pair.mini) = nullptr;
    for (RegionSigns& region : regions_) (big ? region.big : region.mini) = nullptr;
}

// Signs are removed before the lists are cleared, since the lists hold the only pointers by which
// this class can remove them. Setting currentCode_ to 0 lets the next SetMap through even if it
// brings the same code as before.
void MapManager::Reset() {
    RemoveAllSigns(true);
    RemoveAllSigns(false);
    CHUDRes& res = CHUDRes_Instance();
    if (bigPicture_) res.ReleaseDynamicBG(bigPicture_);
    if (miniPicture_) res.ReleaseDynamicBG(miniPicture_);
    bigPicture_ = miniPicture_ = nullptr;
    regions_.clear();
    npcQuestStates_.clear();
    acceptable_.clear();
    team_.clear();
    npcQuestSigns_.clear();
    acceptableSigns_.clear();
    missionSigns_.clear();
    pvpSigns_.clear();
    shownMap_ = playerMap_ = MapTemplate();
    currentCode_ = 0;
    pathActive_ = false;
    lastPoint_ = HUD_POSITION();
    lastHeading_ = 0;
}

// --- map changes and refreshes ---

void MapManager::SetMap(const MapTemplate* map, std::int32_t code) {
    // A repeated code ends here, so a resent map message does not rebuild the signs or reload the
    // picture.
    if (code == currentCode_) return;
    currentCode_ = code;
    // A path map that fails to load is only reported; the switch to the new map goes on.
    if (IsRenderAStarEnabled() && !CAStarTools_Instance().LoadMap(map))
        CHUDManager_Instance().DebugPrintf("CAStarTools.SetMap Failed");
    if (map && IsShowHeightMapEnabled()) HeightMap_Instance().SetCurrentMap(map->id);
    // playerMap_ is a copy, so it does not depend on the caller's template. Moving between two
    // instances of one template changes the code but not the id, and the copy is then kept.
    if (map && playerMap_.id != map->id) playerMap_ = *map;
    if (!g_pDlgMiniMap) return;
    // The old signs stand on points of the old picture, so they go before it is replaced. The NPC
    // quest states are dropped with them, because DrawNpcQuestSign projects whatever is stored
    // onto the current playerMap_.
    RemoveAllSigns(false);
    npcQuestStates_.clear();
    g_pDlgMiniMap->SetMapName(hints::Wide(playerMap_.displayName));
    CHUDRes& res = CHUDRes_Instance();
    if (miniPicture_) res.ReleaseDynamicBG(miniPicture_);
    miniPicture_ = res.AcquireDynamicBG(playerMap_.pictureId);
    // Used when the map's own picture cannot be acquired. If this fails as well, miniPicture_
    // stays null and MiniPictureSize falls back to a default size.
    if (!miniPicture_) miniPicture_ = res.AcquireDynamicBG(kFallbackPicture);
    g_pDlgMiniMap->SetMapPicture(miniPicture_);
    // Comes after the picture is set, because the sign positions are scaled by its size.
    RefreshMiniMapSigns();
}

// Projects with playerMap_ for both maps, so a call for the big map makes sense only while that
// one shows the player's map; RefreshBigMapSigns tests this first.
void MapManager::CreateSelfSigns(bool big) {
    engine::LTVector position;
    engine::LTRotation rotation;
    PlayerMgr_Instance().GetPosition(position);
    PlayerMgr_Instance().GetRotation(rotation);
    HUD_POSITION point;
    if (!MapManager_WorldToMap(position, big ? BigPictureSize() : MiniPictureSize(), playerMap_, point)) return;
    MapSign*& self = big ? bigSelf_ : miniSelf_;
    AddOrMove(big, self, point, kSignSelf);
    // Update turns the arrow only when the heading changes, so a sign made here needs its heading
    // at once or it would point the wrong way until the player turns.
    if (HUDMap* map = MapOf(big)) map->SetSelfArrowFrame(self, HeadingOf(rotation));
}

void MapManager::RefreshMiniMapSigns() {
    if (!g_pDlgMiniMap) return;
    const HUD_SIZE size = MiniPictureSize();
    CreateSelfSigns(false);
    RefreshSpouseSign(false, true, playerMap_, size);
    RefreshTeamSigns(false, true, playerMap_, size);
    RefreshNpcQuestSigns(false, true, playerMap_, size);
    DrawAcceptableQuests(true);
    DrawMissions(true);
    RefreshFuncNpcSigns(false, true, playerMap_, size);
    DrawPvpPoints(false, true);
}

// shownMap_ is stored even without a dialog. With one, the order matters: old signs off, old
// picture released, new one acquired and set, then signs drawn to the new size. If neither the
// map's picture nor the fallback can be acquired, the method stops with the signs removed.
void MapManager::ShowMapOnBigMap(const MapTemplate& map) {
    shownMap_ = map;
    if (!g_pDlgBigMap) return;
    RemoveAllSigns(true);
    g_pDlgBigMap->ForwardSetCaption(hints::Wide(shownMap_.displayName));
    CHUDRes& res = CHUDRes_Instance();
    if (bigPicture_) res.ReleaseDynamicBG(bigPicture_);
    bigPicture_ = res.AcquireDynamicBG(shownMap_.pictureId);
    if (!bigPicture_) bigPicture_ = res.AcquireDynamicBG(kFallbackPicture);
    if (!bigPicture_) return;
    g_pDlgBigMap->SetMapPicture(bigPicture_);
    RefreshBigMapSigns();
}

void MapManager::RefreshBigMapSigns() {
    if (!g_pDlgBigMap) return;
    const HUD_SIZE size = BigPictureSize();
    // The player's own sign and the auto-path are projected with playerMap_, so on any other map
    // the path line is cleared instead of drawn.
    if (ShownIsPlayerMap()) {
        CreateSelfSigns(true);
        UpdateAutoPathLine(true, false);
    } else {
        g_pDlgBigMap->ClearPath();
    }
    RefreshSpouseSign(true, false, shownMap_, size);
    RefreshTeamSigns(true, false, shownMap_, size);
    g_pDlgBigMap->SetSignSprite(bigSelf_, kMapSignSprite, 1);
    const PlayerRecord* player = LocalPlayer();
    if (g_pTeamManage)
        for (const TeamMemberRecord* member : g_pTeamManage->GetMemberList()) {
            // Plays the party sprite once on teammates' signs, after RefreshTeamSigns has created
            // them. The player is left out, and the line and map tests match those used when the
            // signs were placed.
            if (!member || (player && member->id == player->CharacterId())) continue;
            const auto code = static_cast<std::int32_t>(member->mapCode);
            if (!OnPlayerLine(code) || !OnMap(code, shownMap_)) continue;
            for (SignPair& pair : team_)
                if (pair.key == member->id) g_pDlgBigMap->SetSignSprite(pair.big, kPartySprite, 1);
        }
    // NPC quest states are kept for the player's current map alone, so there is nothing to draw
    // from them on another map.
    if (ShownIsPlayerMap()) RefreshNpcQuestSigns(true, false, shownMap_, size);
    DrawAcceptableQuests(false);
    DrawMissions(false);
    RefreshFuncNpcSigns(true, false, shownMap_, size);
    DrawPvpPoints(true, false);
}

// Screen 3 is the one ShowBigMap activates for the big map; screen 2 is the one it goes back to.
bool MapManager::IsBigMapScreenActive() const {
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    return screen && screen->GetScreenId() == 3;
}

// Showing without a map falls back to the player's own. Hiding removes just the target mark; other
// signs stay on the hidden map until the next showing clears them through ShowMapOnBigMap. The
// result is 0 in all cases.
int MapManager::ShowBigMap(bool show, const MapTemplate* map) {
    if (!g_pDlgBigMap) return 0;
    CHUDInput& input = CHUDInput_Instance();
    if (show) {
        input.SetActiveScreen(3);
        if (CHUDDesktop* screen = input.FindScreen(3)) screen->ActivateDialog(g_pDlgBigMap);
        g_pDlgBigMap->Show(1);
        ShowMapOnBigMap(map ? *map : playerMap_);
    } else {
        input.SetActiveScreen(2);
        g_pDlgBigMap->Show(0);
        RemoveSign(true, targetMark_);
    }
    return 0;
}

// --- per frame ---

void MapManager::Update() {
    // An id of 0 means no map has been set yet, or Reset has cleared it.
    if (playerMap_.id == 0 || !g_pDlgMiniMap) return;
    engine::LTVector position;
    engine::LTRotation rotation;
    PlayerMgr_Instance().GetPosition(position);
    PlayerMgr_Instance().GetRotation(rotation);
    HUD_POSITION point;
    if (!MapManager_WorldToMap(position, MiniPictureSize(), playerMap_, point)) return;
    const int heading = HeadingOf(rotation);
    if (!miniSelf_) miniSelf_ = g_pDlgMiniMap->AddSign(point, kSignSelf);
    // Positions are compared as whole picture pixels, so small steps cause no work: with a 512
    // pixel picture of a 1000 unit map, one pixel is about two units. The coordinate text, the
    // centring and the path line are refreshed on the same condition.
    const bool moved = point.x != lastPoint_.x || point.y != lastPoint_.y;
    if (moved) {
        g_pDlgMiniMap->MoveSign(miniSelf_, point);
        int x = 0, z = 0;
        WorldToDisplayCoords(x, z, position, playerMap_);
        g_pDlgMiniMap->SetPositionText(x, z);
        g_pDlgMiniMap->CenterOn(point);
        // The big map's line is shortened too, but only while it shows the map the player is on.
        if (pathActive_) TrimAutoPathLine(ShownIsPlayerMap(), true);
    }
    if (heading != lastHeading_) g_pDlgMiniMap->SetSignArrowFrame(miniSelf_, heading);
    if (ShownIsPlayerMap() && g_pDlgBigMap) {
        HUD_POSITION big;
        // The big map needs its own projection because its picture can have another size. Its sign
        // is moved when the mini map point has changed.
        if (MapManager_WorldToMap(position, BigPictureSize(), playerMap_, big)) {
            if (!bigSelf_)
                bigSelf_ = g_pDlgBigMap->AddSign(big, kSignSelf);
            else if (moved)
                g_pDlgBigMap->MoveSign(bigSelf_, big);
            if (heading != lastHeading_) g_pDlgBigMap->SetSignArrowFrame(bigSelf_, heading);
        }
    }
    // Stored last, since both maps above compare against the previous frame's values.
    lastPoint_ = point;
    lastHeading_ = heading;
}

// --- walking ---

int MapManager::AutoMoveTo(std::int32_t mapId, const engine::LTVector& point, std::uint32_t flag) {
    // The walk is ordered first and following is stopped afterwards, whatever the walk returned.
    // The result passed back is that of the walk.
    PlayerMgr& player = PlayerMgr_Instance();
    const int result = player.AutoMoveTo(static_cast<std::uint32_t>(mapId), point, flag);
    if (player.GetFollowTarget()) player.StopFollow();
    return result;
}

// The point is in pixels of the mini map's picture. The world position is also handed to the
// mission track proxy as the last path point before the walk starts. If the picture has no size,
// the result is 0 and nothing moves.
int MapManager::MoveToMapPoint(const HUD_POSITION& point) {
    engine::LTVector world;
    if (!MapManager_MapToWorld(point, MiniPictureSize(), playerMap_, world)) return 0;
    if (g_pMissionTrackGuiProxy)
        g_pMissionTrackGuiProxy->SetLastPathPoint(g_pWorldInfoSpec ? g_pWorldInfoSpec->GetCurrentMapId() : 0, world.x,
                                                   world.y, world.z);
    return AutoMoveTo(0, world, 0);
}

// The path starts at the player's present position and goes on through the stored waypoints, in
// pixels of the mini map's picture. It is empty when no path is active, when there are no
// waypoints, or when the player's own point is too far off the picture.
std::vector<HUD_POSITION> MapManager::BuildPath() const {
    std::vector<HUD_POSITION> path;
    const WaypointList* list = g_pMiscSpec ? g_pMiscSpec->GetWaypointList() : nullptr;
    if (!pathActive_ || !list || list->count == 0) return path;
    const HUD_SIZE size = MiniPictureSize();
    engine::LTVector position;
    PlayerMgr_Instance().GetPosition(position);
    // Points far off the picture (a server's waypoint at a float's limit) are left out: the line's dots are
    // laid out along its whole length, and no part of it that far out is shown.
    const auto near = [&size](const HUD_POSITION& q) {
        // One picture size of margin is allowed on each side: for a picture 512 wide, x may run
        // from -512 to 1024. A line may thus leave the picture and come back.
        return q.x >= -size.width && q.x <= 2 * size.width && q.y >= -size.height && q.y <= 2 * size.height;
    };
    HUD_POSITION p;
    if (!MapManager_WorldToMap(position, size, playerMap_, p) || !near(p)) return path;
    path.push_back(p);
    for (const WaypointList::Point& w : list->points)
        if (MapManager_WorldToMap(engine::LTVector{w.x, w.y, w.z}, size, playerMap_, p) && near(p)) path.push_back(p);
    return path;
}

// Replaces the whole line. An empty path clears it, in contrast to TrimAutoPathLine, which leaves
// the old line standing.
void MapManager::UpdateAutoPathLine(bool big, bool mini) {
    const std::vector<HUD_POSITION> path = BuildPath();
    if (!path.empty()) {
        if (big && g_pDlgBigMap) g_pDlgBigMap->SetPath(path);
        if (mini && g_pDlgMiniMap) g_pDlgMiniMap->SetPath(path);
        return;
    }
    if (big && g_pDlgBigMap) g_pDlgBigMap->ClearPath();
    if (mini && g_pDlgMiniMap) g_pDlgMiniMap->ClearPath();
}

// Called from Update as the player walks. It passes the path on as progress along the existing
// line rather than as a new line, and an empty path changes nothing.
void MapManager::TrimAutoPathLine(bool big, bool mini) {
    const std::vector<HUD_POSITION> path = BuildPath();
    if (path.empty()) return;
    if (big && g_pDlgBigMap) g_pDlgBigMap->UpdatePathProgress(path);
    if (mini && g_pDlgMiniMap) g_pDlgMiniMap->UpdatePathProgress(path);
}

// Clearing pathActive_ makes BuildPath return nothing and stops Update from trimming, so the line
// does not come back until the next auto-path message.
void MapManager::ClearAutoPath() {
    if (g_pDlgBigMap) g_pDlgBigMap->ClearPath();
    if (g_pDlgMiniMap) g_pDlgMiniMap->ClearPath();
    pathActive_ = false;
    if (g_pDlgMiddlePromptState) g_pDlgMiddlePromptState->SetAutoPath(0);
}

void MapManager::SetSignFilter(std::uint32_t mask) {
    if (g_pDlgBigMap) g_pDlgBigMap->SetSignFilter(mask);
    if (g_pDlgMiniMap) g_pDlgMiniMap->SetSignFilter(mask);
}

// The counterpart of OnAccountLogout, which saves the same two settings: the sign filter through
// the big map and the zoom level through the mini map. The auto-path prompt is reset as well.
void MapManager::OnAccountLogin() {
    if (g_pDlgBigMap) g_pDlgBigMap->LoadSignFilter();
    if (g_pDlgMiniMap) g_pDlgMiniMap->LoadZoomLevel();
    if (g_pDlgMiddlePromptState) g_pDlgMiddlePromptState->SetAutoPath(0);
}

void MapManager::OnAccountLogout() {
    if (g_pDlgBigMap) g_pDlgBigMap->SaveSignFilter();
    if (g_pDlgMiniMap) g_pDlgMiniMap->SaveZoomLevel();
}

// Goes from a big map pixel to the world and from there to display coordinates. On a 512 pixel
// picture of a 1000 by 1000 map, (128, 384) is world (250, 250) and shows as 250, 250. The text
// stays empty if there is no picture size.
void MapManager::FormatCoordinateTip(std::wstring& out, const HUD_POSITION& point) const {
    engine::LTVector world;
    out.clear();
    if (!MapManager_MapToWorld(point, BigPictureSize(), shownMap_, world)) return;
    out = PointTip("IDS_DLG_BIGMAP_FMT_COORDINATE", world, shownMap_);
}

// --- marks ---

void MapManager::MarkTarget(const engine::LTVector& point, const std::wstring& tip) {
    // The old mark goes before the new point is tested, so a target that cannot be projected
    // leaves no mark at all instead of a stale one.
    RemoveSign(true, targetMark_);
    HUD_POSITION p;
    if (!g_pDlgBigMap || !MapManager_WorldToMap(point, BigPictureSize(), shownMap_, p)) return;
    targetMark_ = g_pDlgBigMap->AddSign(p, kSignTarget);
    g_pDlgBigMap->SetSignTip(targetMark_, tip);
    g_pDlgBigMap->SetSignSprite(targetMark_, kMapSignSprite, 1);
}

void MapManager::ShowTransportBee(const engine::LTVector& point, const std::wstring& name) {
    HUD_POSITION p;
    if (!g_pDlgBigMap || !MapManager_WorldToMap(point, BigPictureSize(), shownMap_, p)) return;
    MapSign* sign = g_pDlgBigMap->AddSign(p, kSignTransport);
    g_pDlgBigMap->SetSignSprite(sign, kMapSignSprite, 1);
    g_pDlgBigMap->SetSignTip(sign, hints::FormatKeyW("IDS_DLG_BIGMAP_FMT_TRANSPORT_BEE", name));
    transportMark_ = sign;
}

void MapManager::MarkHangUpPoint(const engine::LTVector& point) {
    HUD_POSITION p;
    if (!g_pDlgBigMap || !MapManager_WorldToMap(point, BigPictureSize(), shownMap_, p)) return;
    MapSign* sign = g_pDlgBigMap->AddSign(p, kSignHangUp);
    g_pDlgBigMap->SetSignSprite(sign, kMapSignSprite, 1);
    g_pDlgBigMap->SetSignTip(sign, hints::FormatKeyW("IDS_DLG_BIGMAP_FMT_HANGUP_MAPTIP", p.x, p.y));
    hangUpMark_ = sign;
}

// --- messages ---

int MapManager::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    // A result of 0 means an unknown id, a missing reader or, in some cases, content that could
    // not be used. A message refused as cut returns 1: it counts as dealt with, though nothing was
    // changed.
    switch (messageId) {
    case kMsgAccountLogin:
        // A login whose account name the data layer could not read keeps the maps as the account left them.
        if (RefuseCutIntake(messageId, "MapManager")) return 1;
        OnAccountLogin();
        return 1;
    case kMsgAccountLogout:
        OnAccountLogout();
        return 1;
    case kMsgPlayerLogout:
        if (g_pDlgMiniMap) g_pDlgMiniMap->SetMapNameStyle(0);
        RemovePvpSigns();
        return 1;
    case kMsgReturnToCharSel:
    case kMsgReturnToLogin:
        // The blank map passes through SetMap like a real one, so the old signs, quest states and
        // picture are replaced in the usual way. Without a template for it, the present map stays.
        if (const MapTemplate* blank = FindMap(kBlankMapId)) SetMap(blank, LeaveCode(playerMap_.id, currentCode_));
        return 1;
    case kMsgMapId: {
        if (!reader) return 0;
        const auto code = static_cast<std::int32_t>(reader->TakeBits(32));
        const MapTemplate* map = FindMap(TemplateOfCode(code));
        // The overrun can only be tested after the read. A cut message or an id without a template
        // leaves the current map alone.
        if (reader->Overrun() || !map) return 0;
        SetMap(map, code);
        return 1;
    }
    case kMsgNetLag: {
        if (!reader) return 0;
        const auto lag = static_cast<std::int32_t>(reader->TakeBits(32));
        const auto time = static_cast<std::int32_t>(reader->TakeBits(32));
        // Tested after both reads, so a message cut in either value is refused whole.
        if (RefuseCutMessage(*reader, messageId, "MapManager")) return 1;
        if (g_pDlgMiniMap) g_pDlgMiniMap->SetNetLag(lag, time);
        return 1;
    }
    case kMsgAreaPvp: {
        if (!reader) return 0;
        const std::uint32_t flag = reader->TakeBits(32);
        if (RefuseCutMessage(*reader, messageId, "MapManager")) return 1;
        if (g_pDlgMiniMap) g_pDlgMiniMap->SetMapNameStyle(static_cast<int>(flag));
        return 1;
    }
    case kMsgAutoPath: {
        if (!reader) return 0;
        const bool active = reader->TakeBits(1) != 0;
        // The waypoints after the bit are the data layer's; the line is drawn from them.
        if (RefuseCutMessage(*reader, messageId, "MapManager") || RefuseCutIntake(messageId, "MapManager")) return 1;
        if (active) {
            // Must be set before the line is drawn, because BuildPath returns an empty path while
            // it is false and the line would be cleared instead.
            pathActive_ = true;
            UpdateAutoPathLine(ShownIsPlayerMap(), true);
            if (g_pDlgMiddlePromptState) g_pDlgMiddlePromptState->SetAutoPath(1);
        } else if (pathActive_) {
            ClearAutoPath();
        }
        return 1;
    }
    case kMsgTeamUpdate:
        return reader ? (OnTeamPlayerUpdate(reader->TakeBits(32)) ? 1 : 0) : 0;
    case kMsgTeamRemove:
        if (reader) OnTeamPlayerRemove(reader->TakeBits64(64));
        return 1;
    case kMsgTeamClear:
        OnTeamPlayersClear();
        return 1;
    case kMsgNpcQuestUpdate:
        return reader && OnNpcQuestStateUpdate(reader) ? 1 : 0;
    case kMsgNpcQuestRemove:
        if (reader) OnNpcQuestStateRemove(reader->TakeBits64(64));
        return 1;
    case kMsgPvpPoints: {
        if (!reader) return 0;
        const auto code = static_cast<std::int32_t>(reader->TakeBits(32));
        // Only the template part of the code is compared, so an instance such as 3012345 redraws
        // the points when the player's map is 12.
        if (TemplateOfCode(code) == playerMap_.id) DrawPvpPoints(true, true);
        return 1;
    }
    case kMsgCharStatus:
        if (reader) OnCharStatus(*reader);
        return 1;
    case kMsgSpousePos:
        OnSpousePosition();
        return 1;
    case kMsgSpouseGone:
        OnSpouseCleared();
        return 1;
    case kMsgAcceptableQuests:
        return reader && OnAcceptableQuestList(reader) ? 1 : 0;
    case kMsgAddQuest:
        if (RefuseCutIntake(messageId, "MapManager")) return 1;
        RedrawMissions();
        return 1;
    case kMsgUpdateQuest:
    case kMsgQuestRemove:
        // The marks are drawn from the data layer's missions: a message it did not take changes none.
        if (RefuseCutIntake(messageId, "MapManager")) return 1;
        RedrawMissions();
        return 1;
    default:
        return 0;
    }
}

// --- spouse ---

void MapManager::OnSpousePosition() {
    const PlayerRecord* player = LocalPlayer();
    // An empty titleText means there is no spouse to show; otherwise the same text serves as the
    // sign's label.
    if (!player || player->titleText.empty()) return;
    const MapMarker* marker = g_pMiscSpec ? g_pMiscSpec->GetMapMarker() : nullptr;
    if (!marker) return;
    const engine::LTVector at{marker->x, marker->y, marker->z};
    const std::wstring name = hints::Wide(player->titleText);
    for (bool big : {false, true}) {
        if (!HasDialog(big)) continue;
        // The two maps may show different places, so each is tested against its own template: the
        // same marker can set the sign on one map and remove it from the other.
        const MapTemplate& map = big ? shownMap_ : playerMap_;
        MapSign*& sign = big ? bigSpouse_ : miniSpouse_;
        HUD_POSITION p;
        if (OnMap(marker->mapCode, map) && MapManager_WorldToMap(at, big ? BigPictureSize() : MiniPictureSize(), map, p)) {
            AddOrMove(big, sign, p, kSignSpouse);
            SetSignLabel(big, sign, name);
        } else {
            RemoveSign(big, sign);
        }
    }
}

// Only places or moves signs and does not remove one that no longer fits. SetMap and
// ShowMapOnBigMap have taken the old signs off before this runs. The label is set on the big map
// alone.
void MapManager::RefreshSpouseSign(bool big, bool mini, const MapTemplate& map, const HUD_SIZE& picture) {
    const PlayerRecord* player = LocalPlayer();
    const MapMarker* marker = g_pMiscSpec ? g_pMiscSpec->GetMapMarker() : nullptr;
    if (!player || player->titleText.empty() || !marker) return;
    HUD_POSITION p;
    if (!OnMap(marker->mapCode, map) ||
        !MapManager_WorldToMap(engine::LTVector{marker->x, marker->y, marker->z}, picture, map, p))
        return;
    if (mini) AddOrMove(false, miniSpouse_, p, kSignSpouse);
    if (big && AddOrMove(true, bigSpouse_, p, kSignSpouse))
        SetSignLabel(true, bigSpouse_, hints::Wide(player->titleText));
}

void MapManager::OnCharStatus(engine::MessageReader& reader) {
    const std::uint64_t id = reader.TakeBits64(64);
    const std::uint32_t kind = reader.TakeBits(32);
    const std::uint32_t bit = reader.TakeBits(1);
    // A missing bit would read 0, as if the spouse went off line.
    if (RefuseCutMessage(reader, kMsgCharStatus, "MapManager")) return;
    const PlayerRecord* player = LocalPlayer();
    if (!player || player->titleText.empty()) return;
    // A set bit changes nothing here; the sign then appears or moves with the next position
    // message or map refresh.
    if (kind == 1 && id == player->AttrU(kOwnIdAttr) && bit == 0) {
        RemoveSign(false, miniSpouse_);
        RemoveSign(true, bigSpouse_);
    }
}

// Acts only once titleText is empty, so the player record must already be updated when this
// message is handled.
void MapManager::OnSpouseCleared() {
    const PlayerRecord* player = LocalPlayer();
    if (!player || !player->titleText.empty()) return;
    RemoveSign(false, miniSpouse_);
    RemoveSign(true, bigSpouse_);
}

// --- team ---

bool MapManager::OnTeamPlayerUpdate(std::uint32_t memberId) {
    // An unknown member counts as handled. The result is false only if the sign on the big map
    // could not be added.
    const TeamMemberRecord* member = g_pTeamManage ? g_pTeamManage->GetMember(memberId) : nullptr;
    if (!member) return true;
    const PlayerRecord* player = LocalPlayer();
    const auto code = static_cast<std::int32_t>(member->mapCode);
    const bool self = player && member->id == player->CharacterId();
    // The player's own entry and members on another line lose their signs, but the pair stays in
    // team_ and is used again when the member returns.
    if (self || !OnPlayerLine(code)) {
        for (SignPair& pair : team_)
            if (pair.key == member->id) {
                RemoveSign(false, pair.mini);
                RemoveSign(true, pair.big);
            }
        return true;
    }
    SignPair& pair = Pair(team_, member->id);
    const engine::LTVector at{member->x, member->y, member->z};
    const std::wstring name = hints::Wide(member->name);
    for (bool big : {false, true}) {
        if (!HasDialog(big)) continue;
        const MapTemplate& map = big ? shownMap_ : playerMap_;
        MapSign*& sign = big ? pair.big : pair.mini;
        HUD_POSITION p;
        if (!OnMap(code, map) || !MapManager_WorldToMap(at, big ? BigPictureSize() : MiniPictureSize(), map, p)) {
            RemoveSign(big, sign);
            continue;
        }
        // The mini map comes first in the loop, and a failure there does not keep the big map from
        // being tried.
        if (!AddOrMove(big, sign, p, kSignTeam)) {
            if (big) return false;
            continue;
        }
        SetSignTip(big, sign, PointTip("IDS_DLG_BIGMAP_FMT_TEAM", at, map, name));
        SetSignLabel(big, sign, name);
    }
    return true;
}

void MapManager::OnTeamPlayerRemove(std::uint64_t memberId) {
    for (auto it = team_.begin(); it != team_.end(); ++it)
        if (static_cast<std::uint64_t>(it->key) == memberId) {
            RemoveSign(false, it->mini);
            RemoveSign(true, it->big);
            // Both signs are removed before the entry goes, as it holds their pointers. Erasing
            // invalidates the iterator, so the loop must end here.
            team_.erase(it);
            return;
        }
}

void MapManager::OnTeamPlayersClear() {
    for (SignPair& pair : team_) {
        RemoveSign(false, pair.mini);
        RemoveSign(true, pair.big);
    }
    team_.clear();
}

// The map and picture must belong together, since one projected point and one tip serve both maps.
// Members who no longer fit are skipped, not cleaned up; that is left to the removal before a
// refresh.
void MapManager::RefreshTeamSigns(bool big, bool mini, const MapTemplate& map, const HUD_SIZE& picture) {
    if (!g_pTeamManage) return;
    const PlayerRecord* player = LocalPlayer();
    for (const TeamMemberRecord* member : g_pTeamManage->GetMemberList()) {
        if (!member || member->offline) continue;
        const auto code = static_cast<std::int32_t>(member->mapCode);
        if (!OnPlayerLine(code) || (player && member->id == player->CharacterId()) || !OnMap(code, map)) continue;
        const engine::LTVector at{member->x, member->y, member->z};
        HUD_POSITION p;
        if (!MapManager_WorldToMap(at, picture, map, p)) continue;
        SignPair& pair = Pair(team_, member->id);
        const std::wstring name = hints::Wide(member->name);
        const std::wstring tip = PointTip("IDS_DLG_BIGMAP_FMT_TEAM", at, map, name);
        for (bool onBig : {false, true}) {
            if ((onBig && !big) || (!onBig && !mini)) continue;
            MapSign*& sign = onBig ? pair.big : pair.mini;
            if (!AddOrMove(onBig, sign, p, kSignTeam)) continue;
            SetSignTip(onBig, sign, tip);
            if (onBig) SetSignLabel(true, sign, name);
        }
    }
}

// --- NPC quest states ---

std::wstring MapManager::QuestTip(std::int32_t type, const engine::LTVector& point, const MapTemplate& map,
                                  const std::string& name) const {
    // The cases are the types QuestSignType gives for states 1 to 5. Any other type yields an
    // empty text, which DrawQuestSign does not set.
    const char* key = nullptr;
    switch (type) {
    case 256: key = "IDS_DLG_BIGMAP_FMT_MISSION_SILVER_ACCEPT"; break;
    case 512: key = "IDS_DLG_BIGMAP_FMT_MISSION_SILVER_COMPLETE"; break;
    case 1024: key = "IDS_DLG_BIGMAP_FMT_MISSION_BLUE"; break;
    case 2048: key = "IDS_DLG_BIGMAP_FMT_MISSION_GOLDEN_ACCEPT"; break;
    case 4096: key = "IDS_DLG_BIGMAP_FMT_MISSION_GOLDEN_COMPLETE"; break;
    default: return std::wstring();
    }
    return PointTip(key, point, map, hints::Wide(name));
}

// The result tells whether the NPC object is known, not whether a sign was drawn. Positions are
// projected with playerMap_ on both maps, so callers test ShownIsPlayerMap before asking for the
// big one.
bool MapManager::DrawNpcQuestSign(bool big, const NpcQuestState& state, bool refresh) {
    const WorldObjectRecord* object = g_pServerObjectMgr ? g_pServerObjectMgr->GetWorldObject(state.objectId) : nullptr;
    if (!object) return false;
    SignPair& pair = Pair(npcQuestSigns_, static_cast<std::int64_t>(state.objectId));
    MapSign*& sign = big ? pair.big : pair.mini;
    // The old sign goes before any decision, so a state that has turned to type 0, or to a type
    // not drawn here, leaves no sign behind.
    RemoveSign(big, sign);
    const engine::LTVector at{state.x, state.y, state.z};
    // A refresh draws all types on the mini map, but on the big map just blue and the two golden
    // ones. A single update draws neither of the silver types on either map; on the mini map they
    // come with the next refresh.
    const bool draw = refresh ? !big || state.type == kSignBlue || state.type == kSignGoldenAccept ||
                                    state.type == kSignGoldenComplete
                              : state.type != kSignSilverAccept && state.type != kSignSilverComplete;
    HUD_POSITION p;
    if (!draw || state.type == 0 || !MapManager_WorldToMap(at, big ? BigPictureSize() : MiniPictureSize(), playerMap_, p))
        return true;
    sign = AddSign(big, p, state.type);
    SetSignTip(big, sign, QuestTip(state.type, at, playerMap_, object->name));
    return true;
}

bool MapManager::OnNpcQuestStateUpdate(engine::MessageReader* reader) {
    NpcQuestState state;
    state.objectId = reader->TakeBits64(64);
    state.type = QuestSignType(static_cast<std::int32_t>(reader->TakeBits(32)));
    state.x = TakeFloat(reader);
    state.y = TakeFloat(reader);
    state.z = TakeFloat(reader);
    // All fields are read before this test, so a cut message changes neither the stored states nor
    // the signs.
    if (reader->Overrun()) return false;
    bool found = false;
    for (NpcQuestState& s : npcQuestStates_)
        if (s.objectId == state.objectId) {
            s = state;
            found = true;
            break;
        }
    if (!found) npcQuestStates_.push_back(state);
    Pair(npcQuestSigns_, static_cast<std::int64_t>(state.objectId));
    // The state is already stored at this point. If the object is not known yet, no sign is drawn
    // now, but a later refresh can still draw it.
    if (!g_pServerObjectMgr || !g_pServerObjectMgr->GetWorldObject(state.objectId)) return false;
    if (g_pDlgMiniMap) DrawNpcQuestSign(false, state, false);
    if (g_pDlgBigMap && ShownIsPlayerMap()) DrawNpcQuestSign(true, state, false);
    return true;
}

// The state has to go along with the signs, or the next refresh would draw the NPC's sign again
// from it.
void MapManager::OnNpcQuestStateRemove(std::uint64_t objectId) {
    for (auto it = npcQuestStates_.begin(); it != npcQuestStates_.end(); ++it)
        if (it->objectId == objectId) {
            npcQuestStates_.erase(it);
            break;
        }
    for (auto it = npcQuestSigns_.begin(); it != npcQuestSigns_.end(); ++it)
        if (static_cast<std::uint64_t>(it->key) == objectId) {
            RemoveSign(false, it->mini);
            RemoveSign(true, it->big);
            npcQuestSigns_.erase(it);
            return;
        }
}

// The map and picture go unused, because DrawNpcQuestSign takes playerMap_ and the picture size
// itself.
void MapManager::RefreshNpcQuestSigns(bool big, bool mini, const MapTemplate&, const HUD_SIZE&) {
    for (const NpcQuestState& state : npcQuestStates_) {
        if (mini && g_pDlgMiniMap) DrawNpcQuestSign(false, state, true);
        if (big && g_pDlgBigMap && ShownIsPlayerMap()) DrawNpcQuestSign(true, state, true);
    }
}

// --- acceptable quests and missions ---

void MapManager::DrawQuestSign(bool big, SignPair& pair, std::int32_t type, const HUD_POSITION& point,
                               const std::wstring& tip) {
    // The sign is removed and added again instead of moved, because its type may have changed and
    // a move would keep the old one.
    MapSign*& sign = big ? pair.big : pair.mini;
    RemoveSign(big, sign);
    sign = AddSign(big, point, type);
    if (!tip.empty()) SetSignTip(big, sign, tip);
}

bool MapManager::OnAcceptableQuestList(engine::MessageReader* reader) {
    const std::uint32_t count = reader->TakeBits(32);
    if (reader->Overrun()) return false;
    // A count beyond what the message holds stops the handler; the old list stays.
    const std::size_t rest = reader->BitSize() - reader->Tell();
    // The product is taken in 64 bits: in 32 bits a count of 0x08000000 times 32 would wrap to 0
    // and pass the test.
    if (static_cast<std::uint64_t>(count) * 32u > rest) return false;
    std::vector<AcceptableQuest> list;
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto id = static_cast<std::int32_t>(reader->TakeBits(32));
        const MissionTemplate* quest = g_pDataTemplate ? g_pDataTemplate->GetMissionTemplate(id) : nullptr;
        // The id has been read by now, so skipping an unknown quest keeps the reader in step for
        // the next one.
        if (!quest) continue;
        const LocationTemplate* giver = g_pDataTemplate->GetLocationTemplate(quest->giverId);
        engine::LTVector at;
        if (!giver || !PickStandPoint(*giver, at)) continue;
        AcceptableQuest entry;
        entry.questId = id;
        // Switch values 2 and 4 give the blue type, all others the golden accept type; QuestTip
        // picks its text by the same numbers.
        entry.type = quest->switchValue == 2 || quest->switchValue == 4 ? 1024 : 2048;
        entry.x = at.x;
        entry.y = at.y;
        entry.z = at.z;
        entry.mapId = GetNpcMapForPlayer(giver);
        list.push_back(entry);
    }
    // The new list was built aside and replaces the old one as a whole. Then the signs of all
    // former entries go, so a quest that has left the list does not keep its sign.
    acceptable_ = std::move(list);
    for (SignPair& pair : acceptableSigns_) {
        RemoveSign(false, pair.mini);
        RemoveSign(true, pair.big);
    }
    DrawAcceptableQuests(true);
    DrawAcceptableQuests(false);
    return true;
}

// The flag means the mini map here, and false means the big map, the reverse of the sign helpers.
// The same holds for DrawMissions.
void MapManager::DrawAcceptableQuests(bool mini) {
    const bool big = !mini;
    if (!HasDialog(big) || !g_pDataTemplate) return;
    const MapTemplate& map = mini ? playerMap_ : shownMap_;
    const HUD_SIZE size = mini ? MiniPictureSize() : BigPictureSize();
    for (const AcceptableQuest& entry : acceptable_) {
        const MissionTemplate* quest = g_pDataTemplate->GetMissionTemplate(entry.questId);
        if (entry.mapId != map.id || !quest) continue;
        const engine::LTVector at{entry.x, entry.y, entry.z};
        HUD_POSITION p;
        if (!MapManager_WorldToMap(at, size, map, p)) continue;
        SignPair& pair = Pair(acceptableSigns_, quest->id);
        DrawQuestSign(big, pair, entry.type, p, QuestTip(entry.type, at, map, quest->name));
    }
}

void MapManager::DrawMissions(bool mini) {
    const bool big = !mini;
    if (!HasDialog(big) || !g_pDataTemplate || !g_pMissionManage) return;
    const MapTemplate& map = mini ? playerMap_ : shownMap_;
    const HUD_SIZE size = mini ? MiniPictureSize() : BigPictureSize();
    for (const PlayerMissionRecord* mission : g_pMissionManage->GetMissionList()) {
        const MissionTemplate* quest = mission ? mission->missionTemplate : nullptr;
        if (!quest) continue;
        const LocationTemplate* place = g_pDataTemplate->GetLocationTemplate(quest->handInId);
        if (!place || GetNpcMapForPlayer(place) != map.id) continue;
        // State 0 gives the silver complete type and state 1 the golden complete type. Any other
        // state gives 0, which takes the mission's signs off both maps.
        const std::int32_t type = mission->state == 0 ? 512 : mission->state == 1 ? 4096 : 0;
        bool existed = false;
        // Looked up before Pair is called, since Pair adds the missing entry and the mission would
        // then seem to have been listed all along.
        for (const SignPair& pair : missionSigns_)
            if (pair.key == quest->id) existed = true;
        SignPair& pair = Pair(missionSigns_, quest->id);
        if (type == 0) {
            RemoveSign(false, pair.mini);
            RemoveSign(true, pair.big);
            continue;
        }
        // A mission in state 0 that already has a pair gets no sign on the big map. Pairs outlive
        // their signs, so having been drawn earlier on the mini map counts too.
        if (existed && type == 512 && big) {
            RemoveSign(true, pair.big);
            continue;
        }
        // One stand point for both the tip and the sign; a place without one gets no sign.
        engine::LTVector at;
        HUD_POSITION p;
        if (!PickStandPoint(*place, at) || !MapManager_WorldToMap(at, size, map, p)) continue;
        DrawQuestSign(big, pair, type, p, QuestTip(type, at, map, place->name));
    }
}

// The big map is redrawn only while its screen is active; opening it draws the missions anyway
// through ShowMapOnBigMap. Signs are removed first because DrawMissions visits current missions
// only and would leave those of dropped ones.
void MapManager::RedrawMissions() {
    if (IsBigMapScreenActive()) {
        for (SignPair& pair : missionSigns_) RemoveSign(true, pair.big);
        DrawMissions(false);
    }
    for (SignPair& pair : missionSigns_) RemoveSign(false, pair.mini);
    DrawMissions(true);
}

// --- function NPCs ---

void MapManager::RefreshFuncNpcSigns(bool big, bool mini, const MapTemplate& map, const HUD_SIZE& picture) {
    if (!g_pDataTemplate) return;
    CHUDRes& res = CHUDRes_Instance();
    std::int32_t cursor = -1;
    // GetMapRegions walks the map's regions by the cursor, and a null result ends the walk.
    while (const MapRegion* region = g_pDataTemplate->GetMapRegions(map.id, cursor)) {
        // Acquired and released at once just to learn whether the picture can be had. A region
        // whose listed picture cannot be acquired gets no sign; one whose picture is not listed
        // goes on.
        if (res.HasDynamicBG(region->pictureId)) {
            const CHUDBGStyle* probe = res.AcquireDynamicBG(region->pictureId);
            if (!probe) continue;
            res.ReleaseDynamicBG(probe);
        }
        const engine::LTVector at{region->x, region->y, region->z};
        HUD_POSITION p;
        if (!MapManager_WorldToMap(at, picture, map, p)) continue;
        std::wstring tip = PointTip("IDS_DLG_BIGMAP_FMT_FUNCNPC", at, map);
        for (int i = 0; i < MapRegion::kTextCount; ++i)
            if (!region->Text(i).empty()) tip += L"\n" + hints::Wide(region->Text(i));
        RegionSigns* entry = nullptr;
        // Regions are matched by address, so the entries hold only as long as the template data
        // stays in place. Reset clears them.
        for (RegionSigns& r : regions_)
            if (r.region == region) entry = &r;
        if (!entry) {
            regions_.push_back(RegionSigns{region, nullptr, nullptr});
            // The address is taken after the push, which may have moved the whole vector, and is
            // used only within this pass of the loop.
            entry = &regions_.back();
        }
        for (bool onBig : {false, true}) {
            // Regions of the type kSignBigOnly are kept off the mini map even when it is being
            // refreshed.
            if ((onBig && !big) || (!onBig && (!mini || region->type == kSignBigOnly))) continue;
            MapSign*& sign = onBig ? entry->big : entry->mini;
            // The type and the icon are set once, on creation, while position and tip are renewed
            // each time.
            if (sign) {
                MoveSign(onBig, sign, p);
            } else {
                sign = AddSign(onBig, p, region->type);
                SetSignIcon(onBig, sign, region->pictureId);
            }
            SetSignTip(onBig, sign, tip);
        }
    }
}

// --- PvP points ---

void MapManager::RemovePvpSigns() {
    // The entries stay in pvpSigns_ with null pointers, and DrawPvpPoints fills them again by
    // point id.
    for (SignPair& pair : pvpSigns_) {
        RemoveSign(false, pair.mini);
        RemoveSign(true, pair.big);
    }
}

void MapManager::DrawPvpPoints(bool big, bool mini) {
    const MapContestInfo* info = g_pPVPContestDao ? g_pPVPContestDao->GetMapContestInfo() : nullptr;
    if (!info) return;
    // Brought to seconds so that it can be subtracted from a point's endTime below.
    const std::int64_t serverSeconds = g_pSystemInfoSpec ? g_pSystemInfoSpec->GetServerTime() / 1000 : 0;
    for (const MapContestPoint& point : info->points) {
        SignPair& pair = Pair(pvpSigns_, point.id);
        const engine::LTVector at{point.x, point.y, point.z};
        HUD_POSITION p;
        if (!MapManager_WorldToMap(at, MiniPictureSize(), playerMap_, p)) continue;

        std::string paragraphs;
        RichTextBuilder builder;
        // Closes the paragraph built so far and appends it to the tip.
        const auto endParagraph = [&builder, &paragraphs] {
            std::string paragraph;
            builder.TakeParagraph(paragraph);
            paragraphs += paragraph;
        };
        builder.AddTextW(PointTip("IDS_DLG_BIGMAP_FMT_POS", at, playerMap_), kTipTitleColour, kRichFont);
        endParagraph();
        CHUDRes& res = CHUDRes_Instance();
        // The guard's paragraph is left out when there is no template for the NPC; the paragraphs
        // after it move up.
        if (const NpcTemplate* guard = g_pDataTemplate ? g_pDataTemplate->GetNpcTemplate(point.guardNpc) : nullptr) {
            builder.AddText(guard->name, res.GetColor(1260), kRichFont);
            endParagraph();
        }
        builder.AddText(point.name, res.GetColor(1261), kRichFont);
        endParagraph();
        // The text key ends in the state number, so state 3 looks up IDS_PVP_POINT_STATE_3. A new
        // state needs a text under such a key.
        const std::string key = "IDS_PVP_POINT_STATE_" + std::to_string(point.state);
        builder.AddTextW(hints::FormatKeyW(key.c_str(), point.state), res.GetColor(1262), kRichFont);
        endParagraph();
        builder.AddText(point.owner, res.GetColor(1263), kRichFont);
        endParagraph();
        // Only a point of kind 1 in state 3 shows a countdown.
        if (point.kind == 1 && point.state == 3) {
            const std::int64_t left = static_cast<std::int64_t>(point.endTime) - serverSeconds;
            // The difference is 64 bits wide and is held within the int range before the cast. An
            // end time already past gives a negative number, which is passed on as it is.
            builder.AddTimer(
                static_cast<int>(std::max<std::int64_t>(std::min<std::int64_t>(left, 0x7FFFFFFF), -0x7FFFFFFF)),
                res.GetColor(1264), hints::KeyTextA("IDSHUD_CONTEST_REMAINTIME"), hints::KeyTextA("IDS_NONE"),
                kRichFont, -1, 2);
            endParagraph();
        }
        RichTooltip* tooltip = PooledObjectFactory_Instance()->NewRichTooltip();
        if (tooltip) {
            // One tooltip is shared by the signs of both maps. This reference keeps it alive
            // through the loop, whether two signs, one or none take it.
            tooltip->AddRef();
            tooltip->Init(200);
            tooltip->SetStyle(res.GetSplitStyle(1005));
            tooltip->SetContent(RichMarkup_Open(1) + paragraphs + RichMarkup_Close(1));
        }
        const int picture = PvpPointPicture(point.kind, point.state);
        const std::int32_t templateId = TemplateOfCode(point.mapCode);
        for (bool onBig : {false, true}) {
            if ((onBig && !big) || (!onBig && !mini) || !HasDialog(onBig)) continue;
            // The point is drawn on a map only if its template matches, so a big map showing
            // another place is left as it is.
            if (templateId != (onBig ? shownMap_.id : playerMap_.id)) continue;
            MapSign*& sign = onBig ? pair.big : pair.mini;
            // The old sign is replaced, not added to, so a redraw after a change of state brings
            // the new picture and tooltip without a second sign on the point.
            RemoveSign(onBig, sign);
            sign = AddSign(onBig, p, kSignPvp);
            SetSignIcon(onBig, sign, picture);
            SetSignTooltip(onBig, sign, tooltip);
        }
        // The signs hold their own references; one no sign took goes back to the pool here.
        if (tooltip) tooltip->Release();
    }
}
