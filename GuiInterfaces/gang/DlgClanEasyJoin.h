// The clan quick join ("DlgClan_Join.xml"): clans that take new members, one page at a time from the
// operator's page "/clandataquery.php", and a request to join the selected one. The server shows and hides
// the dialog (516); every showing starts again at the first page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hudlib/HUDDialog.h"
#include "services/web/ClanRow.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDItemEventArgs;
class CHUDLabel;
class CHUDListView;
class WebQuery;

namespace engine {
class MessageReader;
}

class DlgClanEasyJoin : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgLogin = 3;
    static constexpr std::uint32_t kMsgLogout = 4;
    static constexpr std::uint32_t kMsgEnterWorld = 5;
    static constexpr std::uint32_t kMsgShow = 516; // INLMSG_CLAN_EASYJOIN_SHOW
    static constexpr std::int32_t kJoinClan = 777;
    static constexpr std::uint64_t kWindowId = 0x200000;
    static constexpr const char* kPage = "/clandataquery.php?c=%d&p=%d";
    static constexpr int kColumns = 5;

    // Becomes the module-wide instance.
    DlgClanEasyJoin();
    ~DlgClanEasyJoin() override;
    DlgClanEasyJoin(const DlgClanEasyJoin&) = delete;
    DlgClanEasyJoin& operator=(const DlgClanEasyJoin&) = delete;

    int OnInitDialog() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    void Update() override;
    void OnShow() override;
    void OnHide() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Moves the page index by `step` (the show hook sets it to 0 first) and asks for that page; while a
    // fetch runs, no second starts and the running one's rows come.
    void Query(int step);
    // Takes a finished answer into the list and the page buttons.
    void Collect();
    void OnJoin(CHUDEventArgs*);

    const std::string& GetUrl() const { return url_; }
    bool IsFetching() const;
    int GetPage() const { return page_; }
    const ClanPages& GetAnswerPages() const { return pages_; }

    struct Controls {
        CHUDListView* m_pLstv = nullptr;
        CHUDButton* m_pBtnPrev = nullptr;
        CHUDButton* m_pBtnNext = nullptr;
        CHUDButton* m_pBtnJoin = nullptr;
        CHUDButton* m_pBtnClose2 = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        CHUDLabel* m_pLbl = nullptr;
        CHUDButton* m_pBtnHelp = nullptr;
    } m_ui;

private:
    void FillRows(const std::vector<ClanRow>& rows);
    void OnSelected(CHUDItemEventArgs*);
    void OnPrev(CHUDEventArgs*);
    void OnNext(CHUDEventArgs*);
    void OnClose(CHUDEventArgs*);

    std::unique_ptr<WebQuery> query_;
    int page_ = 0;
    std::string url_;
    ClanPages pages_;
};

// Null while the dialog does not exist.
extern DlgClanEasyJoin* g_pDlgClanEasyJoin;
