// The innate page of the trump synthesis window ("DlgTrumpSynthesize_Innate.xml"): a main and a material
// trump on two cards, the preview of the main trump's aptitudes, savvy and grade after the synthesis, the
// money it costs, the effect after the player agreed and then the request.
#pragma once

#include <cstdint>
#include <string>

#include "GuiInterfaces/trumps/TrumpCardPair.h"
#include "GuiInterfaces/trumps/TrumpSynthesisEffect.h"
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
    void ForgetPendingUnequip() { cards_.ForgetPendingUnequip(); }
    const std::string& GetPendingUnequipKey() const { return cards_.GetPendingUnequipKey(); }
    int GetEffectState() const { return effect_.GetState(); }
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
    void StartEffect(const TrumpRecord& main);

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

    TrumpCardPair cards_;
    TrumpSynthesisEffect effect_;
    TrumpRecord before_;
    bool subscribed_ = false;
};
