// The avatar page of the trump synthesis window ("DlgTrumpSynthesize_Avatar.xml"): an ordinary trump on the
// main card takes the look of the avatar material on the other. The page shows the material's model, which
// the player turns with two buttons, and the silver it costs by the material's grade; after the player agreed
// an effect plays for a second (a one-shot timer) before the request goes out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "GuiInterfaces/common/FrameUpdated.h"
#include "GuiInterfaces/common/ModelTurn.h"
#include "GuiInterfaces/trumps/TrumpCardPair.h"
#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDModelPicture;
class CHUDPicture;
class HUDTrumpCard;
class IntervalTimer;
class TZorMessageBox;

namespace engine {
class MessageReader;
}

class PnlTrumpAvatarSynthesize : public CHUDPanel, public FrameUpdated {
public:
    static constexpr std::uint32_t kMsgResult = 420;   // INLMSG_TRUMP_SYNTH_RESULT
    static constexpr std::uint32_t kMsgLogout = 4;     // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::uint32_t kMsgCharged = 903;
    static constexpr std::uint32_t kMsgCurrency = 322; // INLMSG_CURRENCY_NOTIFY
    static constexpr std::uint32_t kMsgSwapItem = 733; // INLMSG_SWAP_ITEM
    static constexpr std::uint32_t kRequestDelayMs = 1000;

    // Subscribes its messages.
    explicit PnlTrumpAvatarSynthesize(CHUDWindow* parent);
    ~PnlTrumpAvatarSynthesize() override;

    bool OnLayoutLoaded() override { return LoadUi(); }
    bool LoadUi();
    void Update() override;

    void Reset();
    void Refresh();
    void ShowStoredExp();
    void ForgetPendingUnequip() { cards_.ForgetPendingUnequip(); }
    const std::string& GetPendingUnequipKey() const { return cards_.GetPendingUnequipKey(); }
    HUDTrumpCard* GetMainCard() const { return cards_.Main(); }
    HUDTrumpCard* GetMaterialCard() const { return cards_.Material(); }
    CHUDLabel* GetCostLabel() const { return m_ui.m_pLblPay; }
    CHUDButton* GetMixButton() const { return m_ui.m_pBtnMix; }
    CHUDModelPicture* GetModelPicture() const { return m_ui.m_pMpicView; }
    CHUDButton* GetTurnButton(bool left) const { return left ? m_ui.m_pBtnLeft : m_ui.m_pBtnRight; }
    const ModelTurn& GetTurn() const { return turn_; }
    // The request timer runs (between OK and the request).
    bool IsRequestPending() const;
    // The request went out and its answer is awaited.
    bool IsAwaitingResult() const { return requestSent_; }

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    void OnMix(CHUDEventArgs* args);
    void OnConfirmed(TZorMessageBox* box);
    void OnResetButton(CHUDEventArgs* args);
    void OnCardRemoved(CHUDEventArgs* args);
    void OnCardDropped(CHUDEventArgs* args);
    void OnRotatePressed(CHUDEventArgs* args);
    void OnTimer(IntervalTimer* timer);

private:
    void PlaceFromBag(int bagSlot, HUDTrumpCard* card);
    void ShowModel();
    void ShowCost();
    void ClearModel();
    bool CanMix() const;
    // Both at least level 40 and the main's grade not below the material's; else the prompt or the box, false.
    bool CheckMixable(const TrumpRecord& main, const TrumpRecord& material);
    void TurnStep();

    struct Controls {
        HUDTrumpCard* m_pTpcMain = nullptr;
        HUDTrumpCard* m_pTpcSub = nullptr;
        CHUDButton* m_pBtnReset = nullptr;
        CHUDLabel* m_pLblTitle = nullptr;
        CHUDButton* m_pBtnMix = nullptr;
        CHUDModelPicture* m_pMpicView = nullptr;
        CHUDButton* m_pBtnLeft = nullptr;
        CHUDButton* m_pBtnRight = nullptr;
        CHUDLabel* m_pLblPay = nullptr;
        CHUDPicture* m_pPicSprShowBox = nullptr;
        CHUDLabel* m_pLblExp = nullptr;
    } m_ui;

    TrumpCardPair cards_;
    ModelTurn turn_;
    std::unique_ptr<IntervalTimer> timer_;
    // The item keys of the trumps the confirmation named.
    std::string askedMain_;
    std::string askedMaterial_;
    bool requestSent_ = false;
    bool subscribed_ = false;
};
