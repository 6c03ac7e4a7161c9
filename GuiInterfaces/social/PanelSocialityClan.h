// The clan page of the sociality window ("DlgSocial_Clan.xml"): the clan's name, level, value, boom and
// bulletin, its members (at most 15) with posts and titles, the count-down after leaving a clan, and the
// buttons of the clan's requests, enabled by the player's clan post.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDCheckBox;
class CHUDDialog;
class CHUDEventArgs;
class CHUDItemEventArgs;
class CHUDLabel;
class CHUDListView;
class CHUDMenu;
class CHUDMenuEventArgs;
class CHUDRadioButton;
struct SocialityPerson;

namespace engine {
class MessageReader;
}

class PanelSocialityClan : public CHUDPanel {
public:
    static constexpr int kMaxMembers = 15;
    static constexpr std::uint32_t kCoolDown = 86400; // s after leaving a clan
    static constexpr std::int32_t kNoClanPost = 6;
    enum MenuItem { kWhisper = 1, kTeam = 2, kAddFriend = 3, kRequest = 4, kCopy = 5, kView = 6, kBlacklist = 7 };

    explicit PanelSocialityClan(CHUDWindow* parent);
    ~PanelSocialityClan() override;
    PanelSocialityClan(const PanelSocialityClan&) = delete;
    PanelSocialityClan& operator=(const PanelSocialityClan&) = delete;

    void Show(int flag) override;
    bool OnLayoutLoaded() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    void Refresh();
    void RefreshInfo();
    void UpdateButtons();
    void UpdateLeaveTimer();
    // Login and logout: the clan data forgotten, the page rebuilt.
    void ClearClan();
    // The player's clan post; 6 outside the member list or without a person record.
    std::int32_t GetOwnClanPost() const;
    void RunMenuItem(int itemId);

    CHUDListView* GetListView() const { return m_pLstvClan; }
    CHUDCheckBox* GetHideOfflineBox() const { return m_pChkHideOffLine; }
    CHUDMenu* GetMenu() const { return m_pMenu; }
    CHUDLabel* GetTimerLabel() const { return m_pLblTimer; }
    CHUDButton* FindButton(const char* name) const;

    // The title text of a member: the title's name (titles 100 and 101 with the person's text), "IDS_NONE"
    // without a title record.
    static std::wstring TitleText(const SocialityPerson& person);

private:
    bool Selected(std::wstring& name, std::uint32_t& characterId) const;
    void AskClanText(std::uint32_t currency, std::uint64_t amount);

    void OnAdd(CHUDEventArgs*);
    void OnPostList(CHUDEventArgs*);
    void OnDonate(CHUDEventArgs*);
    void OnBulletin(CHUDEventArgs*);
    void OnDelete(CHUDEventArgs*);
    void OnQuit(CHUDEventArgs*);
    void OnFreeJoin(CHUDEventArgs*);
    void OnHideOffline(CHUDEventArgs*);
    void OnSelected(CHUDItemEventArgs*);
    void OnMenuItem(CHUDMenuEventArgs* args);

    CHUDListView* m_pLstvClan = nullptr;
    CHUDCheckBox* m_pChkHideOffLine = nullptr;
    CHUDLabel* m_pLblCount = nullptr;
    CHUDLabel* m_pLblValue = nullptr;
    CHUDLabel* m_pLblBoom = nullptr;
    CHUDButton* m_pBtnAdd = nullptr;
    CHUDButton* m_pBtnTechnology = nullptr;
    CHUDButton* m_pBtnPossieList = nullptr;
    CHUDButton* m_pBtnDonate = nullptr;
    CHUDButton* m_pBtnUpdateBulletin = nullptr;
    CHUDButton* m_pBtnDelete = nullptr;
    CHUDButton* m_pBtnHistory = nullptr;
    CHUDButton* m_pBtnQuit = nullptr;
    CHUDButton* m_pBtnRank = nullptr;
    CHUDRadioButton* m_pRadNotice = nullptr;
    CHUDLabel* m_pLblTimer = nullptr;
    CHUDLabel* m_pLblName = nullptr;
    CHUDCheckBox* m_pChkFreeInto = nullptr;
    CHUDLabel* m_pLblLevel = nullptr;
    CHUDLabel* m_pLblMemberAmount = nullptr;
    CHUDLabel* m_pLblBulletin = nullptr;
    CHUDMenu* m_pMenu = nullptr;

    int onlineCount_ = 0;
    std::uint32_t serverTime_ = 0;
    std::uint32_t leaveTime_ = 0;
    bool loaded_ = false;
    CHUDDialog* inputBox_ = nullptr; // the open text request of message 546
    std::wstring textName_, textLevel_, textMemberAmount_, textValue_, textBoom_, textBoomUpper_, textCount_,
        textTimer_;
};
