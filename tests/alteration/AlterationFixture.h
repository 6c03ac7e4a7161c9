// The item alteration dialog and the split dialog in the world, with a logged-in character, an opened bag
// filled through the data layer's intake, money, and helpers that read what the client sent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GuiInterfaces/items/DlgItemAlteration.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/screens/DlgSystemPrompt.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameData.h"
#include "datalayer/PayloadCodec.h"
#include "game/richtext/RichDocument.h"
#include "hudlib/HUDInput.h"
#include "invites/InviteFixture.h"

namespace alterationtest {

// Sample items (sample/client/Data/Item.xds).
constexpr std::int32_t kSword = 41001;       // kind 1, level 45, 4 sockets, upgradeable, split record 8501
constexpr std::int32_t kBlade = 41002;       // kind 1, level 45, 2 sockets
constexpr std::int32_t kHelm = 41003;        // kind 1, part 2, level 50
constexpr std::int32_t kWoodSword = 41004;   // kind 1, level 30: below the socket rules' 40
constexpr std::int32_t kSword60 = 41005;     // kind 1, level 60
constexpr std::int32_t kSword61 = 41006;     // kind 1, level 61
constexpr std::int32_t kHelm40 = 41007;      // part 2, level 40
constexpr std::int32_t kHelm65 = 41008;      // part 2, level 65
constexpr std::int32_t kHelm50 = 41009;      // part 2, level 50
constexpr std::int32_t kHelm71 = 41010;      // part 2, level 71
constexpr std::int32_t kGem40to60 = 41011;   // kind 9, part mask 2, levels 40-60, grade 3, fee 500; merges 5 → 41013
constexpr std::int32_t kGem40up = 41012;     // kind 9, part mask 2, levels 40-, grade 4, fee 800
constexpr std::int32_t kDrillTool = 41021;   // the socket rules' tool
constexpr std::int32_t kUpgradeTool = 41031; // kind 34, the star rules' tool
constexpr std::int32_t kTopTool = 75111;     // kind 34 above the highest tool
constexpr std::int32_t kPincers = 41041;     // kind 55, grade 3
constexpr std::int32_t kCharm = 41051;       // kind 56, grade 5, +30 %
constexpr std::int32_t kGuarantee = 41061;   // kind 61
constexpr std::int32_t kInheritStone = 41071;
constexpr std::int32_t kTimedSword = 41091;  // kind 1 with a split record, time-limited template
constexpr std::int32_t kPotion = 20001;      // kind 2
constexpr std::int32_t kStar = 8200;         // star bonus id of star level 0; 8200 + n is level n

struct Item {
    std::int32_t id = 0;
    std::int32_t count = 1;
    std::int32_t star = 0;
    std::int32_t sockets = 0;
    std::int32_t gems[4] = {};
    std::uint8_t flags = 0;
    std::int32_t timeLimit = 0;
    std::int32_t bonus = 0;
};

class AlterationFixture : public invitetest::InviteFixture {
protected:
    void SetUp() override {
        InviteFixture::SetUp();
        OpenBag(20);
        Money(0, 0, 1000000, 0);
    }
    void TearDown() override {
        if (g_pDlgItemAlteration) g_pDlgItemAlteration->Show(0);
        InviteFixture::TearDown();
    }

    void OpenBag(int slots) {
        Deliver(259, [&](engine::MessageWriter& w) {
            w.PutBits(2, 32);
            w.PutBits(static_cast<std::uint32_t>(slots), 16);
            for (int i = 0; i < slots; ++i) datalayer::PayloadCodec::WriteItem(w, ItemInstanceRecord());
        });
    }
    // Message 322: gold, gold tickets, silver, silver tickets.
    void Money(std::uint64_t gold, std::uint64_t goldTickets, std::uint64_t silver, std::uint64_t silverTickets) {
        Deliver(322, [&](engine::MessageWriter& w) {
            for (std::uint64_t v : {gold, goldTickets, silver, silverTickets}) w.PutBits64(v, 64);
            w.PutBits(0, 8);
            w.PutBits(1, 8);
        });
    }
    const ItemInstanceRecord* BagRecord(std::uint8_t slot, const Item& i) {
        ItemInstanceRecord r;
        r.templateId = i.id;
        r.count = i.count;
        r.starBonusId = i.star;
        r.openedSockets = i.sockets;
        for (int g = 0; g < 4; ++g) r.gems[g] = i.gems[g];
        r.flags = i.flags;
        r.timeLimit = i.timeLimit;
        r.bonusId = i.bonus;
        r.slot = slot;
        r.guid = "ITEM-" + std::to_string(slot) + "-" + std::to_string(i.id);
        PutItem(2, r);
        return g_pItemDAO->GetItem(2, slot);
    }
    void EmptyBagSlot(std::uint8_t slot) {
        ItemInstanceRecord r;
        r.slot = slot;
        PutItem(2, r);
    }
    const ItemInstanceRecord* BagItem(int slot) const { return g_pItemDAO->GetItem(2, slot); }
    bool Locked(int bagSlot) const { return g_pDlgPackage->IsSlotDisabled(bagSlot); }

    // The dialog shown on the tab by the server's show message.
    void OpenOn(int tab) {
        switch (tab) {
            case 1: Deliver(434, [](engine::MessageWriter& w) { w.PutBits(1, 32); }); break;
            case 2: Deliver(435, [](engine::MessageWriter& w) { w.PutBits(1, 32); }); break;
            case 3: Deliver(436, [](engine::MessageWriter& w) { w.PutBits(1, 32); }); break;
            case 4: Deliver(437, [](engine::MessageWriter& w) { w.PutBits(1, 32); }); break;
            case 5: Deliver(695, [](engine::MessageWriter& w) { w.PutBits(1, 32); }); break;
            case 6:
                Deliver(202, [](engine::MessageWriter& w) {
                    w.PutBits64(0x40000000, 64);
                    w.PutBits(1, 8);
                });
                break;
        }
    }
    // A game message of 32-bit fields.
    void Game32(std::uint32_t id, std::initializer_list<std::int32_t> fields) {
        Deliver(id, [&](engine::MessageWriter& w) {
            for (std::int32_t f : fields) w.PutBits(static_cast<std::uint32_t>(f), 32);
        });
    }

    // The 32-bit fields after [class][id] of each message of the id sent from the index on.
    std::vector<std::vector<std::int32_t>> Sent(std::uint32_t id, std::size_t from = 0) const {
        std::vector<std::vector<std::int32_t>> out;
        for (const host::SentMessage& m : SentFrom(from)) {
            if (m.engineClass != 6 || m.gameId != id) continue;
            std::vector<std::int32_t> fields;
            for (std::size_t b = 8; b + 4 <= m.bytes.size(); b += 4)
                fields.push_back(static_cast<std::int32_t>(m.bytes[b] | m.bytes[b + 1] << 8 | m.bytes[b + 2] << 16 |
                                                           static_cast<std::uint32_t>(m.bytes[b + 3]) << 24));
            out.push_back(fields);
        }
        return out;
    }
    std::vector<std::uint32_t> SentIds(std::size_t from) const {
        std::vector<std::uint32_t> ids;
        for (const host::SentMessage& m : SentFrom(from))
            if (m.engineClass == 6) ids.push_back(m.gameId);
        return ids;
    }
    // The GUI-control notices (213) sent from the index on: (64-bit id, 8-bit value).
    std::vector<std::pair<std::uint64_t, int>> GuiNotices(std::size_t from) const {
        std::vector<std::pair<std::uint64_t, int>> out;
        for (const host::SentMessage& m : SentFrom(from)) {
            if (m.engineClass != 6 || m.gameId != 213 || m.bytes.size() < 17) continue;
            std::uint64_t id = 0;
            for (int b = 7; b >= 0; --b) id = id << 8 | m.bytes[8 + b];
            out.emplace_back(id, m.bytes[16]);
        }
        return out;
    }
    // Lines on the system prompt so far.
    static std::size_t SystemLines() { return g_pDlgSystemPrompt->GetView()->GetParagraphs().size(); }

public:
    void Game32Public(std::uint32_t id, std::initializer_list<std::int32_t> fields) { Game32(id, fields); }
    void ShowGuiPublic(std::uint64_t id, std::uint8_t flag) {
        Deliver(202, [&](engine::MessageWriter& w) {
            w.PutBits64(id, 64);
            w.PutBits(flag, 8);
        });
    }
    const ItemInstanceRecord* Bag(std::uint8_t slot, const Item& i) { return BagRecord(slot, i); }

protected:
    static void ClickOn(CHUDWindow* window) {
        const HUD_RECT r = window->GetScreenRect();
        const HUD_POSITION point(r.pos.x + r.size.width / 2, r.pos.y + r.size.height / 2);
        CHUDInput_Instance().OnLeftButtonDown(point);
        CHUDInput_Instance().OnLeftButtonUp(point);
    }
    static void RightClickOn(CHUDWindow* window) {
        const HUD_RECT r = window->GetScreenRect();
        const HUD_POSITION point(r.pos.x + r.size.width / 2, r.pos.y + r.size.height / 2);
        CHUDInput_Instance().OnRightButtonDown(point);
        CHUDInput_Instance().OnRightButtonUp(point);
    }
    static ItemSlotObject* Icon(HUDSlot* slot) { return slot ? dynamic_cast<ItemSlotObject*>(slot->GetObject()) : nullptr; }
};

} // namespace alterationtest
