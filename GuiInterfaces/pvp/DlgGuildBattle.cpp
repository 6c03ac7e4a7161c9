/*
 * Runs the form with which a gang challenges another, the list of its battles and the reminders
 * before a battle starts. The choices on the form write into request_ and call UpdateOk, which
 * enables the OK button once mode, opponent, hour and side are set. OnOk checks the gang, copies
 * request_ to asked_ and opens a confirm box; OnConfirmed sends asked_ if formChanges_ still has
 * the value noted when asking. Data layer messages rebuild the list, post chat notices or clear
 * the dialog. A timer in Update drives the reminders and the scoreboard's visibility.
 */
#include "GuiInterfaces/pvp/DlgGuildBattle.h"

#include <algorithm>
#include <ctime>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "GuiInterfaces/pvp/DlgGangBattle_Choose.h"
#include "GuiInterfaces/pvp/DlgGangBattle_Scoreboard.h"
#include "GuiInterfaces/pvp/PnlGangBattleItem.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGangSpec.h"
#include "datalayer/CGuildBattleSpec.h"
#include "datalayer/CSystemInfoSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/GuildBattleTemplate.h"
#include "engine/LTMessage.h"
#include "GuiInterfaces/chat/PostGangChatNotice.h"
#include "game/common/CreatePanelFromLayout.h"
#include "GuiInterfaces/common/OnDialogHelp.h"
#include "game/common/SharedChecks.h"
#include "game/common/utlCurrency.h"
#include "game/common/utlFormat.h"
#include "game/pvp/GuildBattleChecks.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDurationText.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDLVWindow.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDSession.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Encoding.h"
#include "platform/Format.h"
#include "shell/CharacterSession.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgGuildBattle* g_pDlgGuildBattle = nullptr;

namespace {

constexpr const char* kFile = "GuiInterfaces/DlgGuildBattle";
// The constructor and the destructor both walk this table, so an id added here is subscribed and
// released alike; it also needs a case in OnMessage, whose default returns 0.
constexpr std::uint32_t kMessages[] = {DlgGuildBattle::kMsgUpdate, DlgGuildBattle::kMsgProcess,
                                       DlgGuildBattle::kMsgAccept, DlgGuildBattle::kMsgResult,
                                       DlgGuildBattle::kMsgGangData};
constexpr std::uint32_t kClearMessages[] = {DlgGuildBattle::kMsgLogout, DlgGuildBattle::kMsgLogin};
// Seconds before the start at which the gang is reminded.
constexpr std::int64_t kReminderSeconds[] = {3600, 2700, 1800, 900, 300, 180, 60};
constexpr int kDurationUnits = 10;

const GangRecord* OwnGang() {
    return g_pGangSpec ? g_pGangSpec->GetMyGang() : nullptr;
}

// The server's clock is in milliseconds and is cut to whole seconds, so 1500 gives 1. Without the
// system data the result is 0.
std::int64_t ServerSeconds() {
    return g_pSystemInfoSpec ? g_pSystemInfoSpec->GetServerTime() / 1000 : 0;
}

// Breaks the server's time down in the local time zone of this machine; false when the conversion
// fails.
bool LocalNow(std::tm& out) {
    const std::time_t now = static_cast<std::time_t>(ServerSeconds());
    return localtime_r(&now, &out) != nullptr;
}

const GuildBattleTemplate* BattleTemplate(std::int32_t mode) {
    return g_pDataTemplate ? g_pDataTemplate->GetGuildBattleTemplate(mode) : nullptr;
}

bool Checked(const CHUDRadioButton* radio) {
    return radio && radio->GetCheck() != 0;
}

void SwitchOn(CHUDWindow* window, bool on) {
    if (window) window->Enable(on ? 1 : 0);
}

void Uncheck(CHUDRadioButton* radio) {
    if (radio) radio->SetCheck(0);
}

// A text of a message field that holds 36 bytes with its end: at most 35, not cut inside a character.
std::string CutName(std::string text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // text[end] is the first byte to be dropped. If it is a UTF-8 continuation byte, the cut lies
    // inside a character and moves back to that character's first byte. With a limit of 35 and a
    // three-byte character at bytes 34 to 36, end goes from 35 to 34 and the whole character is
    // dropped.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

} // namespace

DlgGuildBattle::DlgGuildBattle() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgGuildBattle = this;
    HUDSession::MarkGroupWindow(*this, CharacterSession::kGangWindowMark);
    for (std::uint32_t id : kMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgGuildBattle::OnMessage));
    for (std::uint32_t id : kClearMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgGuildBattle::OnClearMessage));
    reminder_.Start(kReminderMs);
}

DlgGuildBattle::~DlgGuildBattle() {
    for (std::uint32_t id : kMessages) DataLayer_Instance().Unsubscribe(id, this);
    for (std::uint32_t id : kClearMessages) DataLayer_Instance().Unsubscribe(id, this);
    // An open confirm box holds callbacks into this dialog, so it must be closed before the dialog
    // is gone.
    CloseBox();
    if (g_pDlgGuildBattle == this) g_pDlgGuildBattle = nullptr;
}

// A macro because __LINE__ has to be that of the control being bound and because the return must
// leave OnInitDialog itself. The do-while makes each use a single statement.
#define ZOR_BIND_BATTLE_CONTROL(T, target, name, member)                                    \
    do {                                                                                    \
        if (!((target) = BindDialogControl<T>(this, name, member, kFile, __LINE__))) return 0; \
    } while (0)

int DlgGuildBattle::OnInitDialog() {
    ZOR_BIND_BATTLE_CONTROL(CHUDLabel, m_ui.m_pLblTitleEnemy, "DlgGangBattle_LblTitleEnemy", "m_ui.m_pLblTitleEnemy");
    ZOR_BIND_BATTLE_CONTROL(CHUDLabel, m_ui.m_pLblEnemyGang, "DlgGangBattle_LblEnemyGang", "m_ui.m_pLblEnemyGang");
    ZOR_BIND_BATTLE_CONTROL(CHUDRadioButton, m_ui.m_pRadDay[0], "DlgGangBattle_RadDay_0", "m_ui.m_pRadDay_0");
    ZOR_BIND_BATTLE_CONTROL(CHUDRadioButton, m_ui.m_pRadDay[1], "DlgGangBattle_RadDay_1", "m_ui.m_pRadDay_1");
    ZOR_BIND_BATTLE_CONTROL(CHUDRadioButton, m_ui.m_pRadDay[2], "DlgGangBattle_RadDay_2", "m_ui.m_pRadDay_2");
    ZOR_BIND_BATTLE_CONTROL(CHUDRadioButton, m_ui.m_pRadTime[0], "DlgGangBattle_RadTime_0", "m_ui.m_pRadTime_0");
    ZOR_BIND_BATTLE_CONTROL(CHUDRadioButton, m_ui.m_pRadTime[1], "DlgGangBattle_RadTime_1", "m_ui.m_pRadTime_1");
    ZOR_BIND_BATTLE_CONTROL(CHUDRadioButton, m_ui.m_pRadTime[2], "DlgGangBattle_RadTime_2", "m_ui.m_pRadTime_2");
    ZOR_BIND_BATTLE_CONTROL(CHUDRadioButton, m_ui.m_pRadMode[0], "DlgGangBattle_RadMode_0", "m_ui.m_pRadMode_0");
    ZOR_BIND_BATTLE_CONTROL(CHUDRadioButton, m_ui.m_pRadMode[1], "DlgGangBattle_RadMode_1", "m_ui.m_pRadMode_1");
    ZOR_BIND_BATTLE_CONTROL(CHUDRadioButton, m_ui.m_pRadSide[0], "DlgGangBattle_RadSide_0", "m_ui.m_pRadSide_0");
    ZOR_BIND_BATTLE_CONTROL(CHUDRadioButton, m_ui.m_pRadSide[1], "DlgGangBattle_RadSide_1", "m_ui.m_pRadSide_1");
    ZOR_BIND_BATTLE_CONTROL(CHUDButton, m_ui.m_pBtnOK, "DlgGangBattle_BtnOK", "m_ui.m_pBtnOK");
    ZOR_BIND_BATTLE_CONTROL(CHUDLabel, m_ui.m_pLblBail, "DlgGangBattle_LblBail", "m_ui.m_pLblBail");
    ZOR_BIND_BATTLE_CONTROL(CHUDListView, m_ui.m_pLstv, "DlgGangBattle_Lstv", "m_ui.m_pLstv");
    ZOR_BIND_BATTLE_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgGangBattle_BtnClose", "m_ui.m_pBtnClose");
    ZOR_BIND_BATTLE_CONTROL(CHUDButton, m_ui.m_pBtnHelp, "DlgGangBattle_BtnHelp", "m_ui.m_pBtnHelp");
    ZOR_BIND_BATTLE_CONTROL(CHUDButton, m_ui.m_pBtnChooseGang, "DlgGangBattle_BtnChooseGang", "m_ui.m_pBtnChooseGang");

    // From here on the pointers are used without tests: a missing control has already ended the
    // setup with 0.
    for (CHUDRadioButton* radio : m_ui.m_pRadDay) radio->BindNativeEvent(this, HUDEvent::Checked, &DlgGuildBattle::OnDayChosen);
    for (CHUDRadioButton* radio : m_ui.m_pRadTime)
        radio->BindNativeEvent(this, HUDEvent::Checked, &DlgGuildBattle::OnTimeChosen);
    for (CHUDRadioButton* radio : m_ui.m_pRadMode)
        radio->BindNativeEvent(this, HUDEvent::Checked, &DlgGuildBattle::OnModeChosen);
    for (CHUDRadioButton* radio : m_ui.m_pRadSide)
        radio->BindNativeEvent(this, HUDEvent::Checked, &DlgGuildBattle::OnSideChosen);
    m_ui.m_pBtnOK->BindNativeEvent(this, HUDEvent::Click, &DlgGuildBattle::OnOk);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgGuildBattle::OnClose);
    BindDialogHelp(m_ui.m_pBtnHelp, this);
    m_ui.m_pBtnChooseGang->BindNativeEvent(this, HUDEvent::Click, &DlgGuildBattle::OnChooseGang);
    Show(0);
    return 1;
}

#undef ZOR_BIND_BATTLE_CONTROL

int DlgGuildBattle::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    switch (messageId) {
        case kMsgUpdate:
            RebuildList();
            return 1;
        case kMsgProcess:
            // The notice is posted once; further messages of this kind stay silent until Clear
            // arms it again.
            if (processArmed_) {
                PostGangChatNotice(GetHUDString("IDS_DLG_GANGBATTLE_PROCESS_MSG"));
                processArmed_ = 0;
            }
            return 1;
        case kMsgAccept: {
            if (!reader) return 1;
            // The flag bit comes before the name in the message, so the reads must keep this
            // order. The test for a cut message follows both reads and precedes the notice, so a
            // half-read name is not posted.
            const bool other = reader->TakeBits(1) == 1;
            const std::string name = CutName(reader->TakeString(), kGangNameBytes);
            if (RefuseCutMessage(*reader, messageId, "DlgGuildBattle")) return 1;
            PostGangChatNotice(platform::FormatWide(
                GetHUDString(other ? "IDS_DLG_GANGBATTLE_OTHERACCEPT_MSG" : "IDS_DLG_GANGBATTLE_ACCEPT_MSG"),
                platform::Utf8ToWide(name)));
            return 1;
        }
        case kMsgResult:
            return 1;
        case kMsgGangData:
            if (RefuseCutIntake(messageId, "DlgGuildBattle")) return 1;
            // After new gang data the player may be without a gang; then the battles and the
            // dialogs about them go as well.
            if (!OwnGang()) Clear();
            return 1;
        default:
            return 0;
    }
}

int DlgGuildBattle::OnClearMessage(std::uint32_t messageId, engine::MessageReader*) {
    if (messageId != kMsgLogin && messageId != kMsgLogout) return 0;
    // Only a login is tested for a cut intake; a logout clears in any case.
    if (messageId == kMsgLogin && RefuseCutIntake(messageId, "DlgGuildBattle")) return 1;
    Clear();
    return 1;
}

void DlgGuildBattle::OnShow() {
    // The form is looked at again; the dialog's own show handling is left out.
    RefreshForm();
}

// ---------------------------------------------------------------------------------------------------
// The form

void DlgGuildBattle::RefreshForm() {
    // The form opens for a member with either right, as long as no battle is pending. ResetForm
    // must run first: it enables all three days, and would reopen those that CloseBookedDays has
    // just closed.
    if ((HasGangRight1() || HasGangRight2()) && !HasPendingGuildBattle()) {
        ResetForm();
        CloseBookedDays();
        return;
    }
    // Locking counts as a change, so a confirm box still open from before can no longer send its
    // challenge. The other branch needs no count here, since ResetForm does its own.
    ++formChanges_;
    for (CHUDWindow* window : {static_cast<CHUDWindow*>(m_ui.m_pBtnChooseGang), static_cast<CHUDWindow*>(m_ui.m_pLblEnemyGang),
                               static_cast<CHUDWindow*>(m_ui.m_pBtnOK)})
        SwitchOn(window, false);
    // Locked means the whole form, the battle kinds too; they keep their choice for when it opens again.
    for (CHUDRadioButton* radio : m_ui.m_pRadMode) SwitchOn(radio, false);
    for (CHUDRadioButton* radio : {m_ui.m_pRadDay[0], m_ui.m_pRadDay[1], m_ui.m_pRadDay[2], m_ui.m_pRadTime[0],
                                   m_ui.m_pRadTime[1], m_ui.m_pRadTime[2], m_ui.m_pRadSide[0], m_ui.m_pRadSide[1]}) {
        SwitchOn(radio, false);
        Uncheck(radio);
    }
    if (m_ui.m_pLblEnemyGang) {
        m_ui.m_pLblEnemyGang->SetCaption(CHUDString());
        // Window data 0 stands for no opponent; UpdateOk tests for it.
        m_ui.m_pLblEnemyGang->SetWindowData(0);
    }
    if (m_ui.m_pLblBail) m_ui.m_pLblBail->SetCaption(CHUDString());
}

void DlgGuildBattle::ResetForm() {
    if (m_ui.m_pLblEnemyGang) {
        m_ui.m_pLblEnemyGang->SetCaption(CHUDString());
        m_ui.m_pLblEnemyGang->SetWindowData(0);
        SwitchOn(m_ui.m_pLblEnemyGang, true);
    }
    SwitchOn(m_ui.m_pBtnChooseGang, true);
    for (CHUDRadioButton* radio : m_ui.m_pRadMode) SwitchOn(radio, true);
    for (CHUDRadioButton* radio : {m_ui.m_pRadDay[0], m_ui.m_pRadDay[1], m_ui.m_pRadDay[2], m_ui.m_pRadSide[0],
                                   m_ui.m_pRadSide[1]}) {
        SwitchOn(radio, true);
        Uncheck(radio);
    }
    // The hours stay closed until a day is picked, because which of them are still ahead depends
    // on the day.
    for (CHUDRadioButton* radio : m_ui.m_pRadTime) {
        SwitchOn(radio, false);
        Uncheck(radio);
    }
    SwitchOn(m_ui.m_pBtnOK, false);
    if (m_ui.m_pLblBail) m_ui.m_pLblBail->SetCaption(CHUDString());
    // Done before the mode is taken over from the radios below, which would otherwise be lost.
    request_ = Request();
    ++formChanges_;
    // The mode stays the one whose radio is checked, so that what is sent is what the form shows.
    if (Checked(m_ui.m_pRadMode[1]) && !Checked(m_ui.m_pRadMode[0])) request_.mode = 2;
    if (const GuildBattleTemplate* mode = BattleTemplate(1)) {
        CHUDString money;
        // The cast through an unsigned 32-bit value keeps a large amount positive: the bits
        // 0x80000000 show as 2147483648, not as a negative sum.
        FormatMoney(money, static_cast<std::int64_t>(static_cast<std::uint32_t>(mode->funds)), false, kCurrencyUnknown);
        if (m_ui.m_pLblBail)
            m_ui.m_pLblBail->SetCaption(
                platform::FormatWide(GetHUDString("IDS_DLG_GANGBATTLE_LBLBAIL"), money, mode->prosperity));
    }
}

// Closes days that have begun or passed and days with a booked battle. The radios stand for days
// 5, 6 and 7, while tm_wday runs from 0 for Sunday to 6 for Saturday. On a Friday the first radio
// closes, on a Saturday the first two; on a Sunday only bookings close anything. Day 7 lies beyond
// tm_wday's range and so depends on its booking alone. If the time can't be read, the days stay as
// they are.
void DlgGuildBattle::CloseBookedDays() {
    std::tm now{};
    if (!LocalNow(now)) return;
    const auto booked = [](int day) { return g_pGuildBattleSpec && g_pGuildBattleSpec->IsBattleDayBooked(day) != 0; };
    if (now.tm_wday >= 5 || booked(5)) SwitchOn(m_ui.m_pRadDay[0], false);
    if (now.tm_wday >= 6 || booked(6)) SwitchOn(m_ui.m_pRadDay[1], false);
    if (booked(7)) SwitchOn(m_ui.m_pRadDay[2], false);
}

// Turns the checked radio into day 5, 6 or 7, the numbering used for bookings and for the start
// time; 0 means no day is checked.
int DlgGuildBattle::CheckedDay() const {
    for (int i = 0; i < 3; ++i)
        if (Checked(m_ui.m_pRadDay[i])) return 5 + i;
    return 0;
}

void DlgGuildBattle::OnDayChosen(CHUDEventArgs*) {
    std::tm now{};
    LocalNow(now);
    const int day = CheckedDay();
    // Puts the chosen day and the current hour on one scale, hours since today's midnight. On
    // Wednesday (3) at 22:00, day 5 gives 48, and 22 is below 67, 68 and 69, so all three hours
    // open. If the form stayed open into day 5 itself, the value is 0 and at 19:00 only 20 and 21
    // remain. A day already past gives -24 or less and opens none.
    const int hoursAhead = (day - now.tm_wday) * 24;
    for (int k = 0; k < 3; ++k) {
        Uncheck(m_ui.m_pRadTime[k]);
        SwitchOn(m_ui.m_pRadTime[k], now.tm_hour < hoursAhead + 19 + k);
    }
    // The hour went with the day: the start time is asked for again.
    request_.startTime = 0;
    UpdateOk();
}

void DlgGuildBattle::OnTimeChosen(CHUDEventArgs*) {
    int hour = 0;
    if (Checked(m_ui.m_pRadTime[2]))
        hour = 21;
    else if (Checked(m_ui.m_pRadTime[1]))
        hour = 20;
    else if (Checked(m_ui.m_pRadTime[0]))
        hour = 19;
    // Seconds are added to the start of the week: day 6 at 20:00 is 518400 + 72000 = 590400
    // seconds after it. The sum is made in 64 bits and then narrowed to the 32-bit field the
    // message carries.
    const std::int64_t start = static_cast<std::int64_t>(GetWeekStartTime()) + CheckedDay() * 86400 + hour * 3600;
    request_.startTime = static_cast<std::uint32_t>(start);
    UpdateOk();
}

void DlgGuildBattle::OnModeChosen(CHUDEventArgs*) {
    if (Checked(m_ui.m_pRadMode[0]))
        request_.mode = 1;
    else if (Checked(m_ui.m_pRadMode[1]))
        request_.mode = 2;
    UpdateOk();
}

// The first side radio makes the opponent the defender, the second the player's own gang. The
// opponent's id is read from the label at this moment, so the method has to run again whenever the
// label changes, as SetEnemyGang does. While no side is checked request_ keeps its ids; choosing a
// side later fills them in.
void DlgGuildBattle::OnSideChosen(CHUDEventArgs*) {
    const GangRecord* own = OwnGang();
    if (!own) return;
    const std::uint32_t opponent =
        m_ui.m_pLblEnemyGang ? static_cast<std::uint32_t>(m_ui.m_pLblEnemyGang->GetWindowData()) : 0u;
    if (Checked(m_ui.m_pRadSide[0])) {
        request_.defenderId = opponent;
        request_.opponentId = opponent;
    } else if (Checked(m_ui.m_pRadSide[1])) {
        request_.defenderId = own->id;
        request_.opponentId = opponent;
    }
    UpdateOk();
}

void DlgGuildBattle::SetEnemyGang(const std::wstring& name, std::uint32_t guildId) {
    if (m_ui.m_pLblEnemyGang) {
        m_ui.m_pLblEnemyGang->SetCaption(name);
        // Window data is signed; OnSideChosen casts the value back, so an id above 2147483647
        // survives the round trip.
        m_ui.m_pLblEnemyGang->SetWindowData(static_cast<std::int32_t>(guildId));
    }
    OnSideChosen(nullptr);
}

void DlgGuildBattle::UpdateOk() {
    const bool mode = Checked(m_ui.m_pRadMode[0]) || Checked(m_ui.m_pRadMode[1]);
    const bool opponent = m_ui.m_pLblEnemyGang && m_ui.m_pLblEnemyGang->GetWindowData() != 0;
    // The day needs no test of its own: picking a day unchecks the hours, and they can't be chosen
    // before a day has opened them. A checked hour therefore implies a day.
    const bool time = Checked(m_ui.m_pRadTime[0]) || Checked(m_ui.m_pRadTime[1]) || Checked(m_ui.m_pRadTime[2]);
    const bool side = Checked(m_ui.m_pRadSide[0]) || Checked(m_ui.m_pRadSide[1]);
    SwitchOn(m_ui.m_pBtnOK, mode && opponent && time && side);
}

// The tests run again on the gang's present data, since funds, prosperity or rights may have
// changed after the form was opened. Only when they all pass is the player asked; nothing is sent
// from here.
void DlgGuildBattle::OnOk(CHUDEventArgs*) {
    const GangRecord* own = OwnGang();
    if (!own) {
        PromptService_Instance().ShowErrorMessage(kErrorNoGang);
        return;
    }
    const GuildBattleTemplate* mode = BattleTemplate(request_.mode);
    if (!mode) {
        // Without the mode's template nothing tells what the battle needs: refused, nothing sent.
        PromptService_Instance().ShowPromptByKey("IDS_DLG_GANGBATTLE_NO_MODE");
        return;
    }
    // A lack of funds is reported but does not return at once, so that a lack of prosperity shows
    // in the same click. A gang with 500 of 1000 funds and 10 of 20 prosperity gets both messages.
    bool fundsShort = false;
    if (mode->funds > own->funds) {
        CHUDString money;
        FormatMoney(money, static_cast<std::int64_t>(static_cast<std::uint32_t>(mode->funds)), false, kCurrencyUnknown);
        PromptService_Instance().ShowErrorMessage(kErrorFunds, platform::WideToUtf8(money));
        fundsShort = true;
    }
    if (mode->prosperity > own->prosperity) {
        PromptService_Instance().ShowErrorMessage(kErrorProsperity, mode->prosperity);
        return;
    }
    if (fundsShort) return;
    if (!HasGangRight1() && !HasGangRight2()) {
        PromptService_Instance().ShowErrorMessage(kErrorNoRight);
        return;
    }
    CHUDString when;
    FormatGangBattleTime(when, static_cast<std::int32_t>(request_.startTime));
    CHUDString side;
    for (CHUDRadioButton* radio : m_ui.m_pRadSide)
        if (Checked(radio)) {
            side = radio->GetCaption();
            break;
        }
    const CHUDString text = platform::FormatWide(
        GetHUDString("IDS_DLG_GANGBATTLE_PROMPT"), platform::Utf8ToWide(mode->name),
        m_ui.m_pLblEnemyGang ? m_ui.m_pLblEnemyGang->GetCaption() : CHUDString(), when, side,
        m_ui.m_pLblBail ? m_ui.m_pLblBail->GetCaption() : CHUDString());
    // box_ can hold one box, so an earlier question is closed before a new one takes its place.
    CloseBox();
    // The player can go on changing the form while the box is open. What is sent later is this
    // copy, which matches the text being confirmed.
    asked_ = request_;
    askedAtChange_ = formChanges_;
    box_ = TZorMessageBox_Confirm(this, &DlgGuildBattle::OnConfirmed, &DlgGuildBattle::OnConfirmCancelled, CHUDString(),
                                  text, nullptr);
    if (box_) box_->SetCloseCallback(this, &DlgGuildBattle::OnBoxClosed);
}

void DlgGuildBattle::OnConfirmed(TZorMessageBox*) {
    box_ = nullptr;
    // The form was started afresh or locked while the box was open: what the player agreed to is no
    // longer on the form, and a pending battle forbids a new one.
    if (askedAtChange_ != formChanges_) {
        CHUDManager_Instance().ConsolePrint(
            "DlgGuildBattle: the form was reset or locked while the challenge was asked; not sent");
        return;
    }
    // The server reads the fields by position and width: 8, 32, 32, 16 and 32 bits, 120 together.
    // Order and widths can't change on this side alone.
    MessageWriterHolder message = NewGameMessage(kToServer, kMsgBattleAction);
    if (message) {
        message->PutBits(asked_.action, 8);
        message->PutBits(asked_.opponentId, 32);
        message->PutBits(asked_.startTime, 32);
        message->PutBits(static_cast<std::uint16_t>(asked_.mode), 16);
        message->PutBits(asked_.defenderId, 32);
        SendToServer(message, 1);
    }
    // The form starts empty after a challenge, and the higher formChanges_ marks the request just
    // handled as outdated.
    ResetForm();
}

void DlgGuildBattle::OnConfirmCancelled(TZorMessageBox*) {
    box_ = nullptr;
}

void DlgGuildBattle::OnBoxClosed(TZorMessageBox* box) {
    // A box that reports its closing late must not wipe the pointer to a newer one, hence the
    // comparison.
    if (box == box_) box_ = nullptr;
}

// Takes down the open box without an answer. The owner is detached before Close because
// OnBoxClosed would set box_ to null, while the next line still uses it.
void DlgGuildBattle::CloseBox() {
    if (!box_) return;
    box_->SetOwner(nullptr);
    box_->Close();
    box_->SetDeleteLater(1);
    box_ = nullptr;
}

void DlgGuildBattle::OnChooseGang(CHUDEventArgs*) {
    if (!g_pDlgGangBattle_Choose) return;
    // The fetch runs while the list is already on screen, so rows of an earlier answer can be seen
    // until the new one arrives.
    g_pDlgGangBattle_Choose->ThreadFun_GetGuildInfo(0);
    g_pDlgGangBattle_Choose->Show(1);
}

void DlgGuildBattle::OnClose(CHUDEventArgs*) {
    Show(0);
}

// ---------------------------------------------------------------------------------------------------
// The battle list

void DlgGuildBattle::RebuildList() {
    CHUDListView* view = m_ui.m_pLstv;
    if (!view) return;
    rows_.SetList(view);
    rows_.Release();
    // The list and the lock on the form depend on the same battles, so both are renewed together.
    RefreshForm();
    // A copy: showing a row may run a nested frame that changes the data layer's list.
    std::vector<GuildBattleRecord> shown;
    // Records in state 9 are left out of the list.
    if (g_pGuildBattleSpec)
        for (const GuildBattleRecord& battle : g_pGuildBattleSpec->GetBattleList())
            if (battle.state != 9) shown.push_back(battle);
    for (const GuildBattleRecord& battle : shown) {
        PnlGangBattleItem* panel = rows_.Take(
            [](CHUDLVWindow* parent) { return CreatePanelFromLayout<PnlGangBattleItem>(kItemLayout, parent); });
        if (!panel) continue; // the record gets no row
        panel->SetBattle(battle);
        panel->Show(1);
        view->InsertRow(view->GetRowCount(), 0, panel, 0, 0);
    }
    // One layout pass after the last row serves the whole list.
    view->GetLVWindow()->Relayout();
}

void DlgGuildBattle::DeletePanels() {
    // The list is set here again because Clear can come before the first RebuildList.
    rows_.SetList(m_ui.m_pLstv);
    rows_.Destroy();
}

// Brings everything about gang battles back to its starting state, on login, on logout and when
// the player no longer has a gang. The scoreboard and the opponent list may be absent and are
// tested first.
void DlgGuildBattle::Clear() {
    if (g_pGuildBattleSpec) g_pGuildBattleSpec->ClearBattles();
    if (g_pDlgGangBattle_Scoreboard) g_pDlgGangBattle_Scoreboard->Show(0);
    if (g_pDlgGangBattle_Choose) g_pDlgGangBattle_Choose->Show(0);
    CloseBox();
    DeletePanels();
    Show(0);
    processArmed_ = 1;
}

// ---------------------------------------------------------------------------------------------------
// Once a second

void DlgGuildBattle::Update() {
    // There is no visibility test here, as reminders and scoreboard do not depend on this dialog
    // being open.
    if (reminder_.GetRemainingMs() > 0) return;
    reminder_.Start(kReminderMs);
    RunReminders(ServerSeconds());
}

void DlgGuildBattle::RunReminders(std::int64_t now) {
    int fighting = 0;
    if (g_pGuildBattleSpec) {
        // A copy of the list, so that changes to the data layer's records while a notice is posted
        // can't upset the loop.
        const std::vector<GuildBattleRecord> battles = g_pGuildBattleSpec->GetBattleList();
        for (const GuildBattleRecord& battle : battles) {
            // State 5 is a battle waiting for its start, state 6 one being fought.
            if (battle.state == 5) StartReminder(battle.battleTime, now);
            if (battle.state == 6) ++fighting;
        }
    }
    // Runs at every tick and without battle data too, where the count stays 0 and the board is
    // hidden.
    if (g_pDlgGangBattle_Scoreboard) g_pDlgGangBattle_Scoreboard->Show(fighting != 0 ? 1 : 0);
}

void DlgGuildBattle::StartReminder(std::uint32_t startTime, std::int64_t now) {
    // Widened to signed 64 bits before subtracting, so a start 60 seconds ago gives -60 and
    // returns below instead of wrapping to a huge number.
    const std::int64_t left = static_cast<std::int64_t>(startTime) - now;
    if (left < 0) return;
    // A mark counts only at its exact second: with 300 seconds left the notice goes out, with 299
    // nothing happens. The marks differ, so one call posts at most one notice.
    for (std::int64_t mark : kReminderSeconds)
        if (left == mark) {
            PostGangChatNotice(platform::FormatWide(GetHUDString("IDS_DLG_GANGBATTLE_START_TIMELEFT"),
                                                    FormatDurationLargest(left, kDurationUnits)));
            return;
        }
}
