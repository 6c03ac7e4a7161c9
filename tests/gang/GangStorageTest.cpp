// The gang storage page and its areas: titles and take-out tips by post and devotion, the count, the load
// request, the fee and rename boxes, where bag items go, taking one item and taking all.
#include <gtest/gtest.h>

#include "game/slots/HUDSlot.h"
#include "datalayer/CGangStorageDAO.h"
#include "gang/GangStorageFixture.h"
#include "game/gang/GangStorageRules.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDRadioButton.h"

namespace {

using gangtest::GangStorageFixture;
using Bytes = std::vector<std::uint8_t>;

// Feeds the storage window with server messages through the fixture's Send helpers and Deliver,
// then reads back captions, button states, slot contents and the bytes the client sent. Tests that
// check traffic note the sent size or request count first and compare what was added after the
// action. The member, the header and the areas are sent before the window is shown, because tips
// and buttons depend on the member's post and devotion as well as on the area's rights. The
// server's replies are not simulated: a request changes nothing until the test sends the answer
// itself.
class GangStorageTest : public GangStorageFixture {
protected:
    void SetUp() override {
        GangStorageFixture::SetUp();
        ASSERT_NE(Dlg(), nullptr);
        ASSERT_NE(Page(), nullptr);
    }
    // Page one with both areas open and loaded, as the member of `post`.
    void OpenPageOne(std::int32_t post, std::int32_t devotion, bool right1, const Rights& leftRights,
                     const std::vector<gangtest::StoredItem>& left = {},
                     const std::vector<gangtest::StoredItem>& right = {}) {
        SendMember(post, devotion, right1);
        // The last mask has one bit per area, page * 2 + side, so 3 opens both areas of page one.
        // The 1000 is the bank balance that the cut-message test expects to find unchanged.
        SendHeader(1000, 3, 3, AllRights(0, 0));
        SendArea(0, "", leftRights, left);
        SendArea(1, "", AllRights(0, 0), right);
        ShowStorage();
    }
};

TEST_F(GangStorageTest, AreasShowTitlesAndTakeOutTips) {
    SendMember(2, 800, true);
    SendHeader(1000, 3, 3, AllRights(0, 0));
    SendArea(0, "药品", AllRights(0, 10), {{20201, 0}, {10001, 3}});
    SendArea(1, "", AllRights(0, -1), {{27001, 12}});
    // Two items already taken today against the limit of 10 give the 8 in the left tip below.
    SendTaken(0, 0, 2);
    ShowStorage();
    EXPECT_EQ(Area(0)->GetTitleLabel()->GetCaption(), L"药品");
    // The area was sent with an empty title, so the label falls back to a numbered default.
    EXPECT_EQ(Area(1)->GetTitleLabel()->GetCaption(), L"区域1");
    EXPECT_EQ(Area(0)->GetTipsLabel()->GetCaption(), L"今日还可取出8件（每日10件）");
    EXPECT_EQ(Area(1)->GetTipsLabel()->GetCaption(), L"你不能从这里取出物品");
    // Two areas of 35 slots make 70; the two items on the left and the one on the right leave 67.
    EXPECT_EQ(Page()->GetCountLabel()->GetCaption(), L"本页空位：67/70");
    EXPECT_TRUE(Area(0)->GetRenameButton()->IsVisible());
    EXPECT_TRUE(Area(0)->GetTakeAllButton()->IsEnable());
    EXPECT_FALSE(Area(1)->GetTakeAllButton()->IsEnable());
    ExpectPicture("gang/storage", "gang-storage-page.png");
}

TEST_F(GangStorageTest, TheRightsOfThePostDecideTipAndTakeAll) {
    struct Case {
        const char* name;
        std::int32_t post, devotion;
        // The first value is the least devotion, the second the daily count: 0 means no limit, -1
        // no taking, and a positive number is the limit shown in the tip.
        GangStorageRight right; // of the post that applies (post 0 for a post outside 0..6)
        const wchar_t* tip;
        bool takeAll;
    };
    const Case cases[] = {
        {"no limit", 3, 100, {50, 0}, L"取出物品不限件数", true},
        {"devotion below the minimum", 3, 40, {50, 0}, L"你不能从这里取出物品", false},
        {"no right", 3, 100, {0, -1}, L"你不能从这里取出物品", false},
        {"the leader takes while the tip says no", 1, 0, {0, -1}, L"你不能从这里取出物品", true},
        {"post 9 counts as post 0", 9, 100, {0, 4}, L"今日还可取出4件（每日4件）", true},
        {"post -1 counts as post 0", -1, 100, {0, -1}, L"你不能从这里取出物品", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int applies = c.post >= 0 && c.post <= 6 ? c.post : 0;
        // The other posts get a minimum devotion no case reaches. If post 9 were not mapped to
        // entry 0, its expected tip of 4 items could not come from one of these rows.
        Rights rights = AllRights(1000000, 7);
        rights[applies] = c.right;
        OpenPageOne(c.post, c.devotion, false, rights);
        EXPECT_EQ(Area(0)->GetTipsLabel()->GetCaption(), c.tip);
        EXPECT_EQ(Area(0)->GetTakeAllButton()->IsEnable(), c.takeAll);
        // The rule function and the button must agree, also for the leader, who may take although
        // the tip refuses.
        EXPECT_EQ(CanTakeFromArea(0), c.takeAll);
        EXPECT_FALSE(Area(0)->GetRenameButton()->IsVisible()) << "rename needs gang right 1";
        EXPECT_FALSE(Area(0)->GetRightsButton()->IsEnable());
    }
}

TEST_F(GangStorageTest, ClosedAreasCountNothingAndOpenOnesLoadOnRequest) {
    SendMember(2, 0, true);
    // Page one: both closed; page two: the left open, its items not loaded yet.
    SendHeader(1000, 3, 1u << 2, AllRights(0, 0));
    ShowStorage();
    EXPECT_EQ(Page()->GetCountLabel()->GetCaption(), L"本页空位：0/0");
    EXPECT_FALSE(Area(0)->IsEnable());
    EXPECT_EQ(Area(0)->GetTitleLabel()->GetCaption(), L"（未开启）");
    EXPECT_TRUE(Page()->GetOpenButton(0)->IsVisible());
    EXPECT_TRUE(Page()->GetOpenButton(0)->IsEnable());
    EXPECT_EQ(Page()->FindDepositSlot(), nullptr) << "a closed area takes nothing";
    EXPECT_FALSE(Page()->GetPageRadio(2)->IsEnable());

    // Requests sent before the page change are counted here so that only the new ones are
    // compared.
    const std::size_t before = Requests(0).size();
    Page()->GetPageRadio(0)->SetCheck(0);
    Page()->GetPageRadio(1)->SetCheck(1);
    Page()->SelectPage();
    const auto sent = Requests(0);
    ASSERT_GE(sent.size(), before);
    const std::vector<Bytes> added(sent.begin() + static_cast<long>(before), sent.end());
    // An area key is the page in the high byte and the side in the low one. Both areas of the page
    // are requested, even the right one, which is still closed.
    EXPECT_EQ(added, (std::vector<Bytes>{StorageRequest(8, 0x100), StorageRequest(8, 0x101)}));
    EXPECT_EQ(Page()->GetCountLabel()->GetCaption(), L"本页空位：0/0") << "an area without items counts nothing";
    EXPECT_FALSE(Page()->GetOpenButton(0)->IsVisible());
    EXPECT_TRUE(Page()->GetOpenButton(1)->IsVisible());
    SendArea(0x100, "", AllRights(0, 0), {{20201, 0}});
    // Only the left area is open and loaded: 35 slots less one item.
    EXPECT_EQ(Page()->GetCountLabel()->GetCaption(), L"本页空位：34/35");
}

TEST_F(GangStorageTest, FeeAndRenameBoxesSendOnlyOnOk) {
    SendMember(1, 0, true);
    // Mask 1 opens only the left area, so the right one still offers its open button. No answer to
    // the fee request is sent, which keeps that button usable in each case.
    SendHeader(1000, 1, 1, AllRights(0, 0));
    SendArea(0, "", AllRights(0, 0), {});
    ShowStorage();
    struct Case {
        int feeButton; // 0 OK, 2 Cancel, -1 ended from outside
        gangtest::Answer answer;
        std::vector<Bytes> fee, rename;
    };
    // The expected rename message: the area key in 16 bits, then the new name.
    const Bytes title = gangtest::ToServer(574, [](engine::MessageWriter& w) {
        w.PutBits(0, 16);
        w.PutText("兵器库");
    });
    const Case cases[] = {
        {0, {'Y', L"兵器库"}, {StorageRequest(1, 1)}, {title}},
        {2, {'N', L"兵器库"}, {}, {}},
        {-1, {0}, {}, {}},
    };
    for (const Case& c : cases) {
        // A key of 0 would put a NUL character into the trace, so it is shown as '0'.
        SCOPED_TRACE(static_cast<char>(c.answer.key ? c.answer.key : '0'));
        // The answer is set before the click, since the request is expected as soon as the click
        // returns.
        AnswerMessageBox(c.feeButton);
        std::size_t before = SentSize();
        Click(Page()->GetOpenButton(1));
        EXPECT_EQ(SentBytes(before), c.fee);
        EXPECT_EQ(boxTexts, (std::vector<std::wstring>{L"开启这个区域需要花费10锭帮会资金，确定开启吗？"}));
        AnswerModals({c.answer});
        before = SentSize();
        Click(Area(0)->GetRenameButton());
        EXPECT_EQ(SentBytes(before), c.rename);
        EXPECT_EQ(boxTexts, (std::vector<std::wstring>{L"请输入区域的名称："}));
    }
}

TEST_F(GangStorageTest, BagItemsGoToTheChosenSlot) {
    // Left: slots 0 and 1 used; right: every slot but 5 and 20 used.
    std::vector<gangtest::StoredItem> right;
    // Fills 33 of the 35 slots, leaving 5 and 20 as the only free ones on the right.
    for (std::uint8_t i = 0; i < 35; ++i)
        if (i != 5 && i != 20) right.push_back({20201, i});
    OpenPageOne(2, 0, false, AllRights(0, 0), {{20201, 0}, {20201, 1}}, right);
    struct Case {
        const char* name;
        int selectSide, selectSlot;
        int side, slot;
    };
    // The search runs forward from the selection and does not wrap. From 10 on the right it
    // reaches 20; from 21 it finds nothing up to 34, so it falls back to the left area, whose
    // first free slot is 2.
    const Case cases[] = {
        {"no selection: the left area's first free slot", -1, -1, 0, 2},
        {"a selection in the left area searches from it", 0, 9, 0, 9},
        {"the right area's free slot at or after its selection", 1, 10, 1, 20},
        {"the right area's only free slots lie before its selection", 1, 21, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the slot marks and the area's selection are reset, or the previous case's choice
        // would steer the search.
        Page()->ClearSlotSelection();
        Page()->SetAreaSelection(-1);
        if (c.selectSide >= 0) {
            CHUDEventArgs press(Area(c.selectSide)->GetSlot(c.selectSlot), 0, HUDEvent::LeftPressed);
            Area(c.selectSide)->GetSlot(c.selectSlot)->FireEvent(HUDEvent::LeftPressed, press);
        }
        HUDSlot* target = Page()->FindDepositSlot();
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(Area(c.side)->HasSlot(target));
        EXPECT_EQ(target->slotIndex, c.slot);
    }
    // The selection: one slot of the page, pressed again it goes.
    HUDSlot* a = Area(0)->GetSlot(4);
    HUDSlot* b = Area(1)->GetSlot(5);
    // Pressing b must drop a, although they lie in different areas; the second press on b then
    // clears b itself.
    for (HUDSlot* s : {a, b, b}) {
        CHUDEventArgs press(s, 0, HUDEvent::LeftPressed);
        s->FireEvent(HUDEvent::LeftPressed, press);
    }
    EXPECT_FALSE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    EXPECT_EQ(Area(1)->GetSelection(), -1);
    // A drop names the target slot's area.
    HUDSlot bag(nullptr, 1, HUD_RECT());
    bag.slotIndex = 17;
    const std::size_t before = SentSize();
    Page()->DepositFromBag(&bag, Area(1)->GetSlot(20));
    Page()->DepositFromBag(&bag, &bag); // no storage slot: nothing
    // One request only: area 1, from bag slot 17 to storage slot 20.
    EXPECT_EQ(SentBytes(before), (std::vector<Bytes>{StorageRequest(6, 1, {17, 20})}));
}

TEST_F(GangStorageTest, TakeAllGoesOnWithEachSuccessfulTakeOfItsArea) {
    OpenPageOne(2, 0, false, AllRights(0, 0), {{20201, 3}, {20202, 9}, {10001, 30}});
    // One item by right-click.
    std::size_t before = SentSize();
    CHUDEventArgs right(Area(0)->GetSlot(9), 0, HUDSlot::kEventRightClick);
    Area(0)->GetSlot(9)->FireEvent(HUDSlot::kEventRightClick, right);
    // No result is sent for this take, so slot 9 is still filled when the take-all starts.
    EXPECT_EQ(SentBytes(before), (std::vector<Bytes>{StorageRequest(7, 0, {9, 0})}));

    before = SentSize();
    // The click sends only the take for slot 3, the lowest filled one. Each later request waits
    // for a successful result from the same area, so the results below drive the sequence 3, 9,
    // 30.
    Click(Area(0)->GetTakeAllButton());
    SendTakeResult(1, 0, 1);  // another area: no next take
    SendTakeResult(0, 3, 1);  // slot 3 gone: the next
    SendTakeResult(0, 9, 1);
    SendTakeResult(0, 30, 1); // the area is empty: the take-all ends
    // A repeated result after the end must not start another take.
    SendTakeResult(0, 30, 1);
    EXPECT_EQ(SentBytes(before), (std::vector<Bytes>{StorageRequest(7, 0, {3, 0}), StorageRequest(7, 0, {9, 0}),
                                                      StorageRequest(7, 0, {30, 0})}));
    // A key of -1 means that no take-all is running.
    EXPECT_EQ(Area(0)->GetTakeAllKey(), -1);
    EXPECT_EQ(Area(0)->GetSlot(3)->GetObject(), nullptr);

    // A failed take stops it.
    SendArea(0, "", AllRights(0, 0), {{20201, 3}, {20202, 9}});
    before = SentSize();
    Click(Area(0)->GetTakeAllButton());
    // Result 0 is a failure. It ends the run, so the success that follows for slot 9 sends nothing
    // more.
    SendTakeResult(0, 3, 0);
    SendTakeResult(0, 9, 1);
    EXPECT_EQ(SentBytes(before), (std::vector<Bytes>{StorageRequest(7, 0, {3, 0})}));
    EXPECT_EQ(Area(0)->GetTakeAllKey(), -1);
}

TEST_F(GangStorageTest, ARecordOutsideTheAreaNamesNoSlot) {
    // Slots run from 0 to 34: the first record hits the last valid slot, while 35 and 200 lie
    // outside and must be dropped without disturbing it.
    OpenPageOne(2, 0, false, AllRights(0, 0), {{20201, 34}, {20202, 35}, {10001, 200}});
    int filled = 0;
    for (int i = 0; i < PnlGangStorageArea::kSlots; ++i) filled += Area(0)->GetSlot(i)->GetObject() ? 1 : 0;
    EXPECT_EQ(filled, 1);
    EXPECT_NE(Area(0)->GetSlot(34)->GetObject(), nullptr);
}

TEST_F(GangStorageTest, CutStorageMessagesChangeNothing) {
    OpenPageOne(2, 200, false, AllRights(100, 0), {{20201, 3}});
    // The member's devotion falls below the area's minimum: the tip shows it at the area's next notice, not at
    // a rights answer cut after its result.
    SetAttr(PlayerRecord::kGangDevotion, 50);
    ASSERT_EQ(Area(0)->GetTipsLabel()->GetCaption(), L"取出物品不限件数");
    Deliver(587, [](engine::MessageWriter& w) {
        w.PutBits(1, 8);
        w.PutBits(0, 16);
    });
    EXPECT_EQ(Area(0)->GetTipsLabel()->GetCaption(), L"取出物品不限件数");
    const std::size_t items = g_pGangStorageDAO->GetAreaItems(0)->size();
    // The balance of 5 arrives complete, yet must not be stored, because the rest of the header is
    // missing. The same holds for the title "x" in the next message.
    Deliver(576, [](engine::MessageWriter& w) { w.PutBits(5, 32); });          // header cut after the balance
    Deliver(577, [](engine::MessageWriter& w) { w.PutBits(0, 16); w.PutText("x"); }); // rights cut
    // The high byte names page index 9, for which no area may be created.
    Deliver(577, [](engine::MessageWriter& w) { w.PutBits(0x0900, 16); });     // no such page
    Deliver(578, [](engine::MessageWriter& w) {
        w.PutBits(0, 16);
        w.PutBits(3, 16); // three items announced, none sent
    });
    // Two log entries are announced and none follow, so the log must stay empty.
    Deliver(579, [](engine::MessageWriter& w) { w.PutBits(0, 8); w.PutBits(2, 16); });
    EXPECT_EQ(g_pGangStorageDAO->GetBankBalance(), 1000u);
    EXPECT_EQ(g_pGangStorageDAO->GetAreaItems(0)->size(), items);
    EXPECT_EQ(g_pGangStorageDAO->GetArea(0)->title, "");
    EXPECT_EQ(g_pGangStorageDAO->GetArea(0x0900), nullptr);
    EXPECT_TRUE(g_pGangStorageDAO->GetItemLog().empty());
    // Leaving the gang forgets the storage and closes the window.
    Deliver(554);
    EXPECT_EQ(g_pGangStorageDAO->GetAreaItems(0), nullptr);
    EXPECT_EQ(g_pGangStorageDAO->GetBankRights(), nullptr);
    EXPECT_FALSE(Dlg()->IsVisible());
}

} // namespace
