// The shell in the world with the property window and its assistant page, a player standing at a chosen
// point, and helpers that list enemies and ground items at world points, start auto-battle the way the
// server does (62 answered by 63) and read the engine messages of classes 21 and 22.
#pragma once

#include <string>
#include <vector>

#include "GuiInterfaces/character/PanelPropertyAssistant.h"
#include "datalayer/CMiscSpec.h"
#include "datalayer/CNpcSpec.h"
#include "host/BitMessage.h"
#include "property/PropertyFixture.h"
#include "scene/PlayerMgr.h"

namespace autobattletest {

class AssistFixture : public proptest::PropertyFixture {
protected:
    void SetUp() override {
        PropertyFixture::SetUp();
        ASSERT_NE(page(), nullptr);
        savedPlayer_ = PlayerMgr_Instance().GetPlayerObject();
        player_ = Spawn({0, 0, 0});
        PlayerMgr_Instance().SetPlayerObject(player_);
        g_pMiscSpec->ClearUnreachable();
        g_pNpcSpec->ClearNpcFunctions();
        // The page's records start zeroed until the profile or the server gives them.
        controller().Settings() = BattleSettings::Defaults(0);
    }
    void TearDown() override {
        if (g_pMiscSpec) g_pMiscSpec->ClearUnreachable();
        if (g_pNpcSpec) g_pNpcSpec->ClearNpcFunctions();
        PlayerMgr_Instance().SetPlayerObject(savedPlayer_);
        PropertyFixture::TearDown();
    }

    static PanelPropertyAssistant* page() { return g_pDlgProperty ? g_pDlgProperty->GetAssistantPage() : nullptr; }
    static AssistController& controller() { return page()->GetController(); }

    engine::HOBJECT Spawn(const engine::LTVector& at) {
        engine::ObjectCreateRecord record;
        record.position = at;
        return engine_->CreateObject(record);
    }
    void MovePlayer(const engine::LTVector& at) { engine_->Object(player_)->position = at; }

    // A creature of the kind (3 normal, 4 elite, 5 boss) with an NPC function, listed with type bit 4.
    engine::HOBJECT AddEnemy(std::uint64_t id, const engine::LTVector& at, int kind = 3, std::uint32_t hp = 100) {
        const engine::HOBJECT object = Spawn(at);
        Deliver(675, [&](engine::MessageWriter& w) {
            w.PutBits64(id, 64);
            w.PutObject(object);
            w.PutBits(4, 32);
            w.PutBits(1, 8); // world object record
            w.PutBits(5001, 32);
            w.PutBits(static_cast<std::uint32_t>(kind), 8);
            w.PutBits(0, 32);
            w.PutBits(0, 8);
            w.PutBits(10, 32);
            w.PutBits(hp, 32);
            w.PutBits(100, 32);
            w.PutBits64(0, 64);
            w.PutText("狼");
            w.PutText("");
        });
        g_pNpcSpec->SetNpcFunction(id, 0);
        return object;
    }
    void SetEnemyLife(std::uint64_t id, engine::HOBJECT object, std::uint32_t hp) {
        Deliver(676, [&](engine::MessageWriter& w) { w.PutBits64(id, 64); });
        Deliver(675, [&](engine::MessageWriter& w) {
            w.PutBits64(id, 64);
            w.PutObject(object);
            w.PutBits(4, 32);
            w.PutBits(1, 8);
            w.PutBits(5001, 32);
            w.PutBits(3, 8);
            w.PutBits(0, 32);
            w.PutBits(0, 8);
            w.PutBits(10, 32);
            w.PutBits(hp, 32);
            w.PutBits(100, 32);
            w.PutBits64(0, 64);
            w.PutText("狼");
            w.PutText("");
        });
    }
    // A drop of the item template that anyone may take, listed with type bit 16.
    engine::HOBJECT AddDrop(std::uint64_t id, const engine::LTVector& at, std::int32_t templateId,
                            const std::string& guid) {
        const engine::HOBJECT object = Spawn(at);
        Deliver(675, [&](engine::MessageWriter& w) {
            w.PutBits64(id, 64);
            w.PutObject(object);
            w.PutBits(16, 32);
            w.PutBits(4, 8); // ground item record
            w.PutBits(static_cast<std::uint32_t>(templateId), 32);
            w.PutBits(1, 32);
            w.PutBits(0, 32);
            w.PutBits64(id, 64);
            w.PutBits(0, 32);
            w.PutText(guid.c_str());
        });
        return object;
    }

    // The server confirms auto-battle (62 answered by 63 with 0).
    void StartAutoBattle() {
        g_pDlgProperty->SetAutoBattle(true);
        Deliver(63, [](engine::MessageWriter& w) { w.PutBits(0, 32); });
    }

    struct EngineMessage {
        std::uint32_t engineClass;
        std::uint64_t value;
    };
    // The engine messages of classes 21 and 22 sent from the index on, with their one value.
    std::vector<EngineMessage> AssistMessagesFrom(std::size_t from) const {
        std::vector<EngineMessage> out;
        const auto& sent = engine_->Sent();
        for (std::size_t i = from; i < sent.size(); ++i) {
            const std::uint32_t c = sent[i].engineClass;
            if (c != 21 && c != 22) continue;
            engine::MessageReader* r = host::NewMessageReader(sent[i].bytes);
            r->TakeBits(32);
            const std::uint64_t v = c == 21 ? r->TakeBits64(64) : r->TakeBits(32);
            r->Release();
            out.push_back({c, v});
        }
        return out;
    }
    std::vector<std::uint64_t> PickUpsFrom(std::size_t from) const {
        std::vector<std::uint64_t> out;
        for (const EngineMessage& m : AssistMessagesFrom(from))
            if (m.engineClass == 21) out.push_back(m.value);
        return out;
    }

    engine::HOBJECT player_ = engine::kNullObject;

private:
    engine::HOBJECT savedPlayer_ = engine::kNullObject;
};

} // namespace autobattletest
