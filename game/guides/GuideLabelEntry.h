// One guide label the label system keeps: its template, its guide and its dialog on the popup screen.
#pragma once

#include <cstdint>

class CHUDDialog;
struct GuideLabelTemplate;

struct GuideLabelEntry {
    enum State : std::uint8_t { kWaiting = 0, kDone = 1, kClosed = 2 };

    std::int32_t labelId = 0;
    std::int32_t guideId = 0;
    CHUDDialog* dialog = nullptr; // owned by the popup screen; null once removed
    const GuideLabelTemplate* label = nullptr;
    std::int32_t spare = 0;
    std::uint8_t state = kWaiting;
};
