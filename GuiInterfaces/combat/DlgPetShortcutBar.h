// The summon command bar: shown while the player has a summoned creature, it switches the creature's
// attack mode (cooperative 1, aggressive 2, guard 3) and dismisses it; hotkeys F, G and H and the
// portrait's creature menu send the same commands. The server creates, deletes, enables and disables
// the creature (289, 290, 292, 293).
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDEventArgs;

namespace engine {
class MessageReader;
}

class HUDSlot;
class SlotObject;

class DlgPetShortcutBar : public CHUDDialog {
public:
    static constexpr std::uint32_t kMsgCommand = 288; // INLMSG_C2D_GF_COMMAND

    // Becomes the module-wide instance.
    DlgPetShortcutBar();
    ~DlgPetShortcutBar() override;
    DlgPetShortcutBar(const DlgPetShortcutBar&) = delete;
    DlgPetShortcutBar& operator=(const DlgPetShortcutBar&) = delete;

    int OnInitDialog() override;
    // Never takes the keyboard focus; showing raises the bar to the front at the place it first showed.
    void Show(int flag) override;

    // Send the mode (2, 3, 1) and show message 12201, 12202 or 12203; nothing while disabled or without
    // a summoned creature.
    void CommandAggressive() { Command(2); }
    void CommandGuard() { Command(3); }
    void CommandCooperative() { Command(1); }
    // The mode last commanded or shown as active (0 none).
    std::int32_t GetLastMode() const { return lastMode_; }
    bool IsCommandEnabled() const { return enabled_; }
    // Sends the dismiss command for the follower and shows message 12204.
    void Dismiss();
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);
    // The mode's button (1 cooperative, 2 aggressive, 3 guard), or null.
    HUDSlot* GetModeSlot(std::int32_t mode) const { return mode >= 1 && mode <= 3 ? slots_[mode - 1] : nullptr; }

private:
    void Command(std::int32_t mode);
    void ShowMode(std::int32_t mode);
    void Send(std::uint32_t command, std::uint32_t value, bool withIds);
    void ShowActivation(std::int32_t mode);
    void HideActivation();
    void SetSlotsEnabled(bool on);
    void OnModeSlot(CHUDEventArgs* args);

    HUDSlot* slots_[3] = {}; // by mode - 1
    std::int32_t lastMode_ = 0;
    bool enabled_ = true;
    bool placed_ = false;
    HUD_POSITION firstPos_;
};

// Null while the dialog does not exist.
extern DlgPetShortcutBar* g_pDlgPetShortcutBar;
