// The innate page of the trump synthesis window ("DlgTrumpSynthesize_Innate.xml"): a main and a material
// trump on two cards, the preview of the main trump's aptitudes, savvy and grade after the synthesis, the
// money it costs, the effect after the player agreed and then the request.
#pragma once

#include <cstdint>
#include <string>

#include "GuiInterfaces/trumps/TrumpSynthesisPage.h"
#include "datalayer/TrumpRecord.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDPicture;
class HUDTrumpCard;

namespace engine {
class MessageReader;
}

class PanelTrumpInnateSynthesize : public TrumpSynthesisPage {
public:
    static constexpr std::uint32_t kMsgResult = 420;  // INLMSG_TRUMP_SYNTH_RESULT
    static constexpr std::uint32_t kMsgSwapItem = 733; // INLMSG_SWAP_ITEM
    static constexpr std::uint32_t kMsgCharged = 903;
    static constexpr int kRows = 8;

    explicit PanelTrumpInnateSynthesize(CHUDWindow* parent);
    ~PanelTrumpInnateSynthesize() override;

    bool OnLayoutLoaded() override { return LoadUi(); }
    bool LoadUi();

    void Reset();
    void Refresh() override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    void OnMix(CHUDEventArgs* args);
    void OnResetButton(CHUDEventArgs* args);

private:
    void ClearPreview() override { HideRows(); }
    void HideRows();
    void Preview(const TrumpRecord& main, const TrumpRecord& material);
    void ShowCost(const TrumpRecord& material);
    void ShowRow(int row, const char* key, std::int32_t current, std::int32_t next);
    void StartEffect(const TrumpRecord& main);

    HUDTrumpCard* m_pTpcMain = nullptr;
    HUDTrumpCard* m_pTpcSub = nullptr;
    CHUDLabel* m_pLblTitle = nullptr;
    CHUDLabel* m_pLblPropLeft[kRows] = {};
    CHUDPicture* m_pLblPropDash[kRows] = {};
    CHUDLabel* m_pLblPropRight[kRows] = {};
    CHUDLabel* m_pLblPay = nullptr;
    CHUDButton* m_pBtnReset = nullptr;
    CHUDPicture* m_pPicAttack[5] = {};
    CHUDPicture* m_pPicEffect = nullptr;

    TrumpRecord before_;
    bool subscribed_ = false;
};
