// The shell in the world with a logged-in character wearing a partner: its partner record (645 for the
// character, 646 for the worn item), furnace (636), talents (653) and friends' partner briefs (649) sent
// through the data layer's intake; helpers to read what the partner pages show and what they send.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "datalayer/GameDataAll.h"
#include "GuiInterfaces/partner/DlgFellow.h"
#include "GuiInterfaces/partner/DlgFellowFriends.h"
#include "GuiInterfaces/partner/DlgFellowLog.h"
#include "GuiInterfaces/partner/PnlFellowInherence.h"
#include "GuiInterfaces/partner/PnlFellowInnateTree.h"
#include "GuiInterfaces/partner/PnlFellowRefining.h"
#include "GuiInterfaces/partner/PnlFellowRefiningPet.h"
#include "datalayer/PartnerRecord.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "invites/InviteFixture.h"

namespace partnertest {

using invitetest::kLocalId;

// Feeds partner data to the running client as incoming messages and reads back what the partner
// pages show and send. MakePartner fills a record with fixed values, the Send methods write it and
// its companions field by field into a message that Deliver passes on, and ToggleWindow and Click
// act as the player. Caption and Column then read the screen, while SentPayloads reads the
// client's answers. SetUp has to succeed first, because the tests work on the windows it checks.
inline PartnerRecord MakePartner(std::int32_t owner, std::int32_t level, std::int32_t furnace = 5) {
    PartnerRecord p;
    p.ownerId = owner;
    p.templateId = 24701;
    p.level = level;
    p.experience = 500;
    p.energy = 64;
    p.starValue = 120;
    p.talentSlots[0] = 3;
    p.talentSlots[1] = 2;
    p.talentSlots[2] = 1;
    p.furnaceSlots = furnace;
    p.name = "小白";
    return p;
}

struct FurnaceEntry {
    std::uint32_t slot, item, state, flags;
};

class PartnerFixture : public invitetest::InviteFixture {
protected:
    // A missing window is a fatal failure, and gtest then skips the test body instead of letting
    // it use a null pointer.
    void SetUp() override {
        InviteFixture::SetUp();
        ASSERT_NE(g_pDlgFellow, nullptr);
        ASSERT_NE(g_pDlgFellowFriends, nullptr);
        ASSERT_NE(g_pPnlFellowRefining, nullptr);
        ASSERT_NE(g_pPnlFellowRefiningPet, nullptr);
        ASSERT_NE(g_pPnlFellowInherence, nullptr);
    }

    static void PutPartnerBytes(engine::MessageWriter& w, const PartnerRecord& p) {
        const PartnerRecord::Bytes b = p.ToBytes();
        w.PutData(b.data(), b.size() * 8);
    }
    // The id in front of the record is sent apart from the ownerId inside it, so a test that needs
    // them equal must set both.
    void SendPartner(std::uint32_t characterId, const PartnerRecord& p) {
        Deliver(645, [&](engine::MessageWriter& w) {
            w.PutBits(characterId, 32);
            PutPartnerBytes(w, p);
        });
    }
    // The partner item in equipment slot 14 and its record.
    void WearPartner(const PartnerRecord& p) {
        // Three steps give one consistent state: the item itself, the record for that item and the
        // record for the character. The item goes first so that the second message names something
        // already there.
        ItemInstanceRecord item;
        item.templateId = 24701;
        item.count = 1;
        item.slot = 14;
        item.guid = "PARTNER-1";
        PutItem(1, item);
        Deliver(646, [&](engine::MessageWriter& w) {
            // 1, 14 and the guid repeat the values given to PutItem and must change together with
            // them.
            w.PutBits(1, 32);
            w.PutBits(14, 32);
            w.PutText("PARTNER-1");
            PutPartnerBytes(w, p);
        });
        SendPartner(kLocalId, p);
    }
    void SendFurnace(std::uint32_t characterId, const std::vector<FurnaceEntry>& slots, bool marked = false) {
        Deliver(636, [&](engine::MessageWriter& w) {
            w.PutBits(characterId, 32);
            w.PutBits(marked ? 1 : 0, 32);
            w.PutBits(static_cast<std::uint32_t>(slots.size()), 32);
            for (const FurnaceEntry& s : slots)
                for (std::uint32_t v : {s.slot, s.item, s.state, s.flags}) w.PutBits(v, 32);
        });
    }
    void SendBrief(std::uint32_t characterId, std::int32_t level, std::int32_t status, std::int32_t refining) {
        Deliver(649, [&](engine::MessageWriter& w) {
            for (std::int32_t v : {static_cast<std::int32_t>(characterId), level, status, refining})
                w.PutBits(static_cast<std::uint32_t>(v), 32);
        });
    }
    // Friends (relation bit 2) with the sociality person records.
    void SendFriends(const std::vector<std::pair<std::uint32_t, std::string>>& friends) {
        Deliver(174, [&](engine::MessageWriter& w) {
            // The count takes 16 bits, and the fields of a friend mix widths of 8, 16 and 32 bits
            // with texts. No separator stands between friends, so a field added, dropped or
            // resized shifts all that follows.
            w.PutBits(static_cast<std::uint32_t>(friends.size()), 16);
            for (const auto& [id, name] : friends) {
                w.PutBits(id, 32);
                w.PutBits(1, 8);
                for (int i = 0; i < 5; ++i) w.PutBits(i < 3 ? 1 : 0, 32);
                w.PutBits(0, 32);
                w.PutBits(0, 32);
                w.PutBits(40, 16);
                w.PutBits(0, 16);
                w.PutText(name.c_str());
                w.PutText("");
                for (int i = 0; i < 3; ++i) w.PutBits(0, 32);
                w.PutText("");
                w.PutBits(0, 32);
                w.PutBits(2, 32);
                w.PutBits(0, 32);
            }
        });
    }
    void SendTalents(const std::vector<TalentRecord>& talents) {
        Deliver(653, [&](engine::MessageWriter& w) {
            w.PutBits(static_cast<std::uint32_t>(talents.size()), 32);
            for (const TalentRecord& t : talents)
                for (std::int32_t v : {t.talentId, static_cast<std::int32_t>(t.ownerId), t.level, t.slot, t.bank})
                    w.PutBits(static_cast<std::uint32_t>(v), 32);
        });
    }

    // The 32-bit words of the sent game messages of that id, payload only.
    std::vector<std::vector<std::uint32_t>> SentPayloads(std::uint32_t id, std::size_t from = 0) const {
        std::vector<std::vector<std::uint32_t>> out;
        for (const host::SentMessage& m : SentFrom(from)) {
            if (m.engineClass != 6 || m.gameId != id) continue;
            std::vector<std::uint32_t> words;
            // Skips the first 8 bytes and reads whole words only. A message of 160 bits is 20
            // bytes long and gives the words at 8, 12 and 16; a tail of fewer than 4 bytes is left
            // out.
            for (std::size_t at = 8; at + 4 <= m.bits / 8; at += 4) {
                std::uint32_t v;
                std::memcpy(&v, m.bytes.data() + at, 4);
                words.push_back(v);
            }
            // A message without payload still adds an empty entry, so the size of the result is
            // the number of matching messages.
            out.push_back(words);
        }
        return out;
    }

    static std::wstring Caption(CHUDWindow* w) {
        auto* label = dynamic_cast<CHUDLabel*>(w);
        return label ? label->GetCaption() : L"<none>";
    }
    static std::vector<std::wstring> Column(CHUDListView* view, int column) {
        std::vector<std::wstring> out;
        for (int i = 0; view && i < view->GetRowCount(); ++i) {
            CHUDListViewItem* cell = view->GetCell(i, column);
            // A missing cell still takes a place, so index i in the result stays row i of the
            // view. A null view gives an empty result.
            out.push_back(cell ? Caption(cell->GetControl()) : L"<none>");
        }
        return out;
    }
    // The partner window's hotkey X (engine command 125), then a frame.
    void ToggleWindow() {
        engine_->Command(125, {});
        Frames(1);
    }
    static void Click(CHUDWindow* window) {
        CHUDEventArgs args(window, window->GetID(), HUDEvent::Click);
        window->FireEvent(HUDEvent::Click, args);
    }
};

} // namespace partnertest
