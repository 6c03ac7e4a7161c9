#include "GuiInterfaces/trade/PnlSaleAgentOther.h"

#include <iterator>
#include <utility>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "game/slots/HUDSlot.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "game/trade/SaleAgentCatalogue.h"
#include "GuiInterfaces/trade/SaleAgentRowSlot.h"
#include "game/trade/SaleAgentRows.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDBitLabel.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListItem.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDNumberEditBox.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTree.h"
#include "hudlib/HUDTreeItem.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"
#include "services/timers/TimerCallback.h"
#include "services/web/WebQuery.h"
#include "services/web/WebRootUrl.h"
#include "shell/DataLayer.h"
#include "shell/PromptService.h"
#include "shell/ReadEngineFileToString.h"
#include "shell/RefuseCutMessage.h"

namespace {

constexpr const char* kPnlSaleAgentOtherFile = "PnlSaleAgentOther";
constexpr const char* kQualities[] = {"IDS_DLG_SALEAGENT_QA1", "IDS_DLG_SALEAGENT_QA2", "IDS_DLG_SALEAGENT_QA3",
                                      "IDS_DLG_SALEAGENT_QA4"};
constexpr std::uint32_t kBuyOperation = 1;

std::int32_t LevelOf(const CHUDNumberEditBox* box, std::int32_t empty) {
    return box->GetText().empty() ? empty : box->GetNumber();
}

} // namespace

PnlSaleAgentOther::PnlSaleAgentOther(CHUDWindow* parent) : CHUDPanel(parent), query_(std::make_unique<WebQuery>()) {
    searchTimer_ = new IntervalTimer(MakeTimerCallback(this, &PnlSaleAgentOther::OnSearchRested), kSearchRestMs);
    IntervalTimerList::Instance().Add(searchTimer_);
    DataLayer_Instance().Subscribe(saleagent::kMsgSaleResult,
                                   NewDataLayerMessageHandler(this, &PnlSaleAgentOther::OnMessage));
}

PnlSaleAgentOther::~PnlSaleAgentOther() {
    DataLayer_Instance().Unsubscribe(saleagent::kMsgSaleResult, this);
    IntervalTimerList::Instance().Remove(searchTimer_);
    delete searchTimer_;
    query_.reset(); // stops and joins a running fetch
}

bool PnlSaleAgentOther::OnLayoutLoaded() {
    ZOR_BIND_PANEL_CONTROL(CHUDTree, m_ui.m_pTreeCtlg, "DlgSaleAgent_Buy_Tree", kPnlSaleAgentOtherFile);
    ZOR_BIND_PANEL_CONTROL(CHUDListView, m_ui.m_pLstvItems, "DlgSaleAgent_Buy_Lstv", kPnlSaleAgentOtherFile);
    ZOR_BIND_PANEL_CONTROL(CHUDNumberEditBox, m_ui.m_pEdtMinLevel, "DlgSaleAgent_Buy_NumberEditBox_Low", kPnlSaleAgentOtherFile);
    ZOR_BIND_PANEL_CONTROL(CHUDNumberEditBox, m_ui.m_pEdtMaxLevel, "DlgSaleAgent_Buy_NumberEditBox_High", kPnlSaleAgentOtherFile);
    ZOR_BIND_PANEL_CONTROL(CHUDCheckBox, m_ui.m_pCbxSelfUse, "DlgSaleAgent_Buy_CheckBox_Usable", kPnlSaleAgentOtherFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnSearch, "DlgSaleAgent_Buy_Button_Search", kPnlSaleAgentOtherFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnPageUp, "DlgSaleAgent_Buy_Button_PageUp", kPnlSaleAgentOtherFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnPageDown, "DlgSaleAgent_Buy_Button_PageDown", kPnlSaleAgentOtherFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblPageRange, "DlgSaleAgent_Buy_Label_Page_Position", kPnlSaleAgentOtherFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblPage, "DlgSaleAgent_Buy_Label_Page_Value", kPnlSaleAgentOtherFile);
    ZOR_BIND_PANEL_CONTROL(CHUDButton, m_ui.m_pBtnBuy, "DlgSaleAgent_Buy_Button_Buy", kPnlSaleAgentOtherFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblSearching, "DlgSaleAgent_Buy_lblSearching", kPnlSaleAgentOtherFile);
    ZOR_BIND_PANEL_CONTROL(CHUDLabel, m_ui.m_pLblNoResult, "DlgSaleAgent_Buy_LblNoResult", kPnlSaleAgentOtherFile);
    ZOR_BIND_PANEL_CONTROL(CHUDComboBox, m_ui.m_pCbxItemQuality, "DlgSaleAgent_Buy_CbxItemQuality", kPnlSaleAgentOtherFile);

    m_ui.m_pLblSearching->Show(0);
    m_ui.m_pLblNoResult->Show(0);
    levelColour_ = m_ui.m_pEdtMinLevel->GetColorStyle();
    warningColour_ = CHUDRes_Instance().GetColorStyle(kWarningColour);
    LoadTree();
    for (std::size_t i = 0; i < std::size(kQualities); ++i)
        m_ui.m_pCbxItemQuality->InsertItem(GetHUDString(kQualities[i]), static_cast<std::int32_t>(i + 1));

    m_ui.m_pLstvItems->BindNativeEvent(this, HUDEvent::SelectedItem, &PnlSaleAgentOther::OnRowSelected);
    m_ui.m_pLstvItems->BindNativeEvent(this, HUDEvent::HeaderClicked, &PnlSaleAgentOther::OnHeader);
    m_ui.m_pEdtMinLevel->BindNativeEvent(this, HUDEvent::TextChanged, &PnlSaleAgentOther::OnLevelChanged);
    m_ui.m_pEdtMaxLevel->BindNativeEvent(this, HUDEvent::TextChanged, &PnlSaleAgentOther::OnLevelChanged);
    m_ui.m_pBtnSearch->BindNativeEvent(this, HUDEvent::Click, &PnlSaleAgentOther::OnSearch);
    m_ui.m_pBtnPageUp->BindNativeEvent(this, HUDEvent::Click, &PnlSaleAgentOther::OnNextPage);
    m_ui.m_pBtnPageDown->BindNativeEvent(this, HUDEvent::Click, &PnlSaleAgentOther::OnPreviousPage);
    m_ui.m_pBtnBuy->BindNativeEvent(this, HUDEvent::Click, &PnlSaleAgentOther::OnBuy);
    Reset();
    return true;
}

void PnlSaleAgentOther::LoadTree() {
    std::string error;
    const std::vector<SaleAgentCatalogue> catalogues = ReadSaleAgentCatalogues(ReadEngineFileToString(kTreeFile), &error);
    if (!error.empty())
        CHUDManager_Instance().ConsolePrint(platform::FormatNarrow("%s: %s", kTreeFile, error.c_str()).c_str());
    CHUDTree* tree = m_ui.m_pTreeCtlg;
    for (const SaleAgentCatalogue& catalogue : catalogues) {
        CHUDTreeItem* node = tree->InsertItem(platform::Utf8ToWide(catalogue.name), tree->GetItemCount());
        if (!node) continue;
        node->SetData(catalogue.id);
        for (const SaleAgentCatalogueItem& item : catalogue.items)
            if (CHUDTreeItem* child =
                    tree->InsertChildItem(node, platform::Utf8ToWide(item.name), tree->GetChildItemCount(node)))
                child->SetData(item.id);
    }
}

// ---------------------------------------------------------------------------------------------------
// Filters and search

void PnlSaleAgentOther::ReadLevels(std::int32_t& low, std::int32_t& high, bool writeBack) {
    low = LevelOf(m_ui.m_pEdtMinLevel, 0);
    high = LevelOf(m_ui.m_pEdtMaxLevel, kMaxLevel);
    for (auto [value, box] : {std::pair{&low, m_ui.m_pEdtMinLevel}, std::pair{&high, m_ui.m_pEdtMaxLevel}}) {
        if (*value <= kMaxLevel) continue;
        *value = kMaxLevel;
        if (writeBack) box->SetNumber(kMaxLevel);
    }
}

void PnlSaleAgentOther::OnLevelChanged(CHUDEventArgs*) {
    std::int32_t low = 0, high = 0;
    ReadLevels(low, high, true);
    const CHUDColorStyle* colour = high < low ? warningColour_ : levelColour_;
    m_ui.m_pEdtMinLevel->SetColorStyle(colour);
    m_ui.m_pEdtMaxLevel->SetColorStyle(colour);
}

void PnlSaleAgentOther::OnSearch(CHUDEventArgs*) {
    if (!m_ui.m_pLstvItems) return;
    m_ui.m_pLstvItems->DeleteAllRows(true);
    shown_.clear();
    const CHUDTreeItem* node = m_ui.m_pTreeCtlg->GetSelectedItem();
    if (!node) {
        PromptService_Instance().ShowPromptByKey("IDS_DLG_SALEAGENT_PLEASE_SELECT_CTLG");
        return;
    }
    std::int32_t low = 0, high = 0;
    ReadLevels(low, high, false);
    if (high < low) {
        HUDMessageBox(GetHUDString("IDS_DLG_SALEAGENT_LEVELERROR"), CHUDString(), CHUDMessageBox::kOK);
        return;
    }
    yh_ = high;
    yl_ = low;
    // A catalogue's parent is the tree's root, which has none; an item kind's parent is its catalogue.
    const CHUDTreeItem* parent = node->GetParentTreeItem();
    if (parent && parent->GetParentTreeItem()) {
        it_ = parent->GetData();
        et_ = node->GetData();
    } else {
        it_ = node->GetData();
        et_ = 0;
    }
    const CHUDListItem* quality = m_ui.m_pCbxItemQuality->GetSelectedItem();
    qt_ = quality ? quality->GetData() : 0;
    page_ = 0;
    usableOnly_ = m_ui.m_pCbxSelfUse->GetCheck() != 0;
    m_ui.m_pLblSearching->Show(1);
    m_ui.m_pBtnBuy->Enable(0);
    Query();
    searchTimer_->Start(true);
    m_ui.m_pBtnSearch->Enable(0);
}

void PnlSaleAgentOther::OnSearchRested(IntervalTimer*) {
    if (m_ui.m_pBtnSearch) m_ui.m_pBtnSearch->Enable(1);
}

void PnlSaleAgentOther::Query() {
    if (!m_ui.m_pLblPage) return;
    m_ui.m_pLblPage->SetCaption(platform::FormatWide(L"%d", page_ + 1));
    std::int32_t r = 0;
    std::int32_t yh = yh_;
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    if (usableOnly_ && player) {
        r = player->Attr(PlayerRecord::kProfession);
        yh = player->Level();
    }
    url_ = WebRootUrl(saleagent::MarketPath(it_, et_, yl_, yh, page_, r, qt_, order_));
    CHUDManager_Instance().ConsolePrint(url_.c_str());
    if (query_->IsBusy() || url_.empty()) return; // the running fetch serves this request
    query_->Start(url_);
}

bool PnlSaleAgentOther::IsFetching() const {
    return query_->IsBusy();
}

void PnlSaleAgentOther::OnNextPage(CHUDEventArgs*) {
    ++page_;
    Query();
}

void PnlSaleAgentOther::OnPreviousPage(CHUDEventArgs*) {
    --page_;
    Query();
}

void PnlSaleAgentOther::OnHeader(CHUDValueEventArgs* args) {
    if (args) SortBy(args->value - CHUDListView::kHeaderIdBase);
}

void PnlSaleAgentOther::SortBy(int column) {
    if (column < 0 || column >= kColumns) return;
    const bool first = !sortFlags_[column];
    for (bool& flag : sortFlags_) flag = false;
    sortFlags_[column] = first;
    if (column == 0) return; // the item column does not sort
    order_ = saleagent::SortOrder(column, first);
    Query();
}

// ---------------------------------------------------------------------------------------------------
// Results

void PnlSaleAgentOther::CollectPage() {
    WebQueryResult result;
    if (!query_->Poll(result)) return;
    // A failed answer keeps the offers read before; the list is rebuilt from them all the same.
    saleagent::ReadSaleAgentAnswer(result, header_, rows_);
    rowsReady_ = true;
}

void PnlSaleAgentOther::Update() {
    if (!IsReachedByHUDWalk(this)) return;
    CollectPage();
    if (!rowsReady_ || !m_ui.m_pLstvItems) return;
    m_ui.m_pLblSearching->Show(0);
    ShowPageTexts();
    RebuildList();
    if (restore_) {
        CHUDListView* view = m_ui.m_pLstvItems;
        view->ScrollTo(HUD_POSITION(0, restoreOffset_));
        // The page may come in another order, or without the offer bought: the row selected again is the
        // one showing that offer, and none (nothing to buy) when it has gone.
        CHUDListViewItem* again = nullptr;
        for (int i = 0; i < view->GetRowCount() && !again; ++i) {
            const ConsignmentGoodsRecord* offer = RowOffer(view->GetCell(i, 0));
            if (offer && offer->saleId == restoreSaleId_) again = view->GetCell(i, 0);
        }
        if (again) view->SetSelectedRow(again);
        m_ui.m_pBtnBuy->Enable(again ? 1 : 0);
        restore_ = false;
    }
    rowsReady_ = false;
}

void PnlSaleAgentOther::ShowPageTexts() {
    const saleagent::PagePositions p = saleagent::PagePositionsOf(header_);
    m_ui.m_pLblPageRange->SetCaption(
        platform::FormatWide(GetHUDString("IDS_DLG_SALEAGENT_BUY_COUNT"), p.first, p.last, header_.amount));
    m_ui.m_pBtnPageUp->Enable(header_.page < p.pages - 1 ? 1 : 0);
    m_ui.m_pBtnPageDown->Enable(header_.page != 0 ? 1 : 0);
}

const ConsignmentGoodsRecord* PnlSaleAgentOther::RowOffer(const CHUDListViewItem* row) {
    return row ? reinterpret_cast<const ConsignmentGoodsRecord*>(row->GetData2()) : nullptr;
}

void PnlSaleAgentOther::RebuildList() {
    CHUDListView* view = m_ui.m_pLstvItems;
    view->DeleteAllRows(true);
    shown_.clear();
    int key = 0;
    for (const ConsignmentGoodsRecord& row : rows_) {
        const ItemTemplate* t = g_pDataTemplate ? g_pDataTemplate->GetItemTemplate(row.item.templateId) : nullptr;
        if (!t) continue;
        shown_.push_back(std::make_unique<ConsignmentGoodsRecord>(row));
        const ConsignmentGoodsRecord* offer = shown_.back().get();
        AddSaleAgentRowHead(view, key, *offer, t->name);
        view->InsertRow(key, 2,
                        CHUDListView::AddCellLabel(view, 2, platform::FormatWide(L"%d", static_cast<int>(row.reqYear)),
                                                   saleagent::kCellFormat),
                        0, 0);
        view->InsertRow(key, 3, MakeSaleAgentPriceCell(view, row.price), 0, 0);
        ++key;
    }
    m_ui.m_pLblNoResult->Show(rows_.empty() ? 1 : 0);
}

void PnlSaleAgentOther::OnRowSelected(CHUDEventArgs*) {
    if (m_ui.m_pLstvItems && m_ui.m_pLstvItems->GetSelectedRow()) m_ui.m_pBtnBuy->Enable(1);
}

void PnlSaleAgentOther::OnBuy(CHUDEventArgs*) {
    CHUDListView* view = m_ui.m_pLstvItems;
    CHUDListViewItem* selected = view ? view->GetSelectedRow() : nullptr;
    const ConsignmentGoodsRecord* offer = RowOffer(selected);
    if (!offer) return;
    restoreSaleId_ = offer->saleId;
    // No question asked: the offer's id goes to the server at once.
    saleagent::SendBuy(offer->saleId);
    restore_ = true;
    restoreOffset_ = view->GetLVWindow()->GetClientOffset().y;
}

int PnlSaleAgentOther::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId != saleagent::kMsgSaleResult || !reader) return 0;
    const saleagent::OrderResult result = saleagent::ReadOrderResult(*reader);
    if (RefuseCutMessage(*reader, messageId, "PnlSaleAgentOther")) return 1;
    if (result.operation == kBuyOperation && (result.result == 0 || result.result == 1)) Query();
    return 1;
}

void PnlSaleAgentOther::Reset() {
    if (!m_ui.m_pLstvItems) return;
    restore_ = false;
    rows_.clear();
    m_ui.m_pTreeCtlg->SelectItem(nullptr);
    for (CHUDNumberEditBox* box : {m_ui.m_pEdtMinLevel, m_ui.m_pEdtMaxLevel}) {
        box->SetText(CHUDString());
        box->SetColorStyle(levelColour_);
    }
    m_ui.m_pBtnPageUp->Enable(0);
    m_ui.m_pBtnPageDown->Enable(0);
    m_ui.m_pBtnBuy->Enable(0);
    m_ui.m_pCbxSelfUse->SetCheck(0);
    m_ui.m_pTreeCtlg->CollapseAll();
    m_ui.m_pLstvItems->DeleteAllRows(true);
    shown_.clear();
    m_ui.m_pLblSearching->Show(0);
    m_ui.m_pLblNoResult->Show(0);
    m_ui.m_pLblPageRange->SetCaption(platform::FormatWide(GetHUDString("IDS_DLG_SALEAGENT_BUY_COUNT"), 0, 0, 0));
}
