/*
 * Runs the gold trade market panel: it fetches web pages in pairs, shows their rows in a left
 * column of sale orders and a right column of buy orders, and turns clicks into dialogs or server
 * requests. Fetches start from a click, the refresh timer or a submit result; Update collects the
 * answers, stores them in lists under lock_ and redraws the rows. Each drawn row leaves a copy in
 * leftShown_ or rightShown_, from which a click works. Server messages supply the fee rates,
 * trigger the building of the market addresses, open the order-placing dialogs and close the
 * withdraw dialogs.
 */
#include "GuiInterfaces/trade/PnlMallGoldTrade.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "GuiInterfaces/trade/DlgGoldTradeBuy.h"
#include "GuiInterfaces/trade/DlgGoldTradeEntrustBuy.h"
#include "GuiInterfaces/trade/DlgGoldTradeEntrustSale.h"
#include "GuiInterfaces/trade/DlgGoldTradeSale.h"
#include "GuiInterfaces/trade/DlgGoldTradeWithdrawDemand.h"
#include "GuiInterfaces/trade/DlgGoldTradeWithdrawDemandDone.h"
#include "GuiInterfaces/trade/DlgGoldTradeWithdrawDemandTimeout.h"
#include "GuiInterfaces/trade/DlgGoldTradeWithdrawSale.h"
#include "GuiInterfaces/trade/DlgGoldTradeWithdrawSaleDone.h"
#include "GuiInterfaces/trade/DlgGoldTradeWithdrawSaleTimeout.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "game/common/utlCurrency.h"
#include "game/trade/GoldTradeMoney.h"
#include "GuiInterfaces/trade/GoldTradeErrors.h"
#include "game/trade/GoldTradeRequests.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"
#include "services/timers/TimerCallback.h"
#include "services/web/WebQuery.h"
#include "services/web/WebRootUrl.h"
#include "shell/DataLayer.h"

namespace {

constexpr const char* kPnlMallGoldTradeLogFile = "GuiInterfaces/PnlMallGoldTrade";
constexpr const char* kMarketSalePage = "/gold_trade_sell.php";
constexpr const char* kMarketBuyPage = "/gold_trade_buy.php";
constexpr const char* kOwnSalePage = "/gold_trade_self_sell.php?n=";
constexpr const char* kOwnBuyPage = "/gold_trade_self_buy.php?n=";
// Shared by constructor and destructor, so that an id added here is both subscribed and
// unsubscribed.
constexpr std::uint32_t kPnlMallGoldTradeMessages[] = {PnlMallGoldTrade::kMsgNotifyUrl, goldtrade::kMsgStartResult,
                                       goldtrade::kMsgSubmitResult, goldtrade::kMsgFeeRateNotify};
constexpr std::int32_t kDefaultColour = -1;
constexpr std::int32_t kDialogOk = 1;

void EnableRow(const PnlMallGoldTrade::RowControls& row, bool on) {
    row.pBtn->Enable(on ? 1 : 0);
    row.pLblStockCount->Enable(on ? 1 : 0);
    row.pLblPrice->Enable(on ? 1 : 0);
}

// The float travels as its raw 32 bits and is copied, not converted: the bits 0x3F800000 become
// 1.0f, where a cast would give 1065353216.
float TakeFloat(engine::MessageReader* reader) {
    const std::uint32_t bits = reader->TakeBits(32);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Shows a dialog the panel opened, on its screen and in front.
void Open(CHUDDialog* dialog) {
    if (!dialog) return;
    dialog->Show(1);
    dialog->Activate();
}

void CloseWithOk(CHUDDialog* dialog) {
    if (!dialog) return;
    dialog->SetResult(kDialogOk);
    dialog->Show(0);
}

} // namespace

// One pair of page requests with their answers. The panel owns two, so a market fetch and an
// own-orders fetch can run side by side without sharing state.
struct PnlMallGoldTrade::Fetch {
    WebQuery buy;
    WebQuery sale;
    WebQueryResult buyResult;
    WebQueryResult saleResult;
    // True from a start until Update has collected both pages or OnDialogHidden drops them. It can
    // outlast the workers, since finished answers wait here while the panel is not shown.
    bool held = false;
};

PnlMallGoldTrade::PnlMallGoldTrade(CHUDWindow* parent)
    : CHUDPanel(parent), marketFetch_(std::make_unique<Fetch>()), ownFetch_(std::make_unique<Fetch>()) {
    // The panel owns this timer although the list holds it too; the destructor takes it out of the
    // list and deletes it.
    refreshTimer_ = new IntervalTimer(MakeTimerCallback(this, &PnlMallGoldTrade::OnRefreshTimer), kRefreshMs);
    IntervalTimerList::Instance().Add(refreshTimer_);
    refreshTimer_->oneShot = false;
    refreshTimer_->Start(true);
    for (std::uint32_t id : kPnlMallGoldTradeMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &PnlMallGoldTrade::OnMessage));
}

// Messages and the timer are cut off first, since both call back into this object and could start
// a new fetch while it is being torn down.
PnlMallGoldTrade::~PnlMallGoldTrade() {
    for (std::uint32_t id : kPnlMallGoldTradeMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Out of the list before the delete, or the list would keep a dangling pointer.
    IntervalTimerList::Instance().Remove(refreshTimer_);
    delete refreshTimer_;
    // The queries' destructors stop and join their workers before the lists go.
    marketFetch_.reset();
    ownFetch_.reset();
}

bool PnlMallGoldTrade::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblLeftCountTitle, "DlgGoldTradePnl_LblBuyCountTitle", kPnlMallGoldTradeLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblLeftPriceTitle, "DlgGoldTradePnl_LblBuyPriceTitle", kPnlMallGoldTradeLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblRightCountTitle, "DlgGoldTradePnl_LblSaleCountTitle", kPnlMallGoldTradeLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblRightPriceTitle, "DlgGoldTradePnl_LblSalePriceTitle", kPnlMallGoldTradeLogFile);
    // The left column takes the layout's "Buy" controls and holds sale orders, because the player
    // buys from them; the right column takes the "Sale" controls and holds buy orders. For i = 0
    // the names end in _0.
    for (int i = 0; i < kRows; ++i) {
        RowControls& left = m_CtrlsLeft[static_cast<std::size_t>(i)];
        RowControls& right = m_CtrlsRight[static_cast<std::size_t>(i)];
        ZOR_BIND_PANEL_CONTROL(CHUDLabel, left.pLblStockCount,
                               platform::FormatNarrow("DlgGoldTradePnl_LblBuyCount_%1d", i).c_str(), kPnlMallGoldTradeLogFile);
        ZOR_BIND_PANEL_CONTROL(CHUDLabel, left.pLblPrice,
                               platform::FormatNarrow("DlgGoldTradePnl_LblBuyPrice_%1d", i).c_str(), kPnlMallGoldTradeLogFile);
        ZOR_BIND_PANEL_CONTROL(CHUDButton, left.pBtn, platform::FormatNarrow("DlgGoldTradePnl_BtnBuy_%1d", i).c_str(),
                               kPnlMallGoldTradeLogFile);
        ZOR_BIND_PANEL_CONTROL(CHUDLabel, right.pLblStockCount,
                               platform::FormatNarrow("DlgGoldTradePnl_LblSaleCount_%1d", i).c_str(), kPnlMallGoldTradeLogFile);
        ZOR_BIND_PANEL_CONTROL(CHUDLabel, right.pLblPrice,
                               platform::FormatNarrow("DlgGoldTradePnl_LblSalePrice_%1d", i).c_str(), kPnlMallGoldTradeLogFile);
        ZOR_BIND_PANEL_CONTROL(CHUDButton, right.pBtn, platform::FormatNarrow("DlgGoldTradePnl_BtnSale_%1d", i).c_str(),
                               kPnlMallGoldTradeLogFile);
        // The row number is captured by value, as i is gone once the loop ends; true stands for
        // the left column.
        left.pBtn->BindNativeEvent(this, HUDEvent::Click, [this, i](CHUDEventArgs*) { OnRowButton(true, i); });
        right.pBtn->BindNativeEvent(this, HUDEvent::Click, [this, i](CHUDEventArgs*) { OnRowButton(false, i); });
    }
    // The layout's "…BtnEntrustBuy" places a sale order and "…BtnEntrustSale" a buy order.
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnEntrustSale, "DlgGoldTradePnl_BtnEntrustBuy", kPnlMallGoldTradeLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnEntrustBuy, "DlgGoldTradePnl_BtnEntrustSale", kPnlMallGoldTradeLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnHistory, "DlgGoldTradePnl_BtnHistory", kPnlMallGoldTradeLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_pBtnHomePage, "DlgGoldTradePnl_BtnHomePage", kPnlMallGoldTradeLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblBuyList, "DlgGoldTradePnl_LblBuyList", kPnlMallGoldTradeLogFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_pLblSaleList, "DlgGoldTradePnl_LblSaleList", kPnlMallGoldTradeLogFile);
    m_pBtnEntrustSale->BindNativeEvent(this, HUDEvent::Click, &PnlMallGoldTrade::OnEntrustSale);
    m_pBtnEntrustBuy->BindNativeEvent(this, HUDEvent::Click, &PnlMallGoldTrade::OnEntrustBuy);
    m_pBtnHistory->BindNativeEvent(this, HUDEvent::Click, &PnlMallGoldTrade::OnHistory);
    m_pBtnHomePage->BindNativeEvent(this, HUDEvent::Click, &PnlMallGoldTrade::OnHomePage);
    ClearRows();
    return true;
}

// Returns 1 for the four subscribed ids, even when the body is missing or cut short, and 0 for
// other ids.
int PnlMallGoldTrade::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgNotifyUrl:
            BuildMarketUrls();
            return 1;
        case goldtrade::kMsgFeeRateNotify: {
            if (!reader) return 1;
            const float buy = TakeFloat(reader);
            const float sale = TakeFloat(reader);
            // Tested once after both reads and before either rate is stored, so a cut message
            // leaves the old pair in place rather than one new rate beside one old.
            if (reader->Overrun()) {
                platform::LogLine("message 475: fee rates cut short; ignored");
                return 1;
            }
            buyFeeRate_ = buy;
            saleFeeRate_ = sale;
            return 1;
        }
        case goldtrade::kMsgStartResult:
            OnStartResult(reader);
            return 1;
        case goldtrade::kMsgSubmitResult:
            OnSubmitResult(reader);
            return 1;
        default:
            return 0;
    }
}

void PnlMallGoldTrade::BuildMarketUrls() {
    webRoot_ = WebRootUrl(std::string());
    // An empty root leaves the earlier market addresses as they were, but webRoot_ is then empty
    // too, and StartOwnFetch builds empty addresses from it.
    if (webRoot_.empty()) return;
    marketSaleUrl_ = webRoot_ + kMarketSalePage;
    marketBuyUrl_ = webRoot_ + kMarketBuyPage;
}

bool PnlMallGoldTrade::IsMarketFetchHeld() const {
    return marketFetch_->held;
}

bool PnlMallGoldTrade::IsOwnFetchHeld() const {
    return ownFetch_->held;
}

// Starts both pages of one fetch, or only prints runningLine when the last fetch has not been
// collected yet. That keeps a click, the timer and a submit result from stacking requests.
void PnlMallGoldTrade::StartFetch(Fetch& fetch, const std::string& buyUrl, const std::string& saleUrl,
                                  const char* runningLine) {
    if (fetch.held) {
        CHUDManager_Instance().ConsolePrint(runningLine);
        return;
    }
    // Each page goes to its own worker, which gets its own copy of the address; no time-out beyond the
    // web settings' connect and stall limits.
    const bool buy = fetch.buy.Start(buyUrl);
    // Started on a line of its own, not inside the || below, which would skip the sale page
    // whenever the buy page started.
    const bool sale = fetch.sale.Start(saleUrl);
    // Cleared so that a page that did not start cannot pass off an earlier answer as a new one in
    // CollectFetch.
    fetch.buyResult = WebQueryResult{};
    fetch.saleResult = WebQueryResult{};
    // One started page is enough to hold the fetch; the other then counts as unanswered.
    fetch.held = buy || sale;
}

void PnlMallGoldTrade::StartMarketFetch() {
    StartFetch(*marketFetch_, marketBuyUrl_, marketSaleUrl_, "ThreadFun_GetOtherGoldSaleList is still running");
}

void PnlMallGoldTrade::StartOwnFetch() {
    // Tested here as well as in StartFetch, so the stored addresses are not rebuilt while a fetch
    // made from them is out.
    if (ownFetch_->held) {
        CHUDManager_Instance().ConsolePrint("ThreadFun_GetMineGoldSaleList is still running");
        return;
    }
    // Built here, on the engine thread, from the stored root and the local character's id.
    const std::uint32_t characterId = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerId() : 0;
    const std::string id = std::to_string(characterId);
    // With id 42 the sale address is the root followed by /gold_trade_self_sell.php?n=42; an empty
    // root gives an empty address, not a bare path.
    ownSaleUrl_ = webRoot_.empty() ? std::string() : webRoot_ + kOwnSalePage + id;
    ownBuyUrl_ = webRoot_.empty() ? std::string() : webRoot_ + kOwnBuyPage + id;
    StartFetch(*ownFetch_, ownBuyUrl_, ownSaleUrl_, "ThreadFun_GetMineGoldSaleList is still running");
}

// Returns 1 when list was replaced, which may be by an empty list, and 0 when it was left alone:
// on an empty body, or on one that did not parse, whose error text goes to the console if there is
// one.
int PnlMallGoldTrade::ParseMarketRows(const WebQueryResult& result, std::vector<GoldTradeMarketRow>& list) {
    if (result.body.empty()) return 0;
    if (!result.parsed) {
        if (!result.answer.Error().empty()) CHUDManager_Instance().ConsolePrint(result.answer.Error().c_str());
        return 0;
    }
    list = GoldTradeMarketRow::FromAnswer(result.answer);
    return 1;
}

int PnlMallGoldTrade::ParseOwnRows(const WebQueryResult& result, std::vector<GoldTradeOrderRow>& list) {
    if (result.body.empty()) return 0;
    if (!result.parsed) {
        if (!result.answer.Error().empty()) CHUDManager_Instance().ConsolePrint(result.answer.Error().c_str());
        return 0;
    }
    list = GoldTradeOrderRow::FromAnswer(result.answer);
    return 1;
}

// Finishes a fetch once both pages are back and moves what could be read into the lists. Returns
// true when at least one page had a body; own picks which pair of lists is filled.
bool PnlMallGoldTrade::CollectFetch(Fetch& fetch, bool own) {
    if (!fetch.held) return false;
    fetch.buy.Poll(fetch.buyResult);
    fetch.sale.Poll(fetch.saleResult);
    // The fetch ends when both pages have come back, whatever they held: its handle is released then.
    if (fetch.buy.IsBusy() || fetch.sale.IsBusy()) return false;
    fetch.held = false;
    const bool buyAnswered = !fetch.buyResult.body.empty();
    const bool saleAnswered = !fetch.saleResult.body.empty();
    // Two empty bodies leave the lists and the changed flag alone, so the rows on screen stay.
    if (!buyAnswered && !saleAnswered) return false;
    if (own) {
        std::vector<GoldTradeOrderRow> buy, sale;
        const bool buyRead = buyAnswered && ParseOwnRows(fetch.buyResult, buy) != 0;
        const bool saleRead = saleAnswered && ParseOwnRows(fetch.saleResult, sale) != 0;
        // Parsing is done by now, so the lock covers just the swaps and the flag. A page that was
        // not read keeps its old list, for example new buy orders beside the sale orders of the
        // last fetch.
        platform::ScopedCriticalSection lock(lock_);
        if (buyRead) ownBuyRows_.swap(buy);
        if (saleRead) ownSaleRows_.swap(sale);
        // Raised even when neither body parsed; Update then redraws from the lists already stored.
        ownChanged_ = true;
    } else {
        std::vector<GoldTradeMarketRow> buy, sale;
        const bool buyRead = buyAnswered && ParseMarketRows(fetch.buyResult, buy) != 0;
        const bool saleRead = saleAnswered && ParseMarketRows(fetch.saleResult, sale) != 0;
        platform::ScopedCriticalSection lock(lock_);
        if (buyRead) marketBuyRows_.swap(buy);
        if (saleRead) marketSaleRows_.swap(sale);
        marketChanged_ = true;
    }
    fetch.buyResult = WebQueryResult{};
    fetch.saleResult = WebQueryResult{};
    return true;
}

// Collects and draws only while the panel is on show. Until then finished answers stay in their
// Fetch, which remains held and so blocks a new start of the same kind.
void PnlMallGoldTrade::Update() {
    if (!IsVisible() || !IsReachedByHUDWalk(this)) return;
    CollectFetch(*ownFetch_, true);
    CollectFetch(*marketFetch_, false);
    platform::ScopedCriticalSection lock(lock_);
    if (ownChanged_) {
        ClearRows();
        ShowOwnBuyOrders();
        ShowOwnSaleOrders();
        ownChanged_ = false;
    }
    // Drawn second and after its own ClearRows, so market rows are what stays when both kinds
    // changed in one pass.
    if (marketChanged_) {
        ClearRows();
        ShowMarketBuyOrders();
        ShowMarketSaleOrders();
        marketChanged_ = false;
    }
}

// Empties both columns. The fill methods rely on this, because they write only as many rows as
// their list has and leave the rest untouched.
void PnlMallGoldTrade::ClearRows() {
    for (auto* rows : {&m_CtrlsLeft, &m_CtrlsRight}) {
        for (const RowControls& row : *rows) {
            // A row not bound yet is skipped, so this can run before the layout is loaded.
            if (!row.pBtn) continue;
            row.pBtn->Show(0);
            row.pLblStockCount->SetCaption(CHUDString());
            row.pLblPrice->SetCaption(CHUDString());
            EnableRow(row, false);
        }
    }
    // Dropped with the captions, so no click can act on an order that is no longer drawn.
    leftShown_ = {};
    rightShown_ = {};
}

// Writes the first kRows orders at most; with a single order, row 0 is filled and the others stay
// as ClearRows left them. The left flag picks the texts, since the player buys from a sale order
// and sells into a buy order.
void PnlMallGoldTrade::FillMarketRows(std::array<RowControls, kRows>& rows, std::array<ShownRow, kRows>& shown,
                                      const std::vector<GoldTradeMarketRow>& list, CHUDLabel* title, bool left) {
    if (!title) return;
    const CHUDString& titleTip =
        GetHUDString(left ? "IDS_HINT_MALL_GOLDTRADE_LBLSALESTOCK" : "IDS_HINT_MALL_GOLDTRADE_LBLDEMANDSTOCK");
    title->SetTips(titleTip);
    for (std::size_t i = 0; i < rows.size() && i < list.size(); ++i) {
        const RowControls& row = rows[i];
        row.pLblStockCount->SetCaption(platform::FormatWide(L"%d", list[i].stock));
        row.pLblPrice->SetCaption(GoldTradeMoney(list[i].unitPrice, kCurrencySilver));
        row.pBtn->SetCaption(GetHUDString(left ? "IDS_DLG_MALL_GOLDTRADE_BUY" : "IDS_DLG_MALL_GOLDTRADE_SALE"));
        row.pBtn->Show(1);
        EnableRow(row, true);
        row.pLblStockCount->SetTips(titleTip);
        row.pBtn->SetTips(
            GetHUDString(left ? "IDS_HINT_MALL_GOLDTRADE_BTNSALEACT" : "IDS_HINT_MALL_GOLDTRADE_BTNDEMANDACT"));
        // This copy is what OnRowButton reads later; a list swapped in by CollectFetch cannot
        // change it under a drawn row.
        shown[i] = ShownRow{false, list[i], GoldTradeOrderRow{}};
    }
}

void PnlMallGoldTrade::FillOwnRows(std::array<RowControls, kRows>& rows, std::array<ShownRow, kRows>& shown,
                                   const std::vector<GoldTradeOrderRow>& list, CHUDLabel* title) {
    if (!title) return;
    const CHUDString& titleTip = GetHUDString("IDS_HINT_MALL_GOLDTRADE_LBLENTRUSTSTOCK");
    title->SetTips(titleTip);
    for (std::size_t i = 0; i < rows.size() && i < list.size(); ++i) {
        const RowControls& row = rows[i];
        const GoldTradeOrderRow& order = list[i];
        // Traded of all hands, from the order's own figures (the market's 9999 cap is not theirs).
        const std::int64_t traded = std::clamp<std::int64_t>(std::int64_t{order.total} - order.remaining,
                                                             INT32_MIN, INT32_MAX);
        // With 100 hands and 40 remaining the label gets 60 and 100. The clamp before the cast
        // matters for odd figures: 2147483647 in total with -1 remaining gives 2147483648, which
        // is held to 2147483647.
        row.pLblStockCount->SetCaption(platform::FormatWide(GetHUDString("IDS_NUM_DIV_NUM"),
                                                            static_cast<std::int32_t>(traded), order.total));
        row.pLblPrice->SetCaption(GoldTradeMoney(order.unitPrice, kCurrencySilver));
        row.pBtn->Show(1);
        shown[i] = ShownRow{true, GoldTradeMarketRow{}, order};
        row.pLblStockCount->SetTips(titleTip);
        EnableRow(row, true);
        const char* caption = nullptr;
        const char* tip = nullptr;
        // The same three states pick the dialog in OnRowButton, so a state added here needs a
        // branch there too.
        switch (order.tradeState) {
            case GoldTradeOrderRow::kOpen:
                caption = "IDS_DLG_MALL_GOLDTRADE_CANCEL";
                tip = "IDS_HINT_MALL_GOLDTRADE_BTNENTRUSTACTUNDONE";
                break;
            case GoldTradeOrderRow::kCompleted:
                caption = "IDS_DLG_MALL_GOLDTRADE_BACK";
                tip = "IDS_HINT_MALL_GOLDTRADE_BTNENTRUSTACTDONE";
                break;
            case GoldTradeOrderRow::kTimedOut:
                caption = "IDS_DLG_MALL_GOLDTRADE_TIMEOUT";
                tip = "IDS_HINT_MALL_GOLDTRADE_BTNENTRUSTACTTIMEOUT";
                break;
            default: // another state keeps the button's caption and tooltip
                break;
        }
        if (caption) {
            row.pBtn->SetCaption(GetHUDString(caption));
            row.pBtn->SetTips(GetHUDString(tip));
        }
    }
}

void PnlMallGoldTrade::ShowMarketSaleOrders() {
    FillMarketRows(m_CtrlsLeft, leftShown_, marketSaleRows_, m_pLblLeftCountTitle, true);
}

void PnlMallGoldTrade::ShowMarketBuyOrders() {
    FillMarketRows(m_CtrlsRight, rightShown_, marketBuyRows_, m_pLblRightCountTitle, false);
}

void PnlMallGoldTrade::ShowOwnSaleOrders() {
    FillOwnRows(m_CtrlsLeft, leftShown_, ownSaleRows_, m_pLblLeftCountTitle);
}

void PnlMallGoldTrade::ShowOwnBuyOrders() {
    FillOwnRows(m_CtrlsRight, rightShown_, ownBuyRows_, m_pLblRightCountTitle);
}

// The index comes from the lambdas bound in OnLayoutLoaded, so it lies within 0 to kRows - 1 and
// is not tested again.
void PnlMallGoldTrade::OnRowButton(bool left, int index) {
    const ShownRow& row = (left ? leftShown_ : rightShown_)[static_cast<std::size_t>(index)];
    // The row's own flag decides, not mode_: after a click on the history button mode_ changes at
    // once, while market rows stay on screen until the new answer is drawn.
    if (!row.own) {
        if (left && g_pDlgGoldTradeBuy) {
            g_pDlgGoldTradeBuy->SetUnitPrice(row.market.unitPrice);
            g_pDlgGoldTradeBuy->SetGoldTradeStock(row.market.stock);
            Open(g_pDlgGoldTradeBuy);
        } else if (!left && g_pDlgGoldTradeSale) {
            g_pDlgGoldTradeSale->SetUnitPrice(row.market.unitPrice);
            g_pDlgGoldTradeSale->SetGoldTradeStock(row.market.stock);
            Open(g_pDlgGoldTradeSale);
        }
        return;
    }
    // The dialog gets its own copy of the row: a later refresh does not change it.
    const GoldTradeOrderRow order = row.order;
    switch (order.tradeState) {
        case GoldTradeOrderRow::kOpen:
            if (left && g_pDlgGoldTradeWithdrawSale) {
                // The rate goes in before the order, because SetOrder writes the returned fee from
                // it right away.
                g_pDlgGoldTradeWithdrawSale->SetFeeRate(saleFeeRate_);
                g_pDlgGoldTradeWithdrawSale->SetOrder(order);
                Open(g_pDlgGoldTradeWithdrawSale);
            } else if (!left && g_pDlgGoldTradeWithdrawDemand) {
                g_pDlgGoldTradeWithdrawDemand->SetFeeRate(buyFeeRate_);
                g_pDlgGoldTradeWithdrawDemand->SetOrder(order);
                Open(g_pDlgGoldTradeWithdrawDemand);
            }
            break;
        case GoldTradeOrderRow::kCompleted:
            if (left && g_pDlgGoldTradeWithdrawSaleDone) {
                // No rate is passed: a completed order has no returned fee.
                g_pDlgGoldTradeWithdrawSaleDone->SetOrder(order);
                Open(g_pDlgGoldTradeWithdrawSaleDone);
            } else if (!left && g_pDlgGoldTradeWithdrawDemandDone) {
                g_pDlgGoldTradeWithdrawDemandDone->SetOrder(order);
                Open(g_pDlgGoldTradeWithdrawDemandDone);
            }
            break;
        case GoldTradeOrderRow::kTimedOut:
            if (left && g_pDlgGoldTradeWithdrawSaleTimeout) {
                g_pDlgGoldTradeWithdrawSaleTimeout->SetFeeRate(saleFeeRate_);
                g_pDlgGoldTradeWithdrawSaleTimeout->SetOrder(order);
                Open(g_pDlgGoldTradeWithdrawSaleTimeout);
            } else if (!left && g_pDlgGoldTradeWithdrawDemandTimeout) {
                g_pDlgGoldTradeWithdrawDemandTimeout->SetFeeRate(buyFeeRate_);
                g_pDlgGoldTradeWithdrawDemandTimeout->SetOrder(order);
                Open(g_pDlgGoldTradeWithdrawDemandTimeout);
            }
            break;
        default:
            break;
    }
}

// Only asks the server; the dialog for placing the order opens in OnStartResult if the answer
// allows it.
void PnlMallGoldTrade::OnEntrustSale(CHUDEventArgs*) {
    goldtrade::SendRequestStartGoldTrade(goldtrade::kStartSaleOrder);
}

void PnlMallGoldTrade::OnEntrustBuy(CHUDEventArgs*) {
    goldtrade::SendRequestStartGoldTrade(goldtrade::kStartBuyOrder);
}

void PnlMallGoldTrade::OnHistory(CHUDEventArgs*) {
    // Set before the fetch, so even if one is still held, later timer ticks ask for own orders.
    mode_ = kOwnOrders;
    StartOwnFetch();
}

void PnlMallGoldTrade::OnHomePage(CHUDEventArgs*) {
    mode_ = kMarket;
    StartMarketFetch();
}

// Handles the answer to OnEntrustSale or OnEntrustBuy: result 1 opens the dialog named by mode, 2
// to 8 each show their own error box, and other values are ignored.
void PnlMallGoldTrade::OnStartResult(engine::MessageReader* reader) {
    if (!reader) return;
    const std::uint32_t mode = reader->TakeBits(8);
    const std::uint32_t result = reader->TakeBits(8);
    if (reader->Overrun()) {
        platform::LogLine("message 476: start result cut short; ignored");
        return;
    }
    switch (result) {
        case 1:
            if (mode == goldtrade::kStartSaleOrder && g_pDlgGoldTradeEntrustSale) {
                g_pDlgGoldTradeEntrustSale->SetFeeRate(saleFeeRate_);
                Open(g_pDlgGoldTradeEntrustSale);
            } else if (mode == goldtrade::kStartBuyOrder && g_pDlgGoldTradeEntrustBuy) {
                g_pDlgGoldTradeEntrustBuy->SetFeeRate(buyFeeRate_);
                Open(g_pDlgGoldTradeEntrustBuy);
            }
            break;
        case 2:
            ShowTradeUpLimitError();
            break;
        case 3:
            ShowEntrustInsufficientGoldError();
            break;
        case 4:
            ShowEntrustInsufficientSilverError();
            break;
        case 5:
            ShowGoldOverflowError();
            break;
        case 6:
            ShowSilverOverflowError();
            break;
        case 7:
            ShowInsufficientStockError();
            break;
        case 8:
            ShowEntrustChangedError();
            break;
        default:
            break;
    }
}

// Reads a fixed layout of 8, 32, 64, 64, 32 and 64 bits, 33 bytes in all, whatever the action is.
// The fields must be taken in this order, as each read moves the reader on.
void PnlMallGoldTrade::OnSubmitResult(engine::MessageReader* reader) {
    if (!reader) return;
    const std::uint32_t action = reader->TakeBits(8);
    const std::int32_t count = static_cast<std::int32_t>(reader->TakeBits(32));
    const std::int64_t a = static_cast<std::int64_t>(reader->TakeBits64(64));
    const std::int64_t b = static_cast<std::int64_t>(reader->TakeBits64(64));
    const std::int32_t count2 = static_cast<std::int32_t>(reader->TakeBits(32));
    const std::int64_t c = static_cast<std::int64_t>(reader->TakeBits64(64));
    if (reader->Overrun()) {
        // A cut result must not close a withdraw dialog as if its order went through.
        platform::LogLine("message 477: submit result cut short; ignored");
        return;
    }
    auto add = [](const CHUDString& text) {
        if (g_pDlgSystemPrompt) g_pDlgSystemPrompt->AddMessage(text, kDefaultColour);
    };
    auto format = [](const char* key, const auto&... args) { return platform::FormatWide(GetHUDString(key), args...); };
    // The second amount is gold for some actions and silver for others, so both texts are made and
    // each case takes the one it needs.
    const CHUDString goldB = GoldTradeMoney(b, kCurrencyGold);
    const CHUDString silverA = GoldTradeMoney(a, kCurrencySilver);
    const CHUDString silverB = GoldTradeMoney(b, kCurrencySilver);
    const CHUDString silverC = GoldTradeMoney(c, kCurrencySilver);
    switch (action) {
        case goldtrade::kActionUnknown:
            if (g_pDlgSystemPrompt) g_pDlgSystemPrompt->AddMessageA("GTAT_UNKNOWN", kDefaultColour);
            break;
        case goldtrade::kPlaceSaleOrder:
            add(format("IDS_DLG_MALL_GOLDTRADE_ENTRUST_SALESUCCEED", count, goldB));
            break;
        case goldtrade::kPlaceBuyOrder:
            add(format("IDS_DLG_MALL_GOLDTRADE_ENTRUST_DEMANDSUCCEED", count, silverA, silverB));
            break;
        case goldtrade::kSellIntoBuyOrder:
            add(format("IDS_DLG_MALL_GOLDTRADE_SALESUCCEED", count, silverA));
            break;
        case goldtrade::kBuyFromSaleOrder:
            // Silver stands before the hands here, the reverse of the case above; the arguments
            // must match the placeholders of their string.
            add(format("IDS_DLG_MALL_GOLDTRADE_BUYSUCCEED", silverA, count));
            break;
        case goldtrade::kWithdrawOpenSale:
        case goldtrade::kWithdrawTimedOutSale:
            // The cast gives both branches one type; pointers to two different dialog classes do
            // not otherwise combine in a conditional expression.
            CloseWithOk(action == goldtrade::kWithdrawOpenSale ? static_cast<CHUDDialog*>(g_pDlgGoldTradeWithdrawSale)
                                                               : g_pDlgGoldTradeWithdrawSaleTimeout);
            add(format("IDS_DLG_MALL_GOLDTRADE_WITHDRAWSALEUNDONE", count, silverA, count2, goldB));
            break;
        case goldtrade::kWithdrawOpenBuy:
        case goldtrade::kWithdrawTimedOutBuy:
            CloseWithOk(action == goldtrade::kWithdrawOpenBuy ? static_cast<CHUDDialog*>(g_pDlgGoldTradeWithdrawDemand)
                                                              : g_pDlgGoldTradeWithdrawDemandTimeout);
            add(format("IDS_DLG_MALL_GOLDTRADE_WITHDRAWDEMANDUNDONE", count, silverA, count2, silverC, silverB));
            break;
        case goldtrade::kCollectCompletedSale:
            CloseWithOk(g_pDlgGoldTradeWithdrawSaleDone);
            add(format("IDS_DLG_MALL_GOLDTRADE_WITHDRAWSALEDONE", count, silverA));
            break;
        case goldtrade::kCollectCompletedBuy:
            CloseWithOk(g_pDlgGoldTradeWithdrawDemandDone);
            add(format("IDS_DLG_MALL_GOLDTRADE_WITHDRAWDEMANDDONE", count, silverA));
            break;
        default: // an action this client does not know: no line
            break;
    }
    // Fetches the kind of rows the player last chose, so a finished trade shows up without waiting
    // for the timer. If such a fetch is still held, StartFetch or StartOwnFetch only prints a
    // line.
    if (mode_ == kOwnOrders)
        StartOwnFetch();
    else
        StartMarketFetch();
}

void PnlMallGoldTrade::OnRefreshTimer(IntervalTimer*) {
    CHUDWindow* parent = GetParent();
    if (!parent || !parent->IsVisible() || !IsVisible()) return;
    if (mode_ == kOwnOrders)
        StartOwnFetch();
    else
        StartMarketFetch();
}

// Returns the panel to the market view and drops everything in flight. The stored lists stay, but
// nothing draws them until a new fetch raises a flag.
void PnlMallGoldTrade::OnDialogHidden() {
    mode_ = kMarket;
    // Answers of fetches still running would fill the rows of a hidden (or re-opened) market: drop them.
    for (Fetch* fetch : {marketFetch_.get(), ownFetch_.get()}) {
        fetch->buy.Cancel();
        fetch->sale.Cancel();
        // Without this StartFetch would take the cancelled fetch for a running one and refuse the
        // next start.
        fetch->held = false;
    }
    platform::ScopedCriticalSection lock(lock_);
    // Lowered so that Update does not draw the old lists when the panel is shown again.
    marketChanged_ = false;
    ownChanged_ = false;
    ClearRows();
}
