// The innate page of the trump synthesis window ("DlgTrumpSynthesize_Innate.xml"): a main and a material
// trump on two cards, the preview of the main trump's aptitudes, savvy and grade after the synthesis, the
// money it costs, the effect after the player agreed and then the request.
#pragma once

#include <cstdint>
#include <string>

#include "datalayer/TrumpRecord.h"
#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDPicture;
class HUDTrumpCard;

namespace engine {
class MessageReader;
}

class PanelTrumpInnateSynthesize : public CHUDPanel {
public:
    static constexpr std::uint32_t kMsgResult = 420;  // INLMSG_TRUMP_SYNTH_RESULT
    static constexpr std::uint32_t kMsgSwapItem = 733; // INLMSG_SWAP_ITEM
    static constexpr std::uint32_t kMsgCharged = 903;
    static constexpr int kRows = 8;

    explicit PanelTrumpInnateSynthesize(CHUDWindow* parent);
    ~PanelTrumpInnateSynthesize() override;

    bool OnLayoutLoaded() override { return LoadUi(); }
    bool LoadUi();
    void Draw(const CHUDDrawContext& context) override;

    void Reset();
    void Refresh();
    void ReloadCards();
    void ShowStoredExp();
    void ForgetPendingUnequip() { pendingKey_.clear(); }
    const std::string& GetPendingUnequipKey() const { return pendingKey_; }
    int GetEffectState() const { return state_; }
    HUDTrumpCard* GetMainCard() const { return m_pTpcMain; }
    HUDTrumpCard* GetMaterialCard() const { return m_pTpcSub; }

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    void OnMix(CHUDEventArgs* args);
    void OnResetButton(CHUDEventArgs* args);
    void OnCardRemoved(CHUDEventArgs* args);
    void OnCardDropped(CHUDEventArgs* args);

private:
    void Tick();
    void HideRows();
    void Preview(const TrumpRecord& main, const TrumpRecord& material);
    void ShowCost(const TrumpRecord& material);
    void ShowRow(int row, const char* key, std::int32_t current, std::int32_t next);
    void PlaceFromBag(int bagSlot, HUDTrumpCard* card);
    void PlaceTrumpOnCard(int bagSlot, HUDTrumpCard* card);
    void ReleaseCard(HUDTrumpCard* card);
    void AskUnequip(int slot, HUDTrumpCard* card);
    void OnSwapItem(engine::MessageReader& reader);
    void OfferAutoCharge(const TrumpRecord& main, const TrumpRecord& material);
    void StartEffect(const TrumpRecord& main);
    const TrumpRecord* TrumpOnCard(const HUDTrumpCard* card) const;

    HUDTrumpCard* m_pTpcMain = nullptr;
    HUDTrumpCard* m_pTpcSub = nullptr;
    CHUDLabel* m_pLblTitle = nullptr;
    CHUDLabel* m_pLblPropLeft[kRows] = {};
    CHUDPicture* m_pLblPropDash[kRows] = {};
    CHUDLabel* m_pLblPropRight[kRows] = {};
    CHUDLabel* m_pLblPay = nullptr;
    CHUDButton* m_pBtnMix = nullptr;
    CHUDButton* m_pBtnReset = nullptr;
    CHUDPicture* m_pPicAttack[5] = {};
    CHUDPicture* m_pPicEffect = nullptr;
    CHUDLabel* m_pLabelExp = nullptr;

    int state_ = 0; // 0 idle, 1 effect playing, 2 request sent
    float startTime_ = 0.0f;
    float duration_ = 0.0f;
    TrumpRecord before_;
    std::string pendingKey_;
    HUDTrumpCard* pendingCard_ = nullptr;
    bool chargePending_ = false;
    TrumpRecord chargeMain_;
    bool subscribed_ = false;
};
