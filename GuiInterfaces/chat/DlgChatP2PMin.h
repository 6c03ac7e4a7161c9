// The bar of minimised private chats, read from "DlgChat_P2p_Mini.xml" on the world screen: five buttons
// and an overflow menu of five more entries, in order of minimising. A partner's entry blinks while an
// unread line waits. Partners beyond the tenth wait in the list without a place and move up as places
// free.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDMenu;
class CHUDMenuEventArgs;
class CHUDResizeButton;
class CHUDResizeEventArgs;
struct CHUDSplitStyle;

namespace engine {
class MessageReader;
}

class DlgChatP2PMin : public CHUDDialog {
public:
    static constexpr std::size_t kButtons = 5;
    static constexpr std::size_t kMenuEntries = 5;
    static constexpr int kMenuSpriteWidth = 112;
    static constexpr int kBarSplit = 1201;
    static constexpr std::int32_t kClosedChat = 1619;

    DlgChatP2PMin();
    ~DlgChatP2PMin() override;

    int OnInitDialog() override;
    void OnShow() override {}
    void OnMouseEnter(CHUDMouseMsg& msg) override;
    void OnMouseLeave() override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // False when listed already; else the partner takes the next place and the bar shows.
    bool AddPartner(const std::string& name);
    // False when not listed; else the bar shows and the partner's place blinks.
    bool SignalPartner(const std::string& name);
    bool HasPartner(const std::string& name) const;
    // The partner at a place, "" for a free one.
    std::string GetPartnerAt(std::size_t place) const;
    std::size_t PartnerCount() const { return partners_.size(); }
    bool IsBlinking(const std::string& name) const { return blinking_.count(name) != 0; }
    // False when not listed; else the place is freed and the partners behind move one place forward.
    bool RemovePartner(const std::string& name);
    // Takes the partner off the bar and shows its window.
    void OpenPartner(const std::string& name);
    // The overflow menu as the overflow button opens it.
    void OpenOverflowMenu();
    // The right-click menu's item for the partner it was opened for (0 open, 1 close the chat).
    void OnRightMenu(int item);
    // Opens the right-click menu for the partner at a button's place.
    void OpenRightMenu(std::size_t place);
    CHUDMenu* GetOverflowMenu() const { return m_pMenuOthers; }
    CHUDMenu* GetRightClickMenu() const { return m_pMenuRightClickMin; }
    // Logout: the bar hidden and empty.
    void Reset();

    struct Controls {
        std::array<CHUDButton*, kButtons> m_pBtnMin{};
        CHUDButton* m_pBtnOther = nullptr;
        CHUDResizeButton* m_pRzb = nullptr;
    } m_ui;

private:
    void Refresh();
    void OnButtonPressed(CHUDEventArgs* args);
    void OnButtonRightReleased(CHUDEventArgs* args);
    void OnOtherReleased(CHUDEventArgs* args);
    void OnOverflowItem(CHUDMenuEventArgs* args);
    void OnRightMenuItem(CHUDMenuEventArgs* args);
    void OnDragStart(CHUDEventArgs* args);
    void OnDrag(CHUDResizeEventArgs* args);
    int PlaceOf(const CHUDEventArgs* args) const;

    CHUDMenu* m_pMenuOthers = nullptr;
    CHUDMenu* m_pMenuRightClickMin = nullptr;
    std::vector<std::string> partners_; // in place order
    std::set<std::string> blinking_;
    std::string rightClickPartner_;
    HUD_POSITION dragStart_;
    const CHUDSplitStyle* ownSplit_ = nullptr;
};
