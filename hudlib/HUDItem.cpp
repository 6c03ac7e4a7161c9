/*
 * Flips item state bits, stamping the HUD changed even when nothing differs.
 */
#include "hudlib/HUDItem.h"

#include "hudlib/HUDChangeStamp.h"

std::uint32_t CHUDItem::SetState(std::uint32_t bits, bool on) {
    HUDMarkChanged();
    if (on) {
        state_ |= bits;
        return bits;
    }
    state_ &= ~bits;
    return state_;
}
