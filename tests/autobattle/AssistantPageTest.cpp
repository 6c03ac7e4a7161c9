// The settings records' bytes and texts, the profile keys, and the assistant page: stored records from the
// server (758), the save message (759), the radius edit, presets, the pick-up settings window and the
// auto-state prompt.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "GuiInterfaces/combat/DlgPickUpSetting.h"
#include "GuiInterfaces/common/ReachedByHUDWalk.h"
#include "GuiInterfaces/screens/DlgMiddlePromptState.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotDragData.h"
#include "game/slots/SlotObject.h"
#include "datalayer/CItemDAO.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDDragData.h"
#include "hudlib/HUDSprite.h"
#include "autobattle/AssistFixture.h"
#include "game/screens/UIProfile.h"
#include "game/screens/UIProfiles.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDNumberEditBox.h"
#include "hudlib/HUDStringTable.h"
#include "services/crypto/Base64.h"

namespace autobattletest {
namespace {

// Writes the high half of each byte first and keeps memory order, so little-endian numbers appear
// with their low byte in front: 1500 is 0x05dc and reads "dc050000".
std::string Hex(const std::uint8_t* b, std::size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[b[i] >> 4];
        out += digits[b[i] & 15];
    }
    return out;
}

TEST(AssistSettingsRecords, DefaultsWriteTheStatedBytesAndTravelAsBase64) {
    const BattleSettings fight = BattleSettings::Defaults(2);
    const auto b = fight.ToBytes();
    EXPECT_EQ(Hex(b.data(), b.size()),
              "00000000" "dc050000" "01010001" "3f000000"   // stamp, radius 1500, flags, filter 63
              "01000000" "b6130000" "ffffffff"              // positions 1, 5046, -1
              "0a000000" "0a000000" "0a000000" "01010100"); // frequencies 10, all along, padding
    // The argument decides the second spell position: 2 gives 5046, 5 gives 5047 and -1 gives -1.
    EXPECT_EQ(BattleSettings::Defaults(5).spellPos[1], 5047);
    EXPECT_EQ(BattleSettings::Defaults(-1).spellPos[1], -1);
    // Base64 turns every started group of three bytes into four characters, so the 44 bytes of
    // this record need 15 groups, or 60 characters.
    EXPECT_EQ(fight.ToBase64().size(), 60u);

    RecoverSettings potions = RecoverSettings::Defaults();
    potions.guid[1] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const auto r = potions.ToBytes();
    // After the stamp and the mode bytes come two points of 100 at offset 8, two percentages of 50
    // at 16 and the items 74300 and 74301 at 24. The two GUID fields of 37 bytes start at 32 and
    // 69, and two more bytes bring the record to 108.
    EXPECT_EQ(Hex(r.data(), 32), "00000000" "01000000" "64000000" "64000000" "32000000" "32000000" "3c220100"
                                 "3d220100");
    EXPECT_EQ(r[32], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r[69]), 36), potions.guid[1]);
    EXPECT_EQ(r[105], 0) << "the GUID ends within its 37 bytes";
    EXPECT_EQ(potions.ToBase64().size(), 144u);

    RecoverSettings back;
    ASSERT_TRUE(RecoverSettings::FromBase64(potions.ToBase64().c_str(), back));
    // Comparing the bytes again covers the whole record, including the zero bytes after each GUID,
    // without naming every field.
    EXPECT_EQ(back.ToBytes(), r);
    BattleSettings fightBack;
    ASSERT_TRUE(BattleSettings::FromBase64(fight.ToBase64().c_str(), fightBack));
    EXPECT_EQ(fightBack.ToBytes(), b);
}

TEST(AssistSettingsRecords, ForeignRecordsAreKeptInBounds) {
    // A radius beyond the edit's range and GUID fields without their terminating zero or of the wrong
    // length never reach the controller as they are.
    BattleSettings::Bytes fight{};
    // Bytes 4 to 7 hold the radius, low byte first. They become 0x7fffffff, the largest signed
    // value, which FromBytes must bring down to 4000.
    fight[4] = 0xff;
    fight[5] = 0xff;
    fight[6] = 0xff;
    fight[7] = 0x7f;
    EXPECT_EQ(BattleSettings::FromBytes(fight).radius, 4000);
    RecoverSettings::Bytes potions;
    // With every byte set to 'A' neither GUID field has a terminating zero, so both must come back
    // empty instead of running on into the following bytes.
    potions.fill('A');
    const RecoverSettings s = RecoverSettings::FromBytes(potions);
    EXPECT_TRUE(s.guid[0].empty());
    EXPECT_TRUE(s.guid[1].empty());
    RecoverSettings out;
    // Four characters decode to three bytes: 200 make 150 and 140 make 105. Only a text that gives
    // exactly 108 bytes is taken as a potion record.
    EXPECT_FALSE(RecoverSettings::FromBase64(std::string(200, 'A').c_str(), out)) << "longer than 108 bytes";
    EXPECT_FALSE(RecoverSettings::FromBase64(std::string(140, 'A').c_str(), out)) << "shorter than 108 bytes";
}

class AssistantPageTest : public AssistFixture {
protected:
    // Reads the profile from disk and not from memory, so a test sees only what the save has
    // really written.
    std::string ProfileText() const {
        std::ifstream in(g_ProfileCharacter.Path());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Plays the server's stored record message, where kind 0 is the potion record and kind 1 the
    // battle record. The length counts the characters without a terminator, and PutData takes its
    // size in bits, hence the factor 8.
    void StoredRecord(std::uint32_t kind, const std::string& text) {
        Deliver(758, [&](engine::MessageWriter& w) {
            w.PutBits(kind, 32);
            w.PutBits(static_cast<std::uint32_t>(text.size()), 32);
            w.PutData(text.data(), text.size() * 8);
        });
    }
    // The 759 messages sent from the index on: which records they carry and their texts.
    struct Save {
        bool fight, recover;
        std::string fightText, recoverText;
    };
    std::vector<Save> SavesFrom(std::size_t from) const {
        std::vector<Save> out;
        const auto& sent = engine_->Sent();
        for (std::size_t i = from; i < sent.size(); ++i) {
            if (sent[i].engineClass != 6 || sent[i].gameId != 759) continue;
            engine::MessageReader* r = host::NewMessageReader(sent[i].bytes);
            // The two leading 32-bit values are skipped because the class and id were already
            // matched on the sent entry. What follows must be read in exactly this order, since
            // the reader only moves forward.
            r->TakeBits(32);
            r->TakeBits(32);
            Save s{};
            s.fight = r->TakeBits(1) != 0;
            // One bit tells whether a record follows; when it is 0, neither length nor text is in
            // the message. The length includes the terminating zero, so 60 characters are
            // announced as 61 and, below, 144 as 145.
            if (s.fight) {
                EXPECT_EQ(r->TakeBits(32), 61u);
                s.fightText = r->TakeString();
            }
            s.recover = r->TakeBits(1) != 0;
            if (s.recover) {
                EXPECT_EQ(r->TakeBits(32), 145u);
                s.recoverText = r->TakeString();
            }
            r->Release();
            out.push_back(s);
        }
        return out;
    }
    void ShowAssistant() { g_pDlgProperty->ShowPage(DlgProperty::kPageAssistant); }
    // Sets the number and then fires the change event itself, so the page's handler runs as it
    // would for typed input and can read the new value.
    void SetEdit(CHUDNumberEditBox* edit, int value) {
        edit->SetNumber(value);
        CHUDEventArgs args(edit, edit->GetID(), HUDEvent::TextChanged);
        edit->FireEvent(HUDEvent::TextChanged, args);
    }
    // The box is flipped before Check runs, so whatever handles the click finds the new state.
    static void Toggle(CHUDCheckBox* box) {
        box->SetCheck(box->GetCheck() ? 0 : 1);
        Check(box);
    }
};

TEST_F(AssistantPageTest, SaveWritesTheProfileKeysInOrderAndAProfileRecordHasStampZero) {
    ASSERT_TRUE(g_ProfileCharacter.IsLoaded() || g_ProfileCharacter.Create(root_.File("profile.xml")));
    ShowAssistant();
    page()->SaveFightSettings();
    page()->SaveRecoverSettings();
    const std::string text = ProfileText();
    const char* keys[] = {"AssistBattleSpellPOS0", "AssistBattleFrequency0", "AssistBattleAlong0",
                          "AssistBattleSpellPOS2", "AssistBattleRadius",     "AssistBattleTrump",
                          "AssistBattlePickUp",    "AssistBattleFirstXPSpell", "AssistBattleRepair",
                          "AssistBattlePickupFilter", "AssistRecoverUse",    "AssistRecoverItem0",
                          "AssistRecoverSelect0",  "AssistRecoverUseValue0", "AssistRecoverUsePercent0",
                          "AssistRecoverItem1"};
    std::size_t at = 0;
    for (const char* key : keys) {
        // The key is searched with its quotation marks because some keys begin with another one:
        // AssistRecoverUse would otherwise also match AssistRecoverUseValue0. Each hit must lie
        // behind the previous one, which proves the order.
        const std::size_t found = text.find(std::string("\"") + key + "\"");
        ASSERT_NE(found, std::string::npos) << key;
        EXPECT_GT(found, at) << key << " out of order";
        at = found;
    }
    BattleSettings loaded;
    AssistController::LoadBattleSettings(g_ProfileCharacter, loaded);
    // The profile does not carry the stamp. A record loaded from it counts as the oldest possible,
    // so one stored on the server replaces it.
    EXPECT_EQ(loaded.stamp, 0u);
    EXPECT_NE(controller().Settings().stamp, 0u);
}

TEST_F(AssistantPageTest, StoredRecordsReplaceOnlyWhenNotOlder) {
    BattleSettings current = controller().Settings();
    current.stamp = 5000;
    current.radius = 1000;
    controller().Settings() = current;

    BattleSettings older = current;
    older.stamp = 4999;
    older.radius = 2000;
    // Stamp 4999 is below the current 5000, so the record is dropped and the radius stays 1000.
    // The next record has the same stamp and is taken, because only an older one loses.
    StoredRecord(1, older.ToBase64());
    EXPECT_EQ(controller().Settings().radius, 1000);

    BattleSettings equal = current;
    equal.radius = 3000;
    StoredRecord(1, equal.ToBase64());
    EXPECT_EQ(controller().Settings().radius, 3000);

    StoredRecord(1, "not base64 at all!!");
    StoredRecord(7, equal.ToBase64()); // unknown kind
    EXPECT_EQ(controller().Settings().radius, 3000);

    RecoverSettings potions = RecoverSettings::Defaults();
    // The defaults carry stamp 0, which would be older than a page that has been stamped. Copying
    // the page's stamp makes this the equal case, which is accepted.
    potions.stamp = page()->GetRecoverSettings().stamp;
    potions.point[0] = 321;
    StoredRecord(0, potions.ToBase64());
    EXPECT_EQ(page()->GetRecoverSettings().point[0], 321);
}

TEST_F(AssistantPageTest, HidingSendsOnlyTheChangedRecordAtMostOncePerChange) {
    ShowAssistant();
    const auto& ui = page()->GetRecoverControls();
    // The mark is taken after the page is shown, so only messages caused by the edit and the
    // hiding are examined.
    std::size_t mark = engine_->Sent().size();
    SetEdit(ui.m_pEdtPoint[0], 250);
    g_pDlgProperty->Show(0);
    const auto saves = SavesFrom(mark);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_FALSE(saves[0].fight);
    ASSERT_TRUE(saves[0].recover);
    EXPECT_EQ(saves[0].recoverText.size(), 144u);
    std::uint8_t bytes[108] = {};
    std::size_t length = sizeof bytes;
    ASSERT_TRUE(Base64Decode(saves[0].recoverText.c_str(), bytes, length));
    EXPECT_EQ(length, 108u);
    // The first point sits at byte 8, low byte first, so two bytes are enough to read back 250.
    EXPECT_EQ(bytes[8] | bytes[9] << 8, 250);

    mark = engine_->Sent().size();
    ShowAssistant();
    g_pDlgProperty->Show(0);
    EXPECT_TRUE(SavesFrom(mark).empty()) << "nothing changed since the last send";

    // The minute timer sends as well (the page shows again after another page).
    g_pDlgProperty->ShowPage(DlgProperty::kPageEquipment);
    ShowAssistant();
    SetEdit(page()->GetFightControls().m_pEdtFrequency[1], 7);
    // The page stays visible from here on, so a save after this mark can only come from the timer.
    // The clock moves 61 seconds to get past the full minute.
    mark = engine_->Sent().size();
    engine_->StepClock(61000);
    Frames(2);
    const auto timed = SavesFrom(mark);
    ASSERT_EQ(timed.size(), 1u);
    EXPECT_TRUE(timed[0].fight);
    // The potion record went out with the earlier hide and has not changed since, so its bit stays
    // 0.
    EXPECT_FALSE(timed[0].recover);
    EXPECT_EQ(timed[0].fightText.size(), 60u);
}

TEST_F(AssistantPageTest, RadiusEditStopsAt4000AndPresetOneFitsProfessionFive) {
    ShowAssistant();
    const auto& ui = page()->GetFightControls();
    SetEdit(ui.m_pEdtAreaRadius, 5000);
    EXPECT_EQ(ui.m_pEdtAreaRadius->GetNumber(), 4000);
    EXPECT_EQ(controller().Settings().radius, 4000);

    // Auto trump off disables the XP-first box and keeps its check; on again checks and enables it.
    ui.m_pChkAutoTrumpFirst->SetCheck(0);
    // Auto trump has to be on before this, as the defaults leave it, for the toggle to switch it
    // off. The XP-first box was cleared beforehand, so the check found at the end must come from
    // switching trump on again.
    Toggle(ui.m_pChkAutoTrump);
    EXPECT_FALSE(ui.m_pChkAutoTrumpFirst->IsEnable());
    Toggle(ui.m_pChkAutoTrump);
    EXPECT_TRUE(ui.m_pChkAutoTrumpFirst->IsEnable());
    EXPECT_EQ(ui.m_pChkAutoTrumpFirst->GetCheck(), 1);

    // The profession must be set before the preset is applied, since the preset chooses its values
    // by it.
    SetAttr(PlayerRecord::kProfession, 5);
    page()->ApplyPreset(1);
    const BattleSettings& s = controller().Settings();
    EXPECT_EQ(s.radius, 1500);
    EXPECT_EQ(s.frequency[0], 6);
    // With all-along off, the first spell waits for its frequency of 6 seconds between casts,
    // while the second takes its turn without such a wait.
    EXPECT_EQ(s.allAlong[0], 0);
    EXPECT_EQ(s.allAlong[1], 1);
    EXPECT_EQ(s.autoRepair, 1);
}

TEST_F(AssistantPageTest, AutoBattleWaitsForTheServerAndShowsTheAutoFightPrompt) {
    ShowAssistant();
    const auto& ui = page()->GetFightControls();
    const std::size_t mark = engine_->Sent().size();
    Click(ui.m_pBtnAutoFight);
    EXPECT_FALSE(ui.m_pBtnAutoFight->IsEnable()) << "disabled until the answer";
    EXPECT_FALSE(page()->IsAutoBattleOn());
    const auto sent = SentFrom(mark);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].gameId, 62u);

    Deliver(63, [](engine::MessageWriter& w) { w.PutBits(0, 32); });
    EXPECT_TRUE(page()->IsAutoBattleOn());
    EXPECT_TRUE(ui.m_pBtnAutoFight->IsEnable());
    EXPECT_EQ(ui.m_pBtnAutoFight->GetCaption(), GetHUDString("IDS_DLG_PROPERTY_ASSISTANT_BTNAUTOFIGHT_CLOSE"));
    const auto start = AssistMessagesFrom(mark);
    // Other messages of these classes may come first, so only the last one is checked: class 22
    // with 1 for on.
    ASSERT_FALSE(start.empty());
    EXPECT_EQ(start.back().engineClass, 22u);
    EXPECT_EQ(start.back().value, 1u);

    ASSERT_NE(g_pDlgMiddlePromptState, nullptr);
    DlgMiddlePromptState& prompt = *g_pDlgMiddlePromptState;
    EXPECT_TRUE(prompt.GetAutoFightLabel()->IsVisible());
    EXPECT_TRUE(IsReachedByHUDWalk(prompt.GetAutoFightLabel())) << "the prompt itself is on screen";
    // Auto-path is switched on while auto-fight holds the prompt. The state is remembered though
    // its label stays hidden, which is why it appears when the fight ends below.
    prompt.SetAutoPath(1);
    EXPECT_FALSE(prompt.GetAutoPathLabel()->IsVisible()) << "auto-fight takes precedence";
    // An answer other than 0 ends auto-battle, even when it was already running.
    Deliver(63, [](engine::MessageWriter& w) { w.PutBits(2, 32); });
    EXPECT_FALSE(page()->IsAutoBattleOn());
    EXPECT_FALSE(prompt.GetAutoFightLabel()->IsVisible());
    EXPECT_TRUE(prompt.GetAutoPathLabel()->IsVisible()) << "auto-path returns";
    prompt.SetAutoPath(0);
    EXPECT_FALSE(prompt.GetAutoPathLabel()->IsVisible());
}

TEST_F(AssistantPageTest, PickUpSettingsShowAndCollectTheFilter) {
    ASSERT_NE(g_pDlgPickUpSetting, nullptr);
    DlgPickUpSetting& dlg = *g_pDlgPickUpSetting;
    ShowAssistant();
    g_pDlgProperty->SetPos(100, 50);
    Click(page()->GetFightControls().m_pBtnAutoPickUp);
    ASSERT_TRUE(dlg.IsVisible());
    EXPECT_EQ(dlg.GetPos().x, 100 + g_pDlgProperty->GetSize().width);
    EXPECT_EQ(dlg.GetPos().y, 50);

    struct Case {
        int box; // index among the kind boxes, unchecked alone
        std::uint32_t filter;
    };
    for (const Case& c : {Case{5, 31}, Case{1, 61}}) {
        BattleSettings all = controller().Settings();
        all.pickUpFilter = 63;
        // All six bits are set again for each case, because the previous one left its own bit
        // cleared. Box i stands for bit 1 << i: without box 5 the filter is 63 - 32 = 31, without
        // box 1 it is 63 - 2 = 61.
        dlg.ApplySettings(all);
        CHUDCheckBox* box = dlg.GetKindBox(c.box);
        box->SetCheck(0);
        Check(box);
        EXPECT_EQ(controller().Settings().pickUpFilter, c.filter);
    }

    BattleSettings five = controller().Settings();
    five.pickUpFilter = 5;
    // The opposite direction: 5 is 1 + 4, so only boxes 0 and 2 may be checked.
    dlg.ApplySettings(five);
    for (int i = 0; i < DlgPickUpSetting::kKindBoxes; ++i)
        EXPECT_EQ(dlg.GetKindBox(i)->GetCheck(), i == 0 || i == 2 ? 1 : 0) << i;

    Deliver(4); // logout hides the window
    EXPECT_FALSE(dlg.IsVisible());
}

} // namespace
} // namespace autobattletest

namespace autobattletest {
namespace {

// The potion slots: cool-down sweeps from the server's list (265) and dragging a potion off the page.
class PotionSlotsTest : public AssistFixture {
protected:
    HUDSlot* PotionSlot() const { return page()->GetRecoverControls().m_pSlotArray[0]; }
    // The item must be in the bag first, because the page is given the bag's own entry. A failed
    // ASSERT leaves only this helper, not the calling test.
    void PlacePotion() {
        Equip(2, 0, 74300, "POTION-0001");
        page()->SetRecoverItem(g_pItemDAO->GetItem(2, 0), 0);
        ASSERT_NE(PotionSlot()->GetObject(), nullptr);
    }
};

TEST_F(PotionSlotsTest, CoolingPotionsSweepFromTheTimeAlreadyPassed) {
    PlacePotion();
    CHUDSprite* sweep = PotionSlot()->GetObject()->GetMarkSprite();
    ASSERT_NE(sweep, nullptr);
    // Hidden first, so that a visible sweep afterwards is the work of the message.
    sweep->Show(0);
    Deliver(265, [](engine::MessageWriter& w) {
        // The list holds a 16-bit count and, for each entry, the template, the full cool-down and
        // the time already passed. Both times travel as raw float bits, so 10 and 4 start the
        // sweep 4 seconds in.
        w.PutBits(1, 16);
        w.PutBits(74300, 32);
        w.PutBits(static_cast<std::uint32_t>(FloatBits(10.0f)), 32);
        w.PutBits(static_cast<std::uint32_t>(FloatBits(4.0f)), 32);
    });
    EXPECT_TRUE(sweep->IsVisible());
    EXPECT_EQ(sweep->GetPlayTime(), 10.0f);
    EXPECT_EQ(sweep->GetTimeOffset(), 4.0f);

    sweep->Show(0);
    Equip(2, 0, 0); // none of the potion left in the bag: no sweep
    Deliver(265, [](engine::MessageWriter& w) {
        w.PutBits(1, 16);
        w.PutBits(74300, 32);
        w.PutBits(static_cast<std::uint32_t>(FloatBits(10.0f)), 32);
        w.PutBits(static_cast<std::uint32_t>(FloatBits(5.0f)), 32);
    });
    // The slot may have lost its object together with the item, so both an empty slot and a hidden
    // sweep are accepted.
    EXPECT_FALSE(PotionSlot()->GetObject() && PotionSlot()->GetObject()->GetMarkSprite()->IsVisible());
}

TEST_F(PotionSlotsTest, APotionDroppedOnEmptyScreenLeavesTheSlot) {
    PlacePotion();
    CHUDWindow* elsewhere = page()->GetFightControls().m_pSlotSpell[0];
    SlotDragData slotPayload;
    CHUDDragArgs onWindow(PotionSlot(), &slotPayload);
    EXPECT_EQ(onWindow.FireDragOver(elsewhere), 0) << "only empty screen takes a potion";
    // The bit is set by hand so that a drop which cleared it would be noticed; staying set shows
    // that the handler left the arguments alone.
    onWindow.SetResultFlag(0x4, true);
    onWindow.FireDrop(elsewhere);
    EXPECT_TRUE(onWindow.TestResultFlag(0x4)) << "a drop on a window touches no bit";
    EXPECT_NE(PotionSlot()->GetObject(), nullptr);

    // A payload of a kind other than the slot's, dropped on empty screen, is refused: the bit is
    // cleared and the potion stays.
    CHUDDragData otherPayload(SlotDragKind::kSlot + 1);
    CHUDDragArgs other(PotionSlot(), &otherPayload);
    other.SetResultFlag(0x4, true);
    other.FireDrop(nullptr);
    EXPECT_FALSE(other.TestResultFlag(0x4));
    EXPECT_NE(PotionSlot()->GetObject(), nullptr);

    // Fresh arguments keep the results of the earlier drops out of this one. Slot payload and
    // empty screen together are the case that empties the slot and sets the saved item to 0.
    CHUDDragArgs away(PotionSlot(), &slotPayload);
    EXPECT_EQ(away.FireDragOver(nullptr), 1);
    away.FireDrop(nullptr);
    EXPECT_TRUE(away.TestResultFlag(0x4));
    EXPECT_EQ(PotionSlot()->GetObject(), nullptr);
    EXPECT_EQ(page()->GetRecoverSettings().item[0], 0) << "the emptied slot is saved";
}

} // namespace
} // namespace autobattletest
