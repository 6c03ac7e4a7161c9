/*
 * Runs the operation placard: a web page above a list of mall goods that can be tried on or
 * bought. OnShow loads the page and starts the goods request; Update polls for the answer, which
 * is parsed into goods_ and spread over freshly built panels. The panels show records of goods_,
 * so they must be emptied before that list changes or goes. The dialog takes turns with its mini
 * button: the first campaign notice after login opens the placard and hides the button, and
 * closing brings the button back while a campaign is set.
 */
#include "GuiInterfaces/guides/DlgOperationPlacard.h"

#include <string>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/guides/PnlPlacardMall.h"
#include "GuiInterfaces/login/DlgServerList.h"
#include "GuiInterfaces/mall/DlgMallView.h"
#include "GuiInterfaces/mall/MallBuyGui.h"
#include "game/slots/HUDSlot.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/PlacardText.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "game/guides/ReplaceFormulaMarker.h"
#include "game/hints/HintText.h"
#include "game/login/ServerListEntry.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "game/mall/MallGoodsList.h"
#include "hudlib/CHUDInterface.h"
#include "hudlib/HUDBrowser.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDLVWindow.h"
#include "hudlib/HUDWidgetFactory.h"
#include "platform/Format.h"
#include "scene/ActionRules.h"
#include "services/formula/Formula.h"
#include "services/formula/FormulaCache.h"
#include "services/web/WebQueryParams.h"
#include "services/web/WebRootUrl.h"
#include "shell/DataLayer.h"
#include "shell/MainWindow.h"

DlgOperationPlacard* g_pDlgOperationPlacard = nullptr;

namespace {

constexpr const char* kDlgOperationPlacardLogFile = "GuiInterfaces/DlgOperationPlacard";
constexpr std::uint32_t kDlgOperationPlacardMessages[] = {DlgOperationPlacard::kMsgGlobalValues, DlgOperationPlacard::kMsgPlayerLogout,
                                       DlgOperationPlacard::kMsgPlayerLogin,
                                       DlgOperationPlacard::kMsgRequirementsChanged};
constexpr const char* kMiniDialog = "DlgOperationPlacard_MiniBtn";

// Leaves value untouched and returns false when there is no cache or no such formula. It is the
// callback that fills the markers in PlacardMarkup.
bool EvaluateFormula(std::int32_t formulaId, double& value) {
    FormulaCache* cache = FormulaCache::Instance();
    Formula* formula = cache ? cache->GetFormula(formulaId) : nullptr;
    if (!formula) return false;
    value = formula->Evaluate();
    return true;
}

} // namespace

DlgOperationPlacard::DlgOperationPlacard() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgOperationPlacard = this;
    for (std::uint32_t id : kDlgOperationPlacardMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgOperationPlacard::OnMessage));
}

DlgOperationPlacard::~DlgOperationPlacard() {
    for (std::uint32_t id : kDlgOperationPlacardMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Cancelled first, so no answer is awaited for a dialog that is going away.
    goodsQuery_.Cancel();
    // The slots show goods of the list: empty them before it goes.
    for (PnlPlacardMall* panel : panels_)
        if (panel && panel->GetView().m_pSlot) panel->GetView().m_pSlot->SetObject(nullptr);
    if (g_pDlgOperationPlacard == this) g_pDlgOperationPlacard = nullptr;
}

int DlgOperationPlacard::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDBrowser, m_pPic, "DlgOperationPlacard_Pic", kDlgOperationPlacardLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_pPicBtnClose, "DlgOperationPlacard_PicBtnClose", kDlgOperationPlacardLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_pBtnClose, "DlgOperationPlacard_BtnClose", kDlgOperationPlacardLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDListView, m_pLstv, "DlgOperationPlacard_Lstv", kDlgOperationPlacardLogFile);
    m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgOperationPlacard::OnClose);
    m_pLstv->SetRowHighlight(false);
    // The space below the list is measured once from the layout, for FitToList. A dialog 400 high
    // with a list at 100 that is 250 high gives 50; if the list grows to 300, the dialog becomes
    // 100 + 300 + 50 = 450.
    bottomMargin_ = GetSize().height - m_pLstv->GetPos().y - m_pLstv->GetSize().height;
    Show(0);
    return 1;
}

void DlgOperationPlacard::OnCampaign(std::int32_t title) {
    // Stored before Show is called, because OnHide reads title_ to decide whether the mini button
    // comes back.
    title_ = title;
    Show(0);
    if (firstNotice_ && title > 0) {
        Show(1);
        // Comes after the placard is shown, so the button ends up hidden whatever the earlier
        // Show(0) did to it.
        ShowWorldScreenDialog(kMiniDialog, false);
    }
    firstNotice_ = false;
}

void DlgOperationPlacard::OnShow() {
    CHUDDialog::OnShow();
    // OnHide leaves the rule with the same sum, so both must be changed together.
    EnterRule(GetID() + kRuleBase);
    LoadInfoPage();
    RequestGoods();
}

void DlgOperationPlacard::OnHide() {
    CHUDDialog::OnHide();
    LeaveRule(GetID() + kRuleBase);
    // Logout sets the title to 0, so closing the placard after that does not bring up the button.
    if (title_ != 0) ShowWorldScreenDialog(kMiniDialog, true);
    // The buy dialog is closed along with the placard only if it was opened from here, which its
    // origin tells.
    if (auto* buy = dynamic_cast<MallBuyGui*>(FindWorldScreenDialog("DlgMall_Buy")))
        if (buy->GetOrigin() == kBuyOrigin) buy->Show(0);
}

void DlgOperationPlacard::OnClose(CHUDEventArgs*) {
    Show(0);
}

void DlgOperationPlacard::LoadInfoPage() {
    ServerListEntry server;
    // Without the browser control or a selected server there is no address to build, and the page
    // is left as it is.
    if (!m_pPic || !g_pDlgServerList || !g_pDlgServerList->GetSelectedServer(server)) return;
    std::string address;
    GetPropDynamic().GetString("InfoUrl", address);
    // Server 12, for example, adds "?sid=12" to the configured address.
    address += platform::FormatNarrow("?sid=%d", server.id);
    m_pPic->Attach(reinterpret_cast<std::intptr_t>(GetMainWindow()));
    m_pPic->Navigate(hints::Wide(address));
}

void DlgOperationPlacard::RequestGoods() {
    // The order matters: the panels are emptied while the goods they show still exist, and panels_
    // is cleared once its rows are deleted, so it keeps no pointers to them.
    ClearPanels();
    goods_.clear();
    if (m_pLstv) {
        m_pLstv->DeleteAllRows(true);
        m_pLstv->Show(0);
    }
    panels_.clear();
    // The newest request wins: an answer still on its way to an older one is dropped.
    goodsQuery_.Cancel();
    const PlayerRecord* player = g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
    // Without a player record, race and level go out as 0 and the request is still made.
    const std::int32_t race = player ? player->Attr(PlayerRecord::kProfession) : 0;
    const std::int32_t level = player ? player->Level() : 0;
    goodsUrl_ = WebRootUrl(platform::FormatNarrow("/directmall.php?gid=%s&rc=%d&lv=%d", kCatalogue, race, level));
    FetchGoodsListThread(goodsQuery_, goodsUrl_);
}

void DlgOperationPlacard::PollGoodsThread() {
    WebQueryResult result;
    // Returns at once while there is no answer, so it can be called on each update.
    if (!goodsQuery_.Poll(result)) return;
    if (result.requestId != goodsQuery_.RequestId()) return;
    if (!ParseGoodsList(result, goods_)) {
        // An unreadable answer starts the whole request again. The counter is tested before it is
        // raised, so the last retry runs with retries_ equal to kMaxRetries; after that the list
        // stays hidden.
        if (retries_ <= kMaxRetries) {
            RequestGoods();
            ++retries_;
        }
        return;
    }
    if (goods_.empty() || !m_pLstv) return;
    m_pLstv->Show(1);
    // The panels have to exist before the list can be measured, and before FillPanels can look for
    // free ones.
    BuildPanels(static_cast<int>(goods_.size()));
    FitToList();
    FillPanels();
}

void DlgOperationPlacard::Update() {
    // Polling rests while the dialog is not reached by the HUD walk; an answer then waits for a
    // later update.
    if (!IsReachedByHUDWalk(this)) return;
    PollGoodsThread();
}

void DlgOperationPlacard::BuildPanels(int goodsCount) {
    const int columns = m_pLstv ? m_pLstv->GetColumnCount() : 0;
    if (columns <= 0) return;
    // Only full rows are built: 7 goods in 2 columns give 3 rows and 6 panels, and FillPanels
    // stops once no panel is free.
    const int rows = goodsCount / columns;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            auto* panel = new PnlPlacardMall(m_pLstv->GetLVWindow());
            // A panel whose layout does not load is deleted and its cell skipped, so panels_ holds
            // only loaded panels and can be shorter than rows times columns.
            if (!CHUDWidgetFactory_Instance().LoadPanelUi(panel, PnlPlacardMall::kLayout)) {
                delete panel;
                continue;
            }
            panel->BindNativeEvent(&CHUDInterface_Instance(), HUDEvent::PanelShow, &CHUDInterface::OnPanelShown);
            panel->BindNativeEvent(&CHUDInterface_Instance(), HUDEvent::PanelHide, &CHUDInterface::OnPanelHidden);
            m_pLstv->InsertRow(row, column, panel, 0, 0);
            MallGoodsView& view = panel->GetView();
            view.m_pSlot->SetDraggable(0);
            view.m_pSlot->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgOperationPlacard::OnNothing);
            view.m_pBtnTry->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgOperationPlacard::OnTryOn);
            view.m_pBtnBuy->BindNativeEvent(this, HUDEvent::LeftPressed, &DlgOperationPlacard::OnBuy);
            panels_.push_back(panel);
        }
}

void DlgOperationPlacard::FitToList() {
    if (!m_pLstv) return;
    HUD_SIZE size;
    // The list is sized to its contents first and the dialog then follows, using the margin taken
    // in OnInitDialog.
    m_pLstv->GetPreferredSize(size);
    m_pLstv->SetSize(size);
    m_pLstv->SyncScrollBars();
    SetSize(GetSize().width, m_pLstv->GetPos().y + m_pLstv->GetSize().height + bottomMargin_);
}

std::string DlgOperationPlacard::PlacardMarkup(std::int32_t goodsId) {
    const PlacardText* text = g_pDataTemplate ? g_pDataTemplate->GetPlacardText(goodsId) : nullptr;
    // An empty result means there is no text for these goods, and FillPanels then leaves the label
    // blank.
    if (!text) return std::string();
    std::string markup = RichMarkup_Open(1) + text->text + RichMarkup_Close(1);
    // The markers are replaced after the text has been wrapped, each by way of EvaluateFormula.
    ReplaceFormulaMarker(markup, "#CHAREXP_FMID#", &EvaluateFormula);
    ReplaceFormulaMarker(markup, "#TRUMPEXP_FMID#", &EvaluateFormula);
    return markup;
}

void DlgOperationPlacard::FillPanels() {
    int filled = 0;
    for (const MallGoodsRecord& goods : goods_) {
        if (filled >= kMaxGoods) break;
        PnlPlacardMall* free = nullptr;
        // Goods go in list order into the first panel that is free, so the panels must be cleared
        // before refilling or their old goods would keep the places taken.
        for (PnlPlacardMall* panel : panels_)
            if (panel->IsFree()) {
                free = panel;
                break;
            }
        if (!free) break;
        FillGoodsView(free->GetView(), goods);
        ++filled;
        if (RichDocument* label = free->GetText()) {
            // Cleared even when no text follows, so a reused panel does not keep the words of
            // earlier goods.
            label->Clear();
            const std::string markup = PlacardMarkup(goods.goodsId);
            if (!markup.empty()) label->AppendMarkup(markup);
        }
    }
}

void DlgOperationPlacard::ClearPanels() {
    for (PnlPlacardMall* panel : panels_) {
        if (RichDocument* label = panel->GetText()) label->Clear();
        ShowGoodsView(panel->GetView(), true);
        ClearGoodsView(panel->GetView());
    }
}

void DlgOperationPlacard::OnBuy(CHUDEventArgs* args) {
    if (!args || !args->sender) return;
    // The pressed button carries the goods id as its window data. It is looked up in the current
    // goods_, and an id no longer listed does nothing.
    const MallGoodsRecord* goods = FindGoodsById(goods_, args->sender->GetWindowData());
    auto* buy = dynamic_cast<MallBuyGui*>(FindWorldScreenDialog("DlgMall_Buy"));
    if (goods && buy) buy->Open(goods, kBuyOrigin);
}

void DlgOperationPlacard::OnTryOn(CHUDEventArgs* args) {
    if (!args || !args->sender) return;
    const MallGoodsRecord* goods = FindGoodsById(goods_, args->sender->GetWindowData());
    auto* view = dynamic_cast<DlgMallView*>(FindWorldScreenDialog("DlgMallView"));
    // Takes the record's preview item id, not the goods id used for the lookup.
    if (goods && view) view->TryOn(goods->previewItemId);
}

int DlgOperationPlacard::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
    case kMsgGlobalValues: {
        if (!reader) return 0;
        if (reader->TakeBits(8) != kCampaignKind) return 1; // another global value
        const auto title = static_cast<std::int32_t>(reader->TakeBits(32));
        // Checked before OnCampaign, so a message cut short cannot change the title or open the
        // placard.
        if (reader->Overrun()) return 1;
        OnCampaign(title);
        return 1;
    }
    case kMsgPlayerLogout:
        // Makes the first campaign notice after the next login open the placard again.
        firstNotice_ = true;
        title_ = 0;
        return 1;
    case kMsgPlayerLogin:
        return 1;
    case kMsgRequirementsChanged:
        // Refills the panels from the goods already held, without a new request. Clearing comes
        // first because FillPanels uses only free panels.
        ClearPanels();
        FillPanels();
        return 1;
    default:
        return 0;
    }
}
