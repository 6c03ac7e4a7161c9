// The innate page of the trump synthesis window ("DlgTrumpSynthesize_Innate.xml"): a main and a material
// trump on two cards, the preview of the main trump's aptitudes, savvy and grade after the synthesis, the
// money it costs, the effect after the player agreed and then the request.
#pragma once

#include <cstdint>
#include <string>

#include "GuiInterfaces/trumps/TrumpSynthesisPage.h"
#include "datalayer/TrumpRecord.h"

class CHUDButton;
class CHUDLabel;
class CHUDPicture;
class HUDTrumpCard;

class PanelTrumpInnateSynthesize : public TrumpSynthesisPage {
public:
    static constexpr int kRows = 8;

    explicit PanelTrumpInnateSynthesize(CHUDWindow* parent);

    bool OnLayoutLoaded() override { return LoadUi(); }
    bool LoadUi();

    void Reset() override;

private:
    void ClearPreview() override { HideRows(); }
    void HideRows();
    void Preview(const TrumpRecord& main, const TrumpRecord& material) override;
    void KeepBefore(const TrumpRecord& main, const TrumpRecord& material) override;
    void ShowResult(bool success) override;
    void ShowCost(const TrumpRecord& material);
    void ShowRow(int row, const char* key, std::int32_t current, std::int32_t next);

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
};
