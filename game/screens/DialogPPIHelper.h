// The state keeper of a dialog whose layout sets "SaveState": the integers the dialog pushes (its
// position and size), kept as decimal texts in the order pushed, and stored in the character profile
// per dialog name and "PPI" (the resolution index of the system settings). It loads when the player
// logs in and saves when the player leaves the game (SaveAllDialogStates); a state is written at most
// once per login.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "hudlib/HUDStateStore.h"

class CHUDDialog;
namespace engine {
class MessageReader;
}

class DialogPPIHelper : public CHUDStateStore {
public:
    // Subscribes to INLMSG_S2C_PLAYER_LOGIN and joins the list of keepers; the destructor undoes both.
    explicit DialogPPIHelper(CHUDDialog* owner);
    ~DialogPPIHelper() override;
    DialogPPIHelper(const DialogPPIHelper&) = delete;
    DialogPPIHelper& operator=(const DialogPPIHelper&) = delete;

    int OnPlayerLogin(std::uint32_t messageId, engine::MessageReader* reader);
    void LoadNow();
    void SaveNow();

    void Load(const char* name) override;
    void Save(const char* name) override;
    void PushInt(int value) override;
    bool PopInt(int& value) override;

    CHUDDialog* GetOwner() const { return owner_; }
    const std::deque<std::string>& GetValues() const { return values_; }
    int GetResolutionIndex() const { return ppi_; }

    // Every keeper alive, in the order made.
    static const std::vector<DialogPPIHelper*>& All();
    // The keeper of the dialog, or null.
    static DialogPPIHelper* FindFor(const CHUDDialog* dialog);

private:
    std::deque<std::string> values_; // decimal texts, front first
    CHUDDialog* owner_;
    int ppi_ = -1;
};

// Every keeper saves its dialog's state, in the order made. Run when the player leaves the game.
void SaveAllDialogStates();
