// Typed emote shortcuts of a chat input: the shortcut's characters are taken out of the box and the
// emote goes in as a chat face in their place.
#pragma once

#include <string>

class HUDRichEditBox;

// The box's plain text: its characters, every other element (a face, a link) as one line break, so that
// position i of the text is element i of the box.
std::wstring GetEditPlainText(const HUDRichEditBox& box);
// Lower case (towlower) of a wide text.
std::wstring LowerWide(std::wstring text);
// Deletes `count` elements before element `end` the way a player would: the caret after them, one
// backspace per element.
void DeleteBeforeIndex(HUDRichEditBox& box, int end, int count);
// For each emote whose shortcut (lowered) is not empty, not "null" and not longer than the text: its
// first occurrence in the box's lowered plain text is deleted and the emote's face inserted there. Each
// emote is handled once. The number of faces inserted.
int ApplyEmoteShortcuts(HUDRichEditBox& box);
