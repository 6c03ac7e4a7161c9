// The experience recoup dialog ("DlgExpRecoup.xml"): the server's offer after a time offline (the time,
// the experience that can be gained and the experience recouped) and the button that asks for it. The
// server's answer closes it.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;

namespace engine {
class MessageReader;
}

class DlgExpRecoup : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgOffer = 742;   // INLMSG_EXP_RECOUP
    static constexpr std::uint32_t kMsgRequest = 743; // INLMSG_REQ_EXP_RECOUP
    static constexpr std::uint32_t kMsgResult = 744;  // INLMSG_REQ_EXP_RESULT
    static constexpr std::int32_t kErrorRefused = 18813;

    DlgExpRecoup();
    ~DlgExpRecoup() override;
    DlgExpRecoup(const DlgExpRecoup&) = delete;
    DlgExpRecoup& operator=(const DlgExpRecoup&) = delete;

    int OnInitDialog() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    void SendRequest(CHUDEventArgs* args);

    CHUDButton* GetRequestButton() const { return m_ui.m_pBtnRequest; }
    CHUDLabel* GetTimeLabel() const { return m_ui.m_pLblTime; }
    CHUDLabel* GetGainLabel() const { return m_ui.m_pLblExpGain; }
    CHUDLabel* GetRecoupLabel() const { return m_ui.m_pLblExpRecoup; }

private:
    struct Controls {
        CHUDButton* m_pBtnRequest = nullptr;
        CHUDLabel* m_pLblTime = nullptr;
        CHUDLabel* m_pLblExpGain = nullptr;
        CHUDLabel* m_pLblExpRecoup = nullptr;
    };

    Controls m_ui;
};

// Null while the dialog does not exist.
extern DlgExpRecoup* g_pDlgExpRecoup;
