// The shell-side starter of the HUD: the three start-up steps the client shell calls in order and the
// ready flag. The shell times each step.
#pragma once

#include <cstdint>

class CHUDInterface {
public:
    // HUD folder "HUD\\", the HUD manager with the screen size and default font, the resources.
    // 1 on success; 0 with its message in the HUD debug log.
    int PreInitHUD(int width, int height, const char* defaultFont);
    // The five screens (the first registered is active) and their dialogs; sets ready. 1.
    int InitHUD();
    // Chooses the first screen and runs "Layout.lua" of the HUD folder (its result is not checked). 1.
    int PostInitHUD();
    bool IsReady() const { return ready_ != 0; }

private:
    std::uint8_t ready_ = 0;
};

CHUDInterface& CHUDInterface_Instance();
