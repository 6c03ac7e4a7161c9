/*
 * Shows the weekly and daily salary and sends the player's claims. An info response from the
 * server, with both salary switches on, leads to Refresh, which sets the buttons and rebuilds both
 * explanations from CLaborageSpec and the local player's record, and then to Show. A click on a
 * claim button checks that salary's switch and goes to Claim, which may ask for consent before it
 * sends the kind to the server. The texts are built from the inside out: a line from the string
 * table becomes an element, then a paragraph, then a document. Login hides the dialog.
 */
#include "GuiInterfaces/trade/DlgLaborage.h"

#include <limits>

#include "GuiInterfaces/common/DialogControl.h"
#include "GuiInterfaces/guides/DlgGrowAssist.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CLaborageSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/PlayerRecord.h"
#include "engine/LTMessage.h"
#include "game/common/LocalPlayer.h"
#include "game/common/utlCurrency.h"
#include "game/hints/HintText.h"
#include "game/hints/RewardHints.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"
#include "game/richtext/RichTooltip.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDAskConsent.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Format.h"
#include "shell/DataLayer.h"
#include "shell/GameMessageIds.h"
#include "shell/PromptService.h"
#include "shell/RefuseCutMessage.h"
#include "shell/ShellMessages.h"

DlgLaborage* g_pDlgLaborage = nullptr;

namespace {

constexpr std::uint32_t kDlgLaborageMessages[] = {kMsgPlayerLogin, DlgLaborage::kMsgInfoResponse};
constexpr const char* kDlgLaborageLogFile = "DlgLaborage";
constexpr int kKeyEscape = 27;

// Style numbers, not colours: Element has CHUDRes turn them into the colour written to the markup.
constexpr int kColorPlain = 10109;
constexpr int kColorMet = 10110;
constexpr int kColorValue = 10111;
constexpr int kColorNotMet = 10112;
constexpr int kFontText = 1029;
constexpr int kFontWarning = 1034;
constexpr std::size_t kLineBytes = 511; // a 512-byte line with its terminator

// The weekly limits and kDailyLevel decide both the buttons and the texts. kDailyPointsMet,
// kPoolFull and kActivityFull affect the daily text alone, so a full pool does not disable the
// daily button.
constexpr std::int32_t kWeeklyLevel = 30;
constexpr std::uint32_t kWeeklyPoints = 3000;
constexpr std::int32_t kDailyLevel = 20;
constexpr std::uint32_t kDailyPointsMet = 100;
constexpr std::uint32_t kPoolFull = 10000000;
constexpr std::uint32_t kActivityFull = 2000;

struct PlayerFacts {
    std::int32_t level = 0;
    std::int32_t noble = 0;
};

// Without a player both values stay 0, which is below both level limits and falls into the lowest
// noble tier, so the callers need no null check of their own.
PlayerFacts Facts(const PlayerRecord* player) {
    PlayerFacts f;
    if (player) {
        f.level = player->Level();
        f.noble = player->Attr(PlayerRecord::kNobleLevel);
    }
    return f;
}

// Cut at a character boundary within the line's bytes.
std::string Bounded(std::string text) {
    if (text.size() <= kLineBytes) return text;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to the byte
    // that starts one. If a three-byte character fills bytes 510 to 512, the end moves from 511 to
    // 510 and the whole character is dropped.
    std::size_t end = kLineBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text;
}

// The key's text in UTF-8 used as the format of the arguments.
template <typename... Args>
std::string KeyLine(const char* key, const Args&... args) {
    // The string table's text is itself the format, so its placeholders must agree with the
    // arguments in number, order and type. The limit applies after formatting, to the finished
    // line.
    return Bounded(platform::FormatNarrow(hints::KeyTextA(key), args...));
}

std::string MoneyText(std::int64_t amount) {
    CHUDString text;
    return hints::Utf8(FormatMoney(text, amount, false, kCurrencyGoldTicket));
}

// The week's salary, its two parts as the server sent them; a sum beyond 64 bits stops at the limit.
std::int64_t WeeklySalary(const CLaborageSpec& spec) {
    std::int64_t sum = 0;
    // The builtin returns true on overflow. A sum can overflow only when both parts have the same
    // sign, so the sign of part 1 alone tells which limit was passed.
    if (!__builtin_add_overflow(spec.GetWeeklySalaryPart2(), spec.GetWeeklySalaryPart1(), &sum)) return sum;
    return spec.GetWeeklySalaryPart1() < 0 ? std::numeric_limits<std::int64_t>::min()
                                            : std::numeric_limits<std::int64_t>::max();
}

// The tiers are open at both ends: 0 and negative values use the first name, 3 and above the
// third.
const char* NobleNameKey(std::int32_t noble) {
    if (noble <= 1) return "IDS_DLGLABORAGE_NOBLE1";
    if (noble == 2) return "IDS_DLGLABORAGE_NOBLE2";
    return "IDS_DLGLABORAGE_NOBLE3";
}

// One String element of the text in the colour of the style.
std::string Element(const std::string& utf8, int colorStyle, int font = kFontText) {
    std::wstring text = hints::Wide(utf8);
    // Escaped before it goes into the markup, so that characters such as < or & in a text are
    // shown and not read as tags. The escaping works on wide text, hence the conversion there and
    // back.
    XmlEscape(text);
    std::string out;
    RichMarkup_String(out, 0, hints::Utf8(text), CHUDRes_Instance().GetColor(colorStyle), font);
    return out;
}

// Level 2 markup goes inside the level 1 markup that Document adds; the open and close calls must
// use the same level.
std::string Paragraph(const std::string& elements) {
    return RichMarkup_Open(2) + elements + RichMarkup_Close(2);
}

std::string Document(const std::string& paragraphs) {
    return RichMarkup_Open(1) + paragraphs + RichMarkup_Close(1);
}

void Replace(RichDocument* label, const std::string& markup) {
    if (!label) return;
    // AppendMarkup adds to what is there, so without the clear each refresh would put another copy
    // of the text below the old one.
    label->Clear();
    label->AppendMarkup(markup);
}

} // namespace

DlgLaborage::DlgLaborage() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgLaborage = this;
    for (std::uint32_t id : kDlgLaborageMessages)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgLaborage::OnMessage));
}

DlgLaborage::~DlgLaborage() {
    for (std::uint32_t id : kDlgLaborageMessages) DataLayer_Instance().Unsubscribe(id, this);
    // A newer instance may already have taken over the global pointer; it must not be cleared
    // then.
    if (g_pDlgLaborage == this) g_pDlgLaborage = nullptr;
}

int DlgLaborage::OnInitDialog() {
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.pBtnWeekLaborage, "DlgSalary_BtnWeek", kDlgLaborageLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.pBtnDayLaborage, "DlgSalary_BtnDaily", kDlgLaborageLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.pWeekTitleLabel, "DlgSalary_LblWeekTitle", kDlgLaborageLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDLabel, m_ui.pDayTitleLabel, "DlgSalary_LblDailyTitle", kDlgLaborageLogFile);
    ZOR_BIND_DIALOG_CONTROL(RichDocument, m_ui.pWeekLaborageRL, "DlgSalary_RblWeek", kDlgLaborageLogFile);
    ZOR_BIND_DIALOG_CONTROL(RichDocument, m_ui.pDayLaborageRL, "DlgSalary_RblDaily", kDlgLaborageLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.pBtnGrowAssist, "DlgSalary_BtnGuide", kDlgLaborageLogFile);
    ZOR_BIND_DIALOG_CONTROL(CHUDButton, m_ui.m_pBtnClose, "DlgSalary_BtnClose", kDlgLaborageLogFile);
    // The four buttons get their handlers here. Both claim captions set below are only starting
    // values, which Refresh sets again.
    m_ui.pBtnWeekLaborage->BindNativeEvent(this, HUDEvent::Click, &DlgLaborage::OnWeekClick);
    m_ui.pBtnDayLaborage->BindNativeEvent(this, HUDEvent::Click, &DlgLaborage::OnDayClick);
    m_ui.pBtnGrowAssist->BindNativeEvent(this, HUDEvent::Click, &DlgLaborage::OnGuideClick);
    m_ui.m_pBtnClose->BindNativeEvent(this, HUDEvent::Click, &DlgLaborage::OnCloseClick);
    m_ui.pBtnWeekLaborage->SetCaption(GetHUDString("IDS_DLGLABORAGE_BTN"));
    m_ui.pBtnDayLaborage->SetCaption(GetHUDString("IDS_DLGLABORAGE_BTN"));
    m_ui.pWeekTitleLabel->SetCaption(GetHUDString("IDS_DLGLABORAGE_WEEK"));
    m_ui.pDayTitleLabel->SetCaption(GetHUDString("IDS_DLGLABORAGE_DAY"));
    return 1;
}

void DlgLaborage::OnKeyDown(CHUDKeyMsg& msg) {
    if (msg.virtualKey == kKeyEscape) {
        Close();
        msg.handledBy = this;
        return;
    }
    CHUDDialog::OnKeyDown(msg);
}

void DlgLaborage::OnCloseClick(CHUDEventArgs*) {
    Show(0);
}

void DlgLaborage::OnWeekClick(CHUDEventArgs*) {
    // A missing spec counts as switched off. The switch is tested again at the click because it
    // may have changed since the dialog was shown.
    if (!g_pLaborageSpec || g_pLaborageSpec->GetWeeklySwitch() == 0.0f) {
        PromptService_Instance().ShowErrorMessage(kErrorSwitchedOff);
        return;
    }
    Claim(CLaborageSpec::kWeekly);
}

void DlgLaborage::OnDayClick(CHUDEventArgs*) {
    if (!g_pLaborageSpec || g_pLaborageSpec->GetDailySwitch() == 0.0f) {
        PromptService_Instance().ShowErrorMessage(kErrorSwitchedOff);
        return;
    }
    Claim(CLaborageSpec::kDaily);
}

void DlgLaborage::OnGuideClick(CHUDEventArgs*) {
    if (!g_pDlgGrowAssist) return;
    g_pDlgGrowAssist->Show(1);
    // The guide is already open at this point; without a template or a link it just stays on
    // whatever page it shows.
    const GrowAssistLink* link = g_pDataTemplate ? g_pDataTemplate->GetGrowAssistLink(kGrowAssistLink) : nullptr;
    if (link) g_pDlgGrowAssist->ShowLink(link->theme, link->entryId);
}

void DlgLaborage::Claim(int kind) {
    // Only an explicit Yes goes on: No, a box that could not be shown or a run ended from outside refuse.
    if (g_pLaborageSpec && g_pLaborageSpec->IsClaimConfirmNeeded(kind)) {
        // Guards against the dialog being destroyed while the box runs: confirmBox_ may be reset
        // only if the token is still alive.
        const std::weak_ptr<const char> alive = GetLifeToken();
        const bool agreed = HUDAskConsent(GetHUDString("IDS_DLGLABORAGE_FULL"), CHUDString(),
                                          CHUDMessageBox::kYes | CHUDMessageBox::kNo, {&confirmBox_, alive});
        if (alive.expired()) return;
        confirmBox_ = nullptr;
        if (!agreed) return;
    }
    // Fetched after the box has closed, so the test below sees the player's state at the time of
    // the answer and not at the click.
    const PlayerRecord* player = LocalPlayer();
    if (!player) return;
    if (player->Attr(PlayerRecord::kLifeState) == PlayerRecord::kLifeDead) {
        PromptService_Instance().ShowErrorMessage(kErrorDead);
        return;
    }
    MessageWriterHolder message = NewGameMessage(6, kMsgClaimRequest);
    if (!message) return;
    // The kind is the whole body, in 32 bits. Nothing in the dialog changes here; new figures
    // appear with the next Refresh.
    message->PutBits(static_cast<std::uint32_t>(kind), 32);
    SendToServer(message, 0);
}

int DlgLaborage::OnMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId == kMsgPlayerLogin && RefuseCutIntake(messageId, "DlgLaborage")) return 1;
    switch (messageId) {
        case kMsgPlayerLogin:
            Show(0);
            return 1;
        case kMsgInfoResponse: {
            if (!reader) return 1;
            // A single bit says whether to go on. A zero bit or a message too short to hold it
            // leaves the dialog as it is, shown or hidden.
            const std::uint32_t open = reader->TakeBits(1);
            if (reader->Overrun() || !open) return 1;
            // Both switches must be on for the dialog to open; with either one off, an open dialog
            // is closed. Refresh runs before Show so that the dialog does not appear with old
            // figures.
            if (g_pLaborageSpec && g_pLaborageSpec->GetDailySwitch() != 0.0f &&
                g_pLaborageSpec->GetWeeklySwitch() != 0.0f) {
                Refresh();
                Show(1);
            } else if (IsVisible()) {
                Show(0);
            }
            return 1;
        }
        default:
            return 0;
    }
}

// Builds the conditions, the points and the noble tiers, then one status line. The status names
// the first obstacle in the order level, last week's points, nothing claimable. At level 35 with
// 3200 points last week and nothing claimable, it is the FILL_NEXT text with the weekly amount.
std::string DlgLaborage::WeeklyExplanation(const CLaborageSpec& spec, const PlayerRecord* player) {
    const PlayerFacts p = Facts(player);
    const std::uint32_t lastWeek = spec.GetLastWeekPoints();
    std::string body;
    body += Paragraph(Element(KeyLine("IDS_DLGLABORAGE_WEEK_CONDITION_1"), kColorPlain));
    body += Paragraph(Element(KeyLine("IDS_DLGLABORAGE_WEEK_CONDITION_2"), kColorPlain));
    // The limit itself counts as met: 2999 points give the not-met colour, 3000 the met one.
    body += Paragraph(Element(KeyLine("IDS_DLGLABORAGE_WEEK_FRONT", lastWeek),
                              lastWeek < kWeeklyPoints ? kColorNotMet : kColorMet));
    body += Paragraph(Element(KeyLine("IDS_DLGLABORAGE_WEEK_CURRENT", spec.GetThisWeekPoints()), kColorValue));
    // Exactly one of these three lines gets the value colour, by the same tier limits as in
    // NobleNameKey.
    body += Paragraph(Element(KeyLine("IDS_DLGLABORAGE_NOBLE1"), p.noble <= 1 ? kColorValue : kColorPlain));
    body += Paragraph(Element(KeyLine("IDS_DLGLABORAGE_NOBLE2"), p.noble == 2 ? kColorValue : kColorPlain));
    body += Paragraph(Element(KeyLine("IDS_DLGLABORAGE_NOBLE3"), p.noble >= 3 ? kColorValue : kColorPlain));
    const std::string weekly = MoneyText(WeeklySalary(spec));
    std::string status;
    if (p.level < kWeeklyLevel)
        status = Element(KeyLine("IDS_DLGLABORAGE_LEVEL"), kColorNotMet, kFontWarning);
    else if (lastWeek < kWeeklyPoints)
        status = Element(KeyLine("IDS_DLGLABORAGE_LACk"), kColorNotMet, kFontWarning);
    else if (spec.GetWeeklyClaimable() == 0)
        status = Element(KeyLine("IDS_DLGLABORAGE_FILL_NEXT", weekly), kColorValue);
    else
        status = Element(KeyLine("IDS_DLGLABORAGE_FILL", weekly), kColorValue);
    body += Paragraph(status);
    return Document(body);
}

// Follows the weekly pattern with one status and a closing pool line. The status is chosen in the
// order level, full pool, full activity, so a player below level 20 sees the level text even when
// the pool is full.
std::string DlgLaborage::DailyExplanation(const CLaborageSpec& spec, const PlayerRecord* player) {
    const PlayerFacts p = Facts(player);
    const std::uint32_t today = spec.GetTodayPoints();
    std::string body;
    body += Paragraph(Element(KeyLine("IDS_DLGLABORAGE_DAY_CONDITION"), kColorPlain));
    body += Paragraph(Element(KeyLine("IDS_DLGLABORAGE_DAY_GET"), kColorPlain));
    body += Paragraph(
        Element(KeyLine("IDS_DLGLABORAGE_DAY_TIME", today), today >= kDailyPointsMet ? kColorValue : kColorNotMet));
    std::string status;
    if (p.level < kDailyLevel) {
        status = Element(KeyLine("IDS_DLGLABORAGE_DAY_KEEP_LESS20"), kColorNotMet, kFontText);
    } else if (spec.GetDailyPool() >= kPoolFull) {
        status = Element(KeyLine("IDS_DLGLABORAGE_MONEY_FULL"), kColorNotMet, kFontWarning);
    } else if (today >= kActivityFull) {
        status = Element(KeyLine("IDS_DLGLABORAGE_ACTIVITY_FULL"), kColorNotMet, kFontWarning);
    } else {
        status = Element(KeyLine("IDS_DLGLABORAGE_DAY_KEEP_1"), kColorValue);
        // Points still needed to reach the next full hundred, from 1 to 100: with 250 points today
        // it shows 50, and with exactly 200 it shows 100, not 0.
        status += Element(KeyLine("IDS_DLGLABORAGE_DAY_KEEP_2", 100 - today % 100), kColorNotMet);
        const std::string a = MoneyText(spec.GetDailySalary(player, 1));
        const std::string n = hints::KeyTextA(NobleNameKey(p.noble));
        // The two texts take different arguments: a and n here, but a, b and n from noble 2
        // upwards, where the next rank's amount comes second.
        if (p.noble < 2) {
            status += Element(KeyLine("IDS_DLGLABORAGE_DAY_KEEP_GET_1", a, n), kColorValue);
        } else {
            const std::string b = MoneyText(spec.GetNextRankDailySalary(player, 1));
            status += Element(KeyLine("IDS_DLGLABORAGE_DAY_KEEP_GET", a, b, n), kColorValue);
        }
    }
    body += Paragraph(status);
    body += Paragraph(Element(KeyLine("IDS_DLGLABORAGE_DAY_TOTAL", MoneyText(spec.GetDailyPool())), kColorValue));
    return Document(body);
}

void DlgLaborage::Refresh() {
    // The week button is null until OnInitDialog has bound it, so a refresh before that does
    // nothing.
    if (!m_ui.pBtnWeekLaborage || !g_pLaborageSpec) return;
    const CLaborageSpec& spec = *g_pLaborageSpec;
    const PlayerRecord* player = LocalPlayer();
    const PlayerFacts p = Facts(player);
    // The same limits as in WeeklyExplanation, so button and text agree. The FINISH caption is
    // kept for a player who meets them but has nothing to claim; one who does not meet them sees
    // the normal caption on a disabled button.
    if (p.level < kWeeklyLevel || spec.GetLastWeekPoints() < kWeeklyPoints) {
        m_ui.pBtnWeekLaborage->SetCaption(GetHUDString("IDS_DLGLABORAGE_BTN"));
        m_ui.pBtnWeekLaborage->Enable(0);
    } else if (spec.GetWeeklyClaimable() != 0) {
        m_ui.pBtnWeekLaborage->SetCaption(GetHUDString("IDS_DLGLABORAGE_BTN"));
        m_ui.pBtnWeekLaborage->Enable(1);
    } else {
        m_ui.pBtnWeekLaborage->SetCaption(GetHUDString("IDS_DLGLABORAGE_BTN_FINISH"));
        m_ui.pBtnWeekLaborage->Enable(0);
    }
    m_ui.pBtnDayLaborage->SetCaption(GetHUDString("IDS_DLGLABORAGE_BTN"));
    // Today's points play no part: a level 25 player with money in the pool can claim, while an
    // empty pool disables the button at any level.
    m_ui.pBtnDayLaborage->Enable(p.level >= kDailyLevel && spec.GetDailyPool() != 0 ? 1 : 0);
    Replace(m_ui.pWeekLaborageRL, WeeklyExplanation(spec, player));
    Replace(m_ui.pDayLaborageRL, DailyExplanation(spec, player));
    // One tooltip object serves both buttons. When none could be made, the buttons keep the tips
    // they had.
    if (RichTooltip* tip = ShowNobleLabourHint(p.noble)) {
        m_ui.pBtnWeekLaborage->SetTipsText(tip, 1);
        m_ui.pBtnDayLaborage->SetTipsText(tip, 1);
    }
}
