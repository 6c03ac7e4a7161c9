// What the two dialogs that take an order of the gold trade market share: buying hands from a sale order
// (DlgGoldTradeBuy) and selling hands into a buy order (DlgGoldTradeSale). The market panel sets the row's
// unit price and stock and shows the dialog; the player types the hands, the dialog checks the purse and
// the stock, asks for confirmation and sends the order. It stays open after sending. The confirmation box
// does not block the dialog: OK sends the order the box named, after checking the purse again.
#pragma once

#include <cstdint>
#include <string>

#include "GuiInterfaces/trade/GoldTradeOrderDialog.h"

class CHUDEditBox;
class CHUDEventArgs;
class CHUDLabel;
class TZorMessageBox;

class GoldTradeTakeDialog : public GoldTradeOrderDialog {
public:
    int OnInitDialog() override;
    void OnShow() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;

    // Stores the price and writes it as silver.
    void SetUnitPrice(std::int32_t unitPrice);
    void SetGoldTradeStock(std::int32_t stock);
    // The purse, stock and limit checks, then the confirmation box.
    void OnOk() override;

    std::int32_t GetUnitPrice() const { return unitPrice_; }
    std::int32_t GetCount() const { return count_; }
    std::int32_t GetStock() const { return stock_; }
    CHUDEditBox* GetCountEdit() const { return m_pEdtStockCount; }
    CHUDLabel* GetPriceLabel() const { return m_pLblStockPrice; }
    CHUDLabel* GetTotalLabel() const { return m_pLblTotalCost; }

protected:
    GoldTradeTakeDialog(const char* controlPrefix, const char* logFile);

    // An order as the player named it: the hands, and the unit price and stock of the row it takes.
    struct Order {
        std::int32_t count = 0;
        std::int32_t unitPrice = 0;
        std::int32_t stock = 0;
        // count × unit price, in 64 bits.
        std::int64_t Total() const { return static_cast<std::int64_t>(count) * unitPrice; }
    };
    // The purse, limit and stock checks of an order, before the box and again at its OK (false: a box told
    // the player why); the text of the box; the order's request.
    virtual bool CheckPurse(const Order& order) const = 0;
    virtual void AskConfirmation() = 0;
    virtual void Submit(const Order& order) = 0;
    // The order the form holds now.
    Order FormOrder() const { return {count_, unitPrice_, stock_}; }
    // count × unit price, in 64 bits.
    std::int64_t Total() const { return FormOrder().Total(); }
    // Asks about the form's order; the box keeps the order it names.
    void Confirm(const char* captionKey, const char* textKey);

private:
    void OnConfirmed(TZorMessageBox* box);
    void OnCountChanged(CHUDEventArgs* args);
    void UpdateTotal();

    std::string prefix_;
    const char* logFile_;
    CHUDEditBox* m_pEdtStockCount = nullptr;
    CHUDLabel* m_pLblStockPrice = nullptr;
    CHUDLabel* m_pLblTotalCost = nullptr;
    std::int32_t unitPrice_ = 0;
    std::int32_t count_ = 0;
    std::int32_t stock_ = 0;
};
