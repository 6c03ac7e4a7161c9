// Helpers the feature dialogs share: arrays of numbered controls bound by a name pattern, index
// look-ups in such arrays, tooltips set only when their text changes and the GUI-control notice to the
// server.
#pragma once

#include <cstdint>
#include <string>

class CHUDContainer;
class CHUDWindow;

// array[i] := the dialog's direct child named `format` printed with i, for i from first to last. A
// missing child stores null, writes "Load Control Failed" to the engine console and ends at once with
// false (later entries untouched); a name that cannot be printed gives false. The array must have room
// for index `last`.
bool LoadControlArray(CHUDContainer* dialog, CHUDWindow** array, const char* format, int first, int last);
// The first index below count whose control has the window id, else -1.
int FindControlIndex(CHUDWindow* const* array, int count, int windowId);
// The first index below count holding key, else -1.
int FindIntIndex(const std::int32_t* values, int count, std::int32_t key);
// The dialog's direct child named `format` printed with n, or null.
CHUDWindow* FindChildFormat(CHUDContainer* dialog, const char* format, int n);
// The window's tooltip becomes one with the text and mode (CHUDWindow::SetTips), unless the tooltip it holds
// alone already has that text and mode: handlers that run on every message keep the laid-out tooltip.
// 1 when the window has such a tooltip afterwards, else 0 (no window, or SetTips refused).
int SetTipsIfChanged(CHUDWindow* window, const std::wstring& text, int mode = 1);
// INLMSG_C2D_REQUEST_GUICONTROL (213): the 64-bit control mask, then the 8-bit op (1 shown, 2 hidden).
void RequestGuiControl(std::uint8_t op, std::uint64_t controlMask);
