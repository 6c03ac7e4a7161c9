/*
 * Gives dialogs shared ways to reach their numbered controls, plus a tooltip setter and a server
 * notice. LoadControlArray and FindChildFormat both build a child's name with PrintName and look
 * it up in the dialog; the array that the first one fills can then be searched by window id with
 * FindControlIndex.
 */
#include "game/common/utlCommon.h"

#include <cstdio>

#include "hudlib/HUDContainer.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDTips.h"
#include "hudlib/HUDWindow.h"
#include "platform/Format.h"
#include "shell/ShellMessages.h"

namespace {

constexpr std::uint32_t kEngineClassToServer = 6;
constexpr std::uint32_t kMsgRequestGuiControl = 213; // INLMSG_C2D_REQUEST_GUICONTROL

// The format printed with one integer into a buffer of `size` bytes; false when it does not fit.
bool PrintName(char* buffer, std::size_t size, const char* format, int value) {
    if (!format) return false;
    const std::string name = platform::FormatNarrow(format, value);
    // Equality is refused too, because the terminator needs a byte: a 128-byte buffer takes names
    // of up to 127 characters.
    if (name.size() >= size) return false;
    std::snprintf(buffer, size, "%s", name.c_str());
    return true;
}

} // namespace

bool LoadControlArray(CHUDContainer* dialog, CHUDWindow** array, const char* format, int first, int last) {
    if (!dialog || !array) return false;
    for (int i = first; i <= last; ++i) {
        char name[128];
        if (!PrintName(name, sizeof name, format, i)) return false;
        // The index is the printed number itself, not an offset from first: a range of 1 to 3
        // fills array[1] to array[3] and leaves array[0] alone.
        array[i] = dialog->FindChildByName(name);
        if (!array[i]) {
            CHUDManager_Instance().ConsolePrint(
                platform::FormatNarrow("Load Control Failed %s, File %s, Line %d", "pWinArray[ndx]", __FILE__, __LINE__)
                    .c_str());
            return false;
        }
    }
    return true;
}

int FindControlIndex(CHUDWindow* const* array, int count, int windowId) {
    if (!array) return -1;
    // Null entries are skipped but still count towards the index.
    for (int i = 0; i < count; ++i)
        if (array[i] && array[i]->GetID() == windowId) return i;
    return -1;
}

int FindIntIndex(const std::int32_t* values, int count, std::int32_t key) {
    if (!values) return -1;
    for (int i = 0; i < count; ++i)
        if (values[i] == key) return i;
    return -1;
}

CHUDWindow* FindChildFormat(CHUDContainer* dialog, const char* format, int n) {
    char name[256];
    if (!dialog || !PrintName(name, sizeof name, format, n)) return nullptr;
    return dialog->FindChildByName(name);
}

void RequestGuiControl(std::uint8_t op, std::uint64_t controlMask) {
    MessageWriterHolder message = NewGameMessage(kEngineClassToServer, kMsgRequestGuiControl);
    if (!message) return;
    message->PutBits64(controlMask, 64);
    message->PutBits(op, 8);
    SendToServer(message, 0);
}

int SetTipsIfChanged(CHUDWindow* window, const std::wstring& text, int mode) {
    if (!window) return 0;
    const auto* tips = dynamic_cast<const CHUDTips*>(window->GetTipsText());
    // A count of 1 means that nobody but the window holds the tooltip; a shared one, another tips
    // type or an empty text goes on to SetTips.
    if (tips && !text.empty() && tips->GetRefCount() == 1 && tips->GetMode() == mode && tips->GetText() == text)
        return 1;
    return window->SetTips(text, mode);
}
