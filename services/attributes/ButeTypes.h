// Value types of attribute files: the type numbers are stored with every value.
#pragma once

#include <cstdint>
#include <string>

enum ButeType : std::uint8_t {
    kButeNone = 0,
    kButeInt = 1,
    kButeDword = 2,
    kButeByte = 3,
    kButeBool = 4,
    kButeDouble = 5,
    kButeFloat = 6,
    kButeString = 7,
    kButeRect = 8,
    kButePoint = 9,
    kButeVector = 10,
    kButeRange = 11,
};

struct ButeRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct ButePoint {
    std::int32_t x = 0, y = 0;
};

struct ButeVector {
    double x = 0.0, y = 0.0, z = 0.0;
};

struct ButeRange {
    double min = 0.0, max = 0.0;
};

// One stored value. Strings point into the owning parser's string pool.
struct ButeValue {
    ButeType type = kButeNone;
    union {
        std::int32_t i;
        std::uint32_t dw;
        std::uint8_t b;
        bool bl;
        double d;
        float f;
        const std::string* s;
        ButeRect rect;
        ButePoint point;
        ButeVector vec;
        ButeRange range;
    };
    ButeValue() : vec() {}
};

// ASCII case folding: bytes of the system code page above 127 compare as they are.
int ButeCompareNoCase(const char* a, const char* b);

struct ButeNoCaseLess {
    using is_transparent = void;
    bool operator()(const std::string& a, const std::string& b) const {
        return ButeCompareNoCase(a.c_str(), b.c_str()) < 0;
    }
    bool operator()(const std::string& a, const char* b) const { return ButeCompareNoCase(a.c_str(), b) < 0; }
    bool operator()(const char* a, const std::string& b) const { return ButeCompareNoCase(a, b.c_str()) < 0; }
    bool operator()(const char* a, const char* b) const { return ButeCompareNoCase(a, b) < 0; }
};
