// The invitations scenario end to end: the click on the trade invitation's accept button answers it.
#include <gtest/gtest.h>

#include "ScenarioRun.h"
#include "host/BitMessage.h"

namespace {

TEST(InvitationsScenario, AcceptClickSendsTheAnswerWithTheInviter) {
    visual::ScenarioRun run;
    std::string error;
    ASSERT_TRUE(run.Run("invitations.txt", &error)) << error;
    engine::MessageWriter* w = host::NewMessageWriter();
    w->PutBits(6, 32);
    w->PutBits(193, 32);
    w->PutBits(1, 8);
    w->PutBits(1, 8);
    w->PutText("甲");
    engine::MessageReader* r = w->ToReader();
    // The bytes are taken into a vector before the reader and writer are released, so the
    // comparison below needs neither.
    const std::vector<std::uint8_t> expected = host::MessageBytes(*r);
    r->Release();
    w->Release();
    int answers = 0;
    for (const host::SentMessage& sent : run.Sent()) {
        // Other messages the scenario sends are skipped, so they neither fail the test nor count
        // as answers.
        if (sent.engineClass != 6 || sent.gameId != 193) continue;
        ++answers;
        EXPECT_EQ(sent.bytes, expected);
        EXPECT_EQ(sent.flags, 1u);
    }
    // Without this count a run that sent no answer would pass, as the loop's checks would never
    // execute.
    EXPECT_EQ(answers, 1);
}

} // namespace
