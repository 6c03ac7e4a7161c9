/*
 * Plays and rolls system bulletins on one roller. A bulletin message goes from OnGameMessage to
 * ShowBulletin, which reads its fields, refuses a cut message, plays the sound, expands the money
 * marker through ExpandMoneyMarker and hands the converted text to the roller. OnInitDialog has to
 * find the roller first; without it the sound still plays but no line appears.
 */
#include "GuiInterfaces/screens/DlgMiddlePromptb.h"

#include <cctype>
#include <climits>

#include "GuiInterfaces/common/PromptSound.h"
#include "GuiInterfaces/common/ReplaceLineBreaks.h"
#include "engine/LTMessage.h"
#include "game/common/utlCurrency.h"
#include "hudlib/CHUDColorStyle.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDRoller.h"
#include "services/text/TextConversion.h"
#include "shell/DataLayer.h"
#include "shell/DataLayerMessageHandler.h"
#include "shell/GameMessageIds.h"
#include "shell/RefuseCutMessage.h"

DlgMiddlePromptb* g_pDlgMiddlePromptb = nullptr;

namespace {

constexpr std::uint32_t kSubscribedIds[] = {kMsgSystemBulletin, kMsgPlayerLogout};
constexpr std::size_t kTextBuffer = 1024;

constexpr const char kMarker[] = "#coin:";
// sizeof counts the terminating zero, so one is taken off: 6 characters.
constexpr std::size_t kMarkerLength = sizeof(kMarker) - 1;

// Leading blanks, an optional sign and the decimal digits that follow; 0 without digits. Amounts beyond
// the 32-bit range stop at its ends.
std::int32_t LeadingInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Stopping here keeps the 64-bit value from overflowing on long digit runs: "99999999999"
        // stops at 9999999999 and becomes INT_MAX. The bound is one above INT_MAX so that
        // "-2147483648" still gives INT_MIN exactly.
        if (value > static_cast<std::int64_t>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<std::int32_t>(value);
}

} // namespace

DlgMiddlePromptb::DlgMiddlePromptb() : CHUDDialog(nullptr, -1, HUD_RECT()) {
    g_pDlgMiddlePromptb = this;
    for (std::uint32_t id : kSubscribedIds)
        DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(this, &DlgMiddlePromptb::OnGameMessage));
}

DlgMiddlePromptb::~DlgMiddlePromptb() {
    for (std::uint32_t id : kSubscribedIds) DataLayer_Instance().Unsubscribe(id, this);
    if (g_pDlgMiddlePromptb == this) g_pDlgMiddlePromptb = nullptr;
}

int DlgMiddlePromptb::OnInitDialog() {
    roller_ = dynamic_cast<CHUDRoller*>(FindWindowByName("DlgMiddlePromptb_Rol"));
    return roller_ ? 1 : 0;
}

std::string DlgMiddlePromptb::ExpandMoneyMarker(const std::string& text) {
    const std::size_t at = text.find(kMarker);
    if (at == std::string::npos) return text;
    // For "Got #coin:250# now" the marker is at 4, the digits start at 10 and the closing "#" is
    // at 13, so the amount is 250 and the copy resumes at 14. Without a closing "#" both end and
    // resume are the text's length.
    const std::size_t digits = at + kMarkerLength;
    const std::size_t close = text.find('#', digits);
    const std::size_t end = close == std::string::npos ? text.size() : close;
    const std::int64_t amount = LeadingInteger(text.substr(digits, end - digits));
    CHUDString money;
    FormatMoney(money, amount, false, static_cast<CurrencyType>(0));
    std::string moneyText;
    WideToString(money, moneyText, true);
    const std::size_t resume = close == std::string::npos ? text.size() : close + 1;
    return text.substr(0, at) + moneyText + text.substr(resume);
}

int DlgMiddlePromptb::OnGameMessage(std::uint32_t messageId, engine::MessageReader* reader) {
    if (messageId == kMsgSystemBulletin && reader) ShowBulletin(reader);
    return 1;
}

void DlgMiddlePromptb::ShowBulletin(engine::MessageReader* reader) {
    // The fields have to be read in this order: colour style, sound, flags, then the text.
    const auto colourStyle = static_cast<std::int32_t>(reader->TakeBits(32));
    const auto soundId = static_cast<std::int32_t>(reader->TakeBits(32));
    const auto flags = static_cast<std::int32_t>(reader->TakeBits(32));
    std::string text(kTextBuffer, '\0');
    text.resize(reader->TakeText(&text[0], kTextBuffer));
    // Tested after the last read and before the first effect, so a cut message neither sounds nor
    // rolls.
    if (RefuseCutMessage(*reader, kMsgSystemBulletin, "DlgMiddlePromptb")) return;
    if (soundId != -1) PlayPromptSound(soundId);
    text = ExpandMoneyMarker(text);
    const CHUDColorStyle* style = CHUDRes_Instance().GetColorStyle(colourStyle);
    const std::uint32_t colour = style ? style->colors[0][kHUDStateNormal] : kNoStyleColour;
    // The sound has already played, so a bulletin without the roll bit is heard but not shown:
    // flags 12 contain the 8 and roll, flags 4 do not.
    if (!(flags & kFlagRoll) || !roller_) return;
    std::wstring wide;
    MultiByteToWide(text.c_str(), wide, true);
    ReplaceLineBreaks(wide);
    roller_->AddMessage(wide, colour);
}
