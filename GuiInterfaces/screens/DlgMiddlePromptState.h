// The dialog read from "DlgMiddlePromptState.xml" on the world screen: three labels telling which
// automatic states are on (walking an auto-path, auto-fighting, other players hidden). Auto-fight takes
// precedence over auto-path: while both are on only the auto-fight label shows.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

namespace engine {
class MessageReader;
}

class DlgMiddlePromptState : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgMiddlePromptState();
    ~DlgMiddlePromptState() override;
    DlgMiddlePromptState(const DlgMiddlePromptState&) = delete;
    DlgMiddlePromptState& operator=(const DlgMiddlePromptState&) = delete;

    int OnInitDialog() override;
    // The auto-path label is shown exactly while the flag is set and auto-fight is off.
    void SetAutoPath(int flag);
    bool IsAutoPathOn() const { return autoPath_; }
    CHUDWindow* GetAutoPathLabel() const { return autoPathLabel_; }
    // Set: the auto-fight label shows and the auto-path label hides; clear: the auto-fight label hides
    // and the auto-path label returns while auto-path is on.
    void SetAutoFight(int flag);
    bool IsAutoFightOn() const { return autoFight_; }
    CHUDWindow* GetAutoFightLabel() const { return autoFightLabel_; }
    // The hidden-players state: 0 none, 1 models hidden ("IDS_PLAYER_VIS_STATE_HIDE_MODEL"), 2 models and
    // their head labels hidden ("IDS_PLAYER_VIS_STATE_HIDE_MODEL_HUD"); the label shows for a mode not 0.
    void SetHidePlayers(int mode);
    int GetHidePlayers() const { return hidePlayers_; }
    CHUDWindow* GetHidePlayersLabel() const { return hidePlayersLabel_; }
    // Entering the world (INLMSG_S2C_PLAYER_LOGIN) shows the dialog.
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

private:
    CHUDWindow* autoPathLabel_ = nullptr;
    CHUDWindow* autoFightLabel_ = nullptr;
    CHUDWindow* hidePlayersLabel_ = nullptr;
    int hidePlayers_ = 0;
    bool autoPath_ = false;
    bool autoFight_ = false;
};

// Null while the dialog does not exist.
extern DlgMiddlePromptState* g_pDlgMiddlePromptState;
