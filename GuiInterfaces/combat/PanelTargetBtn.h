// The target frame's row of buttons for another player: team, trade, friend, follow, observe and duel,
// each acting on the frame's current target.
#pragma once

#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;

class PanelTargetBtn : public CHUDPanel {
public:
    explicit PanelTargetBtn(CHUDWindow* parent);
    bool OnLayoutLoaded() override;

    // The team, trade, friend and follow buttons by the flag; observing is always possible and the duel
    // button keeps its state.
    void EnableButtons(int flag);
    // What the duel button and the menu's duel item ask: the duel request and the duel's opponent.
    static void RequestDuel(const std::string& name, std::uint64_t targetId);

    struct Controls {
        CHUDButton* m_pBtnMakeTeam = nullptr;
        CHUDButton* m_pBtnTrade = nullptr;
        CHUDButton* m_pBtnFriend = nullptr;
        CHUDButton* m_pBtnFollow = nullptr;
        CHUDButton* m_pBtnWatching = nullptr;
        CHUDButton* m_pBtnPk = nullptr;
    };
    const Controls& GetControls() const { return m_ui; }

private:
    void OnButton(CHUDEventArgs* args);

    Controls m_ui;
};
