// The stall window ("DlgStallHost.xml"): the own stall page and the page of another player's stall, the
// radio buttons that switch between the sale list and the buy list, the follow box of a visited stall, and
// the stall's state as the server's stall messages move it. In state 2 (the stall is open) moving is
// refused elsewhere.
#pragma once

#include <cstdint>
#include <vector>

#include "hudlib/HUDDialog.h"

class CHUDButton;
class CHUDCheckBox;
class CHUDEventArgs;
class CHUDRadioButton;
class HUDSlot;
class PnlStallGuest;
class PnlStallHost;
class StallPage;

namespace engine {
class MessageReader;
}

class DlgStallHost : public CHUDDialog {
public:
    enum State : std::int32_t { kStateNone = 0, kStateSetUp = 1, kStateOpen = 2, kStateVisit = 3 };
    static constexpr std::int32_t kSaleList = 1;
    static constexpr std::int32_t kBuyList = 0;
    static constexpr std::int32_t kModeBuyOnly = 2115;
    static constexpr std::int32_t kModeSaleOnly = 2116;
    static constexpr std::int32_t kModeBoth = 2117;
    static constexpr std::int32_t kFollowedMark = 2118;
    static constexpr std::int32_t kRule = 1024;
    static constexpr std::int32_t kStallAction = 124;
    static constexpr std::uint32_t kMsgOperation = 670;   // INLMSG_PERSONALSHOP_OPERATION
    static constexpr std::uint32_t kMsgChangeStyle = 671; // INLMSG_PERSONALSHOP_CHANGESTYLE
    enum Operation : std::uint32_t { kOpRequest = 0, kOpBegin = 1, kOpStop = 2, kOpGiveUp = 3 };

    // Becomes the module-wide instance.
    DlgStallHost();
    ~DlgStallHost() override;
    DlgStallHost(const DlgStallHost&) = delete;
    DlgStallHost& operator=(const DlgStallHost&) = delete;

    int OnInitDialog() override;
    void Show(int flag) override;
    void OnShow() override;
    void OnHide() override;
    void OnKeyDown(CHUDKeyMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    int IsState(std::int32_t state) const { return state_ == state ? 1 : 0; }
    int IsListKind(std::int32_t kind) const { return listKind_ == kind ? 1 : 0; }
    std::int32_t GetState() const { return state_; }
    std::int32_t GetListKind() const { return listKind_; }
    std::int32_t GetOwnerId() const { return ownerId_; }
    std::int32_t GetRadioMode() const { return radioMode_; }
    // Asks the server to set up the player's stall (670, operation 0).
    void RequestStall();
    // The frame style of a stall's head label: 2118 for a followed owner, 2117 otherwise and for null.
    int GetFollowMark(const std::int32_t* ownerId) const;
    const std::vector<std::int32_t>& GetFollowedStalls() const { return followed_; }
    // A bag slot dropped on (or used towards) the stall: the current page takes its object.
    void PutItem(HUDSlot* slot, int targetIndex);
    // An item link clicked while the window shows: the own page asks for that item.
    void AskForItem(std::int32_t itemTemplateId);
    // The chat's item link (1014): AskForItem of the linked item's template when the window is shown.
    static void OnChatItemLink(std::int32_t itemTemplateId);
    // Close button or Escape: in state 2 only after Yes; then the stall is left and the window hides.
    void CloseByPlayer();
    // Sends 670 with the operation.
    static void SendOperation(std::uint32_t operation);
    static void SendChangeStyle(std::int32_t styleId);

    PnlStallHost* GetHostPage() const { return hostPage_; }
    PnlStallGuest* GetGuestPage() const { return guestPage_; }
    StallPage* GetCurrentPage() const { return current_; }
    CHUDRadioButton* GetSaleRadio() const { return m_pRadSale; }
    CHUDRadioButton* GetBuyRadio() const { return m_pRadBuy; }
    CHUDCheckBox* GetFollowBox() const { return m_pChkFocus; }
    CHUDButton* GetCloseButton() const { return m_pBtnClose; }

private:
    void SetRadios();
    void LeaveStall();
    void RefreshCurrent();
    void ShowStyleCaption(std::int32_t styleId);
    void OnState(std::uint32_t state);
    void OnRadSale(CHUDEventArgs*);
    void OnRadBuy(CHUDEventArgs*);
    void OnClose(CHUDEventArgs*);
    void OnFollow(CHUDEventArgs*);
    bool IsFollowed(std::int32_t ownerId) const;

    CHUDRadioButton* m_pRadSale = nullptr;
    CHUDRadioButton* m_pRadBuy = nullptr;
    CHUDButton* m_pBtnClose = nullptr;
    CHUDButton* m_pBtnHelp = nullptr;
    CHUDCheckBox* m_pChkFocus = nullptr;
    PnlStallHost* hostPage_ = nullptr;
    PnlStallGuest* guestPage_ = nullptr;
    StallPage* current_ = nullptr;
    std::int32_t state_ = kStateNone;
    std::int32_t listKind_ = kSaleList;
    std::int32_t ownerId_ = 0;
    std::int32_t radioMode_ = kModeBoth;
    std::vector<std::int32_t> followed_;
    CHUDDialog* confirmBox_ = nullptr;
};

// Null while the dialog does not exist.
extern DlgStallHost* g_pDlgStallHost;
