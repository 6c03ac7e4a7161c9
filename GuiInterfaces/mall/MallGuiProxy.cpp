/*
 * Drives the mall window: the player picks a catalogue, a sub-catalogue and a page,
 * RequestCurrentPage asks the cache for it, and the mall update message leads to OnPageArrived,
 * which copies the goods into shown_ and fills the cells. Clicks carry a goods id, which
 * SelectGoods looks up in shown_ before the details, the buy dialog or the fitting view use it.
 * The slots are made from records in shown_ and selectedGoods_, so cells are emptied before shown_
 * changes. Cache pages are read under their own lock.
 */
#include "GuiInterfaces/mall/MallGuiProxy.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>

#include "GuiInterfaces/combat/PanelShortcutFunc.h"
#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/mall/DlgMallView.h"
#include "GuiInterfaces/mall/MallBuyGui.h"
#include "GuiInterfaces/mall/PnlMallHot.h"
#include "game/slots/HUDSlot.h"
#include "GuiInterfaces/trade/DlgCurrencyCharge.h"
#include "GuiInterfaces/trade/DlgGoldTrade.h"
#include "GuiInterfaces/trade/DlgNpcShop.h"
#include "datalayer/CCurrencyManageSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CSaleAgentSpec.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/VendorConfig.h"
#include "game/common/utlCommon.h"
#include "game/common/utlCurrency.h"
#include "game/hints/HintText.h"
#include "game/npc/MissionAwardWriters.h"
#include "game/npc/MissionTextFields.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"
#include "game/mall/MallGoodsCache.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDPageNavigator.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "scene/ActionRules.h"
#include "services/text/FormatText.h"
#include "services/text/TextConversion.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"
#include "shell/PromptService.h"

MallGuiProxy* g_pMallGuiProxy = nullptr;

namespace {

constexpr const char* kMallGuiProxySourceFile = "MallGuiProxy";
constexpr const char* kHotLayout = "DlgMall_Hot.xml";
constexpr std::uint8_t kGuiControlShown = 1;
constexpr std::uint8_t kGuiControlHidden = 2;
constexpr int kInfoColour = 1104;

enum : std::uint32_t {
    kMsgNotifyUrl = 397,      // INLMSG_S2C_NOTIFY_URL
    kMsgMallUpdate = 277,     // INLMSG_S2C_MALL_UPDATE
    kMsgCurrencyNotify = 322, // INLMSG_CURRENCY_NOTIFY
    kMsgScore = 944,
};
// The constructor and the destructor both walk this list, so a message added here is subscribed
// and released together.
constexpr std::uint32_t kMallGuiProxyMessages[] = {kMsgLogout, kMsgLogin, kMsgNotifyUrl, kMsgMallUpdate,
                                       kMsgBuyResult, kMsgCurrencyNotify, kMsgScore};

// The error shown for a buy result; 0 for none.
std::int32_t BuyResultError(std::uint32_t result) {
    // Several results share one error. Those without an entry, such as 0 to 4, give 0, which the
    // caller takes as nothing to show.
    switch (result) {
        case 5: case 12: case 14: return 3942;
        case 6: return 3934;
        case 7: return 3935;
        case 8: return 3936;
        case 9: case 10: return 3937;
        case 11: return 3939;
        case 13: return 3941;
        default: return 0;
    }
}

template <class T>
T* Child(CHUDWindow* dialog, const std::string& name, const char* member, int line) {
    // The line comes from the caller, so a load failure names the bind that failed and not this
    // helper.
    return BindDialogControl<T>(dialog, name.c_str(), member, kMallGuiProxySourceFile, line);
}

int LoadFailed(const char* member, int line) {
    CHUDManager_Instance().ConsolePrint(
        platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", member, kMallGuiProxySourceFile, line).c_str());
    // Answers 0 so that OnInitDialog can report and fail in one return statement.
    return 0;
}

// A UTF-8 text from the web pages, with the XML specials escaped for the markup.
std::string EscapedUtf8(const std::string& text) {
    // Goes through wide text because XmlEscape works on it. Without the escaping, a "<" in a goods
    // description would be read as markup.
    std::wstring wide;
    MultiByteToWide(text.c_str(), wide, true);
    XmlEscape(wide);
    return hints::Utf8(wide);
}

std::wstring Number(std::int64_t n) {
    return std::to_wstring(n);
}

} // namespace

MallGuiProxy::MallGuiProxy() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pMallGuiProxy = this;
    for (std::uint32_t id : kMallGuiProxyMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &MallGuiProxy::OnMessage));
}

MallGuiProxy::~MallGuiProxy() {
    // The handlers hold this object, so they must be gone before it is, or a later message would
    // reach a dead dialog.
    for (std::uint32_t id : kMallGuiProxyMessages) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pMallGuiProxy == this) g_pMallGuiProxy = nullptr;
}

int MallGuiProxy::OnInitDialog() {
    static const MallGoodsViewNames kNames{"DlgMall_Slot",         "DlgMall_LblName",      "DlgMall_LblPrice",
                                           "DlgMall_PicSprShowBox", "DlgMall_PicMoneyType", "DlgMall_Btn",
                                           "DlgMall_BtnTry",       "DlgMall_Frm"};
    for (int i = 0; i < kCells; ++i) {
        MallGoodsView& cell = cells_[i];
        if (!BindGoodsView(cell, this, kNames, i, kMallGuiProxySourceFile, __LINE__)) return 0;
        // A press on the slot and a check of the radio share one handler; it tells them apart by
        // the event id.
        cell.m_pSlot->BindNativeEvent(this, HUDEvent::LeftPressed, &MallGuiProxy::OnCellSelected);
        cell.m_pRad->BindNativeEvent(this, HUDEvent::Checked, &MallGuiProxy::OnCellSelected);
        cell.m_pBtnBuy->BindNativeEvent(this, HUDEvent::Click, &MallGuiProxy::OnCellBuy);
        cell.m_pBtnTry->BindNativeEvent(this, HUDEvent::Click, &MallGuiProxy::OnCellTry);
    }
    // The details view gets just these three controls. Its other members stay null, and
    // FillGoodsView skips them.
    if (!(selected_.m_pSlot = Child<HUDSlot>(this, "DlgMall_SlotGoods", "m_pSlotGoods", __LINE__))) return 0;
    if (!(selected_.m_pLblName = Child<CHUDLabel>(this, "DlgMall_LblGoodsName", "m_pLblGoodsName", __LINE__))) return 0;
    if (!(selected_.m_pLblPrice = Child<CHUDLabel>(this, "DlgMall_LblGoodsPrice", "m_pLblGoodsPrice", __LINE__)))
        return 0;
    selected_.m_pSlot->SetDraggable(0);
    for (int i = 0; i < kCatalogues; ++i) {
        // The radios are found by consecutive window ids, so the position in the array is the
        // catalogue number used for cache requests.
        catalogueRadios_[i] = dynamic_cast<CHUDRadioButton*>(FindWindowByID(kFirstCatalogueId + i));
        if (!catalogueRadios_[i]) return LoadFailed("m_pRadCatalogue", __LINE__);
        catalogueRadios_[i]->BindNativeEvent(this, HUDEvent::Checked, &MallGuiProxy::OnCatalogueChecked);
    }
    for (int i = 0; i < kSubCatalogues; ++i) {
        subRadios_[i] = dynamic_cast<CHUDRadioButton*>(FindWindowByID(kFirstSubCatalogueId + i));
        if (!subRadios_[i]) return LoadFailed("m_pRadSubCatalogue", __LINE__);
        subRadios_[i]->BindNativeEvent(this, HUDEvent::Checked, &MallGuiProxy::OnSubCatalogueChecked);
    }
    if (!(navigator_ = Child<CHUDPageNavigator>(this, "DlgMall_Ngr", "m_pNgr", __LINE__))) return 0;
    if (!(pageLabel_ = Child<CHUDLabel>(this, "DlgMall_LblPage", "m_pLblPage", __LINE__))) return 0;
    if (!(originalPrice_ = Child<CHUDLabel>(this, "DlgMall_LblOriginallyPrice", "m_pLblOriginallyPrice", __LINE__)))
        return 0;
    if (!(noncePrice_ = Child<CHUDLabel>(this, "DlgMall_LblNoncePrice", "m_pLblNoncePrice", __LINE__))) return 0;
    if (!(info_ = Child<RichDocument>(this, "DlgMall_RblGoodsInfo", "m_pRblGoodsInfo", __LINE__))) return 0;
    // The information's scroll bar, made here at the label's right edge; shown only while the text is taller.
    infoBar_ = new CHUDScrollBar(this, -1,
                                 HUD_RECT(info_->GetPos().x + info_->GetSize().width, info_->GetPos().y, kInfoBarWidth,
                                          info_->GetSize().height),
                                 true);
    infoBar_->BindNativeEvent(this, HUDEvent::DragCursor, &MallGuiProxy::OnInfoScrolled);
    infoBar_->Show(0);
    // The order gold, gold ticket, silver, silver ticket must match the amounts in RefreshMoney,
    // which pairs them by index.
    const char* moneyNames[4] = {"DlgMall_LblGold", "DlgMall_LblGoldTicket", "DlgMall_LblSilver",
                                 "DlgMall_LblSilverTicket"};
    for (int i = 0; i < 4; ++i)
        if (!(money_[i] = Child<CHUDLabel>(this, moneyNames[i], "m_pLblMoney", __LINE__))) return 0;
    if (!(scorePicture_ = Child<CHUDWindow>(this, "DlgMall_Pic_Score", "m_pPicScore", __LINE__))) return 0;
    if (!(score_ = Child<CHUDLabel>(this, "DlgMall_Lbl_Score", "m_pLblScore", __LINE__))) return 0;

    struct ButtonBinding {
        const char* name;
        const char* member;
        void (MallGuiProxy::*handler)(CHUDEventArgs*);
    };
    // A new plain button needs one row here and its handler; the loop below finds it, fails the
    // dialog if it is missing, and binds its click.
    const ButtonBinding buttons[] = {
        {"DlgMall_BtnOfficialNet", "m_pBtnOfficialNet", &MallGuiProxy::OnOfficialNet},
        {"DlgMall_BtnCurrency", "m_pBtnCurrency", &MallGuiProxy::OnCurrency},
        {"DlgMall_BtnPageUp", "m_pBtnPageUp", &MallGuiProxy::OnPageUpButton},
        {"DlgMall_BtnPageDown", "m_pBtnPageDown", &MallGuiProxy::OnPageDownButton},
        {"DlgMall_Btn2GoldTrade", "m_pBtn2GoldTrade", &MallGuiProxy::OnGoldTrade},
        {"DlgMall_BtnCharge", "m_pBtnCharge", &MallGuiProxy::OnCharge},
        {"DlgMall_BtnClose", "m_pBtnClose", &MallGuiProxy::OnClose},
    };
    for (const ButtonBinding& b : buttons) {
        CHUDButton* button = Child<CHUDButton>(this, b.name, b.member, __LINE__);
        if (!button) return 0;
        button->BindNativeEvent(this, HUDEvent::Click, b.handler);
    }
    CHUDButton* help = Child<CHUDButton>(this, "DlgMall_BtnHelp", "m_pBtnHelp", __LINE__);
    if (!help) return 0;
    BindDialogHelp(help, this);
    navigator_->BindNativeEvent(this, HUDEvent::PageChanged, &MallGuiProxy::OnNavigatorPage);

    // The hot goods panel comes from its own layout with this window as its parent. Its absence
    // fails the whole dialog, like a missing control.
    hot_ = CreatePanelFromLayout<PnlMallHot>(kHotLayout, this);
    if (!hot_) return LoadFailed("m_pPnlHotItem", __LINE__);
    hot_->Show(1);
    return 1;
}

// ---------------------------------------------------------------------------------------------------
// Showing and hiding

void MallGuiProxy::OnShow() {
    if (g_pDlgNpcShop && g_pDlgNpcShop->IsVisible()) g_pDlgNpcShop->Show(0); // ends the NPC trade
    CHUDDialog::OnShow();
    EnterRule(kRule);
    // The hot panel starts from its first page on each opening, just as the page number is reset
    // below. The catalogue and sub-catalogue are kept, which SelectCatalogue relies on when it
    // opens a hidden mall.
    if (hot_) hot_->FirstPage();
    if (g_pPanelShortcutFunc) g_pPanelShortcutFunc->SetFuncChecked(kShortcutFunction, true);
    RequestGuiControl(kGuiControlShown, kGuiId);
    RefreshMoney();
    ClearDetails();
    page_ = 0;
    if (pageLabel_) pageLabel_->SetCaption(L"1");
    // Old goods leave before the new request, so what appears afterwards comes from the answer to
    // it.
    ClearCells();
    NameSubCatalogues();
    RequestCurrentPage(0);
    SetScoreMode();
}

void MallGuiProxy::OnHide() {
    // Takes back what OnShow set up: the action rule, the GUI control state and the checked
    // shortcut.
    LeaveRule(kRule);
    CHUDDialog::OnHide();
    RequestGuiControl(kGuiControlHidden, kGuiId);
    if (g_pPanelShortcutFunc) g_pPanelShortcutFunc->SetFuncChecked(kShortcutFunction, false);
    if (g_pDlgMallView) g_pDlgMallView->Show(0);
    // Closes the buy dialog only if it was opened from here or from the hot goods (origin 0); one
    // opened by another mall window stays.
    if (g_pMallBuyGui && g_pMallBuyGui->GetOrigin() == 0) g_pMallBuyGui->Show(0);
}

// ---------------------------------------------------------------------------------------------------
// Messages

int MallGuiProxy::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgLogout:
            // The next character starts at the first catalogue. No page is requested here, as
            // OnShow does that when the mall is next opened.
            catalogue_ = 0;
            sub_ = 0;
            if (catalogueRadios_[0]) catalogueRadios_[0]->SetCheck(1);
            if (subRadios_[0]) subRadios_[0]->SetCheck(1);
            break;
        case kMsgNotifyUrl:
            if (MallGoodsCache* cache = MallGoodsCache_Instance())
                if (g_pSaleAgentSpec) cache->SetWebRoot(g_pSaleAgentSpec->GetWebRootUrl().c_str());
            break;
        case kMsgMallUpdate:
            if (reader) {
                // One bit: whether the page was fetched. It is read before the check, because the
                // check judges the reads already made.
                const bool fetched = reader->TakeBits(1) != 0;
                // Empty, it would read "not fetched" and set the navigator to one page under the goods shown.
                if (RefuseCutMessage(*reader, messageId, "MallGuiProxy")) return 1;
                OnPageArrived(fetched);
            }
            break;
        case kMsgBuyResult:
            if (reader) {
                // Three 32-bit fields in the order of the message: result, goods id, new amount.
                // They are acted on only after the check, so a cut message changes neither the
                // goods nor the screen.
                const std::uint32_t result = reader->TakeBits(32);
                const auto goodsId = static_cast<std::int32_t>(reader->TakeBits(32));
                const auto amount = static_cast<std::int32_t>(reader->TakeBits(32));
                if (!RefuseCutMessage(*reader, messageId, "MallGuiProxy")) OnBuyResult(result, goodsId, amount);
            }
            break;
        case kMsgCurrencyNotify:
            if (RefuseCutIntake(messageId, "MallGuiProxy")) break;
            RefreshMoney();
            break;
        case kMsgScore:
            // Writes the score label again with the new score, if the score catalogue is open.
            SetScoreMode();
            break;
        default:
            break;
    }
    // Every message it subscribes to is its own: none is refused.
    return 1;
}

void MallGuiProxy::OnPageArrived(bool fetched) {
    MallGoodsCache* cache = MallGoodsCache_Existing();
    MallPageQuery header;
    if (fetched) {
        // Must run before shown_ is assigned, because the slots still hold objects made from the
        // old records.
        ClearCells();
        if (cache) {
            // The message does not say which page it is about, so the goods are taken from the
            // page of the catalogue and sub-catalogue selected now.
            MallPageQueryTask& page = cache->GetPage(static_cast<unsigned>(catalogue_), static_cast<unsigned>(sub_));
            platform::ScopedCriticalSection lock(page.Lock());
            const std::vector<MallGoodsRecord>& goods = page.GetGoods();
            // Copied under the lock and cut to the number of cells. After that the window works on
            // its own records, and the cache may replace its page without disturbing the slots.
            shown_.assign(goods.begin(), goods.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(goods.size(), kCells)));
            header = page.GetHeader();
        }
    }
    // Without a fetch this fills from what shown_ still holds. The requests made in this class
    // clear it first, so after a failed one the cells normally stay empty.
    for (std::size_t i = 0; i < shown_.size(); ++i) FillGoodsView(cells_[i], shown_[i]);
    if (!navigator_) return;
    // The limit is tested because it is the divisor below. The division rounds up: with a limit of
    // 8, 25 goods give 32 / 8 = 4 pages and 24 give 31 / 8 = 3.
    if (fetched && !shown_.empty() && header.limit > 0) {
        // In 64 bits: the page's amount comes from the web answer and may be near the int limit.
        const std::int64_t pages = (static_cast<std::int64_t>(header.amount) + header.limit - 1) / header.limit;
        navigator_->SetPageCount(static_cast<int>(std::min<std::int64_t>(pages, INT_MAX)));
        navigator_->SetCurPage(header.page);
    } else {
        navigator_->SetPageCount(1);
        navigator_->SetCurPage(0);
    }
}

void MallGuiProxy::OnBuyResult(std::uint32_t result, std::int32_t goodsId, std::int32_t amount) {
    if (goodsId != 0) {
        for (int i = 0; i < kCells; ++i) {
            // Goods that are not on the current page need no update here; only the error below may
            // still be shown.
            if (cells_[i].goodsId != goodsId) continue;
            if (MallGoodsCache* cache = MallGoodsCache_Existing()) {
                MallPageQueryTask& page = cache->GetPage(static_cast<unsigned>(catalogue_), static_cast<unsigned>(sub_));
                platform::ScopedCriticalSection lock(page.Lock());
                // The amount goes into the cached record as well as the shown copy, so the two do
                // not drift apart.
                if (MallGoodsRecord* record = page.FindGoods(goodsId)) record->count = amount;
            }
            if (MallGoodsRecord* shown = FindGoodsById(shown_, goodsId)) {
                shown->count = amount;
                FillGoodsView(cells_[i], *shown);
                if (selected_.goodsId == goodsId) {
                    // The details view has its own copy of the record, which must follow when the
                    // goods just bought are the selected ones.
                    selectedGoods_ = *shown;
                    FillGoodsView(selected_, selectedGoods_);
                }
            }
            break;
        }
    }
    // Judged apart from the goods, so an error is shown even when the goods id is 0 or not on the
    // page.
    if (result <= 16)
        if (const std::int32_t error = BuyResultError(result)) PromptService_Instance().ShowErrorMessage(error);
}

// ---------------------------------------------------------------------------------------------------
// Catalogues and pages

void MallGuiProxy::OnCatalogueChecked(CHUDEventArgs*) {
    for (int i = 0; i < kCatalogues; ++i)
        if (catalogueRadios_[i] && catalogueRadios_[i]->GetCheck()) {
            // Taken from the radios, not from the event. It has to be set first, as
            // NameSubCatalogues and the request below both use it.
            catalogue_ = i;
            break;
        }
    ClearDetails();
    page_ = 0;
    if (pageLabel_) pageLabel_->SetCaption(L"1");
    ClearCells();
    NameSubCatalogues();
    // A new catalogue starts at its first sub-catalogue, because the old index may not exist
    // there.
    sub_ = 0;
    if (subRadios_[0]) subRadios_[0]->SetCheck(1);
    RequestCurrentPage(0);
    SetScoreMode();
}

void MallGuiProxy::OnSubCatalogueChecked(CHUDEventArgs*) {
    ClearDetails();
    page_ = 0;
    if (pageLabel_) pageLabel_->SetCaption(L"1");
    for (int i = 0; i < kSubCatalogues; ++i)
        if (subRadios_[i] && subRadios_[i]->GetCheck()) sub_ = i;
    ClearCells();
    RequestCurrentPage(0);
}

void MallGuiProxy::SelectCatalogue(int catalogue, int sub) {
    // Both numbers index the radio arrays below, so a bad pair is refused before anything on
    // screen changes.
    if (catalogue < 0 || catalogue >= kCatalogues || sub < 0 || sub >= kSubCatalogues) return;
    ClearDetails();
    page_ = 0;
    if (pageLabel_) pageLabel_->SetCaption(L"1");
    ClearCells();
    catalogue_ = catalogue;
    if (catalogueRadios_[catalogue]) catalogueRadios_[catalogue]->SetCheck(1);
    NameSubCatalogues();
    sub_ = sub;
    if (subRadios_[sub]) subRadios_[sub]->SetCheck(1);
    if (IsVisible()) {
        RequestCurrentPage(0);
        SetScoreMode();
        Activate();
    } else {
        // No request is made on this path: OnShow asks for page 0 of the catalogue and
        // sub-catalogue just set, and refreshes the score display too.
        Show(1);
    }
}

void MallGuiProxy::PageDown() {
    MallGoodsCache* cache = MallGoodsCache_Existing();
    if (!cache) return;
    MallPageQueryTask& page = cache->GetPage(static_cast<unsigned>(catalogue_), static_cast<unsigned>(sub_));
    std::int32_t amount = 0;
    {
        // The lock covers only the reading of the amount and is released before the cells are
        // cleared and the next page is requested.
        platform::ScopedCriticalSection lock(page.Lock());
        amount = page.GetHeader().amount;
    }
    // Stays when the goods do not reach past the current page. page_ counts from 0, so page_ + 1
    // pages of kCells have been offered so far; the product is taken in 64 bits because the amount
    // may be large.
    if (static_cast<std::int64_t>(amount) < static_cast<std::int64_t>(page_ + 1) * kCells) return;
    ++page_;
    // The label counts from 1 while page_ and the request count from 0.
    if (pageLabel_) pageLabel_->SetCaption(Number(page_ + 1));
    ClearCells();
    ScrollInfoToTop();
    RequestCurrentPage(page_);
}

void MallGuiProxy::PageUp() {
    if (page_ == 0) return;
    --page_;
    if (pageLabel_) pageLabel_->SetCaption(Number(page_ + 1));
    ClearCells();
    ScrollInfoToTop();
    RequestCurrentPage(page_);
}

void MallGuiProxy::OnPageDownButton(CHUDEventArgs*) { PageDown(); }
void MallGuiProxy::OnPageUpButton(CHUDEventArgs*) { PageUp(); }

void MallGuiProxy::OnNavigatorPage(CHUDEventArgs*) {
    ClearCells();
    ScrollInfoToTop();
    if (navigator_) RequestCurrentPage(navigator_->GetCurPage());
}

void MallGuiProxy::RequestCurrentPage(std::int32_t page) {
    // Only asks for the page. The cells are filled later, in OnPageArrived.
    if (MallGoodsCache* cache = MallGoodsCache_Instance())
        cache->RequestPage(static_cast<unsigned>(catalogue_), static_cast<unsigned>(sub_), page);
}

// ---------------------------------------------------------------------------------------------------
// Goods

const MallGoodsRecord* MallGuiProxy::SelectGoods(std::int32_t goodsId) {
    // The result points into shown_ and is good only until the cells are cleared or a new page
    // arrives. An id that is not on the page gives null, and the details stay as they were.
    const MallGoodsRecord* goods = FindGoodsById(shown_, goodsId);
    if (goods) {
        // The hot panel has radios of its own, so they are released by hand to keep a single
        // selection across both.
        if (hot_) hot_->UncheckCells();
        ShowGoodsDetails(*goods);
    }
    // Selecting by slot, buy or try button must check the cell's radio too. Id 0 is excluded
    // because empty cells carry it, and a radio already checked is left alone.
    for (MallGoodsView& cell : cells_)
        if (cell.goodsId == goodsId && goodsId != 0 && cell.m_pRad && !cell.m_pRad->GetCheck()) cell.m_pRad->SetCheck(1);
    return goods;
}

void MallGuiProxy::OnCellSelected(CHUDEventArgs* args) {
    if (!args || !args->sender) return;
    if (args->eventId == HUDEvent::Checked) {
        auto* radio = dynamic_cast<CHUDRadioButton*>(args->sender);
        // The event also reaches this handler for a radio that is not checked; acting on that
        // would select the goods being left.
        if (radio && !radio->GetCheck()) return;
    }
    SelectGoods(args->sender->GetWindowData());
}

void MallGuiProxy::OnCellBuy(CHUDEventArgs* args) {
    if (!args || !args->sender || !g_pMallBuyGui) return;
    if (const MallGoodsRecord* goods = SelectGoods(args->sender->GetWindowData())) {
        // The buy dialog copies the record again, so this local has to last only for the call.
        const MallGoodsRecord copy = *goods;
        g_pMallBuyGui->Open(&copy, 0);
    }
}

void MallGuiProxy::OnCellTry(CHUDEventArgs* args) {
    if (!args || !args->sender) return;
    if (const MallGoodsRecord* goods = SelectGoods(args->sender->GetWindowData()))
        if (g_pDlgMallView) g_pDlgMallView->TryOn(goods->previewItemId);
}

void MallGuiProxy::UncheckCells() {
    for (MallGoodsView& cell : cells_)
        if (cell.m_pRad) cell.m_pRad->SetCheck(0);
}

void MallGuiProxy::ShowGoodsDetails(const MallGoodsRecord& goods) {
    // Copied first, because the details slot is made from this member and must not depend on the
    // caller's record, which a page change may drop.
    selectedGoods_ = goods;
    if (info_) info_->Clear();
    FillGoodsView(selected_, selectedGoods_);
    if (info_) {
        // The text is built as one markup string: an outer element 1 holding an element 2 for each
        // line. Each Open needs its Close, and the whole is appended at once.
        std::string markup = RichMarkup_Open(1);
        markup += RichMarkup_Open(2) + MakeMissionNameText(hints::Utf8(GetHUDString("IDS_DLG_MALL_INFO"))) +
                  RichMarkup_Close(2);
        markup += RichMarkup_Open(2) + MakeMissionColouredText(" " + EscapedUtf8(goods.goodsDesc), kInfoColour) +
                  RichMarkup_Close(2);
        bool first = true;
        for (const MallGoodsIncludedItem& item : goods.items) {
            // Entries with id 0 are unused places. The heading is written with the first real
            // item, so goods without included items get no empty section.
            if (item.oid == 0) continue;
            if (first) {
                markup += RichMarkup_Open(2) +
                          MakeMissionNameText(hints::Utf8(GetHUDString("IDS_DLG_MALL_ITEM_INFO"))) + RichMarkup_Close(2);
                first = false;
            }
            std::string icon;
            AppendPlainIcon(item.oid, 0, 0, icon);
            markup += RichMarkup_Open(2) + icon +
                      MakeMissionColouredText(" X " + std::to_string(item.stack), kInfoColour) + RichMarkup_Close(2);
        }
        markup += RichMarkup_Close(1);
        info_->AppendMarkup(markup);
        if (infoBar_) {
            // The content height is known only once the markup is in, so the bar is set up after
            // it. A text 300 high in a label of 180 gets the bar; one of 150 does not.
            const int content = info_->GetContentSize().height;
            const int height = info_->GetSize().height;
            infoBar_->SetRange(0, content, height, kInfoScrollStep);
            infoBar_->Show(content > height ? 1 : 0);
        }
        ScrollInfoToTop();
    }
    if (originalPrice_ && noncePrice_) {
        // The two price lines appear for discounted goods alone: the record's price as the old
        // one, the effective price as the new one. Other goods blank both, or the prices of the
        // last selection would remain.
        if (goods.isDiscount) {
            CHUDString money;
            FormatMoney(money, goods.price, false, 0);
            originalPrice_->SetCaption(GetHUDString("IDS_DLG_MALL_LBLORIGINALLYPRICE") + money +
                                       GetCurrencyName(goods.coinType));
            FormatMoney(money, static_cast<std::int64_t>(GetGoodsEffectivePrice(goods)), false, 0);
            noncePrice_->SetCaption(GetHUDString("IDS_DLG_MALL_LBLNONCEPRICE") + money + GetCurrencyName(goods.coinType));
        } else {
            originalPrice_->SetCaption(CHUDString());
            noncePrice_->SetCaption(CHUDString());
        }
    }
}

CHUDWindow* MallGuiProxy::FindCellControl(std::int32_t goodsId, const char* name) const {
    // Id 0 would match an empty cell, so it is refused.
    if (!name || goodsId == 0) return nullptr;
    std::string lower(name);
    // The name is compared without regard to case. The cast to unsigned char is required, since
    // tolower is undefined for negative values.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const MallGoodsView& cell : cells_) {
        if (cell.goodsId != goodsId) continue;
        // Returned even while the button is hidden for goods that cannot be tried on; a caller
        // that needs a visible control must check that itself.
        if (lower == "try") return cell.m_pBtnTry;
        if (lower == "buy") return cell.m_pBtnBuy;
        if (lower == "slot") return cell.m_pSlot;
        if (lower == "frame") return cell.m_pRad;
        return nullptr;
    }
    return nullptr;
}

void MallGuiProxy::ScrollInfoToTop() {
    // The bar and the text offset are separate values and are set together, or the text would jump
    // at the next scroll.
    if (infoBar_) infoBar_->SetPos(0);
    if (info_) info_->SetClientOffset(HUD_POSITION(0, 0));
}

void MallGuiProxy::OnInfoScrolled(CHUDValueEventArgs* args) {
    // The text moves against the bar: at position 40 its offset is -40, which brings lower lines
    // into view.
    if (args && info_) info_->SetClientOffset(HUD_POSITION(0, -args->value));
}

void MallGuiProxy::OnMouseWheel(CHUDMouseMsg& msg) {
    // With a text that fits there is nothing to scroll, so the wheel goes to the base dialog.
    if (!infoBar_ || !info_ || !infoBar_->IsVisible()) {
        CHUDDialog::OnMouseWheel(msg);
        return;
    }
    infoBar_->SetPos(infoBar_->GetPos() - msg.wheelDelta);
    // The position is read back from the bar instead of being computed again, so the text follows
    // the value the bar really holds.
    info_->SetClientOffset(HUD_POSITION(0, -infoBar_->GetPos()));
}

void MallGuiProxy::ClearDetails() {
    if (infoBar_) infoBar_->Show(0);
    if (info_) info_->Clear();
    if (originalPrice_) originalPrice_->SetCaption(CHUDString());
    if (noncePrice_) noncePrice_->SetCaption(CHUDString());
}

void MallGuiProxy::ClearCells() {
    // The cells go first: their slots were made from records in shown_, which the next step
    // destroys.
    for (MallGoodsView& cell : cells_) ClearGoodsView(cell);
    shown_.clear();
}

void MallGuiProxy::RefreshMoney() {
    // Same order as the labels bound in OnInitDialog.
    const std::int64_t amounts[4] = {GetGold(), GetGoldTicket(), GetSilver(), GetSilverTicket()};
    for (int i = 0; i < 4; ++i) {
        if (!money_[i]) continue;
        CHUDString text;
        money_[i]->SetCaption(FormatMoney(text, amounts[i], false, 0));
    }
}

void MallGuiProxy::SetScoreMode() {
    const bool score = catalogue_ == kScoreCatalogue;
    if (score && score_) {
        // Joined once, on the first visit to the score catalogue, and kept for the rest of the
        // run; only the score is put in anew.
        static const CHUDString format =
            GetHUDString("IDS_CURRENCY_POINT_SCORE_COLON") + GetHUDString("IDS_CURRENCY_POINT_SCORE");
        CHUDString text;
        score_->SetCaption(FormatTextW(text, format, GetPlayerScore()));
    }
    if (scorePicture_) {
        scorePicture_->SetBGStyle(CHUDRes_Instance().GetBGStyle(GetCurrencyIconStyle(kCurrencyScore)));
        scorePicture_->Show(score ? 1 : 0);
    }
    if (score_) score_->Show(score ? 1 : 0);
    // The score catalogue hides the two discount price lines, and the other catalogues hide the
    // score instead.
    if (originalPrice_) originalPrice_->Show(score ? 0 : 1);
    if (noncePrice_) noncePrice_->Show(score ? 0 : 1);
}

void MallGuiProxy::NameSubCatalogues() {
    // Hidden first, so a sub-catalogue that exists only in the previous catalogue does not stay on
    // screen. Without the templates none is shown.
    for (CHUDRadioButton* radio : subRadios_)
        if (radio) radio->Show(0);
    if (!g_pDataTemplate) return;
    std::vector<const MallSubCatalogueTemplate*> subs;
    g_pDataTemplate->GetMallSubCatalogues(catalogue_, subs);
    for (const MallSubCatalogueTemplate* sub : subs) {
        // The index comes from template data and selects a radio, so one outside the array is
        // skipped, as is an entry marked not shown.
        CHUDRadioButton* radio = sub->index >= 0 && sub->index < kSubCatalogues ? subRadios_[sub->index] : nullptr;
        if (!radio || sub->shown == 0) continue;
        radio->SetCaption(platform::Utf8ToWide(sub->name));
        radio->Show(1);
    }
}

// ---------------------------------------------------------------------------------------------------
// Buttons

void MallGuiProxy::OnOfficialNet(CHUDEventArgs*) { OpenOfficialPage(); }
void MallGuiProxy::OnCurrency(CHUDEventArgs*) { OpenChargePage(); }

void MallGuiProxy::OnCharge(CHUDEventArgs*) {
    // A second click closes the charge window again; the gold trade button below works the same
    // way.
    if (g_pDlgCurrencyCharge) g_pDlgCurrencyCharge->Show(g_pDlgCurrencyCharge->IsVisible() ? 0 : 1);
}

void MallGuiProxy::OnGoldTrade(CHUDEventArgs*) {
    if (g_pDlgGoldTrade) g_pDlgGoldTrade->Show(g_pDlgGoldTrade->IsVisible() ? 0 : 1);
}

// Hiding is enough, since OnHide also closes the fitting view and a buy dialog opened from here.
void MallGuiProxy::OnClose(CHUDEventArgs*) { Show(0); }
