// Another player's equipment: any feature that lets the player look at another asks through
// RequestObserve with the name, and the server's answer fills the equipment page (PanelPlayerViewEquipment)
// with a caption and the player's VIP title pictures.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDKeyMsg;
class CHUDPicture;
class CHUDRadioButton;
class CHUDWindow;
class PanelPlayerViewEquipment;

namespace engine {
class MessageReader;
}

class DlgPlayerView : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgObserveRequest = 610;  // INLMSG_OBSERVER_REQUEST
    static constexpr std::uint32_t kMsgObserveResponse = 608; // INLMSG_OBSERVER_RESPONSE
    static constexpr std::uint32_t kMsgShowModel = 494;       // INLMSG_S2C_GUI_PLAYERVIEW
    static constexpr std::uint32_t kMsgLogout = 4;            // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::uint32_t kMsgEnterWorld = 5;        // INLMSG_C2C_ENTER_WORLD
    static constexpr float kObserveInterval = 3.0f;           // seconds

    // Becomes the module-wide instance.
    DlgPlayerView();
    ~DlgPlayerView() override;
    DlgPlayerView(const DlgPlayerView&) = delete;
    DlgPlayerView& operator=(const DlgPlayerView&) = delete;

    int OnCreate() override;
    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;

    // Asks the server for the character's equipment (the name as the caller has it, UTF-8), at most once
    // every 3 seconds; a sooner request only tells the player to wait.
    static void RequestObserve(const std::string& name);

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    PanelPlayerViewEquipment* GetEquipmentPanel() const { return equipment_; }

    struct Controls {
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        CHUDRadioButton* m_pRadEquipment = nullptr;
        CHUDRadioButton* m_pRadTrump = nullptr;
        CHUDPicture* m_pHrrVipPic = nullptr;
        CHUDPicture* m_pGameVipPic = nullptr;
        CHUDWindow* m_pVipPosFlag = nullptr;
    } m_ui;

private:
    void UpdateCaption();
    void UpdateVipPictures();
    void OnHelp(CHUDEventArgs*);
    void OnClose(CHUDEventArgs*);
    void OnRadio(CHUDEventArgs*);

    PanelPlayerViewEquipment* equipment_ = nullptr;
    float lastRequest_ = 0.0f; // HUD time of the last request sent
    bool observed_ = false;
};

// Null while the dialog does not exist.
extern DlgPlayerView* g_pDlgPlayerView;
