// The own-offers tab of the consignment dialog ("DlgSaleAgent_Sale.xml"): the sale form (a bag item in the
// sale slot, 12, 24 or 48 hours, a price in ding, liang and wen, the fee) and the list of the player's
// offers from the page "/sa_itemlist.php" (state or time left, price), from which an offer is taken back.
// The list is fetched by a web query and collected when the panel is drawn; the cells show copies of the
// offers, kept until the list is rebuilt.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GuiInterfaces/common/FrameUpdated.h"
#include "datalayer/ConsignmentGoodsRecord.h"
#include "game/items/HeldItem.h"
#include "hudlib/HUDPanel.h"
#include "services/web/WebQueryHeader.h"

class CHUDButton;
class CHUDDragArgs;
class CHUDEventArgs;
class CHUDLabel;
class CHUDListView;
class CHUDListViewItem;
class CHUDNumberEditBox;
class CHUDRadioButton;
class HUDSlot;
class WebQuery;
struct ItemInstanceRecord;

namespace engine {
class MessageReader;
}

class PnlSaleAgentMine : public CHUDPanel, public FrameUpdated {
public:
    static constexpr int kSaleContainer = 27;
    static constexpr int kFeeEnough = 1206;
    static constexpr int kFeeShort = 1207;
    static constexpr std::uint32_t kMsgCurrencyNotify = 322; // INLMSG_CURRENCY_NOTIFY

    struct Controls {
        HUDSlot* m_pSltItem = nullptr;
        CHUDListView* m_pSaleLstvItems = nullptr;
        CHUDRadioButton* m_pRad12 = nullptr;
        CHUDRadioButton* m_pRad24 = nullptr;
        CHUDRadioButton* m_pRad48 = nullptr;
        CHUDLabel* m_pLblFee = nullptr;
        CHUDButton* m_pBtnSale = nullptr;
        CHUDButton* m_pBtnCancel = nullptr;
        CHUDButton* m_pBtnGetBack = nullptr;
        CHUDLabel* m_pLblUsed = nullptr;
        CHUDNumberEditBox* m_pEdtDing = nullptr;
        CHUDNumberEditBox* m_pEdtLiang = nullptr;
        CHUDNumberEditBox* m_pEdtWen = nullptr;
    };

    explicit PnlSaleAgentMine(CHUDWindow* parent);
    ~PnlSaleAgentMine() override;
    PnlSaleAgentMine(const PnlSaleAgentMine&) = delete;
    PnlSaleAgentMine& operator=(const PnlSaleAgentMine&) = delete;

    bool OnLayoutLoaded() override;
    void Update() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // The dialog was shown: 24 hours, take-back disabled, an empty form, the offers fetched.
    void Prepare();
    // Puts the bag item into the sale slot (the bag slot as the slot's index) and accepts it. The form
    // holds the item as it is now: the slot shows that record, the fee is its fee, and the sale goes only
    // while the same item lies whole in that bag slot.
    bool PutBagItem(const ItemInstanceRecord& item, std::int32_t bagIndex);
    // Takes the item of the sale slot into the form: locks its bag slot, opens the price boxes, the fee.
    void AcceptItem();
    void ReleaseBagSlot();
    void ResetForm();
    // Builds the page's address and starts the query unless one runs.
    void FetchOffers();
    // The offers are the character's: its session's end empties the list and drops the fetch under way, so
    // that nothing of it is shown or taken back for the next character (FetchOffers fetches the next one's).
    void ForgetOffers();
    void OnSale(CHUDEventArgs* args = nullptr);
    void OnGetBack(CHUDEventArgs* args = nullptr);
    // 12, 24 or 48 by the radio buttons (24 when none is checked).
    std::int32_t GetHours() const;

    const Controls& GetControls() const { return m_ui; }
    std::int32_t GetLockedBagSlot() const { return lockedBagSlot_; }
    std::int64_t GetFee() const { return fee_; }
    const std::string& GetUrl() const { return url_; }
    bool IsFetching() const;
    // The offer a list row shows (its cell's copy), or null.
    static const ConsignmentGoodsRecord* RowOffer(const CHUDListViewItem* row);

    // The window's own OnCancel (), beside the Cancel button's handler of that name.
    using CHUDPanel::OnCancel;

private:
    void ComputeFee();
    void ColourFee();
    void RebuildList();
    void CollectOffers();
    void OnDuration(CHUDEventArgs* args);
    void OnCancel(CHUDEventArgs* args);
    void OnSlotRightClick(CHUDEventArgs* args);
    void OnSlotDragOver(CHUDDragArgs* args);
    void OnSlotDrop(CHUDDragArgs* args);
    void OnRowSelected(CHUDEventArgs* args);
    void OnOrderResult(engine::MessageReader& reader);

    Controls m_ui;
    std::string url_;
    std::unique_ptr<WebQuery> query_;
    WebQueryHeader header_;
    std::vector<ConsignmentGoodsRecord> rows_;
    bool rowsReady_ = false;
    bool reselect_ = false;
    int reselectIndex_ = -1;
    std::int64_t fee_ = 0;
    std::int32_t lockedBagSlot_ = -1;
    // The item in the sale form; the slot's object points at its record.
    HeldItem held_;
    // Copies of the offers the list shows; the slot objects point into them.
    std::vector<std::unique_ptr<ConsignmentGoodsRecord>> shown_;
};
