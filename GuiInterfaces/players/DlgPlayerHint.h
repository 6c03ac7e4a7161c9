// The hover hint of another player in the world: name (in the colour of the player's PK state), level,
// profession picture, PvP mark and attack value. The shell's picking code hands it the id of the player
// under the cursor on every mouse move.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDFrame;
class CHUDLabel;
class CHUDPicture;

namespace engine {
class MessageReader;
}

class DlgPlayerHint : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgLogout = 4; // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr int kPvpBGStyle = 2100;

    // Becomes the module-wide instance.
    DlgPlayerHint();
    ~DlgPlayerHint() override;
    DlgPlayerHint(const DlgPlayerHint&) = delete;
    DlgPlayerHint& operator=(const DlgPlayerHint&) = delete;

    int OnInitDialog() override;

    // The player under the cursor, 0 for none: the same id changes nothing, another fills the hint and shows
    // it, 0 hides it.
    void SetTarget(std::uint64_t playerId);
    std::uint64_t GetTarget() const { return target_; }

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    struct Controls {
        CHUDPicture* m_pPicProfessionBG = nullptr;
        CHUDPicture* m_pPicProfession = nullptr;
        CHUDLabel* m_pLblLevel = nullptr;
        CHUDFrame* m_pFrm = nullptr;
        CHUDPicture* m_pPicPVP = nullptr;
        CHUDLabel* m_pLblName = nullptr;
        CHUDLabel* m_pLblAttack = nullptr;
    } m_ui;

private:
    void Fill();

    std::uint64_t target_ = 0;
};

// Null while the dialog does not exist.
extern DlgPlayerHint* g_pDlgPlayerHint;
