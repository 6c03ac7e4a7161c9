/*
 * Copies a profile's switches into plain int fields and back, driven by one table that pairs each
 * key with a member pointer. Bind stores the profile and loads at once; Save walks the same table
 * the other way. The defaults record should be bound before the account's, because Load takes a
 * missing "AutoActiveXP" from it.
 */
#include "game/settings/GameOptions.h"

#include <string>

#include "game/screens/UIProfile.h"

GameOptions g_GameOptions;
GameOptions g_DefaultGameOptions;

namespace {

struct Key {
    const char* name;
    int GameOptions::*field;
};

// In load order; "LastServerThread" is read but never written back.
constexpr Key kKeys[] = {
    {"LastServerThread", &GameOptions::lastServerThread},
    {"ShowItemHUD", &GameOptions::showItem},
    {"ShowNpcHUD", &GameOptions::showNpc},
    {"ShowOtherPlayerHUD", &GameOptions::showOtherPlayers},
    {"ShowSelfHUD", &GameOptions::showSelf},
    {"ShowHpHUD", &GameOptions::headHpBits},
    {"RejectTrade", &GameOptions::rejectTrade},
    {"RejectTeam", &GameOptions::rejectTeam},
    {"AutoAcceptTeam", &GameOptions::autoAcceptTeam},
    {"ShowChatBubble", &GameOptions::showChatBubble},
    {"ShowTeamBubble", &GameOptions::showTeamBubble},
    {"ShowHP_MP", &GameOptions::showHpMp},
    {"LockShortcut", &GameOptions::lockShortcut},
    {"ShowPower", &GameOptions::showPower},
    {"AutoActiveXP", &GameOptions::autoActiveXP},
};

// The pointer test is only a shortcut; the text comparison decides, since equal literals need not
// share an address.
bool Is(const Key& key, const char* name) {
    return key.name == name || std::string(key.name) == name;
}

} // namespace

void GameOptions::Bind(UIProfile* boundProfile) {
    profile = boundProfile;
    Load();
}

bool GameOptions::Load() {
    if (!profile || !profile->IsLoaded()) return false;
    for (const Key& key : kKeys) {
        const bool found = profile->GetSetting(key.name, this->*key.field);
        if (Is(key, "AutoAcceptTeam") && found) autoAcceptPresent = 1;
        // When the defaults record itself loads without this key, the assignment is to itself, and
        // its current value is written to its profile.
        if (Is(key, "AutoActiveXP") && !found) {
            // An older profile takes the defaults record's value, written into it (saved with the rest).
            autoActiveXP = g_DefaultGameOptions.autoActiveXP;
            profile->SetSetting(key.name, autoActiveXP);
        }
    }
    return true;
}

bool GameOptions::Save() {
    if (!profile) return false;
    for (const Key& key : kKeys) {
        // Skipped so that a save leaves the profile's own value standing instead of overwriting it
        // with this record's copy.
        if (Is(key, "LastServerThread")) continue;
        profile->SetSetting(key.name, this->*key.field);
    }
    return profile->Save();
}
