// The two game option pages as the backquote hotkey reaches them: the hide-players state it flips.
#pragma once

class GameOptionPages {
public:
    // Becomes the module-wide instance.
    GameOptionPages();
    ~GameOptionPages();
    bool IsHidePlayersChecked() const { return hidePlayers_; }
    void SetHidePlayers(bool hide) { hidePlayers_ = hide; }
    void ToggleHidePlayers() { hidePlayers_ = !hidePlayers_; }

private:
    bool hidePlayers_ = false;
};

// Null while the option pages do not exist.
extern GameOptionPages* g_pGameOptionPages;
