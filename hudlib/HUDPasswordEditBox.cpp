/*
 * Overrides the ways by which an edit box would give its text away. The copy and cut keys stop in
 * OnKeyDown, Copy and Cut return without calling the base class, and ShowText passes on asterisks
 * in place of the characters.
 */
#include "hudlib/HUDPasswordEditBox.h"

#include <cwchar>
#include <string>

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDEntry.h"
#include "platform/VirtualKeys.h"

CHUDPasswordEditBox::CHUDPasswordEditBox(CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDEditBox(kTypeId, parent, id, rect) {}

CHUDPasswordEditBox::~CHUDPasswordEditBox() = default;

void CHUDPasswordEditBox::OnKeyDown(CHUDKeyMsg& msg) {
    // Without Ctrl the same keys go on to the base class, as they are also plain letters.
    if ((msg.virtualKey == 'C' || msg.virtualKey == 'X') && IsHUDKeyDown(platform::VK_CONTROL)) return;
    CHUDEditBox::OnKeyDown(msg);
}

void CHUDPasswordEditBox::ShowText(const wchar_t* text, int length) {
    MarkDrawChanged();
    std::size_t count = text ? std::wcslen(text) : 0;
    // A negative length means the whole text, and a longer one is cut to it: for six characters,
    // length 3 gives three asterisks, and 10 or -1 gives six. Null text gives none.
    if (length >= 0 && static_cast<std::size_t>(length) < count) count = static_cast<std::size_t>(length);
    const std::wstring stars(count, L'*');
    CHUDEditBox::ShowText(stars.c_str(), -1);
}

int CHUDPasswordEditBox::Copy() {
    return 1;
}

int CHUDPasswordEditBox::Cut() {
    return 1;
}
