/*
 * Produces repeatable uniform floats by subtracting two moving entries of a 97-value table and
 * then a second, separate sequence kept in c_. Seed sets up both parts, Uniform advances both, and
 * Below scales the result.
 */
#include "services/crypto/Ranmar.h"

#include <cstdint>
#include <cstring>

#include "platform/Clock.h"

namespace {

float FloatFromBits(std::uint32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof(f));
    return f;
}

} // namespace

Ranmar::Ranmar() {
    Seed(1802, 9373);
}

void Ranmar::Seed(int ij, int kl) {
    // The default seed (1802, 9373) gives i = 12, j = 34, k = 56 and l = 78.
    int i = (ij / 177) % 177 + 2;
    int j = ij % 177 + 2;
    int k = (kl / 169) % 178 + 1;
    int l = kl % 169;
    u_[0] = 0.0f;
    for (int n = 1; n <= 97; ++n) {
        float s = 0.0f;
        float t = 0.5f;
        // A float's significand has 24 bits, so each sum of halves is exact.
        for (int bit = 0; bit < 24; ++bit) {
            const int m = (((i * j) % 179) * k) % 179;
            i = j;
            j = k;
            k = m;
            l = (53 * l + 1) % 169;
            if ((l * m) % 64 >= 32) {
                s += t;
            }
            t *= 0.5f;
        }
        u_[n] = s;
    }
    c_ = FloatFromBits(0x3CB0F880u);  // 362436 / 16777216
    cd_ = FloatFromBits(0x3EE99762u); // 7654321 / 16777216
    cm_ = FloatFromBits(0x3F7FFFFDu); // 16777213 / 16777216
    i97_ = 97;
    j97_ = 33;
}

void Ranmar::SeedFromClock() {
    const std::int64_t t = static_cast<std::int64_t>(platform::Clock().WallTime());
    const std::int64_t positive = t < 0 ? -t : t;
    Seed(static_cast<int>(positive % 31329), static_cast<int>((positive / 31329) % 30082));
}

float Ranmar::Uniform() {
    float uni = u_[i97_] - u_[j97_];
    if (uni < 0.0f) uni += 1.0f;
    // Stored before c_ is subtracted, so the table's sequence stays independent of the second one.
    u_[i97_] = uni;
    // Entry 0 is not part of the cycle, so the index wraps from 1 to 97.
    if (--i97_ == 0) i97_ = 97;
    if (--j97_ == 0) j97_ = 97;
    c_ -= cd_;
    if (c_ < 0.0f) c_ += cm_;
    uni -= c_;
    if (uni < 0.0f) uni += 1.0f;
    return uni;
}

int Ranmar::Below(int n) {
    return static_cast<int>(Uniform() * static_cast<float>(n));
}
