// The purchase page of the gang storage window ("DlgGangStorage_Buy.xml"): its layout only. The buttons
// are bound to a handler that does nothing and nothing fills the labels or the 35 slots.
#pragma once

#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDFrame;
class CHUDLabel;
class CHUDPicture;
class HUDSlot;

class PnlGangStorageBuy : public CHUDPanel {
public:
    static constexpr int kSlots = 35;

    explicit PnlGangStorageBuy(CHUDWindow* parent);
    ~PnlGangStorageBuy() override;

    bool OnLayoutLoaded() override;

    CHUDButton* GetSetPriceButton() const { return m_ui.m_pBtnSetPrice; }

private:
    struct Controls {
        CHUDFrame* m_pFrm1 = nullptr;
        CHUDButton* m_pBtnSetPrice = nullptr;
        CHUDButton* m_pBtnOffShelve = nullptr;
        CHUDButton* m_pBtnOffShelveAll = nullptr;
        CHUDButton* m_pBtnStop = nullptr;
        CHUDButton* m_pBtnTitle = nullptr;
        CHUDLabel* m_pLblCount = nullptr;
        CHUDLabel* m_pLblTitle = nullptr;
        CHUDFrame* m_pFrmUnitPriceBG = nullptr;
        CHUDFrame* m_pFrmTotalPriceBG = nullptr;
        CHUDLabel* m_pLblTitleUnitPrice = nullptr;
        CHUDLabel* m_pLblTitleTotalPrice = nullptr;
        CHUDPicture* m_pPicUnitPriceMonyType = nullptr;
        CHUDPicture* m_pPicTotalPriceMonyType = nullptr;
        CHUDLabel* m_pLblUnitPrice = nullptr;
        CHUDLabel* m_pLblTotalPrice = nullptr;
        CHUDPanel* m_pPnlSlots = nullptr;
        HUDSlot* m_pSlots[kSlots] = {};
    };

    void OnNothing(CHUDEventArgs*) {}

    Controls m_ui;
};
