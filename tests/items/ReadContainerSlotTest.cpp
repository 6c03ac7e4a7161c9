// The head of the container item messages: container id, then slot index.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/LTMessage.h"
#include "game/items/ReadContainerSlot.h"
#include "host/BitMessage.h"

namespace {

// Builds messages from 32-bit words with the host's writer, reads them back through
// ReadContainerSlot and compares the result with a table of expected answers. The container asked
// for is 7 throughout, so the first word alone decides whether the head matches.
struct Case {
    const char* what;
    std::vector<std::uint32_t> words; // 32-bit words of the message
    bool withIndex;
    bool accepted;
    std::int32_t index; // when accepted with an index
};

TEST(ReadContainerSlot, AcceptsOnlyAWholeHeadOfTheContainer) {
    const std::vector<Case> cases = {
        {"container and index", {7, 12}, true, true, 12},
        {"container only", {7}, false, true, 0},
        {"another container", {8, 12}, true, false, 0},
        {"index missing", {7}, true, false, 0},
        {"empty message", {}, false, false, 0},
        {"negative index passes through", {7, 0xFFFFFFFFu}, true, true, -1},
    };
    for (const Case& c : cases) {
        engine::MessageWriter* w = host::NewMessageWriter();
        for (std::uint32_t word : c.words) w->PutBits(word, 32);
        engine::MessageReader* r = w->ToReader();
        // No row expects -99, so an accepted read that never stored an index fails the comparison
        // below.
        std::int32_t index = -99;
        // A null index pointer asks for the container id alone, which is why {7} passes here yet
        // fails when an index is wanted.
        EXPECT_EQ(ReadContainerSlot(r, 7, c.withIndex ? &index : nullptr), c.accepted) << c.what;
        if (c.accepted && c.withIndex) { EXPECT_EQ(index, c.index) << c.what; }
        r->Release();
        w->Release();
    }
    EXPECT_FALSE(ReadContainerSlot(nullptr, 7));
}

} // namespace
