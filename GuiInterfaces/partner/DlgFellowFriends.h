// The partner friends list beside the partner window ("DlgFellow_List.xml"): the local player and the
// friends who have a partner, sixteen to a page, higher partner level first, each row with the partner's
// level, the character's name, a status icon and a refining icon. Choosing a row asks the server for a
// visit; the list asks for the friends' partner briefs when it opens and on a refresh button that is held
// back for three seconds after each use.
#pragma once

#include <cstdint>
#include <vector>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDItemEventArgs;
class CHUDLabel;
class CHUDListView;
class IntervalTimer;

namespace engine {
class MessageReader;
}

class DlgFellowFriends : public CHUDDialog {
public:
    static constexpr int kPageRows = 16;
    static constexpr std::uint32_t kRefreshHoldMs = 3000;
    static constexpr std::uint32_t kMsgVisit = 632;        // INLMSG_C2S_FRIEND_VISIT_REQUEST
    static constexpr std::uint32_t kMsgRequestBriefs = 633; // INLMSG_C2S_REQUEST_FRIEND_PARTNER_BRIEF

    // A character's partner as the list sorts and draws it.
    struct Summary {
        std::int32_t level = 0;
        std::int32_t status = 0;
        std::int32_t refining = 0;
    };

    // Becomes the module-wide instance.
    DlgFellowFriends();
    ~DlgFellowFriends() override;
    DlgFellowFriends(const DlgFellowFriends&) = delete;
    DlgFellowFriends& operator=(const DlgFellowFriends&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;
    void SetPos(const HUD_POSITION& pos) override;
    using CHUDDialog::SetPos;
    void OnLeftButtonDown(CHUDMouseMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Remembers the character as selected and selects its row when it is on the page.
    void SelectCharacter(std::uint32_t characterId);
    // The partner summary of a character; false without a brief and without a partner record.
    static bool GetSummary(std::uint32_t characterId, Summary& out);
    // The background styles of the two icons; 0 = hidden.
    static int StatusIcon(std::int32_t status);
    static int RefiningIcon(std::int32_t refining);

    const std::vector<std::uint32_t>& GetIds() const { return ids_; }
    int GetPage() const { return page_; }
    std::int64_t GetSelected() const { return selected_; }

    struct Controls {
        CHUDListView* m_pLstv = nullptr;
        CHUDButton* m_pBtnNextPage = nullptr;
        CHUDButton* m_pBtnPrevPage = nullptr;
        CHUDLabel* m_pLblPage = nullptr;
        CHUDButton* m_pBtnRefresh = nullptr;
    } m_ui;

private:
    void RebuildIds();
    void Refill();
    void SortIds();
    void ChangePage(int page);
    void SendBriefRequest();

    void OnRowPressed(CHUDItemEventArgs* args);
    void OnNextPage(CHUDEventArgs*);
    void OnPrevPage(CHUDEventArgs*);
    void OnRefresh(CHUDEventArgs*);
    void OnRefreshTimer(IntervalTimer*);

    std::vector<std::uint32_t> ids_;
    int page_ = 0;
    std::int64_t selected_ = -1;
    IntervalTimer* refreshTimer_ = nullptr;
};

// Null while the list does not exist.
extern DlgFellowFriends* g_pDlgFellowFriends;
