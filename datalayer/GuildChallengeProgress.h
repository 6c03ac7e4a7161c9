// The own gang's progress on one challenge, as message 681 lists it.
#pragma once

#include <array>
#include <cstdint>

struct GuildChallengeProgress {
    static constexpr int kCheckPoints = 4;
    static constexpr std::uint8_t kStateDone = 1;
    static constexpr std::uint8_t kStateNotCounted = 2;

    struct CheckPoint {
        std::uint8_t state = 0; // 1 done
        std::int32_t progress = 0;
    };

    std::int32_t challengeId = 0;
    std::uint32_t completionTime = 0; // seconds since 1970
    std::uint8_t kind = 0;            // 1 daily, 2 weekly challenge, 3 daily, 4 weekly inspirit, 5 achievement
    std::uint8_t state = 0;           // 1 done, 2 not counted, else open
    std::array<CheckPoint, kCheckPoints> checkPoints{};
};
