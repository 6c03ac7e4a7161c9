// The character's session as the HUD sees it: a count that moves on each time a session ends (a logout, a road
// out of the world). A modal box belongs to the session it was opened in: when that session ends, its run ends
// as if cancelled and whatever was typed or chosen in it is dropped, so that no answer meant for one character
// is sent for the next.
#pragma once

#include <cstdint>

class CHUDWindow;

class HUDSession {
public:
    // The count of sessions ended so far.
    static std::uint32_t Current();
    // The count of groups (a gang) left so far; the end of a session counts too.
    static std::uint32_t Group();
    // Ends the session: the count moves on, and every modal run in progress ends, its box hidden and its answer
    // dropped (`why` names the message that ended it, for the log line of each box). The windows' own steps of
    // the message that ends it have run before; what End closes then is closed for no one.
    static void End(const char* why);
    // True while End closes what the ended session left open: a window closed so sends nothing (the server has
    // ended the character's session; its own step of the message told it what it needed).
    static bool IsEnding();
    // A character's session begins (its login, after the windows' own steps of it): the screens are told (the
    // world screen decides its standing windows at the first).
    static void Begin();
    // The character left a group: every shown dialog of the group (marked with `groupMark`) closes; a modal box
    // asked by a window of the group (the asking window, or a page it shows, is marked) or whose asking window has
    // closed ends as above, and so does a window bound to the session whose window has closed (looked at after the
    // frame, when the windows have closed in their own handlers too).
    static void LeaveGroup(const char* why, const char* groupMark);
    // A window of a group (a gang's dialog, the gang's page of a window) marks itself so; only a mark, not the
    // window's name or its controls' names, makes it one.
    static void MarkGroupWindow(CHUDWindow& window, const char* groupMark);
    static bool IsGroupWindow(const CHUDWindow& window, const char* groupMark);
};
