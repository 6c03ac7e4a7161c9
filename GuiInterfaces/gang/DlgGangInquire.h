// The gang inquiry ("DlgGang_Inquire.xml"): the gangs of the game server, page by page from the operator's
// page "/guilddataquery.php", sorted by one of three columns and filtered by a check box; a player without
// a gang applies to join the selected one, and a menu on each row addresses its leader. The server shows
// and hides the dialog (519); hiding tells the server the window closed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "hudlib/HUDDialog.h"
#include "services/web/GangInquireRow.h"

class CHUDButton;
class CHUDCheckBox;
class CHUDEventArgs;
class CHUDItemEventArgs;
class CHUDLabel;
class CHUDListView;
class CHUDListViewItem;
class CHUDMenu;
class CHUDMenuEventArgs;
class CHUDPicture;
class CHUDValueEventArgs;
class WebQuery;

namespace engine {
class MessageReader;
}

class DlgGangInquire : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgLogout = 4;
    static constexpr std::uint32_t kMsgShow = 519;         // INLMSG_GANG_INQUIRE_SHOW
    static constexpr std::uint32_t kMsgMemberNotify = 553; // INLMSG_GANG_PLAYER_MEMBER_NOTIFY
    static constexpr std::uint32_t kMsgEnterBase = 558;    // INLMSG_ENTER_GUILD_BASE_REQ
    static constexpr std::int32_t kJoinGang = 516;
    static constexpr std::uint64_t kWindowId = 256;
    static constexpr const char* kPage = "/guilddataquery.php?p=%d&s=%d&o=%d&m=%d";
    static constexpr int kColumns = 5;
    static constexpr int kSortColumns = 3;

    // Becomes the module-wide instance.
    DlgGangInquire();
    ~DlgGangInquire() override;
    DlgGangInquire(const DlgGangInquire&) = delete;
    DlgGangInquire& operator=(const DlgGangInquire&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    void Update() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Clears the list and asks for the current page, sort and filter; while a fetch runs, that fetch's rows
    // are the ones that come (no second one starts).
    void StartQuery();
    // Takes a finished answer into the list and the page buttons.
    void Collect();
    // A click on the header of column 5100 + n (n = 0..2; others are ignored).
    void SortByHeader(int headerId);
    // Acts on a menu item id (1..6) for the selected row's leader.
    void RunMenuItem(int itemId);
    void OnJoin(CHUDEventArgs*);
    void OnEnterBase(CHUDEventArgs*);

    const std::string& GetUrl() const { return url_; }
    bool IsFetching() const;
    int GetPage() const { return page_; }
    int GetSortColumn() const { return sortColumn_; }
    std::int32_t GetSelectedGangId() const { return selectedGangId_; }
    const std::string& GetJoinTarget() const { return joinTarget_; }
    const GangInquireTotals& GetTotals() const { return totals_; }
    CHUDMenu* GetMenu() const { return m_pMenu; }

    struct Controls {
        CHUDButton* m_pBtnEnter = nullptr;
        CHUDButton* m_pBtnPrev = nullptr;
        CHUDButton* m_pBtnNext = nullptr;
        CHUDLabel* m_pPageLabel = nullptr;
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        CHUDPicture* m_pPicChkFiltrateBG = nullptr;
        CHUDCheckBox* m_pChkFiltrate = nullptr;
        CHUDListView* m_pLstv = nullptr;
        CHUDButton* m_pBtnJoinGuild = nullptr;
    } m_ui;

private:
    void ShowPageLabel();
    void FillRows(const std::vector<GangInquireRow>& rows);
    void UpdateJoinButton();
    void OnPrev(CHUDEventArgs*);
    void OnNext(CHUDEventArgs*);
    void OnClose(CHUDEventArgs*);
    void OnFilter(CHUDEventArgs*);
    void OnHeader(CHUDValueEventArgs* args);
    void OnSelected(CHUDItemEventArgs* args);
    void OnMenuItem(CHUDMenuEventArgs* args);

    std::unique_ptr<WebQuery> query_;
    CHUDMenu* m_pMenu = nullptr;
    int sortColumn_ = 2;
    int page_ = 0;
    std::uint32_t descending_[5] = {1, 1, 1, 1, 1};
    std::int32_t selectedGangId_ = 0;
    std::string joinTarget_; // UTF-8
    std::string url_;
    GangInquireTotals totals_;
};

// Null while the dialog does not exist.
extern DlgGangInquire* g_pDlgGangInquire;
