// The item alteration dialog ("DlgItemAlteration.xml" on the world screen): six pages chosen with a row
// of radio buttons (drill, inlay, upgrade, gem removal, gem making, star-level inheritance). The server
// opens it on a page; every page switch is reported to the server. The bag hands items to the current
// page through the routing operations of GuiInterfaces/items/ItemRequests.h.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDKeyMsg;
class CHUDPanel;
class CHUDRadioButton;
class PanelItemAlterationDrill;
class PanelItemAlterationInlay;
class PanelItemAlterationStoneGetDown;
class PanelItemAlterationStoneMake;
class PanelItemAlterationUpgrade;
class PnlStarLevelInherit;

namespace engine {
class MessageReader;
}

class DlgItemAlteration : public CHUDDialog {
public:
    enum Tab : int {
        kTabNone = 0,
        kTabDrill = 1,
        kTabInlay = 2,
        kTabUpgrade = 3,
        kTabStoneGetDown = 4,
        kTabStoneMake = 5,
        kTabStarInherit = 6,
    };
    static constexpr int kTabCount = 6;
    // The pages' slot places: the pseudo container a page slot carries, by which the bag's drop routing
    // knows the target.
    enum Place : int {
        kPlaceDrillItem = 28,
        kPlaceInlayItem = 29,
        kPlaceInlaySocket = 30,
        kPlaceUpgradeItem = 31,
        kPlaceUpgradeTool = 32,
        kPlaceUpgradeGuarantee = 33,
        kPlaceSplit = 39,
        kPlaceStoneGetDownItem = 43,
        kPlaceStoneGetDownTool = 44,
        kPlaceStoneMakeMaterial = 45,
        kPlaceStoneMakeCharm = 46,
        kPlaceStarInherit = 49,
    };
    static constexpr int kRule = 1010;
    // The GUI-control id of the tab's page (0 for none).
    static std::uint64_t GuiControlId(int tab);

    // Becomes the module-wide instance.
    DlgItemAlteration();
    ~DlgItemAlteration() override;
    DlgItemAlteration(const DlgItemAlteration&) = delete;
    DlgItemAlteration& operator=(const DlgItemAlteration&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;

    // Shows the tab's page (0 hides them all) and, with notify, reports the page shown.
    void SelectTab(int tab, bool notify);
    int GetTab() const { return tab_; }
    bool IsLoaded() const { return loaded_; }

    PanelItemAlterationDrill* GetDrillPage() const { return m_pPanelDrill; }
    PanelItemAlterationInlay* GetInlayPage() const { return m_pPanelInlay; }
    PanelItemAlterationUpgrade* GetUpgradePage() const { return m_pPanelUpgrade; }
    PanelItemAlterationStoneGetDown* GetStoneGetDownPage() const { return m_pPanelTakeOff; }
    PanelItemAlterationStoneMake* GetStoneMakePage() const { return m_pPanelStoneMerge; }
    PnlStarLevelInherit* GetStarInheritPage() const { return m_pPnlStartLevelInherit; }
    CHUDPanel* GetPage(int tab) const;
    CHUDRadioButton* GetRadio(int tab) const;

    int OnGameMessage(std::uint32_t messageId, engine::MessageReader* reader);

private:
    void ShowOnTab(int tab, bool show, bool tick);
    void OnRadio(CHUDEventArgs* args);
    void OnClose(CHUDEventArgs*);
    void OnHelp(CHUDEventArgs*);

    CHUDRadioButton* m_pRadDrill = nullptr;
    CHUDRadioButton* m_pRadInlay = nullptr;
    CHUDRadioButton* m_pRadUpgrade = nullptr;
    CHUDRadioButton* m_pRadTakeOff = nullptr;
    CHUDRadioButton* m_pRadStoneMerge = nullptr;
    CHUDRadioButton* m_pRadStarLevelInherit = nullptr;
    CHUDButton* m_pBtnClose = nullptr;
    CHUDButton* m_pBtnHelp = nullptr;
    PanelItemAlterationDrill* m_pPanelDrill = nullptr;
    PanelItemAlterationInlay* m_pPanelInlay = nullptr;
    PanelItemAlterationUpgrade* m_pPanelUpgrade = nullptr;
    PanelItemAlterationStoneGetDown* m_pPanelTakeOff = nullptr;
    PanelItemAlterationStoneMake* m_pPanelStoneMerge = nullptr;
    PnlStarLevelInherit* m_pPnlStartLevelInherit = nullptr;
    bool loaded_ = false;
    int tab_ = kTabNone;
};

// Null while the dialog does not exist.
extern DlgItemAlteration* g_pDlgItemAlteration;
