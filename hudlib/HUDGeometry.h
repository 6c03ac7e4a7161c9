// Integer pixel geometry of the HUD: positions, sizes and rectangles in real screen pixels.
// Rectangles include both edges: (x, y, w, h) covers x..x+w and y..y+h.
#pragma once

#include <cstdint>

// A point or an offset in pixels. Coordinates may be negative, and the arithmetic neither clamps
// to the screen nor checks for overflow.
struct HUD_POSITION {
    std::int32_t x = 0;
    std::int32_t y = 0;

    HUD_POSITION() = default;
    HUD_POSITION(std::int32_t px, std::int32_t py) : x(px), y(py) {}

    void Init(std::int32_t px, std::int32_t py) {
        x = px;
        y = py;
    }
    HUD_POSITION operator+(const HUD_POSITION& o) const { return HUD_POSITION(x + o.x, y + o.y); }
    // The offset that leads from o to this point: (30, 40) - (10, 50) is (20, -10).
    HUD_POSITION operator-(const HUD_POSITION& o) const { return HUD_POSITION(x - o.x, y - o.y); }
    HUD_POSITION& operator+=(const HUD_POSITION& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    HUD_POSITION& operator-=(const HUD_POSITION& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    bool operator==(const HUD_POSITION& o) const { return x == o.x && y == o.y; }
    bool operator!=(const HUD_POSITION& o) const { return x != o.x || y != o.y; }
};

// Width and height are signed and not validated, so code that needs a drawable size must check for
// values below 1 itself.
struct HUD_SIZE {
    std::int32_t width = 0;
    std::int32_t height = 0;

    HUD_SIZE() = default;
    HUD_SIZE(std::int32_t w, std::int32_t h) : width(w), height(h) {}

    void Init(std::int32_t w, std::int32_t h) {
        width = w;
        height = h;
    }
    HUD_SIZE operator+(const HUD_SIZE& o) const { return HUD_SIZE(width + o.width, height + o.height); }
    // Not clamped at zero: a width of 5 less 8 gives -3.
    HUD_SIZE operator-(const HUD_SIZE& o) const { return HUD_SIZE(width - o.width, height - o.height); }
    HUD_SIZE& operator+=(const HUD_SIZE& o) {
        width += o.width;
        height += o.height;
        return *this;
    }
    HUD_SIZE& operator-=(const HUD_SIZE& o) {
        width -= o.width;
        height -= o.height;
        return *this;
    }
    bool operator==(const HUD_SIZE& o) const { return width == o.width && height == o.height; }
    bool operator!=(const HUD_SIZE& o) const { return width != o.width || height != o.height; }
};

// Stores a corner and a size; the far edges are derived on each test, so moving pos moves the
// whole rectangle.
struct HUD_RECT {
    HUD_POSITION pos;
    HUD_SIZE size;

    HUD_RECT() = default;
    HUD_RECT(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) : pos(x, y), size(w, h) {}
    HUD_RECT(const HUD_POSITION& p, const HUD_SIZE& s) : pos(p), size(s) {}

    void Init(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
        pos.Init(x, y);
        size.Init(w, h);
    }
    void Init(const HUD_POSITION& p, const HUD_SIZE& s) {
        pos = p;
        size = s;
    }

    // Both far edges belong to the rectangle: with x 10 and width 5, px 10 through 15 hit, six
    // columns in all. A zero size still contains its own corner, while a negative width or height
    // contains nothing.
    bool Contains(std::int32_t px, std::int32_t py) const {
        return pos.x <= px && px <= pos.x + size.width && pos.y <= py && py <= pos.y + size.height;
    }
    bool Contains(const HUD_POSITION& p) const { return Contains(p.x, p.y); }
    // Overlap test (touching edges count), not full containment.
    bool Contains(const HUD_RECT& other) const;

    // Compares the stored fields, not the area covered, so two zero-sized rectangles at different
    // positions are unequal.
    bool operator==(const HUD_RECT& o) const { return pos == o.pos && size == o.size; }
    // Derived from ==, so a field added to that comparison counts here as well.
    bool operator!=(const HUD_RECT& o) const { return !(*this == o); }
};

// Script-visible helpers.
HUD_POSITION POS_ADD(const HUD_POSITION& a, const HUD_POSITION& b);
HUD_POSITION POS_SUB(const HUD_POSITION& a, const HUD_POSITION& b);
bool POS_EQUAL(const HUD_POSITION& a, const HUD_POSITION& b);
HUD_SIZE SIZE_ADD(const HUD_SIZE& a, const HUD_SIZE& b);
HUD_SIZE SIZE_SUB(const HUD_SIZE& a, const HUD_SIZE& b);
bool SIZE_EQUAL(const HUD_SIZE& a, const HUD_SIZE& b);
bool RECT_EQUAL(const HUD_RECT& a, const HUD_RECT& b);
// Returned by value: a copy that is held does not follow a later change of the screen size.
HUD_RECT GetScreenRect();
