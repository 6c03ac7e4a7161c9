// The shell in the world with a logged-in character (line 1, map code 1000101) standing at the origin,
// and helpers that send the team's records through the data layer's intake.
#pragma once

#include <string>
#include <vector>

#include "GuiInterfaces/team/TeamGuiProxy.h"
#include "datalayer/CTeamManage.h"
#include "datalayer/PlayerRecord.h"
#include "datalayer/TeamMemberRecord.h"
#include "host/Scenario.h"
#include "invites/InviteFixture.h"

namespace teamtest {

// The defaults describe an online member at the origin of the player's own map, so a test names
// just the fields that matter to it. Tests fill the struct by position, as in {11, "甲", 0, 0,
// 1000101, 1, 1}, so the order of the fields must not change.
struct Member {
    std::uint32_t id;
    std::string name;
    float x = 0;
    float z = 0;
    std::uint32_t mapCode = 1000101;
    std::uint8_t offline = 0;
    std::uint8_t inQueue = 0;
    std::uint32_t gameVip = 0;
    std::uint32_t partnerVip = 0;
};

struct Buff {
    std::int32_t id;
};

class TeamFixture : public invitetest::InviteFixture {
protected:
    void SetUp() override {
        // The base has to run first: the attributes, the player's place and the proxy all need the
        // running shell.
        InviteFixture::SetUp();
        SetAttr(PlayerRecord::kServerLine, 1);
        SetAttr(PlayerRecord::kMapCode, 101); // on an open map: the template id alone
        PlacePlayer(0, 0);
        Frames(1);
        proxy_ = g_pTeamGuiProxy;
        ASSERT_NE(proxy_, nullptr);
    }

    // Goes through the scenario's own "player" action, with the height fixed at 0.
    void PlacePlayer(float x, float z) {
        host::Scenario::Action action;
        action.verb = "player";
        action.words = {std::to_string(x), "0", std::to_string(z)};
        ASSERT_TRUE(host::Scenario::Run(*engine_, action));
    }

    // Writes the part of a record that the list (153) and the added member (728) share. The VIP
    // marks and the queue mark are not in it; the caller has to append them.
    static void PutMember(engine::MessageWriter& w, const Member& m) {
        w.PutBits(m.id, 32);
        for (std::uint32_t v : {100u, 200u, 50u, 100u}) w.PutBits(v, 32);
        // The level, shown in the frame as "lv30".
        w.PutBits(30, 16);
        w.PutBits(1, 16);
        w.PutBits(m.mapCode, 32);
        for (float f : {m.x, 0.0f, m.z}) {
            std::uint32_t bits = 0;
            // Copies the bit pattern of the float, since the message carries it as 32 raw bits and
            // a cast would send a rounded number.
            std::memcpy(&bits, &f, sizeof bits);
            w.PutBits(bits, 32);
        }
        w.PutText(m.name.c_str());
        w.PutBits(m.offline, 8);
        w.PutBits(0, 32);
    }

    // The team list (153) with the leader byte and every member's marks; delivered and shown.
    void SendTeam(const std::vector<Member>& members, bool leader = false) {
        Deliver(153, [&](engine::MessageWriter& w) {
            w.PutBits(static_cast<std::uint32_t>(members.size()), 16);
            for (const Member& m : members) PutMember(w, m);
            w.PutBits(leader ? 1 : 0, 8);
            w.PutBits(0, 8);
            // The marks follow in a second pass after the leader byte, in the order of the
            // records, because nothing in them names their member.
            for (const Member& m : members) {
                w.PutBits(m.gameVip, 32);
                w.PutBits(m.partnerVip, 32);
                w.PutBits(m.inQueue, 8);
            }
        });
        Frames(1);
    }

    void SendBuffs(std::uint32_t memberId, const std::vector<std::int32_t>& buffs) {
        Deliver(152, [&](engine::MessageWriter& w) {
            // The member id takes 64 bits here, unlike the 32 bits in the list.
            w.PutBits64(memberId, 64);
            w.PutBits(static_cast<std::uint32_t>(buffs.size()), 16);
            for (std::int32_t id : buffs) {
                w.PutBits(static_cast<std::uint32_t>(id), 32);
                w.PutBits(600, 32);
                w.PutBits(1, 8);
                w.PutBits(1, 32);
                for (int i = 0; i < 5; ++i) w.PutBits(0, 32);
            }
        });
        Frames(1);
    }

    // A chat line (300) on the channel with a one-word markup text.
    void SendChat(std::uint32_t flags, std::uint32_t sender, const std::string& word) {
        // The word goes in unescaped, so it must not hold markup characters. The length sent below
        // counts the closing zero byte.
        const std::string markup = "<Content><Paragraph><String>" + word + "</String></Paragraph></Content>";
        Deliver(300, [&](engine::MessageWriter& w) {
            w.PutBits(flags, 32);
            w.PutBits(sender, 32);
            w.PutBits(static_cast<std::uint32_t>(markup.size() + 1), 32);
            w.PutText(markup.c_str());
            for (int i = 0; i < 4; ++i) w.PutBits(0, 32);
            w.PutText("");
            w.PutText("");
        });
        Frames(1);
    }

    std::uint32_t FrameId(int frame) const { return proxy_->GetFrame(frame).memberId; }
    // Gives one entry for each frame, filled or not; a frame without a member gives 0.
    std::vector<std::uint32_t> FrameIds() const {
        std::vector<std::uint32_t> ids;
        for (int i = 0; i < TeamGuiProxy::kFrames; ++i) ids.push_back(FrameId(i));
        return ids;
    }

    TeamGuiProxy* proxy_ = nullptr;
};

} // namespace teamtest
