// The map manager: the map the player is on and the map the big map shows (copies of their templates), the
// conversions between world positions, map pictures and display coordinates, and every sign the big and
// the mini map draw, kept up to date from the server's map messages and once per frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/MapTemplate.h"
#include "engine/LTTypes.h"
#include "hudlib/HUDGeometry.h"
#include "scene/AutoPathMapAccess.h"

class CHUDTipItem;
class HUDMap;
struct CHUDBGStyle;
struct MapRegion;
struct MapSign;
struct PlayerRecord;

namespace engine {
class MessageReader;
}

// A world position as a point of a map picture of the size; false (and no point) for a map without width
// or depth.
bool MapManager_WorldToMap(const engine::LTVector& world, const HUD_SIZE& picture, const MapTemplate& map,
                           HUD_POSITION& out);
// A picture point as a world position (the height from the height map); false for an empty picture.
bool MapManager_MapToWorld(const HUD_POSITION& point, const HUD_SIZE& picture, const MapTemplate& map,
                           engine::LTVector& out);

class MapManager : public AutoPathMapAccess {
public:
    static constexpr std::int32_t kWorldMapId = 998;
    static constexpr std::int32_t kBlankMapId = 999;
    static constexpr int kFallbackPicture = 1000423;
    static constexpr const char* kMapSignSprite = "HUD\\Sprite\\MapSignSpr\\MapSignSprSelf.spr";
    static constexpr const char* kPartySprite = "HUD\\Sprite\\MapSignSpr\\MapSignSprParty.spr";

    // Sign types.
    enum SignType : std::int32_t {
        kSignSelf = 1,
        kSignTeam = 2,
        kSignPvp = 16,
        kSignSilverAccept = 256,
        kSignSilverComplete = 512,
        kSignBlue = 1024,
        kSignGoldenAccept = 2048,
        kSignGoldenComplete = 4096,
        kSignTarget = 8192,
        kSignBigOnly = 0x8000,
        kSignTransport = 0x10000,
        kSignSpouse = 0x40000,
        kSignHangUp = 0x80000,
    };

    static MapManager& Instance();
    MapManager();
    ~MapManager() override;
    MapManager(const MapManager&) = delete;
    MapManager& operator=(const MapManager&) = delete;

    // Map codes: line x 1000000 + template id (at most 1000); a rest above 1000 is a dungeon instance of
    // template rest / 1000.
    static bool IsInstanceCode(std::int32_t code);
    static std::int32_t TemplateOfCode(std::int32_t code);
    // The code for leaving the world from the player map's template id and the current code (wrapping).
    static std::int32_t LeaveCode(std::int32_t playerTemplate, std::int32_t currentCode);
    // A world point as display coordinates 0..1000 of the map (R(v / larger side x 1000)); (0, 0) for a map
    // without a size.
    static void WorldToDisplayCoords(int& x, int& z, const engine::LTVector& point, const MapTemplate& map);
    // The heading of a rotation in whole degrees 0..360.
    static int HeadingOf(const engine::LTRotation& rotation);
    // The sign type of a quest state number 1..5; 0 for the others.
    static std::int32_t QuestSignType(std::int32_t state);
    // The PvP point picture of a kind and a state; -1 outside the table.
    static int PvpPointPicture(std::int32_t kind, std::int32_t state);

    // Once the HUD has started: subscribes when the world screen (2) exists; true either way.
    bool RegisterMessages();
    bool IsRegistered() const { return registered_; }
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    void SetMap(const MapTemplate* map, std::int32_t code);
    std::int32_t CurrentCode() const { return currentCode_; }
    const MapTemplate& GetPlayerMapRecord() const override { return playerMap_; }
    const MapTemplate& GetShownMap() const { return shownMap_; }
    std::int32_t GetShownMapId() const { return shownMap_.id; }
    void Update();
    void OnAccountLogin();
    void OnAccountLogout();

    bool IsBigMapScreenActive() const;
    int ShowBigMap(bool show, const MapTemplate* map);
    void ShowMapOnBigMap(const MapTemplate& map);
    void RefreshMiniMapSigns();
    void RefreshBigMapSigns();

    int AutoMoveTo(std::int32_t mapId, const engine::LTVector& point, std::uint32_t flag) override;
    int MoveToMapPoint(const HUD_POSITION& point);
    void UpdateAutoPathLine(bool big, bool mini);
    void TrimAutoPathLine(bool big, bool mini);
    void ClearAutoPath();
    bool IsPathActive() const { return pathActive_; }
    void SetSignFilter(std::uint32_t mask);
    void FormatCoordinateTip(std::wstring& out, const HUD_POSITION& point) const;

    // Marks on the big map.
    void MarkTarget(const engine::LTVector& point, const std::wstring& tip);
    void ShowTransportBee(const engine::LTVector& point, const std::wstring& name);
    void MarkHangUpPoint(const engine::LTVector& point);
    MapSign* GetTargetMark() const { return targetMark_; }
    MapSign* GetTransportMark() const { return transportMark_; }
    MapSign* GetHangUpMark() const { return hangUpMark_; }

    // Sign sources, for one map or both.
    void RefreshSpouseSign(bool big, bool mini, const MapTemplate& map, const HUD_SIZE& picture);
    void RefreshTeamSigns(bool big, bool mini, const MapTemplate& map, const HUD_SIZE& picture);
    void RefreshNpcQuestSigns(bool big, bool mini, const MapTemplate& map, const HUD_SIZE& picture);
    void DrawAcceptableQuests(bool mini);
    void DrawMissions(bool mini);
    void RefreshFuncNpcSigns(bool big, bool mini, const MapTemplate& map, const HUD_SIZE& picture);
    void DrawPvpPoints(bool big, bool mini);

    struct SignPair {
        std::int64_t key = 0;
        MapSign* mini = nullptr;
        MapSign* big = nullptr;
    };
    struct RegionSigns {
        const MapRegion* region = nullptr;
        MapSign* mini = nullptr;
        MapSign* big = nullptr;
    };
    struct NpcQuestState {
        std::uint64_t objectId = 0;
        std::int32_t type = 0;
        float x = 0, y = 0, z = 0;
    };
    struct AcceptableQuest {
        std::int32_t questId = 0;
        std::int32_t type = 0;
        float x = 0, y = 0, z = 0;
        std::int32_t mapId = 0;
    };
    const std::vector<SignPair>& GetTeamSigns() const { return team_; }
    const std::vector<SignPair>& GetNpcQuestSigns() const { return npcQuestSigns_; }
    const std::vector<SignPair>& GetAcceptableSigns() const { return acceptableSigns_; }
    const std::vector<SignPair>& GetMissionSigns() const { return missionSigns_; }
    const std::vector<SignPair>& GetPvpSigns() const { return pvpSigns_; }
    const std::vector<RegionSigns>& GetRegionSigns() const { return regions_; }
    const std::vector<NpcQuestState>& GetNpcQuestStates() const { return npcQuestStates_; }
    const std::vector<AcceptableQuest>& GetAcceptableQuests() const { return acceptable_; }
    MapSign* GetSelfSign(bool big) const { return big ? bigSelf_ : miniSelf_; }
    MapSign* GetSpouseSign(bool big) const { return big ? bigSpouse_ : miniSpouse_; }
    const CHUDBGStyle* GetMiniPicture() const { return miniPicture_; }
    const CHUDBGStyle* GetBigPicture() const { return bigPicture_; }
    HUD_SIZE MiniPictureSize() const;
    HUD_SIZE BigPictureSize() const;

    // Forgets the signs of one map without removing them: its dialog has gone and took them along.
    void ForgetSigns(bool big);
    // Removes every sign, releases the pictures and forgets both maps: the shell's shut-down, and tests
    // start from it.
    void Reset();

private:
    bool OnPlayerLine(std::int32_t code) const;
    bool OnMap(std::int32_t code, const MapTemplate& map) const;
    bool ShownIsPlayerMap() const { return shownMap_.id == playerMap_.id; }

    // Sign work on one map (big or mini), through its dialog.
    static MapSign* AddSign(bool big, const HUD_POSITION& point, std::int32_t type);
    static void RemoveSign(bool big, MapSign*& sign);
    static void MoveSign(bool big, MapSign* sign, const HUD_POSITION& point);
    static void SetSignTip(bool big, MapSign* sign, const std::wstring& tip);
    static void SetSignTooltip(bool big, MapSign* sign, CHUDTipItem* tip);
    static void SetSignLabel(bool big, MapSign* sign, const std::wstring& text);
    static void SetSignIcon(bool big, MapSign* sign, int id);
    static bool HasDialog(bool big);
    // The map control of the big or the mini map; null without the dialog.
    static HUDMap* MapOf(bool big);
    MapSign* AddOrMove(bool big, MapSign*& sign, const HUD_POSITION& point, std::int32_t type);

    void CreateSelfSigns(bool big);
    void RemoveAllSigns(bool big);
    std::vector<HUD_POSITION> BuildPath() const;
    SignPair& Pair(std::vector<SignPair>& list, std::int64_t key);
    void DrawQuestSign(bool big, SignPair& pair, std::int32_t type, const HUD_POSITION& point,
                       const std::wstring& tip);
    std::wstring QuestTip(std::int32_t type, const engine::LTVector& point, const MapTemplate& map,
                          const std::string& name) const;
    void RedrawMissions();
    void OnSpousePosition();
    void OnCharStatus(engine::MessageReader& reader);
    void OnSpouseCleared();
    bool OnTeamPlayerUpdate(std::uint32_t memberId);
    void OnTeamPlayerRemove(std::uint64_t memberId);
    void OnTeamPlayersClear();
    bool OnNpcQuestStateUpdate(engine::MessageReader* reader);
    void OnNpcQuestStateRemove(std::uint64_t objectId);
    bool OnAcceptableQuestList(engine::MessageReader* reader);
    void RemovePvpSigns();
    bool DrawNpcQuestSign(bool big, const NpcQuestState& state, bool refresh);

    MapTemplate shownMap_;
    MapTemplate playerMap_;
    std::int32_t currentCode_ = 0;
    const CHUDBGStyle* bigPicture_ = nullptr;
    const CHUDBGStyle* miniPicture_ = nullptr;
    bool registered_ = false;
    bool pathActive_ = false;
    std::vector<RegionSigns> regions_;
    std::vector<NpcQuestState> npcQuestStates_;
    std::vector<AcceptableQuest> acceptable_;
    std::vector<SignPair> team_;
    std::vector<SignPair> npcQuestSigns_;
    std::vector<SignPair> acceptableSigns_;
    std::vector<SignPair> missionSigns_;
    std::vector<SignPair> pvpSigns_;
    MapSign* miniSelf_ = nullptr;
    MapSign* bigSelf_ = nullptr;
    MapSign* miniSpouse_ = nullptr;
    MapSign* bigSpouse_ = nullptr;
    MapSign* targetMark_ = nullptr;
    MapSign* transportMark_ = nullptr;
    MapSign* hangUpMark_ = nullptr;
    // The arrow's last point and heading live as long as the process; map changes keep them.
    HUD_POSITION lastPoint_;
    int lastHeading_ = 0;
};
