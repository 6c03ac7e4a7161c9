// The fast-ride bar with its mount slot.
#pragma once

#include <cstdint>

#include "hudlib/HUDDialog.h"

class DlgFastRide : public CHUDDialog {
public:
    // Becomes the module-wide instance.
    DlgFastRide();
    ~DlgFastRide() override;
    // True when the ride slot holds a mount.
    bool RideIfReady() const { return mountItem_ != 0; }
    // Uses the slot's mount item (auto-battle is switched off first, with message 17501).
    void Ride();
    void SetMountItem(std::uint64_t item) { mountItem_ = item; }
    int GetRides() const { return rides_; }

private:
    std::uint64_t mountItem_ = 0;
    int rides_ = 0;
};

// Null while the dialog does not exist.
extern DlgFastRide* g_pDlgFastRide;
