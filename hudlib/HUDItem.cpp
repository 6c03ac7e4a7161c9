#include "hudlib/HUDItem.h"

std::uint32_t CHUDItem::SetState(std::uint32_t bits, bool on) {
    if (on) {
        state_ |= bits;
        return bits;
    }
    state_ &= ~bits;
    return state_;
}
