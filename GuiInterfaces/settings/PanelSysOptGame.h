// The game tab of the options dialog ("DlgSystOpt_Game.xml"): the social, head-label and other pages,
// shown by three radio buttons, and the page defaults button.
#pragma once

#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDRadioButton;
class PanelSysOptGameHead;
class PanelSysOptGameOthers;
class PanelSysOptGameSocial;

class PanelSysOptGame : public CHUDPanel {
public:
    explicit PanelSysOptGame(CHUDWindow* parent);
    ~PanelSysOptGame() override;
    PanelSysOptGame(const PanelSysOptGame&) = delete;
    PanelSysOptGame& operator=(const PanelSysOptGame&) = delete;

    bool OnLayoutCreate() override;
    bool OnLayoutLoaded() override;
    // Back on the social page.
    void Show(int flag) override;

    void SwitchPage();
    // Asks first; on Yes the visible pages take the defaults (nothing applied or saved).
    void RestorePageDefaults();

    PanelSysOptGameSocial* GetSocialPage() const { return social_; }
    PanelSysOptGameHead* GetHeadPage() const { return head_; }
    PanelSysOptGameOthers* GetOthersPage() const { return others_; }
    CHUDRadioButton* GetSocialRadio() const { return m_pRadSocial; }
    CHUDRadioButton* GetHeadRadio() const { return m_pRadHead; }
    CHUDRadioButton* GetOtherRadio() const { return m_pRadOther; }
    CHUDButton* GetDefaultButton() const { return m_pBtnDefault; }

private:
    void OnSwitch(CHUDEventArgs*);
    void OnDefault(CHUDEventArgs*);

    PanelSysOptGameSocial* social_ = nullptr;
    PanelSysOptGameHead* head_ = nullptr;
    PanelSysOptGameOthers* others_ = nullptr;
    CHUDRadioButton* m_pRadSocial = nullptr;
    CHUDRadioButton* m_pRadHead = nullptr;
    CHUDRadioButton* m_pRadOther = nullptr;
    CHUDButton* m_pBtnDefault = nullptr;
};
