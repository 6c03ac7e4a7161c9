// The panel under the bag pages: the four money amounts, the default consume currencies for gold and
// silver, the charge and exchange dialogs, the stall, tidying the bag (with a 60 s lock-out after the
// server tidied) and the split mode that moves part of a stack to another slot or throws it away. Its split
// request also serves the shift-click of bag and storage slots.
#pragma once

#include <cstdint>
#include <memory>

#include "hudlib/HUDPanel.h"

class CHUDButton;
class CHUDDragArgs;
class CHUDDragEndArgs;
class CHUDEventArgs;
class CHUDRadioButton;
class HeldItem;
class HUDSlot;
class IntervalTimer;

namespace engine {
class MessageReader;
}

class DlgPackage_PanelBottom : public CHUDPanel {
public:
    static constexpr std::uint32_t kTidyLockMs = 60000;
    static constexpr std::int32_t kSplitCursor = 25;
    static constexpr std::int32_t kCarryCursor = 9;
    static constexpr std::uint32_t kMsgArrangePack = 607;       // INLMSG_C2D_ARRANGE_PACK
    static constexpr std::uint32_t kMsgSetConsumeCoinType = 329; // INLMSG_CURRENCY_SET_DEFAULT_CONSUME_COINTYPE
    static constexpr std::uint32_t kMsgCurrencyNotify = 322;    // INLMSG_CURRENCY_NOTIFY
    static constexpr std::uint32_t kMsgTidyResponse = 250;      // INLMSG_TIDY_ITEM_RESPONSE

    explicit DlgPackage_PanelBottom(CHUDWindow* parent);
    ~DlgPackage_PanelBottom() override;
    DlgPackage_PanelBottom(const DlgPackage_PanelBottom&) = delete;
    DlgPackage_PanelBottom& operator=(const DlgPackage_PanelBottom&) = delete;

    bool OnLayoutLoaded() override;

    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // The shift-click split of a bag or storage slot: asks for the count and carries that part to the next
    // click. 1 when a split started.
    int SplitRequest(HUDSlot* slot);

    CHUDButton* GetTidyButton() const { return tidy_; }
    CHUDButton* GetSplitButton() const { return split_; }
    CHUDButton* GetRemainButton(int i) const { return i >= 0 && i < 4 ? remain_[i] : nullptr; }
    CHUDButton* GetUseButton(int i) const { return i >= 0 && i < 4 ? use_[i] : nullptr; }
    CHUDRadioButton* GetRadio(int i) const { return i >= 0 && i < 4 ? radios_[i] : nullptr; }
    IntervalTimer* GetTidyTimer() const { return tidyTimer_.get(); }
    HUDSlot* GetSplitSource() const { return splitSource_; }
    std::int32_t GetSplitCount() const { return splitCount_; }

private:
    void UpdateCurrencies();
    void ChangeConsumeCurrency();
    // Asks for the count to split off the source's record; true when OK left a count to carry, with the
    // stack asked about in `carried`.
    bool AskSplitCount(HeldItem& carried);
    void ForgetSource();
    void RestoreCursor();

    void OnUseButton(CHUDEventArgs* args);
    void OnRadioChecked(CHUDEventArgs* args);
    void OnCharge(CHUDEventArgs*);
    void OnExchange(CHUDEventArgs*);
    void OnTidy(CHUDEventArgs*);
    void OnStall(CHUDEventArgs*);
    void OnSplit(CHUDEventArgs*);
    void OnSplitDragOver(CHUDDragArgs* args);
    void OnSplitDrop(CHUDDragArgs* args);
    void OnSplitDragEnd(CHUDDragEndArgs* args);
    void OnTidyTimer(IntervalTimer*);

    // Gold, gold ticket, silver, silver ticket.
    CHUDButton* remain_[4] = {};
    CHUDButton* use_[4] = {};
    CHUDRadioButton* radios_[4] = {};
    CHUDButton* charge_ = nullptr;
    CHUDButton* exchange_ = nullptr;
    CHUDButton* tidy_ = nullptr;
    CHUDButton* stall_ = nullptr;
    CHUDButton* split_ = nullptr;
    std::unique_ptr<IntervalTimer> tidyTimer_;
    HUDSlot* splitSource_ = nullptr;
    std::int32_t splitCount_ = 0;
    bool carrying_ = false;
};
