/*
 * Runs an invitation dialog that serves many invite types: type_ selects the text, the extra
 * buttons, the reward strip and the checks on accepting. OnInitDialog must bind the controls
 * before Setup can fill them, and Setup stores the type and inviter that Send puts in the answer.
 * Accepting passes through CanAccept first, while refusing also hides the dialog. The reminder
 * timer brings the dialog up again, and Show may itself answer with a refusal, depending on the
 * activity SetRewards found and the current map.
 */
#include "GuiInterfaces/screens/DlgInvite.h"

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/pvp/DlgPeaceDuel.h"
#include "GuiInterfaces/players/DlgPlayerView.h"
#include "datalayer/GameData.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CTeamManage.h"
#include "datalayer/CWorldInfoSpec.h"
#include "game/common/SharedChecks.h"
#include "game/common/SharedRequests.h"
#include "game/common/utlCurrency.h"
#include "game/common/utlFormat.h"
#include "game/richtext/RichDocument.h"
#include "GuiInterfaces/screens/InviteManager.h"
#include "game/screens/UIProfiles.h"
#include "game/team/MakeItemIconsMarkup.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Clock.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "platform/VirtualKeys.h"
#include "services/timers/IntervalTimer.h"
#include "services/timers/IntervalTimerList.h"
#include "shell/PromptService.h"
#include "shell/ShellMessages.h"

namespace {

constexpr int kChatGap = 5;
constexpr std::int32_t kSocietyChat = 1617;
constexpr int kCombatStateAttr = 332;
constexpr int kSexAttr = 21;
constexpr int kObserveButtonId = 9001;
constexpr int kChatButtonId = 9002;

// The types CanAccept turns down while the local player's combat state attribute is 1.
bool IsRallyType(std::int32_t type) {
    return (type >= 11 && type <= 16) || type == 41 || (type >= 51 && type <= 53);
}

// The types for which SetupText looks up an activity through SetRewards, and with it the data for
// the automatic refusal.
bool HasActivityRewards(std::int32_t type) {
    return (type >= 31 && type <= 33) || type == 41 || type == 51 || type == 52 || type == 95 || type == 96;
}

const PlayerRecord* LocalRecord() {
    return g_pServerObjectMgr ? g_pServerObjectMgr->GetLocalPlayerRecord() : nullptr;
}

const std::wstring& Text(const char* key) {
    return GetHUDString(key);
}

std::wstring Wide(const std::string& utf8) {
    return platform::Utf8ToWide(utf8);
}

} // namespace

DlgInvite::DlgInvite()
    : CHUDDialog(nullptr, -1, HUD_RECT()),
      reminder_(std::make_unique<IntervalTimer>(MakeTimerCallback(this, &DlgInvite::OnReminder), kReminderMs)) {
    EnableKeyInput(1);
    IntervalTimerList::Instance().Add(reminder_.get());
}

DlgInvite::~DlgInvite() {
    // The list was given a bare pointer, so the timer must leave it before reminder_ frees the
    // object.
    IntervalTimerList::Instance().Remove(reminder_.get());
    InviteManager_Instance().Forget(this);
}

int DlgInvite::OnInitDialog() {
    // Two layouts share this class and the window name tells them apart, so it must be set by now:
    // the accept button is "DlgInviteReward_BtnOK" in one and "DlgInvite_BtnOK" in the other. The
    // first required control that is missing ends the setup with 0.
    const std::string& name = GetWindowName();
    const bool reward = name == "DlgInviteReward";
    const std::string prefix = reward ? "DlgInviteReward" : "DlgInvite";
    btnOk_ = BindDialogControl<CHUDButton>(this, (prefix + "_BtnOK").c_str(), "m_pBtnOK", __FILE__, __LINE__);
    if (!btnOk_) return 0;
    btnCancel_ =
        BindDialogControl<CHUDButton>(this, (prefix + "_BtnCancel").c_str(), "m_pBtnCancel", __FILE__, __LINE__);
    if (!btnCancel_) return 0;
    lblMessage_ =
        BindDialogControl<CHUDLabel>(this, (prefix + "_LblMessage").c_str(), "m_pLblMessage", __FILE__, __LINE__);
    if (!lblMessage_) return 0;
    // The label's place from the layout is kept because AddChatButton moves and narrows the label;
    // SetupText restores it from here.
    labelRect_ = lblMessage_->GetRect();
    btnTemplate_ = BindDialogControl<CHUDButton>(this, (prefix + "_Btn").c_str(), "m_pBtnObserve", __FILE__, __LINE__);
    if (!btnTemplate_) return 0;
    if (reward) {
        rblReward_ = BindDialogControl<RichDocument>(this, "DlgInviteReward_Rbl", "m_pRblRewardItem", __FILE__, __LINE__);
        if (!rblReward_) return 0;
        lblReward_ = BindDialogControl<CHUDLabel>(this, "DlgInviteReward_Lbl", "m_pLblReward", __FILE__, __LINE__);
        if (!lblReward_) return 0;
    }
    btnOk_->BindNativeEvent(this, HUDEvent::Click, &DlgInvite::OnAcceptClicked);
    btnCancel_->BindNativeEvent(this, HUDEvent::Click, &DlgInvite::OnSecondClicked);
    SetButtonCaptions();
    return 1;
}

void DlgInvite::SetButtonCaptions() {
    btnOk_->SetCaption(Text("IDS_OK"));
    btnCancel_->SetCaption(Text("IDS_CANCEL"));
}

// The inviter is kept in two forms: the UTF-8 name goes into requests and lookups, the wide one
// into the texts. Both are set before SetupText, which reads them along with type_.
void DlgInvite::Setup(std::int32_t type, const std::string& inviter, const InvitePayload& payload) {
    type_ = type;
    inviter_ = inviter;
    inviterW_ = Wide(inviter);
    SetupText(payload);
}

void DlgInvite::SetMessage(const CHUDString& text) {
    if (lblMessage_) lblMessage_->SetCaption(text);
}

void DlgInvite::SetupText(const InvitePayload& payload) {
    if (!lblMessage_) return;
    // Undoes what an earlier invite left behind: the shifted label and the two optional buttons.
    // The cases below show again just the buttons their type needs.
    lblMessage_->SetPos(labelRect_.pos);
    lblMessage_->SetSize(labelRect_.size);
    if (observe_) observe_->Show(0);
    if (chat_) chat_->Show(0);
    if (HasActivityRewards(type_)) SetRewards(payload);

    const std::wstring profession = GetProfessionName(static_cast<int>(payload.a));
    const bool inTeam = g_pTeamManage && g_pTeamManage->IsInTeam();
    std::wstring text;
    switch (type_) {
        case 1:
            text = platform::FormatWide(Text("IDS_DLG_SOCIALITY_INVITE_TRADE"), inviterW_);
            break;
        case 2:
            // One type covers both directions: a player already in a team is asked to confirm
            // someone joining, a player without one is asked to enter a team.
            text = platform::FormatWide(Text(inTeam ? "IDS_TEAM_TEAMLEADER_JOIN_CONFIRM" : "IDS_TEAM_INVITE_CONFIRM"),
                                        inviterW_, profession, payload.b);
            AddObserveButton(inviter_);
            break;
        case 3:
            // Membership decides the direction here too. A gang member sees an application and can
            // observe or chat with the applicant; anyone else sees a plain invitation.
            if (IsPlayerInGang()) {
                text = platform::FormatWide(Text("IDS_DLG_SOCIALITY_APPLY_GANG"), inviterW_);
                AddObserveButton(inviter_);
                AddChatButton();
            } else {
                text = platform::FormatWide(Text("IDS_DLG_SOCIALITY_INVITE_GANG"), inviterW_);
            }
            break;
        case 5:
            text = platform::FormatWide(Text("IDS_DLG_SOCIALITY_INVITE_FRIEND"), inviterW_);
            break;
        case 7:
            text = platform::FormatWide(Text("IDS_DLG_SOCIALITY_INVITE_CLAN"), inviterW_);
            break;
        case 8:
            text = platform::FormatWide(Text("IDS_DLG_SOCIALITY_INVITE_MARRY"), inviterW_);
            break;
        case 9:
            text = platform::FormatWide(Text("IDS_DLG_SOCIALITY_INVITE_UNMARRY"), inviterW_);
            break;
        case 11:
            text = platform::FormatWide(Text("IDS_DLG_SOCIALITY_INVITE_SUMMON_TEAM"), inviterW_);
            break;
        case 12:
            text = platform::FormatWide(Text("IDS_DLG_SOCIALITY_INVITE_SUMMON_GANG"), inviterW_);
            break;
        case 14:
            text = platform::FormatWide(Text("IDS_DLG_SOCIALITY_INVITE_SUMMON_CLAN"), inviterW_);
            break;
        case 15:
            text = Text("IDS_DLG_GANGBATTLE_INVITE");
            break;
        case 16: {
            const PlayerRecord* local = LocalRecord();
            const bool wife = local && local->Attr(kSexAttr) == 1;
            text = platform::FormatWide(Text(wife ? "IDS_INVITE_WIFE_TRANSPORT" : "IDS_INVITE_HUSBAND_TRANSPORT"),
                                        inviterW_);
            break;
        }
        case 34:
        case 35:
            text = Wide(payload.text2);
            break;
        case 51:
        case 52:
        case 95:
        case 96:
            text = Wide(payload.text1);
            break;
        case 61:
            // The name shown and observed comes from the payload, whereas the answer still goes
            // out under inviter_.
            text = platform::FormatWide(Text("IDS_TEAM_INVITE_CONFIRM"), Wide(payload.text1), profession, payload.b);
            AddObserveButton(payload.text1);
            break;
        case 71:
        case 101:
            text = platform::FormatWide(Text("IDS_TEAM_TEAMLEADER_JOIN_CONFIRM"), Wide(payload.text1), profession,
                                        payload.b);
            AddObserveButton(payload.text1);
            break;
        case 81: {
            std::wstring inviterProfession;
            std::int32_t level = 0;
            if (g_pServerObjectMgr) {
                // The 64-bit id is handed over as low and high halves: 0x0000000200000005 becomes
                // 5 and 2. If the name or its record isn't found, the text is built with an empty
                // profession and level 0.
                const std::uint64_t id = g_pServerObjectMgr->FindCharacterIdByName(inviter_);
                const PlayerRecord* record =
                    id ? g_pServerObjectMgr->GetPlayerRecord(static_cast<std::uint32_t>(id),
                                                             static_cast<std::uint32_t>(id >> 32))
                       : nullptr;
                if (record) {
                    inviterProfession = GetProfessionName(record->Attr(PlayerRecord::kProfession));
                    level = record->Level();
                }
            }
            text = platform::FormatWide(Text("IDS_DLG_SOCIALITY_INVITE_PEACE_DUEL"), inviterW_, inviterProfession,
                                        level);
            AddObserveButton(inviter_);
            break;
        }
        default:
            break;
    }
    // These types have no case in the switch, so their text is still empty here and is built from
    // the payload. A price of 0 or less reads as free.
    if (type_ >= 31 && type_ <= 33) {
        std::wstring cost;
        if (payload.c > 0) {
            CHUDString money;
            FormatMoney(money, payload.c, false, static_cast<CurrencyType>(payload.d));
            cost = platform::FormatWide(Text("IDS_DLG_SOCIALITY_INVITE_COST"), money);
        } else {
            cost = Text("IDS_DLG_SOCIALITY_INVITE_FREE");
        }
        // The server's text is a format for the cost text alone.
        text = platform::FormatWide(Wide(payload.text2), cost);
    } else if (type_ == 41) {
        std::wstring place = Wide(payload.text1);
        // A b of -1 means there is no number to insert; otherwise text1 is itself a format that
        // takes it.
        if (payload.b != -1) place = platform::FormatWide(place, payload.b);
        text = platform::FormatWide(Text("IDS_DLG_SOCIALITY_INVITE_INSTANCE"), place);
    }
    SetMessage(text);
}

// activity_ outlives this call because MustRefuseAutomatically reads it on a later Show. It is
// therefore set before the check for the reward controls, which the plain layout doesn't bind.
void DlgInvite::SetRewards(const InvitePayload& payload) {
    activity_ = g_pDataTemplate ? g_pDataTemplate->GetActivityTemplate(static_cast<std::int32_t>(payload.activityId),
                                                                       static_cast<std::int32_t>(payload.activityKind))
                                : nullptr;
    if (!activity_ || !rblReward_ || !lblReward_) return;
    rblReward_->Clear();
    const std::string markup = MakeItemIconsMarkup(activity_);
    if (!markup.empty()) rblReward_->AppendMarkup(markup);
    // Without item icons the box is hidden, so no empty frame remains.
    rblReward_->Show(markup.empty() ? 0 : 1);
}

// The layout holds a single model button; the observe and chat buttons take over its styles and
// rectangle, differing in caption and name. Callers check btnTemplate_ first, as it is used here
// unchecked.
CHUDButton* DlgInvite::CopyTemplateButton(const char* captionKey, const std::string& windowName) {
    auto* button = new CHUDButton(this, 0, btnTemplate_->GetRect());
    button->SetFontStyle(btnTemplate_->GetFontStyle());
    button->SetBGStyle(btnTemplate_->GetBGStyle());
    button->SetSplitStyle(btnTemplate_->GetSplitStyle());
    button->SetColorStyle(btnTemplate_->GetColorStyle());
    button->SetSize(btnTemplate_->GetSize());
    button->SetPos(btnTemplate_->GetPos());
    button->SetCaption(Text(captionKey));
    button->SetWindowName(windowName);
    return button;
}

// The button is made on first use and then kept, so later invites just change its name and the
// observed character, and the click is bound once.
void DlgInvite::AddObserveButton(const std::string& character) {
    if (!btnTemplate_) return;
    observed_ = character;
    if (!observe_) {
        observe_ = CopyTemplateButton("IDS_DLG_RANK_OBSERVER", character);
        observe_->SetID(kObserveButtonId);
        observe_->BindNativeEvent(this, HUDEvent::Click, &DlgInvite::OnObserveClicked);
    }
    observe_->SetWindowName(character);
    observe_->Show(1);
}

void DlgInvite::AddChatButton() {
    if (!btnTemplate_) return;
    const HUD_RECT base = btnTemplate_->GetRect();
    // With a model button at x 20 and 60 wide the shift is 65: the chat button lands at x 85, and
    // the label starts 65 further right and is 65 narrower, keeping its right edge. The sums start
    // from labelRect_, not the label's current place, so repeated calls don't add up.
    const int shift = base.size.width + kChatGap;
    if (!chat_) {
        chat_ = CopyTemplateButton("IDS_DLGINVITE_CHAT_BTN", inviter_);
        chat_->SetID(kChatButtonId);
        chat_->BindNativeEvent(this, HUDEvent::Click, &DlgInvite::OnChatClicked);
    }
    chat_->SetWindowName(inviter_);
    chat_->SetPos(HUD_POSITION(base.pos.x + shift, base.pos.y));
    chat_->Show(1);
    lblMessage_->SetPos(HUD_POSITION(labelRect_.pos.x + shift, labelRect_.pos.y));
    lblMessage_->SetSize(HUD_SIZE(labelRect_.size.width - shift, labelRect_.size.height));
}

void DlgInvite::OnObserveClicked(CHUDEventArgs*) {
    // Uses observed_ rather than inviter_, since for types 61, 71 and 101 the character to observe
    // is named by the payload.
    DlgPlayerView::RequestObserve(observed_);
}

void DlgInvite::OnChatClicked(CHUDEventArgs*) {
    RequestSocietyAction(kSocietyChat, inviter_, 0, std::string());
}

void DlgInvite::OnAcceptClicked(CHUDEventArgs*) {
    Accept();
}

void DlgInvite::OnSecondClicked(CHUDEventArgs*) {
    Refuse();
}

// Answer 1 accepts and 2 refuses. The message carries the answer byte, the type's low byte and the
// inviter's name, in that order, which the receiver must read back the same way. The largest type
// handled here, 101, fits the byte. If no message can be made, nothing is sent.
void DlgInvite::Send(std::uint8_t answer) {
    MessageWriterHolder message = NewGameMessage(6, kMsgResponseInvite);
    if (!message) return;
    message->PutBits(answer, 8);
    message->PutBits(static_cast<std::uint32_t>(type_) & 0xFF, 8);
    message->PutText(inviter_.c_str());
    SendToServer(message, 1);
}

void DlgInvite::SendAccept() {
    Send(1);
}

void DlgInvite::SendRefuse() {
    Send(2);
}

// Blocks only when a local record exists and shows combat state 1; with no record the accept goes
// through and the decision is left to the server.
bool DlgInvite::CanAccept() {
    const PlayerRecord* local = LocalRecord();
    if (local && local->Attr(kCombatStateAttr) == 1 && IsRallyType(type_)) {
        PromptService_Instance().ShowErrorMessage(19560);
        return false;
    }
    return true;
}

void DlgInvite::Accept() {
    // A blocked accept sends nothing and hides nothing, so the invite can still be answered later.
    if (!CanAccept()) return;
    // For a peace duel the opponent is handed to the duel dialog before the answer leaves, so it
    // is already set when a reply arrives.
    if (type_ == 81 && g_pDlgPeaceDuel && g_pServerObjectMgr)
        g_pDlgPeaceDuel->SetOpponent(g_pServerObjectMgr->FindCharacterIdByName(inviter_));
    SendAccept();
}

void DlgInvite::Refuse() {
    SendRefuse();
    HideInvite();
}

void DlgInvite::StampShowTime() {
    showTime_ = platform::GetTickCountMs();
}

// Ends a pending reminder and also clears timedOut_, which otherwise keeps the mark that the timer
// had fired.
void DlgInvite::ResetReminder() {
    reminder_->Stop();
    timedOut_ = 0;
}

void DlgInvite::StartReminder() {
    reminder_->Start(true);
}

// Show comes first and may refuse instead of showing; the mark and the time are set in either
// case.
void DlgInvite::OnReminder(IntervalTimer*) {
    Show(1);
    timedOut_ = 1;
    StampShowTime();
}

// True only if all conditions hold: the activity has a nonzero transportRefuse, the character's
// setting is not 0, and the current map is of type 100, 101 or 110. Missing data at any step means
// no automatic refusal.
bool DlgInvite::MustRefuseAutomatically() const {
    if (!activity_ || activity_->transportRefuse == 0) return false;
    int enabled = 1;
    // A setting that can't be read counts as enabled; the value is set again in case the failed
    // call changed it.
    if (!g_ProfileCharacter.GetSetting("InstanceTransportEnable", enabled)) enabled = 1;
    if (enabled == 0 || !g_pWorldInfoSpec || !g_pDataTemplate) return false;
    const MapTemplate* map = g_pDataTemplate->GetMapTemplate(g_pWorldInfoSpec->GetCurrentMapId());
    return map && (map->mapType == 100 || map->mapType == 101 || map->mapType == 110);
}

void DlgInvite::Show(int flag) {
    if (flag) {
        if (MustRefuseAutomatically()) {
            SendRefuse();
            // The nested call has flag 0, so it goes straight to the hiding branch and can't come
            // back to this check.
            Show(0);
            return;
        }
        // The switch is on just around the base call and is off again afterwards; hiding below
        // does the same, except when the dialog itself holds the focus.
        SetThroughOver(1);
        CHUDDialog::Show(1);
        SetThroughOver(0);
        if (CHUDDesktop* screen = GetDesktop()) screen->BringToFront(this);
        return;
    }
    CHUDDesktop* screen = GetDesktop();
    if (screen && screen->GetFocusWindow() == this) {
        CHUDDialog::Show(0);
        return;
    }
    SetThroughOver(1);
    CHUDDialog::Show(0);
    SetThroughOver(0);
}

void DlgInvite::OnKeyDown(CHUDKeyMsg& msg) {
    // Escape goes through the cancel button, so it takes the same path as a click and ends in
    // Refuse. The message is marked as handled and not passed on to the container.
    if (msg.virtualKey == platform::VK_ESCAPE && btnCancel_) {
        btnCancel_->Click();
        msg.handledBy = this;
        return;
    }
    CHUDContainer::OnKeyDown(msg);
}
