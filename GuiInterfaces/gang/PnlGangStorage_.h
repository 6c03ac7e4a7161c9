// The storage page of the gang storage window ("DlgGangStorage_Stor.xml"): seven page radios, the open
// buttons of the page's two areas, the count of free slots and the two area panels. The bag deposits into
// it by drag and by right-click.
#pragma once

#include <cstdint>

#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDFrame;
class CHUDLabel;
class CHUDRadioButton;
class HUDSlot;
class PnlGangStorageArea;

namespace engine {
class MessageReader;
}

class PnlGangStorage_ : public CHUDPanel {
public:
    enum Side { ESL_LEFT = 0, ESL_RIGHT = 1 };
    static constexpr int kPages = 7;
    static constexpr int kAreaSlots = 35;

    explicit PnlGangStorage_(CHUDWindow* parent);
    ~PnlGangStorage_() override;
    PnlGangStorage_(const PnlGangStorage_&) = delete;
    PnlGangStorage_& operator=(const PnlGangStorage_&) = delete;

    // Only the page radios' enabling is re-applied.
    void OnShow() override;
    bool OnLayoutCreate() override;
    bool OnLayoutLoaded() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // The index of the first checked page radio, 0 when none is.
    int GetPage() const;
    void SelectPage();
    // Checks the first radio, shows its page, then re-applies the radios' enabling.
    void SelectFirstPage();
    void UpdatePageRadios();
    void UpdateOpenButtons();
    void UpdateCount();
    // Asks for the fee and, on OK, opens the area of the page shown.
    void OpenArea(int side);

    // A bag item dropped on a storage slot.
    void DepositFromBag(const HUDSlot* bagSlot, const HUDSlot* target);
    // The slot a right-clicked bag item goes to, or null.
    HUDSlot* FindDepositSlot() const;
    void SetAreaSelection(int index);
    void ClearSlotSelection();

    PnlGangStorageArea* GetArea(int side) const { return side == ESL_LEFT ? left_ : side == ESL_RIGHT ? right_ : nullptr; }
    CHUDRadioButton* GetPageRadio(int page) const { return page >= 0 && page < kPages ? radios_[page] : nullptr; }
    CHUDButton* GetOpenButton(int side) const { return side == 0 || side == 1 ? m_ui.m_pBtnOpen[side] : nullptr; }
    CHUDLabel* GetCountLabel() const { return m_ui.m_pLblCount; }

private:
    struct Controls {
        CHUDLabel* m_pLblCount = nullptr;
        CHUDFrame* m_pBnkLeftPlaceHolder = nullptr;
        CHUDFrame* m_pBnkRightPlaceHolder = nullptr;
        CHUDButton* m_pBtnOpen[2] = {};
        CHUDFrame* m_pFrmBg = nullptr;
    };

    void OnPageChecked(CHUDEventArgs*);
    void OnOpenLeft(CHUDEventArgs*);
    void OnOpenRight(CHUDEventArgs*);

    PnlGangStorageArea* left_ = nullptr;
    PnlGangStorageArea* right_ = nullptr;
    Controls m_ui;
    CHUDRadioButton* radios_[kPages] = {};
    HUDSlot* slots_[2 * kAreaSlots] = {}; // the left area's first
};

// Null while the page does not exist.
extern PnlGangStorage_* g_pPnlGangStorage;
