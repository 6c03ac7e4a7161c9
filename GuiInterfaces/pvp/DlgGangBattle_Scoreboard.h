// The score of the guild battle being fought ("DlgGangBattle_Scoreboard.xml"): both gangs with their
// points and target scores, a title to drag it by and a button to join the battle.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDResizeEventArgs;

namespace engine {
class MessageReader;
}

class DlgGangBattle_Scoreboard : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgScore = 685; // INLMSG_D2C_GUILDBATTLE_SCORE
    static constexpr std::uint32_t kMsgJoin = 692;  // INLMSG_C2D_GUILDBATTLE_JOIN

    // Becomes the module-wide instance.
    DlgGangBattle_Scoreboard();
    ~DlgGangBattle_Scoreboard() override;
    DlgGangBattle_Scoreboard(const DlgGangBattle_Scoreboard&) = delete;
    DlgGangBattle_Scoreboard& operator=(const DlgGangBattle_Scoreboard&) = delete;

    int OnInitDialog() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    // Both labels from the data layer's score and the target scores of battle mode 1.
    void RefreshScores();
    void OnJoin(CHUDEventArgs*);

    struct Controls {
        CHUDButton* m_pBtnTitle = nullptr; // may be missing: the board then stays where it is
        CHUDLabel* m_pLbl[2] = {};
        CHUDButton* m_pBtnJoin = nullptr;
    } m_ui;

private:
    void OnDragStart(CHUDEventArgs*);
    void OnDrag(CHUDResizeEventArgs* args);

    HUD_POSITION dragStart_;
};

// Null while the dialog does not exist.
extern DlgGangBattle_Scoreboard* g_pDlgGangBattle_Scoreboard;
