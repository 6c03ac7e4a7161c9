// The world with the trump synthesis window for the window's and the pages' tests: trumps put into the bag or
// the equipment with their records, the window opened by the server, and the messages the client sent.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "GuiInterfaces/trumps/DlgTrumpSynthesize.h"
#include "GuiInterfaces/trumps/HUDTrumpItem.h"
#include "GuiInterfaces/trumps/PanelTrumpInnateSynthesize.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/ItemInstanceRecord.h"
#include "datalayer/TrumpRecord.h"
#include "invites/InviteFixture.h"
#include "scene/ActionRules.h"

namespace trumptest {

class SynthesisFixture : public invitetest::InviteFixture {
protected:
    void SetUp() override {
        InviteFixture::SetUp();
        ASSERT_NE(g_pDlgTrumpSynthesize, nullptr);
        Silver(300000);
    }
    void TearDown() override {
        if (g_pTrumpSpec) g_pTrumpSpec->Clear();
        InviteFixture::TearDown();
    }
    void Silver(std::uint64_t silver) {
        Deliver(322, [silver](engine::MessageWriter& w) {
            for (std::uint64_t v : {std::uint64_t{0}, std::uint64_t{0}, silver, std::uint64_t{0}}) w.PutBits64(v, 64);
        });
    }
    // An item of the template at the slot and its trump record (key "trump-<container>-<slot>", two syntheses
    // left, every aptitude `aptitude`, the spells given).
    TrumpRecord Trump(int container, std::uint8_t slot, std::int32_t templateId, std::int32_t level,
                      std::int32_t fight = 0, std::int32_t aptitude = 1500,
                      std::array<std::int32_t, 3> spells = {0, 0, 0}) {
        const std::string key = "trump-" + std::to_string(container) + "-" + std::to_string(slot);
        ItemInstanceRecord item;
        item.templateId = templateId;
        item.slot = slot;
        item.guid = key;
        PutItem(container, item);
        TrumpRecord t;
        t.templateId = templateId;
        t.level = level;
        t.fightValue = fight;
        t.composeLeft = 2;
        t.itemKey = key;
        for (std::int32_t& a : t.aptitudes) a = aptitude;
        for (int k = 0; k < 3; ++k) t.spells[k] = spells[static_cast<std::size_t>(k)];
        g_pTrumpSpec->SetTrump(t);
        return t;
    }
    void Open() {
        Deliver(411, [](engine::MessageWriter& w) { w.PutBits(1, 32); });
        ASSERT_TRUE(g_pDlgTrumpSynthesize->IsVisible());
    }
    static PanelTrumpInnateSynthesize* Page() { return g_pDlgTrumpSynthesize->GetInnatePage(); }
    static int RowsShown() {
        int n = 0;
        for (int i = 0; i < 4; ++i)
            if (g_pDlgTrumpSynthesize->GetRow(i)->GetItem()) ++n;
        return n;
    }
    static bool RuleActive() {
        const auto& rules = GetActiveRules();
        return std::find(rules.begin(), rules.end(), DlgTrumpSynthesize::kRule) != rules.end();
    }
    std::vector<host::SentMessage> SentWithId(std::size_t from, std::uint32_t id) const {
        std::vector<host::SentMessage> out;
        for (const auto& m : SentFrom(from))
            if (m.gameId == id) out.push_back(m);
        return out;
    }
    // The bytes of a synthesis request.
    static std::vector<std::uint8_t> Request(std::uint32_t main, std::uint32_t material, std::uint32_t kind) {
        return invitetest::Bytes([&](engine::MessageWriter& w) {
            for (std::uint32_t v : {6u, 416u, main, material, kind}) w.PutBits(v, 32);
        });
    }
    void Result(std::uint32_t kind, bool success) {
        Deliver(420, [&](engine::MessageWriter& w) {
            w.PutBits(kind, 32);
            w.PutBits(success ? 1 : 0, 1);
        });
    }
};

} // namespace trumptest
