/*
 * Shifts each bit field to the top of a byte, so 0xFFFF gives 248, 252, 248.
 */
#include "services/system/ColorHelpers.h"

void Rgb565ToColor(std::uint16_t value, float out[3]) {
    out[0] = static_cast<float>((value >> 8) & 0xF8);
    out[1] = static_cast<float>((value >> 3) & 0xFC);
    out[2] = static_cast<float>((value & 0x1F) << 3);
}
