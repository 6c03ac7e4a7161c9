/*
 * Overwrites CR LF pairs with blanks, leaving a lone CR or LF alone.
 */
#include "GuiInterfaces/common/ReplaceLineBreaks.h"

void ReplaceLineBreaks(std::wstring& text) {
    // The replacement is as long as the match, so at + 2 is the first character not yet searched.
    for (std::size_t at = text.find(L"\r\n"); at != std::wstring::npos; at = text.find(L"\r\n", at + 2))
        text.replace(at, 2, L"  ");
}
