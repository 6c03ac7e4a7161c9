// The shell-side starter of the HUD: the three start-up steps the client shell calls in order and the
// ready flag. The shell times each step.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// The feature side of PostInitHUD. The HUD library does not know the features; the client shell hands
// them over before it calls PostInitHUD.
struct CHUDPostInitSteps {
    // Feature initialisers in start-up order; each answers non-zero on success.
    std::vector<std::function<int()>> initialisers;
    // Refreshes and shows the server list and answers true when the login screen is to come first
    // (the server list exists and nobody is logged in yet); null or false: the world screen.
    std::function<bool()> showServerList;
};

class CHUDInterface {
public:
    static constexpr int kLoginScreen = 1;
    static constexpr int kWorldScreen = 2;

    // HUD folder "HUD\\", the HUD manager with the screen size and default font, the resources.
    // 1 on success; 0 with its message in the HUD debug log.
    int PreInitHUD(int width, int height, const char* defaultFont);
    // The five screens (the first registered is active) and their dialogs; sets ready. 1.
    int InitHUD();
    // Runs the feature initialisers in order (the first that fails answers 0 at once: no later
    // initialiser, no screen choice, no script), makes the login screen active when the server list was
    // shown, else the world screen, and runs "Layout.lua" of the HUD folder; a script that cannot be
    // read or fails is logged to the HUD debug log and start-up goes on. 1.
    int PostInitHUD();
    void SetPostInitSteps(CHUDPostInitSteps steps) { postInitSteps_ = std::move(steps); }
    bool IsReady() const { return ready_ != 0; }

private:
    std::uint8_t ready_ = 0;
    CHUDPostInitSteps postInitSteps_;
};

CHUDInterface& CHUDInterface_Instance();
