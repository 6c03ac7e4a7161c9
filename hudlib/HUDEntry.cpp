/*
 * Hands key and mouse events to the input object while recording held flags and the cursor in
 * state shared by the whole file. A press or release can be swallowed first, which answers 1
 * without the input object seeing it. Button events test for this before any flag or cursor
 * changes, key events after their held flag is set. The held queries check the flags against the
 * manager's key state.
 */
#include "hudlib/HUDEntry.h"

#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"

namespace {

std::int32_t g_keyDown[kHUDKeyCount];
std::int32_t g_swallowDown[kHUDKeyCount];
std::int32_t g_swallowUp[kHUDKeyCount];
std::int32_t g_leftButton = 0;
std::int32_t g_rightButton = 0;
HUD_POSITION g_cursor;

bool InRange(int key) {
    return key >= 0 && key < kHUDKeyCount;
}

// Drops one coming event when the counter says so.
bool Swallow(std::int32_t* counters, int key) {
    if (counters[key] > 0) {
        --counters[key];
        return true;
    }
    return false;
}

const HUD_POSITION& StoreCursor(int x, int y) {
    const HUD_SIZE& screen = CHUDManager_Instance().GetScreenSize();
    // Both ends are included: on a screen 800 wide, x = 805 is stored as 800 and x = -3 as 0.
    g_cursor.x = x < 0 ? 0 : (x > screen.width ? screen.width : x);
    g_cursor.y = y < 0 ? 0 : (y > screen.height ? screen.height : y);
    return g_cursor;
}

// Answers 1 only when the flag and the manager's key state agree. A key found up clears the flag,
// which covers a release that never arrived or was swallowed; it then stays 0 until the next press
// event.
int HeldTest(std::int32_t& flag, int key) {
    if (flag && CHUDManager_Instance().IsKeyDown(key)) return 1;
    flag = 0;
    return 0;
}

} // namespace

int HUDOnLeftButtonDown(int x, int y) {
    if (Swallow(g_swallowDown, 1)) return 1;
    const HUD_POSITION p = StoreCursor(x, y);
    g_leftButton = 1;
    return CHUDInput_Instance().OnLeftButtonDown(p);
}

int HUDOnLeftButtonUp(int x, int y) {
    if (Swallow(g_swallowUp, 1)) return 1;
    const HUD_POSITION p = StoreCursor(x, y);
    g_leftButton = 0;
    return CHUDInput_Instance().OnLeftButtonUp(p);
}

int HUDOnRightButtonDown(int x, int y) {
    if (Swallow(g_swallowDown, 2)) return 1;
    const HUD_POSITION p = StoreCursor(x, y);
    g_rightButton = 1;
    return CHUDInput_Instance().OnRightButtonDown(p);
}

int HUDOnRightButtonUp(int x, int y) {
    if (Swallow(g_swallowUp, 2)) return 1;
    const HUD_POSITION p = StoreCursor(x, y);
    g_rightButton = 0;
    return CHUDInput_Instance().OnRightButtonUp(p);
}

int HUDOnLeftButtonDblClk(int x, int y) {
    const HUD_POSITION p = StoreCursor(x, y);
    // Unlike a press, a double click clears the flag, and it does not consult the swallow
    // counters.
    g_leftButton = 0;
    return CHUDInput_Instance().OnLeftButtonDblClk(p);
}

int HUDOnRightButtonDblClk(int x, int y) {
    const HUD_POSITION p = StoreCursor(x, y);
    g_rightButton = 0;
    return CHUDInput_Instance().OnRightButtonDblClk(p);
}

int HUDOnMouseMove(int x, int y) {
    const HUD_POSITION p = StoreCursor(x, y);
    return CHUDInput_Instance().OnMouseMove(p);
}

int HUDOnMouseWheel(int delta, int, int) {
    // The wheel event's own coordinates are ignored in favour of the last stored cursor.
    return CHUDInput_Instance().OnMouseWheel(delta, g_cursor);
}

int HUDOnKeyDown(int virtualKey, int) {
    if (!InRange(virtualKey)) return 0;
    g_keyDown[virtualKey] = 1;
    if (Swallow(g_swallowDown, virtualKey)) return 1;
    if (CHUDInput_Instance().OnKeyDown(virtualKey) == 0) return 0;
    // Set to 1 rather than added to, so a held key whose press repeats three times still has just
    // one release dropped.
    g_swallowUp[virtualKey] = 1; // the matching release is dropped
    g_swallowDown[virtualKey] = 0;
    return 1;
}

int HUDOnKeyUp(int virtualKey, int) {
    if (!InRange(virtualKey)) return 0;
    g_keyDown[virtualKey] = 0;
    if (Swallow(g_swallowUp, virtualKey)) return 1;
    return CHUDInput_Instance().OnKeyUp(virtualKey);
}

int HUDOnChar(std::uint16_t character) {
    return CHUDInput_Instance().OnChar(character);
}

int HUDSwallowInput(int index, int downCount, int upCount) {
    if (!InRange(index)) return 0;
    // Replaces the counters, so 0 and 0 cancel earlier swallowing; index 1 with counts 2 and 1
    // drops the next two left presses and one release.
    g_swallowDown[index] = downCount;
    g_swallowUp[index] = upCount;
    return 1;
}

int IsHUDKeyDown(int virtualKey) {
    if (!InRange(virtualKey)) return 0;
    return HeldTest(g_keyDown[virtualKey], virtualKey);
}

int IsHUDLeftButtonDown() {
    return HeldTest(g_leftButton, 1);
}
int IsHUDRightButtonDown() {
    return HeldTest(g_rightButton, 2);
}

HUD_POSITION HUDGetCursorPos() {
    return g_cursor;
}

HUD_POSITION GetCursorClientPos() {
    const auto& query = CHUDManager_Instance().GetEngineHooks().cursorClientPos;
    int x = 0, y = 0;
    // The hook may be unset or report failure; both give (0, 0), which callers cannot tell from a
    // cursor really at that point.
    if (!query || !query(x, y)) return HUD_POSITION(0, 0);
    return HUD_POSITION(x, y);
}
