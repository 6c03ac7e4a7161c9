// Base of the HUD's tooltips: a position, a size, a show mode and a reference count. Windows and menu
// items hold a tooltip by reference; the last release hands it back to where it came from.
#pragma once

#include <cstdint>

#include "hudlib/HUDChangeStamp.h"
#include "hudlib/HUDGeometry.h"

class CHUDTipItem {
public:
    CHUDTipItem() = default;
    CHUDTipItem(const CHUDTipItem&) = delete;
    CHUDTipItem& operator=(const CHUDTipItem&) = delete;

    // When the mode and the laid-out text are set: placed near the cursor and drawn; 1, else 0.
    virtual int ShowAt(const HUD_POSITION& cursor);
    virtual int Draw(const HUD_POSITION& pos) = 0;
    // One reference less; at 0 the tooltip goes back to its pool and must not be used again.
    virtual void Release();
    virtual HUD_SIZE GetSize() const { return size_; }
    virtual ~CHUDTipItem() = default;
    // Places the tip near the cursor: 32 pixels below and right of it, above or left of it when it would
    // leave the screen, centred when it still does not fit.
    virtual void SetPosition(const HUD_POSITION& cursor);

    void AddRef() { ++refCount_; }
    int GetRefCount() const { return refCount_; }
    void SetMode(int mode) {
        if (mode != mode_) HUDMarkChanged();
        mode_ = mode;
    }
    // The mode of a tooltip that no window has shown yet: nothing on screen changes with it.
    void SetModeUnshown(int mode) { mode_ = mode; }
    int GetMode() const { return mode_; }
    int IsValid() const { return valid_; }
    const HUD_POSITION& GetPos() const { return pos_; }

protected:
    // Where a tooltip whose count reached 0 goes.
    virtual void GiveBack() = 0;

    HUD_POSITION pos_;
    HUD_SIZE size_;
    std::int32_t mode_ = 0;
    std::int32_t valid_ = 0;
    std::int32_t refCount_ = 0;
};
