/*
 * Replaces typed emote shortcuts in a chat box with faces, one emote at a time in list order. The
 * text is read afresh for each emote, because an earlier replacement shifts the positions behind
 * it.
 */
#include "game/chat/ApplyEmoteShortcuts.h"

#include <cwctype>

#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "game/hints/HintText.h"
#include "game/richtext/HUDRichEditBox.h"
#include "game/richtext/RichElement.h"

std::wstring GetEditPlainText(const HUDRichEditBox& box) {
    std::wstring text;
    for (const RichElement* element : box.GetElements()) {
        // A null element, or text that is not exactly one wchar_t long, also becomes a line break,
        // which keeps text positions equal to element indexes.
        const std::wstring part = element && element->GetTypeId() == RichElement::kChar ? element->GetText() : L"";
        if (part.size() == 1)
            text += part;
        else
            text += L'\n';
    }
    return text;
}

std::wstring LowerWide(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return text;
}

void DeleteBeforeIndex(HUDRichEditBox& box, int end, int count) {
    box.SetCaretIndex(end);
    for (int i = 0; i < count; ++i) box.Backspace();
}

int ApplyEmoteShortcuts(HUDRichEditBox& box) {
    if (!g_pDataTemplate) return 0;
    int inserted = 0;
    for (const EmoteRecord& emote : g_pDataTemplate->GetEmoteList()) {
        const std::wstring shortcut = LowerWide(hints::Wide(emote.shortcut));
        if (shortcut.empty() || shortcut == L"null") continue;
        const std::wstring text = LowerWide(GetEditPlainText(box));
        if (shortcut.size() > text.size()) continue;
        const std::size_t at = text.find(shortcut);
        if (at == std::wstring::npos) continue;
        const int length = static_cast<int>(shortcut.size());
        // A shortcut of 2 characters found at 3 puts the caret at 5; two backspaces then remove
        // elements 4 and 3.
        DeleteBeforeIndex(box, static_cast<int>(at) + length, length);
        if (box.InsertChatFace(emote.id)) ++inserted;
    }
    return inserted;
}
