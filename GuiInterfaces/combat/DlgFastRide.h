// The fast-ride slot of the world screen ("DlgRide.xml"): the mount item the server named as the
// player's quick mount. Clicking or right-clicking the slot, the ride key and the action panel's ride
// action use that mount from the bag; the mount's icon also goes to the ride action. The dialog is moved
// by dragging its slot, and at load sits just left of the system prompt window.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class CHUDEventArgs;
class HUDSlot;

namespace engine {
class MessageReader;
}

class DlgFastRide : public CHUDDialog {
public:
    static constexpr int kSlotContainer = 50;

    // Becomes the module-wide instance.
    DlgFastRide();
    ~DlgFastRide() override;
    DlgFastRide(const DlgFastRide&) = delete;
    DlgFastRide& operator=(const DlgFastRide&) = delete;

    int OnInitDialog() override;
    void OnMouseMove(CHUDMouseMsg& msg) override;
    void OnLeftButtonUp(CHUDMouseMsg& msg) override;
    int OnMessage(std::uint32_t messageId, engine::MessageReader* reader);

    // Whether the slot holds an object.
    bool HasMount() const;
    // Uses the slot's mount from the bag; when that breaks auto-battle, auto-battle is switched off with
    // message 17501. 1 when the item was used.
    int Ride();
    // Shows the bag's first item of the template in the slot (nothing when the bag has none).
    void SetMountItem(std::int32_t templateId);
    std::int32_t GetMountTemplate() const { return mount_; }
    HUDSlot* GetSlot() const { return slot_; }
    int GetRides() const { return rides_; }
    const HUD_POSITION& GetLoadedPos() const { return loadedPos_; }
    bool IsMoving() const { return moving_; }

private:
    void OnSlotClick(CHUDEventArgs* args);
    void OnSlotPress(CHUDEventArgs* args);
    void OnSlotRelease(CHUDEventArgs* args);
    void EndMove();

    HUDSlot* slot_ = nullptr;
    std::int32_t mount_ = -1;
    int rides_ = 0;
    HUD_POSITION loadedPos_;
    HUD_POSITION grabOffset_; // dialog position - cursor position while moving
    HUD_POSITION pressedAt_;  // the dialog's position when the slot was pressed
    bool moving_ = false;
};

// Null while the dialog does not exist.
extern DlgFastRide* g_pDlgFastRide;
