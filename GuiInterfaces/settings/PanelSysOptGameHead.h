// The head-label page of the options' game tab ("DlgSystOpt_Game_OverHead.xml"): which head labels and
// HP bars are drawn, read from and written to the game options records.
#pragma once

#include "hudlib/HUDPanel.h"

class CHUDCheckBox;
class CHUDEventArgs;
class GameOptions;

class PanelSysOptGameHead : public CHUDPanel {
public:
    // Becomes the module-wide page.
    explicit PanelSysOptGameHead(CHUDWindow* parent);
    ~PanelSysOptGameHead() override;
    PanelSysOptGameHead(const PanelSysOptGameHead&) = delete;
    PanelSysOptGameHead& operator=(const PanelSysOptGameHead&) = delete;

    bool OnLayoutLoaded() override;

    // The boxes from the record; the HP detail boxes enabled exactly when the HP bars are on.
    void Read(const GameOptions& record);
    // The boxes into the current record.
    void Write();
    // The head-label switches and HP bars from the boxes, then the middle prompt's hidden players.
    void Apply();
    bool IsOtherPlayersChecked() const;
    // The current record shows other players' labels.
    bool StoredOtherPlayers() const;
    // Sets the box and applies the page (nothing written or saved).
    void SetOtherPlayers(bool on);

    struct Controls {
        CHUDCheckBox* m_pChkSelf = nullptr;
        CHUDCheckBox* m_pChkOtherPlayers = nullptr;
        CHUDCheckBox* m_pChkNPC = nullptr;
        CHUDCheckBox* m_pChkDropItem = nullptr;
        CHUDCheckBox* m_pChkHP = nullptr;
        CHUDCheckBox* m_pChkPlayerHP = nullptr;
        CHUDCheckBox* m_pChkNPCHP = nullptr;
    };
    const Controls& GetControls() const { return m_ui; }

private:
    void UpdateHpDetails();
    void OnHpChanged(CHUDEventArgs*);

    Controls m_ui;
};

// Null while the page does not exist.
extern PanelSysOptGameHead* g_pPanelSysOptGameHead;
