// The blacklist page of the sociality window ("DlgSocial_BlackList.xml"): the names the player keeps
// away, added by name and removed after a question.
#pragma once

#include <cstdint>
#include <string>

#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDItemEventArgs;
class CHUDLabel;
class CHUDListView;
class CHUDMenu;
class CHUDMenuEventArgs;

namespace engine {
class MessageReader;
}

class PanelSocialityBlackList : public CHUDPanel {
public:
    static constexpr int kLimit = 50;
    static constexpr std::uint32_t kNameFormat = 2056;
    // These ids hold for this page's menu alone: kCopy is 4 here but 5 in PanelSocialityClan, so
    // an id must not be carried from one page to another.
    enum MenuItem { kWhisper = 1, kTeam = 2, kAddFriend = 3, kCopy = 4, kRemove = 5 };

    explicit PanelSocialityBlackList(CHUDWindow* parent);
    ~PanelSocialityBlackList() override;
    // A copy would hold the same raw control and menu pointers as its source, so copying is ruled
    // out.
    PanelSocialityBlackList(const PanelSocialityBlackList&) = delete;
    PanelSocialityBlackList& operator=(const PanelSocialityBlackList&) = delete;

    bool OnLayoutLoaded() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    void Reset();
    void Refresh();
    void RunMenuItem(int itemId);

    // The getters hand out the bare pointer, which is null as long as the member keeps its initial
    // value, so callers must be ready for null.
    CHUDListView* GetListView() const { return m_pLstvBlackList; }
    CHUDLabel* GetCountLabel() const { return m_pLblCount; }
    CHUDMenu* GetMenu() const { return m_pMenu; }
    CHUDButton* GetAddButton() const { return m_pBtnAdd; }
    CHUDButton* GetDeleteButton() const { return m_pBtnDelete; }

private:
    // The name and the id come back through the two references, so the caller supplies a variable
    // for each.
    bool Selected(std::wstring& name, std::uint32_t& characterId) const;
    void Remove();
    void WriteCount(int count);

    void OnAdd(CHUDEventArgs*);
    void OnDelete(CHUDEventArgs*);
    void OnSelected(CHUDItemEventArgs*);
    void OnMenuItem(CHUDMenuEventArgs* args);

    CHUDListView* m_pLstvBlackList = nullptr;
    CHUDButton* m_pBtnAdd = nullptr;
    CHUDButton* m_pBtnDelete = nullptr;
    CHUDLabel* m_pLblCount = nullptr;
    CHUDMenu* m_pMenu = nullptr;
};
