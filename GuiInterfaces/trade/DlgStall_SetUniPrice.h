// The unit-price dialog of the own stall ("DlgStall_SetUniPrice.xml"), run modally: the goods, the unit
// price in ding, liang and wen, the count (buy list only) and the total of that many units.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDNumberEditBox;
class CHUDWindow;
class HUDSlot;
class SlotObject;
struct ItemTemplate;

class DlgStall_SetUniPrice : public CHUDDialog {
public:
    // Errors of the OK button.
    static constexpr std::int32_t kErrNoPrice = 16375;
    static constexpr std::int32_t kErrNoCount = 16376;

    // Becomes the module-wide instance.
    DlgStall_SetUniPrice();
    ~DlgStall_SetUniPrice() override;
    DlgStall_SetUniPrice(const DlgStall_SetUniPrice&) = delete;
    DlgStall_SetUniPrice& operator=(const DlgStall_SetUniPrice&) = delete;

    int OnInitDialog() override;
    void OnHide() override;

    // Runs the dialog modally for goods of the list kind (1 sale: no count asked); 1 when it ended with OK,
    // the unit price and the count given then in the two outputs.
    int Ask(SlotObject* object, const ItemTemplate* item, std::int32_t count, std::int32_t unitPrice, std::int32_t kind,
            std::int32_t& outUnitPrice, std::int32_t& outCount);
    // The total label from the number boxes.
    void UpdateTotal();
    void OnOkClick(CHUDEventArgs* args = nullptr);

    CHUDNumberEditBox* GetDing() const { return m_pEdtDing; }
    CHUDNumberEditBox* GetLiang() const { return m_pEdtLiang; }
    CHUDNumberEditBox* GetWen() const { return m_pEdtWen; }
    CHUDNumberEditBox* GetCountBox() const { return m_pEdtCount; }
    CHUDLabel* GetTotalLabel() const { return m_pLblTotal; }
    CHUDLabel* GetNameLabel() const { return m_pLblName; }
    std::int32_t GetUnitPrice() const { return unitPrice_; }
    std::int32_t GetCount() const { return count_; }

private:
    // False when ding, liang and wen do not make a 32-bit price.
    bool ReadPrice(std::int32_t& price) const;
    void ZeroBoxes();
    void OnChanged(CHUDEventArgs*);
    void OnCancelClick(CHUDEventArgs*);

    HUDSlot* m_pSlot = nullptr;
    CHUDLabel* m_pLblName = nullptr;
    CHUDLabel* m_pLblTotal = nullptr;
    CHUDLabel* m_pLblCount = nullptr;
    CHUDLabel* m_pLblUnit = nullptr;
    CHUDNumberEditBox* m_pEdtCount = nullptr;
    CHUDNumberEditBox* m_pEdtDing = nullptr;
    CHUDNumberEditBox* m_pEdtLiang = nullptr;
    CHUDNumberEditBox* m_pEdtWen = nullptr;
    CHUDButton* m_pBtnOk = nullptr;
    CHUDButton* m_pBtnCancel = nullptr;
    CHUDWindow* m_pFrmCountCover = nullptr;
    std::int32_t unitPrice_ = 0;
    std::int32_t count_ = 0;
};

// Null while the dialog does not exist.
extern DlgStall_SetUniPrice* g_pDlgStall_SetUniPrice;
