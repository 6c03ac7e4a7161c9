// Packed colours.
#pragma once

#include <cstdint>

// Unpacks a 16-bit 5-6-5 colour into red, green and blue, each 0..255 (low bits 0).
void Rgb565ToColor(std::uint16_t value, float out[3]);
