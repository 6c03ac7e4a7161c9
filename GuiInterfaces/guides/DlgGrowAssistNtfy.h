// The growth assistant's notice ("DlgGrowAssist_MiniBtn.xml" on the world screen): an animated button that
// a level-up with new growth entries shows; its click opens the assistant and hides the notice.
#pragma once

#include "hudlib/HUDDialog.h"

class CHUDButton;

class DlgGrowAssistNtfy : public CHUDDialog {
public:
    static constexpr const char* kSprite = "hud\\Sprite\\ICONSpr\\NewbieOnlineRewardIconSpr.spr";

    DlgGrowAssistNtfy();
    int OnInitDialog() override;

    CHUDButton* GetButton() const { return m_ui.m_pBtn; }

private:
    void OnClick(CHUDEventArgs* args);

    struct Controls {
        CHUDButton* m_pBtn = nullptr;
    } m_ui;
};
