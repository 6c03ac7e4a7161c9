/*
 * Drives the choice of rebirth after the local player's death. Server messages supply the
 * count-down, the map and a mask of permitted buttons; UpdateState, run from Update and after a
 * new mask, compares the player's life state with the dialog's visibility, advances the clock and
 * enables the buttons the player can pay for. A click on a paid way goes through Confirm before
 * SendRebirth tells the server the chosen kind. The mask, the waiting flag and the weak payment
 * are the state these steps share.
 */
#include "GuiInterfaces/screens/DlgRebirth.h"

#include <cmath>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "datalayer/CCurrencyManageSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/MapTemplate.h"
#include "engine/LTMessage.h"
#include "game/common/LocalPlayer.h"
#include "game/common/utlCurrency.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDDurationText.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "scene/ActionRules.h"
#include "services/text/TextConversion.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/ShellMessages.h"

namespace {

constexpr std::uint32_t kMsgRebirthTime = 206;    // INLMSG_S2C_REBIRTH_TIME
constexpr std::uint32_t kMsgDeathDropItem = 80;   // INLMSG_NOTIFY_DEATH_DROP_ITEM
constexpr std::uint32_t kMsgDeadState = 209;      // INLMSG_S2C_DEAD_STATE
constexpr std::uint32_t kMsgRequestRebirth = 211; // INLMSG_C2D_REQUEST_REBIRTH
constexpr std::uint32_t kDlgRebirthMessages[] = {kMsgRebirthTime, kMsgDeathDropItem, kMsgDeadState};
constexpr int kTeleportColorStyle = 10005;
constexpr int kTextFontStyle = 10000;
constexpr std::uint32_t kCountFormat = 258;
constexpr int kAllUnits = 4;

} // namespace

DlgRebirth::DlgRebirth() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    for (std::uint32_t id : kDlgRebirthMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgRebirth::OnMessage));
}

DlgRebirth::~DlgRebirth() {
    for (std::uint32_t id : kDlgRebirthMessages) DataLayer_Instance().Unsubscribe(id, this);
}

std::int64_t DlgRebirth::RebirthCost(std::int32_t level) {
    const std::int64_t l = level;
    // Level 10 gives 160 x 11 x 21 = 36960, and 36960 / 200 is 184. The level is widened
    // beforehand so that the product is formed in 64 bits.
    const std::int64_t product = (6 * l + 100) * (l + 1) * 21;
    // Floor division, also for a product below zero.
    std::int64_t cost = product / 200;
    // Integer division cuts toward zero, so a negative product with a remainder needs one less:
    // level -2 gives -1848, which divides to -9 and becomes -10.
    if (product % 200 != 0 && product < 0) --cost;
    return cost;
}

int DlgRebirth::OnInitDialog() {
    rich_ = BindDialogControl<RichDocument>(this, "DlgRebirth_RichLabel", nullptr, __FILE__, __LINE__);
    countLabel_ = BindDialogControl<CHUDLabel>(this, "DlgRebirth_Label", nullptr, __FILE__, __LINE__);
    static const char* const names[3] = {"DlgRebirth_Button", "DlgRebirth_Button1", "DlgRebirth_Button2"};
    for (int i = 0; i < 3; ++i)
        buttons_[i] = BindDialogControl<CHUDButton>(this, names[i], nullptr, __FILE__, __LINE__);
    if (buttons_[0]) buttons_[0]->BindNativeEvent(this, HUDEvent::Click, &DlgRebirth::OnHealthButton);
    if (buttons_[1]) buttons_[1]->BindNativeEvent(this, HUDEvent::Click, &DlgRebirth::OnWeakButton);
    if (buttons_[2]) buttons_[2]->BindNativeEvent(this, HUDEvent::Click, &DlgRebirth::OnTeleportButton);
    // The base method is called directly, since hiding at load needs none of the raising done in
    // this class's Show.
    CHUDDialog::Show(0);
    return 1;
}

int DlgRebirth::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgRebirthTime: {
            if (!reader) return 1;
            // This field is not used but has to be taken, or the seconds and the map id would be
            // read from the wrong place.
            reader->TakeBits64(64);
            const auto seconds = static_cast<std::int64_t>(reader->TakeBits64(64));
            const auto mapId = static_cast<std::int32_t>(reader->TakeBits(32));
            // Checked before SetCountdown, so a short message leaves the running count-down as it
            // was.
            if (reader->Overrun()) {
                CHUDManager_Instance().ConsolePrint("DlgRebirth: rebirth time message too short; ignored");
                return 1;
            }
            SetCountdown(seconds, mapId);
            return 1;
        }
        case kMsgDeathDropItem:
            dropNotice_ = TZorMessageBox_Ok(this, &DlgRebirth::OnDropNoticeOk, CHUDString(),
                                            GetHUDString("IDS_DEAD_DROP"), GetDesktop(), true);
            // The notice can end without its OK button; this callback then drops the pointer.
            if (dropNotice_) dropNotice_->SetCloseCallback(this, &DlgRebirth::OnDropNoticeClosed);
            return 1;
        case kMsgDeadState: {
            if (!reader) return 1;
            const auto mask = static_cast<std::int32_t>(reader->TakeBits(32));
            if (reader->Overrun()) {
                CHUDManager_Instance().ConsolePrint("DlgRebirth: dead state message too short; ignored");
                return 1;
            }
            // Stored only after the length check. UpdateState brings it to the buttons once time
            // has advanced and the dialog is not waiting.
            mask_ = mask;
            UpdateState();
            return 1;
        }
        default:
            return 0;
    }
}

// Restarts the clock from a server value. The whole and the exact seconds start equal, and
// lastUpdate_ is set to now so that time before the message is not subtracted. A map id of 0 means
// waiting: the buttons are disabled and UpdateState leaves them alone until a message with a map
// arrives.
void DlgRebirth::SetCountdown(std::int64_t seconds, std::int32_t mapId) {
    remaining_ = seconds;
    remainingExact_ = static_cast<double>(seconds);
    lastUpdate_ = CHUDManager_Instance().GetTime();
    if (mapId != 0) {
        if (buttons_[2]) buttons_[2]->Enable(1);
        waiting_ = 0;
        prefix_ = GetHUDString("IDS_REBIRTH_TELEPOINT2");
    } else {
        for (CHUDButton* button : buttons_)
            if (button) button->Enable(0);
        waiting_ = 1;
        prefix_ = GetHUDString("IDS_REBIRTH_WAIT");
    }
    const MapTemplate* map = g_pDataTemplate ? g_pDataTemplate->GetMapTemplate(mapId) : nullptr;
    if (map) {
        std::wstring picture;
        StringToWide(map->pictureName, picture, true);
        teleportText_ = platform::FormatWide(GetHUDString("IDS_REBIRTH_TELEPOINT1"), picture);
        if (rich_) {
            std::wstring escaped = teleportText_;
            // The text goes inside markup, so its special characters must be escaped. The escaping
            // works on a copy; teleportText_ keeps the plain text.
            XmlEscape(escaped);
            std::string text;
            WideToString(escaped, text, true);
            std::string element;
            RichMarkup_String(element, 0, text, CHUDRes_Instance().GetColor(kTeleportColorStyle), kTextFontStyle);
            rich_->Clear();
            rich_->AppendMarkup(RichMarkup_Open(3) + element + RichMarkup_Close(3));
            rich_->Show(1);
        }
    } else {
        teleportText_.clear();
        if (rich_) rich_->Show(0);
    }
}

// Bit i of the mask shows button i: mask 5 (binary 101) shows the health and teleport buttons and
// hides the weak one. All of them are enabled here, so the cost checks in UpdateState have to come
// afterwards.
void DlgRebirth::ApplyMask() {
    for (int i = 0; i < 3; ++i)
        if (buttons_[i]) {
            buttons_[i]->Show((mask_ >> i) & 1);
            buttons_[i]->Enable(1);
        }
}

void DlgRebirth::UpdateState() {
    // Without a player record the visibility stays as it is, rather than treating the player as
    // alive.
    if (const PlayerRecord* player = LocalPlayer()) {
        const bool dead = player->Attr(PlayerRecord::kLifeState) == PlayerRecord::kLifeDead;
        if (dead && !IsVisible()) {
            Show(1);
        } else if (!dead && IsVisible()) {
            // A cost question still open is cancelled before the dialog hides, since a living
            // player has no rebirth to pay for.
            if (confirmBox_) confirmBox_->OnCancel();
            Show(0);
        }
    }
    const float now = CHUDManager_Instance().GetTime();
    const float elapsed = now - lastUpdate_;
    // Also gates the button update below: nothing more happens when no time has passed or the
    // count-down has run below zero.
    if (!(elapsed > 0) || remaining_ < 0) return;
    lastUpdate_ = now;
    const std::int64_t before = remaining_;
    remainingExact_ -= elapsed;
    // The fraction is kept in remainingExact_, so short frames add up: from 10, a step of 0.4
    // gives 9.6 and shows 9, the next gives 9.2 and still 9. Cutting toward zero holds the count
    // at 0 until the exact value reaches -1.
    remaining_ = static_cast<std::int64_t>(std::trunc(remainingExact_));
    if (!waiting_) {
        ApplyMask();
        // When in-place rebirth is the sole way offered, its button stays enabled whatever the
        // gold; OnHealthButton skips the cost question in the same case.
        if (!IsHealthOnly()) {
            const PlayerRecord* player = LocalPlayer();
            const std::int64_t cost = RebirthCost(player ? player->Level() : 0);
            if (buttons_[0]) buttons_[0]->Enable(GetGold() >= cost ? 1 : 0);
            if (buttons_[1]) {
                // Silver tickets are tried before silver. With a cost of 184, 100 tickets and 500
                // silver, the second branch sets weakPayment_ to 1, and Confirm words its question
                // accordingly.
                if (GetSilverTicket() >= cost) {
                    buttons_[1]->Enable(1);
                    weakPayment_ = 0;
                } else if (GetSilver() >= cost) {
                    buttons_[1]->Enable(1);
                    weakPayment_ = 1;
                } else {
                    buttons_[1]->Enable(0);
                }
            }
        }
    }
    // The caption is rewritten only when the whole second has dropped, not on each frame.
    if (remaining_ < before && countLabel_) {
        countLabel_->SetTextFormat(kCountFormat);
        countLabel_->SetCaption(prefix_ + FormatDurationLargest(remaining_, kAllUnits));
    }
}

void DlgRebirth::Update() {
    if (!IsReachedByHUDWalk(this)) return;
    UpdateState();
}

void DlgRebirth::Show(int flag) {
    if (!flag) {
        CHUDDialog::Show(0);
        return;
    }
    // The flag is raised just for the base call and then put back to what it was.
    const bool through = IsThroughOver();
    SetThroughOver(1);
    CHUDDialog::Show(1);
    SetThroughOver(through ? 1 : 0);
    CHUDDesktop* screen = GetDesktop();
    if (!screen || !IsVisible()) return;
    screen->BringToFront(this);
    // Raising this dialog could cover the drop notice, so the notice is activated again after it.
    if (dropNotice_ && dropNotice_->IsVisible()) screen->ActivateDialog(dropNotice_);
}

void DlgRebirth::OnShow() {
    CHUDDialog::OnShow();
    EnterRule(kRule);
}

void DlgRebirth::OnHide() {
    CHUDDialog::OnHide();
    // Both texts belong to one count-down; SetCountdown fills them again for the next.
    prefix_.clear();
    teleportText_.clear();
    LeaveRule(kRule);
}

bool DlgRebirth::Confirm(bool weak) {
    const PlayerRecord* player = LocalPlayer();
    const std::int64_t cost = RebirthCost(player ? player->Level() : 0);
    CHUDString money;
    FormatMoney(money, cost, false, kCurrencyUnknown);
    // The health question has one text; the weak one depends on whether tickets (0) or silver (1)
    // would pay.
    const char* key = !weak ? "IDS_REBIRTH_HEALTH" : weakPayment_ == 0 ? "IDS_REBIRTH_WEAK" : "IDS_REBIRTH_WEAK_2";
    const CHUDString text = platform::FormatWide(GetHUDString(key), money);
    // The dialog may be destroyed while the question is open. The token is taken beforehand, and
    // once it has expired no member may be touched, so the answer counts as a No.
    const std::weak_ptr<const char> alive = GetLifeToken();
    const bool agreed = HUDAskConsent(text, GetHUDString("IDS_REBIRTH_MESSAGE"),
                                      CHUDMessageBox::kYes | CHUDMessageBox::kNo, {&confirmBox_, alive});
    if (alive.expired()) return false;
    confirmBox_ = nullptr;
    return agreed;
}

void DlgRebirth::SendRebirth(std::uint8_t kind) {
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgRequestRebirth);
    if (!message) return;
    // The request carries the kind alone; neither the cost nor the choice of tickets or silver is
    // sent.
    message->PutBits(kind, 8);
    SendToServer(message, 0);
}

void DlgRebirth::OnHealthButton(CHUDEventArgs*) {
    // Only an explicit Yes pays.
    if (!IsHealthOnly() && !Confirm(false)) return;
    SendRebirth(kRebirthHealth);
}

void DlgRebirth::OnWeakButton(CHUDEventArgs*) {
    if (!Confirm(true)) return;
    SendRebirth(kRebirthWeak);
}

void DlgRebirth::OnTeleportButton(CHUDEventArgs*) {
    // Sent without a question, as this way has no cost here.
    SendRebirth(kRebirthTeleport);
}

void DlgRebirth::OnDropNoticeOk(TZorMessageBox*) {
    dropNotice_ = nullptr;
}

void DlgRebirth::OnDropNoticeClosed(TZorMessageBox* box) {
    // The comparison protects a newer notice: if a second drop message has replaced the box,
    // closing the first must not forget the second.
    if (box == dropNotice_) dropNotice_ = nullptr;
}
