// The mall ("DlgMall.xml"), toggled by the hotkey Z: the catalogue of the operator's goods pages ten goods
// at a time (the pages come from MallGoodsCache and are announced by INLMSG_S2C_MALL_UPDATE), the selected
// goods' description and prices, the player's money and score, and the way to the buy dialog and the
// fitting view. The cells show copies of the page's rows, so a page fetched again never pulls goods from
// under a slot.
#pragma once

#include <cstdint>
#include <vector>

#include "GuiInterfaces/mall/MallGoodsView.h"
#include "datalayer/MallGoodsRecord.h"
#include "hudlib/HUDDialog.h"

class CHUDEventArgs;
class CHUDMouseMsg;
class CHUDPageNavigator;
class CHUDScrollBar;
class CHUDValueEventArgs;
class PnlMallHot;
class RichDocument;

namespace engine {
class MessageReader;
}

class MallGuiProxy : public CHUDDialog {
public:
    static constexpr int kCells = 10;
    static constexpr int kCatalogues = 6;
    static constexpr int kSubCatalogues = 5;
    static constexpr int kFirstCatalogueId = 30003;
    static constexpr int kFirstSubCatalogueId = 30010;
    static constexpr int kScoreCatalogue = 5;
    static constexpr std::int32_t kRule = 1008;
    static constexpr std::uint64_t kGuiId = 1024;
    static constexpr int kShortcutFunction = 10;
    static constexpr int kInfoBarWidth = 12;
    static constexpr int kInfoScrollStep = 5;

    // Becomes the module-wide instance.
    MallGuiProxy();
    ~MallGuiProxy() override;
    MallGuiProxy(const MallGuiProxy&) = delete;
    MallGuiProxy& operator=(const MallGuiProxy&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    // While the information's scroll bar shows, the wheel scrolls the information.
    void OnMouseWheel(CHUDMouseMsg& msg) override;

    // The control ("try", "buy", "slot" or "frame", any case) of the cell showing that goods id; null when
    // no cell shows it or the name is another.
    CHUDWindow* FindCellControl(std::int32_t goodsId, const char* name) const;
    // Makes catalogue c and sub-catalogue s current and shows their first page.
    void SelectCatalogue(int catalogue, int sub);
    void UncheckCells();
    void ShowGoodsDetails(const MallGoodsRecord& goods);
    std::int32_t GetSelectedGoodsId() const { return selected_.goodsId; }

    int GetCatalogue() const { return catalogue_; }
    int GetSubCatalogue() const { return sub_; }
    int GetPageIndex() const { return page_; }
    const MallGoodsView& GetCell(int i) const { return cells_[i]; }
    PnlMallHot* GetHotPanel() const { return hot_; }
    CHUDScrollBar* GetInfoScrollBar() const { return infoBar_; }
    void PageDown();
    void PageUp();

private:
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    void OnPageArrived(bool fetched);
    void OnBuyResult(std::uint32_t result, std::int32_t goodsId, std::int32_t amount);
    void OnCatalogueChecked(CHUDEventArgs* args);
    void OnSubCatalogueChecked(CHUDEventArgs* args);
    void OnCellSelected(CHUDEventArgs* args);
    void OnCellBuy(CHUDEventArgs* args);
    void OnCellTry(CHUDEventArgs* args);
    void OnPageDownButton(CHUDEventArgs* args);
    void OnPageUpButton(CHUDEventArgs* args);
    void OnNavigatorPage(CHUDEventArgs* args);
    void OnOfficialNet(CHUDEventArgs* args);
    void OnCurrency(CHUDEventArgs* args);
    void OnCharge(CHUDEventArgs* args);
    void OnGoldTrade(CHUDEventArgs* args);
    void OnClose(CHUDEventArgs* args);

    const MallGoodsRecord* SelectGoods(std::int32_t goodsId);
    void ClearDetails();
    void ScrollInfoToTop();
    void OnInfoScrolled(CHUDValueEventArgs* args);
    void ClearCells();
    void RequestCurrentPage(std::int32_t page);
    void RefreshMoney();
    void SetScoreMode();
    void NameSubCatalogues();

    MallGoodsView cells_[kCells];
    std::vector<MallGoodsRecord> shown_; // copies of the rows the cells show
    MallGoodsView selected_;
    MallGoodsRecord selectedGoods_;
    CHUDRadioButton* catalogueRadios_[kCatalogues] = {};
    CHUDRadioButton* subRadios_[kSubCatalogues] = {};
    CHUDPageNavigator* navigator_ = nullptr;
    CHUDLabel* pageLabel_ = nullptr;
    CHUDLabel* originalPrice_ = nullptr;
    CHUDLabel* noncePrice_ = nullptr;
    RichDocument* info_ = nullptr;
    CHUDScrollBar* infoBar_ = nullptr;
    CHUDLabel* money_[4] = {};
    CHUDWindow* scorePicture_ = nullptr;
    CHUDLabel* score_ = nullptr;
    PnlMallHot* hot_ = nullptr;
    int catalogue_ = 0;
    int sub_ = 0;
    int page_ = 0;
};

// Null while the dialog does not exist.
extern MallGuiProxy* g_pMallGuiProxy;
