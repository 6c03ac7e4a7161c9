// The friends page of the sociality window ("DlgSocial_Friends.xml"): the friends with their VIP icons,
// level, profession, sex, line and friendship value, kept current from the server's relation messages;
// adding and deleting friends and the shared person actions.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDCheckBox;
class CHUDEventArgs;
class CHUDItemEventArgs;
class CHUDLabel;
class CHUDListView;
class CHUDMenu;
class CHUDMenuEventArgs;
class PersonListRebuild;
class PnlFriendName;
struct RelationEntry;
struct SocialityPerson;

namespace engine {
class MessageReader;
}

class PanelSocialityFriends : public CHUDPanel {
public:
    static constexpr int kLimit = 200;
    static constexpr int kColumns = 6;
    // The menu's item ids.
    enum MenuItem { kWhisper = 1, kTeam = 2, kRequest = 3, kCopy = 4, kView = 5, kBlacklist = 6, kDelete = 7 };

    explicit PanelSocialityFriends(CHUDWindow* parent);
    ~PanelSocialityFriends() override;
    PanelSocialityFriends(const PanelSocialityFriends&) = delete;
    PanelSocialityFriends& operator=(const PanelSocialityFriends&) = delete;

    bool OnLayoutLoaded() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    void Reset();
    void Refresh();
    void UpdateFriendship();
    void RunMenuItem(int itemId);

    CHUDListView* GetListView() const { return m_pLstvFriend; }
    CHUDCheckBox* GetHideOfflineBox() const { return m_pChkHideOffline; }
    CHUDLabel* GetCountLabel() const { return m_pLblCount; }
    CHUDLabel* GetValueLabel() const { return m_pLblValue; }
    CHUDMenu* GetMenu() const { return m_pMenu; }
    CHUDButton* GetAddButton() const { return m_pBtnAdd; }
    CHUDButton* GetDeleteButton() const { return m_pBtnDelete; }

private:
    void AddRow(PersonListRebuild& rebuild, const SocialityPerson& person, const RelationEntry& entry);
    void WriteLabels(int count);
    void UpdateLevels();
    void UpdateLine(std::uint32_t characterId);
    void UpdateVip(std::uint32_t characterId);
    // The selected row's name and character id; false without a selection.
    bool Selected(std::wstring& name, std::uint32_t& characterId) const;
    void DeleteFriend(const std::wstring& name, std::uint32_t characterId);

    void OnAdd(CHUDEventArgs*);
    void OnDelete(CHUDEventArgs*);
    void OnHideOffline(CHUDEventArgs*);
    void OnDoubleClick(CHUDItemEventArgs*);
    void OnSelected(CHUDItemEventArgs*);
    void OnMenuItem(CHUDMenuEventArgs* args);

    CHUDListView* m_pLstvFriend = nullptr;
    CHUDButton* m_pBtnAdd = nullptr;
    CHUDButton* m_pBtnDelete = nullptr;
    CHUDCheckBox* m_pChkHideOffline = nullptr;
    CHUDLabel* m_pLblCount = nullptr;
    CHUDLabel* m_pLblValue = nullptr;
    CHUDMenu* m_pMenu = nullptr;
    std::wstring selectedName_;
};
