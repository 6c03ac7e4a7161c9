// The gold trade market inside the gold trade dialog ("DlgGoldTrade_PnlGoldTrade.xml"): five rows of sale
// orders on the left and five of buy orders on the right, either the market's price levels or the player's
// own orders. The lists come from the operator's web pages, fetched by web queries (two pages a kind) and
// collected when the panel is drawn; every 5 s the shown kind is fetched again. Row buttons open the order
// and withdraw dialogs; the two entrust buttons ask the server to place an order of the player's own.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GuiInterfaces/common/FrameUpdated.h"
#include "game/trade/GoldTradeMarketRow.h"
#include "game/trade/GoldTradeOrderRow.h"
#include "hudlib/HUDPanel.h"
#include "platform/CriticalSection.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class IntervalTimer;
class WebQuery;
struct WebQueryResult;

namespace engine {
class MessageReader;
}

class PnlMallGoldTrade : public CHUDPanel, public FrameUpdated {
public:
    enum Mode : std::int32_t { kOwnOrders = 0, kMarket = 1 };
    static constexpr int kRows = 5;
    static constexpr std::uint32_t kRefreshMs = 5000;
    static constexpr float kDefaultFeeRate = 100.0f;
    static constexpr std::uint32_t kMsgNotifyUrl = 397; // INLMSG_S2C_NOTIFY_URL

    struct RowControls {
        CHUDLabel* pLblStockCount = nullptr;
        CHUDLabel* pLblPrice = nullptr;
        CHUDButton* pBtn = nullptr;
    };

    explicit PnlMallGoldTrade(CHUDWindow* parent);
    ~PnlMallGoldTrade() override;
    PnlMallGoldTrade(const PnlMallGoldTrade&) = delete;
    PnlMallGoldTrade& operator=(const PnlMallGoldTrade&) = delete;

    bool OnLayoutLoaded() override;
    void Update() override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    void BuildMarketUrls();
    void StartMarketFetch();
    void StartOwnFetch();
    void ClearRows();
    void ShowMarketSaleOrders();
    void ShowMarketBuyOrders();
    void ShowOwnSaleOrders();
    void ShowOwnBuyOrders();
    void OnStartResult(engine::MessageReader* reader);
    void OnSubmitResult(engine::MessageReader* reader);
    void OnRefreshTimer(IntervalTimer* timer);
    // The frame dialog was hidden: back to the market with empty rows; fetches still running are dropped.
    void OnDialogHidden();

    // Reads a finished page into a list: 1 when the answer was a "query" and replaced the list; 0 for an
    // empty answer, a malformed one (the reader's description goes to the console) or one without "query".
    static int ParseMarketRows(const WebQueryResult& result, std::vector<GoldTradeMarketRow>& list);
    static int ParseOwnRows(const WebQueryResult& result, std::vector<GoldTradeOrderRow>& list);

    Mode GetMode() const { return mode_; }
    float GetBuyFeeRate() const { return buyFeeRate_; }
    float GetSaleFeeRate() const { return saleFeeRate_; }
    const std::string& GetMarketSaleUrl() const { return marketSaleUrl_; }
    const std::string& GetMarketBuyUrl() const { return marketBuyUrl_; }
    const std::string& GetOwnSaleUrl() const { return ownSaleUrl_; }
    const std::string& GetOwnBuyUrl() const { return ownBuyUrl_; }
    // True from a fetch's start until its answers have been collected.
    bool IsMarketFetchHeld() const;
    bool IsOwnFetchHeld() const;
    const RowControls& GetLeftRow(int i) const { return m_CtrlsLeft[static_cast<std::size_t>(i)]; }
    const RowControls& GetRightRow(int i) const { return m_CtrlsRight[static_cast<std::size_t>(i)]; }
    CHUDButton* GetEntrustSaleButton() const { return m_pBtnEntrustSale; }
    CHUDButton* GetEntrustBuyButton() const { return m_pBtnEntrustBuy; }
    CHUDButton* GetHistoryButton() const { return m_pBtnHistory; }
    CHUDButton* GetHomePageButton() const { return m_pBtnHomePage; }

private:
    // One kind of fetch: the buy page and the sale page, each on its own query.
    struct Fetch;
    // What a row button acts on: a copy of its row, kept until the rows are rebuilt.
    struct ShownRow {
        bool own = false;
        GoldTradeMarketRow market;
        GoldTradeOrderRow order;
    };

    void StartFetch(Fetch& fetch, const std::string& buyUrl, const std::string& saleUrl, const char* runningLine);
    // Takes the answers of a finished fetch and releases it; true when a page answered.
    bool CollectFetch(Fetch& fetch, bool own);
    void FillMarketRows(std::array<RowControls, kRows>& rows, std::array<ShownRow, kRows>& shown,
                        const std::vector<GoldTradeMarketRow>& list, CHUDLabel* title, bool left);
    void FillOwnRows(std::array<RowControls, kRows>& rows, std::array<ShownRow, kRows>& shown,
                     const std::vector<GoldTradeOrderRow>& list, CHUDLabel* title);
    void OnRowButton(bool left, int index);
    void OnEntrustSale(CHUDEventArgs* args);
    void OnEntrustBuy(CHUDEventArgs* args);
    void OnHistory(CHUDEventArgs* args);
    void OnHomePage(CHUDEventArgs* args);

    CHUDLabel* m_pLblLeftCountTitle = nullptr;
    CHUDLabel* m_pLblLeftPriceTitle = nullptr;
    CHUDLabel* m_pLblRightCountTitle = nullptr;
    CHUDLabel* m_pLblRightPriceTitle = nullptr;
    std::array<RowControls, kRows> m_CtrlsLeft{};
    std::array<RowControls, kRows> m_CtrlsRight{};
    CHUDButton* m_pBtnEntrustSale = nullptr;
    CHUDButton* m_pBtnEntrustBuy = nullptr;
    CHUDButton* m_pBtnHistory = nullptr;
    CHUDButton* m_pBtnHomePage = nullptr;
    CHUDLabel* m_pLblBuyList = nullptr;
    CHUDLabel* m_pLblSaleList = nullptr;

    // The lists and their changed flags; the answers are read outside the lock and swapped in under it.
    platform::CriticalSection lock_;
    std::vector<GoldTradeMarketRow> marketSaleRows_;
    std::vector<GoldTradeMarketRow> marketBuyRows_;
    std::vector<GoldTradeOrderRow> ownSaleRows_;
    std::vector<GoldTradeOrderRow> ownBuyRows_;
    bool marketChanged_ = false;
    bool ownChanged_ = false;

    std::array<ShownRow, kRows> leftShown_{};
    std::array<ShownRow, kRows> rightShown_{};

    std::string webRoot_;
    std::string marketSaleUrl_;
    std::string marketBuyUrl_;
    std::string ownSaleUrl_;
    std::string ownBuyUrl_;
    Mode mode_ = kMarket;
    float buyFeeRate_ = kDefaultFeeRate;
    float saleFeeRate_ = kDefaultFeeRate;
    std::unique_ptr<Fetch> marketFetch_;
    std::unique_ptr<Fetch> ownFetch_;
    IntervalTimer* refreshTimer_ = nullptr;
};
