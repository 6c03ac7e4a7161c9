// The channel shortcut bar of the chat input ("DlgChat_ChannelShortCut.xml"): five buttons that open the
// chat input on the normal, family, gang, all and team channels. It shows while the input is collapsed.
#pragma once

#include <cstdint>

#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;

class DlgChat_ChannelShortCut : public CHUDPanel {
public:
    static constexpr int kButtonCount = 5;

    explicit DlgChat_ChannelShortCut(CHUDWindow* parent);

    bool OnLayoutLoaded() override;
    // The flag the button stands for; 0 for a window that is none of the bar's buttons.
    std::uint32_t FlagOf(const CHUDWindow* button) const;
    CHUDButton* GetButton(int index) const { return index >= 0 && index < kButtonCount ? buttons_[index] : nullptr; }

private:
    void OnButton(CHUDEventArgs* args);

    CHUDButton* buttons_[kButtonCount] = {};
};
