// The operation placard's small face ("DlgOperationPlacard_MiniBtn.xml" on the world screen): a movable
// button captioned with the current campaign's title that reopens the placard. Hidden while the placard
// that the first campaign notice after login opened is showing.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDEventArgs;
class CHUDResizeButton;
class CHUDResizeEventArgs;

namespace engine {
class MessageReader;
}

class DlgOperatePlacardMini : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgPlayerLogout = 4;   // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::uint32_t kMsgGlobalValues = 81;  // INLMSG_NOTIFY_GLOBAL_VAL_LIST
    static constexpr std::uint32_t kCampaignKind = 9;

    DlgOperatePlacardMini();
    ~DlgOperatePlacardMini() override;
    DlgOperatePlacardMini(const DlgOperatePlacardMini&) = delete;
    DlgOperatePlacardMini& operator=(const DlgOperatePlacardMini&) = delete;

    int OnInitDialog() override;
    // The campaign notice with title number `title`.
    void OnCampaign(std::int32_t title);

    CHUDResizeButton* GetButton() const { return m_pBtn; }
    bool IsJustLoggedIn() const { return justLoggedIn_; }

private:
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    void OnClick(CHUDEventArgs*);
    void OnPressed(CHUDEventArgs*);
    void OnDragged(CHUDResizeEventArgs* args);

    CHUDResizeButton* m_pBtn = nullptr;
    HUD_POSITION logoutPos_;
    HUD_POSITION pressPos_;
    bool justLoggedIn_ = true;
};
