// An edit box that never shows or copies its text: it draws one asterisk per character, and copy and
// cut do nothing (Ctrl+C and Ctrl+X are ignored; Ctrl+V pastes). Keeping the typed password enciphered
// is the edit box's password mode, which the owning dialog turns on.
#pragma once

#include "hudlib/HUDEditBox.h"

class CHUDPasswordEditBox : public CHUDEditBox {
public:
    static constexpr int kTypeId = 28;

    CHUDPasswordEditBox(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDPasswordEditBox() override;

    void OnKeyDown(CHUDKeyMsg& msg) override;
    void ShowText(const wchar_t* text, int length) override;
    int Copy() override;
    int Cut() override;
};
