// DES in ECB mode over a buffer.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kDesDecipher = 1;   // flags bit 0: decipher (clear: encipher)
constexpr int kDesResultZero = 2; // flags bit 1: answer 0 instead of 1

// Processes the buffer in place, 8 bytes at a time, for the length rounded up to a multiple of 8, under
// the 8-byte key (the low bit of each key byte is the parity bit and is ignored). Answers 0 when flags bit
// 1 is set and 1 otherwise; -1, with nothing touched, when the key or buffer is null or the rounded length
// exceeds the buffer's capacity.
int DesCrypt(const std::uint8_t* key, void* buffer, std::size_t length, int flags, std::size_t capacity);
