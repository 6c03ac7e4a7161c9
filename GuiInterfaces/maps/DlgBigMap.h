// The full-screen map of the big-map screen ("DlgBigMap.xml"): one map picture at a time in its map control
// (the player's map, another map or the world map with its panel of region buttons), the coordinates under
// the mouse, a walk to a clicked point of the player's map, and the sign filter panel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GuiInterfaces/maps/HUDMap.h"
#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDPanel;
class GuiMapPointEvent;
class PnlBigMapFlagSetting;

class DlgBigMap : public CHUDDialog {
public:
    static constexpr const char* kFlagKey = "LastBigMapFlag";

    // Becomes the module-wide instance.
    DlgBigMap();
    ~DlgBigMap() override;
    DlgBigMap(const DlgBigMap&) = delete;
    DlgBigMap& operator=(const DlgBigMap&) = delete;

    int OnInitDialog() override;
    void Show(int flag) override;
    void OnRightButtonDown(CHUDMouseMsg& msg) override;
    void OnKeyDown(CHUDKeyMsg& msg) override;

    MapSign* AddSign(const HUD_POSITION& point, std::int32_t type) { return map_ ? map_->AddSign(point, type) : nullptr; }
    void MoveSign(MapSign* sign, const HUD_POSITION& point) { if (map_) map_->MoveSign(sign, point); }
    void SetSignArrowFrame(MapSign* sign, int heading) { if (map_) map_->SetSelfArrowFrame(sign, heading); }
    void SetSignTip(MapSign* sign, const std::wstring& tip) { if (map_) map_->SetSignTip(sign, tip); }
    bool SetSignSprite(MapSign* sign, const std::string& file, int loops) {
        return map_ && map_->SetSignSprite(sign, file, loops);
    }
    void SetSignFilter(std::uint32_t mask) { if (map_) map_->SetSignFilter(mask); }
    void SetPath(const std::vector<HUD_POSITION>& path) { if (map_) map_->SetPath(path); }
    void UpdatePathProgress(const std::vector<HUD_POSITION>& path) { if (map_) map_->UpdatePathProgress(path); }
    void ClearPath() { if (map_) map_->ClearPath(); }
    void ForwardSetCaption(const std::wstring& text) { SetCaption(text); }

    void SetMapPicture(const CHUDBGStyle* picture);
    void LoadSignFilter();
    void SaveSignFilter();
    // Shows the player's map when the world map is shown, else the world map.
    void SwitchMap();

    HUDMap* GetMap() const { return map_; }
    CHUDWindow* GetWorldPanel() const { return m_pPanelWorld; }
    CHUDButton* GetSwitchButton() const { return m_pBtnSwitchMap; }
    CHUDButton* GetCloseButton() const { return m_pBtnClose; }
    CHUDButton* GetHelpButton() const { return m_pBtnHelp; }
    CHUDButton* GetInstructionButton() const { return m_pBtnShowInstruction; }
    PnlBigMapFlagSetting* GetFlagPanel() const { return m_pPnlFlagSetting; }
    const std::wstring& GetMapTipText() const { return mapTip_; }

private:
    void StretchToScreen();
    void FitWorldPanel(const HUD_SIZE& oldSize);
    void OnHelp(CHUDEventArgs*);
    void OnClose(CHUDEventArgs*);
    void OnSwitch(CHUDEventArgs*);
    void OnMapHover(GuiMapPointEvent* args);
    void OnMapClick(GuiMapPointEvent* args);

    CHUDWindow* frame_ = nullptr;
    CHUDButton* m_pBtnHelp = nullptr;
    CHUDWindow* helpBg_ = nullptr;
    CHUDWindow* closeBg_ = nullptr;
    CHUDButton* m_pBtnClose = nullptr;
    HUDMap* map_ = nullptr;
    CHUDButton* m_pBtnSwitchMap = nullptr;
    CHUDButton* m_pBtnShowInstruction = nullptr;
    CHUDWindow* m_pPanelWorld = nullptr;
    CHUDWindow* m_pPanelInstructer = nullptr;
    PnlBigMapFlagSetting* m_pPnlFlagSetting = nullptr;
    std::wstring mapTip_;
};

// Null while the dialog does not exist.
extern DlgBigMap* g_pDlgBigMap;
