// A drag-and-drop session record and the drag-end record. Only the source's native handlers take part:
// 1 drag over a target (set 0x1 to accept), 2 drop, 3 drag ended (set 0x2 to end the session).
#pragma once

#include <cstdint>

#include "hudlib/HUDEventArgs.h"

class CHUDDragData;

namespace HUDDragResult {
constexpr std::int32_t Accept = 0x1;
constexpr std::int32_t EndSession = 0x2;
} // namespace HUDDragResult

class CHUDDragEndArgs : public CHUDEventArgs {
public:
    using CHUDEventArgs::CHUDEventArgs;
    std::int32_t endCode = 0; // 1 click on a target, 5 cancelled with the second button
    CHUDWindow* source = nullptr;
    CHUDWindow* target = nullptr;
    std::int32_t result = 0;
};

class CHUDDragArgs : public CHUDEventArgs {
public:
    explicit CHUDDragArgs(CHUDWindow* source = nullptr, CHUDDragData* data = nullptr);

    // Answers whether the source accepts `target` (1 without a handler).
    int FireDragOver(CHUDWindow* target);
    void FireDrop(CHUDWindow* target);
    // Answers whether the session ends (1 without a handler).
    int FireDragEnd(int endCode, CHUDWindow* target);

    void SetResultFlag(std::int32_t bits, bool flag) { result = flag ? (result | bits) : (result & ~bits); }
    bool TestResultFlag(std::int32_t bits) const { return (result & bits) != 0; }

    HUD_POSITION position;
    CHUDWindow* source = nullptr;
    CHUDWindow* target = nullptr;
    CHUDDragData* data = nullptr;
    std::int32_t result = 0;
};
