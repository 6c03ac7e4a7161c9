// What the person pages of the sociality window share: the actions of their right-click menus, the menu
// title, the questions and name boxes before a request, and the hide-offline switches of the profile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "hudlib/HUDString.h"

class CHUDCheckBox;
class CHUDMenu;

enum class PersonAction {
    Whisper,
    TeamInvite,   // society action 1
    AddFriend,    // 257
    Request1617,  // 1617
    AddBlacklist, // 259
    CopyName,
    ViewEquipment,
};

// Society action kinds the pages send.
namespace SocietyKind {
constexpr std::int32_t kTeamInvite = 1;
constexpr std::int32_t kAddFriend = 257;
constexpr std::int32_t kDeleteFriend = 258;
constexpr std::int32_t kAddBlacklist = 259;
constexpr std::int32_t kRemoveBlacklist = 260;
constexpr std::int32_t kDeleteEnemy = 263;
constexpr std::int32_t kDeleteAllEnemies = 264;
constexpr std::int32_t kSetFeud = 265;
constexpr std::int32_t kCancelFeud = 266;
constexpr std::int32_t kPersonRequest = 1617;
} // namespace SocietyKind

// Runs a shared menu action on the person of that name; nothing for an empty name.
void RunPersonAction(PersonAction action, const std::wstring& name);

// A page's right-click menu item (its own numbering) that runs a shared action.
struct PersonMenuEntry {
    int itemId;
    PersonAction action;
};
// Runs the shared action the page's table gives the item; false for an item the page handles itself.
bool RunPersonMenuItem(const PersonMenuEntry* entries, std::size_t count, int itemId, const std::wstring& name);
template <std::size_t N>
bool RunPersonMenuItem(const PersonMenuEntry (&entries)[N], int itemId, const std::wstring& name) {
    return RunPersonMenuItem(entries, N, itemId, name);
}
// Menu item 0 shows the selected person's name and cannot be chosen.
void SetPersonMenuTitle(CHUDMenu* menu, const std::wstring& name);

// The Yes/No question "key" formatted with the name (caption "IDS_PLEASE_CONFIRM"); true only on Yes.
bool ConfirmPersonAction(const char* key, const std::wstring& name);
// Asks `key` about the person and, on Yes, sends the society action of that kind for them.
void ConfirmSocietyAction(const char* key, std::int32_t kind, const std::wstring& name, std::uint32_t characterId);
// The same with an unformatted text.
bool ConfirmSocialityText(const CHUDString& text);
// The name box of the pages (empty prompt, OK and Cancel, the target's name to start with, at most 12
// characters); true with the typed name (UTF-8) only when the player pressed OK.
bool AskPersonName(const char* captionKey, std::string& name);

// The multiline text box (caption key, the text to start with, a length limit) shown modally; true with
// the text only when the player pressed OK.
bool AskMultilineText(const char* captionKey, const CHUDString& initial, int maxLength, CHUDString& out);

// A donation (society action 775 or 525) of an amount in the smallest coin; the message carries 32
// bits, so an amount that does not fit is refused (logged) and not sent. True when sent.
bool RequestDonation(std::int32_t kind, std::int64_t amount);

// The int setting of the account profile into the box (only when the setting exists).
void LoadHideOffline(CHUDCheckBox* box, const char* setting);
// The box's state into the account profile, saved at once.
void SaveHideOffline(const CHUDCheckBox* box, const char* setting);
