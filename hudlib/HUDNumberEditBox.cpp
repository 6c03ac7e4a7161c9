/*
 * Filters typed characters and whole texts down to the digits 0 to 9 before handing them to the
 * plain edit box, and converts between that text and an int.
 */
#include "hudlib/HUDNumberEditBox.h"

#include "hudlib/HUDChangeStamp.h"

#include <climits>
#include <string>

namespace {

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

} // namespace

CHUDNumberEditBox::CHUDNumberEditBox(CHUDWindow* parent, int id, const HUD_RECT& rect)
    : CHUDEditBox(kTypeId, parent, id, rect) {}

CHUDNumberEditBox::~CHUDNumberEditBox() = default;

void CHUDNumberEditBox::OnChar(CHUDKeyMsg& msg) {
    const std::uint16_t c = msg.character;
    // Backspace (8), Enter (13) and Escape (27) go through to the edit box along with the digits.
    if (c == 8 || c == 13 || c == 27 || IsDigit(static_cast<wchar_t>(c))) {
        CHUDEditBox::OnChar(msg);
        return;
    }
    CHUDWindow::OnChar(msg); // dropped, but taken
}

int CHUDNumberEditBox::SetText(const CHUDString& text) {
    MarkDrawChanged();
    // An empty text passes this loop and is handed on; SetNumber(-5) fails here on its minus sign.
    for (wchar_t c : text)
        if (!IsDigit(c)) return 0;
    return CHUDEditBox::SetText(text);
}

int CHUDNumberEditBox::SetNumber(int value) {
    MarkDrawChanged();
    return SetText(std::to_wstring(value));
}

int CHUDNumberEditBox::GetNumber() const {
    // Digits only; a value too large for an int is held at the largest one.
    long long value = 0;
    bool any = false;
    for (wchar_t c : GetText()) {
        if (!IsDigit(c)) break;
        any = true;
        value = value * 10 + (c - L'0');
        // Checked after each digit, so value is at most INT_MAX before the next multiplication and
        // the long long cannot overflow: "2147483648" gives 2147483647.
        if (value > INT_MAX) return INT_MAX;
    }
    return any ? static_cast<int>(value) : 0;
}
