// The per-account game switches of the options dialog's game pages, mirrored from a profile. Two records
// exist: the defaults (bound to "DefAccountSetting.xml") and the current one (bound to the account's
// profile). Other code reads the fields directly.
#pragma once

#include <cstdint>

class UIProfile;

class GameOptions {
public:
    // Keeps the profile and loads the switches from it.
    void Bind(UIProfile* profile);
    UIProfile* GetProfile() const { return profile; }
    // Reads every stored switch; a missing key leaves its field. False without a loaded profile.
    bool Load();
    // Writes every switch but "LastServerThread" and saves the profile file. False without a profile.
    bool Save();

    bool ShowHpBars() const { return (headHpBits & 1) != 0; }
    bool ShowPlayerHp() const { return (headHpBits & 2) != 0; }
    bool ShowNpcHp() const { return (headHpBits & 4) != 0; }
    void SetShowHpBars(bool on) { SetBit(1, on); }
    void SetShowPlayerHp(bool on) { SetBit(2, on); }
    void SetShowNpcHp(bool on) { SetBit(4, on); }

    void SetShowItem(int v) { showItem = v; }
    void SetShowNpc(int v) { showNpc = v; }
    void SetShowOtherPlayers(int v) { showOtherPlayers = v; }
    void SetShowSelf(int v) { showSelf = v; }
    void SetRejectTrade(int v) { rejectTrade = v; }
    void SetRejectTeam(int v) { rejectTeam = v; }
    void SetAutoAcceptTeam(int v) { autoAcceptTeam = v; }
    void SetShowChatBubble(int v) { showChatBubble = v; }
    void SetShowTeamBubble(int v) { showTeamBubble = v; }
    void SetShowHpMp(int v) { showHpMp = v; }
    void SetLockShortcut(int v) { lockShortcut = v; }
    void SetShowPower(int v) { showPower = v; }
    void SetAutoActiveXP(int v) { autoActiveXP = v; }

    UIProfile* profile = nullptr;
    int headHpBits = 7;        // "ShowHpHUD": bit 0 bars shown, bit 1 players' bars, bit 2 NPCs' bars
    int lastServerThread = 0;  // "LastServerThread", loaded only
    int showItem = 1;          // "ShowItemHUD"
    int showNpc = 1;           // "ShowNpcHUD"
    int showOtherPlayers = 1;  // "ShowOtherPlayerHUD"
    int showSelf = 1;          // "ShowSelfHUD"
    int rejectTrade = 0;       // "RejectTrade"
    int rejectTeam = 0;        // "RejectTeam"
    std::uint8_t autoAcceptPresent = 0; // "AutoAcceptTeam" was found in the profile
    int autoAcceptTeam = 1;    // "AutoAcceptTeam"
    int showChatBubble = 1;    // "ShowChatBubble"
    int showTeamBubble = 1;    // "ShowTeamBubble"
    int showHpMp = 1;          // "ShowHP_MP"
    int lockShortcut = 0;      // "LockShortcut"
    int showPower = 1;         // "ShowPower"
    int autoActiveXP = 1;      // "AutoActiveXP"

private:
    void SetBit(int bit, bool on) { headHpBits = on ? (headHpBits | bit) : (headHpBits & ~bit); }
};

extern GameOptions g_GameOptions;        // bound to the account profile
extern GameOptions g_DefaultGameOptions; // bound to the default account profile
