// A row of a storage area's rights dialog ("DlgGangStorage_ItemRightSet_Item.xml"): the minimum devotion
// and the number of items a day.
#pragma once

#include <cstdint>

#include "hudlib/HUDPanel.h"

class CHUDLabel;
class CHUDNumberEditBox;

class PnlGangStorageAuthoritySet : public CHUDPanel {
public:
    explicit PnlGangStorageAuthoritySet(CHUDWindow* parent);
    ~PnlGangStorageAuthoritySet() override;

    bool OnLayoutLoaded() override;

    std::int32_t GetDevotion() const;
    std::int32_t GetItems() const;
    void SetDevotion(std::int32_t value);
    void SetItems(std::int32_t value);
    // The devotion box emptied, the item box at 0.
    void Clear();
    CHUDNumberEditBox* GetDevotionEdit() const { return m_ui.m_pEdtDevotion; }
    CHUDNumberEditBox* GetItemsEdit() const { return m_ui.m_pEdtPD; }

private:
    struct Controls {
        CHUDLabel* m_pLblDevotion = nullptr;
        CHUDLabel* m_pLblPD = nullptr;
        CHUDNumberEditBox* m_pEdtDevotion = nullptr;
        CHUDNumberEditBox* m_pEdtPD = nullptr;
    };

    Controls m_ui;
};
