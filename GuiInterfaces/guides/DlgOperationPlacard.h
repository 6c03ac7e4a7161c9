// The operation placard ("DlgOperationPlacard.xml" on the world screen): the operator's current campaign
// page in the browser and, below it, up to six goods of the campaign's direct-mall catalogue
// ("OperationPlacardMall") with their placard texts, try-on and buy buttons. The first campaign notice
// after login opens it; closing it leaves the mini button while a campaign is named. Every opening loads
// the page and the goods again; the newest goods request wins and a late answer to an older one is dropped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datalayer/MallGoodsRecord.h"
#include "hudlib/HUDDialog.h"
#include "services/web/WebQuery.h"

class CHUDBrowser;
class CHUDButton;
class CHUDEventArgs;
class CHUDListView;
class PnlPlacardMall;

namespace engine {
class MessageReader;
}

class DlgOperationPlacard : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgPlayerLogin = 3;    // INLMSG_S2C_PLAYER_LOGIN
    static constexpr std::uint32_t kMsgPlayerLogout = 4;   // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::uint32_t kMsgGlobalValues = 81;  // INLMSG_NOTIFY_GLOBAL_VAL_LIST
    static constexpr std::uint32_t kMsgRequirementsChanged = 810;
    static constexpr std::uint32_t kCampaignKind = 9;
    static constexpr int kMaxGoods = 6;
    static constexpr int kMaxRetries = 5;
    static constexpr std::int32_t kRuleBase = 100000;
    static constexpr int kBuyOrigin = 1; // the buy dialog opened from the placard
    static constexpr const char* kCatalogue = "OperationPlacardMall";

    DlgOperationPlacard();
    ~DlgOperationPlacard() override;
    DlgOperationPlacard(const DlgOperationPlacard&) = delete;
    DlgOperationPlacard& operator=(const DlgOperationPlacard&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    void Update() override;

    // The campaign notice with title number `title`.
    void OnCampaign(std::int32_t title);
    void LoadInfoPage();
    void RequestGoods();
    // Engine thread, every draw: collects a finished goods query.
    void PollGoodsThread();
    // The goods' placard markup with its formula markers worked out for the local player.
    static std::string PlacardMarkup(std::int32_t goodsId);

    std::int32_t GetTitle() const { return title_; }
    bool IsFirstNotice() const { return firstNotice_; }
    int GetRetries() const { return retries_; }
    bool IsFetching() const { return goodsQuery_.IsBusy(); }
    const std::string& GetGoodsUrl() const { return goodsUrl_; }
    const std::vector<MallGoodsRecord>& GetGoods() const { return goods_; }
    const std::vector<PnlPlacardMall*>& GetPanels() const { return panels_; }
    CHUDBrowser* GetBrowser() const { return m_pPic; }
    CHUDListView* GetList() const { return m_pLstv; }

private:
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    void BuildPanels(int goodsCount);
    void FitToList();
    void FillPanels();
    void ClearPanels();
    void OnClose(CHUDEventArgs*);
    void OnBuy(CHUDEventArgs* args);
    void OnTryOn(CHUDEventArgs* args);
    void OnNothing(CHUDEventArgs*) {}

    CHUDBrowser* m_pPic = nullptr;
    CHUDWindow* m_pPicBtnClose = nullptr;
    CHUDButton* m_pBtnClose = nullptr;
    CHUDListView* m_pLstv = nullptr;
    std::int32_t title_ = 0;
    bool firstNotice_ = true;
    std::vector<MallGoodsRecord> goods_;
    std::vector<PnlPlacardMall*> panels_; // the list's cells, row by row
    WebQuery goodsQuery_;
    std::string goodsUrl_;
    int retries_ = 0;
    int bottomMargin_ = 0;
};

// Null while the dialog does not exist.
extern DlgOperationPlacard* g_pDlgOperationPlacard;
