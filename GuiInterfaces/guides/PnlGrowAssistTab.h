// One theme row of the growth assistant ("DlgGrowAssist_Theme.xml"): the theme's button, the picture that
// marks the current theme and the "new" marker of a theme with entries the player has just reached.
#pragma once

#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDPicture;

class PnlGrowAssistTab : public CHUDPanel {
public:
    explicit PnlGrowAssistTab(CHUDWindow* parent) : CHUDPanel(parent) {}
    bool OnLayoutLoaded() override;

    CHUDButton* GetOpenButton() const { return m_ui.m_pBtnOpen; }
    CHUDPicture* GetSelectPicture() const { return m_ui.m_pPicSelect; }
    CHUDPicture* GetNewPicture() const { return m_ui.m_pPicNew; }

private:
    struct Controls {
        CHUDButton* m_pBtnOpen = nullptr;
        CHUDPicture* m_pPicSelect = nullptr;
        CHUDPicture* m_pPicNew = nullptr;
    } m_ui;
};
