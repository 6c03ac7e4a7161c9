/*
 * Shows one guild battle as a row and lets the challenged guild accept or refuse it. SetBattle
 * copies the record, fills the labels and leaves the choice between buttons and state text to
 * UpdateState. A click opens a confirm box through Ask, which notes the battle in asked_. The OK
 * handlers then check the player's rights, look that battle up again in g_pGuildBattleSpec and
 * pass it to SendAction. box_ holds the one open question and goes back to null as soon as it is
 * answered or closed.
 */
#include "GuiInterfaces/pvp/PnlGangBattleItem.h"

#include <ctime>

#include "GuiInterfaces/common/TZorMessageBox.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CGuildBattleSpec.h"
#include "datalayer/CSystemInfoSpec.h"
#include "datalayer/GameData.h"
#include "game/common/SharedChecks.h"
#include "game/common/utlCurrency.h"
#include "game/common/utlFormat.h"
#include "game/pvp/GuildBattleChecks.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTimerLabel.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

namespace {

const GangRecord* OwnGang() {
    return g_pGangSpec ? g_pGangSpec->GetMyGang() : nullptr;
}

// The state's text for the challenger's side and the challenged side; null for none.
const char* StateText(std::int32_t state, bool challenger, bool won) {
    // The challenged side gets no text in state 0 because the accept and refuse buttons belong
    // there. The won flag matters only in state 8.
    switch (state) {
        case 0:
            return challenger ? "IDS_DLG_GANGBATTLE_OTHER_CONFIRM" : nullptr;
        case 1:
            return challenger ? "IDS_DLG_GANGBATTLE_OTHER_REFUSE" : "IDS_DLG_GANGBATTLE_WE_REFUSE";
        case 2:
            return challenger ? "IDS_DLG_GANGBATTLE_OHTER_ACCEPT" : "IDS_DLG_GANGBATTLE_WE_ACCEPT";
        case 3:
            return "IDS_DLG_GANGBATTLE_SYS_ACCEPT";
        case 4:
            return "IDS_DLG_GANGBATTLE_SYS_ERROR";
        case 5:
            return "IDS_DLG_GANGBATTLE_PREPARE";
        case 6:
            return "IDS_DLG_GANGBATTLE_FIGHTING";
        case 7:
            return "IDS_DLG_GANGBATTLE_PAUSE";
        case 8:
            return won ? "IDS_DLG_GANGBATTLE_WIN" : "IDS_DLG_GANGBATTLE_LOST";
        default:
            return nullptr;
    }
}

} // namespace

PnlGangBattleItem::PnlGangBattleItem(CHUDWindow* parent) : CHUDPanel(parent) {}

PnlGangBattleItem::~PnlGangBattleItem() {
    // An open box holds callbacks into this panel, so it must be detached before the panel is
    // gone.
    CloseBox();
}

void PnlGangBattleItem::Ask(const CHUDString& text, void (PnlGangBattleItem::*onOk)(TZorMessageBox*)) {
    CloseBox();
    // The question keeps its own copy, since SetBattle may put another battle into this row while
    // the box is open. The answer then still concerns the battle the player was asked about.
    asked_ = battle_;
    box_ = TZorMessageBox_Confirm(this, onOk, &PnlGangBattleItem::OnBoxCancel, CHUDString(), text, nullptr);
}

void PnlGangBattleItem::CloseBox() {
    if (!box_) return;
    // The owner is cleared before Close, so the box is no longer tied to this panel while it
    // closes. Its deletion is deferred, and box_ is cleared so that a second call does nothing.
    box_->SetOwner(nullptr);
    box_->Close();
    box_->SetDeleteLater(1);
    box_ = nullptr;
}

void PnlGangBattleItem::OnBoxCancel(TZorMessageBox*) {
    // The box has been answered, so the pointer is just forgotten; a later CloseBox must not touch
    // it. The two OK handlers begin the same way.
    box_ = nullptr;
}

bool PnlGangBattleItem::OnLayoutLoaded() {
    // Each control is required: a missing child or one of another type makes the cast null, and
    // binding stops with false.
    if (!(name_ = dynamic_cast<CHUDLabel*>(FindChildByName("DlgGangBattle_Item_LblName")))) return false;
    if (!(mode_ = dynamic_cast<CHUDLabel*>(FindChildByName("DlgGangBattle_Item_LblMode")))) return false;
    if (!(side_ = dynamic_cast<CHUDLabel*>(FindChildByName("DlgGangBattle_Item_LblSide")))) return false;
    if (!(time_ = dynamic_cast<CHUDLabel*>(FindChildByName("DlgGangBattle_Item_LblTime")))) return false;
    if (!(responses_ = dynamic_cast<CHUDTimerLabel*>(FindChildByName("DlgGangBattle_Item_LblResponses")))) return false;
    if (!(estate_ = dynamic_cast<CHUDLabel*>(FindChildByName("DlgGangBattle_Item_LblEstate")))) return false;
    if (!(accept_ = dynamic_cast<CHUDButton*>(FindChildByName("DlgGangBattle_Item_BtnAccept")))) return false;
    if (!(refuse_ = dynamic_cast<CHUDButton*>(FindChildByName("DlgGangBattle_Item_BtnRefuse")))) return false;
    accept_->BindNativeEvent(this, HUDEvent::Click, &PnlGangBattleItem::OnAccept);
    refuse_->BindNativeEvent(this, HUDEvent::Click, &PnlGangBattleItem::OnRefuse);
    return true;
}

CHUDLabel* PnlGangBattleItem::GetLabel(int index) const {
    // The order fixes the public index: 0 name, 1 mode, 2 side, 3 time. Other indices give null.
    CHUDLabel* const labels[] = {name_, mode_, side_, time_};
    return index >= 0 && index < 4 ? labels[index] : nullptr;
}

void PnlGangBattleItem::SetBattle(const GuildBattleRecord& battle) {
    // The record is stored before the checks, so the row holds the new battle even if there is no
    // own guild or the labels are not bound yet.
    battle_ = battle;
    const GangRecord* own = OwnGang();
    if (!own || !name_) return;
    const bool challenger = own->id == battle_.challengerId;
    SetSplitStyle(CHUDRes_Instance().GetSplitStyle(challenger ? kChallengerSplit : kChallengedSplit));

    name_->SetCaption(platform::Utf8ToWide(battle_.gangName));
    if (const GuildBattleTemplate* mode = g_pDataTemplate ? g_pDataTemplate->GetGuildBattleTemplate(battle_.modeId) : nullptr)
        mode_->SetCaption(platform::Utf8ToWide(mode->name));
    else
        mode_->SetCaption(CHUDString());
    // Attack or defence follows defenderId and is separate from who issued the challenge; a
    // challenger can be the defending side.
    side_->SetCaption(GetHUDString(own->id == battle_.defenderId ? "IDS_DLG_GANGBATTLE_SIDE_DEFEND"
                                                                  : "IDS_DLG_GANGBATTLE_SIDE_ATTACK"));
    CHUDString when;
    time_->SetCaption(FormatGangBattleTime(when, static_cast<std::int32_t>(battle_.battleTime)));

    std::uint32_t left = 0;
    if (battle_.state == 0) {
        const std::int64_t now = g_pSystemInfoSpec ? g_pSystemInfoSpec->GetServerTime() / 1000 : 0;
        std::int64_t elapsed = now - static_cast<std::int64_t>(battle_.declaredTime);
        // Limiting elapsed to 0 up to kAnswerSeconds keeps the subtraction below from going
        // negative. A declaration 100 seconds old leaves kAnswerSeconds - 100, an expired one
        // leaves 0, and one ahead of the server clock leaves the full time. Without system
        // information now is 0, which also ends at the full time.
        if (elapsed < 0) elapsed = 0;
        if (elapsed > kAnswerSeconds) elapsed = kAnswerSeconds;
        left = static_cast<std::uint32_t>(kAnswerSeconds - elapsed);
    }
    responseSeconds_ = left;
    responses_->SetTime(left);
    UpdateState(challenger, own->id);
}

void PnlGangBattleItem::UpdateState(bool challenger, std::uint32_t ownId) {
    // Everything is hidden first, so a row that gets a new battle or state does not keep controls
    // from the previous one.
    accept_->Show(0);
    refuse_->Show(0);
    estate_->Show(0);
    if (battle_.state == 0 && !challenger) {
        // While another guild battle is pending the challenged side sees neither buttons nor text,
        // as the return below skips the state text.
        if (!HasPendingGuildBattle()) {
            accept_->Show(1);
            refuse_->Show(1);
        }
        return;
    }
    if (const char* key = StateText(battle_.state, challenger, battle_.winnerId == ownId)) {
        estate_->SetCaption(GetHUDString(key));
        estate_->Show(1);
    }
}

void PnlGangBattleItem::OnAccept(CHUDEventArgs*) {
    CHUDString when;
    FormatGangBattleTime(when, static_cast<std::int32_t>(battle_.battleTime));
    Ask(platform::FormatWide(GetHUDString("IDS_DLG_GANGBATTLE_ACCEPT"), when), &PnlGangBattleItem::OnAcceptOk);
}

const GuildBattleRecord* PnlGangBattleItem::FindAskedBattle() const {
    if (g_pGuildBattleSpec)
        for (const GuildBattleRecord& b : g_pGuildBattleSpec->GetBattleList())
            if (b.challengerId == asked_.challengerId && b.challengedId == asked_.challengedId &&
                b.battleTime == asked_.battleTime) {
                if (b.state == 0 && b.modeId == asked_.modeId && b.defenderId == asked_.defenderId) return &b;
                break;
            }
    CHUDManager_Instance().ConsolePrint(
        "PnlGangBattleItem: the battle asked about no longer waits for an answer; nothing was sent");
    return nullptr;
}

void PnlGangBattleItem::OnAcceptOk(TZorMessageBox*) {
    box_ = nullptr;
    // Rights are checked when OK is pressed, since they may have changed while the box was open.
    // Either of the two is enough.
    if (!HasGangRight1() && !HasGangRight2()) {
        PromptService_Instance().ShowErrorMessage(kErrorNoRight);
        return;
    }
    const GuildBattleRecord* found = FindAskedBattle();
    if (!found) return;
    // A copy is taken so that the checks below and the sending do not depend on the list entry
    // staying in place.
    const GuildBattleRecord battle = *found;
    const std::time_t t = static_cast<std::time_t>(battle.battleTime);
    std::tm tm{};
    // The weekday is in the machine's local time zone and counts from Sunday as 0, so a time of 0
    // read in UTC is a Thursday, 4. If the conversion fails, 0 is used.
    const int weekday = localtime_r(&t, &tm) ? tm.tm_wday : 0;
    // A return value of 1 for that weekday blocks the acceptance, and the prompt names the day as
    // a numeral.
    if (g_pGuildBattleSpec && g_pGuildBattleSpec->HasBattleRight(weekday) == 1) {
        CHUDString numeral;
        FormatChineseNumeral(numeral, weekday);
        PromptService_Instance().ShowErrorMessage(kErrorDayBooked, numeral);
        return;
    }
    SendAction(kActionAccept, battle);
}

void PnlGangBattleItem::OnRefuse(CHUDEventArgs*) {
    const std::int32_t tier = g_pGuildBattleSpec ? g_pGuildBattleSpec->GetBattleSide() : 0;
    const GuildBattleTemplate* mode = g_pDataTemplate ? g_pDataTemplate->GetGuildBattleTemplate(battle_.modeId) : nullptr;
    if (!mode) return;
    CHUDString text;
    // From tier 3 on, the question says that refusing is free. Tiers 0 to 2 quote the fee and the
    // value that the battle's template holds for that tier.
    if (tier >= 3) {
        text = GetHUDString("IDS_DLG_GANGBATTLE_REFUSE_FREE");
    } else if (tier >= 0) {
        CHUDString fee;
        FormatMoney(fee, static_cast<std::uint32_t>(mode->RefuseFee(tier)), false, kCurrencyUnknown);
        text = platform::FormatWide(GetHUDString("IDS_DLG_GANGBATTLE_REFUSE_COST"), fee, mode->RefuseValue(tier));
    }
    Ask(text, &PnlGangBattleItem::OnRefuseOk);
}

void PnlGangBattleItem::OnRefuseOk(TZorMessageBox*) {
    box_ = nullptr;
    if (!HasGangRight1() && !HasGangRight2()) {
        PromptService_Instance().ShowErrorMessage(kErrorNoRight);
        return;
    }
    const GuildBattleRecord* found = FindAskedBattle();
    if (!found) return;
    SendAction(kActionRefuse, *found);
}

void PnlGangBattleItem::SendAction(std::uint8_t action, const GuildBattleRecord& battle) {
    const GangRecord* own = OwnGang();
    if (!own) return;
    // The message names the opponent, whichever side this guild is on. If guild 7 challenged guild
    // 9, then 7 sends 9 and 9 sends 7.
    const std::uint32_t other = own->id == battle.challengerId ? battle.challengedId : battle.challengerId;
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgBattleAction);
    if (!message) return;
    // Order and widths form the message layout and must match what the receiver reads: 8 + 32 + 32
    // + 16 + 32 = 120 bits. Opponent, time, mode and defender together tell which battle is
    // answered.
    message->PutBits(action, 8);
    message->PutBits(other, 32);
    message->PutBits(battle.battleTime, 32);
    message->PutBits(static_cast<std::uint32_t>(battle.modeId), 16);
    message->PutBits(battle.defenderId, 32);
    SendToServer(message, 1);
}
