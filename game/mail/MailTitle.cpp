/*
 * Converts a stored mail title into the short form shown to the player.
 */
#include "game/mail/MailTitle.h"

#include "datalayer/MailRecord.h"
#include "hudlib/HUDStringTable.h"
#include "platform/Encoding.h"

std::wstring MailTitleForDisplay(const std::string& title, std::int32_t senderKind) {
    constexpr std::size_t kShown = 12;
    std::wstring text = platform::Utf8ToWide(title);
    // The prefix is added before the cut, so it uses up part of the 12 characters: a prefix of 4
    // leaves 8 for the title.
    if (senderKind == MailRecord::kReturned) text = GetHUDString("IDS_PNLMAIL_BACK_SUFIX") + text;
    if (text.size() > kShown) text = text.substr(0, kShown) + L"..";
    return text;
}
