// The players the server reports near the local player for a mission: a list of thirteen rows a page,
// nearest first, sortable by its column headers, with four actions on the selected player (whisper,
// team invitation, friend request, view equipment) on buttons and on the list's right-click menu.
#pragma once

#include <cstdint>
#include <vector>

#include "game/common/ClosePlayerSort.h"
#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDItemEventArgs;
class CHUDKeyMsg;
class CHUDLabel;
class CHUDListView;
class CHUDMenu;
class CHUDMenuEventArgs;
class CHUDPicture;
class CHUDValueEventArgs;
class IntervalTimer;
class RichDocument;

namespace engine {
class MessageReader;
}

class DlgClosePlayers : public CHUDDialog {
public:
    static constexpr int kPageRows = 13;
    static constexpr int kColumns = 6;
    static constexpr std::uint32_t kRefreshLockMs = 10000;
    static constexpr std::uint32_t kMsgRequest = 756;  // INLMSG_REQ_CLOSE_PLAYER
    static constexpr std::uint32_t kMsgReport = 757;   // INLMSG_NTFY_CLOSE_PLAYER
    static constexpr std::uint32_t kMsgLogout = 4;     // INLMSG_S2C_PLAYER_LOGOUT
    // The actions, also the ids of the right-click menu's items.
    enum Action { kWhisper = 1, kTeam = 2, kFriend = 3, kView = 5 };

    // Becomes the module-wide instance.
    DlgClosePlayers();
    ~DlgClosePlayers() override;
    DlgClosePlayers(const DlgClosePlayers&) = delete;
    DlgClosePlayers& operator=(const DlgClosePlayers&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;

    // Shows the dialog for the mission (its name in the caption and the label when the template is known)
    // and asks the server for the players around.
    void ShowForQuest(std::int32_t missionId);
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Runs an action on the selected row; nothing without a selection or for another id.
    void RunAction(int action);
    // The column header's sort (ids 5100 + column); other ids are ignored.
    void SortByHeader(int headerId);

    const std::vector<ClosePlayerEntry>& GetEntries() const { return entries_; }
    int GetPage() const { return page_; }
    int GetPageCount() const;
    CHUDMenu* GetMenu() const { return m_pMenu; }

    struct Controls {
        CHUDListView* m_pLstv = nullptr;
        CHUDButton* m_pBtnTeam = nullptr;
        CHUDButton* m_pBtnView = nullptr;
        CHUDButton* m_pBtnWhisper = nullptr;
        CHUDButton* m_pBtnFriend = nullptr;
        CHUDButton* m_pBtnNext = nullptr;
        CHUDButton* m_pBtnPrev = nullptr;
        CHUDLabel* m_pLblPage = nullptr;
        CHUDButton* m_pBtnRefresh = nullptr;
        CHUDPicture* m_pPicClose = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        RichDocument* m_pRbl = nullptr;
    } m_ui;

private:
    void ReadReport(engine::MessageReader& r);
    void SortByDistance();
    void FillPage();
    void UpdatePaging();
    void EnableActions(int flag);
    void Clear();

    void OnSelected(CHUDItemEventArgs*);
    void OnHeader(CHUDValueEventArgs* args);
    void OnMenuItem(CHUDMenuEventArgs* args);
    void OnTeam(CHUDEventArgs*);
    void OnView(CHUDEventArgs*);
    void OnWhisper(CHUDEventArgs*);
    void OnFriend(CHUDEventArgs*);
    void OnNext(CHUDEventArgs*);
    void OnPrev(CHUDEventArgs*);
    void OnRefresh(CHUDEventArgs*);
    void OnClose(CHUDEventArgs*);
    void OnRefreshTimer(IntervalTimer*);

    CHUDMenu* m_pMenu = nullptr;
    std::vector<ClosePlayerEntry> entries_;
    int page_ = 0;
    std::uint8_t sortByDistance_ = 1;
    std::uint8_t columnOrder_[kColumns] = {};
    std::int32_t missionId_ = 0;
    IntervalTimer* refreshTimer_ = nullptr;
};

// Null while the dialog does not exist.
extern DlgClosePlayers* g_pDlgClosePlayers;
