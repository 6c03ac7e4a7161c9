// The world map window of the world screen ("DlgMissionMap.xml"): the world map (998) with its page of
// region buttons, or any map with the player's arrow (on the player's own map) and numbered points for the
// conditions and hand-in places of the tracked missions; clicks walk the player there.
#pragma once

#include <cstdint>
#include <vector>

#include "GuiInterfaces/maps/HUDMap.h"
#include "engine/LTTypes.h"
#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDCheckBox;
class CHUDEventArgs;
class CHUDPanel;
class GuiMapPointEvent;

namespace engine {
class MessageReader;
}

class DlgMissionMap : public CHUDDialog {
public:
    static constexpr int kHandInIndex = 6;

    struct MissionPoint {
        std::int32_t missionId = 0;
        int index = 0;
        CHUDCheckBox* widget = nullptr;
        HUD_POSITION point; // on the map picture: the widget is drawn centred on it, a click walks to it
    };

    // Becomes the module-wide instance and subscribes.
    DlgMissionMap();
    ~DlgMissionMap() override;
    DlgMissionMap(const DlgMissionMap&) = delete;
    DlgMissionMap& operator=(const DlgMissionMap&) = delete;

    int OnInitDialog() override;
    void OnRightButtonUp(CHUDMouseMsg& msg) override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    void Update() override;
    void OnShow() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    void ShowMap(std::int32_t mapId);
    void SetMap(std::int32_t mapId);
    void ShowSelf();
    void GoToMapPoint(const HUD_POSITION& point);
    void AddMissionPoints(std::int32_t missionId, int number);
    void RefreshMissionPoints(std::int32_t missionId);
    void RemoveMissionPoints(std::int32_t missionId);
    void SelectMission(std::int32_t missionId);
    void SetMissionNumber(std::int32_t missionId, int number);

    std::int32_t GetShownMap() const { return shownMap_; }
    HUDMap* GetMap() const { return map_; }
    CHUDPanel* GetWorldPage() const { return worldPage_; }
    const std::vector<MissionPoint>& GetPoints() const { return points_; }
    MapSign* GetSelfSign() const { return self_; }

private:
    void Rebuild();
    void AddHandIn(std::int32_t missionId);
    CHUDCheckBox* MakePoint(std::int32_t missionId, int index, const HUD_POSITION& point, int number);
    int PointStyle(std::int32_t missionId, int index) const;
    void LayOutWorldPage();
    void OnMapClick(GuiMapPointEvent* args);
    void OnClose(CHUDEventArgs*);
    void OnPointClicked(CHUDEventArgs* args);

    HUDMap* map_ = nullptr;
    CHUDPanel* worldPage_ = nullptr;
    CHUDButton* close_ = nullptr;
    const CHUDBGStyle* picture_ = nullptr;
    std::int32_t shownMap_ = 0;
    HUD_POSITION mapPos_;
    int rightMargin_ = 0;
    int bottomMargin_ = 0;
    HUD_SIZE mapBaseSize_;
    int closeOffset_ = 0;
    MapSign* self_ = nullptr;
    engine::LTVector lastPosition_;
    engine::LTRotation lastRotation_;
    std::vector<MissionPoint> points_;
};

// Null while the dialog does not exist.
extern DlgMissionMap* g_pDlgMissionMap;
