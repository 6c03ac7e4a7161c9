// The gang appointments window ("DlgGangAppoint.xml" on the world screen): one drop-down box per gang post
// listing the members who may take it, the gang's own titles of the posts, and the request to become the
// leader. The gang page of the sociality window appoints through it and names the posts with it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDComboBox;
class CHUDEditBox;
class CHUDEventArgs;
class CHUDItem;
class CHUDItemEventArgs;
class CHUDListItem;

namespace engine {
class MessageReader;
}

class DlgGangAppoint : public CHUDDialog {
public:
    static constexpr int kPostCount = 18;
    static constexpr int kEliteCount = 4; // elite posts open without technology
    static constexpr int kFirstElite = 7;
    static constexpr int kLastElite = 14;
    static constexpr int kTitleLength = 10;
    static constexpr int kTitleEditIdBase = 40001;
    static constexpr std::int32_t kActionAppoint = 520;
    static constexpr std::int32_t kActionApplyLeader = 521;
    static constexpr std::uint32_t kMsgRenameTitle = 215;    // INLMSG_C2S_RENAME_GUILD_TITLE_REQ
    static constexpr std::uint32_t kMsgTitleList = 216;      // INLMSG_S2C_GUILD_TITLE_NAME_LIST
    static constexpr std::uint32_t kMsgTitle = 217;          // INLMSG_S2C_NOTIFY_GUILD_TITLE_NAME
    static constexpr std::uint32_t kMsgGangMembers = 553;    // INLMSG_GANG_PLAYER_MEMBER_NOTIFY
    static constexpr std::uint32_t kMsgGangLeave = 554;      // INLMSG_GANG_LEAVE
    static constexpr std::uint32_t kMsgTitleChanged = 556;   // INLMSG_GANG_TITLE_CHANGE_SUCCESS
    static constexpr std::uint32_t kMsgBuddyUpdate = 557;    // INLMSG_GANG_BUDDY_UPDATE
    static constexpr std::uint32_t kMsgScienceResult = 572;  // INLMSG_GUILDSCIENCE_RESULT
    static constexpr std::uint32_t kMsgPlayerLogout = 4;     // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::uint32_t kMsgGangRights = 809;
    static constexpr std::uint32_t kScienceEliteCount = 13; // 572's kind that opens elite posts

    // Becomes the module-wide instance.
    DlgGangAppoint();
    ~DlgGangAppoint() override;
    DlgGangAppoint(const DlgGangAppoint&) = delete;
    DlgGangAppoint& operator=(const DlgGangAppoint&) = delete;

    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnInitDialog() override;
    // Showing rebuilds the boxes; no show sound, no show event.
    void OnShow() override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // The post's own title when the gang set one, else its default name; empty without either.
    std::wstring GetPostTitle(int post) const;
    // The same name as the chat lines show it.
    std::wstring GetPostName(int post) const { return GetPostTitle(post); }
    // Posts 0, 15, 16 and 17 are plain member posts.
    static bool IsMemberPost(int post) { return post == 0 || post == 15 || post == 16 || post == 17; }

    // Appoints a member to the post after the player agreed (the gang page passes its menu item, no
    // previous item, the post and the member's id); an empty item from a box vacates the post.
    void Appoint(CHUDItem* newItem, CHUDItem* previousItem, int post, std::uint32_t memberId);
    // The boxes by the local member's authority, their members and the titles.
    void Refresh();

    int GetEliteCount() const { return eliteCount_; }
    void ResetEliteCount() { eliteCount_ = kEliteCount; }

    CHUDComboBox* GetPostBox(int post) const { return InRange(post) ? m_ui.m_pCbx[post] : nullptr; }
    CHUDEditBox* GetTitleEdit(int post) const { return InRange(post) ? m_ui.m_pEditBoxTitle[post] : nullptr; }
    CHUDButton* GetSaveTitlesButton() const { return m_ui.m_pBtnEnsureChange; }
    CHUDButton* GetApplyLeaderButton() const { return m_ui.m_pBtnApplyLeader; }

private:
    struct Controls {
        std::array<CHUDComboBox*, kPostCount> m_pCbx{};
        std::array<CHUDEditBox*, kPostCount> m_pEditBoxTitle{};
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        CHUDButton* m_pBtnClose2 = nullptr;
        CHUDButton* m_pBtnApplyLeader = nullptr;
        CHUDButton* m_pBtnEnsureChange = nullptr;
    };

    static bool InRange(int post) { return post >= 0 && post < kPostCount; }
    int PostOfBox(const CHUDWindow* box) const;
    void AppointFrom(CHUDComboBox* box, CHUDItem* newItem, CHUDItem* previousItem, int post, std::uint32_t memberId);
    void EnableBoxes();
    void Reset();
    void ShowTitles();
    void OnBoxSelected(CHUDItemEventArgs* args);
    void OnBoxText(CHUDEventArgs* args);
    void OnSaveTitles(CHUDEventArgs*);
    void OnApplyLeader(CHUDEventArgs*);
    void OnClose(CHUDEventArgs*);

    Controls m_ui;
    int eliteCount_ = kEliteCount;
    std::array<std::string, kPostCount> titles_; // UTF-8, as the server last sent them
    static constexpr std::int64_t kNoEntry = -1;
    static std::array<std::int64_t, kPostCount> NoEntries() {
        std::array<std::int64_t, kPostCount> none{};
        none.fill(kNoEntry);
        return none;
    }
    // Per box, the entry it goes back to at its next text change (a refused or unaffordable appointment),
    // by its character id (0: the empty entry).
    std::array<std::int64_t, kPostCount> revert_ = NoEntries();
    std::uint64_t refreshes_ = 0; // refreshes so far: a change asked about before one puts nothing back
};

// Null until the dialog is created.
extern DlgGangAppoint* g_pDlgGangAppoint;
