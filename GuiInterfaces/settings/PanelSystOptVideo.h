// The video tab of the options dialog ("DlgSystOpt_Video.xml"): the display and effects pages, shown by
// two radio buttons, and the page defaults button.
#pragma once

#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDRadioButton;
class PanelSystOptVideoDisplay;
class PanelSystOptVideoEffect;

class PanelSystOptVideo : public CHUDPanel {
public:
    explicit PanelSystOptVideo(CHUDWindow* parent);
    ~PanelSystOptVideo() override;
    PanelSystOptVideo(const PanelSystOptVideo&) = delete;
    PanelSystOptVideo& operator=(const PanelSystOptVideo&) = delete;

    bool OnLayoutCreate() override;
    bool OnLayoutLoaded() override;
    // Back on the display page.
    void Show(int flag) override;

    // Each page shown exactly when its radio button is checked.
    void SwitchPage();
    // Either page's stored restart-bound values differ from its controls.
    bool NeedsRestart() const;
    // Asks first; on Yes every visible page loads its defaults.
    void RestorePageDefaults();

    PanelSystOptVideoDisplay* GetDisplayPage() const { return display_; }
    PanelSystOptVideoEffect* GetEffectPage() const { return effect_; }
    CHUDRadioButton* GetDisplayRadio() const { return m_pRadDisplay; }
    CHUDRadioButton* GetEffectRadio() const { return m_pRadEffect; }
    CHUDButton* GetDefaultButton() const { return m_pBtnDefault; }

private:
    void OnSwitch(CHUDEventArgs*);
    void OnDefault(CHUDEventArgs*);

    PanelSystOptVideoDisplay* display_ = nullptr;
    PanelSystOptVideoEffect* effect_ = nullptr;
    CHUDRadioButton* m_pRadDisplay = nullptr;
    CHUDRadioButton* m_pRadEffect = nullptr;
    CHUDButton* m_pBtnDefault = nullptr;
};
