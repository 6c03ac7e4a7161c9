// The display page of the options' video tab ("DlgSystOpt_Video_Display.xml"): resolution, colour depth,
// antialiasing and window mode (taken by the next start), and which players' and partners' models are
// drawn. Kept in the system profile under plain keys and, with "Def" before them, as the defaults.
#pragma once

#include "hudlib/HUDPanel.h"

class CHUDCheckBox;
class CHUDComboBox;
class CHUDEventArgs;

class PanelSystOptVideoDisplay : public CHUDPanel {
public:
    // "ShowModel" bits.
    static constexpr int kModelParty = 1;
    static constexpr int kModelGuild = 2;
    static constexpr int kModelOthers = 4;
    static constexpr int kModelAlliance = 8;
    static constexpr int kModelPlayers = 64;

    // Becomes the module-wide page.
    explicit PanelSystOptVideoDisplay(CHUDWindow* parent);
    ~PanelSystOptVideoDisplay() override;
    PanelSystOptVideoDisplay(const PanelSystOptVideoDisplay&) = delete;
    PanelSystOptVideoDisplay& operator=(const PanelSystOptVideoDisplay&) = delete;

    bool OnLayoutLoaded() override;

    // The plain or "Def" keys into the controls; an absent key leaves its control.
    bool Load(bool defaults);
    // The controls into the plain or "Def" keys; the profile is saved.
    bool Save(bool defaults);
    // The model mask and the partners' switch into the data layer; the middle prompt's hidden players.
    void Apply();
    // The stored resolution, depth, antialiasing or window mode differs from the controls (or is absent).
    bool NeedsRestart() const;
    // The mask of the checked and enabled model boxes.
    int AppliedModelMask() const;
    bool IsAnyModelShown() const { return AppliedModelMask() != 0; }
    // The player-models box set as by the player, applied and saved (the hide-players key).
    void SetPlayerModels(bool on);

    CHUDComboBox* GetResolutionBox() const { return m_pCbxDefinition; }
    CHUDComboBox* GetColorBox() const { return m_pCbxColor; }
    CHUDComboBox* GetAntialiasingBox() const { return m_pCbxAntialiasing; }
    CHUDCheckBox* GetPlayerModelsBox() const { return m_pChkPlayerModelsDraw; }
    CHUDCheckBox* GetAllianceBox() const { return m_pChkAlliance; }
    CHUDCheckBox* GetPartyBox() const { return m_pChkAllianceParty; }
    CHUDCheckBox* GetGuildBox() const { return m_pChkAllianceGuild; }
    CHUDCheckBox* GetOthersBox() const { return m_pChkAllianceOthers; }
    CHUDCheckBox* GetPartnerBox() const { return m_pChkPartner; }
    CHUDCheckBox* GetWindowedBox() const { return m_pChkWindowed; }

private:
    int StoredModelMask() const;
    void UpdateEnables();
    void OnPlayerModels(CHUDEventArgs*);
    void OnAlliance(CHUDEventArgs*);

    CHUDComboBox* m_pCbxDefinition = nullptr;
    CHUDComboBox* m_pCbxColor = nullptr;
    CHUDComboBox* m_pCbxAntialiasing = nullptr;
    CHUDCheckBox* m_pChkPlayerModelsDraw = nullptr;
    CHUDCheckBox* m_pChkAlliance = nullptr;
    CHUDCheckBox* m_pChkAllianceParty = nullptr;
    CHUDCheckBox* m_pChkAllianceGuild = nullptr;
    CHUDCheckBox* m_pChkAllianceOthers = nullptr;
    CHUDCheckBox* m_pChkPartner = nullptr;
    CHUDCheckBox* m_pChkWindowed = nullptr;
};

// Null while the page does not exist.
extern PanelSystOptVideoDisplay* g_pPanelSystOptVideoDisplay;
