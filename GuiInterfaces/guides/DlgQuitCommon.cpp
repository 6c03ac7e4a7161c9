/*
 * Holds up a player who wants to leave the game with what is still open: activities with uses
 * left, content of coming levels, trump time, a surprise text and salary amounts. The quit reply
 * arrives in OnMessage, which stores the leave choice, lets Refresh fill the controls and opens
 * the dialog. Continue hands that choice to the system dialog; Resume and Escape just close.
 * Layout works from positions and heights recorded once in OnInitDialog, so binding must come
 * before the first Refresh. Showing the dialog also asks for salary data, and that reply refills
 * the salary lines alone.
 */
#include "GuiInterfaces/guides/DlgQuitCommon.h"

#include <cstdint>
#include <limits>
#include <set>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/guides/QuitReminderHooks.h"
#include "GuiInterfaces/screens/DlgSystem.h"
#include "datalayer/CActivityDAO.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGuideManage.h"
#include "datalayer/CLaborageSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/CSystemInfoSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/GuideTemplate.h"
#include "datalayer/InstanceTemplate.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "game/common/ListRowComparators.h"
#include "game/common/LocalPlayer.h"
#include "game/common/utlCurrency.h"
#include "game/guides/GuidePageScroll.h"
#include "game/guides/GuideRules.h"
#include "game/hints/HintText.h"
#include "game/hints/TooltipEntryPoints.h"
#include "game/npc/QuitAwardText.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTextBuilder.h"
#include "game/richtext/RichTooltip.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDurationText.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/HUDStringTable.h"
#include "shell/DataLayer.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgQuitCommon* g_pDlgQuitCommon = nullptr;

namespace {

// Two amounts of the server's; a sum beyond 64 bits stops at the limit.
std::int64_t SumOfMoney(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum can overflow only when both amounts have the same sign, so the sign of a alone tells
    // which limit was passed.
    return a < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

constexpr const char* kDlgQuitCommonLogFile = "DlgQuitCommon.cpp";
// Constructor and destructor both walk this list, so an id added here is subscribed and
// unsubscribed together.
constexpr std::uint32_t kDlgQuitCommonMessages[] = {quitreminder::kMsgQuitDialogResponse, DlgQuitCommon::kMsgSalaryResponse};
constexpr std::int32_t kActivityKind = 1;
constexpr std::int32_t kInstanceKind = 2;
constexpr std::int32_t kSurpriseKind = 4;
constexpr std::uint32_t kNoSurpriseDay = 2147483647u;
constexpr std::uint32_t kCellFormat = 136;
constexpr std::uint32_t kPlainColour = 0xFFFFFFFFu;
constexpr int kPlainFont = 10000;
constexpr int kScrollStep = 5;
constexpr int kKeyEscape = 27;
constexpr int kTrumpTimeAttribute = 128;
constexpr std::int32_t kSalaryDayLevel = 20;
constexpr std::int32_t kSalaryWeekLevel = 30;
constexpr std::int32_t kDayPointsFull = 2000;
constexpr std::uint32_t kWeekPointsNeeded = 3000;
const wchar_t kRemarkColon[] = L"\uFF1A"; // full-width colon

std::wstring MoneyText(std::int64_t amount) {
    CHUDString text;
    return FormatMoney(text, amount, false, kCurrencyGoldTicket);
}

// A null window measures 0 here and in the two helpers below, so the sums built from them need no
// check of their own.
int Bottom(const CHUDWindow* w) {
    return w ? w->GetRect().pos.y + w->GetRect().size.height : 0;
}
int Top(const CHUDWindow* w) {
    return w ? w->GetRect().pos.y : 0;
}
int Height(const CHUDWindow* w) {
    return w ? w->GetRect().size.height : 0;
}

} // namespace

// Messages can arrive from here on, before OnInitDialog has bound a control; Refresh and
// FillSalaryLines therefore test for a bound control first.
DlgQuitCommon::DlgQuitCommon() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgQuitCommon = this;
    for (std::uint32_t id : kDlgQuitCommonMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgQuitCommon::OnMessage));
}

DlgQuitCommon::~DlgQuitCommon() {
    for (std::uint32_t id : kDlgQuitCommonMessages) DataLayer_Instance().Unsubscribe(id, this);
    // Cleared only while it still points here, so a dialog created later keeps its own entry.
    if (g_pDlgQuitCommon == this) g_pDlgQuitCommon = nullptr;
}

int DlgQuitCommon::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pFrmOnlineSurprise, "DlgQuit_Common_Frm1", kDlgQuitCommonLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pFrmDailyWonder, "DlgQuit_Common_Frm2", kDlgQuitCommonLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pLblDailyWonder, "DlgQuit_Common_LblAc", kDlgQuitCommonLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pLblOnlineSurprise, "DlgQuit_Common_LblSur", kDlgQuitCommonLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pLblCommend, "DlgQuit_Common_LblS", kDlgQuitCommonLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pLblToday, "DlgQuit_Common_LblT", kDlgQuitCommonLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDWindow, m_ui.m_pLblMore, "DlgQuit_Common_LblM", kDlgQuitCommonLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDListView, m_ui.m_pLstvCommend, "DlgQuit_Common_LstvS", kDlgQuitCommonLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDListView, m_ui.m_pLstvToday, "DlgQuit_Common_Lstv", kDlgQuitCommonLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDListView, m_ui.m_pLstvMore, "DlgQuit_Common_LstvM", kDlgQuitCommonLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnContinue, "DlgQuit_Common_Btn", kDlgQuitCommonLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnResume, "DlgQuit_Common_Btn1", kDlgQuitCommonLogFile);
    ZOR_BIND_DIALOG_CONTROL(RichDocument, m_ui.m_pRblTrump, "DlgQuit_Common_RblTrump", kDlgQuitCommonLogFile);
    ZOR_BIND_DIALOG_CONTROL(RichDocument, m_ui.m_pRblSurprise, "DlgQuit_Common_RblSurprise", kDlgQuitCommonLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblCommend1, "DlgQuit_Common_Lbl", kDlgQuitCommonLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblCommend2, "DlgQuit_Common_Lbl1", kDlgQuitCommonLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.m_pLblCommend3, "DlgQuit_Common_Lbl2", kDlgQuitCommonLogFile);
    m_ui.m_pBtnContinue->BindNativeEvent(this, HUDEvent::Click, &DlgQuitCommon::OnContinue);
    m_ui.m_pBtnResume->BindNativeEvent(this, HUDEvent::Click, &DlgQuitCommon::OnResume);
    for (CHUDListView* list : {m_ui.m_pLstvCommend, m_ui.m_pLstvToday, m_ui.m_pLstvMore}) {
        RegisterListRowComparators(*list, SortedList::QuitReminder);
        list->ShowHeader(false);
    }

    trumpBar_ = AttachGuideScrollBar(this, m_ui.m_pRblTrump);
    surpriseBar_ = AttachGuideScrollBar(this, m_ui.m_pRblSurprise);
    // Listed from top to bottom: Layout stacks the visible ones in exactly this order, and the
    // surprise text must stay the last entry of the upper block because Layout jumps to the lower
    // block after it.
    sections_ = {m_ui.m_pLblOnlineSurprise, m_ui.m_pRblSurprise, m_ui.m_pLblDailyWonder,
                 m_ui.m_pLblCommend,        m_ui.m_pLstvCommend, m_ui.m_pLblToday,
                 m_ui.m_pLstvToday,         m_ui.m_pLblMore,     m_ui.m_pLstvMore};
    for (CHUDWindow* w : sections_)
        if (w->GetID() != -1) initialRects_[w->GetID()] = w->GetRect();
    // Measured now, while the controls still have their initial places. Layout moves and resizes
    // them later, so the same sums taken afterwards would give different heights.
    activityHeight_ = Bottom(m_ui.m_pLstvMore) - Top(m_ui.m_pLblDailyWonder);
    allHeight_ = Bottom(m_ui.m_pLstvMore) - Top(m_ui.m_pLblOnlineSurprise);
    titlesHeight_ = Height(m_ui.m_pLblDailyWonder) + Height(m_ui.m_pLblCommend) + Height(m_ui.m_pLblToday) +
                    Height(m_ui.m_pLblMore);
    surpriseTitlePos_ = m_ui.m_pLblOnlineSurprise->GetPos();
    activityTitlePos_ = m_ui.m_pLblDailyWonder->GetPos();
    surpriseFrameRect_ = m_ui.m_pFrmOnlineSurprise->GetRect();
    activityFrameRect_ = m_ui.m_pFrmDailyWonder->GetRect();
    Show(0);
    return 1;
}

void DlgQuitCommon::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == kKeyEscape) {
        Close();
        // Marks the key as taken; together with the return it keeps the base class from handling
        // Escape a second time.
        msg.handledBy = this;
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}

void DlgQuitCommon::OnMouseWheel(CHUDMouseMsg& msg) {
    CHUDDialog::OnMouseWheel(msg);
    // The trump text gets the wheel first, and the surprise text is tried only if the trump text
    // did not take it.
    if (WheelGuideLabel(trumpBar_, m_ui.m_pRblTrump, msg)) return;
    WheelGuideLabel(surpriseBar_, m_ui.m_pRblSurprise, msg);
}

void DlgQuitCommon::OnShow() {
    CHUDDialog::OnShow();
    quitreminder::OnShown();
    // The salary lines first show the figures already held; the reply to this request makes
    // OnMessage fill them again. If no message can be created, the old figures simply stay.
    MessageWriterHolder message = NewGameMessage(6, kMsgSalaryRequest);
    if (!message) return;
    message->PutBits(0, 1);
    SendToServer(message, 0);
}

void DlgQuitCommon::OnHide() {
    CHUDDialog::OnHide();
    quitreminder::OnHidden();
}

void DlgQuitCommon::OnContinue(CHUDEventArgs*) {
    Continue();
}

// The leave choice is a member set when the quit reply came, so it is still there after Close.
// Without a system dialog this only closes.
void DlgQuitCommon::Continue() {
    Close();
    if (g_pDlgSystem) g_pDlgSystem->RequestLeave(quitToDesktop_);
}

void DlgQuitCommon::OnResume(CHUDEventArgs*) {
    Close();
}

// Both bounds are inclusive, and the window narrows from 20 levels to 10 once level 20 is reached:
// level 19 gives 20 to 39, level 20 gives 21 to 30.
void DlgQuitCommon::UpcomingLevels(std::int32_t level, std::int32_t& first, std::int32_t& last) {
    first = level + 1;
    last = level > 19 ? level + 10 : level + 20;
}

std::wstring DlgQuitCommon::TrumpTimeText(std::uint32_t seconds) {
    if (seconds == 0) return L"0" + GetHUDString("IDS_TIME_HOUR");
    return FormatDurationLargest(seconds, 10);
}

void DlgQuitCommon::AddRow(CHUDListView* list, const ActivityTemplate& t, const std::wstring& text,
                           std::int32_t tipId, std::int32_t tipKind, std::int32_t used, std::int32_t allowed,
                           std::int32_t rowValue) {
    // Read before the first insert so that picture and label share one row; asking again after the
    // picture is in could already give the next index.
    const int row = list->GetRowCount();
    CHUDPicture* picture = CHUDListView::AddCellPicture(list, t.iconStyle);
    CHUDLabel* label = CHUDListView::AddCellLabel(list, 1, text, kCellFormat);
    if (RichTooltip* tip = ShowActivityHint(tipId, tipKind, used, allowed)) {
        // Our own reference keeps the tip alive across both SetTipsText calls and is given back
        // right after them. Without a tip the row is still added.
        tip->AddRef();
        picture->SetTipsText(tip, 1);
        label->SetTipsText(tip, 1);
        tip->Release();
    }
    // The picture cell keeps the template's address, so the template passed in must outlive the
    // row; never pass a temporary.
    list->InsertRow(row, 0, picture, reinterpret_cast<std::intptr_t>(&t), rowValue);
    list->InsertRow(row, 1, label, 0, rowValue);
}

// Returns false, adding nothing, when the template needs a higher level than level_; the result
// lets Refresh note a name only if its row really exists. Templates outside the recommended group
// go to the list for today.
bool DlgQuitCommon::AddActivityRow(const ActivityTemplate& t, const std::string& name, const std::string& remark,
                                   std::int32_t tipId, std::int32_t tipKind, std::int32_t used,
                                   std::int32_t allowed, std::int32_t rowValue) {
    if (t.minLevel > level_) return false;
    CHUDListView* list = t.listGroup == kRecommendedGroup ? m_ui.m_pLstvCommend : m_ui.m_pLstvToday;
    std::wstring text = hints::Wide(name);
    if (!remark.empty()) text += kRemarkColon + hints::Wide(remark);
    AddRow(list, t, text, tipId, tipKind, used, allowed, rowValue);
    return true;
}

// Rebuilds the whole content from the current data. Without a player or templates the lists stay
// empty and Layout hides them.
void DlgQuitCommon::Refresh() {
    if (!m_ui.m_pLstvCommend) return;
    m_ui.m_pRblTrump->Clear();
    m_ui.m_pRblSurprise->Clear();
    for (CHUDListView* list : {m_ui.m_pLstvCommend, m_ui.m_pLstvToday, m_ui.m_pLstvMore}) list->DeleteAllRows(true);
    surpriseShown_ = false;

    const PlayerRecord* player = LocalPlayer();
    if (player && g_pDataTemplate) {
        // Must be set before the first row, since AddActivityRow compares against it.
        level_ = player->Level();
        std::set<std::string> names;
        if (g_pActivityDao) {
            // Milliseconds to seconds. With no time source now is 0, which makes the end test
            // below pass for each activity.
            const std::int64_t now = g_pSystemInfoSpec ? g_pSystemInfoSpec->GetServerTime() / 1000 : 0;
            for (const ActivityRecord& e : g_pActivityDao->GetActivityList()) {
                // A total of -1 means no limit; otherwise 2 of 3 done still counts and 3 of 3 does
                // not.
                const bool usesLeft = e.totalCount == -1 || e.doneCount < e.totalCount;
                // Only the end is tested, and it is inclusive: start 1000 with duration 600 is
                // open through 1600. Widening the start to 64 bits first keeps the sum from
                // wrapping.
                const bool open = now <= static_cast<std::int64_t>(static_cast<std::uint32_t>(e.startTime)) +
                                             static_cast<std::uint32_t>(e.duration);
                if (!usesLeft || !open) continue;
                const ActivityTemplate* t = g_pDataTemplate->GetActivityTemplate(e.activityId, kActivityKind);
                // Entries that share a name give one row, the first that passes. An entry turned
                // down for its level leaves the name free for a later one.
                if (!t || names.count(t->name)) continue;
                if (AddActivityRow(*t, t->name, e.Remark(), e.activityId, kActivityKind, e.doneCount, e.totalCount,
                                   e.id))
                    names.insert(t->name);
            }
            for (const DailyEntry& e : g_pActivityDao->GetDailyList()) {
                // Compared as unsigned, so a total of -1 becomes 4294967295 and acts as no limit,
                // while a total of 0 drops the entry.
                if (static_cast<std::uint32_t>(e.doneCount) >= static_cast<std::uint32_t>(e.totalCount)) continue;
                const InstanceTemplate* instance = g_pDataTemplate->GetInstanceTemplate(e.instanceId);
                const ActivityTemplate* t = g_pDataTemplate->GetActivityTemplate(e.instanceId, kInstanceKind);
                // Both records are needed: the instance supplies name and description, the
                // template the icon, level and list group.
                if (!instance || !t) continue;
                AddActivityRow(*t, instance->name, instance->description, e.instanceId, kInstanceKind,
                               e.doneCount, e.totalCount, e.instanceId);
            }
        }
        std::int32_t first = 0, last = 0;
        UpcomingLevels(level_, first, last);
        std::set<std::string> upcoming;
        for (const ActivityTemplate& t : g_pDataTemplate->GetActivityTemplateList()) {
            // A name is noted only once a template in range has used it, so the first match in
            // list order makes the row. At level 25 this takes minimum levels 26 to 35.
            if (upcoming.count(t.name) || t.minLevel < first || t.minLevel > last) continue;
            upcoming.insert(t.name);
            const std::wstring text =
                hints::Wide(t.name) + hints::FormatKeyW("IDS_DLGCOMMONQUIT_NEED_LEVEL_FMT", t.minLevel);
            AddRow(m_ui.m_pLstvMore, t, text, t.id, t.kind, 0, 0, t.id);
        }
        FillTrumpText(*player);
        FillSurpriseText(*player);
    }
    // Outside the player block on purpose of its clearing step: old amounts vanish even when no
    // player is there.
    FillSalaryLines();
    // Needs the final row counts and surpriseShown_, so it follows the filling steps above.
    Layout();
    for (CHUDListView* list : {m_ui.m_pLstvCommend, m_ui.m_pLstvToday, m_ui.m_pLstvMore}) list->SortByColumn(0);
    ResetGuideScrollBar(trumpBar_, m_ui.m_pRblTrump, kScrollStep);
    ResetGuideScrollBar(surpriseBar_, m_ui.m_pRblSurprise, kScrollStep);
}

void DlgQuitCommon::FillTrumpText(const PlayerRecord& player) {
    const std::wstring time = TrumpTimeText(player.AttrU(kTrumpTimeAttribute));
    RichTextBuilder builder;
    builder.AddTextW(hints::FormatKeyW("IDS_DLG_SYSTEM_TIP_TRUMP", time), kPlainColour, kPlainFont);
    std::string document;
    builder.TakeDocument(document);
    m_ui.m_pRblTrump->AppendMarkup(document);
}

// Relies on Refresh having checked g_pDataTemplate and reset surpriseShown_, so an early return
// here leaves the surprise block hidden.
void DlgQuitCommon::FillSurpriseText(const PlayerRecord&) {
    if (!g_pGuideManage) return;
    const auto day = static_cast<std::uint32_t>(g_pGuideManage->GetSurpriseDay());
    // As unsigned, a negative day also lies above this bound, so one test covers both cases and
    // day + 1 cannot wrap.
    if (day >= kNoSurpriseDay) return;
    std::string markup;
    // The manager's day counts from 0 and the templates' from 1: day 2 picks guides with
    // surpriseDay 3. Matching guides collect in one string, which is wrapped once at the end.
    for (const GuideTemplate& guide : g_pDataTemplate->GetGuideTemplateList())
        if (guide.kind == kSurpriseKind && static_cast<std::uint32_t>(guide.surpriseDay) == day + 1 &&
            IsGuideForLocalRace(&guide))
            BuildCommonQuitAwardText(&guide, markup);
    surpriseShown_ = !markup.empty();
    m_ui.m_pRblSurprise->AppendMarkup(RichMarkup_Open(1) + markup + RichMarkup_Close(1));
}

// Runs from Refresh and again on the salary reply. The captions are emptied before the checks, so
// a return further down leaves no outdated amount on screen.
void DlgQuitCommon::FillSalaryLines() {
    if (!m_ui.m_pLblCommend1) return;
    for (CHUDLabel* label : {m_ui.m_pLblCommend1, m_ui.m_pLblCommend2, m_ui.m_pLblCommend3})
        label->SetCaption(CHUDString());
    if (!g_pLaborageSpec) return;
    const CLaborageSpec& salary = *g_pLaborageSpec;
    // Either switch at zero suppresses both the daily and the weekly line.
    if (salary.GetDailySwitch() == 0.0f || salary.GetWeeklySwitch() == 0.0f) return;
    const PlayerRecord* player = LocalPlayer();
    if (!player) return;
    const std::int32_t level = player->Level();
    // Signed 64-bit, so more than 2000 points gives a negative rest, which the test below drops
    // just like 0.
    const std::int64_t left = kDayPointsFull - static_cast<std::int64_t>(salary.GetTodayPoints());
    if (level >= kSalaryDayLevel && left > 0) {
        // Full hundreds still missing, plus one: 1250 points leave 750, so n is 8. An exact
        // multiple gets the extra one too: 800 left gives 9.
        const int n = static_cast<int>(left / 100 + 1);
        const std::int64_t amount =
            SumOfMoney(salary.GetDailySalary(player, n), salary.GetNextRankDailySalary(player, n));
        m_ui.m_pLblCommend1->SetCaption(
            hints::FormatKeyW("IDS_DLGQUITCOMMON_DAY_KEEP", static_cast<std::int32_t>(left), MoneyText(amount)));
    }
    if (level >= kSalaryWeekLevel && salary.GetThisWeekPoints() >= kWeekPointsNeeded &&
        salary.GetWeeklyClaimable() != 0) {
        const std::int64_t amount = SumOfMoney(salary.GetWeeklySalaryPart1(), salary.GetWeeklySalaryPart2());
        m_ui.m_pLblCommend3->SetCaption(GetHUDString("IDS_DLGQUITCOMMOM_WEEK_MONEY") + MoneyText(amount));
    }
}

void DlgQuitCommon::Layout() {
    const int b = m_ui.m_pLstvCommend->GetRowCount();
    const int c = m_ui.m_pLstvToday->GetRowCount();
    const int d = m_ui.m_pLstvMore->GetRowCount();
    const bool surprise = surpriseShown_;
    // Visibility is settled first because the stacking loop below skips hidden sections.
    m_ui.m_pFrmOnlineSurprise->Show(surprise);
    m_ui.m_pLblOnlineSurprise->Show(surprise);
    m_ui.m_pRblSurprise->Show(surprise);
    m_ui.m_pLblDailyWonder->Show(b + c + d > 0);
    m_ui.m_pFrmDailyWonder->Show(b + c + d > 0);
    m_ui.m_pLblCommend->Show(b > 0);
    m_ui.m_pLstvCommend->Show(b > 0);
    m_ui.m_pLblToday->Show(c > 0);
    m_ui.m_pLstvToday->Show(c > 0);
    m_ui.m_pLblMore->Show(d > 0);
    m_ui.m_pLstvMore->Show(d > 0);

    // With no list shown the lists keep their height: nothing to share out.
    const int shownLists = (b > 0) + (c > 0) + (d > 0);
    // Without the surprise block its area is shared out as well, hence the larger height.
    const int space = (surprise ? activityHeight_ : allHeight_) - titlesHeight_;
    // A hidden list also frees its title, taken to be as high as the first list's. With titles of
    // 20, activityHeight_ 380 and titlesHeight_ 80, space is 300; two shown lists get (20 + 300) /
    // 2 = 160 each, and 20 + 2 * 20 + 2 * 160 fills the 380 again.
    const int listHeight =
        shownLists > 0 ? ((3 - shownLists) * Height(m_ui.m_pLblCommend) + space) / shownLists : 0;

    HUD_POSITION point = surpriseTitlePos_;
    for (CHUDWindow* w : sections_) {
        if (!w->IsVisible()) continue;
        if (auto* list = dynamic_cast<CHUDListView*>(w)) {
            list->SetSize(HUD_SIZE(list->GetRect().size.width, listHeight));
            list->SyncScrollBars();
        }
        w->SetPos(point);
        point.y += Height(w);
        // Reached only when the surprise text is visible. Otherwise the point stays at the
        // surprise title's place and the activity sections move up into the free area.
        if (w == m_ui.m_pRblSurprise) point = activityTitlePos_;
    }

    // Put back explicitly, since an earlier run without a surprise may have moved and stretched
    // the frame.
    if (surprise) {
        m_ui.m_pFrmDailyWonder->SetPos(activityFrameRect_.pos);
        m_ui.m_pFrmDailyWonder->SetSize(activityFrameRect_.size);
    } else {
        // The frame starts higher and grows by the same distance, so its bottom edge stays put:
        // from y 200 and height 300 up to y 40 gives height 460, with the bottom at 500 both
        // times.
        m_ui.m_pFrmDailyWonder->SetPos(surpriseFrameRect_.pos);
        m_ui.m_pFrmDailyWonder->SetSize(HUD_SIZE(
            activityFrameRect_.size.width,
            activityFrameRect_.size.height + (activityFrameRect_.pos.y - surpriseFrameRect_.pos.y)));
    }
}

int DlgQuitCommon::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId == kMsgSalaryResponse) {
        // Nothing is read from the message here; the amounts come from g_pLaborageSpec.
        FillSalaryLines();
        return 1;
    }
    if (messageId != quitreminder::kMsgQuitDialogResponse || !reader) return 1;
    const std::uint32_t kind = reader->TakeBits(8);
    const bool reminder = kind == 1 || kind == 2;
    // The flag bit is read only for kinds 1 and 2, and before the check for a cut message, which
    // has to see the reads already done.
    const std::uint32_t flag = reminder ? reader->TakeBits(1) : 0;
    if (RefuseCutMessage(*reader, messageId, "DlgQuitCommon")) {
        // A reminder without its choice opens none: the leave question ends here, unanswered.
        if (reminder && g_pGuideManage) g_pGuideManage->TakeQuitAnswer();
        return 1;
    }
    if (!reminder || !quitreminder::TakeAnswer("DlgQuitCommon")) return 1;
    // Stored before opening, because Continue reads it; Refresh likewise runs first so that the
    // dialog opens with current content.
    quitToDesktop_ = flag != 0;
    Refresh();
    quitreminder::Open(this);
    return 1;
}
