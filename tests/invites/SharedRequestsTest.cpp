// The shared checks and requests and the trump experience helpers, through the shell in the host: the
// bytes of what they send, the errors they show and the questions they ask.
#include <gtest/gtest.h>

#include <memory>

#include "datalayer/GameDataAll.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "GuiInterfaces/activities/DlgQuiz.h"
#include "GuiInterfaces/items/DlgItemAlteration.h"
#include "GuiInterfaces/items/DlgStorage.h"
#include "GuiInterfaces/mail/DlgMailBox.h"
#include "GuiInterfaces/mall/MallGuiProxy.h"
#include "GuiInterfaces/npc/TalkGuiProxy.h"
#include "GuiInterfaces/trade/DlgBusiness.h"
#include "GuiInterfaces/trade/DlgJudge.h"
#include "GuiInterfaces/trade/DlgMake.h"
#include "GuiInterfaces/trade/DlgNpcShop.h"
#include "GuiInterfaces/trade/DlgP2PTrade.h"
#include "GuiInterfaces/trade/DlgSaleAgent.h"
#include "GuiInterfaces/trade/DlgStallHost.h"
#include "GuiInterfaces/trade/ShopBuyGuiProxy.h"
#include "GuiInterfaces/trumps/DlgTrumpSynthesize.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "InviteFixture.h"
#include "datalayer/TrumpRecord.h"
#include "GuiInterfaces/common/SharedDialogChecks.h"
#include "game/common/SharedChecks.h"
#include "game/common/SharedRequests.h"
#include "GuiInterfaces/common/TrumpExpRequests.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "GuiInterfaces/screens/RequestCastSpell.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDListItem.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWindow.h"
#include "platform/VirtualKeys.h"
#include "scene/WorldObjectMgr.h"

namespace {

using invitetest::InviteFixture;

// Drives shared checks and requests of the shell and compares their outcome: return codes, bytes
// sent, bottom prompts and message box texts. Most tests walk a table of cases. Each case puts the
// data layer in a known state, notes how many messages were sent so far, makes the call, then
// looks at what was added after that index and at the prompts the next frame brings. State is put
// there by server messages, which run a frame, or written straight into the data layer's global
// objects, so it must be in place before the index is taken. A question to the player is answered
// by a frame hook that has to be installed before the call that opens the box. The helpers of the
// class build trump items and bag contents.
class SharedRequestsTest : public InviteFixture {
protected:
    // The trump item in a container slot, with its record.
    ItemInstanceRecord Trump(int container, std::uint8_t slot, const std::string& key, std::int32_t level,
                             std::int32_t experience, std::int32_t spell = 0) {
        // The item comes in as a server message and the trump record is then written directly into
        // the trump data, so both exist when the helper returns. The result is a copy of the
        // stored item, which a test can go on using after the bag has been sent again. The slot
        // must hold an item by then, because the lookup is dereferenced unchecked.
        ItemInstanceRecord item;
        item.templateId = 95101;
        item.slot = slot;
        item.guid = key;
        PutItem(container, item);
        TrumpRecord trump;
        trump.templateId = 95101;
        trump.level = level;
        trump.experience = experience;
        trump.spells[0] = spell;
        // The key ties the record to the item: it has to equal the item's guid set above. A test
        // that uses the same key twice describes the same trump again, as the injection test does
        // after resending the bag.
        trump.itemKey = key;
        g_pTrumpSpec->SetTrump(trump);
        return *g_pItemDAO->GetItem(container, slot);
    }
    // The bag with its first `count` slots open and empty.
    void OpenBag(std::uint16_t count) {
        // Message 259 lists a container's slots one after another, here container 2, the bag. It
        // replaces what the bag held, so an item that should survive has to be put in again
        // afterwards.
        Deliver(259, [&](engine::MessageWriter& w) {
            w.PutBits(2, 32);
            w.PutBits(count, 16);
            for (std::uint16_t i = 0; i < count; ++i) {
                ItemInstanceRecord empty;
                // The slot number is kept in 8 bits, so a count above 256 would start numbering
                // from 0 again.
                empty.slot = static_cast<std::uint8_t>(i);
                datalayer::PayloadCodec::WriteItem(w, empty);
            }
        });
    }
    // A template id of 0 empties the slot, which is how a test takes an item away again. The guid
    // stays unset, so these items cannot be looked up by key.
    void BagItem(std::uint8_t slot, std::int32_t templateId, std::uint8_t flags = 0) {
        ItemInstanceRecord item;
        item.templateId = templateId;
        item.slot = slot;
        item.flags = flags;
        PutItem(2, item);
    }
};

// Expected bytes of a game message to the server: engine class 6, the message id, then the fields
// that the body writes. The body may be left out for a message without fields, and the test before
// the call is needed because calling an empty std::function throws.
std::vector<std::uint8_t> ToServer(std::uint32_t id, const std::function<void(engine::MessageWriter&)>& body = {}) {
    return invitetest::Bytes([&](engine::MessageWriter& w) {
        w.PutBits(6, 32);
        w.PutBits(id, 32);
        if (body) body(w);
    });
}

// Puts each spell through the usability check and the cast request together. Code 1 is the one
// that lets the cast go out, so the request must succeed exactly when the check says 1. Codes 2, 3
// and 4 send nothing and differ in the prompt: 2 is silent, while 3 and 4 each explain themselves.
TEST_F(SharedRequestsTest, CastSendsOnlyUsableSpellsWithTheAltBit) {
    // The spell 95099 is left out on purpose and stands for one the character has not learned. The
    // trump put on below carries 95004 as its first spell, which is what makes that spell depend
    // on the trump.
    for (std::int32_t id : {95001, 95002, 95003, 95004}) g_pSpellSpec->LearnSpell(id, 1);
    Trump(1, 3, "TRUMP-EQUIPPED", 10, 0, 95004);
    struct Case {
        std::int32_t spell;
        bool alt;
        std::vector<std::int32_t> buffs;
        int usability;
        std::string prompt;
    };
    const Case cases[] = {
        {95001, false, {}, 1, ""},
        {95001, true, {}, 1, ""},
        {95002, false, {}, 4, "该技能无法使用"},
        {95003, false, {}, 2, ""},
        {95099, false, {}, 2, ""},                                 // not learned
        {95004, false, {}, 3, "法宝未激活，无法使用法宝技能"},     // trump spell, trump not active
        {95004, false, {300008}, 1, ""},                           // the buff lets it be cast
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spell);
        // The buff list is sent for each case, even when it is empty, so a case has just the buffs
        // of its row. The call runs a frame, which is why the message index is taken after it.
        SetLocalBuffs(c.buffs);
        EXPECT_EQ(GetSpellUsability(c.spell), c.usability);
        const std::size_t before = SentSize();
        // The HUD asks the engine whether a key it saw go down is still held.
        CHUDEngineHooks hooks;
        // The hook reports Alt as held in all cases, also in those without it. The bit in the
        // message must therefore still be 0 when no key-down was handed to the HUD, and becomes 1
        // only when both agree.
        hooks.isKeyDown = [](int key) { return key == platform::VK_MENU; };
        CHUDManager_Instance().SetEngineHooks(hooks);
        if (c.alt) HUDOnKeyDown(platform::VK_MENU, 0);
        EXPECT_EQ(RequestCastSpell(c.spell), c.usability == 1);
        if (c.alt) HUDOnKeyUp(platform::VK_MENU, 0);
        // The HUD manager is reached through a global accessor, so default hooks are put back
        // before the next case or test can see the faked key. The key-up comes first, while the
        // hooks of this case are still installed.
        CHUDManager_Instance().SetEngineHooks(CHUDEngineHooks());
        const auto sent = SentFrom(before);
        if (c.usability == 1) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].bytes, invitetest::Bytes([&](engine::MessageWriter& w) {
                          w.PutBits(10, 32);
                          w.PutBits(std::uint32_t(c.spell), 32);
                          w.PutBits(c.alt ? 1 : 0, 1);
                      }));
            // Two fields of 32 bits and one of a single bit give 65 bits. The byte comparison
            // alone would not show the exact length, since the last byte is only partly used.
            EXPECT_EQ(sent[0].bits, 65u);
            EXPECT_EQ(GuideLabelSystem_Instance().GetLastEventType(), 55);
        } else {
            EXPECT_TRUE(sent.empty());
        }
        const auto shown = PromptsAfter();
        // An empty prompt in the table stands for no prompt at all, not for one with empty text.
        // The usability check and the cast request have both run by now, so a refusal must be told
        // once and not by each of them.
        EXPECT_EQ(shown, c.prompt.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.prompt});
    }
}

TEST_F(SharedRequestsTest, RequestsWriteTheirMessagesExactly) {
    struct Case {
        const char* name;
        std::function<void()> request;
        std::vector<std::uint8_t> bytes;
    };
    // The expected bytes are built together with the table, before any request runs. Each row's
    // request is a closure so that the message index can be taken right before it.
    const Case cases[] = {
        {"338", [] { RequestExchangeSpellSlots(16, 3, 7, 11); },
         ToServer(338, [](engine::MessageWriter& w) {
             for (std::uint32_t v : {16u, 3u, 7u, 11u}) w.PutBits(v, 32);
         })},
        {"210", [] { RequestSocietyAction(5, "对方", -1, "附言"); },
         ToServer(210, [](engine::MessageWriter& w) {
             // The sender's name is not an argument of the request. It comes from the logged-in
             // character, whose name the fixture sets to this text before the login message.
             w.PutText("本人");
             w.PutText("对方");
             w.PutBits(5, 32);
             // The argument -1 travels as its 32-bit pattern, which read unsigned is 0xFFFFFFFF.
             w.PutBits(0xFFFFFFFFu, 32);
             w.PutText("附言");
         })},
        {"722", [] { RequestUseNoblePrivilege(6); }, ToServer(722, [](engine::MessageWriter& w) { w.PutBits(6, 32); })},
        {"769", [] { RequestCharOperation(2, 1, 0); },
         ToServer(769, [](engine::MessageWriter& w) {
             for (std::uint32_t v : {2u, 1u, 0u}) w.PutBits(v, 32);
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = SentSize();
        c.request();
        const auto sent = SentFrom(before);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].bytes, c.bytes);
        EXPECT_EQ(sent[0].flags, 0u);
    }
}

// Action 259 asks first when the target is a friend. Relation 2 is what makes the first person
// one. The second person is known but has no relation set, so the request goes out without a box
// and the key in that row is not used.
TEST_F(SharedRequestsTest, DeletingAFriendGoesOnOnlyOnAnExplicitYes) {
    g_pSocialitySpec->SetPerson({8001, "好友"});
    g_pSocialitySpec->SetRelationById(8001, 2);
    g_pSocialitySpec->SetPerson({8002, "路人"});
    struct Case {
        const char* target;
        std::uint32_t key; // 0: the box's run is ended from outside
        std::size_t boxes;
        bool sent;
    };
    const Case cases[] = {
        {"好友", 'N', 1, false}, {"好友", 0, 1, false}, {"好友", 'Y', 1, true}, {"路人", 'N', 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + std::to_string(c.key));
        // The box runs its frames inside the request, so the hook that answers it must be there
        // before the call. This also clears the texts of the previous case, which keeps the box
        // count below per case.
        AnswerBoxes({c.key});
        const std::size_t before = SentSize();
        RequestSocietyAction(259, c.target, 0, "");
        EXPECT_EQ(boxTexts.size(), c.boxes);
        if (c.boxes) { EXPECT_EQ(boxTexts[0], L"确定要删除好友[好友]吗？"); }
        EXPECT_EQ(SentFrom(before).size(), c.sent ? 1u : 0u);
    }
}

TEST_F(SharedRequestsTest, MemberCombosCarryCharacterIdsUnderASelectedTopEntry) {
    g_pSocialitySpec->SetPerson({8001, "张三"});
    // The value is 2147483649. Stored as a signed 32-bit number it becomes -2147483647, and the
    // row must still lead back to this person, so the lookup has to undo the sign.
    g_pSocialitySpec->SetPerson({0x80000001u, "李四"}); // an id above the data's signed range
    const SocialityPerson* zhang = g_pSocialitySpec->GetCharacterName(8001);
    const SocialityPerson* li = g_pSocialitySpec->GetCharacterName(0x80000001u);
    auto combo = std::make_unique<CHUDComboBox>(nullptr, 1, HUD_RECT(0, 0, 120, 20));
    auto texts = [&] {
        std::vector<CHUDString> rows;
        for (int i = 0; i < combo->GetItemCount(); ++i) rows.push_back(combo->GetItemText(combo->GetItem(i)));
        return rows;
    };

    // Members go to the end, each row finding its record again.
    combo->InsertItem(L"旧", 5);
    // The plain row inserted above gives the append something to come after. Its data, 5, is the
    // id of no known person, and the lookup further down uses it for that reason.
    CHUDListItem* first = AddCharacterToCombo(combo.get(), zhang);
    CHUDListItem* second = AddCharacterToCombo(combo.get(), li);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(texts(), (std::vector<CHUDString>{L"旧", L"张三", L"李四"}));
    EXPECT_EQ(GetSocialityRecordOf(first), zhang);
    EXPECT_EQ(GetSocialityRecordOf(second), li);
    EXPECT_EQ(combo->GetSelectedItem(), nullptr) << "appending selects nothing";

    // The top entries go above the members with data 0, selected and shown; the members keep their rows.
    const CHUDString none = GetHUDString("IDS_NULL");
    const CHUDString noLimit = GetHUDString("IDS_DLGGANGAPPOINT_NO_LIMIT");
    // Without these two checks, missing strings would make the later comparisons of empty with
    // empty text pass.
    ASSERT_FALSE(none.empty());
    ASSERT_FALSE(noLimit.empty());
    // A member is selected first, so the checks below prove that adding a top entry moves the
    // selection and the shown text away from an existing choice.
    combo->SelectListItem(second);
    CHUDListItem* nullEntry = AddNullEntryToCombo(combo.get());
    ASSERT_NE(nullEntry, nullptr);
    EXPECT_EQ(combo->GetItem(0), nullEntry);
    EXPECT_EQ(nullEntry->GetData(), 0);
    EXPECT_EQ(combo->GetSelectedItem(), nullEntry);
    EXPECT_EQ(combo->GetText(), none);
    CHUDListItem* noLimitEntry = AddNoLimitEntryToCombo(combo.get());
    ASSERT_NE(noLimitEntry, nullptr);
    // The entry added last stands on top, so the two calls end up in reverse order. Both carry
    // data 0 and can be told apart only by text or position.
    EXPECT_EQ(texts(), (std::vector<CHUDString>{noLimit, none, L"旧", L"张三", L"李四"}));
    EXPECT_EQ(noLimitEntry->GetData(), 0);
    EXPECT_EQ(combo->GetSelectedItem(), noLimitEntry);
    EXPECT_EQ(combo->GetText(), noLimit);
    // The second member was row 2 and has been pushed down by two entries to row 4. Its data still
    // finds the same record.
    EXPECT_EQ(GetSocialityRecordOf(combo->GetItem(4)), li);

    // Rows that name no known character, and missing arguments, give nothing.
    EXPECT_EQ(GetSocialityRecordOf(noLimitEntry), nullptr);
    EXPECT_EQ(GetSocialityRecordOf(combo->GetItem(2)), nullptr);
    EXPECT_EQ(GetSocialityRecordOf(nullptr), nullptr);
    EXPECT_EQ(AddCharacterToCombo(combo.get(), nullptr), nullptr);
    EXPECT_EQ(AddCharacterToCombo(nullptr, zhang), nullptr);
    EXPECT_EQ(AddNullEntryToCombo(nullptr), nullptr);
    EXPECT_EQ(AddNoLimitEntryToCombo(nullptr), nullptr);
    EXPECT_EQ(combo->GetItemCount(), 5);
}

TEST_F(SharedRequestsTest, TradeIsAskedWithinAThousandUnitsOnly) {
    engine::ObjectCreateRecord at;
    at.position = {0, 0, 0};
    // The request measures from the engine's local player, so that object has to exist, here at
    // the origin. The x of each other object is then its distance: 1000.0 is still accepted and
    // 1000.1 is not.
    engine_->localPlayer = engine_->CreateObject(at);
    struct Case {
        std::uint64_t id;
        float x;
        bool sent;
    };
    const Case cases[] = {{90001, 1000.0f, true}, {90002, 1000.1f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        engine::ObjectCreateRecord record;
        record.position = {c.x, 0, 0};
        const engine::HOBJECT object = engine_->CreateObject(record);
        // This ties the character id to the engine object made above. The request is given the id
        // alone and needs this link to find a position.
        Deliver(WorldObjectMgr::kMsgObjectAdd, [&](engine::MessageWriter& w) {
            w.PutBits64(c.id, 64);
            w.PutObject(object);
            w.PutBits(2, 32);
            w.PutBits(0, 8);
        });
        const std::size_t before = SentSize();
        RequestTradeWith(c.id);
        const auto sent = SentFrom(before);
        if (c.sent) {
            // One request makes two messages in a fixed order: 214 with the 64-bit id of the
            // partner, then 212 without fields.
            ASSERT_EQ(sent.size(), 2u);
            EXPECT_EQ(sent[0].bytes, ToServer(214, [&](engine::MessageWriter& w) { w.PutBits64(c.id, 64); }));
            EXPECT_EQ(sent[1].bytes, ToServer(212));
            EXPECT_TRUE(PromptsAfter().empty());
        } else {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(PromptsAfter(), std::vector<std::string>{"超出距离，邀请中断"});
        }
    }
}

TEST_F(SharedRequestsTest, NoblePrivilegesByLevelAndLimit) {
    // Level 1: type 1 for all levels above; level 2: type 6 for itself only, limit 3; level 3: type 6
    // for all levels above without limit.
    EXPECT_EQ(CheckNoblePrivilege(6, 1, 5), 1);
    // The arguments are the privilege type, the noble level and a value held against the limit.
    // With the limit 3, a value of 1 gives 2 and a value of 3 gives 0. Result 0 means allowed and
    // 1 means that the noble level does not have the privilege, as for type 6 at level 1.
    EXPECT_EQ(CheckNoblePrivilege(6, 2, 1), 2);
    EXPECT_EQ(CheckNoblePrivilege(6, 2, 3), 0);
    EXPECT_EQ(CheckNoblePrivilege(6, 3, 1), 0);
    // Type 1 belongs to level 1 and reaches the levels above it, so level 3 has it as well and a
    // value of 0 is enough.
    EXPECT_EQ(CheckNoblePrivilege(1, 3, 0), 0);

    struct Case {
        std::int32_t noble;
        std::int32_t level;
        bool sent;
        std::string prompt;
    };
    // The same results seen by the player: result 1 and result 2 each have their own prompt, and 0
    // sends the request without one. The value held against the limit follows the character's
    // level here: 1 is refused and 40 passes.
    const Case cases[] = {{1, 40, false, "您的贵族等级没有此项特权"}, {2, 1, false, "特权次数已用完"}, {2, 40, true, ""}};
    for (const Case& c : cases) {
        SetAttr(PlayerRecord::kNobleLevel, c.noble);
        SetAttr(PlayerRecord::kLevel, c.level);
        const std::size_t before = SentSize();
        UseNoblePrivilege(6);
        EXPECT_EQ(SentFrom(before).size(), c.sent ? 1u : 0u);
        EXPECT_EQ(PromptsAfter(), c.prompt.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.prompt});
    }
}

TEST_F(SharedRequestsTest, BusyReasonsComeInTableOrder) {
    ASSERT_NE(g_pMallGuiProxy, nullptr);
    ASSERT_NE(g_pDlgStorage, nullptr);
    EXPECT_EQ(GetBusyReason(), -1);
    // The storage stays open while the mall is shown on top of it, and the answer changes from 7
    // to 5. The place in the table decides, not which window was opened first or last.
    g_pDlgStorage->Show(1);
    EXPECT_EQ(GetBusyReason(), 7);
    g_pMallGuiProxy->Show(1);
    EXPECT_EQ(GetBusyReason(), 5);
    EXPECT_FALSE(CanSwitchServerLine());
    // Both windows are closed before the buff is set, because a reason earlier in the table would
    // hide reason 12.
    g_pMallGuiProxy->Show(0);
    g_pDlgStorage->Show(0);
    SetLocalBuffs({308101});
    EXPECT_EQ(GetBusyReason(), 12);
    SetLocalBuffs({});
    EXPECT_TRUE(CanSwitchServerLine());
    SetAttr(PlayerRecord::kLifeState, PlayerRecord::kLifeDead);
    // Reason 0 is a real reason, and "not busy" is -1. Code that tests the result as a truth value
    // would take a dead character for a free one.
    EXPECT_EQ(GetBusyReason(), 0);
    EXPECT_FALSE(CanSwitchServerLine());
}

// Each dialog that holds the player at an NPC or a trade keeps the line where it is while it shows. The
// dialogs are made visible without their show hooks: the check reads visibility alone.
TEST_F(SharedRequestsTest, EveryBusyDialogShownStopsTheLineSwitch) {
    const struct {
        const char* name;
        CHUDWindow* dialog;
    } rows[] = {
        {"NPC shop", g_pDlgNpcShop},
        {"consignment buy count", g_pShopBuyGuiProxy},
        {"appraisal", g_pDlgJudge},
        {"own stall", g_pDlgStallHost},
        {"business", g_pDlgBusiness},
        {"business buy box", FindWorldScreenDialog("DlgBusiness_Buy")},
        {"quiz", g_pDlgQuiz},
        {"mail box", g_pDlgMailBox},
        {"NPC talk", g_pTalkGuiProxy},
        {"magic-item synthesis", g_pDlgTrumpSynthesize},
        {"synthesis innate check", FindWorldScreenDialog("DlgTrumpSynthesize_InnateCheck")},
        {"synthesis spell check", FindWorldScreenDialog("DlgTrumpSynthesize_SpellCheck")},
        {"player trade", g_pDlgP2PTrade},
        {"storage", g_pDlgStorage},
        {"consignment", g_pDlgSaleAgent},
        {"item alteration", g_pDlgItemAlteration},
        {"crafting", g_pDlgMake},
    };
    // If something already blocked the switch here, the refusals in the loop would prove nothing
    // about the dialogs.
    ASSERT_TRUE(CanSwitchServerLine());
    for (const auto& row : rows) {
        ASSERT_NE(row.dialog, nullptr) << row.name;
        // Naming the base class calls its Show directly and skips an override. The check after
        // hiding shows that this dialog alone was the cause and that nothing is carried over to
        // the next row.
        row.dialog->CHUDWindow::Show(1);
        EXPECT_FALSE(CanSwitchServerLine()) << row.name;
        row.dialog->CHUDWindow::Show(0);
        EXPECT_TRUE(CanSwitchServerLine()) << row.name;
    }
}

TEST_F(SharedRequestsTest, InjectionFromThePoolNoticesAsksAndSends) {
    // The character is level 40, and so is this trump, so there is nothing to raise and the call
    // answers 0 after a notice. The other trump is the one the remaining rows work with.
    const ItemInstanceRecord atCap = Trump(2, 5, "TRUMP-CAP", 40, 12000);
    const ItemInstanceRecord low = Trump(2, 6, "TRUMP-LOW", 38, 9500); // 500 short of level 40
    struct Case {
        const ItemInstanceRecord* item;
        std::int32_t pool;
        bool confirm;
        std::uint32_t key;
        int result;
        std::vector<std::wstring> boxes;
        bool sent;
    };
    // Result 1 does not mean that anything was sent. It is also returned when the pool is too
    // small (499 of the 500 needed) and when the question is ended from outside, so the messages
    // are checked separately. Without the confirm flag the request goes out unasked.
    const Case cases[] = {
        {&atCap, 5000, true, 'Y', 0, {L"法宝已达到40级，无需注入经验"}, false},
        {&low, 499, true, 'Y', 1, {L"法宝经验不足"}, false},
        {&low, 500, true, 0, 1, {L"注入500点法宝经验，将法宝提升到40级，是否继续？"}, false},
        {&low, 500, true, 'Y', 1, {L"注入500点法宝经验，将法宝提升到40级，是否继续？"}, true},
        {&low, 500, false, 'Y', 1, {}, true},
    };
    for (const Case& c : cases) {
        SetAttr(127, c.pool);
        // The notices are message boxes as well and need an answer to end, so a key is supplied
        // even in rows that ask no question.
        AnswerBoxes({c.key});
        const std::size_t before = SentSize();
        EXPECT_EQ(RequestTrumpInjectExpFromPool(*c.item, 0, c.confirm), c.result);
        EXPECT_EQ(boxTexts, c.boxes);
        const auto sent = SentFrom(before);
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            // The message names the trump by container 2 and slot 6.
            EXPECT_EQ(sent[0].bytes, ToServer(425, [](engine::MessageWriter& w) {
                          for (std::uint32_t v : {2u, 6u, 0u}) w.PutBits(v, 32);
                      }));
        }
    }
}

TEST_F(SharedRequestsTest, InjectionFromAnItemTakesTheEarlierOfTwoBestItems) {
    const ItemInstanceRecord trump = Trump(2, 0, "TRUMP-ITEM", 38, 9500);
    AnswerBoxes({'Y'});
    EXPECT_EQ(RequestTrumpInjectExpFromItem(trump, 0), 1);
    EXPECT_EQ(boxTexts, std::vector<std::wstring>{L"背包中没有法宝经验道具"});
    // Sending the bag anew empties it, so the trump has to be put back. The local variable is a
    // copy from before and still describes it.
    OpenBag(10);
    Trump(2, 0, "TRUMP-ITEM", 38, 9500); // the bag sent again holds the trump as before
    BagItem(4, 95102);
    BagItem(7, 95103);
    BagItem(9, 95104, ItemInstanceRecord::kFlagBound);
    std::uint8_t slot = 0;
    ASSERT_NE(FindBestTrumpExpItem(&slot), nullptr);
    // The item in slot 7 wins over the earlier slot 4 and the later slot 9, so neither the first
    // nor the last candidate is simply taken.
    EXPECT_EQ(slot, 7);

    AnswerBoxes({'Y'});
    std::size_t before = SentSize();
    EXPECT_EQ(RequestTrumpInjectExpFromItem(trump, 0), 1);
    EXPECT_EQ(boxTexts, std::vector<std::wstring>{L"将消耗[大还丹]为法宝注入经验，是否继续？"});
    auto sent = SentFrom(before);
    ASSERT_EQ(sent.size(), 1u);
    // The message carries 2 and 0. The chosen item's slot, 7, is not among the fields, although
    // the question named that item to the player.
    EXPECT_EQ(sent[0].bytes, ToServer(426, [](engine::MessageWriter& w) {
                  w.PutBits(2, 32);
                  w.PutBits(0, 32);
              }));
    ASSERT_NE(g_pDlgPackage, nullptr);
    EXPECT_FALSE(g_pDlgPackage->IsSlotDisabled(7));

    // Only the bound item is left: its warning goes on only on OK.
    BagItem(7, 0);
    // Slot 4 still holds an unbound experience item, yet the warning about binding appears: the
    // bound one in slot 9 is picked before it. Escape and a box ended from outside must both count
    // as a refusal.
    for (std::uint32_t key : {std::uint32_t(platform::VK_ESCAPE), std::uint32_t(0)}) {
        AnswerBoxes({key});
        before = SentSize();
        EXPECT_EQ(RequestTrumpInjectExpFromItem(trump, 0), 1);
        EXPECT_EQ(boxTexts, std::vector<std::wstring>{L"使用绑定的经验道具后，法宝将变为绑定，是否继续？"});
        EXPECT_TRUE(SentFrom(before).empty());
    }
}

TEST_F(SharedRequestsTest, InnateSynthesisReportsWhichTrumpThePoolCannotRaise) {
    TrumpRecord high;
    high.templateId = 95101;
    high.level = 42;
    TrumpRecord low = high;
    low.level = 38;
    low.experience = 9500; // 500 short of 40
    struct Case {
        const TrumpRecord* a;
        const TrumpRecord* b;
        std::int32_t pool;
        int which;
        std::string prompt;
    };
    // The number tells which trumps get experience: 1 the first, 2 the second, 3 both. Two trumps
    // that are each 500 short need 1000 together. With 999 neither is raised, the number stays 0
    // and the prompt names both. Two trumps already above the target need nothing and cause no
    // prompt, even with an empty pool.
    const Case cases[] = {
        {&low, &high, 499, 0, "法宝经验不足，无法将主法宝提升到40级"},
        {&high, &low, 499, 0, "法宝经验不足，无法将副法宝提升到40级"},
        {&low, &low, 999, 0, "法宝经验不足，无法将两件法宝提升到40级"},
        {&low, &high, 500, 1, ""},
        {&high, &low, 500, 2, ""},
        {&low, &low, 1000, 3, ""},
        {&high, &high, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SetAttr(127, c.pool);
        int which = 0;
        std::wstring text;
        ComputeInnateAutoExp(40, c.a, c.b, &which, &text);
        EXPECT_EQ(which, c.which);
        EXPECT_EQ(text.empty(), c.which == 0);
        // The text is the same for 1, 2 and 3: the target level, then the name of the second
        // trump. Both records share one template, so the name does not depend on their order.
        if (c.which) { EXPECT_EQ(text, L"法宝将自动注入经验提升到40级\n副法宝：紫电剑"); }
        EXPECT_EQ(PromptsAfter(), c.prompt.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.prompt});
    }
}

TEST(SharedChecksTest, PickBuffSlotTakesAFreeSlotElseTheLeastUsed) {
    CHUDWindow a(0, nullptr, 1, HUD_RECT()), b(0, nullptr, 2, HUD_RECT()), c(0, nullptr, 3, HUD_RECT());
    CHUDWindow* slots[] = {&a, &b, &c};
    // A slot without this property counts as free, so the first window is returned although the
    // third is free too.
    b.GetPropDynamic().SetBool("SLOT_IN_USED", true);
    EXPECT_EQ(PickBuffSlot(slots, 3), &a);
    for (CHUDWindow* w : slots) w->GetPropDynamic().SetBool("SLOT_IN_USED", true);
    a.SetWindowData(3);
    b.SetWindowData(1);
    c.SetWindowData(1);
    // With all slots in use the lowest number decides. The second and third window tie at 1, and
    // the later one is taken. The call also adds one to each window's number, the chosen one
    // included: 3, 1, 1 becomes 4, 2, 2.
    EXPECT_EQ(PickBuffSlot(slots, 3), &c);
    EXPECT_EQ(a.GetWindowData(), 4);
    EXPECT_EQ(b.GetWindowData(), 2);
    EXPECT_EQ(c.GetWindowData(), 2);
    for (CHUDWindow* w : slots) w->SetWindowData(0);
    // When all slots are in use and their numbers are 0, no slot is chosen, so a caller has to
    // expect null here as well as for an empty list.
    EXPECT_EQ(PickBuffSlot(slots, 3), nullptr);
    EXPECT_EQ(PickBuffSlot(slots, 0), nullptr);
}

} // namespace
