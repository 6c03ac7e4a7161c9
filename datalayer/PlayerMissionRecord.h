// A mission the player has taken. Its first 128 bytes are the image the server sends (twice) in a
// mission update, so that part has a fixed little-endian layout; the template reference and the
// tracked flag live beside it and belong to the client.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct MissionTemplate;

struct MissionConditionProgress {
    std::int32_t firstValue = 0; // @28+16i (9 keeps a finished tracker item open)
    std::int32_t reserved = 0;   // @32+16i
    std::int32_t count = 0;      // @36+16i progress count
    std::int32_t state = 0;      // @40+16i 0 open, 1 done, 2 failed (-1 occurs)
};

struct PlayerMissionRecord {
    static constexpr std::size_t kImageSize = 128;
    static constexpr int kConditionCount = 6;
    enum State : std::int32_t { kRunning = 0, kComplete = 1, kDone = 2, kFailed = 3 };

    std::int32_t reserved0 = 0;                           // @0
    std::int32_t missionId = 0;                           // @4
    std::uint32_t startTime = 0;                          // @8 server time, seconds
    std::int32_t state = 0;                               // @12
    std::int32_t reserved16 = 0;                          // @16
    std::int32_t circleIndex = 0;                         // @20
    std::int32_t kindId = 0;                              // @24 circle missions (0 for others)
    MissionConditionProgress conditions[kConditionCount]; // @28 .. @123
    std::int32_t reserved124 = 0;                         // @124

    // Beyond the image.
    const MissionTemplate* missionTemplate = nullptr; // null when the data has no such mission
    std::uint8_t tracked = 0;                         // written by the client

    void SetTracked(bool on) { tracked = on ? 1 : 0; }
    bool IsTracked() const { return tracked != 0; }

    using Image = std::array<std::uint8_t, kImageSize>;
    Image ToImage() const;
    // Replaces the image part from `size` bytes (missing bytes read as zero); keeps template and flag.
    void ApplyImage(const std::uint8_t* data, std::size_t size);
};
