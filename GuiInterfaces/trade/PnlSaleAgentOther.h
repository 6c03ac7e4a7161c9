// The market tab of the consignment dialog ("DlgSaleAgent_Buy.xml"): a catalogue tree from
// "hud//TreeSaleAgent.xml", a level range, a quality and the usable-only box choose what the page
// "/sa_useable.php" answers, 50 offers a page, ordered by name, level or price; buying sends the offer's id
// to the server and the page is fetched again after the result. The search button rests 3 s after a
// search. The page is fetched by a web query and collected when the panel is drawn; the cells show copies
// of the offers, kept until the list is rebuilt.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "GuiInterfaces/common/FrameUpdated.h"
#include "datalayer/ConsignmentGoodsRecord.h"
#include "hudlib/HUDPanel.h"
#include "services/web/WebQueryHeader.h"

class CHUDButton;
class CHUDCheckBox;
class CHUDComboBox;
class CHUDEventArgs;
class CHUDLabel;
class CHUDListView;
class CHUDListViewItem;
class CHUDNumberEditBox;
class CHUDTree;
class CHUDTreeItem;
class CHUDValueEventArgs;
class IntervalTimer;
class WebQuery;
struct CHUDColorStyle;

namespace engine {
class MessageReader;
}

class PnlSaleAgentOther : public CHUDPanel, public FrameUpdated {
public:
    static constexpr const char* kTreeFile = "hud//TreeSaleAgent.xml";
    static constexpr std::int32_t kMaxLevel = 150;
    static constexpr std::uint32_t kSearchRestMs = 3000;
    static constexpr int kWarningColour = 1107;
    static constexpr int kColumns = 4;

    struct Controls {
        CHUDTree* m_pTreeCtlg = nullptr;
        CHUDListView* m_pLstvItems = nullptr;
        CHUDNumberEditBox* m_pEdtMinLevel = nullptr;
        CHUDNumberEditBox* m_pEdtMaxLevel = nullptr;
        CHUDCheckBox* m_pCbxSelfUse = nullptr;
        CHUDButton* m_pBtnSearch = nullptr;
        CHUDButton* m_pBtnPageUp = nullptr;
        CHUDButton* m_pBtnPageDown = nullptr;
        CHUDLabel* m_pLblPageRange = nullptr;
        CHUDLabel* m_pLblPage = nullptr;
        CHUDButton* m_pBtnBuy = nullptr;
        CHUDLabel* m_pLblSearching = nullptr;
        CHUDLabel* m_pLblNoResult = nullptr;
        CHUDComboBox* m_pCbxItemQuality = nullptr;
    };

    explicit PnlSaleAgentOther(CHUDWindow* parent);
    ~PnlSaleAgentOther() override;
    PnlSaleAgentOther(const PnlSaleAgentOther&) = delete;
    PnlSaleAgentOther& operator=(const PnlSaleAgentOther&) = delete;

    bool OnLayoutLoaded() override;
    void Update() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // The dialog was shown: empty list and filters' boxes, buttons off, tree collapsed. The page, the
    // filters and the order stay.
    void Reset();
    void OnSearch(CHUDEventArgs* args = nullptr);
    void OnNextPage(CHUDEventArgs* args = nullptr);
    void OnPreviousPage(CHUDEventArgs* args = nullptr);
    void OnBuy(CHUDEventArgs* args = nullptr);
    // A click on the header of column 0..3 (ids 5100..5103).
    void SortBy(int column);
    // Fetches the current page with the current filters (unless a fetch runs).
    void Query();

    const Controls& GetControls() const { return m_ui; }
    const std::string& GetUrl() const { return url_; }
    const std::string& GetOrder() const { return order_; }
    std::int32_t GetPage() const { return page_; }
    bool IsFetching() const;
    // The offer a list row shows (its cell's copy), or null.
    static const ConsignmentGoodsRecord* RowOffer(const CHUDListViewItem* row);

private:
    void LoadTree();
    void ReadLevels(std::int32_t& low, std::int32_t& high, bool writeBack);
    void CollectPage();
    void ShowPageTexts();
    void RebuildList();
    void OnLevelChanged(CHUDEventArgs* args);
    void OnRowSelected(CHUDEventArgs* args);
    void OnHeader(CHUDValueEventArgs* args);
    void OnSearchRested(IntervalTimer* timer);

    Controls m_ui;
    std::int32_t page_ = 0;
    std::int32_t it_ = 0;
    std::int32_t et_ = 0;
    std::int32_t qt_ = 0;
    std::int32_t yl_ = 0;
    std::int32_t yh_ = kMaxLevel;
    bool usableOnly_ = false;
    std::string order_ = "req_year";
    bool sortFlags_[kColumns] = {false, false, true, false};
    std::string url_;
    std::unique_ptr<WebQuery> query_;
    WebQueryHeader header_;
    std::vector<ConsignmentGoodsRecord> rows_;
    bool rowsReady_ = false;
    bool restore_ = false;
    int restoreOffset_ = 0;
    std::string restoreSaleId_; // the offer bought last, selected again when the page comes back
    const CHUDColorStyle* levelColour_ = nullptr;
    const CHUDColorStyle* warningColour_ = nullptr;
    IntervalTimer* searchTimer_ = nullptr;
    std::vector<std::unique_ptr<ConsignmentGoodsRecord>> shown_;
};
