// The page of another player's stall ("DlgStallBuyer_Sale.xml"): 28 slots with the stall's sale list
// (goods to buy) or its buy list (goods the owner asks for), the stall's name, the unit and total price
// of the selected goods and the action button that opens the stall buy dialog; below, the owner's
// message, the message board with the trade log and the input to post a message (once in 30 seconds).
#pragma once

#include <cstdint>

#include "GuiInterfaces/trade/StallPage.h"
#include "game/trade/StallBoard.h"
#include "services/system/PerfTimer.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDScrollBar;
class GuiStringEvent;
class HUDRichEditBox;
class RichDocument;

namespace engine {
class MessageReader;
}

class PnlStallGuest : public StallPage {
public:
    static constexpr int kRows = 4;
    static constexpr int kColumns = 7;
    static constexpr int kSlots = kRows * kColumns;
    static constexpr int kSlotKind = 19;
    static constexpr int kBoardFont = 10000;
    static constexpr std::int32_t kPostCooldownMs = 30000;
    static constexpr std::int32_t kErrNoItem = 16374;
    static constexpr std::int32_t kErrTooSoon = 16373;
    static constexpr std::size_t kNameChars = 20;

    explicit PnlStallGuest(CHUDWindow* parent);
    ~PnlStallGuest() override;

    bool OnLayoutLoaded() override;
    void OnRightButtonDown(CHUDMouseMsg& msg) override;

    void RefreshGrid() override;
    void RefreshSlot(int index) override;
    void PutItem(HUDSlot* slot, int target) override;
    void ClearMessages() override;
    void Reset() override;
    // The price labels, the stall's name and its usable slots.
    void ShowBillboard();
    // The action button: the buy dialog for the selected goods.
    void OnAction(CHUDEventArgs* args = nullptr);
    // Posts the input box's message to the stall.
    void SendMessage();
    // A face chosen in the chat's face popup goes into the input.
    int InsertFace(int faceId);
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    HUDSlot* GetSlot(int index) const { return index >= 0 && index < kSlots ? slots_[index] : nullptr; }
    int GetSelected() const { return selected_; }
    CHUDLabel* GetBillboard() const { return m_pLblBillboard; }
    CHUDLabel* GetUnitPrice() const { return m_pLblUnitPrice; }
    CHUDLabel* GetTotalPrice() const { return m_pLblTotalPrice; }
    CHUDButton* GetActionButton() const { return m_pBtnBuy; }
    CHUDLabel* GetHostMessage() const { return m_pLblHostMessage; }
    HUDRichEditBox* GetInput() const { return m_pRdtInput; }
    const StallBoard& GetBoard() const { return board_; }

protected:
    StallBoard* GetWheelBoard() override { return &board_; }

private:
    void Select(int index);
    void ShowPrices();
    void OnSlotPress(CHUDEventArgs* args);
    void OnSend(CHUDEventArgs*);
    void OnFace(CHUDEventArgs*);
    void OnTextChanged(CHUDEventArgs*);
    void OnFaceChosen(GuiStringEvent* args);

    CHUDLabel* m_pLblBillboard = nullptr;
    CHUDLabel* m_pLblUnitPrice = nullptr;
    CHUDLabel* m_pLblTotalPrice = nullptr;
    CHUDButton* m_pBtnBuy = nullptr;
    HUDRichEditBox* m_pRdtInput = nullptr;
    CHUDButton* m_pBtnFace = nullptr;
    CHUDButton* m_pBtnSendMsg = nullptr;
    CHUDLabel* m_pLblHostMessage = nullptr;
    RichDocument* m_pRblBuyerMessage = nullptr;
    CHUDScrollBar* hostMessageBar_ = nullptr;
    HUDSlot* slots_[kSlots] = {};
    int selected_ = -1;
    StallBoard board_;
    PerfTimer cooldown_;
};
