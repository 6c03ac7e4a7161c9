/*
 * Fetches one group's goods from a web page, shows them in a fixed set of cells and hands clicks
 * on to the purchase, try-on and mall windows. RequestGoods clears the cells and starts the query;
 * Update polls it through PollGoods, which parses the answer, fills the cells, shrinks the window
 * and shows it if the host dialog is visible. The goods id stored as window data on a cell's
 * controls links every click or server result back to its record in goods_. Layout margins must be
 * measured once, before the first shrink.
 */
#include "GuiInterfaces/mall/DlgDirectMall.h"

#include <string>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/mall/DlgMallView.h"
#include "GuiInterfaces/mall/MallBuyGui.h"
#include "GuiInterfaces/mall/MallGuiProxy.h"
#include "game/slots/HUDSlot.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "game/mall/MallGoodsList.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDRadioButton.h"
#include "services/web/WebQuery.h"
#include "services/web/WebQueryParams.h"
#include "services/web/WebRootUrl.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"

namespace {

constexpr const char* kDlgDirectMallSourceFile = "DlgDirectMall";
// Raised before use, so the first window gets 1 and no two windows share a number.
int g_directMallSequence = 0;


int Bottom(const CHUDWindow* w) {
    return w->GetPos().y + w->GetSize().height;
}

} // namespace

DlgDirectMall::DlgDirectMall() : CHUDDialog(nullptr, -1, HUD_RECT()), query_(std::make_unique<WebQuery>()) {
    sequence_ = ++g_directMallSequence;
    // The handler is bound to this object, so the destructor has to unsubscribe the same message
    // id.
    DataLayer_Instance().Subscribe(kMsgBuyResult, NewDataLayerMessageHandler(this, &DlgDirectMall::OnMessage));
}

DlgDirectMall::~DlgDirectMall() {
    DataLayer_Instance().Unsubscribe(kMsgBuyResult, this);
}

int DlgDirectMall::OnInitDialog() {
    static const MallGoodsViewNames kNames{"DlgDirectMall_Slot",       "DlgDirectMall_LblName",
                                           "DlgDirectMall_LblPrice",   "DlgDirectMall_PicSprShowBox",
                                           "DlgDirectMall_PicMoneyType", "DlgDirectMall_BtnBuy",
                                           "DlgDirectMall_BtnTry",     "DlgDirectMall_Rad"};
    for (int i = 0; i < kCells; ++i) {
        MallGoodsView& cell = cells_[i];
        if (!BindGoodsView(cell, this, kNames, i, kDlgDirectMallSourceFile, __LINE__)) return 0;
        cell.m_pRad->BindNativeEvent(this, HUDEvent::Checked, &DlgDirectMall::OnSelect);
        cell.m_pSlot->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgDirectMall::OnSelect);
        cell.m_pBtnBuy->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgDirectMall::OnBuy);
        cell.m_pBtnTry->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgDirectMall::OnTry);
    }
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, frameOut_, "DlgDirectMall_Frm", kDlgDirectMallSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, frameIn_, "DlgDirectMall_Frm1", kDlgDirectMallSourceFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, more_, "DlgDirectMall_BtnMore", kDlgDirectMallSourceFile);
    more_->BindNativeEvent(this, HUDEvent::Click, &DlgDirectMall::OnMore);
    moreBottom_ = GetSize().height - more_->GetPos().y;
    Show(0);
    // Needs the last cell and both frames bound, and the sizes still as laid out.
    MeasureLayout();
    return 1;
}

// Keeps how far each frame and the dialog reach below the last cell's radio. With that radio
// ending at 400 and the outer frame at 410, outMargin_ is 10. FitToGoods adds these margins to a
// new bottom, so repeated fits don't accumulate.
void DlgDirectMall::MeasureLayout() {
    const int reference = Bottom(cells_[kCells - 1].m_pRad);
    outMargin_ = Bottom(frameOut_) - reference;
    inMargin_ = Bottom(frameIn_) - reference;
    dialogMargin_ = GetSize().height - reference;
}

bool DlgDirectMall::IsFetching() const {
    return query_->IsBusy();
}

void DlgDirectMall::RequestGoods() {
    ++requests_;
    // Runs before the busy check: cells hidden by an earlier FitToGoods come back, and old goods
    // disappear even when no new fetch starts. A fetch already running then fills the emptied
    // cells.
    for (int i = 0; i < kCells; ++i) {
        ShowGoodsView(cells_[i], true);
        ClearGoodsView(cells_[i]);
        if (cells_[i].m_pRad) cells_[i].m_pRad->ShowSprite(0);
    }
    goods_.clear();
    if (query_->IsBusy() || groupName_.empty()) return;
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    // Without a player record the page is asked with 0 for both values. Group "A", profession 2
    // and level 50 give "/directmall.php?gid=A&rc=2&lv=50".
    const std::int32_t race = player ? player->Attr(PlayerRecord::kProfession) : 0;
    const std::int32_t level = player ? player->Level() : 0;
    url_ = WebRootUrl("/directmall.php?gid=" + EncodeQueryValue(groupName_) + "&rc=" + std::to_string(race) +
                      "&lv=" + std::to_string(level));
    FetchGoodsListThread(*query_, url_);
}

void DlgDirectMall::PollGoods() {
    WebQueryResult result;
    if (!query_->Poll(result)) return;
    if (!ParseGoodsList(result, goods_)) {
        // With kMaxRetries at 6, six failed parses each start a new request; the seventh gives up.
        if (retries_ < kMaxRetries) {
            ++retries_;
            RequestGoods();
        }
        return;
    }
    if (goods_.empty()) return;
    // Goods beyond the sixth stay in goods_ but get no cell.
    for (int i = 0; i < kCells && static_cast<std::size_t>(i) < goods_.size(); ++i) FillGoodsView(cells_[i], goods_[i]);
    CHUDDesktop* screen = GetDesktop();
    // The group name is also the host dialog's name. If the host has gone or been hidden during
    // the fetch, the cells stay filled but the window is not shown.
    CHUDWindow* host = screen ? screen->FindDialog(groupName_.c_str()) : nullptr;
    if (!host || !host->IsVisibleInTree()) return;
    FitToGoods();
    Show(1);
}

void DlgDirectMall::FitToGoods() {
    // Counts filled cells from the front; a buy button with window data 0 ends the run.
    int n = 0;
    while (n < kCells && cells_[n].m_pBtnBuy && cells_[n].m_pBtnBuy->GetWindowData() != 0) ++n;
    if (n == 0) return;
    const CHUDWindow* last = cells_[n - 1].m_pRad;
    // Leaves room for the more button under the last filled cell. If that cell ends at 150, the
    // button is 20 high and outMargin_ is 10, the outer frame's bottom lands at 180.
    const int bottom = Bottom(last) + more_->GetSize().height;
    frameOut_->SetSize(frameOut_->GetSize().width, outMargin_ + bottom - frameOut_->GetPos().y);
    frameIn_->SetSize(frameIn_->GetSize().width, inMargin_ + bottom - frameIn_->GetPos().y);
    SetSize(GetSize().width, dialogMargin_ + bottom);
    // Must follow SetSize, because the button keeps its distance from the dialog's new bottom
    // edge.
    more_->SetPos(more_->GetPos().x, GetSize().height - moreBottom_);
    for (int i = n; i < kCells; ++i) ShowGoodsView(cells_[i], false);
}

void DlgDirectMall::Update() {
    if (!IsReachedByHUDWalk(this)) return;
    PollGoods();
}

void DlgDirectMall::OnHide() {
    CHUDDialog::OnHide();
    // The purchase window is closed only if its origin is the value OnBuy passed from this window;
    // one opened from elsewhere stays.
    if (g_pMallBuyGui && g_pMallBuyGui->GetOrigin() == sequence_ + 2) g_pMallBuyGui->Show(0);
}

void DlgDirectMall::SelectGoods(std::int32_t goodsId) {
    // An id without a record stops here, so a click on a cleared cell cannot check the radios of
    // other empty cells.
    if (!FindGoodsById(goods_, goodsId)) return;
    for (MallGoodsView& cell : cells_)
        if (cell.m_pRad && cell.m_pRad->GetWindowData() == goodsId && !cell.m_pRad->GetCheck()) cell.m_pRad->SetCheck(1);
}

void DlgDirectMall::OnSelect(CHUDEventArgs* args) {
    if (args && args->sender) SelectGoods(args->sender->GetWindowData());
}

void DlgDirectMall::OnBuy(CHUDEventArgs* args) {
    if (!args || !args->sender) return;
    const std::int32_t goodsId = args->sender->GetWindowData();
    SelectGoods(goodsId);
    if (const MallGoodsRecord* goods = FindGoodsById(goods_, goodsId))
        if (g_pMallBuyGui) g_pMallBuyGui->Open(goods, sequence_ + 2);
}

void DlgDirectMall::OnTry(CHUDEventArgs* args) {
    if (!args || !args->sender) return;
    const std::int32_t goodsId = args->sender->GetWindowData();
    SelectGoods(goodsId);
    if (const MallGoodsRecord* goods = FindGoodsById(goods_, goodsId))
        if (g_pDlgMallView) g_pDlgMallView->TryOn(goods->previewItemId);
}

void DlgDirectMall::OnMore(CHUDEventArgs*) {
    // The group name is the configuration key too. A catalogue or page of -1, or one at or above
    // the proxy's count, makes the button do nothing.
    const DialogConfigTemplate* config = g_pDataTemplate ? g_pDataTemplate->GetDialogConfig(groupName_) : nullptr;
    if (!config || !g_pMallGuiProxy) return;
    const int catalogue = config->mallCatalogue;
    const int page = config->mallPage;
    if (catalogue == -1 || catalogue >= MallGuiProxy::kCatalogues || page == -1 || page >= MallGuiProxy::kSubCatalogues)
        return;
    g_pMallGuiProxy->SelectCatalogue(catalogue, page);
}

int DlgDirectMall::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId != kMsgBuyResult || !reader) return 0;
    // Fields must be taken in wire order; the first is skipped. The cut check follows all the
    // reads, so a short message changes no record.
    reader->TakeBits(32);
    const auto goodsId = static_cast<std::int32_t>(reader->TakeBits(32));
    const auto amount = static_cast<std::int32_t>(reader->TakeBits(32));
    if (RefuseCutMessage(*reader, messageId, "DlgDirectMall") || goodsId == 0) return 1;
    for (MallGoodsView& cell : cells_) {
        if (!cell.m_pBtnBuy || cell.m_pBtnBuy->GetWindowData() != goodsId) continue;
        if (MallGoodsRecord* goods = FindGoodsById(goods_, goodsId)) {
            // Updates the stored record first, then redraws the cell from it, so later lookups see
            // the new amount as well.
            goods->count = amount;
            FillGoodsView(cell, *goods);
        }
        break;
    }
    return 1;
}

// Old marks are removed first, so at most one cell is lit, and a failed search leaves none. Only
// the first matching record counts; if it lies beyond the filled cells, the result is false
// although the goods are in the list.
bool DlgDirectMall::HighlightItem(std::int32_t itemTemplateId) {
    ClearHighlights();
    const MallGoodsRecord* found = nullptr;
    for (const MallGoodsRecord& goods : goods_)
        if (goods.itemTemplateId == itemTemplateId) {
            found = &goods;
            break;
        }
    if (!found) return false;
    for (MallGoodsView& cell : cells_) {
        if (!cell.m_pBtnBuy || cell.m_pBtnBuy->GetWindowData() != found->goodsId || !cell.m_pRad) continue;
        cell.m_pRad->SetSprite(kHighlightSprite);
        cell.m_pRad->ShowSprite(1);
        return true;
    }
    return false;
}

void DlgDirectMall::ClearHighlights() {
    for (MallGoodsView& cell : cells_)
        if (cell.m_pRad) cell.m_pRad->ShowSprite(0);
}
