// The shell in the world with a gang: the gang record, the local member's rights, the members and a clan
// sent through the data layer's intake, and the gang dialogs' pictures saved for their references.
#pragma once

#include <string>
#include <vector>

#include "common/PictureReferences.h"
#include "datalayer/PlayerRecord.h"
#include "social/SocialityFixture.h"

namespace gangtest {

using socialtest::Answer;
using socialtest::Person;
using socialtest::PutPerson;
using socialtest::SocietyAction;
using socialtest::ToServer;

constexpr std::uint32_t kGangId = 5;

class GangFixture : public socialtest::SocialityFixture {
protected:
    // The gang "天下会" (level 2, 100000 wen) with the local member holding `rights` (bit 1 leader, bit 2
    // deputy) and `post`; the members are the local character and `others`.
    void SendGang(std::uint32_t rights, std::int32_t post = 3, const std::vector<SocialityPerson>& others = {}) {
        SetAttr(PlayerRecord::kGangId, static_cast<std::int32_t>(kGangId));
        SetAttr(PlayerRecord::kGangPost, post);
        Deliver(552, [&](engine::MessageWriter& w) {
            w.PutBits(1, 8);
            w.PutBits(kGangId, 32);
            w.PutText("天下会");
            for (std::uint32_t v : {2u, 100000u, 50u}) w.PutBits(v, 32);
        });
        Deliver(809, [&](engine::MessageWriter& w) { w.PutBits(rights, 32); });
        Deliver(553, [&](engine::MessageWriter& w) {
            w.PutBits(static_cast<std::uint32_t>(others.size() + 1), 16);
            SocialityPerson own = Person(invitetest::kLocalId, "本人");
            own.gangPost = post;
            own.gangFigure = 120;
            PutPerson(w, own);
            for (const SocialityPerson& p : others) PutPerson(w, p);
        });
    }
    void SendClan(std::uint32_t clanId) {
        if (clanId == 0) {
            Deliver(550, [](engine::MessageWriter& w) { w.PutBits(1000, 32); });
            return;
        }
        Deliver(548, [&](engine::MessageWriter& w) {
            w.PutBits(clanId, 32);
            w.PutText("逍遥");
            for (std::uint32_t v : {3u, 12345u, 80u, 0u, 0u}) w.PutBits(v, 32);
            w.PutText("");
        });
    }
    static SocialityPerson Member(std::uint32_t id, const std::string& name, std::int32_t post, std::int32_t figure) {
        SocialityPerson p = Person(id, name);
        p.gangPost = post;
        p.gangFigure = figure;
        return p;
    }
    // The game messages sent from the index on, as bytes.
    std::vector<std::vector<std::uint8_t>> SentBytes(std::size_t from) const {
        std::vector<std::vector<std::uint8_t>> out;
        for (const auto& m : SentFrom(from)) out.push_back(m.bytes);
        return out;
    }
    // Draws the active screen and saves it as `name`, compared with the set's reference.
    void ExpectPicture(const std::string& set, const std::string& name) {
        if (CHUDWindow* menu = Active()->FindDialog("DlgSystem")) menu->Show(0); // not part of the picture
        Frames(1);
        const std::string path = root_.Path() + "/" + name;
        engine_->Framebuffer().Clear(host::Rgba{28, 36, 52, 255}, true, true);
        CHUDInput_Instance().Render();
        ASSERT_TRUE(engine_->Framebuffer().SavePng(path));
        ExpectPicturesMatchReferences(set, root_.Path(), {name});
    }
};

} // namespace gangtest
