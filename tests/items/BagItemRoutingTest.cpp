// Bag items through the shell in the host: the item requests' bytes, where a drop or a right click on a
// bag slot goes (the request sent, the window handed the item, or the refusal shown), the cursor modes
// and their questions, and the cursor and slot state every session leaves behind.
#include <gtest/gtest.h>

#include <memory>

#include "GuiInterfaces/trade/DlgBusiness.h"
#include "GuiInterfaces/gang/DlgGangStorage.h"
#include "GuiInterfaces/gang/PnlGangStorageArea.h"
#include "GuiInterfaces/gang/PnlGangStorage_.h"
#include "GuiInterfaces/items/DlgItemAlteration.h"
#include "GuiInterfaces/items/DlgItemSplit.h"
#include "GuiInterfaces/items/PanelItemAlterationUpgrade.h"
#include "GuiInterfaces/screens/DlgMiddlePrompt.h"
#include "GuiInterfaces/mail/DlgMailBox.h"
#include "GuiInterfaces/mail/PnlMailSend.h"
#include "hudlib/HUDRadioButton.h"
#include "GuiInterfaces/trade/DlgNpcShop.h"
#include "hudlib/HUDRadioButton.h"
#include "GuiInterfaces/trade/DlgP2PTrade.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/character/PanelPropertyAssistant.h"
#include "GuiInterfaces/items/DlgRandomResult.h"
#include "GuiInterfaces/trade/DlgSaleAgent.h"
#include "GuiInterfaces/trade/DlgStallHost.h"
#include "GuiInterfaces/trade/DlgStall_SetUniPrice.h"
#include "GuiInterfaces/items/DlgStorage.h"
#include "GuiInterfaces/activities/DlgTreasureBox.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "game/slots/SlotDragData.h"
#include "game/slots/SlotObjectFactory.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/CTrumpSpec.h"
#include "datalayer/ItemTemplate.h"
#include "datalayer/RuleEntry.h"
#include "datalayer/TrumpRecord.h"
#include "GuiInterfaces/items/BagItemDrop.h"
#include "GuiInterfaces/items/BagItemUse.h"
#include "GuiInterfaces/items/ItemRequests.h"
#include "GuiInterfaces/items/ItemSlots.h"
#include "GuiInterfaces/trumps/DlgTrumpShortcutBar.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDRoller.h"
#include "invites/InviteFixture.h"
#include "platform/VirtualKeys.h"
#include "scene/ActionRules.h"
#include "scene/PlayerMgr.h"
#include "shell/CursorMgr.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks where a bag item goes when it is dropped, right-clicked or used, by comparing the
// messages sent, the box texts counted and the prompts shown with a table of cases. The fixture
// opens containers by server message, puts items into them and builds slot controls over them, and
// the tests then call the slot handlers directly or let a drag session run. Boxes and cursor modes
// run frames inside the call under test, so the hook that answers them is installed first.
// Windows, rules, attributes and cooldowns live longer than a case, which is why the loops reset
// them before each one. The constants name the item templates the cases use.
constexpr std::int32_t kWeapon = 10001;      // kind 1, equipment kind 0 (weapon), level 10
constexpr std::int32_t kRandomHelm = 10101;  // kind 1, equipment kind 1 (head), level 30, random attributes
constexpr std::int32_t kPotion = 20001;      // kind 2, sellable
constexpr std::int32_t kTrump = 95101;       // kind 11
constexpr std::int32_t kTrumpExp = 95102;    // kind 19
constexpr std::int32_t kPartner = 24701;     // kind 47
constexpr std::int32_t kTreasure = 21201;    // kind 12
constexpr std::int32_t kBindRing = 97001;    // kind 1, bound on use
constexpr std::int32_t kBee = 97002;         // kind 45
constexpr std::int32_t kMagic = 97003;       // kind 10
constexpr std::int32_t kStone = 97004;       // kind 68
constexpr std::int32_t kGlass = 97005;       // kind 17
constexpr std::int32_t kMixCharm = 97006;    // kind 53: adds 3, works from 0 to below 5
constexpr std::int32_t kTalismanExp = 97007; // kind 18
constexpr std::int32_t kHammer = 97008;      // kind 59
constexpr std::int32_t kRaceChange = 97009;  // kind 66
constexpr std::int32_t kRenameCard = 97010;  // kind 70
constexpr std::int32_t kConsignable = 97011; // kind 2, consignable
constexpr std::int32_t kMount = 97012;       // kind 24
constexpr std::int32_t kSellTrump = 97013;   // kind 11, sellable
constexpr std::int32_t kSplitSword = 41001;  // kind 1 with a split record
constexpr std::int32_t kGoldCard = 97044;    // kind 44, VIP card 2
// Answers to a box: its first button, or No / Cancel.
constexpr std::uint32_t kNo = platform::VK_ESCAPE;
constexpr std::uint8_t kBound = ItemInstanceRecord::kFlagBound;
constexpr std::uint8_t kLocked = ItemInstanceRecord::kFlagLocked;

// Covers messages whose fields are all 32 bits wide, and a negative field goes out as its unsigned
// bit pattern. Messages with narrower fields are written out by hand in this file.
Bytes Msg(std::uint32_t id, std::initializer_list<std::int32_t> fields) {
    return invitetest::Bytes([&](engine::MessageWriter& w) {
        w.PutBits(6, 32);
        w.PutBits(id, 32);
        for (std::int32_t f : fields) w.PutBits(static_cast<std::uint32_t>(f), 32);
    });
}

// INLMSG_C2D_USEITEM, ITEMMOVE and ITEMDROP.
Bytes Use(std::int32_t c, std::int32_t s, std::int32_t tc, std::int32_t ts) { return Msg(262, {c, s, tc, ts}); }
// Source container and slot, target container and slot, then the count. A move of a whole stack
// therefore carries the stack's size, and the expected counts below follow from the count each
// test puts in.
Bytes Move(std::int32_t c, std::int32_t s, std::int32_t tc, std::int32_t ts, std::int32_t n) {
    return Msg(261, {c, s, tc, ts, n});
}
Bytes Drop(std::int32_t c, std::int32_t s, std::int32_t n) { return Msg(263, {c, s, n}); }
// INLMSG_GANGSTOR_REQ (573), op 6: a bag item into a gang storage slot of area 0.
Bytes GangDeposit(std::int32_t bagSlot, std::int32_t storageSlot) {
    // The area number is 16 bits wide and stands between 32-bit fields, so the general helper
    // cannot write this one.
    return invitetest::Bytes([&](engine::MessageWriter& w) {
        for (std::uint32_t v : {6u, 573u, 6u}) w.PutBits(v, 32);
        w.PutBits(0, 16);
        w.PutBits(static_cast<std::uint32_t>(bagSlot), 32);
        w.PutBits(static_cast<std::uint32_t>(storageSlot), 32);
    });
}
Bytes Sell(std::int32_t slot, std::int32_t count) {
    return invitetest::Bytes([&](engine::MessageWriter& w) {
        for (std::uint32_t v : {6u, 287u, 2u, 2u, static_cast<std::uint32_t>(slot), static_cast<std::uint32_t>(count)})
            w.PutBits(v, 32);
        // The last argument of the shop request, false in these tests, travels as a single bit
        // behind the 32-bit fields.
        w.PutBits(0, 1);
    });
}

// Prepares the three containers used throughout: the bag (2) with 10 slots, the storage (4) with 4
// and the equipment (1) with 20. The sizes matter to the cases, for example four items fill the
// storage and slot 10 of the bag is not open. A rule set containing action rule 104 is registered
// but has no effect until a test enters it.
class BagItemRoutingTest : public invitetest::InviteFixture {
protected:
    // Auto-battle is on once the server answers the request (63 with 0).
    void StartAutoBattle() {
        g_pDlgProperty->SetAutoBattle(true);
        Deliver(63, [](engine::MessageWriter& w) { w.PutBits(0, 32); });
    }
    void SetUp() override {
        InviteFixture::SetUp();
        OpenContainer(2, 10);
        OpenContainer(4, 4);
        OpenContainer(1, 20);
        RuleEntry entry;
        entry.actionKey = 104;
        entry.text = "item rule";
        g_pDataTemplate->SetRuleEntries(9104, {entry});
    }
    void TearDown() override {
        // A test may leave the item rule entered. It is cleared before the base class takes the
        // shell down, so that the next test does not start with its requests refused.
        ClearActiveRules();
        InviteFixture::TearDown();
    }

    // A container of n empty opened slots.
    void OpenContainer(int container, int n) {
        // Sending a container again also empties it, and the loops below rely on this to remove
        // what an earlier case left behind.
        Deliver(259, [&](engine::MessageWriter& w) {
            w.PutBits(static_cast<std::uint32_t>(container), 32);
            w.PutBits(static_cast<std::uint32_t>(n), 16);
            for (int i = 0; i < n; ++i) datalayer::PayloadCodec::WriteItem(w, ItemInstanceRecord());
        });
    }
    const ItemInstanceRecord* Put(int container, std::uint8_t slot, std::int32_t templateId, std::uint8_t flags = 0,
                                  std::int32_t count = 1, const std::string& guid = "") {
        ItemInstanceRecord item;
        item.templateId = templateId;
        item.slot = slot;
        item.flags = flags;
        item.count = count;
        // The made-up key has a fixed form, such as KEY-2-0 for container 2 and slot 0. A test
        // that writes a trump record for such an item has to spell the same key. Items that are
        // looked up or replaced by key get an explicit one.
        item.guid = guid.empty() ? "KEY-" + std::to_string(container) + "-" + std::to_string(slot) : guid;
        PutItem(container, item);
        return g_pItemDAO->GetItem(container, slot);
    }
    // A slot control showing a container slot (the bag's with its handlers and object).
    HUDSlot* Slot(int container, int index) {
        // The fixture owns the controls until the test ends, so a raw pointer handed out stays
        // valid even when the vector grows. The ids start at 5000 and rise with each control,
        // which keeps them distinct.
        slots_.push_back(std::make_unique<HUDSlot>(nullptr, 5000 + static_cast<int>(slots_.size()), HUD_RECT()));
        HUDSlot* slot = slots_.back().get();
        slot->slotTag = container;
        slot->slotIndex = index;
        // Only bag slots are given handlers and an object. A control for another container is just
        // a target with its tag and index. The object is made from what the bag holds now, so the
        // item has to be put in before the control is built.
        if (container == 2) {
            BindBagSlotHandlers(slot);
            if (const ItemInstanceRecord* item = g_pItemDAO->GetItem(2, index))
                slot->SetObject(MakeItemSlotObject(item, 1));
        }
        return slot;
    }
    // Drops a drag of the kind from bag slot `from` on the target (null: outside); answers the result word.
    std::int32_t DropOn(int from, CHUDWindow* target, CHUDDragData* data) {
        // The pick-up, just before the drop: the drag carries what the slot holds now.
        if (auto* carried = dynamic_cast<ItemDragData*>(data)) carried->held = HeldItem(g_pItemDAO->GetItem(2, from));
        // A fresh control over the bag slot acts as the drag's source, and the drop handler is
        // called directly without a running drag. A null target stands for a drop outside the
        // windows.
        CHUDDragArgs args(Slot(2, from), data);
        args.target = target;
        BagSlotDrop(&args);
        return args.result;
    }
    std::vector<Bytes> SentBytes(std::size_t from) const {
        std::vector<Bytes> out;
        for (const auto& m : SentFrom(from)) out.push_back(m.bytes);
        return out;
    }
    // The bottom prompts shown since the last look: the one expected, or none for "".
    void ExpectPrompt(const char* prompt) {
        // Reading the prompts runs a frame and empties the list, so a second look does not see the
        // same prompt again.
        const std::vector<std::string> shown = PromptsAfter();
        if (*prompt) {
            EXPECT_EQ(shown, std::vector<std::string>{prompt});
        } else {
            // The message after the check is only evaluated when the check fails, which means the
            // list has an entry then and front() is valid.
            EXPECT_TRUE(shown.empty()) << shown.front();
        }
    }
    // The silver card (1, 30 days), started five days before the reference time: 24 days left.
    void RunSilverCard() {
        SetAttr(149, 1);
        // The two times are 432000 seconds apart, five days of 86400 seconds. The card's remaining
        // time follows from them and not from the machine's clock.
        SetAttr(150, 1700049600);
        SetAttr(151, 1700481600);
    }
    void SetDead(bool dead) { SetAttr(PlayerRecord::kLifeState, dead ? PlayerRecord::kLifeDead : 0);
        }
    // The gang storage shown on page one, whose left area is open and holds an item in slot 0.
    void OpenGangStorage() {
        Deliver(576, [](engine::MessageWriter& w) {
            w.PutBits(0, 32);
            w.PutBits(1, 8);
            w.PutBits(1, 16);
            for (int i = 0; i < 14; ++i) w.PutBits(0, 32);
        });
        Deliver(577, [](engine::MessageWriter& w) {
            w.PutBits(0, 16);
            w.PutText("");
            for (int i = 0; i < 14; ++i) w.PutBits(0, 32);
            // One item is listed, and it fills slot 0. The first free slot of the area is
            // therefore 1, which the right-click cases expect as the target of a deposit.
            w.PutBits(1, 16);
            ItemInstanceRecord item;
            item.templateId = kPotion;
            item.count = 1;
            datalayer::PayloadCodec::WriteItem(w, item);
            w.PutBits(0, 8);
        });
        Deliver(592, [](engine::MessageWriter& w) { w.PutBits(1, 32); });
    }
    // The own stall being set up with style 1 (14 slots).
    void OpenStall() {
        Game(659, {"i32:1", "i32:1", "u16:1", "i32:1", "i32:1", "u8:0", "i32:0"});
        Game(660, {"u32:0"});
        Frames(1);
    }
    // True when `act` made the stall ask a unit price (the dialog is cancelled at once).
    bool PriceAsked(const std::function<void()>& act) {
        bool asked = false;
        // The step looks at the price dialog and cancels it while the action is still running. It
        // has to be in place beforehand, since the action does not return until the dialog is
        // closed.
        Script({{2, [&] {
                     asked = g_pDlgStall_SetUniPrice->IsVisible();
                     g_pDlgStall_SetUniPrice->OnCancel();
                 }}});
        act();
        // The step refers to the local flag, so the hook is removed before the function returns
        // and the flag goes away.
        engine_->SetFrameHook({});
        return asked;
    }
    // Hides the windows that can take an item away from the default route. Each case starts from
    // here, because a window left open by an earlier one would receive the item instead.
    static void CloseWindows() {
        for (CHUDWindow* w : std::initializer_list<CHUDWindow*>{
                 g_pDlgP2PTrade, g_pDlgStorage, g_pDlgSaleAgent, g_pDlgNpcShop, g_pDlgBusiness, g_pDlgItemAlteration,
                 g_pDlgStallHost, g_pDlgMailBox, g_pDlgItemSplit, g_pDlgGangStorage, g_pDlgTreasureBox})
            if (w) w->Show(0);
    }

    std::vector<std::unique_ptr<HUDSlot>> slots_;
};

TEST_F(BagItemRoutingTest, RequestsWriteTheirFieldsAndTheItemRuleStopsTheCheckedOnes) {
    const ItemInstanceRecord* potion = Put(2, 3, kPotion, 0, 7);
    struct Case {
        const char* name;
        std::function<int()> send;
        Bytes bytes;
        bool checked; // refused while action rule 104 blocks
    };
    // The record forms take container, slot and count from the item: the stack of 7 is moved
    // whole, and using it gives target container 0 and slot -1, meaning no target. The forms
    // marked as unchecked still send while the rule blocks. Callers of those have to do their own
    // checks.
    const Case cases[] = {
        {"use", [] { return RequestUseItem(2, 3, 1, 4); }, Use(2, 3, 1, 4), true},
        {"use record", [&] { return UseItemRecord(potion); }, Use(2, 3, 0, -1), true},
        {"move", [] { return RequestItemMove(2, 3, 4, 1, 2); }, Move(2, 3, 4, 1, 2), true},
        {"move record: the whole stack", [&] { return MoveItemRecord(potion, 4, 2); }, Move(2, 3, 4, 2, 7), true},
        {"drop", [] { return RequestItemDrop(2, 3, 5); }, Drop(2, 3, 5), true},
        {"send move", [] { SendItemMove(2, 3, 2, 9, 1); return 1; }, Move(2, 3, 2, 9, 1), false},
        {"to trade", [&] { return MoveItemToTrade(potion, 11); }, Move(2, 3, 5, 11, 7), false},
        {"send drop", [] { SendItemDrop(2, 3, 7); return 1; }, Drop(2, 3, 7), false},
        {"repair", [&] { RequestItemRepair(potion, 1); return 1; }, Msg(694, {2, 3, 1}), false},
        {"shop", [] { RequestShop(2, 2, 3, 7, false); return 1; }, Sell(3, 7), false},
    };
    // The unblocked round has to come first, because the rule stays active once entered until the
    // fixture clears it.
    for (bool blocked : {false, true}) {
        if (blocked) EnterRule(9104);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (blocked ? " (blocked)" : ""));
            const std::size_t before = SentSize();
            const bool refused = blocked && c.checked;
            // A refusal shows in two ways, a result of 0 and no message. Both are checked, since a
            // caller may rely on either.
            EXPECT_EQ(c.send(), refused ? 0 : 1);
            EXPECT_EQ(SentBytes(before), refused ? std::vector<Bytes>{} : std::vector<Bytes>{c.bytes});
        }
    }
    EXPECT_EQ(MoveItemRecord(g_pItemDAO->GetItem(2, 9), 4, 0), 0); // an empty slot has nothing to move
}

TEST_F(BagItemRoutingTest, ChecksAndRequirementPredicates) {
    // Bit 0 of the mask lets profession 7 pass although its own bit is clear. Otherwise the bit of
    // the profession's number decides: 33 modulo 32 is 1 and matches bit 1, while profession 2
    // does not match bit 3.
    EXPECT_TRUE(CheckProfessionMask(7, 1));
    EXPECT_TRUE(CheckProfessionMask(33, 1 << 1)); // profession mod 32
    EXPECT_FALSE(CheckProfessionMask(2, 1 << 3));
    EXPECT_TRUE(CheckSex(1, 3));
    EXPECT_FALSE(CheckSex(1, 2));
    // An upper limit of -1 means there is none, so level 200 passes. With a real limit of 20,
    // level 21 is refused.
    EXPECT_TRUE(CheckLevelRange(200, 10, -1));
    EXPECT_FALSE(CheckLevelRange(21, 10, 20));
    // A spell id of -1 stands for no requirement and passes.
    EXPECT_TRUE(CheckSpellRequirement(-1, 0));
    EXPECT_FALSE(CheckSpellRequirement(424242, 1)); // no level record
    EXPECT_TRUE(CheckKindSpell(5, 0));

    // One key is the beginning of the other, and the lookups below must match whole keys. A
    // cut-off key and an empty one find nothing.
    const ItemInstanceRecord* locked = Put(2, 1, kPotion, kLocked, 1, "LOCKED-ONE");
    Put(2, 2, kPotion, 0, 1, "LOCKED-ONE-2");
    EXPECT_FALSE(CheckItemNotLocked(nullptr));
    EXPECT_FALSE(CheckItemNotLocked(locked));
    // Two refusals, but one prompt: a missing item is refused silently and a locked one is
    // explained.
    EXPECT_EQ(PromptsAfter(), std::vector<std::string>{"物品已锁定或正在解锁"});
    EXPECT_EQ(FindBagItemByGuid("LOCKED-ONE"), locked);
    EXPECT_EQ(FindBagItemByGuid("LOCKED-"), nullptr);
    EXPECT_EQ(FindBagItemByGuid(""), nullptr);
    EnterRule(9104);
    EXPECT_EQ(CanDiscardItem(locked), 0);
    const std::vector<std::string> shown = PromptsAfter();
    ASSERT_FALSE(shown.empty());
    // Only the last prompt is compared, so the rule may add a message of its own ahead of the one
    // about discarding.
    EXPECT_EQ(shown.back(), "当前状态下无法丢弃物品");
}

TEST_F(BagItemRoutingTest, ItemSlotsShowRecordsGreyedWhenTheyCannotBeUsed) {
    Put(2, 0, kWeapon);     // level 10: usable at 40
    Put(2, 1, kBindRing);   // no requirement
    Put(2, 2, kRandomHelm); // professions 1 and 2 only, male, level 30, reputation 2 at 100
    Put(2, 3, kTrump, 0, 1, "TRUMP-ON-BAR");
    TrumpRecord trump;
    trump.templateId = kTrump;
    // The bag item, the trump record and the burnt mark on the shortcut bar all use this key. With
    // a different spelling the slot would show a trump that nothing marks as burnt.
    trump.itemKey = "TRUMP-ON-BAR";
    g_pTrumpSpec->SetTrump(trump);
    g_pDlgTrumpShortcutBar->SetTrumpBurnt("TRUMP-ON-BAR", true);
    struct Case {
        int index;
        bool enabled;
        bool object;
        bool greyed;
    };
    // Slot 9 is open and empty, so it is enabled without an object. Slot 10 lies beyond the ten
    // opened ones and is disabled. Being greyed is a separate matter: slots 2 and 3 stay enabled
    // and keep their object.
    const Case cases[] = {{0, true, true, false}, {1, true, true, false}, {2, true, true, true},
                          {3, true, true, true},  {9, true, false, false}, {10, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // The control is tagged with container 7, not with the bag, so the helper gives it no
        // object. What it shows afterwards comes from the update alone.
        HUDSlot* slot = Slot(7, c.index);
        // The answer is 1 even for a slot that is not open. Only the missing control below gives
        // 0.
        EXPECT_EQ(UpdateItemSlot(slot, 2, c.index), 1);
        EXPECT_EQ(slot->IsSlotEnabled() != 0, c.enabled);
        EXPECT_EQ(slot->GetObject() != nullptr, c.object);
        EXPECT_EQ((slot->GetObjectFlags() & 4) != 0, c.greyed);
        EXPECT_EQ(slot->GetTipsText() != nullptr, c.object) << "a filled slot has its item's tooltip ready";
    }
    EXPECT_EQ(UpdateItemSlot(nullptr, 2, 0), 0);
}

TEST_F(BagItemRoutingTest, DragOverAcceptsTheTargetsABagItemMayGoTo) {
    Put(2, 0, kPotion);
    Put(2, 1, kBee);
    struct Case {
        const char* name;
        int from;
        int container; // -1 outside, 0 a plain window
        bool enabled;
        bool dead;
        int kind;
        bool accepted;
        const char* prompt;
    };
    // Refusals differ in what the player is told. A plain window or a disabled slot brings a
    // prompt, whereas a dead character, container 3 and the spell slots of container 48 refuse
    // silently. Outside the windows an ordinary item is accepted, because that is how it is
    // discarded.
    const Case cases[] = {
        {"outside", 0, -1, true, false, 101, true, ""},
        {"outside, teleport item", 1, -1, true, false, 101, false, "该物品无法丢弃"},
        {"outside, dead", 0, -1, true, true, 101, false, ""},
        {"a plain window", 0, 0, true, false, 101, false, "物品无法移动到该处"},
        {"a disabled bag slot", 0, 2, false, false, 101, false, "物品无法移动到该处"},
        {"random stone on a disabled storage slot", 0, 4, false, false, 106, false, "物品无法移动到该处"},
        {"bag", 0, 2, true, false, 101, true, ""},
        {"storage", 0, 4, true, false, 101, true, ""},
        {"mail", 0, 36, true, false, 101, true, ""},
        {"equipment", 0, 1, true, false, 101, true, ""},
        {"equipment, dead", 0, 1, true, true, 101, false, ""},
        {"a container nobody takes", 0, 3, true, false, 101, false, ""},
        {"an auto-battle potion slot", 0, 47, true, false, 101, true, ""},
        {"an auto-battle spell slot", 0, 48, true, false, 101, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetDead(c.dead);
        // Throws away prompts caused by the change of life state, so the check below sees those of
        // the drag alone.
        PromptsAfter();
        CHUDWindow plain(0, nullptr, 4999, HUD_RECT());
        CHUDWindow* target = c.container < 0 ? nullptr : c.container == 0 ? &plain : Slot(c.container, 3);
        // A missing target and a plain window both give null in the cast and are left as they are.
        // Only real slots can be disabled.
        if (auto* slot = dynamic_cast<HUDSlot*>(target)) slot->SetSlotEnabled(c.enabled ? 1 : 0);
        CHUDDragData data(c.kind);
        CHUDDragArgs args(Slot(2, c.from), &data);
        args.target = target;
        BagSlotDragOver(&args);
        EXPECT_EQ(args.TestResultFlag(HUDDragResult::Accept), c.accepted);
        const std::vector<std::string> shown = PromptsAfter();
        EXPECT_EQ(shown.empty() ? "" : shown.front(), c.prompt);
    }
    // Onto itself: refused without a word.
    HUDSlot* self = Slot(2, 0);
    SlotDragData data;
    CHUDDragArgs args(self, &data);
    args.target = self;
    BagSlotDragOver(&args);
    EXPECT_FALSE(args.TestResultFlag(HUDDragResult::Accept));
}

TEST_F(BagItemRoutingTest, PlainDropGoesWhereTheTargetContainerSays) {
    struct Case {
        const char* name;
        std::int32_t templateId;
        std::uint8_t flags;
        int container; // -1 outside
        int target;
        std::function<void()> setup;
        std::vector<std::uint32_t> answers;
        std::vector<Bytes> sent;
        bool handled;
        const char* prompt;
    };
    const auto open = [](CHUDWindow* w) { return [w] { w->Show(1); }; };
    // The inner function copies the slot and id, because it runs later in the loop, when the
    // arguments of the outer call no longer exist.
    const auto equipped = [this](int slot, std::int32_t id) { return [this, slot, id] { Put(1, slot, id); }; };
    const auto blocked = [] { EnterRule(9104); };
    // All moves carry 4, the count each case puts into slot 0. Dropped on an empty equipment slot,
    // the weapon is sent as a use without a target, but on a taken slot it is a move to that slot.
    // The mount is sent to equipment slot 18 although it was dropped on slot 2. A locked item may
    // go into the storage, but it cannot be traded or discarded.
    const Case cases[] = {
        {"bag to bag", kPotion, 0, 2, 6, {}, {}, {Move(2, 0, 2, 6, 4)}, true, ""},
        {"bag to bag under the item rule", kPotion, 0, 2, 6, blocked, {}, {}, true, ""},
        {"bag to bag while trading skips the rule", kPotion, 0, 2, 6,
         [&] { g_pDlgP2PTrade->Show(1); blocked(); }, {}, {Move(2, 0, 2, 6, 4)}, true, ""},
        {"storage, even locked", kPotion, kLocked, 4, 1, {}, {}, {Move(2, 0, 4, 1, 4)}, true, ""},
        {"trade", kPotion, 0, 5, 2, {}, {}, {Move(2, 0, 5, 2, 4)}, true, ""},
        {"trade, bound", kPotion, kBound, 5, 2, {}, {}, {}, true, ""},
        {"trade, locked", kPotion, kLocked, 5, 2, {}, {}, {}, true, "物品已锁定或正在解锁"},
        {"empty equipment slot: used", kWeapon, 0, 1, 5, {}, {}, {Use(2, 0, 0, -1)}, true, ""},
        {"taken equipment slot: swapped", kWeapon, 0, 1, 5, equipped(5, kWeapon), {}, {Move(2, 0, 1, 5, 4)}, true, ""},
        {"bind on use, OK", kBindRing, 0, 1, 5, {}, {'Y'}, {Use(2, 0, 0, -1)}, true, ""},
        {"bind on use, Cancel", kBindRing, 0, 1, 5, {}, {kNo}, {}, true, ""},
        {"bind on use, box ended", kBindRing, 0, 1, 5, {}, {0}, {}, true, ""},
        {"trump above the player's level", kTrump, 0, 1, 3,
         [] {
             // The trump is level 50 and the character 40. The record's key is the one the put
             // helper makes up for container 2, slot 0, where the loop places the item.
             TrumpRecord high;
             high.templateId = kTrump;
             high.level = 50;
             high.itemKey = "KEY-2-0";
             g_pTrumpSpec->SetTrump(high);
         },
         {}, {}, true, "等级不足"},
        {"mount", kMount, 0, 1, 2, {}, {}, {Move(2, 0, 1, 18, 4)}, true, ""},
        {"partner with one out, OK", kPartner, 0, 1, 14, equipped(14, kPartner), {'Y'}, {Move(2, 0, 1, 14, 4)}, true, ""},
        {"partner with one out, Cancel", kPartner, 0, 1, 14, equipped(14, kPartner), {kNo}, {}, true, ""},
        {"potion on equipment", kPotion, 0, 1, 5, {}, {}, {}, true, "该物品无法装备"},
        {"shortcut bar", kPotion, 0, 7, 3, {}, {}, {Msg(338, {2, 0, 7, 3})}, true, ""},
        {"shortcut bar refuses equipment", kWeapon, 0, 7, 3, {}, {}, {}, true, "该物品无法放入快捷栏"},
        {"shop sells", kPotion, 0, 10, 0, open(g_pDlgNpcShop), {}, {Sell(0, 4)}, true, ""},
        {"shop, unsellable", kTrump, 0, 10, 0, open(g_pDlgNpcShop), {}, {}, true, "该物品无法出售"},
        {"discard, Yes", kPotion, 0, -1, -1, {}, {'Y'}, {Drop(2, 0, 4)}, true, ""},
        {"discard, No", kPotion, 0, -1, -1, {}, {kNo}, {}, true, ""},
        {"discard while trading skips the rule", kPotion, 0, -1, -1, [&] { g_pDlgP2PTrade->Show(1); blocked(); },
         {'Y'}, {Drop(2, 0, 4)}, true, ""},
        {"discard, locked", kPotion, kLocked, -1, -1, {}, {}, {}, true, "物品已锁定或正在解锁"},
        {"a container nobody takes", kPotion, 0, 3, 0, {}, {}, {}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseWindows();
        ClearActiveRules();
        // Empties the equipment before the setup runs, so a slot is taken only when the row itself
        // puts something there. The setup also has to come after the rules are cleared, since it
        // may enter one.
        OpenContainer(1, 20);
        Put(2, 0, c.templateId, c.flags, 4);
        if (c.setup) c.setup();
        PromptsAfter();
        // Rows without answers install the hook too. An unexpected box then gets key 0 and is
        // ended, so the test does not hang, and its text still counts and fails the comparison of
        // box numbers below.
        AnswerBoxes(c.answers);
        const std::size_t before = SentSize();
        SlotDragData data;
        const std::int32_t result = DropOn(0, c.container < 0 ? nullptr : Slot(c.container, c.target), &data);
        EXPECT_EQ(SentBytes(before), c.sent);
        // Handled means that the drop found a receiver, not that it succeeded. Refused items count
        // as handled as well, and among these rows only the container nobody takes leaves the bit
        // clear.
        EXPECT_EQ((result & bagitems::kHandled) != 0, c.handled);
        EXPECT_EQ(boxTexts.size(), c.answers.size());
        ExpectPrompt(c.prompt);
    }
}

// The auto-battle page's potion slots (container 47, slots 0 and 1) take a potion dropped from the bag:
// the life slot a life potion, the mana slot a mana potion; its spell slots (48) take no item.
TEST_F(BagItemRoutingTest, PotionsDroppedOnTheAutoBattleSlotsFillThem) {
    ASSERT_NE(g_pDlgProperty, nullptr);
    PanelPropertyAssistant* page = g_pDlgProperty->GetAssistantPage();
    ASSERT_NE(page, nullptr);
    constexpr std::int32_t kLifePotion = 20001, kManaPotion = 74301;
    // The template of the bag stack a potion slot shows (its defaults show templates, not bag stacks).
    const auto held = [page](int slot) {
        const auto* object = dynamic_cast<const ItemSlotObject*>(page->GetRecoverSlotObject(slot));
        // A slot that shows one of its defaults answers 0 here, so 0 in the table means that no
        // bag stack has been assigned.
        return object && object->GetMode() == ItemSlotObject::kPackPosition ? object->GetTemplateId() : 0;
    };
    struct Case {
        const char* name;
        std::int32_t templateId;
        int container, slot;
        bool handled;
        std::int32_t life, mana; // the slots' bag stacks afterwards
    };
    // The rows build on each other and nothing is reset in between. The last two columns give the
    // state after all drops so far, and the three refused drops have to leave both slots as the
    // second row set them.
    const Case cases[] = {
        {"life potion on the life slot", kLifePotion, 47, 0, true, kLifePotion, 0},
        {"mana potion on the mana slot", kManaPotion, 47, 1, true, kLifePotion, kManaPotion},
        {"life potion on the mana slot: refused", kLifePotion, 47, 1, true, kLifePotion, kManaPotion},
        {"a weapon: no potion", kWeapon, 47, 0, true, kLifePotion, kManaPotion},
        {"a spell slot takes no item", kManaPotion, 48, 2, false, kLifePotion, kManaPotion},
    };
    std::uint8_t from = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row uses a new bag slot. The potions assigned earlier stay in the bag this way and
        // are not overwritten by the next item.
        Put(2, from, c.templateId, 0, 3);
        SlotDragData data;
        const std::int32_t result = DropOn(from, Slot(c.container, c.slot), &data);
        ++from;
        // A wrong potion or a weapon on a potion slot counts as handled even though it is refused.
        // Only the spell slot leaves the drop unhandled.
        EXPECT_EQ((result & bagitems::kHandled) != 0, c.handled);
        EXPECT_EQ(held(0), c.life);
        EXPECT_EQ(held(1), c.mana);
    }
}

TEST_F(BagItemRoutingTest, DropsHandTheItemToTheWindowThatOwnsTheTarget) {
    Put(2, 0, kConsignable, 0, 3);
    Put(2, 1, kPotion, kBound, 3);
    Put(2, 2, kSplitSword, 0, 1);
    OpenStall();
    OpenGangStorage();
    // One drag object serves all the drops below, because the helper fills in the held item from
    // the source slot again before each of them.
    SlotDragData data;
    EXPECT_TRUE(PriceAsked([&] { DropOn(0, Slot(19, 4), &data); })) << "the stall prices the dropped item";
    const std::size_t beforeGang = SentSize();
    DropOn(0, g_pPnlGangStorage->GetArea(0)->GetSlot(7), &data);
    EXPECT_EQ(SentBytes(beforeGang), std::vector<Bytes>{GangDeposit(0, 7)});
    DropOn(0, Slot(36, 0), &data);
    DropOn(0, Slot(27, 0), &data);
    DropOn(1, Slot(27, 0), &data); // bound: refused
    DropOn(2, Slot(39, 0), &data);
    EXPECT_EQ(g_pPnlMailSend->GetAttachments()[0], 0);
    EXPECT_EQ(g_pDlgSaleAgent->GetSaleBagIndex(), 0);
    // Two items were dropped on the consignment window and one refresh is counted. The bound one
    // was turned away before it changed anything, and the first, from slot 0, is still the one for
    // sale.
    EXPECT_EQ(g_pDlgSaleAgent->GetRefreshCount(), 1);
    EXPECT_EQ(g_pDlgItemSplit->GetBagIndex(), 2);
    EXPECT_EQ(g_pDlgItemSplit->GetItem().templateId, kSplitSword);
    EXPECT_TRUE(g_pDlgItemSplit->IsSplitEnabled());
    // The split window holds the item without moving it, so the bag slot is blocked meanwhile.
    EXPECT_TRUE(g_pDlgPackage->IsSlotDisabled(2));
}

TEST_F(BagItemRoutingTest, CursorModeDropsAskAndSend) {
    // Puts in a trump and a record that shares its key. The key is built from the slot alone, so
    // two trumps in the same slot of different containers would share one record; each case puts
    // in one.
    const auto trump = [this](int container, std::uint8_t slot, std::int32_t level, std::int32_t mixed, std::uint8_t flags) {
        Put(container, slot, kTrump, flags, 1, "TRUMP-" + std::to_string(slot));
        TrumpRecord record;
        record.templateId = kTrump;
        record.level = level;
        record.composeCount = mixed;
        record.itemKey = "TRUMP-" + std::to_string(slot);
        g_pTrumpSpec->SetTrump(record);
    };
    struct Case {
        const char* name;
        std::function<void()> setup;
        int kind;
        int targetContainer;
        int targetSlot;
        std::vector<std::uint32_t> answers;
        std::vector<Bytes> sent;
        const char* prompt;
    };
    // The answers also state how many boxes must appear. The charm adds 3 and works below 5. A
    // trump mixed once reaches 4 and is not asked about. One mixed three times would reach 6, so
    // the player is asked. One at 5 only gets a notice, and nothing is sent whatever the key.
    // Bound experience asks before it goes into an unbound trump.
    const Case cases[] = {
        {"appraisal", [&] { Put(2, 0, kGlass); Put(2, 5, kWeapon); }, 102, 2, 5, {}, {Use(2, 0, 2, 5)}, ""},
        {"appraisal, full bag",
         [&] {
             // All ten slots are taken, the glass in slot 0 and weapons in the others, the target
             // in slot 5 included. The box that appears is a notice, so even 'Y' sends nothing.
             for (std::uint8_t i = 0; i < 10; ++i) Put(2, i, i == 0 ? kGlass : kWeapon);
         },
         102, 2, 5, {'Y'}, {}, ""},
        {"appraisal of a locked item", [&] { Put(2, 0, kGlass); Put(2, 5, kWeapon, kLocked); }, 102, 2, 5, {}, {},
         "物品已锁定或正在解锁"},
        {"trump experience", [&] { Put(2, 0, kTrumpExp); trump(2, 6, 1, 0, 0); }, 103, 2, 6, {}, {Use(2, 0, 2, 6)}, ""},
        {"bound experience into a free trump, OK", [&] { Put(2, 0, kTrumpExp, kBound); trump(1, 3, 1, 0, 0); }, 103, 1, 3,
         {'Y'}, {Use(2, 0, 1, 3)}, ""},
        {"bound experience into a free trump, Cancel", [&] { Put(2, 0, kTrumpExp, kBound); trump(1, 3, 1, 0, 0); }, 103, 1,
         3, {kNo}, {}, ""},
        {"bound experience, the box ended from outside", [&] { Put(2, 0, kTrumpExp, kBound); trump(1, 3, 1, 0, 0); },
         103, 1, 3, {0}, {}, ""},
        {"mix within the range", [&] { Put(2, 0, kMixCharm); trump(2, 6, 1, 1, 0); }, 104, 2, 6, {}, {Use(2, 0, 2, 6)}, ""},
        {"mix over the top, Yes", [&] { Put(2, 0, kMixCharm); trump(2, 6, 1, 3, 0); }, 104, 2, 6, {'Y'},
         {Use(2, 0, 2, 6)}, ""},
        {"mix over the top, No", [&] { Put(2, 0, kMixCharm); trump(2, 6, 1, 3, 0); }, 104, 2, 6, {kNo}, {}, ""},
        {"mix at the maximum", [&] { Put(2, 0, kMixCharm); trump(2, 6, 1, 5, 0); }, 104, 2, 6, {'Y'}, {}, ""},
        {"magic item, OK", [&] { Put(2, 0, kMagic); Put(2, 5, kWeapon); }, 105, 2, 5, {'Y'}, {Use(2, 0, 2, 5)}, ""},
        {"magic item, Cancel", [&] { Put(2, 0, kMagic); Put(2, 5, kWeapon); }, 105, 2, 5, {kNo}, {}, ""},
        {"magic item on equipment below its minimum level", [&] { Put(2, 0, kMagic); Put(2, 5, kRandomHelm); Put(2, 6, kBindRing); },
         105, 2, 6, {}, {}, ""},
        {"random stone, OK", [&] { Put(2, 0, kStone); Put(1, 2, kRandomHelm); }, 106, 1, 2, {'Y'}, {Use(2, 0, 1, 2)}, ""},
        {"random stone, Cancel", [&] { Put(2, 0, kStone); Put(1, 2, kRandomHelm); }, 106, 1, 2, {kNo}, {},
         "已取消随机属性改造"},
        {"random stone on equipment without random attributes", [&] { Put(2, 0, kStone); Put(2, 5, kWeapon); }, 106, 2,
         5, {}, {}, "该装备没有随机属性"},
        {"random stone on a potion", [&] { Put(2, 0, kStone); Put(2, 5, kPotion); }, 106, 2, 5, {}, {},
         "该物品无法进行随机属性改造"},
        {"random stone on equipment in the storage", [&] { Put(2, 0, kStone); Put(4, 1, kRandomHelm); }, 106, 4, 1, {},
         {}, "请将装备放入背包或穿在身上"},
        {"dead", [&] { Put(2, 0, kStone); Put(1, 2, kRandomHelm); SetDead(true); }, 106, 1, 2, {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetDead(false);
        // All three containers are sent empty, because the setups place items in different ones
        // and a leftover could fill the bag or become a wrong target.
        OpenContainer(1, 20);
        OpenContainer(2, 10);
        OpenContainer(4, 4);
        c.setup();
        // Clears the copy of the equipment kept by the earlier cases, so the template id read at
        // the end of the loop comes from the current one.
        g_pDlgRandomResult->SetBeforeCopy(nullptr);
        PromptsAfter();
        AnswerBoxes(c.answers);
        const std::size_t before = SentSize();
        std::unique_ptr<CHUDDragData> data;
        // The modes 102 to 104 carry a slot index, here bag slot 0 where the item lies. The modes
        // 105 and 106 use the other kind of drag data.
        if (c.kind <= 104)
            data = std::make_unique<IndexedSlotDragData>(0, c.kind);
        else
            data = std::make_unique<CursorModeDragData>(c.kind, nullptr);
        const std::int32_t result = DropOn(0, Slot(c.targetContainer, c.targetSlot), data.get());
        EXPECT_EQ(SentBytes(before), c.sent);
        if (!c.sent.empty()) { EXPECT_TRUE(result & bagitems::kHandled); }
        EXPECT_EQ(boxTexts.size(), c.answers.size());
        ExpectPrompt(c.prompt);
        if (c.kind == 106) {
            // The result window keeps the equipment as it was before the change, to be compared
            // with the outcome. That copy may exist only when the request was really sent, so
            // after a refusal the id is 0.
            EXPECT_EQ(g_pDlgRandomResult->GetBeforeCopy().templateId, c.sent.empty() ? 0 : kRandomHelm);
        }
    }
}

TEST_F(BagItemRoutingTest, RightClickGoesToTheFirstOpenWindowElseUsesTheItem) {
    struct Case {
        const char* name;
        std::uint8_t flags;
        std::function<void()> setup;
        std::vector<Bytes> sent;
        const char* prompt;
    };
    const auto open = [](CHUDWindow* w) { return [w] { w->Show(1); }; };
    // An open window keeps the click even when it refuses the item: with the alteration window
    // open the locked potion is not used, while with nothing open it is. A target slot is searched
    // for: the empty trade window gives slot 0, and the storage with slot 0 taken gives slot 1. A
    // full trade window or storage sends nothing and shows no prompt.
    const Case cases[] = {
        {"trade", 0, open(g_pDlgP2PTrade), {Move(2, 4, 5, 0, 2)}, ""},
        {"trade, all twelve slots used", 0,
         [] {
             g_pDlgP2PTrade->Show(1);
             // The slots are filled with objects made from the template alone. An object in the
             // slot is enough to make it count as used, and no trade messages are needed.
             const ItemTemplate* pill = g_pDataTemplate->GetItemTemplate(20001);
             for (int i = 0; i < 12; ++i) g_pDlgP2PTrade->GetOwnSlot(i)->SetObject(MakeItemTemplateSlotObject(pill));
         },
         {}, ""},
        {"trade, locked", kLocked, open(g_pDlgP2PTrade), {}, "物品已锁定或正在解锁"},
        {"storage takes even a locked item", kLocked, [this] { g_pDlgStorage->Show(1); Put(4, 0, kWeapon); },
         {Move(2, 4, 4, 1, 2)}, ""},
        {"storage full", 0,
         [this] {
             g_pDlgStorage->Show(1);
             // The fixture opens four storage slots, so these four items leave no free one.
             for (std::uint8_t i = 0; i < 4; ++i) Put(4, i, kWeapon);
         },
         {}, ""},
        {"shop", 0, open(g_pDlgNpcShop), {Sell(4, 2)}, ""},
        {"shop on its buy-back page", 0, [] { g_pDlgNpcShop->Show(1); g_pDlgNpcShop->GetBackTab()->SetCheck(1); }, {},
         "请切换到商品页出售物品"},
        {"alteration, locked: not used either", kLocked, open(g_pDlgItemAlteration), {}, "物品已锁定或正在解锁"},
        {"gang storage: the first free slot of the open area", 0, [this] { OpenGangStorage(); },
         {GangDeposit(4, 1)}, ""},
        {"gang storage, locked", kLocked, [this] { OpenGangStorage(); }, {}, "物品已锁定或正在解锁"},
        {"nothing open: used", 0, {}, {Use(2, 4, 0, -1)}, ""},
        {"nothing open, locked potion: still used", kLocked, {}, {Use(2, 4, 0, -1)}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseWindows();
        // Closing the windows does not have to undo what a setup did inside them. The trade slots
        // are emptied and the shop is put back on its goods page for that reason.
        for (int i = 0; i < 12; ++i) g_pDlgP2PTrade->GetOwnSlot(i)->SetObject(nullptr);
        g_pDlgNpcShop->GetGoodsTab()->SetCheck(1);
        OpenContainer(4, 4);
        Put(2, 4, kPotion, c.flags, 2);
        if (c.setup) c.setup();
        PromptsAfter();
        const std::size_t before = SentSize();
        RouteBagItemRightClick(Slot(2, 4), false);
        EXPECT_EQ(SentBytes(before), c.sent);
        ExpectPrompt(c.prompt);
    }
    CloseWindows();
    // The windows that take the item without a request.
    Put(2, 4, kConsignable, 0, 2);
    g_pDlgItemAlteration->SelectTab(DlgItemAlteration::kTabUpgrade, false);
    // No message shows whether these windows took the item, so each has its own test. The
    // consignment window and the mail form must hold bag slot 4. The other three must stay as they
    // were, since they have no use for a potion.
    const std::pair<CHUDWindow*, std::function<bool()>> handed[] = {
        {g_pDlgSaleAgent, [] { return g_pDlgSaleAgent->GetSaleBagIndex() == 4; }},
        {g_pDlgBusiness, [] { return !g_pDlgBusiness->IsSelling(); }}, // a potion is no trade goods
        {g_pDlgItemAlteration,
         [] { return g_pDlgItemAlteration->GetUpgradePage()->GetEquipmentBagSlot() == -1; }}, // a potion cannot be upgraded
        {g_pDlgMailBox, [] { return g_pPnlMailSend->GetAttachments()[0] == 4; }},
        {g_pDlgItemSplit, [] { return g_pDlgItemSplit->GetBagIndex() == -1; }}, // nor split
    };
    for (const auto& [window, took] : handed) {
        SCOPED_TRACE(window->GetWindowName());
        CloseWindows();
        window->Show(1);
        if (window == g_pDlgSaleAgent) g_pDlgSaleAgent->SetOwnGoodsVisible(true); // it opens on the market
        if (window == g_pDlgMailBox) { // the send form's tab
            // The check mark and the visible panel are two steps: the tab is chosen first and the
            // panels are then brought in line with it.
            g_pDlgMailBox->m_ui.m_pRadSend->SetCheck(1);
            g_pDlgMailBox->SyncPanels();
        }
        const std::size_t before = SentSize();
        RouteBagItemRightClick(Slot(2, 4), false);
        EXPECT_TRUE(took());
        EXPECT_TRUE(SentBytes(before).empty());
    }
    CloseWindows();
    OpenStall();
    // The stall comes last and apart from the table, because it opens the price dialog and needs
    // the step that cancels it.
    EXPECT_TRUE(PriceAsked([&] { RouteBagItemRightClick(Slot(2, 4), false); })) << "the stall prices the item";
}

TEST_F(BagItemRoutingTest, UseByKind) {
    struct Case {
        const char* name;
        std::int32_t templateId;
        std::uint8_t flags;
        std::function<void()> setup;
        std::vector<std::uint32_t> answers;
        std::vector<Bytes> sent;
        const char* prompt;
    };
    // The teleport record's message has a 16-bit field in front of a 32-bit one, so it is written
    // by hand.
    const Bytes bee = invitetest::Bytes([](engine::MessageWriter& w) {
        w.PutBits(6, 32);
        w.PutBits(623, 32);
        w.PutBits(4, 16);
        w.PutBits(2, 32);
    });
    // Most kinds end in the same use message without a target. The mount is a move to equipment
    // slot 18 instead, and the repair tool has a message of its own whose last field is 1 with
    // auto-battle off and 0 with it on. Questions depend on the state: a ring that is bound
    // already, a partner with none out and a VIP card with none running are used at once.
    const Case cases[] = {
        {"potion", kPotion, 0, {}, {}, {Use(2, 2, 0, -1)}, ""},
        {"bind on use, OK", kBindRing, 0, {}, {'Y'}, {Use(2, 2, 0, -1)}, ""},
        {"bind on use, Cancel", kBindRing, 0, {}, {kNo}, {}, ""},
        {"bound already: no question", kBindRing, kBound, {}, {}, {Use(2, 2, 0, -1)}, ""},
        {"teleport record", kBee, 0, {}, {}, {bee}, ""},
        {"mount", kMount, 0, {}, {}, {Move(2, 2, 1, 18, 1)}, ""},
        {"repair tool, auto-battle off", kHammer, 0, {}, {}, {Msg(694, {2, 2, 1})}, ""},
        {"repair tool, auto-battle on", kHammer, 0, [this] { StartAutoBattle(); }, {},
         {Msg(694, {2, 2, 0})}, ""},
        {"stored experience, Yes", kTalismanExp, 0, {}, {'Y'}, {Use(2, 2, 0, -1)}, ""},
        {"stored experience, No", kTalismanExp, 0, {}, {kNo}, {}, ""},
        {"stored experience, locked", kTalismanExp, kLocked, {}, {}, {}, "物品已锁定或正在解锁"},
        {"partner with one out, Cancel", kPartner, 0, [this] { Put(1, 14, kPartner); }, {kNo}, {}, ""},
        {"partner with none out", kPartner, 0, {}, {}, {Use(2, 2, 0, -1)}, ""},
        {"change race", kRaceChange, 0, {}, {'Y'}, {Use(2, 2, 0, -1)}, ""},
        {"change race with the weapon limit", kRaceChange, 0, [this] { SetAttr(252, 1); }, {'Y'}, {}, ""},
        {"rename card", kRenameCard, 0, {}, {'Y'}, {Use(2, 2, 0, -1)}, ""},
        {"rename card cooling down", kRenameCard, 0, [] { g_pItemDAO->SetItemCooldown(kRenameCard, 60, 1); }, {}, {},
         "改名卡尚未就绪"},
        {"VIP card over a running one, OK", kGoldCard, 0, [this] { RunSilverCard(); }, {'Y'}, {Use(2, 2, 0, -1)}, ""},
        {"VIP card over a running one, Cancel", kGoldCard, 0, [this] { RunSilverCard(); }, {kNo}, {}, ""},
        {"VIP card without a running one", kGoldCard, 0, {}, {}, {Use(2, 2, 0, -1)}, ""},
        {"dead", kPotion, 0, [this] { SetDead(true); }, {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetDead(false);
        // The setups change attributes, auto-battle and cooldowns, and none of these goes back by
        // itself. Attribute 252 would stop the race change and 149 would bring up the VIP question
        // in a later row.
        SetAttr(252, 0);
        SetAttr(149, 0);
        g_pDlgProperty->SetAutoBattle(false);
        g_pItemDAO->ClearItemCooldowns();
        OpenContainer(1, 20);
        Put(2, 2, c.templateId, c.flags, 1);
        if (c.setup) c.setup();
        PromptsAfter();
        AnswerBoxes(c.answers);
        const std::size_t before = SentSize();
        // The use function is called directly and not through the right click, so open windows
        // play no part in these cases.
        UseBagItem(Slot(2, 2), g_pItemDAO->GetItem(2, 2));
        EXPECT_EQ(SentBytes(before), c.sent);
        EXPECT_EQ(boxTexts.size(), c.answers.size());
        ExpectPrompt(c.prompt);
        // Whatever way a use ends, sent, refused or cancelled, the bag slot must not stay
        // disabled.
        EXPECT_FALSE(g_pDlgPackage->IsSlotDisabled(2));
    }
    // A treasure box goes to the box dialog, which asks the server to open it into the chosen container.
    ASSERT_NE(g_pDlgTreasureBox, nullptr);
    // The last row leaves the character dead, which would refuse the box as well.
    SetDead(false);
    Put(2, 3, kTreasure, kBound);
    const std::size_t before = SentSize();
    UseBagItem(Slot(2, 3), g_pItemDAO->GetItem(2, 3));
    // The container is read from the dialog, which holds the player's choice, and 3 is the bag
    // slot of the box.
    EXPECT_EQ(SentBytes(before), std::vector<Bytes>{Msg(467, {g_pDlgTreasureBox->GetContainer(), 3})});
    EXPECT_EQ(g_pDlgTreasureBox->GetBoxTemplateId(), kTreasure);
}

// The VIP card's question runs frames; what the bag holds when the player agrees is what counts.
TEST_F(BagItemRoutingTest, AVipCardIsFoundAgainByItsKeyAfterItsQuestion) {
    struct Case {
        const char* name;
        std::function<void()> whileAsked;
        std::vector<Bytes> sent;
    };
    // The card is known by its key. Another item in the slot, or an empty slot, must not be used
    // in its place. When the bag is sent again the stored record is a new one, but the key still
    // matches, so the use goes out. A pointer or slot number kept from before the question would
    // not tell these cases apart.
    const Case cases[] = {
        {"another item took the slot", [this] { Put(2, 2, kPotion, 0, 1, "OTHER"); }, {}},
        {"the card was taken away", [this] { Put(2, 2, 0, 0, 0, "-"); }, {}},
        {"the bag was sent again, the card in its slot",
         [this] {
             OpenContainer(2, 40);
             Put(2, 2, kGoldCard, 0, 1, "CARD");
         },
         {Use(2, 2, 0, -1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetDead(false);
        OpenContainer(2, 10);
        Put(2, 2, kGoldCard, 0, 1, "CARD");
        RunSilverCard();
        bool asked = false;
        // The answering helper only presses keys. This hook also changes the bag while the box is
        // up, and only then agrees.
        engine_->SetFrameHook([&](std::uint64_t) {
            CHUDDesktop* screen = Active();
            if (asked || !screen || screen->GetModalStack().empty()) return;
            // Set before the bag is changed: putting an item runs a frame, which can enter this
            // hook again while the box is still open.
            asked = true;
            c.whileAsked();
            Press('Y');
        });
        const std::size_t before = SentSize();
        UseBagItem(Slot(2, 2), g_pItemDAO->GetItem(2, 2));
        // The hook refers to variables of this loop round, so it must be gone before they are.
        engine_->SetFrameHook({});
        // In the first two cases nothing is sent. Without this check they would also pass if the
        // question had not come up at all.
        EXPECT_TRUE(asked);
        EXPECT_EQ(SentBytes(before), c.sent);
    }
}

TEST_F(BagItemRoutingTest, RightClickEndsAutoBattleForOtherItemsAndClearsTheGainMark) {
    Put(2, 1, kPotion);     // the assistant may keep using potions
    Put(2, 2, kRaceChange); // any other kind ends auto-battle
    // One answer is enough for both rounds. The potion asks nothing, and the race change asks once
    // and is declined, so the item is not used and yet auto-battle ends.
    AnswerBoxes({kNo});
    for (int slot : {1, 2}) {
        const std::int32_t clicked = slot == 1 ? kPotion : kRaceChange;
        const std::int32_t other = slot == 1 ? kRaceChange : kPotion;
        // Both items are marked, so the checks below can tell clearing the clicked item's mark
        // from clearing all marks.
        g_pItemDAO->SetItemMark(clicked);
        g_pItemDAO->SetItemMark(other);
        StartAutoBattle();
        // Drops the prompts from starting auto-battle, which would otherwise mix with the one
        // about its interruption.
        PromptsAfter();
        CHUDEventArgs args(Slot(2, slot), 0, HUDSlot::kEventRightClick);
        BagSlotRightClick(&args);
        EXPECT_EQ(g_pDlgProperty->IsAutoBattleOn(), slot == 1);
        EXPECT_EQ(PromptsAfter(), slot == 1 ? std::vector<std::string>{} : std::vector<std::string>{"使用物品中断自动战斗"});
        EXPECT_FALSE(g_pItemDAO->HasItemMark(clicked)) << "the clicked item's gain mark goes";
        EXPECT_TRUE(g_pItemDAO->HasItemMark(other));
        g_pItemDAO->ClearItemMark(other);
    }
}

// A cursor mode: while the drag runs the cursor is locked on the mode's cursor and the item's slot is
// greyed; the click on a target sends the request; every way out restores both.
TEST_F(BagItemRoutingTest, CursorModeSessionsEndWithTheDefaultCursorUnlocked) {
    struct Case {
        const char* name;
        std::int32_t templateId;
        int cursor;
        bool drop; // the next click lands on the equipment; else the drag is cancelled
        std::vector<Bytes> sent;
        bool lockedBefore = false; // another mode left the cursor locked
    };
    // Each kind has its own cursor number, which must be showing while the drag runs. A cancelled
    // drag sends nothing. The rows with a cursor locked beforehand have to behave as the others
    // do: take over the cursor and leave it unlocked at the end.
    const Case cases[] = {
        {"random stone on a helm", kStone, 33, true, {Use(2, 0, 1, 2)}},
        {"random stone, cancelled", kStone, 33, false, {}},
        {"magic item on a weapon", kMagic, 24, true, {Use(2, 0, 1, 2)}},
        {"appraisal, cancelled", kGlass, 11, false, {}},
        {"trump experience, cancelled", kTrumpExp, 10, false, {}},
        {"trump mix, cancelled", kMixCharm, 10, false, {}},
        {"magic item from a locked cursor", kMagic, 24, true, {Use(2, 0, 1, 2)}, true},
        {"appraisal from a locked cursor, cancelled", kGlass, 11, false, {}, true},
    };
    CursorMgr& cursor = CursorMgr_Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.lockedBefore) {
            // The cursor is set before it is locked, as another mode would leave it. The new mode
            // has to replace number 25 despite the lock.
            cursor.SetCursor(25);
            cursor.Lock();
        }
        OpenContainer(1, 20);
        Put(2, 0, c.templateId, 0, 1);
        // The target has to suit the mode. The magic item goes onto a weapon, and the other modes
        // get the helm, which has the random attributes the stone needs.
        Put(1, 2, c.templateId == kMagic ? kWeapon : kRandomHelm);
        HUDSlot* weapon = Slot(1, 2);
        HUDSlot* source = Slot(2, 0);
        bool sawMode = false;
        bool clicked = false;
        const CHUDWindow* answered = nullptr;
        engine_->SetFrameHook([&](std::uint64_t) {
            CHUDDesktop* screen = Active();
            if (screen && !screen->GetModalStack().empty()) {
                // A question of the drop: OK, once per box.
                if (screen->GetModalStack().back() != answered) {
                    answered = screen->GetModalStack().back();
                    Press(platform::VK_RETURN);
                }
                return;
            }
            CHUDDragArgs* session = CHUDInput_Instance().GetDragSession();
            // There is a session only while the mode runs, and it is acted on once.
            if (!session || clicked) return;
            // Set before the drop, because the drop may open a question that runs further frames
            // and so enters this hook again.
            clicked = true;
            // Read before the drop, while the mode is still active. The end of the mode puts the
            // cursor and the slot back, so it could not be seen later.
            sawMode = cursor.IsLocked() && cursor.GetCurrent() == c.cursor && g_pDlgPackage->IsSlotDisabled(0);
            if (c.drop) session->FireDrop(weapon);
            // Needed after a drop as well: the use call below returns only when the session has
            // ended.
            CHUDInput_Instance().CancelDrag();
        });
        const std::size_t before = SentSize();
        UseBagItem(source, g_pItemDAO->GetItem(2, 0));
        engine_->SetFrameHook({});
        // Proves that the mode was really entered. Without it, the checks for an unlocked cursor
        // and a free slot would also pass if nothing had happened.
        EXPECT_TRUE(sawMode);
        EXPECT_EQ(SentBytes(before), c.sent);
        EXPECT_FALSE(cursor.IsLocked());
        // The cursor goes back to the default, 1, even when it showed 25 before the mode began.
        // The earlier cursor is not restored.
        EXPECT_EQ(cursor.GetCurrent(), 1);
        EXPECT_FALSE(g_pDlgPackage->IsSlotDisabled(0));
        EXPECT_FALSE(HasGameStatus(128 | 1024));
        PromptsAfter();
    }
}

} // namespace
