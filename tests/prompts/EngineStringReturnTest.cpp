// Engine strings read from the prompt and invitation messages go back to the engine on every path, with
// and without the client interface: none stays behind in the engine's string table.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GuiInterfaces/screens/DlgMiddlePrompt.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "PromptsFixture.h"
#include "GuiInterfaces/screens/InviteManager.h"
#include "host/EngineStringTable.h"

namespace {

// Sends messages that carry engine strings and compares the string table's live count before and
// after each one. The prompts travel over the message bus to the two dialogs made first, while the
// invitations are handed to the invitation manager directly. The table of cases runs twice, with
// g_pLTClient set and then null. That pointer and the refuse-trade setting outlive the loop, so
// both are put back afterwards.
class EngineStringReturnTest : public PromptsFixture {
protected:
    // An invitation message handed straight to the invitation manager.
    static void Invitation(std::uint32_t id, const std::function<void(engine::MessageWriter&)>& fill) {
        // The id is passed to OnMessage as an argument, so what fill writes begins with the first
        // payload field.
        engine::MessageWriter* writer = host::NewMessageWriter();
        fill(*writer);
        engine::MessageReader* reader = writer->ToReader();
        InviteManager_Instance().OnMessage(id, reader);
        reader->Release();
        writer->Release();
    }
};

TEST_F(EngineStringReturnTest, EveryEngineStringReadIsGivenBack) {
    ASSERT_NE(Make<DlgSystemPrompt>("DlgSystem_Prompt.xml"), nullptr);
    ASSERT_NE(Make<DlgMiddlePrompt>("DlgMiddlePrompt.xml"), nullptr);
    host::EngineStringTable& strings = host::EngineStringTable::Instance();
    // The test holds these two strings until its last lines, so they count in both readings of a
    // case and cancel out.
    const engine::HSTRING inviter = strings.Make("Alfa");
    const engine::HSTRING responder = strings.Make("Bravo");
    const struct {
        const char* name;
        std::function<void()> send;
    } cases[] = {
        {"bottom prompt", [] { EnginePrompt(196, "saved"); }},
        {"middle prompt", [] { EnginePrompt(197, "arrived"); }},
        {"trade invitation, refused at once",
         [&] {
             Invitation(InviteManager::kMsgInviteMe, [&](engine::MessageWriter& w) {
                 w.PutBits(1, 32);
                 w.PutEngineString(inviter);
                 for (int i = 0; i < 4; ++i) w.PutBits(0, 32);
                 w.PutText("");
                 w.PutText("");
                 w.PutBits(0, 32);
                 w.PutBits(0, 32);
             });
         }},
        {"invitation answer",
         [&] {
             Invitation(InviteManager::kMsgInviteResponse, [&](engine::MessageWriter& w) {
                 w.PutBits(1, 32);
                 w.PutBits(1, 32);
                 w.PutEngineString(responder);
                 w.PutEngineString(inviter);
             });
         }},
    };
    // Refused trades make no invitation dialog (which would outlive this test's screen).
    InviteManager& invites = InviteManager_Instance();
    const bool refusedTrade = invites.GetRefuseTrade();
    invites.SetRefuseTrade(true);
    engine::ILTClient* const client = g_pLTClient;
    for (bool withClient : {true, false}) {
        // EnginePrompt makes and releases its string through g_pLTServer, so prompts can still be
        // sent while this pointer is null.
        g_pLTClient = withClient ? client : nullptr;
        for (const auto& c : cases) {
            // Read anew for each case, so a string left behind by one case is not blamed on the
            // next.
            const std::size_t live = strings.LiveCount();
            c.send();
            EXPECT_EQ(strings.LiveCount(), live) << c.name << (withClient ? "" : ", no client interface");
        }
    }
    g_pLTClient = client;
    invites.SetRefuseTrade(refusedTrade);
    strings.Release(inviter);
    strings.Release(responder);
}

} // namespace
