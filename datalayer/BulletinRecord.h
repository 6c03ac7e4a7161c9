// One bulletin of the chat spec: a text that a prompt place (0 the ticker, 1 the middle prompt, 2 the
// system prompt window, 3 the chat's timed prompts) shows, repeated every `interval` seconds when that is
// above 0. A standing bulletin holds its place ahead of the others; a one-off bulletin is shown once on
// the ticker.
#pragma once

#include <cstdint>
#include <string>

struct BulletinRecord {
    static constexpr std::int32_t kKindCount = 4; // 3: the timed chat prompts

    std::int32_t id = 0;
    std::int32_t kind = 0;
    std::string text; // UTF-8
    std::int32_t colorStyle = 10000;
    std::int32_t fontStyle = 10000;
    std::int32_t interval = 0; // seconds; 0 or less: not repeated
    std::uint8_t standing = 0;
    std::uint8_t oneOff = 0;
};
