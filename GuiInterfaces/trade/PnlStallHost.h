// The own stall page ("DlgStallHost_Sale.xml"): 28 goods slots of the list shown, the stall's name, the
// owner's message, the visitors' messages and the trade log, the unit and total price of the selected
// goods, the money taken in or paid out, and the buttons to set the stall's look, put up, re-price and
// take down goods, and begin or stop selling. Prices the player gives are remembered per item in the
// account profile.
#pragma once

#include <cstdint>
#include <string>

#include "GuiInterfaces/trade/StallPage.h"
#include "game/trade/StallBoard.h"

class CHUDButton;
class CHUDDialog;
class CHUDEventArgs;
class CHUDLabel;
class CHUDScrollBar;
class RichDocument;
class SlotObject;

namespace engine {
class MessageReader;
}

class PnlStallHost : public StallPage {
public:
    static constexpr int kRows = 4;
    static constexpr int kColumns = 7;
    static constexpr int kSlots = kRows * kColumns;
    static constexpr int kSlotKind = 19;
    static constexpr std::size_t kNameChars = 20;
    static constexpr int kMessageChars = 80;
    static constexpr std::int64_t kBeginFee = 1000;
    static constexpr std::uint32_t kMsgRemoveGoods = 673; // INLMSG_PERSONALSHOP_REMOVEGOODS
    static constexpr std::int32_t kErrBound = 16356;
    static constexpr std::int32_t kErrTimed = 16357;
    static constexpr std::int32_t kErrNameRefused = 16377;
    static constexpr std::int32_t kErrNoFreeSlot = 16378;
    static constexpr std::int32_t kErrStateChange = 16380;
    static constexpr std::int32_t kErrStyleGone = 16381;

    explicit PnlStallHost(CHUDWindow* parent);
    ~PnlStallHost() override;

    bool OnLayoutLoaded() override;
    void OnRightButtonDown(CHUDMouseMsg& msg) override;

    void RefreshAll() override;
    void RefreshGrid() override { RefreshAll(); }
    void ShowMoneyTotal(std::uint64_t amount) override;
    void RefreshSlot(int index) override;
    void AskForTemplate(int itemTemplateId, int target) override;
    void PutItem(HUDSlot* slot, int target) override;
    void ClearMessages() override;
    void Reset() override;

    void ResetTotals() { paidOut_ = takenIn_ = 0; }
    // The shown stall name to the data layer and 671 with the current style.
    void AnnounceStall();
    // The stall name: the player's (its first 20 characters and ".."), else the player's name and the
    // default suffix.
    void ShowStallName();
    // Takes the selected goods down while the stall is being set up (673).
    void TakeDown();
    // Begin or stop selling after the player agrees.
    void OnBegin(CHUDEventArgs* args = nullptr);
    void OnPrice(CHUDEventArgs* args = nullptr);
    void OnMode(CHUDEventArgs* args = nullptr);
    void OnBillboardEdit(CHUDEventArgs* args = nullptr);
    void OnMessageEdit(CHUDEventArgs* args = nullptr);
    void OnCleanUp(CHUDEventArgs* args = nullptr);
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    HUDSlot* GetSlot(int index) const { return index >= 0 && index < kSlots ? slots_[index] : nullptr; }
    int GetSelected() const { return selected_; }
    void Select(int index);
    std::uint64_t GetPaidOut() const { return paidOut_; }
    std::uint64_t GetTakenIn() const { return takenIn_; }
    CHUDLabel* GetBillboard() const { return m_pLblBillboard; }
    CHUDLabel* GetUnitPrice() const { return m_pLblUnitPrice; }
    CHUDLabel* GetTotalPrice() const { return m_pLblTotalPrice; }
    CHUDLabel* GetMoneyCaption() const { return m_pLblAllMoney; }
    CHUDLabel* GetMoneyTotal() const { return m_pLblAllItemPrice; }
    CHUDLabel* GetHostMessage() const { return m_pLBHostMessage; }
    CHUDButton* GetButton(const char* name) const;
    const StallBoard& GetBoard() const { return board_; }

protected:
    StallBoard* GetWheelBoard() override { return &board_; }

private:
    // The target slot for a put or an ask (target 0: chosen); -1 when no enabled empty slot is left.
    int ChooseTarget(int target) const;
    // Asks the unit price; on OK the goods go up and the price is remembered.
    void SetPrice(SlotObject* object, std::int32_t kind, int slot, std::int32_t templateId, std::int32_t unitPrice,
                  std::int32_t count, std::int32_t bagSlot);
    void ShowPrices();
    void SetButtons();
    void ClearGrid();
    bool IsOpen() const;
    std::int32_t ListKind() const;
    SlotObject* MakeObject(std::int32_t kind, std::int32_t templateId, std::int32_t bagSlot) const;
    void OnSlotPress(CHUDEventArgs* args);
    void OnSlotUse(CHUDEventArgs* args);
    void OnTakeDown(CHUDEventArgs*);

    HUDSlot* slots_[kSlots] = {};
    CHUDLabel* m_pLblBillboard = nullptr;
    CHUDLabel* m_pLblUnitPrice = nullptr;
    CHUDLabel* m_pLblTotalPrice = nullptr;
    CHUDLabel* m_pLBHostMessage = nullptr;
    RichDocument* m_pRblBuyerMessage = nullptr;
    CHUDButton* m_pBtnBillboardEdit = nullptr;
    CHUDButton* m_pBtnMode = nullptr;
    CHUDButton* m_pBtnGetDown = nullptr;
    CHUDButton* m_pBtnPrice = nullptr;
    CHUDButton* m_pBtnBegin = nullptr;
    CHUDButton* m_pBtnEdit = nullptr;
    CHUDButton* m_pBtnCleanUp = nullptr;
    CHUDLabel* m_pLblAllMoney = nullptr;
    CHUDLabel* m_pLblAllItemPrice = nullptr;
    CHUDScrollBar* hostMessageBar_ = nullptr;
    StallBoard board_;
    int selected_ = -1;
    std::uint64_t paidOut_ = 0;
    std::uint64_t takenIn_ = 0;
    std::wstring stallName_;
    CHUDDialog* box_ = nullptr;
};
