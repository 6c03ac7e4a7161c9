// The gang page of the sociality window ("DlgSocial_Gang.xml"): the gang's name, level, funds, boom,
// business quota, clans and notice, its members with their posts, a trump ranking, the count-down after
// leaving a gang, the gang's requests by the player's rights and the doors to the gang dialogs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
class CHUDTimerLabel;

namespace engine {
class MessageReader;
}

class PanelGang : public CHUDPanel {
public:
    static constexpr std::uint32_t kCoolDown = 86400; // s after leaving a gang
    static constexpr std::uint32_t kMsgChannelDumb = 304; // INLMSG_CHAT_CHANNEL_DUMB
    static constexpr std::uint32_t kGangChannel = 16;
    static constexpr int kNoticeLength = 200;
    enum MenuItem {
        kWhisper = 1,
        kTeam = 2,
        kAddFriend = 3,
        kRequest = 4,
        kCopy = 5,
        kBlacklist = 6,
        kMute = 7,
        kExpel = 8,
        kView = 9,
    };
    static constexpr int kPostsIndex = 10; // the member menu's entry that opens the post menu
    static constexpr int kMongerIndex = 6; // entries of the post menu that open its sub-menus
    static constexpr int kEliteIndex = 7;
    static constexpr int kMemberIndex = 8;

    // One record of the trump ranking (message 559).
    struct TrumpRank {
        std::int32_t value = 0;
        std::uint32_t characterId = 0;
    };

    explicit PanelGang(CHUDWindow* parent);
    ~PanelGang() override;
    PanelGang(const PanelGang&) = delete;
    PanelGang& operator=(const PanelGang&) = delete;

    bool OnLayoutLoaded() override;
    void OnShow() override;
    void OnHide() override;
    void OnRightButtonUp(CHUDMouseMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    void RefreshInfo();
    void ClearInfo();
    void RefreshMembers();
    void UpdateButtons();
    void UpdateLeaveTimer();
    void PrepareMemberMenu();
    void RunMemberMenuItem(int itemId);
    void RunPostMenuItem(CHUDMenu* menu, int itemId);
    void FillTrumpRanking(std::vector<TrumpRank> records);
    // The records of message 559: [u32 count][count x 128 bits: i32 trump value, i32, u32 character id, i32].
    // False, with `out` untouched, when the count is more than the message's rest holds.
    static bool ReadTrumpRanking(engine::MessageReader& reader, std::vector<TrumpRank>& out);
    void SwitchLowerView();

    CHUDListView* GetListView() const { return m_ui.m_pListView; }
    CHUDListView* GetTrumpRankList() const { return m_ui.m_pLstvTrumpRank; }
    CHUDButton* GetBattleButton() const { return m_ui.m_pBtnBattle; }
    CHUDMenu* GetMemberMenu() const { return m_pMenuGangList; }
    CHUDMenu* GetPostMenu() const { return m_pMenuGangListPossie; }
    CHUDMenu* GetEliteMenu() const { return m_pMenuGangListPossieElite; }
    CHUDMenu* GetMemberPostMenu() const { return m_pMenuGangListPossieMember; }
    CHUDMenu* GetMongerMenu() const { return m_pMenuGangListPossieMonger; }
    CHUDCheckBox* GetHideOfflineBox() const { return m_ui.m_pChkHideOffLine; }
    CHUDTimerLabel* GetLeaveCoolDown() const { return m_ui.m_pLblLeaveCoolDown; }

    struct Controls {
        CHUDListView* m_pListView = nullptr;
        CHUDCheckBox* m_pChkHideOffLine = nullptr;
        CHUDLabel* m_pLblCount = nullptr;
        CHUDLabel* m_pLblFund = nullptr;
        CHUDLabel* m_pLblBoom = nullptr;
        CHUDButton* m_pBtnAction = nullptr;
        CHUDButton* m_pBtnInvite = nullptr;
        CHUDButton* m_pBtnApply = nullptr;
        CHUDButton* m_pBtnDismiss = nullptr;
        CHUDButton* m_pBtnNotice = nullptr;
        CHUDButton* m_pBtnPossie = nullptr;
        CHUDButton* m_pBtnMonger = nullptr;
        CHUDButton* m_pBtnTechnology = nullptr;
        CHUDButton* m_pBtnDonate = nullptr;
        CHUDButton* m_pBtnBuilding = nullptr;
        CHUDButton* m_pBtnRevenge = nullptr;
        CHUDLabel* m_pLblName = nullptr;
        CHUDLabel* m_pLblLevel = nullptr;
        CHUDLabel* m_pLblGangMemCount = nullptr;
        CHUDLabel* m_pLblNotice = nullptr;
        CHUDRadioButton* m_pRadHistory = nullptr;
        CHUDRadioButton* m_pRadNotice = nullptr;
        CHUDRadioButton* m_pRadTrumpRank = nullptr;
        CHUDLabel* m_pLblBusinessQuota = nullptr;
        CHUDButton* m_pBtnAchievement = nullptr;
        CHUDButton* m_pBtnBattle = nullptr;
        CHUDButton* m_pBtnLeave = nullptr;
        CHUDButton* m_pBtnKickPlayer = nullptr;
        CHUDTimerLabel* m_pLblLeaveCoolDown = nullptr;
        CHUDListView* m_pLstvTrumpRank = nullptr;
    } m_ui;

private:
    bool Selected(std::wstring& name, std::uint32_t& characterId) const;
    bool CanExpel(std::uint32_t characterId) const;
    void SetNotice(const std::string& notice);
    void WriteClanCount(std::int32_t clans);
    void Expel(std::uint32_t characterId);
    void AskName(std::int32_t kind);
    void AskGangName();
    void ToggleDialog(const char* name, bool toggle);

    void OnSelected(CHUDItemEventArgs*);
    void OnMemberMenu(CHUDMenuEventArgs* args);
    void OnPostMenu(CHUDMenuEventArgs* args);
    void OnHideOffline(CHUDEventArgs*);
    void OnAction(CHUDEventArgs*);
    void OnInvite(CHUDEventArgs*);
    void OnApply(CHUDEventArgs*);
    void OnDismiss(CHUDEventArgs*);
    void OnNotice(CHUDEventArgs*);
    void OnPossie(CHUDEventArgs*);
    void OnMonger(CHUDEventArgs*);
    void OnTechnology(CHUDEventArgs*);
    void OnDonate(CHUDEventArgs*);
    void OnBuilding(CHUDEventArgs*);
    void OnRevenge(CHUDEventArgs*);
    void OnAchievement(CHUDEventArgs*);
    void OnBattle(CHUDEventArgs*);
    void OnLeave(CHUDEventArgs*);
    void OnKick(CHUDEventArgs*);
    void OnLowerView(CHUDEventArgs*);

    CHUDMenu* m_pMenuGangList = nullptr;
    CHUDMenu* m_pMenuGangListPossie = nullptr;
    CHUDMenu* m_pMenuGangListPossieElite = nullptr;
    CHUDMenu* m_pMenuGangListPossieMember = nullptr;
    CHUDMenu* m_pMenuGangListPossieMonger = nullptr;

    std::uint32_t serverTime_ = 0xFFFFFFFFu; // until message 344 arrives
    std::int32_t clanLimit_ = 0;
    std::uint32_t selectedId_ = 0;
    CHUDDialog* nameBox_ = nullptr; // the open gang-name request of message 551
    std::string lastNotice_;
};
