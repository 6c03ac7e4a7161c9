// An edit box that holds only decimal digits: other characters are dropped and a text with anything
// but digits is refused.
#pragma once

#include "hudlib/HUDEditBox.h"

class CHUDNumberEditBox : public CHUDEditBox {
public:
    static constexpr int kTypeId = 25;

    CHUDNumberEditBox(CHUDWindow* parent, int id, const HUD_RECT& rect);
    ~CHUDNumberEditBox() override;

    void OnChar(CHUDKeyMsg& msg) override;
    // 0, the old text kept, unless every character is a digit.
    int SetText(const CHUDString& text) override;
    using CHUDEditBox::SetText;

    // The value's decimal form through SetText (so a negative value is refused).
    int SetNumber(int value);
    // The text read as a decimal number; 0 when it is none.
    int GetNumber() const;
};
