#include "shelltop/DoubleByteCharInput.h"

#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDInput.h"
#include "services/text/TextConversion.h"
#include "shell/KeyStates.h"

namespace {

constexpr std::uint32_t kBackspace = 8;
constexpr std::uint32_t kEnter = 13;
constexpr std::uint32_t kEscape = 27;
constexpr std::uint32_t kLastSingleByte = 126;
constexpr std::uint32_t kLastControl = 31;

bool ActiveScreenHasModal() {
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    return screen && screen->HasModal();
}

} // namespace

int DoubleByteCharInput::HandleChar(std::uint32_t character) {
    const bool modal = ActiveScreenHasModal();
    if (modal) g_hudTookInput = 1;
    if (character < 32 && character != kBackspace && character != kEnter && character != kEscape) return 1;
    if (character > 0xFF) {
        if (character <= 0xFFFF) PassOn(static_cast<std::uint16_t>(character), modal);
        leadPending_ = false;
        return 1;
    }
    if (leadPending_) {
        const char pair[3] = {static_cast<char>(leadByte_), static_cast<char>(character), 0};
        const wchar_t wide = FirstCharToWide(pair, false);
        leadPending_ = false;
        if (wide != 0 && static_cast<std::uint32_t>(wide) <= 0xFFFF) PassOn(static_cast<std::uint16_t>(wide), modal);
        return 1;
    }
    if (character > kLastSingleByte) {
        leadByte_ = static_cast<std::uint8_t>(character);
        leadPending_ = true;
        return 1;
    }
    PassOn(static_cast<std::uint16_t>(character), modal);
    return 1;
}

void DoubleByteCharInput::PassOn(std::uint16_t character, bool modal) {
    g_hudTookChar = HUDOnChar(character);
    // The characters of Backspace, Enter and Escape follow their keys: when the HUD took the key (a chat
    // input, a window that buys on Enter or closes on Escape), nobody may be left to take the character,
    // and the key's command must still be skipped, or one press would also open the chat input or the
    // system menu.
    if (!modal && !g_hudTookChar && character > kLastControl) g_hudTookInput = 0;
    leadPending_ = false;
}

DoubleByteCharInput& DoubleByteCharInput_Instance() {
    static DoubleByteCharInput input;
    return input;
}

int HandleCharInput(std::uint32_t character) {
    return DoubleByteCharInput_Instance().HandleChar(character);
}
