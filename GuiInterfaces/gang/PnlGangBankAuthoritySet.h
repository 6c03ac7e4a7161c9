// A row of the bank rights dialog ("DlgGangStorage_MoneyRightSet_Item.xml"): the minimum devotion and the
// daily amount of money in ding, liang and wen.
#pragma once

#include <cstdint>

#include "hudlib/HUDPanel.h"

class CHUDLabel;
class CHUDNumberEditBox;

class PnlGangBankAuthoritySet : public CHUDPanel {
public:
    explicit PnlGangBankAuthoritySet(CHUDWindow* parent);
    ~PnlGangBankAuthoritySet() override;

    bool OnLayoutLoaded() override;

    std::int32_t GetDevotion() const;
    // ding * 10000 + liang * 100 + wen, in 64 bits.
    std::int64_t GetMoney() const;
    void SetDevotion(std::int32_t value);
    // The amount split into ding, liang and wen; a part of 0 leaves its box at 0.
    void SetMoney(std::uint32_t amount);
    // The devotion box emptied, the money boxes at 0.
    void Clear();
    CHUDNumberEditBox* GetDevotionEdit() const { return m_ui.m_pEdtDevotion; }
    CHUDNumberEditBox* GetDingEdit() const { return m_ui.m_pEdtPDDing; }
    CHUDNumberEditBox* GetLiangEdit() const { return m_ui.m_pEdtPDLiang; }
    CHUDNumberEditBox* GetWenEdit() const { return m_ui.m_pEdtPDWen; }

private:
    struct Controls {
        CHUDLabel* m_pLblDevotion = nullptr;
        CHUDLabel* m_pLblPD = nullptr;
        CHUDNumberEditBox* m_pEdtDevotion = nullptr;
        CHUDNumberEditBox* m_pEdtPDDing = nullptr;
        CHUDLabel* m_pLblDing = nullptr;
        CHUDNumberEditBox* m_pEdtPDLiang = nullptr;
        CHUDLabel* m_pLblLiang = nullptr;
        CHUDNumberEditBox* m_pEdtPDWen = nullptr;
        CHUDLabel* m_pLblWen = nullptr;
    };

    Controls m_ui;
};
