// The business market ("DlgBusiness.xml"): the trade goods of the market the player visits, ten rows a
// page with icon, name, price and a buy button, and the player's business cash. Buying asks the count in
// DlgBusiness_Buy; selling starts from the bag and is confirmed in a message box. Every request carries
// the price the client expects; when the server's price has moved, it answers the new unit price and the
// player is asked again.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class HUDSlot;
class SlotObject;

namespace engine {
class MessageReader;
}

class DlgBusiness : public CHUDDialog {
public:
    static constexpr int kRows = 10;
    static constexpr int kGoodsContainer = 10;
    static constexpr std::int32_t kRule = 1014;
    static constexpr std::uint32_t kBusinessStatus = 0x1000000;
    static constexpr std::int32_t kShownGoodsKind = 2;
    static constexpr std::int32_t kTradeGoodsKind = 37;
    static constexpr std::uint32_t kMsgActionRequest = 544; // INLMSG_BUSINESS_ACTION_REQUEST
    static constexpr std::uint32_t kMsgTradeFinish = 393;   // INLMSG_TRADE_FINISH

    // Becomes the module-wide instance.
    DlgBusiness();
    ~DlgBusiness() override;
    DlgBusiness(const DlgBusiness&) = delete;
    DlgBusiness& operator=(const DlgBusiness&) = delete;

    int OnInitDialog() override;
    void Show(int flag) override;
    void OnShow() override;
    void OnHide() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // The market of the last inventory notice (the trade goods' price table).
    std::int32_t GetMarketValue() const { return market_; }
    void SetMarketValue(std::int32_t value) { market_ = value; }
    std::uint32_t GetCashValue() const { return cash_; }
    // The item template of the goods at that position of the market's list; 0 when none stands there.
    std::int32_t GoodsTemplateAt(int position) const;
    // Sells the item of a bag slot: asks the player at the market's price, then sends the request.
    void SellItem(std::int32_t bagSlot);
    // Opens the buy dialog for row i (its button or a right click on its slot).
    void BuyRow(int row);
    void PageDown();
    void PageUp();

    // action 0 buy (container 10, a goods position), 1 sell (container 2, a bag slot); false (nothing
    // sent) when the total does not fit its 32-bit field.
    static bool SendAction(std::uint32_t action, std::uint32_t container, std::int64_t total, std::uint32_t where,
                           std::uint32_t count);

    int GetPage() const { return page_; }
    bool IsSelling() const { return selling_; }
    HUDSlot* GetSlot(int row) const { return row >= 0 && row < kRows ? rows_[row].slot : nullptr; }
    CHUDLabel* GetNameLabel(int row) const { return row >= 0 && row < kRows ? rows_[row].name : nullptr; }
    CHUDLabel* GetPriceLabel(int row) const { return row >= 0 && row < kRows ? rows_[row].price : nullptr; }
    CHUDButton* GetBuyButton(int row) const { return row >= 0 && row < kRows ? rows_[row].buy : nullptr; }
    CHUDLabel* GetCashLabel() const { return cashLabel_; }

private:
    // The bag slot still holds the goods with the key, template and count.
    bool SameGoodsInBag(std::int32_t bagSlot, const std::string& key, std::int32_t templateId,
                        std::int32_t count) const;
    struct Row {
        CHUDButton* buy = nullptr;
        HUDSlot* slot = nullptr;
        CHUDLabel* name = nullptr;
        CHUDLabel* price = nullptr;
    };

    void Rebuild();
    void RefreshPrices();
    void ShowPage();
    void EmptyRow(int row);
    void WritePage();
    void KeepObject(int position, SlotObject* object);
    void ReleaseObjects();
    void OnServerFinish(std::uint32_t reason);
    void OnPriceChanged(std::uint32_t unitPrice);
    void CloseSellBox();

    void OnBuy(CHUDEventArgs* args);
    void OnSlotRightClick(CHUDEventArgs* args);
    void OnPageDown(CHUDEventArgs*);
    void OnPageUp(CHUDEventArgs*);
    void OnClose(CHUDEventArgs*);

    Row rows_[kRows];
    CHUDButton* help_ = nullptr;
    CHUDButton* close_ = nullptr;
    CHUDButton* pageDown_ = nullptr;
    CHUDButton* pageUp_ = nullptr;
    CHUDLabel* pageLabel_ = nullptr;
    CHUDLabel* cashLabel_ = nullptr;
    std::uint32_t cash_ = 0;
    std::int32_t market_ = 0;
    int page_ = 0;
    std::map<int, SlotObject*> objects_; // goods position -> its slot object (one reference each)
    bool selling_ = false;
    std::int32_t sellCount_ = 0;
    std::int32_t sellSlot_ = -1;
    std::string sellKey_;            // the sold item's key and template: the questions run frames in which
    std::int32_t sellTemplate_ = 0;  // the bag may be sent again
    CHUDDialog* sellBox_ = nullptr;
    unsigned sellQuestions_ = 0; // a later price change asks again: the earlier answer counts no more
};

// Null while the dialog does not exist.
extern DlgBusiness* g_pDlgBusiness;
