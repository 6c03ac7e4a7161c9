// The social switches of the options' game tab ("DlgSystOpt_Game_Social.xml"): trade and team
// invitations refused or accepted by themselves, chat and team bubbles.
#pragma once

#include "hudlib/HUDPanel.h"

class CHUDCheckBox;
class CHUDEventArgs;
class GameOptions;

class PanelSysOptGameSocial : public CHUDPanel {
public:
    // Becomes the module-wide page.
    explicit PanelSysOptGameSocial(CHUDWindow* parent);
    ~PanelSysOptGameSocial() override;
    PanelSysOptGameSocial(const PanelSysOptGameSocial&) = delete;
    PanelSysOptGameSocial& operator=(const PanelSysOptGameSocial&) = delete;

    bool OnLayoutLoaded() override;

    // The boxes from the record; the auto-accept box only when the record holds that key.
    void Read(const GameOptions& record);
    // The boxes into the current record.
    void Write();
    void Apply();

    struct Controls {
        CHUDCheckBox* m_pChkRejectTrade = nullptr;
        CHUDCheckBox* m_pChkRejectTeam = nullptr;
        CHUDCheckBox* m_pChkAutoAcceptTeam = nullptr;
        CHUDCheckBox* m_pChkBubble = nullptr;
        CHUDCheckBox* m_pChkTeamBubble = nullptr;
    };
    const Controls& GetControls() const { return m_ui; }

private:
    void OnRejectTeam(CHUDEventArgs*);
    void OnAutoAccept(CHUDEventArgs*);

    Controls m_ui;
};

// Null while the page does not exist.
extern PanelSysOptGameSocial* g_pPanelSysOptGameSocial;
