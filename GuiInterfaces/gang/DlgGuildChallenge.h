// The gang's challenges and achievements ("DlgGangAchievement.xml" on the world screen): for the chosen
// kind (daily and weekly challenges, daily and weekly inspirits, achievements) how many challenges of
// each of six root groups the gang has done, its achievement points and count, the recently completed
// challenges, and for a group picked in the tree all its challenges. Asks the server once per login;
// the achievement button of the sociality window's gang page shows and hides it.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDItem;
class CHUDItemEventArgs;
class CHUDLabel;
class CHUDProgressBar;
class CHUDRadioButton;
class CHUDTreeView;
class DlgGangAchievement_Lately;
class DlgGangAchievement_View;

namespace engine {
class MessageReader;
}

class DlgGuildChallenge : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgPlayerLogin = 3;        // INLMSG_S2C_PLAYER_LOGIN
    static constexpr std::uint32_t kMsgPlayerLogout = 4;       // INLMSG_S2C_PLAYER_LOGOUT
    static constexpr std::uint32_t kMsgChallengeInfo = 681;    // INLMSG_D2C_GUILDCHALLENGEINFO_NOTIFY
    static constexpr std::uint32_t kMsgChallengeRequest = 682; // INLMSG_C2D_GUILDCHALLENGEINFO_REQUEST
    static constexpr std::uint32_t kMsgGangData = 552;         // INLMSG_GANG_DATA_NOTIFY
    static constexpr int kKindCount = 5;
    static constexpr int kBarCount = 6;

    // Becomes the module-wide instance.
    DlgGuildChallenge();
    ~DlgGuildChallenge() override;
    DlgGuildChallenge(const DlgGuildChallenge&) = delete;
    DlgGuildChallenge& operator=(const DlgGuildChallenge&) = delete;

    int OnInitDialog() override;
    void OnShow() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Opens the group's page when the tree shows the group; otherwise nothing.
    void SelectGroup(std::int32_t groupId);
    // Redraws the shown page, the points and count and (on the recent page) the group bars.
    void Refresh();

    int GetKind() const { return kind_; }
    std::int32_t GetSelectedGroup() const { return selectedGroup_; }
    CHUDTreeView* GetTree() const { return m_ui.m_pTrev; }
    CHUDRadioButton* GetKindRadio(int kind) const {
        return kind >= 1 && kind <= kKindCount ? m_ui.m_pRadKinds[static_cast<std::size_t>(kind - 1)] : nullptr;
    }
    // Bar 0 the total, then the mission, PvP, instance, reputation and business bars.
    CHUDProgressBar* GetBar(int index) const {
        return index >= 0 && index < kBarCount ? bars_[static_cast<std::size_t>(index)].bar : nullptr;
    }
    CHUDLabel* GetBarLabel(int index) const {
        return index >= 0 && index < kBarCount ? bars_[static_cast<std::size_t>(index)].label : nullptr;
    }
    CHUDLabel* GetPointLabel() const { return m_ui.m_pLblPoint; }
    CHUDLabel* GetCountLabel() const { return m_ui.m_pLblCount; }
    CHUDItem* GetGroupItem(std::int32_t groupId) const;

private:
    struct Controls {
        DlgGangAchievement_Lately* m_pLatelyPanel = nullptr;
        DlgGangAchievement_View* m_pViewPanel = nullptr;
        CHUDButton* m_pBtnHelp = nullptr;
        CHUDButton* m_pBtnClose = nullptr;
        // Daily challenge, weekly challenge, daily inspirit, weekly inspirit, achievement.
        std::array<CHUDRadioButton*, kKindCount> m_pRadKinds{};
        CHUDTreeView* m_pTrev = nullptr;
        CHUDLabel* m_pLblPoint = nullptr;
        CHUDLabel* m_pLblCount = nullptr;
        CHUDProgressBar* m_pPbrTotal = nullptr;
        CHUDLabel* m_pLblTotal = nullptr;
        CHUDLabel* m_pLblPVP = nullptr;
        CHUDProgressBar* m_pPbrPVP = nullptr;
        CHUDLabel* m_pLblReputation = nullptr;
        CHUDProgressBar* m_pPbrReputation = nullptr;
        CHUDLabel* m_pLblMission = nullptr;
        CHUDProgressBar* m_pPbrMission = nullptr;
        CHUDLabel* m_pLblInstance = nullptr;
        CHUDProgressBar* m_pPbrInstance = nullptr;
        CHUDLabel* m_pLblBusiness = nullptr;
        CHUDProgressBar* m_pPbrBusiness = nullptr;
        CHUDLabel* m_pTrevRoot = nullptr;
        CHUDLabel* m_pTrevChild = nullptr;
    };
    struct GroupBar {
        bool inUse = false;
        CHUDLabel* label = nullptr;
        CHUDProgressBar* bar = nullptr;
    };

    void BuildGroupBars();
    void BuildGroupTree();
    void RefreshBars();
    void Forget();
    void OnKindChecked(CHUDEventArgs* args);
    void OnGroupSelected(CHUDItemEventArgs* args);
    void OnClose(CHUDEventArgs* args);

    Controls m_ui;
    int kind_ = 1;
    std::int32_t selectedGroup_ = 0;
    bool requestArmed_ = true;
    std::unordered_map<std::int32_t, CHUDItem*> groupItems_;
    std::array<GroupBar, kBarCount> bars_{};
};

// Null until the dialog is created.
extern DlgGuildChallenge* g_pDlgGuildChallenge;
