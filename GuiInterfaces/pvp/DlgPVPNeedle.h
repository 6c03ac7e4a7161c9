// The PvP contest needle ("DlgPVPNeedle.xml" on the world screen): a bar whose needle moves between two
// gangs' sides, a centre band whose width follows the contest's band value, the two gang names with the
// player's gang on the left, an arrow sprite showing which way the needle moved, and a one-shot animation
// when the needle crosses the band's edge. The server drives it alone.
#pragma once

#include <cstdint>

#include "game/pvp/PvpStandInfo.h"
#include "hudlib/HUDDialog.h"

class CHUDFrame;
class CHUDLabel;
class CHUDProgressBar;

namespace engine {
class MessageReader;
}

class DlgPVPNeedle : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgPlayerLogin = 3;  // INLMSG_S2C_PLAYER_LOGIN
    static constexpr std::uint32_t kMsgPlayerLogout = 4; // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::uint32_t kMsgStandInfo = 274;  // INLMSG_GS2C_PVP_CONTEST_STAND_INFO_NOTIFY
    static constexpr std::uint32_t kMsgAction = 275;     // INLMSG_GS2C_PVP_CONTEST_CLIENT_ACTION
    static constexpr std::uint32_t kActionHide = 1;

    DlgPVPNeedle();
    ~DlgPVPNeedle() override;
    DlgPVPNeedle(const DlgPVPNeedle&) = delete;
    DlgPVPNeedle& operator=(const DlgPVPNeedle&) = delete;

    int OnInitDialog() override;
    void Draw(const CHUDDrawContext& context) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // The dialog's per-frame Update (), beside the record's one.
    using CHUDDialog::Update;
    // Shows the record; a record whose range is not positive is refused (logged) and changes nothing.
    void Update(const PvpStandInfo& record);

    const PvpStandInfo& GetStored() const { return stored_; }
    CHUDFrame* GetGreen() const { return m_pFrmG; }
    CHUDFrame* GetYellow() const { return m_pFrmY; }
    CHUDFrame* GetRed() const { return m_pFrmR; }
    CHUDFrame* GetBackground() const { return m_pFrmBackground; }
    CHUDProgressBar* GetBar() const { return m_pPbr; }
    CHUDLabel* GetLeftName() const { return m_pLblGangNameL; }
    CHUDLabel* GetRightName() const { return m_pLblGangNameR; }

private:
    void LayoutBand(const PvpStandInfo& record);
    static std::int32_t LocalGangId();

    CHUDFrame* m_pFrmBackground = nullptr;
    CHUDFrame* m_pFrmG = nullptr;
    CHUDFrame* m_pFrmY = nullptr;
    CHUDFrame* m_pFrmR = nullptr;
    CHUDProgressBar* m_pPbr = nullptr;
    CHUDLabel* m_pLblGangNameL = nullptr;
    CHUDLabel* m_pLblGangNameR = nullptr;
    int bandWidth_ = 0;
    int barHeight_ = 0;
    PvpStandInfo stored_;
};

// Null while the dialog does not exist.
extern DlgPVPNeedle* g_pDlgPVPNeedle;
