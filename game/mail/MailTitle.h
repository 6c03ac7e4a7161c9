// A mail title as the lists and the viewer show it.
#pragma once

#include <cstdint>
#include <string>

// The UTF-8 title as wide text; a returned mail (sender kind 2) gets the "IDS_PNLMAIL_BACK_SUFIX" text in
// front; longer than 12 characters: the first 12 and "..".
std::wstring MailTitleForDisplay(const std::string& title, std::int32_t senderKind);
