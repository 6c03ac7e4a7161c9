// The sociality window ("DlgSocial.xml"), toggled by the hotkey O: one page per relation area (friends,
// titles, blacklist, enemies, clan, gang, PvP contest), shown by a row of radio buttons. It resets the
// pages at login and logout, keeps their hide-offline switches in the account profile and sends the
// clan's requests.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDPanel;
class CHUDRadioButton;
class PanelGang;
class PanelPVPContestInfo;
class PanelSocialityBlackList;
class PanelSocialityClan;
class PanelSocialityEnemy;
class PanelSocialityFriends;

namespace engine {
class MessageReader;
}

class DlgSociality : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgPlayerLogin = 3;     // INLMSG_S2C_PLAYER_LOGIN
    static constexpr std::uint32_t kMsgPlayerLogout = 4;    // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::uint32_t kMsgGuildBattleSprite = 689; // INLMSG_D2C_GUILDBATTLE_SHOWSPR
    static constexpr std::int32_t kSocialityFunction = 4; // the shortcut bar's sociality button

    // Becomes the module-wide instance.
    DlgSociality();
    ~DlgSociality() override;
    DlgSociality(const DlgSociality&) = delete;
    DlgSociality& operator=(const DlgSociality&) = delete;

    int OnCreate() override;
    int OnInitDialog() override;
    void OnShow() override;
    void OnHide() override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Every page is shown exactly when its radio button is selected.
    void SwitchTab();

    // The clan's requests (society actions 769 to 774), names and texts in wide text.
    void SendClanInput(const std::wstring& text);
    void RequestAddClanMember(const std::wstring& name);
    void RequestLeaveClan();
    void RequestDeleteClanMember(const std::wstring& name);
    void RequestClanBulletin(const std::wstring& text);
    void RequestClanAppoint(const std::wstring& name, std::int32_t post);
    void RequestClanPostVacate(std::int32_t post);

    CHUDPanel* GetTitlePage() const { return titlePage_; }
    PanelPVPContestInfo* GetPVPContestPage() const { return pvpPage_; }
    PanelSocialityFriends* GetFriendsPage() const { return friendsPage_; }
    PanelSocialityBlackList* GetBlackListPage() const { return blackListPage_; }
    PanelSocialityEnemy* GetEnemyPage() const { return enemyPage_; }
    PanelSocialityClan* GetClanPage() const { return clanPage_; }
    PanelGang* GetGangPage() const { return gangPage_; }
    CHUDRadioButton* GetTitleRadio() const { return m_pRadTitleReplace; }
    CHUDRadioButton* GetPVPContestRadio() const { return m_pRadPVPContest; }
    CHUDRadioButton* GetFriendsRadio() const { return m_pRadFriends; }
    CHUDRadioButton* GetBlackListRadio() const { return m_pRadBlackList; }
    CHUDRadioButton* GetEnemyRadio() const { return m_pRadEnemy; }
    CHUDRadioButton* GetClanRadio() const { return m_pRadClan; }
    CHUDRadioButton* GetGangRadio() const { return m_pRadGang; }
    CHUDRadioButton* GetCampRadio() const { return m_pRadCamp; }

private:
    void OnLogin();
    void OnLogout();
    void SendClanAction(std::int32_t kind, std::int32_t value, const std::wstring& text);

    void OnSwitch(CHUDEventArgs*);
    void OnHelp(CHUDEventArgs*);
    void OnClose(CHUDEventArgs*);

    PanelSocialityFriends* friendsPage_ = nullptr;
    CHUDPanel* titlePage_ = nullptr;
    PanelSocialityBlackList* blackListPage_ = nullptr;
    PanelSocialityEnemy* enemyPage_ = nullptr;
    PanelSocialityClan* clanPage_ = nullptr;
    PanelGang* gangPage_ = nullptr;
    PanelPVPContestInfo* pvpPage_ = nullptr;
    CHUDButton* m_pBtnHelp = nullptr;
    CHUDButton* m_pBtnClose = nullptr;
    CHUDRadioButton* m_pRadFriends = nullptr;
    CHUDRadioButton* m_pRadBlackList = nullptr;
    CHUDRadioButton* m_pRadEnemy = nullptr;
    CHUDRadioButton* m_pRadClan = nullptr;
    CHUDRadioButton* m_pRadGang = nullptr;
    CHUDRadioButton* m_pRadCamp = nullptr;
    CHUDRadioButton* m_pRadPVPContest = nullptr;
    CHUDRadioButton* m_pRadTitleReplace = nullptr;
};

// Null while the dialog does not exist.
extern DlgSociality* g_pDlgSociality;
