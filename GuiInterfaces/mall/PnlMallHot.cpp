/*
 * Shows a paged list of shop goods fetched over the web, and passes selecting, buying and trying
 * on to the mall dialog, the buy dialog and the fitting view. A page change empties the cells and
 * starts a query. Update asks for a redraw once an answer waits, and Draw collects it, parses rows
 * and header and fills the cells. Clicks carry a goods id, which is looked up in the rows of the
 * current answer. A buy result from the data layer changes the row's count in place.
 */
#include "GuiInterfaces/mall/PnlMallHot.h"

#include <string>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/mall/DlgMallView.h"
#include "GuiInterfaces/mall/MallBuyGui.h"
#include "GuiInterfaces/mall/MallGuiProxy.h"
#include "game/slots/HUDSlot.h"
#include "engine/LTMessage.h"
#include "hudlib/HUDButton.h"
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
constexpr const char* kPnlMallHotSourceFile = "PnlMallHot";

} // namespace

PnlMallHot::PnlMallHot(CHUDWindow* parent) : CHUDPanel(parent), query_(std::make_unique<WebQuery>()) {
    DataLayer_Instance().Subscribe(kMsgBuyResult, NewDataLayerMessageHandler(this, &PnlMallHot::OnMessage));
}

// Pairs with the constructor's subscription, whose handler was given this panel and must not
// outlive it.
PnlMallHot::~PnlMallHot() {
    DataLayer_Instance().Unsubscribe(kMsgBuyResult, this);
}

bool PnlMallHot::OnLayoutLoaded() {
    const char* frames[][2] = {{"DlgMall_Hot_Frm4", "m_ui.m_pFrm4"},
                               {"DlgMall_Hot_FrmPageDownBG", "m_ui.m_pFrmPageDownBG"},
                               {"DlgMall_Hot_FrmPageBG", "m_ui.m_pFrmPageBG"},
                               {"DlgMall_Hot_FrmPageUpBG", "m_ui.m_pFrmPageUpBG"},
                               {"DlgMall_Hot_FrmPageLblBG", "m_ui.m_pFrmPageLblBG"},
                               {"DlgMall_Hot_FrmPageCover", "m_ui.m_pFrmPageCover"},
                               {"DlgMall_Hot_PicTitleSprShowBox", "m_ui.m_pPicTitleSprShowBox"}};
    for (const auto& frame : frames)
        if (!BindPanelControl<CHUDWindow>(this, frame[0], frame[1], kPnlMallHotSourceFile, __LINE__)) return false;
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, pageLabel_, "DlgMall_Hot_LblPage", kPnlMallHotSourceFile);
    // The control names run opposite to the members: the button named PageUp goes to the next
    // page, PageDown to the previous one.
    ZOR_BIND_PANEL_CONTROL(CHUDButton, next_, "DlgMall_Hot_BtnPageUp", kPnlMallHotSourceFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, previous_, "DlgMall_Hot_BtnPageDown", kPnlMallHotSourceFile);
    static const MallGoodsViewNames kNames{"DlgMall_Hot_Slot",         "DlgMall_Hot_LblName",
                                           "DlgMall_Hot_LblPrice",     "DlgMall_Hot_PicSprShowBox",
                                           "DlgMall_Hot_PicMoneyType", "DlgMall_Hot_BtnBuy",
                                           "DlgMall_Hot_BtnTry",       "DlgMall_Hot_Rad"};
    for (int i = 0; i < kCells; ++i) {
        MallGoodsView& cell = cells_[i];
        // The cell must be bound before its events, since the slot, radio and buttons are
        // dereferenced below without a null check.
        if (!BindGoodsView(cell, this, kNames, i, kPnlMallHotSourceFile, __LINE__)) return false;
        cell.m_pSlot->BindNativeEvent(this, HUDEvent::LeftPressed, &PnlMallHot::OnSelect);
        cell.m_pRad->BindNativeEvent(this, HUDEvent::Checked, &PnlMallHot::OnSelect);
        cell.m_pBtnBuy->BindNativeEvent(this, HUDEvent::Click, &PnlMallHot::OnBuy);
        cell.m_pBtnTry->BindNativeEvent(this, HUDEvent::Click, &PnlMallHot::OnTry);
    }
    next_->BindNativeEvent(this, HUDEvent::Click, &PnlMallHot::OnNext);
    previous_->BindNativeEvent(this, HUDEvent::Click, &PnlMallHot::OnPrevious);
    return true;
}

void PnlMallHot::OnShow() {
    CHUDPanel::OnShow();
    FirstPage();
}

void PnlMallHot::FirstPage() {
    page_ = 0;
    Fetch();
}

// No upper limit is checked here; ShowAnswer disables the next button on the last page.
void PnlMallHot::NextPage() {
    ++page_;
    Fetch();
}

void PnlMallHot::PreviousPage() {
    if (page_ == 0) return;
    --page_;
    Fetch();
}

void PnlMallHot::OnNext(CHUDEventArgs*) { NextPage(); }
void PnlMallHot::OnPrevious(CHUDEventArgs*) { PreviousPage(); }

// Busy also covers an answer that has arrived but that Draw has not yet collected.
bool PnlMallHot::IsFetching() const {
    return query_->IsBusy();
}

void PnlMallHot::Fetch() {
    const std::string url = WebRootUrl("/goodsshopsort.php?p=" + std::to_string(page_));
    if (url.empty()) return;
    // Rows and cells are emptied together, so a click made while the new page is on its way finds
    // no goods. Both buttons stay disabled until ShowAnswer knows the page count.
    goods_.clear();
    for (MallGoodsView& cell : cells_) ClearGoodsView(cell);
    if (next_) next_->Enable(0);
    if (previous_) previous_->Enable(0);
    // A fetch that still runs serves this request too.
    if (!query_->IsBusy()) FetchGoodsListThread(*query_, url);
}

void PnlMallHot::Update() {
    // An answer that waits to be collected has the frame walked: the draw collects it in the walk, so the
    // mall and its hot list are filled in the order they always were.
    if (query_->IsBusy() && !query_->IsFetching() && IsReachedByHUDWalk(this)) HUDRedrawNextFrame();
}

void PnlMallHot::Draw(const CHUDDrawContext& context) {
    WebQueryResult result;
    if (query_->Poll(result)) {
        goods_.clear();
        header_ = MallPageQuery();
        if (ParseGoodsList(result, goods_)) ParseMallQueryHeader(result.answer, header_);
        ShowAnswer();
    }
    CHUDPanel::Draw(context);
}

void PnlMallHot::ShowAnswer() {
    // A short page fills only its first cells; the rest stay as Fetch cleared them.
    for (int i = 0; i < kCells && static_cast<std::size_t>(i) < goods_.size(); ++i) FillGoodsView(cells_[i], goods_[i]);
    // Guards the division below; the page label and the buttons then keep their state.
    if (header_.limit <= 0) return;
    // Rounds up, in 64 bits so that the sum cannot overflow. With 21 goods and a limit of 8, (21 +
    // 7) / 8 gives 3 pages. The header's page counts from zero, so page 2 reads "3/3" and disables
    // next. No goods give 0 pages and "0/0", and the buttons stay disabled.
    const std::int64_t pages = (static_cast<std::int64_t>(header_.amount) + header_.limit - 1) / header_.limit;
    if (pages > 0) {
        if (next_) next_->Enable(pages != header_.page + 1 ? 1 : 0);
        if (previous_) previous_->Enable(header_.page != 0 ? 1 : 0);
    }
    if (pageLabel_) {
        const std::wstring text = pages > 0 ? std::to_wstring(header_.page + 1) + L"/" + std::to_wstring(pages) : L"0/0";
        pageLabel_->SetCaption(text);
    }
}

// Returns null when the id is not among the current rows. The pointer leads into goods_, so it
// holds only until Fetch or Draw clears the list.
const MallGoodsRecord* PnlMallHot::Select(std::int32_t goodsId) {
    const MallGoodsRecord* goods = FindGoodsById(goods_, goodsId);
    if (goods && g_pMallGuiProxy) {
        g_pMallGuiProxy->UncheckCells();
        g_pMallGuiProxy->ShowGoodsDetails(*goods);
    }
    // The mall's cells are unchecked before this cell's radio is set. An id of zero matches no
    // cell, and a radio already on is not set again.
    for (MallGoodsView& cell : cells_)
        if (goodsId != 0 && cell.goodsId == goodsId && cell.m_pRad && !cell.m_pRad->GetCheck()) cell.m_pRad->SetCheck(1);
    return goods;
}

void PnlMallHot::UncheckCells() {
    for (MallGoodsView& cell : cells_)
        if (cell.m_pRad) cell.m_pRad->SetCheck(0);
}

void PnlMallHot::OnSelect(CHUDEventArgs* args) {
    if (!args || !args->sender) return;
    // A radio that reports Checked while it is off is ignored, so losing the check does not select
    // its goods.
    if (args->eventId == HUDEvent::Checked) {
        auto* radio = dynamic_cast<CHUDRadioButton*>(args->sender);
        if (radio && !radio->GetCheck()) return;
    }
    Select(args->sender->GetWindowData());
}

// The goods are selected first, so the mall shows the details of what the buy dialog opens with;
// an unknown id opens nothing.
void PnlMallHot::OnBuy(CHUDEventArgs* args) {
    if (!args || !args->sender) return;
    if (const MallGoodsRecord* goods = Select(args->sender->GetWindowData()))
        if (g_pMallBuyGui) g_pMallBuyGui->Open(goods, 0);
}

void PnlMallHot::OnTry(CHUDEventArgs* args) {
    if (!args || !args->sender) return;
    if (const MallGoodsRecord* goods = Select(args->sender->GetWindowData()))
        if (g_pDlgMallView) g_pDlgMallView->TryOn(goods->previewItemId);
}

int PnlMallHot::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId != kMsgBuyResult || !reader) return 0;
    // The first field is read only to reach the goods id and amount behind it. All three are taken
    // before the check for a cut message, and nothing is changed until that passes.
    reader->TakeBits(32);
    const auto goodsId = static_cast<std::int32_t>(reader->TakeBits(32));
    const auto amount = static_cast<std::int32_t>(reader->TakeBits(32));
    if (RefuseCutMessage(*reader, messageId, "PnlMallHot") || goodsId == 0) return 1;
    for (MallGoodsView& cell : cells_) {
        if (cell.goodsId != goodsId) continue;
        MallGoodsRecord* goods = FindGoodsById(goods_, goodsId);
        if (!goods) break;
        // The amount replaces the count rather than being subtracted from it, and the cell is then
        // refilled from the row.
        goods->count = amount;
        FillGoodsView(cell, *goods);
        // The mall's details are refreshed only if these goods are the selected ones, so a
        // purchase does not change the player's selection.
        if (g_pMallGuiProxy && g_pMallGuiProxy->GetSelectedGoodsId() == goodsId) {
            g_pMallGuiProxy->UncheckCells();
            g_pMallGuiProxy->ShowGoodsDetails(*goods);
        }
        break;
    }
    return 1;
}
