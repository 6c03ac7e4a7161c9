// The buff bar: which slot each buff of the local player takes, its label, cancelling by right-click,
// the clear requests at login and logout, and the gathering buttons.
#include <gtest/gtest.h>

#include "BuffCastFixture.h"
#include "game/slots/BuffSlotObject.h"
#include "GuiInterfaces/character/DlgPlayerBuff.h"
#include "game/slots/HUDSlot.h"
#include "datalayer/CBuffSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/GameData.h"
#include "hudlib/HUDButton.h"
#include "game/richtext/HUDRichLabelTimer.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichParagraph.h"
#include "game/richtext/RichTooltip.h"
#include "hudlib/HUDTimerLabel.h"
#include "platform/Encoding.h"

namespace {

// Ordinary buffs 9001-9013 that may be displaced (order 0), 9101-9113 that may not (order 1); a debuff that
// also carries the fixed marks, a fixed buff and a buff that is never shown.
std::string EffectRows() {
    std::string rows;
    for (int i = 1; i <= 13; ++i) {
        // The loop runs to 13 because the displacement test expects a row to show twelve buffs, so
        // the thirteenth of either set is the first to find no free slot.
        rows += "<row id=\"" + std::to_string(9000 + i) + "\" name=\"b\" order=\"0\" iconStyle=\"2001\"/>\n";
        rows += "<row id=\"" + std::to_string(9100 + i) + "\" name=\"b\" order=\"1\" iconStyle=\"2002\"/>\n";
    }
    // It shares classValue -1 and fixed 1 with row 9301, so the debuff flag has to win over those
    // marks for it to land in the debuff row.
    rows += "<row id=\"9201\" name=\"d\" debuff=\"1\" classValue=\"-1\" fixed=\"1\" iconStyle=\"2005\"/>\n";
    rows += "<row id=\"9301\" name=\"f\" classValue=\"-1\" fixed=\"1\" iconStyle=\"2003\"/>\n";
    rows += "<row id=\"9401\" name=\"h\" display=\"0\" iconStyle=\"2004\"/>\n";
    return rows;
}

// Gives 0 for a null slot, an empty slot or an object of another kind. The kind is checked first
// because static_cast checks nothing itself; no row in the test tables has id 0, so 0 can't pass
// for a buff.
std::int32_t BuffIdIn(const HUDSlot* slot) {
    const SlotObject* object = slot ? slot->GetObject() : nullptr;
    if (!object || object->GetKind() != SlotObject::kBuff) return 0;
    return static_cast<const BuffSlotObject*>(object)->GetBuffId();
}

class BuffBarTest : public BuffCastFixture {
protected:
    void SetUp() override {
        BuffCastFixture::SetUp();
        // Spell 6 is the one the gathering test later teaches. 102059 has no row, which is what
        // keeps the hunting button disabled there.
        LoadData({{"SpellEffect", EffectRows()},
                  {"Spell", "<row id=\"102057\" name=\"mine\" kindValue=\"2\"/>\n"
                            "<row id=\"5\" name=\"stance\" pose=\"1\"/>\n"
                            "<row id=\"6\" name=\"dig\" pose=\"2\"/>\n"}});
        bar_ = Make<DlgPlayerBuff>("DlgChar_Buff.xml");
        ASSERT_NE(bar_, nullptr);
        Login();
        // Login makes the bar send request 343; taking it here lets a test count from its own
        // first message.
        TakeSent();
    }

    // Walks the slots in order and leaves out hidden ones, so a place in the result is not a slot
    // index once there is a gap. A visible slot without a buff would add a 0 and fail the
    // comparison.
    std::vector<std::int32_t> Row(int row) const {
        std::vector<std::int32_t> ids;
        for (int i = 0; i < DlgPlayerBuff::kSlotsPerRow; ++i) {
            HUDSlot* slot = bar_->GetSlot(row, i);
            if (slot && slot->IsVisible()) ids.push_back(BuffIdIn(slot));
        }
        return ids;
    }

    DlgPlayerBuff* bar_ = nullptr;
};

TEST_F(BuffBarTest, AThirteenthBuffDisplacesTheLastSlotOnlyWhenItsRowMayGiveWay) {
    struct Case {
        int first;
        bool displaces;
    };
    for (const Case& c : {Case{9000, true}, Case{9100, false}}) {
        SCOPED_TRACE(c.first);
        // The console lines pile up over the whole test, so they are dropped here to tie the check
        // below to this case.
        console_.clear();
        std::vector<Buff> buffs;
        for (int i = 1; i <= 13; ++i) buffs.push_back({c.first + i});
        SendBuffs(kLocalId, buffs);

        std::vector<std::int32_t> expected;
        for (int i = 1; i <= 11; ++i) expected.push_back(c.first + i);
        // From 9000 the row ends 9011, 9013, since the thirteenth took the place of 9012. From
        // 9100 it ends 9111, 9112 and the thirteenth is left out and logged.
        expected.push_back(c.first + (c.displaces ? 13 : 12));
        EXPECT_EQ(Row(DlgPlayerBuff::kRowBuff), expected);
        const bool logged = std::find(console_.begin(), console_.end(), "findAvailableBuffSolt Failed") != console_.end();
        EXPECT_EQ(logged, !c.displaces);
    }
}

TEST_F(BuffBarTest, EachBuffGoesToItsRowAndHiddenOnesTakeNoSlot) {
    // The hidden 9401 comes first in the list, so it would push 9001 out of the expected result if
    // it took a slot.
    SendBuffs(kLocalId, {{9401}, {9201}, {9301}, {9001}});
    EXPECT_EQ(Row(DlgPlayerBuff::kRowBuff), (std::vector<std::int32_t>{9001}));
    EXPECT_EQ(Row(DlgPlayerBuff::kRowDeBuff), (std::vector<std::int32_t>{9201}));
    EXPECT_EQ(Row(DlgPlayerBuff::kRowFixed), (std::vector<std::int32_t>{9301}));

    const SpellEffectTemplate* debuff = g_pDataTemplate->GetSpellEffectTemplate(9201);
    EXPECT_EQ(bar_->FindBuffSlot(debuff), bar_->GetSlot(DlgPlayerBuff::kRowDeBuff, 0));
    // 9002 has a template but is not on the bar, so the null here means "no slot" and not "unknown
    // buff".
    EXPECT_EQ(bar_->FindBuffSlot(g_pDataTemplate->GetSpellEffectTemplate(9002)), nullptr);

    // A new list replaces the old one entirely.
    SendBuffs(kLocalId, {{9002}});
    EXPECT_EQ(Row(DlgPlayerBuff::kRowBuff), (std::vector<std::int32_t>{9002}));
    EXPECT_TRUE(Row(DlgPlayerBuff::kRowDeBuff).empty());
}

TEST_F(BuffBarTest, MessagesForOtherObjectsLeaveTheBarAlone) {
    SendBuffs(kLocalId, {{9001}});
    // The local list changes in the data layer, but the bar is told only about other objects.
    engine::MessageWriter* writer = host::NewMessageWriter();
    // This is the payload SendBuffs writes: a 64-bit object id, a 16-bit count and then the buffs.
    // It is built by hand because SendBuffs would also dispatch the message and so tell the bar.
    writer->PutBits64(kLocalId, 64);
    writer->PutBits(2, 16);
    WriteBuff(*writer, {9001});
    WriteBuff(*writer, {9002});
    engine::MessageReader* reader = writer->ToReader();
    DataLayerApply(340, reader);
    reader->Release();
    writer->Release();

    // The second id has 77 in its low 32 bits and 1 above them. A comparison cut to 32 bits would
    // take it for the local player and show 9002 too early.
    for (std::uint64_t other : {std::uint64_t{kLocalId + 1}, (std::uint64_t{1} << 32) | kLocalId}) {
        Dispatch(340, [other](engine::MessageWriter& w) { w.PutBits64(other, 64); });
        Dispatch(341, [other](engine::MessageWriter& w) { w.PutBits64(other, 64); });
        EXPECT_EQ(Row(DlgPlayerBuff::kRowBuff), (std::vector<std::int32_t>{9001}));
    }
    // With the local id the bar reads the data layer's list again, and 9002, stored above without
    // notice, appears.
    Dispatch(341, [](engine::MessageWriter& w) { w.PutBits64(kLocalId, 64); });
    EXPECT_EQ(Row(DlgPlayerBuff::kRowBuff), (std::vector<std::int32_t>{9001, 9002}));
}

TEST_F(BuffBarTest, ATimedBuffShowsOnlyItsLargestUnitAndCountsDown) {
    // 2 * 3600 + 30 * 60 is 9000 s, shown as 2 hours with the half hour dropped; 90 s shows as 1
    // minute. The middle buff is not timed, so its label stays hidden.
    SendBuffs(kLocalId, {{9001, 2 * 3600 + 30 * 60, 1}, {9002, 0, 0}, {9003, 90, 1}});
    CHUDTimerLabel* hours = bar_->GetLabel(DlgPlayerBuff::kRowBuff, 0);
    CHUDTimerLabel* none = bar_->GetLabel(DlgPlayerBuff::kRowBuff, 1);
    CHUDTimerLabel* minutes = bar_->GetLabel(DlgPlayerBuff::kRowBuff, 2);
    ASSERT_TRUE(hours && none && minutes);
    EXPECT_TRUE(hours->IsVisible());
    EXPECT_EQ(hours->GetCaption(), L"2时");
    EXPECT_FALSE(none->IsVisible());
    EXPECT_EQ(minutes->GetCaption(), L"1分");

    // The label counts down by itself as it is drawn.
    Advance(31000);
    CHUDDrawContext context;
    context.clip = HUD_RECT(0, 0, 1024, 768);
    minutes->Draw(context);
    // 90 - 31 leaves 59 s, less than a minute, so the label changes its unit as well as its
    // number.
    EXPECT_EQ(minutes->GetCaption(), L"59秒");
}

// The remaining-time line of a buff's tip as it is drawn now (empty without one).
std::wstring TipTime(RichTooltip* tip) {
    if (!tip || !tip->GetDocument()) return L"";
    for (RichParagraph* paragraph : tip->GetDocument()->GetParagraphs())
        for (RichElement* element : paragraph->GetElements())
            if (auto* timer = dynamic_cast<HUDRichLabelTimer*>(element)) {
                // Drawing comes before reading because the text follows the clock as the timer is
                // drawn; without it the text could date from an earlier look.
                timer->Draw(HUD_POSITION(0, 0), HUD_RECT(0, 0, 1024, 768));
                return timer->GetText();
            }
    return L"";
}

TEST_F(BuffBarTest, ABuffsTipCountsDownWithItsLabel) {
    // Whole elapsed seconds count: after 2.2 s the first buff shows 45 - 2 = 43, after 3.3 s 45 -
    // 3 = 42. The second goes from 2998 to 2997 s, both 49 full minutes.
    SendBuffs(kLocalId, {{9001, 45, 1}, {9002, 3000, 1}});
    CHUDDrawContext context;
    context.clip = HUD_RECT(0, 0, 1024, 768);
    struct Case {
        int index;
        std::wstring atOnce, later;
    };
    // The tip is asked for 2.2 s after the list came, the label and the tip looked at then and 1.1 s later.
    Advance(2200);
    std::vector<RichTooltip*> tips;
    for (int index : {0, 1}) {
        RichTooltip* tip = static_cast<RichTooltip*>(bar_->GetSlot(DlgPlayerBuff::kRowBuff, index)->GetObject()->GetTooltip());
        ASSERT_NE(tip, nullptr);
        // The extra reference keeps the tip alive while the clock moves on; the Release loop below
        // gives it back.
        tip->AddRef();
        tips.push_back(tip);
    }
    for (int step = 0; step < 2; ++step) {
        for (const Case& c : {Case{0, L"43秒", L"42秒"}, Case{1, L"49分", L"49分"}}) {
            SCOPED_TRACE(c.index);
            CHUDTimerLabel* label = bar_->GetLabel(DlgPlayerBuff::kRowBuff, c.index);
            label->Draw(context);
            const std::wstring& shown = step == 0 ? c.atOnce : c.later;
            EXPECT_EQ(label->GetCaption(), shown);
            const std::wstring tip = TipTime(tips[c.index]);
            // The tip is searched, not compared whole, as its line may hold other words around the
            // time.
            EXPECT_NE(tip.find(shown), std::wstring::npos) << platform::WideToUtf8(tip);
        }
        Advance(1100);
    }
    for (RichTooltip* tip : tips) tip->Release();

    // The record itself never counts below nothing.
    Advance(60000); // 64.4 s since the list came
    const std::vector<BuffInstance>* list = g_pBuffSpec->GetBuffList();
    ASSERT_TRUE(list && list->size() == 2);
    EXPECT_EQ((*list)[0].RemainingSeconds(), 0);
    EXPECT_EQ((*list)[1].RemainingSeconds(), 3000 - 64);
}

TEST_F(BuffBarTest, RightClickAsksToCancelTheBuffAndLoginAndLogoutClearTheServersState) {
    SendBuffs(kLocalId, {{9001}, {9201}});
    HUDSlot* debuff = bar_->GetSlot(DlgPlayerBuff::kRowDeBuff, 0);
    CHUDEventArgs args(debuff, debuff->GetID(), HUDSlot::kEventRightClick);
    debuff->FireNativeEvent(HUDSlot::kEventRightClick, args);
    const std::vector<host::SentMessage> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].gameId, 342u);
    EXPECT_EQ(sent[0].bits, 96u);
    // The id follows two 32-bit header words, so it starts at byte 8, and 64 + 32 gives the 96
    // bits. The low two bytes are enough: 9201 is 0x23F1, sent as F1 23.
    EXPECT_EQ(sent[0].bytes[8] | sent[0].bytes[9] << 8, 9201);

    // An empty slot sends nothing.
    HUDSlot* empty = bar_->GetSlot(DlgPlayerBuff::kRowFixed, 0);
    CHUDEventArgs none(empty, empty->GetID(), HUDSlot::kEventRightClick);
    empty->FireNativeEvent(HUDSlot::kEventRightClick, none);
    EXPECT_TRUE(TakeSentIds().empty());

    Login();
    EXPECT_TRUE(Row(DlgPlayerBuff::kRowBuff).empty());
    EXPECT_EQ(TakeSentIds(), (std::vector<std::uint32_t>{343}));
    // Message 4 is the logout. It asks for the clearing again although the bar is already empty.
    Dispatch(4);
    EXPECT_EQ(TakeSentIds(), (std::vector<std::uint32_t>{343}));
}

TEST_F(BuffBarTest, AGatheringButtonShowsInItsAreaAndIsEnabledOnlyWithItsSpell) {
    Dispatch(485, [](engine::MessageWriter& w) { w.PutBits(1, 32); });
    CHUDButton* hunt = bar_->GetDigButton(DlgPlayerBuff::DT_HUNT);
    EXPECT_TRUE(hunt->IsVisible());
    EXPECT_FALSE(hunt->IsEnable()); // no spell template 102059

    Dispatch(483, [](engine::MessageWriter& w) { w.PutBits(1, 32); });
    CHUDButton* mining = bar_->GetDigButton(DlgPlayerBuff::DT_MINING);
    EXPECT_EQ(bar_->GetCurrentDigButton(), mining);
    EXPECT_TRUE(mining->IsVisible());
    EXPECT_FALSE(mining->IsEnable()); // its stance's spell exists as a template only
    EXPECT_FALSE(hunt->IsVisible());

    // The spell book learns the stance's spell: the button is enabled.
    Deliver(111, [](engine::MessageWriter& w) {
        // One entry of four 32-bit values, the first being spell id 6. It goes through Deliver so
        // that the data layer knows the spell before the bar hears of the message.
        w.PutBits(1, 16);
        for (std::uint32_t v : {6u, 0u, 1u, 0u}) w.PutBits(v, 32);
    });
    EXPECT_TRUE(mining->IsEnable());

    // A value of 0 means the area was left: the button goes, and no current button remains.
    Dispatch(483, [](engine::MessageWriter& w) { w.PutBits(0, 32); });
    for (int n = 0; n < DlgPlayerBuff::DT_COUNT; ++n) EXPECT_FALSE(bar_->GetDigButton(n)->IsVisible()) << n;
    EXPECT_EQ(bar_->GetCurrentDigButton(), nullptr);
}

} // namespace
