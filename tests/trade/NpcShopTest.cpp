// The NPC shop: goods pages from the shop messages, the buy-count dialog (count range, bag room,
// requirements, token prices), the buy-back entries, the repair and appraisal modes, the confirmations of
// repairing and appraising everything, and the end of a visit.
#include <string>
#include <vector>

#include "GuiInterfaces/common/DlgRichMessageBox.h"
#include "GuiInterfaces/guides/GuideLabelAnchors.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "GuiInterfaces/trade/DlgNpcShop.h"
#include "GuiInterfaces/trade/PnlNpcShopGetBack.h"
#include "GuiInterfaces/trade/PnlNpcShopGetBackItem.h"
#include "GuiInterfaces/trade/PnlNpcShopGoods.h"
#include "GuiInterfaces/trade/ShopBuyGuiProxy.h"
#include "TradeFixture.h"
#include "datalayer/GuideLabelTemplate.h"
#include "game/slots/HUDSlot.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDNumberEditBox.h"
#include "platform/VirtualKeys.h"
#include "scene/PlayerMgr.h"
#include "shell/CursorMgr.h"

namespace shelltest {
namespace {

// Every expected request of this id in these tests has four fields, the first choosing the action:
// 1 buys, 4 appraises everything, 5 repairs one item, 6 repairs everything and 8 buys back.
constexpr std::uint32_t kShopRequest = 287;

class NpcShopTest : public TradeFixture {
protected:
    // The bag is filled before the shop message arrives, so the shop opens against known contents.
    // The helper must return void, because the fatal ASSERT macros can only be used in a void
    // function.
    void OpenShop(const std::vector<Goods>& goods, int bagSlots = 8, const std::vector<std::string>& bag = {}) {
        StartWithBag(bagSlots, bag);
        SendShop(goods);
        Frames(2);
        ASSERT_NE(g_pDlgNpcShop, nullptr);
        ASSERT_TRUE(g_pDlgNpcShop->IsVisible());
    }
    // Dereferences the global dialog, so it may be called only after OpenShop has succeeded.
    static PnlNpcShopGoods* GoodsPanel() { return g_pDlgNpcShop->GetGoodsPanel(); }
    static ShopBuyGuiProxy* Buy() { return g_pShopBuyGuiProxy; }
    // Types the count into the buy dialog's emptied box, as the keyboard would (an empty count: a digit
    // typed and erased).
    static void TypeCount(const wchar_t* text) {
        CHUDNumberEditBox* box = Buy()->GetControls().pEditBox;
        box->SetText(CHUDString());
        CHUDKeyMsg key;
        // An empty text still has to reach the box through OnChar: the loop types one 7, and the
        // backspace below removes it again.
        for (const wchar_t* c = *text ? text : L"7"; *c; ++c) {
            key.character = static_cast<std::uint16_t>(*c);
            box->OnChar(key);
        }
        if (!*text) {
            key.character = platform::VK_BACK;
            box->OnChar(key);
        }
    }
public:
    // The answers in RepairAllGoesOutOnlyOnOk are lambdas that take a plain NpcShopTest pointer.
    // C++ does not let a derived test class reach protected base members through such a pointer,
    // so this wrapper and Active are public.
    void Key(std::uint32_t key) { Press(key); }
    using DialogFixture::Active;

protected:
    // Pass a SentSize() taken just before the action as the start; requests sent earlier then stay
    // out of the comparison.
    std::vector<std::vector<std::int32_t>> ShopRequests(std::size_t from) const { return SentFields(kShopRequest, from); }
};

TEST_F(NpcShopTest, GoodsPagesHoldSeventyGoods) {
    OpenShop(ManyGoods(70));
    PnlNpcShopGoods* panel = GoodsPanel();
    ASSERT_NE(panel, nullptr);
    // Slots count from 0, so slot 69 shows the seventieth goods, the last that fits on a page.
    EXPECT_NE(panel->GetSlot(69)->GetObject(), nullptr);
    panel->PageDown();
    EXPECT_EQ(panel->GetPageOffset(), 0u) << "70 goods are one page";
    EXPECT_EQ(panel->GetPageLabel()->GetCaption(), L"1");

    // The new list arrives while the shop is open. 71 goods are one full page of 70 plus one, so
    // the second page starts at offset 70 with slot 0 filled and slot 1 empty.
    SendShop(ManyGoods(71), 285);
    Frames(1);
    panel->PageDown();
    EXPECT_EQ(panel->GetPageOffset(), 70u);
    EXPECT_EQ(panel->GetPageLabel()->GetCaption(), L"2");
    EXPECT_NE(panel->GetSlot(0)->GetObject(), nullptr);
    EXPECT_EQ(panel->GetSlot(1)->GetObject(), nullptr);
    panel->PageUp();
    EXPECT_EQ(panel->GetPageOffset(), 0u);
}

// A guide label's shop anchor (kind 7) names goods by their item template: it points at the centre of the
// slot showing them while the shop shows, and below the screen otherwise.
TEST_F(NpcShopTest, AGuideShopAnchorPointsAtTheSlotOfItsGoods) {
    Goods sword;
    sword.id = 1;
    sword.templateId = 10001;
    Goods potion;
    potion.id = 2;
    // The sword is deliberately second: slots follow the order of the list, so the anchor must
    // find slot 1 by template rather than settle for the first slot.
    OpenShop({potion, sword});
    const auto at = [](const char* text) {
        GuideLabelTemplate label;
        label.anchorKind = guide_anchor::kShopSlot;
        label.anchorText = text;
        return ResolveLabelAnchor(label);
    };
    const HUD_RECT slot = GoodsPanel()->GetSlot(1)->GetScreenRect();
    const HUD_POSITION found = at("10001");
    EXPECT_EQ(found.x, slot.pos.x + slot.size.width / 2);
    EXPECT_EQ(found.y, slot.pos.y + slot.size.height / 2);
    // Neither text matches goods on show, so the resolver falls back to the off-screen point
    // instead of a slot.
    for (const char* missing : {"10002", "0"}) EXPECT_EQ(at(missing).y, GuideLabelOffscreenPoint.y) << missing;
    g_pDlgNpcShop->Show(0);
    EXPECT_EQ(at("10001").y, GuideLabelOffscreenPoint.y) << "the shop closed";
}

TEST_F(NpcShopTest, BuysTheClickedGoodsPastTheFirst256) {
    OpenShop(ManyGoods(300), 8);
    // Pages start at 0, 70, 140, 210 and 280, so four steps reach the last one, which holds the
    // final 20 goods.
    for (int i = 0; i < 4; ++i) GoodsPanel()->PageDown();
    ASSERT_EQ(GoodsPanel()->GetPageOffset(), 280u);
    // Slot 3 at offset 280 is goods index 283, whose id is 1283. An index cut to eight bits would
    // become 27 and buy the wrong goods.
    RightClickOn(GoodsPanel()->GetSlot(3));
    Frames(1);
    ASSERT_TRUE(Buy()->IsVisible());
    EXPECT_EQ(Buy()->GetGoodsId(), 1283);
    const std::size_t mark = SentSize();
    // No count is typed, so Enter buys the single unit the dialog opens with, the last field of
    // the expected request.
    Press(platform::VK_RETURN);
    Frames(1);
    EXPECT_EQ(ShopRequests(mark), (std::vector<std::vector<std::int32_t>>{{1, 10, 1283, 1}}));
    EXPECT_FALSE(Buy()->IsVisible());
}

TEST_F(NpcShopTest, CountOutsideOneToNinetyNineDisablesOk) {
    Goods goods;
    goods.id = 5;
    goods.priceAmount = 10;
    OpenShop({goods});
    RightClickOn(GoodsPanel()->GetSlot(0));
    Frames(1);
    ASSERT_TRUE(Buy()->IsVisible());
    const auto& ui = Buy()->GetControls();
    EXPECT_TRUE(ui.pBtnOK->IsEnable());
    // Taken while the dialog still holds its opening count of 1, as the reference for the price
    // comparisons below.
    const CHUDString oneUnit = ui.pLblMoney[0]->GetCaption();
    struct Case {
        const wchar_t* text;
        bool ok;
        // Whether the label still shows the price of one unit. A count of 0 and an empty box fall
        // back to that price although OK is off, while 100 shows another price with OK off too.
        bool pricesOfOne;
    } cases[] = {{L"100", false, false}, {L"0", false, true}, {L"", false, true}, {L"99", true, false}, {L"1", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::wcslen(c.text)));
        TypeCount(c.text);
        EXPECT_EQ(ui.pBtnOK->IsEnable() != 0, c.ok);
        EXPECT_EQ(ui.pLblMoney[0]->GetCaption() == oneUnit, c.pricesOfOne);
    }
    // The last case left a valid 1 in the box, so an invalid count has to be typed again before
    // Enter can be tested.
    TypeCount(L"0");
    const std::size_t mark = SentSize();
    Press(platform::VK_RETURN);
    Frames(1);
    EXPECT_TRUE(ShopRequests(mark).empty()) << "Enter buys only while OK is enabled";
    EXPECT_TRUE(Buy()->IsVisible());
}

TEST_F(NpcShopTest, UnitsNeedRoomForTheirBundles) {
    // 5 units of 20 items that stack by 50: 100 items need two free slots.
    Goods goods;
    goods.id = 9;
    goods.templateId = 28001;
    goods.bundle = 20;
    for (int free : {1, 2}) {
        SCOPED_TRACE(free);
        // The slots that are not free hold another template, so the bought items cannot join an
        // existing stack and need empty slots.
        std::vector<std::string> bag(8, "id=20001,count=1");
        for (int i = 0; i < free; ++i) bag[static_cast<std::size_t>(i)] = "";
        if (free == 1) {
            OpenShop({goods}, 8, bag);
        } else {
            // The shop is still open from the first round, so only the bag contents are replaced,
            // this time with two empty slots.
            Container(2, 8, bag);
            Frames(1);
        }
        RightClickOn(GoodsPanel()->GetSlot(0));
        Frames(1);
        ASSERT_TRUE(Buy()->IsVisible());
        TypeCount(L"5");
        const std::size_t mark = SentSize();
        // The result is dropped on purpose: it clears earlier prompts, so the next call returns
        // only what the click on OK caused.
        PromptsAfter();
        Buy()->GetControls().pBtnOK->Click();
        const std::vector<std::string> prompts = PromptsAfter();
        if (free == 1) {
            EXPECT_TRUE(ShopRequests(mark).empty());
            EXPECT_EQ(prompts, (std::vector<std::string>{"背包空间不足，无法购买"}));
            EXPECT_TRUE(Buy()->IsVisible());
            // A refused purchase leaves the dialog open, so it is hidden by hand before the second
            // round opens it again.
            Buy()->Show(0);
        } else {
            EXPECT_EQ(ShopRequests(mark), (std::vector<std::vector<std::int32_t>>{{1, 10, 9, 5}}));
        }
    }
}

TEST_F(NpcShopTest, UnmetRequirementsKeepTheDialogClosed) {
    struct Case {
        int kind, a, b;
        const char* error; // null: the dialog opens
    } cases[] = {
        {1, 1, 500, "声望不足，无法购买该商品"},
        {2, 7, 1, "没有所需的称号，无法购买该商品"},
        {2, 99, 99, nullptr}, // no title record: the requirement holds
        {3, 0, 5, "战魂等级不足，无法购买该商品"},
        {3, 0, 0, nullptr},
    };
    std::vector<Goods> goods;
    for (const Case& c : cases) {
        Goods g;
        g.requirementKind = c.kind;
        g.requirementA = c.a;
        g.requirementB = c.b;
        goods.push_back(g);
    }
    OpenShop(goods);
    // Goods were added in case order, so slot i shows the goods of case i.
    for (std::size_t i = 0; i < goods.size(); ++i) {
        SCOPED_TRACE(i);
        // A case without an error leaves the dialog open. Hiding it first makes the visibility
        // check below speak for the current case alone.
        Buy()->Show(0);
        PromptsAfter();
        RightClickOn(GoodsPanel()->GetSlot(static_cast<int>(i)));
        const std::vector<std::string> prompts = PromptsAfter();
        EXPECT_EQ(Buy()->IsVisible(), cases[i].error == nullptr);
        if (cases[i].error) {
            EXPECT_EQ(prompts, (std::vector<std::string>{cases[i].error}));
        }
    }
}

TEST_F(NpcShopTest, TokenPriceShowsItsItemLinks) {
    Goods goods;
    goods.priceKind = 9;
    goods.priceAmount = 3;
    goods.tokenTemplate = 28002;
    // The bag holds 2 tokens against a price of 3, and the dialog must open all the same.
    OpenShop({goods}, 8, {"id=28002,count=2"});
    RightClickOn(GoodsPanel()->GetSlot(0));
    Frames(1);
    const auto& ui = Buy()->GetControls();
    ASSERT_TRUE(Buy()->IsVisible());
    EXPECT_EQ(ui.pRichPay->GetParagraphs().size(), 1u);
    EXPECT_EQ(ui.pRichLeft->GetParagraphs().size(), 1u);
    EXPECT_TRUE(ui.pLblMoney[0]->GetCaption().empty()) << "no money label for a token price";
}

TEST_F(NpcShopTest, NewestSaleComesFirstAndBuysBack) {
    OpenShop(ManyGoods(1));
    // The later slot of container 24 is the newer sale, so the panel lists the slots backwards:
    // entry 0 is slot 1 with 7 items, entry 1 is slot 0 with 3.
    Container(24, 12, {"id=20001,count=3,price=15", "id=28001,count=7,price=4"});
    Frames(1);
    PnlNpcShopGetBack* back = g_pDlgNpcShop->GetGetBackPanel();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetEntry(0)->GetCount(), 7) << "slot 1, the newer sale";
    EXPECT_EQ(back->GetEntry(1)->GetCount(), 3);
    EXPECT_EQ(back->GetEntry(2)->GetCount(), 0);
    EXPECT_EQ(back->GetEntry(2)->GetSlot()->GetObject(), nullptr);
    // The goods panel's own frame entries must follow the same newest-first order.
    EXPECT_EQ(GoodsPanel()->GetFrameEntry(0)->GetCount(), 7);
    EXPECT_EQ(GoodsPanel()->GetFrameEntry(1)->GetCount(), 3);

    const std::size_t mark = SentSize();
    back->Show(1);
    RightClickOn(back->GetEntry(0)->GetSlot());
    Frames(1);
    // The request names slot 1 of container 24, not the clicked entry 0, and takes back the whole
    // count of 7.
    EXPECT_EQ(ShopRequests(mark), (std::vector<std::vector<std::int32_t>>{{8, 24, 1, 7}}));
}

TEST_F(NpcShopTest, RepairModeLastsUntilARightClick) {
    OpenShop(ManyGoods(1), 8, {"id=10001,count=1", "id=10002,count=1"});
    CHUDButton* repair = g_pDlgNpcShop->GetButton("DlgNPCShop_Button_Repair");
    const std::size_t mark = SentSize();
    const std::size_t lines = SystemLines();
    bool inMode = false;
    std::int32_t cursorInMode = 0;
    // The script is set before the click because Click returns only once the mode has ended. The
    // mode and its cursor can therefore be observed only from inside a step, which stores them for
    // the checks below.
    Script({{2, [&] { ClickOn(BagSlot(0)); }},
            {4,
             [&] {
                 inMode = g_pDlgNpcShop->IsRepairMode();
                 cursorInMode = CursorMgr_Instance().GetCurrent();
                 ClickOn(BagSlot(1));
             }},
            {6, [&] { RightClickOn(BagSlot(1)); }}});
    repair->Click();
    EXPECT_TRUE(inMode) << "a left click does not end the mode";
    EXPECT_EQ(cursorInMode, DlgNpcShop::kRepairCursor);
    EXPECT_FALSE(g_pDlgNpcShop->IsRepairMode());
    EXPECT_FALSE(CursorMgr_Instance().IsLocked());
    // One request for each left click, on bag slots 0 and 1. The closing right click on slot 1
    // must not add a third.
    EXPECT_EQ(ShopRequests(mark), (std::vector<std::vector<std::int32_t>>{{5, 2, 0, 1}, {5, 2, 1, 1}}));
    EXPECT_EQ(SystemLines(), lines + 1) << "the end of the mode is told once";
}

TEST_F(NpcShopTest, RepairAllGoesOutOnlyOnOk) {
    OpenShop(ManyGoods(1));
    Game(322, {"i64:0", "i64:0", "i64:100000", "i64:0"});
    Frames(1);
    CHUDButton* repairAll = g_pDlgNpcShop->GetButton("DlgNPCShop_Button_RepairAll");
    struct Case {
        const char* name;
        std::function<void(NpcShopTest*)> answer;
        // The click on the button already sends one request whatever the answer is; only OK sends
        // the same request a second time.
        std::vector<std::vector<std::int32_t>> sent;
    } cases[] = {
        {"OK", [](NpcShopTest* t) { t->Key('Y'); }, {{6, 0, 0, 0}, {6, 0, 0, 0}}},
        {"Cancel", [](NpcShopTest* t) { t->Key(platform::VK_ESCAPE); }, {{6, 0, 0, 0}}},
        {"closed from outside", [](NpcShopTest* t) { t->Active()->CancelModals(); }, {{6, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t mark = SentSize();
        repairAll->Click();
        EXPECT_EQ(g_pDlgNpcShop->GetRepairAllMode(), 1);
        bool boxShown = false;
        // Here the script follows the click, since the box appears only when the reply below
        // arrives. The answer runs while that box is on top.
        Script({{2, [&] {
                     boxShown = TopBox<DlgRichMessageBox>() != nullptr;
                     c.answer(this);
                 }}});
        // The 64-bit value carries 6, the action of the request just sent, in its low half and
        // 1234 in its high half.
        Game(286, {"u64:" + std::to_string((std::uint64_t{1234} << 32) | 6)});
        Frames(1);
        EXPECT_TRUE(boxShown);
        EXPECT_EQ(ShopRequests(mark), c.sent);
        // Each way of closing the box must reset the mode to 0, including a close that gives no
        // answer, so the next case starts afresh.
        EXPECT_EQ(g_pDlgNpcShop->GetRepairAllMode(), 0);
    }
}

TEST_F(NpcShopTest, AppraiseAllSumsTheFeesOrRefuses) {
    OpenShop(ManyGoods(1), 8, {"id=20001,count=2"});
    CHUDButton* judgeAll = g_pDlgNpcShop->GetButton("DlgNPCShop_Button_JudgeAll");
    PromptsAfter();
    std::size_t mark = SentSize();
    judgeAll->Click();
    EXPECT_EQ(PromptsAfter(), (std::vector<std::string>{"背包中没有需要鉴定的物品"}));
    EXPECT_TRUE(ShopRequests(mark).empty());

    // The bag that was refused is replaced by one with items to appraise, and silver is supplied
    // before the button is tried again.
    Container(2, 8, {"id=28004,count=1", "id=22001,count=1"});
    Game(322, {"i64:0", "i64:0", "i64:100000", "i64:0"});
    Frames(1);
    mark = SentSize();
    // The confirmation runs inside Click, so its answer must be scripted beforehand; the request
    // is checked with no further frames.
    Script({{2, [&] { Press('Y'); }}});
    judgeAll->Click();
    EXPECT_EQ(ShopRequests(mark), (std::vector<std::vector<std::int32_t>>{{4, 0, 0, 0}}));
}

TEST_F(NpcShopTest, ServerEndsTheVisit) {
    struct Case {
        std::uint32_t reason;
        const char* error;
        // Only reasons 1 and 9 leave the dialog visible, yet the shop status must be gone after
        // every reason.
        bool stays;
    } cases[] = {{1, "你取消了交易", true}, {2, "你已死亡，交易结束", false}, {3, "对方已下线，交易结束", false},
                 {4, "距离太远，交易结束", false}, {5, "交易失败", false}, {9, nullptr, true}};
    StartWithBag(8, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        SendShop(ManyGoods(1));
        Frames(1);
        ASSERT_TRUE(g_pDlgNpcShop->IsVisible());
        ASSERT_TRUE(HasGameStatus(DlgNpcShop::kShopStatus));
        PromptsAfter();
        Game(387, {"u32:" + std::to_string(c.reason)});
        const std::vector<std::string> prompts = PromptsAfter(3);
        EXPECT_EQ(g_pDlgNpcShop->IsVisible(), c.stays);
        EXPECT_FALSE(HasGameStatus(DlgNpcShop::kShopStatus));
        if (c.error) {
            ASSERT_FALSE(prompts.empty());
            // Only the last prompt is compared, so other prompts may come before the text of the
            // reason.
            EXPECT_EQ(prompts.back(), c.error);
        }
        // Cases that stay would otherwise leave the shop open, and the next SendShop could not
        // show that it opens it again.
        g_pDlgNpcShop->Show(0);
    }
}

TEST_F(NpcShopTest, HidingEndsTheTradeThenClosesTheControl) {
    OpenShop(ManyGoods(1));
    Game(202, {"u64:32", "u8:1"});
    Frames(1);
    EXPECT_TRUE(g_pDlgNpcShop->IsVisible()) << "flag 1 keeps the shop";
    const std::size_t mark = SentSize();
    PromptsAfter();
    Game(202, {"u64:32", "u8:0"});
    const std::vector<std::string> prompts = PromptsAfter(3);
    EXPECT_FALSE(g_pDlgNpcShop->IsVisible());
    // The order matters: the trade finish must go out before message 213, which carries the GUI
    // id.
    EXPECT_EQ(SentIds(mark), (std::vector<std::uint32_t>{DlgNpcShop::kMsgTradeFinish, 213}));
    const auto control = SentFields(213, mark);
    ASSERT_EQ(control.size(), 1u);
    EXPECT_EQ(control[0][0], 32) << "GUI id 32 (its low half)";
    EXPECT_EQ(prompts, (std::vector<std::string>{"交易结束"}));
}

} // namespace
} // namespace shelltest
