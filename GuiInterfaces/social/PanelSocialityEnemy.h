// The enemies page of the sociality window ("DlgSocial_Enemy.xml"): enemies and feuds (enemies locked
// against deleting them all at once), each row with a button that views the enemy's equipment and a lock
// picture on a feud.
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
class CHUDPicture;

namespace engine {
class MessageReader;
}

class PanelSocialityEnemy : public CHUDPanel {
public:
    static constexpr int kLimit = 50;
    static constexpr std::int32_t kErrorFeudsOnly = 7044;
    enum MenuItem {
        kWhisper = 1,
        kTeam = 2,
        kAddFriend = 3,
        kRequest = 4,
        kCopy = 5,
        kBlacklist = 6,
        kView = 7,
        kDelete = 8,
        kSetFeud = 9,
        kCancelFeud = 10,
    };

    explicit PanelSocialityEnemy(CHUDWindow* parent);
    ~PanelSocialityEnemy() override;
    PanelSocialityEnemy(const PanelSocialityEnemy&) = delete;
    PanelSocialityEnemy& operator=(const PanelSocialityEnemy&) = delete;

    bool OnLayoutLoaded() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    void Reset();
    void Refresh();
    void RunMenuItem(int itemId);
    void DeleteAll();
    // A feud holds the feud bit without the enemy bit.
    static bool IsFeud(std::uint32_t flags);

    CHUDListView* GetListView() const { return m_pLstvEnemy; }
    CHUDCheckBox* GetHideOfflineBox() const { return m_pChkHideOffline; }
    CHUDLabel* GetCountLabel() const { return m_pLblCount; }
    CHUDMenu* GetMenu() const { return m_pMenu; }
    CHUDButton* GetDeleteButton() const { return m_pBtnDel; }
    CHUDButton* GetDeleteAllButton() const { return m_pBtnDelAll; }

private:
    bool Selected(std::wstring& name, std::uint32_t& characterId) const;
    void Delete();
    void ChangeFeud(bool set);
    void WriteCount(int count);

    void OnObserve(CHUDEventArgs* args);
    void OnDelete(CHUDEventArgs*);
    void OnDeleteAll(CHUDEventArgs*);
    void OnHideOffline(CHUDEventArgs*);
    void OnSelected(CHUDItemEventArgs*);
    void OnMenuItem(CHUDMenuEventArgs* args);

    CHUDListView* m_pLstvEnemy = nullptr;
    CHUDButton* m_pBtnDel = nullptr;
    CHUDButton* m_pBtnDelAll = nullptr;
    CHUDCheckBox* m_pChkHideOffline = nullptr;
    CHUDLabel* m_pLblCount = nullptr;
    CHUDButton* m_pBtnObserver = nullptr;
    CHUDPicture* m_pPicFeud = nullptr;
    CHUDMenu* m_pMenu = nullptr;
    std::wstring selectedName_;
};
