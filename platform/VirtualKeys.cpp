/*
 * Translates between Windows virtual-key codes and readable names. Both directions rest on kNames,
 * where one code may have several spellings; CanonicalNames builds from it, once, a table of names
 * indexed by code and adds the digits, letters, numpad and function keys. VirtualKeyFromName tries
 * a single letter or digit first, then the list, then the table, and last a number. Code 0 has no
 * name and doubles as the answer for an unknown one.
 */
#include "platform/VirtualKeys.h"

#include "platform/AsciiCase.h"

#include <array>
#include <string>

namespace platform {
namespace {

// One spelling of one key. The code must stay below 256, because CanonicalNames uses it as an
// index without a check.
struct Named {
    unsigned code;
    const char* name;
};

// Canonical names first; a code's first entry is the name VirtualKeyName gives.
const Named kNames[] = {
    {0x01, "LButton"},
    {0x02, "RButton"},
    {0x03, "Cancel"},
    {0x04, "MButton"},
    {0x05, "XButton1"},
    {0x06, "XButton2"},
    {0x08, "Backspace"},
    {0x09, "Tab"},
    {0x0C, "Clear"},
    {0x0D, "Enter"},
    {0x10, "Shift"},
    {0x11, "Control"},
    {0x12, "Alt"},
    {0x13, "Pause"},
    {0x14, "CapsLock"},
    {0x1B, "Escape"},
    {0x20, "Space"},
    {0x21, "PageUp"},
    {0x22, "PageDown"},
    {0x23, "End"},
    {0x24, "Home"},
    {0x25, "Left"},
    {0x26, "Up"},
    {0x27, "Right"},
    {0x28, "Down"},
    {0x29, "Select"},
    {0x2A, "Print"},
    {0x2B, "Execute"},
    {0x2C, "PrintScreen"},
    {0x2D, "Insert"},
    {0x2E, "Delete"},
    {0x2F, "Help"},
    {0x5B, "LWin"},
    {0x5C, "RWin"},
    {0x5D, "Apps"},
    {0x5F, "Sleep"},
    {0x6A, "Multiply"},
    {0x6B, "Add"},
    {0x6C, "Separator"},
    {0x6D, "Subtract"},
    {0x6E, "Decimal"},
    {0x6F, "Divide"},
    {0x90, "NumLock"},
    {0x91, "ScrollLock"},
    {0xA0, "LShift"},
    {0xA1, "RShift"},
    {0xA2, "LControl"},
    {0xA3, "RControl"},
    {0xA4, "LAlt"},
    {0xA5, "RAlt"},
    {0xBA, "Semicolon"},
    {0xBB, "Plus"},
    {0xBC, "Comma"},
    {0xBD, "Minus"},
    {0xBE, "Period"},
    {0xBF, "Slash"},
    {0xC0, "Grave"},
    {0xDB, "LBracket"},
    {0xDC, "Backslash"},
    {0xDD, "RBracket"},
    {0xDE, "Quote"},
    // Other spellings, including the Windows constant names without "VK_".
    {0x0D, "Return"},
    {0x08, "Back"},
    {0x1B, "Esc"},
    {0x11, "Ctrl"},
    {0x12, "Menu"},
    {0x14, "Capital"},
    {0x14, "Caps"},
    {0x21, "Prior"},
    {0x21, "PgUp"},
    {0x22, "Next"},
    {0x22, "PgDn"},
    {0x2C, "Snapshot"},
    {0x2D, "Ins"},
    {0x2E, "Del"},
    {0xA2, "LCtrl"},
    {0xA3, "RCtrl"},
    {0xA4, "LMenu"},
    {0xA5, "RMenu"},
    {0x91, "Scroll"},
    {0xBB, "Equals"},
    {0xC0, "Tilde"},
    {0xC0, "Backquote"},
    {0xDE, "Apostrophe"},
    {0xBA, "OEM_1"},
    {0xBB, "OEM_PLUS"},
    {0xBC, "OEM_COMMA"},
    {0xBD, "OEM_MINUS"},
    {0xBE, "OEM_PERIOD"},
    {0xBF, "OEM_2"},
    {0xC0, "OEM_3"},
    {0xDB, "OEM_4"},
    {0xDC, "OEM_5"},
    {0xDD, "OEM_6"},
    {0xDE, "OEM_7"},
    {0x20, " "},
    {0xBA, ";"},
    {0xBB, "="},
    {0xBC, ","},
    {0xBD, "-"},
    {0xBE, "."},
    {0xBF, "/"},
    {0xC0, "`"},
    {0xDB, "["},
    {0xDC, "\\"},
    {0xDD, "]"},
    {0xDE, "'"},
};

const std::array<std::string, 256>& CanonicalNames() {
    // Built on first use and not changed afterwards, so the views VirtualKeyName gives out stay
    // valid while the program runs.
    static const std::array<std::string, 256> names = [] {
        std::array<std::string, 256> n;
        // Only an empty slot is filled, so the order of kNames matters: 0x0D becomes "Enter", and
        // the later "Return" is just an accepted spelling.
        for (const Named& k : kNames)
            if (n[k.code].empty()) n[k.code] = k.name;
        // These codes equal the ASCII characters, so '7' fills slot 0x37.
        for (char c = '0'; c <= '9'; ++c) n[static_cast<unsigned char>(c)] = std::string(1, c);
        for (char c = 'A'; c <= 'Z'; ++c) n[static_cast<unsigned char>(c)] = std::string(1, c);
        for (unsigned i = 0; i <= 9; ++i) n[VK_NUMPAD0 + i] = "Numpad" + std::to_string(i);
        // F1 sits at 0x70, so i = 24 fills 0x70 + 23 = 0x87, which is VK_F24.
        for (unsigned i = 1; i <= 24; ++i) n[VK_F1 + i - 1] = "F" + std::to_string(i);
        return n;
    }();
    return names;
}

// "0x1B" or a decimal of two or more digits; 0 when not a number or outside 1..255.
unsigned ParseCode(std::string_view s) {
    unsigned base = 10;
    // At least one digit must follow the prefix; a bare "0x" is read as decimal and fails at the
    // 'x'.
    if (s.size() > 2 && s[0] == '0' && LowerAscii(s[1]) == 'x') {
        base = 16;
        s.remove_prefix(2);
    } else if (s.size() < 2) {
        return 0;
    }
    unsigned value = 0;
    for (char c : s) {
        const char l = LowerAscii(c);
        unsigned digit;
        if (l >= '0' && l <= '9')
            digit = static_cast<unsigned>(l - '0');
        else if (base == 16 && l >= 'a' && l <= 'f')
            digit = static_cast<unsigned>(l - 'a' + 10);
        else
            return 0;
        value = value * base + digit;
        // Testing after each digit keeps a long input from overflowing: "256" passes at 25 and
        // fails at 256.
        if (value > 0xFF) return 0;
    }
    return value;
}

} // namespace

unsigned VirtualKeyFromName(std::string_view name) {
    // "VK_ESCAPE" is looked up as "ESCAPE", while a bare "VK_" stays whole and ends as unknown.
    if (name.size() > 3 && StartsWithIgnoringAsciiCase(name, "VK_")) name.remove_prefix(3);
    if (name.empty()) return 0;
    if (name.size() == 1) {
        const char c = name[0];
        // A single digit is the key, not a number: "7" gives 0x37, whereas "27" reaches ParseCode
        // and gives 0x1B.
        if (c >= '0' && c <= '9') return static_cast<unsigned char>(c);
        // Clearing bit 0x20 turns 'a' (0x61) into 0x41 and leaves capitals as they are.
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return static_cast<unsigned char>(c & ~0x20);
    }
    for (const Named& k : kNames)
        if (EqualsIgnoringAsciiCase(name, k.name)) return k.code;
    // The list spellings have been tried by now, so this pass finds the generated names: "numpad5"
    // gives 0x65.
    const auto& names = CanonicalNames();
    for (unsigned code = 1; code < names.size(); ++code)
        if (!names[code].empty() && EqualsIgnoringAsciiCase(name, names[code])) return code;
    return ParseCode(name);
}

std::string_view VirtualKeyName(unsigned code) {
    if (code >= 256) return {};
    return CanonicalNames()[code];
}

} // namespace platform
