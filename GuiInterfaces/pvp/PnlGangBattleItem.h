// One row of the guild battle list ("DlgGangBattle_Item.xml"): a battle declared between the own gang and
// another, its mode, side and time, the time left to answer, its state, and the accept and refuse buttons
// the challenged gang answers with.
#pragma once

#include <cstdint>

#include "datalayer/GuildBattleRecord.h"
#include "hudlib/HUDPanel.h"
#include "hudlib/HUDString.h"
#include "hudlib/HUDWindowRef.h"

class CHUDButton;
class CHUDEventArgs;
class CHUDLabel;
class CHUDTimerLabel;
class TZorMessageBox;

class PnlGangBattleItem : public CHUDPanel {
public:
    static constexpr std::uint32_t kMsgBattleAction = 691; // INLMSG_C2D_GUILDBATTLE_REQUESTBATTLEACTION
    static constexpr std::uint8_t kActionAccept = 1;
    static constexpr std::uint8_t kActionRefuse = 2;
    static constexpr std::uint32_t kAnswerSeconds = 86400;
    static constexpr int kChallengerSplit = 2125;
    static constexpr int kChallengedSplit = 2124;
    static constexpr std::int32_t kErrorNoRight = 14613;
    static constexpr std::int32_t kErrorDayBooked = 14638;

    explicit PnlGangBattleItem(CHUDWindow* parent);
    ~PnlGangBattleItem() override;
    PnlGangBattleItem(const PnlGangBattleItem&) = delete;
    PnlGangBattleItem& operator=(const PnlGangBattleItem&) = delete;

    bool OnLayoutLoaded() override;

    // Fills the row from the battle (copied); nothing without an own gang.
    void SetBattle(const GuildBattleRecord& battle);
    const GuildBattleRecord& GetBattle() const { return battle_; }

    CHUDLabel* GetLabel(int index) const;
    CHUDTimerLabel* GetResponses() const { return responses_; }
    // The count-down the row started (0 outside state 0).
    std::uint32_t GetResponseSeconds() const { return responseSeconds_; }
    CHUDLabel* GetEstate() const { return estate_; }
    CHUDButton* GetAcceptButton() const { return accept_; }
    CHUDButton* GetRefuseButton() const { return refuse_; }

    void OnAccept(CHUDEventArgs*);
    void OnRefuse(CHUDEventArgs*);

private:
    void UpdateState(bool challenger, std::uint32_t ownId);
    void OnAcceptOk(TZorMessageBox*);
    void OnRefuseOk(TZorMessageBox*);
    void OnBoxCancel(TZorMessageBox*);
    // The row's one open question: a new one replaces it; the row going away closes it.
    void Ask(const CHUDString& text, void (PnlGangBattleItem::*onOk)(TZorMessageBox*));
    void CloseBox();
    // The battle the open question asks about, found again in the battle list: it still waits for the
    // answer, with the mode and the defender it was asked about; else logged, null.
    const GuildBattleRecord* FindAskedBattle() const;
    // The own gang, then the request for the battle.
    void SendAction(std::uint8_t action, const GuildBattleRecord& battle);

    GuildBattleRecord battle_;
    // The battle the open question was asked about: the rows are handed out again when the list comes again
    // (684) while the box is open.
    GuildBattleRecord asked_;
    std::uint32_t responseSeconds_ = 0;
    HUDWindowRef<TZorMessageBox> box_;
    CHUDLabel* name_ = nullptr;
    CHUDLabel* mode_ = nullptr;
    CHUDLabel* side_ = nullptr;
    CHUDLabel* time_ = nullptr;
    CHUDTimerLabel* responses_ = nullptr;
    CHUDLabel* estate_ = nullptr;
    CHUDButton* accept_ = nullptr;
    CHUDButton* refuse_ = nullptr;
};
