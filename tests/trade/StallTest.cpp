// The stall window, the own stall page with its unit-price and mode dialogs, the page of another player's
// stall with the buy dialog, and the message board: driven by scripted stall messages, checked by what the
// client sends and shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GuiInterfaces/chat/DlgChatFace.h"
#include "game/slots/HUDSlot.h"
#include "GuiInterfaces/trade/DlgStallHost.h"
#include "GuiInterfaces/trade/DlgStallHost_Mode.h"
#include "GuiInterfaces/trade/DlgStall_SetUniPrice.h"
#include "GuiInterfaces/trade/PnlStallGuest.h"
#include "GuiInterfaces/trade/PnlStallHost.h"
#include "GuiInterfaces/trade/StallBuyDialog.h"
#include "TradeFixture.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CStallSpec.h"
#include "datalayer/GameData.h"
#include "datalayer/StallMessage.h"
#include "GuiInterfaces/chat/ChatManager.h"
#include "game/hints/HintText.h"
#include "game/common/utlFormat.h"
#include "game/common/utlCurrency.h"
#include "game/richtext/GuiStringEvent.h"
#include "game/richtext/HUDRichEditBox.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichElement.h"
#include "game/screens/UIProfile.h"
#include "game/screens/UIProfiles.h"
#include "game/trade/StallBoard.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDNumberEditBox.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDScrollBar.h"
#include "platform/Log.h"
#include "platform/VirtualKeys.h"

namespace shelltest {
namespace {

using Fields = std::vector<std::vector<std::int32_t>>;

// Every test plays the server: Game sends a scripted message, Frames lets the client act on it,
// and the checks read the client's state or what it sent. SentSize is taken as a mark just before
// an action, so only requests that follow it are compared. A test begins with StartStall, then
// uses State for the player's own stall or Visit for another player's.
class StallTest : public TradeFixture {
protected:
    static constexpr std::uint32_t kOwner = 1001;

    // In the world with the bag; the player owns styles 1 (14 slots) and 3 (28 slots), style 1 current.
    void StartStall(const std::vector<std::string>& bagItems = {}, int current = 1) {
        // The position in bagItems is the bag slot, so with two entries BagSlot(1) is the second
        // one.
        StartWithBag(8, bagItems);
        // Style 1 is the fallback and has no time limit; style 3 is limited, with 90000 seconds
        // (25 hours) left. Tests about the time label and the style change depend on this pair.
        Styles(current, 1, {{1, 1, 0, 0}, {3, 3, 1, 90000}});
        Frames(1);
    }
    struct Style {
        int id, templateId, limited, secondsLeft;
    };
    // Sends the owned styles: the current id, the id to fall back to, a 16-bit count and four
    // fields for each style. It runs no frame itself, so the caller must call Frames before
    // checking the result.
    void Styles(int current, int fallback, const std::vector<Style>& styles) {
        std::vector<std::string> f = {"i32:" + std::to_string(current), "i32:" + std::to_string(fallback),
                                      "u16:" + std::to_string(styles.size())};
        for (const Style& s : styles) {
            f.push_back("i32:" + std::to_string(s.id));
            f.push_back("i32:" + std::to_string(s.templateId));
            f.push_back("u8:" + std::to_string(s.limited));
            f.push_back("i32:" + std::to_string(s.secondsLeft));
        }
        Game(659, f);
    }
    // The number is the message's own code and not the window's state: 0 is being set up, 1 and 2
    // are both open, and 3 closes the window.
    void State(int state) {
        Game(660, {"u32:" + std::to_string(state)});
        Frames(1);
    }
    // Own goods in a slot (669 with the own stall's fields).
    void OwnGoods(int slot, int kind, int count, int templateId, int price, int bagSlot) {
        // The caller must keep count and bagSlot in line with the bag given to StartStall, since
        // the client refuses goods that the bag slot cannot cover. The same message has a shorter
        // form for a visited stall, with only the slot, the kind and the count.
        Game(669, {"u32:" + std::to_string(slot), "u32:" + std::to_string(kind), "i32:" + std::to_string(count),
                   "i32:" + std::to_string(templateId), "i32:" + std::to_string(price), "i32:" + std::to_string(bagSlot),
                   "i32:0"});
        Frames(1);
    }
    struct Sale {
        int slot, price;
        std::string item;
    };
    struct Buy {
        int entry, slot, templateId, price, count;
    };
    // Another player's stall: its lists, then 518 shows it.
    void Visit(const std::vector<Sale>& sale, const std::vector<Buy>& buy) {
        // Both lists go out before 518, so the window already knows them when it is shown and can
        // choose its mode and its first list by them. All three messages must name the same owner.
        std::vector<std::string> s = {"u32:" + std::to_string(kOwner), "u16:" + std::to_string(sale.size())};
        for (const Sale& g : sale) {
            s.push_back("i32:" + std::to_string(g.slot));
            s.push_back("i32:" + std::to_string(g.price));
            s.push_back("item:" + g.item);
            s.push_back("u8:0");
        }
        Game(664, s);
        std::vector<std::string> b = {"u32:" + std::to_string(kOwner), "u16:" + std::to_string(buy.size())};
        for (const Buy& g : buy)
            for (int v : {g.entry, g.slot, g.templateId, g.price, g.count}) b.push_back("i32:" + std::to_string(v));
        Game(663, b);
        Game(518, {"u32:1", "u32:" + std::to_string(kOwner)});
        Frames(1);
    }
    // A stall message record's fields.
    static std::vector<std::string> Record(int time, const std::string& name, const std::string& markup,
                                           const std::string& item = "id=0", int money = 0, int count = 0,
                                           int list = 1) {
        // The message's field order differs from the parameter order: money and item come before
        // count and list, and the name and markup are last. With the defaults (item id 0, no
        // money, no count) the record is a plain message; with an item it is a trade, where list 1
        // means the named player bought and list 0 that he sold.
        return {"i32:" + std::to_string(time), "i32:" + std::to_string(money), "item:" + item, "u8:0",
                "i32:" + std::to_string(count), "i32:" + std::to_string(list), "str:" + name, "str:" + markup};
    }
    // The text is put between the tags as it is, without escaping, so it must not contain markup
    // characters of its own.
    static std::string Words(const char* utf8) {
        return std::string("<Content><Paragraph><String>") + utf8 + "</String></Paragraph></Content>";
    }
    // The operations of 670 sent from the mark on (their first field).
    std::vector<std::int32_t> Operations(std::size_t mark) const {
        // Only the operation code is kept, in the order sent and with repeats, so {3, 3} means two
        // separate requests. Tests that care about the other fields compare SentFields directly.
        std::vector<std::int32_t> ops;
        for (const auto& f : SentFields(DlgStallHost::kMsgOperation, mark))
            if (!f.empty()) ops.push_back(f[0]);
        return ops;
    }
    // Answers the next modal box: a key, or 0 to end its run from outside.
    void AnswerBox(std::uint32_t key, bool* shown = nullptr) {
        // Must be called before the action that opens the box: the box runs inside that call, so
        // code placed after the action could no longer answer it. The variable behind shown must
        // live until the scripted step has run.
        Script({{2, [this, key, shown] {
                     // Records whether a dialog was really on top when the answer came. If no step
                     // ran, the caller's variable keeps its starting false.
                     if (shown) *shown = TopBox<CHUDDialog>() != nullptr;
                     // Key 0 ends the modal run without any key press, which is a different way
                     // out from Escape. The tests expect it to count as a refusal too.
                     if (key == 0)
                         Active()->CancelModals();
                     else
                         Press(key);
                 }}});
    }
    static DlgStallHost* Window() { return g_pDlgStallHost; }
    static PnlStallHost* Own() { return g_pDlgStallHost->GetHostPage(); }
    static PnlStallGuest* Guest() { return g_pDlgStallHost->GetGuestPage(); }
};

// ---------------------------------------------------------------------------------------------------
// The window

TEST_F(StallTest, StateMessagesMoveTheWindow) {
    StartStall();
    // The steps run on without a reset between them, so each one also tests the move from the
    // state before it: the second 0 takes an open stall back to being set up.
    struct Step {
        int message;
        int state;
        bool shown;
    } steps[] = {{0, DlgStallHost::kStateSetUp, true}, {1, DlgStallHost::kStateOpen, true},
                 {2, DlgStallHost::kStateOpen, true},  {0, DlgStallHost::kStateSetUp, true},
                 {3, DlgStallHost::kStateNone, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.message);
        State(s.message);
        EXPECT_EQ(Window()->GetState(), s.state);
        EXPECT_EQ(Window()->IsVisible(), s.shown);
    }
    // The last step hid the window, so it is brought back here; otherwise the check after message
    // 517 would pass without that message doing anything.
    State(0);
    EXPECT_TRUE(Own()->IsVisible());
    EXPECT_FALSE(Guest()->IsVisible());
    EXPECT_TRUE(Window()->IsListKind(DlgStallHost::kSaleList));
    Game(517, {"u32:0"});
    Frames(1);
    EXPECT_FALSE(Window()->IsVisible());
    EXPECT_EQ(Window()->GetState(), DlgStallHost::kStateNone);
}

// The answer to a stall name (662) cut short is refused: an empty one is no "name accepted".
TEST_F(StallTest, ANameAnswerCutShortIsRefused) {
    StartStall();
    CHUDLabel* billboard = Own()->GetBillboard();
    ASSERT_NE(billboard, nullptr);
    // The accepted name is empty in this fixture, so a caption set by hand is what makes the
    // difference visible: a cut message taken as an acceptance would blank it.
    billboard->SetCaption(L"Hero's goods");
    Game(662, {});
    Frames(1);
    EXPECT_EQ(billboard->GetCaption(), L"Hero's goods");
    EXPECT_TRUE(Logged("PnlStallHost: message 662 cut short was refused"));
    // Whole, the accepted name (the player record's, empty here) is shown.
    Game(662, {"u32:0"});
    Frames(1);
    EXPECT_EQ(billboard->GetCaption(), L"");
}

TEST_F(StallTest, ClosingTheStallAsksOnlyWhileItIsOpen) {
    StartStall();
    // A state of -1 means that no second state message is sent and the stall stays in its set-up
    // state. In that row the answer is unused because no box is expected.
    struct Case {
        const char* name;
        int state;
        std::uint32_t answer;
        bool asked;
        std::vector<std::int32_t> sent;
        bool stays;
    } cases[] = {
        {"open, No", 1, platform::VK_ESCAPE, true, {}, true},
        {"open, box closed from outside", 1, 0, true, {}, true},
        // The hide hook leaves once more while the state is unchanged: operation 3 goes out twice.
        {"open, Yes", 1, 'Y', true, {3, 3}, false},
        {"being set up", -1, 0, false, {3, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case enters the set-up state first and then, if it has one, its own state. The
        // State(3) at the end of the loop closes the window even where the player refused, so a
        // case does not inherit the one before it.
        State(0);
        if (c.state >= 0) State(c.state);
        const std::size_t mark = SentSize();
        bool shown = false;
        if (c.asked) AnswerBox(c.answer, &shown);
        Window()->GetCloseButton()->Click();
        EXPECT_EQ(shown, c.asked);
        EXPECT_EQ(Operations(mark), c.sent);
        EXPECT_EQ(Window()->IsVisible(), c.stays);
        State(3);
    }
}

TEST_F(StallTest, RequestingAStallSendsOperationZeroUnlessBlocked) {
    StartStall();
    // The request is held back while this dialog is visible. The blocked case comes first and the
    // same call is then repeated with the dialog hidden, so its visibility is the only thing that
    // changes between the two.
    CHUDWindow* menu = Active()->FindDialogById(26);
    ASSERT_NE(menu, nullptr);
    struct Case {
        bool menuShown;
        std::vector<std::int32_t> sent;
    } cases[] = {{true, {}}, {false, {0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuShown);
        menu->Show(c.menuShown ? 1 : 0);
        const std::size_t mark = SentSize();
        Window()->RequestStall();
        EXPECT_EQ(Operations(mark), c.sent);
    }
}

TEST_F(StallTest, AVisitedStallSetsTheRadiosByItsLists) {
    StartStall({"id=20201,count=5"});
    const Sale sword{0, 150, "id=10001,count=1"};
    const Buy pills{77, 2, 20201, 40, 10};
    // A radio is enabled exactly when its list has entries. The last row is the special one: with
    // both lists empty the window still reports both modes and the sale list, although neither
    // radio can be used.
    struct Case {
        const char* name;
        std::vector<Sale> sale;
        std::vector<Buy> buy;
        int mode;
        int kind;
        bool saleOn, buyOn;
    } cases[] = {
        {"both", {sword}, {pills}, DlgStallHost::kModeBoth, DlgStallHost::kSaleList, true, true},
        {"sale only", {sword}, {}, DlgStallHost::kModeSaleOnly, DlgStallHost::kSaleList, true, false},
        {"buy only", {}, {pills}, DlgStallHost::kModeBuyOnly, DlgStallHost::kBuyList, false, true},
        {"neither", {}, {}, DlgStallHost::kModeBoth, DlgStallHost::kSaleList, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Visit(c.sale, c.buy);
        EXPECT_EQ(Window()->GetState(), DlgStallHost::kStateVisit);
        EXPECT_TRUE(Guest()->IsVisible());
        EXPECT_EQ(Window()->GetRadioMode(), c.mode);
        EXPECT_EQ(Window()->GetListKind(), c.kind);
        EXPECT_EQ(Window()->GetSaleRadio()->IsEnable(), c.saleOn);
        EXPECT_EQ(Window()->GetBuyRadio()->IsEnable(), c.buyOn);
        EXPECT_EQ(Window()->GetBuyRadio()->GetCheck(), c.kind == DlgStallHost::kBuyList ? 1 : 0);
        // Message 518 with 0 ends the visit and drops the stored lists, so the next case cannot
        // show rows left from this one.
        Game(518, {"u32:0"});
        Frames(1);
        EXPECT_FALSE(Window()->IsVisible());
        EXPECT_TRUE(g_pStallSpec->GetShownSaleList().empty()) << "the stall records are forgotten";
    }
}

TEST_F(StallTest, FollowedStallsLastUntilTheNextLogin) {
    StartStall();
    Visit({{0, 100, "id=10001,count=1"}}, {});
    // GetFollowMark takes a pointer to a signed id, so the unsigned constant is copied into a
    // local of the matching type. A null pointer is accepted and gives the same mark as an owner
    // who is not followed.
    const std::int32_t owner = kOwner;
    EXPECT_EQ(Window()->GetFollowMark(&owner), DlgStallHost::kModeBoth);
    EXPECT_EQ(Window()->GetFollowMark(nullptr), DlgStallHost::kModeBoth);
    BagFixture::ClickOn(Window()->GetFollowBox());
    EXPECT_EQ(Window()->GetFollowMark(&owner), DlgStallHost::kFollowedMark);
    const std::size_t mark = SentSize();
    Window()->GetCloseButton()->Click();
    EXPECT_EQ(Operations(mark), (std::vector<std::int32_t>{CStallSpec::kOpLeave, CStallSpec::kOpLeave}))
        << "the visited stall is left twice when the player closes it";
    // The same owner is visited again after leaving: the box comes up ticked, so the mark belongs
    // to the owner's id and outlives the visit and its lists.
    Visit({{0, 100, "id=10001,count=1"}}, {});
    EXPECT_EQ(Window()->GetFollowBox()->GetCheck(), 1);
    Game(3, {"u16:1", "u32:77", "str:Hero", "str:", "str:", "str:"});
    Frames(1);
    EXPECT_EQ(Window()->GetFollowMark(&owner), DlgStallHost::kModeBoth);
}

TEST_F(StallTest, TheStyleChangesOnlyOnOk) {
    StartStall();
    State(0);
    DlgStallHost_Mode* mode = g_pDlgStallHost_Mode;
    // Fill and ShowTimeLeft are called directly, without opening the dialog. The combo then has
    // one entry for each owned style, in the order of message 659, so entry 1 is style 3.
    mode->Fill();
    ASSERT_EQ(mode->GetCombo()->GetItemCount(), 2);
    EXPECT_EQ(mode->GetTimeLabel()->GetCaption(), L"永久") << "style 1 is not time-limited";
    mode->GetCombo()->SelectItem(1);
    mode->ShowTimeLeft();
    EXPECT_FALSE(mode->GetTimeLabel()->GetCaption().empty());
    EXPECT_NE(mode->GetTimeLabel()->GetCaption(), L"永久");
    struct Case {
        const char* name;
        std::uint32_t answer;
        // The request carries the style's id and not its place in the combo: entry 1 is selected
        // and 3 is sent.
        Fields sent;
    } cases[] = {{"OK", 'Y', {{3}}}, {"Cancel", platform::VK_ESCAPE, {}}, {"closed from outside", 0, {}}};
    // The selection made above stays in place for all three cases, and no server answer follows
    // the OK, so each case asks about the same change and differs only in how the box ends.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t mark = SentSize();
        bool shown = false;
        AnswerBox(c.answer, &shown);
        mode->OnApply();
        EXPECT_TRUE(shown);
        EXPECT_EQ(SentFields(DlgStallHost::kMsgChangeStyle, mark), c.sent);
    }
}

// ---------------------------------------------------------------------------------------------------
// The own stall page

TEST_F(StallTest, ADroppedItemIsPricedRememberedAndPutUp) {
    ASSERT_TRUE(g_ProfileAccount.Create(root_.File("account.xml")));
    // Entries have the form item-price. The list holds two malformed entries and two for item
    // 20201, to show that the malformed ones are passed over and that the first match supplies the
    // price.
    ASSERT_TRUE(g_ProfileAccount.SetStringList("SalePrice", {"x-1", "-5", "20201-123456", "20201-9"}));
    StartStall({"id=10001,count=1", "id=20201,count=5"});
    State(0);
    DlgStall_SetUniPrice* price = g_pDlgStall_SetUniPrice;
    // These start at values the dialog should not give, so the checks below fail if the scripted
    // step never ran. The fields are read inside the step because PutItem returns only after the
    // dialog has closed.
    int ding = -1, liang = -1, wen = -1;
    bool countShown = true;
    Script({{2, [&] {
                 ding = price->GetDing()->GetNumber();
                 liang = price->GetLiang()->GetNumber();
                 wen = price->GetWen()->GetNumber();
                 countShown = price->GetCountBox()->IsVisible();
                 price->OnOkClick();
             }}});
    const std::size_t mark = SentSize();
    Window()->PutItem(BagSlot(1), 0);
    // The remembered price 123456 is split into 12 ding, 34 liang and 56 wen: 12 * 10000 + 34 *
    // 100 + 56.
    EXPECT_EQ(ding, 12);
    EXPECT_EQ(liang, 34);
    EXPECT_EQ(wen, 56);
    EXPECT_FALSE(countShown) << "the sale list asks no count";
    // As no count was asked, the whole stack of five goes up, at the price put together again from
    // the three boxes.
    EXPECT_EQ(SentFields(672, mark), (Fields{{1, 0, 20201, 123456, 5, 1}}));
    std::vector<std::string> stored;
    ASSERT_TRUE(g_ProfileAccount.GetStringList("SalePrice", stored));
    // The entry that was used moves to the front. The others keep their order and are not tidied
    // up: the malformed ones and the second price for 20201 are still there.
    EXPECT_EQ(stored, (std::vector<std::string>{"20201-123456", "x-1", "-5", "20201-9"}));

    // The server puts the goods up: the slot shows them with their price.
    OwnGoods(0, 1, 5, 20201, 123456, 1);
    ASSERT_NE(Own()->GetSlot(0)->GetObject(), nullptr);
    Own()->Select(0);
    EXPECT_FALSE(Own()->GetUnitPrice()->GetCaption().empty());
    // Taking it down while the stall is set up.
    const std::size_t down = SentSize();
    Own()->TakeDown();
    EXPECT_EQ(SentFields(PnlStallHost::kMsgRemoveGoods, down), (Fields{{1, 0}}));
}

// Goods the server puts up must be goods the bag can give: a count beyond what the bag slot holds, or a
// count or price below zero, is refused with the stall's log line and leaves the slot as it was.
TEST_F(StallTest, GoodsBeyondTheBagOrBelowZeroAreRefused) {
    std::vector<std::string> log;
    platform::SetLogSink([&log](const std::string& line) { log.push_back(line); });
    // Takes the log sink away on every way out of the test, including a failed ASSERT, which
    // returns early. It is declared after log and so destroyed before it; the sink therefore never
    // writes to a vector that is gone.
    struct Restore {
        ~Restore() { platform::SetLogSink(nullptr); }
    } restore;
    StartStall({"id=10001,count=1", "id=20201,count=5"});
    State(0);
    // Bag slot 0 holds one of item 10001 and bag slot 1 holds five of item 20201, so 5 is the
    // largest count taken and 6 the first refused. The lowest int is written as -2147483647 - 1
    // because 2147483648 does not fit an int before the minus is applied.
    struct Case {
        const char* what;
        int count, price, bagSlot;
        bool taken;
    } cases[] = {
        {"int's top of an item held once", 2147483647, 100, 0, false},
        {"one more than the bag holds", 6, 100, 1, false},
        {"a negative count", -1, 100, 1, false},
        {"int's bottom as the count", -2147483647 - 1, 100, 1, false},
        {"a negative price", 5, -5, 1, false},
        {"all the bag holds", 5, 100, 1, true},
    };
    int slot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is emptied and a new stall slot is used for each case, so neither an earlier
        // refusal nor earlier goods can decide the result.
        log.clear();
        OwnGoods(slot, 1, c.count, c.bagSlot == 0 ? 10001 : 20201, c.price, c.bagSlot);
        EXPECT_EQ(Own()->GetSlot(slot)->GetObject() != nullptr, c.taken);
        const bool refused = std::any_of(log.begin(), log.end(), [](const std::string& line) {
            return line.find("message 669:") != std::string::npos && line.find("refused") != std::string::npos;
        });
        // Checked in both directions: refused goods must leave a log line, and accepted goods must
        // not.
        EXPECT_EQ(refused, !c.taken);
        ++slot;
    }
}

TEST_F(StallTest, ThePriceDialogRefusesAMissingPriceOrCount) {
    StartStall();
    State(0);
    DlgStall_SetUniPrice* dialog = g_pDlgStall_SetUniPrice;
    // In each row only one thing is wrong. 999999 ding is 9999990000 wen, more than the 4294967295
    // an unsigned 32-bit price can hold, and it gets the same prompt as a missing price.
    struct Case {
        const char* name;
        int ding, liang, wen, count;
        const char* error;
    } cases[] = {
        {"no price", 0, 0, 0, 1, "请输入有效的单价"},
        {"a price beyond 32 bits", 999999, 0, 0, 1, "请输入有效的单价"},
        {"no count", 0, 0, 5, 0, "请输入数量"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool stays = false;
        std::vector<std::string> prompts;
        // The first step fills the boxes and presses OK. A refusal leaves the dialog open and its
        // modal run going, so the later step has to cancel it or AskForItem would not return. That
        // is also why visibility is recorded inside the first step.
        Script({{2, [&] {
                     dialog->GetDing()->SetNumber(c.ding);
                     dialog->GetLiang()->SetNumber(c.liang);
                     dialog->GetWen()->SetNumber(c.wen);
                     dialog->GetCountBox()->SetNumber(c.count);
                     dialog->OnOkClick();
                     stays = dialog->IsVisible();
                 }},
                {4, [&] { dialog->OnCancel(); }}});
        // The buy list must be chosen first, because a count is asked only there; for the sale
        // list the count box is hidden.
        BagFixture::ClickOn(Window()->GetBuyRadio());
        const std::size_t mark = SentSize();
        Window()->AskForItem(20201);
        EXPECT_TRUE(stays);
        EXPECT_EQ(PromptsAfter(), std::vector<std::string>{c.error});
        EXPECT_TRUE(SentFields(672, mark).empty());
    }
}

TEST_F(StallTest, SlotsFollowTheStyleAndAGoneStyleFallsBack) {
    StartStall({}, 1);
    State(0);
    // Style 1 offers 14 slots, so slots 0 to 13 are enabled. The rest of the grid exists but is
    // disabled.
    for (int i = 0; i < PnlStallHost::kSlots; ++i) EXPECT_EQ(Own()->GetSlot(i)->IsEnable(), i < 14) << i;
    const std::size_t mark = SentSize();
    // The current style 9 is not among the styles listed, so it counts as gone. The client then
    // asks for fallback style 3 by itself and tells the player, without any click.
    Styles(9, 3, {{1, 1, 0, 0}, {3, 3, 0, 0}});
    Frames(1);
    EXPECT_EQ(SentFields(DlgStallHost::kMsgChangeStyle, mark), (Fields{{3}}));
    EXPECT_EQ(PromptsAfter(), std::vector<std::string>{"摊位样式已过期，已换回默认样式"});
}

TEST_F(StallTest, BeginAndStopGoOutAfterYes) {
    StartStall();
    State(0);
    CHUDButton* begin = Own()->GetButton("DlgStallHost_Sale_BtnBegin");
    std::size_t mark = SentSize();
    AnswerBox('Y');
    begin->Click();
    EXPECT_EQ(Operations(mark), std::vector<std::int32_t>{DlgStallHost::kOpBegin});
    // The click only sends the request. The server's answer is played here, and with it the same
    // button turns from begin to stop.
    State(1);
    EXPECT_EQ(begin->GetCaption(), L"停止摆摊");
    EXPECT_FALSE(Own()->GetButton("DlgStallHost_Sale_BtnMode")->IsEnable()) << "no style change while open";
    // The mark is not moved again after the refused click, so the final comparison with a single
    // stop also covers that click.
    mark = SentSize();
    AnswerBox(platform::VK_ESCAPE);
    begin->Click();
    EXPECT_TRUE(Operations(mark).empty());
    AnswerBox('Y');
    begin->Click();
    EXPECT_EQ(Operations(mark), std::vector<std::int32_t>{DlgStallHost::kOpStop});
}

TEST_F(StallTest, MoneyTotalsFollowTheListAndClamp) {
    StartStall();
    State(0);
    const auto gain = [this](int kind, std::uint64_t amount) {
        Game(674, {"u32:" + std::to_string(kind), "u64:" + std::to_string(amount)});
        Frames(1);
    };
    // Kind 1 adds to the money taken in and kind 0 to the money paid out. The sum is kept in full
    // at 150000000; only the caption is limited, to 99999999.
    gain(1, 100000000);
    gain(1, 50000000);
    gain(0, 300);
    EXPECT_EQ(Own()->GetTakenIn(), 150000000u);
    EXPECT_EQ(Own()->GetPaidOut(), 300u);
    const std::wstring clamped = Own()->GetMoneyTotal()->GetCaption();
    Own()->ShowMoneyTotal(99999999);
    EXPECT_EQ(clamped, Own()->GetMoneyTotal()->GetCaption()) << "150000000 shows as 99999999";
    // The low 32 bits of this amount are all zero, so cutting it to 32 bits before the limit is
    // applied would show no money instead of the maximum.
    Own()->ShowMoneyTotal(std::uint64_t{1} << 40);
    EXPECT_EQ(clamped, Own()->GetMoneyTotal()->GetCaption()) << "beyond 32 bits too";
    // The stall's amounts keep their liang and wen when they are zero.
    Own()->ShowMoneyTotal(10000);
    // 10000 wen is exactly one ding, and the two lower units are still written out as 00. Below
    // 100 wen the higher units are left out altogether.
    EXPECT_EQ(Own()->GetMoneyTotal()->GetCaption(), L"1锭00两00文银币");
    Own()->ShowMoneyTotal(99);
    EXPECT_EQ(Own()->GetMoneyTotal()->GetCaption(), L"99文银币") << "below one liang: the wen alone";
    State(1);
    EXPECT_EQ(Own()->GetTakenIn(), 0u) << "opening the stall starts the totals anew";
}

// ---------------------------------------------------------------------------------------------------
// Another player's stall

TEST_F(StallTest, BuyingStaysWithinTheSilver) {
    StartStall();
    // The third amount is the silver that limits the purchase, here 400. At 150 apiece two cost
    // 300 and can be paid, while three cost 450 and cannot.
    Game(322, {"i64:0", "i64:0", "i64:400", "i64:0"});
    Visit({{4, 150, "id=10001,count=5"}}, {});
    ASSERT_NE(Guest()->GetSlot(4)->GetObject(), nullptr);
    EXPECT_FALSE(Guest()->GetActionButton()->IsEnable()) << "nothing selected";
    BagFixture::ClickOn(Guest()->GetSlot(4));
    EXPECT_EQ(Guest()->GetSelected(), 4);
    ASSERT_TRUE(Guest()->GetActionButton()->IsEnable());
    Guest()->OnAction();
    StallBuyDialog* buy = g_pStallBuyDialog;
    ASSERT_TRUE(buy->IsVisible());
    EXPECT_EQ(buy->IsBuying(), 1);
    struct Case {
        int count;
        bool ok;
    } cases[] = {{3, false}, {2, true}, {0, false}, {100, false}};
    // SetNumber is followed by UpdateTotal by hand, as that call brings the OK button in line with
    // the count. Zero is refused as well as too many; 100 is beyond both the silver and the five
    // on offer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        buy->GetCountBox()->SetNumber(c.count);
        buy->UpdateTotal();
        EXPECT_EQ(buy->GetOkButton()->IsEnable(), c.ok);
    }
    // The loop ended on a refused count, so a valid one has to be set again before OK.
    buy->GetCountBox()->SetNumber(2);
    buy->UpdateTotal();
    const std::size_t mark = SentSize();
    buy->OnOkClick();
    // The owner is sent as 64 bits, so it takes two fields: the low word and a zero high word.
    // After it come the count 2, side 1 for the sale list, and the stall slot 4.
    EXPECT_EQ(SentFields(DlgStallHost::kMsgOperation, mark),
              (Fields{{CStallSpec::kOpTrade, static_cast<std::int32_t>(kOwner), 0, 2, 1, 4}}));
    EXPECT_FALSE(buy->IsVisible());

    // The goods sell out: the slot empties.
    Game(669, {"u32:4", "u32:1", "i32:0"});
    Frames(1);
    EXPECT_EQ(Guest()->GetSlot(4)->GetObject(), nullptr);
}

TEST_F(StallTest, SellingToTheBuyListNeedsTheItem) {
    StartStall({"id=10001,count=1"});
    Visit({}, {{55, 3, 20201, 40, 10}});
    ASSERT_TRUE(Window()->IsListKind(DlgStallHost::kBuyList));
    BagFixture::ClickOn(Guest()->GetSlot(3));
    // Throws away prompts collected so far, so the next call returns only what OnAction causes.
    PromptsAfter();
    Guest()->OnAction();
    EXPECT_EQ(PromptsAfter(), std::vector<std::string>{"你的背包里没有这种物品"});
    EXPECT_FALSE(g_pStallBuyDialog->IsVisible());
    // With the pills in the bag, a drop on the grid offers them.
    Container(2, 8, {"id=10001,count=1", "id=20201,count=4"});
    Frames(1);
    // PutItem depends on what the window shows: on the player's own page a drop asks for a price,
    // while on a visited stall's buy list it opens the dialog for selling to the owner.
    Window()->PutItem(BagSlot(1), 3);
    ASSERT_TRUE(g_pStallBuyDialog->IsVisible());
    EXPECT_EQ(g_pStallBuyDialog->IsBuying(), 0);
    const std::size_t mark = SentSize();
    g_pStallBuyDialog->OnOkClick();
    // For the buy list the side is 0 and the last field is the entry's id, 55, not slot 3 where it
    // is shown.
    EXPECT_EQ(SentFields(DlgStallHost::kMsgOperation, mark),
              (Fields{{CStallSpec::kOpTrade, static_cast<std::int32_t>(kOwner), 0, 1, 0, 55}}));
}

// ---------------------------------------------------------------------------------------------------
// The message board

// What the board shows of each kind of line: the time and a blank, the party's link, " :" before a message,
// as a player reads them on the board.
TEST_F(StallTest, BoardLinesOfMessagesAndTrades) {
    StartStall();
    Visit({{0, 100, "id=10001,count=1"}}, {});
    const int time = 1700000000;
    // The count must match the four records below. Two of the names contain markup characters,
    // which have to appear on the board as plain text and must not end or open a tag.
    std::vector<std::string> fields = {"u16:4"};
    for (const auto& record : {Record(time, "<阿&飞>", Words("你好")), Record(time, "", Words("在吗")),
                               Record(time, "</Link>", Words("x"), "id=10001,count=1", 300, 2, 1),
                               Record(time, "李", Words("x"), "id=10001,count=1", 300, 2, 0)})
        for (const std::string& f : record) fields.push_back(f);
    Game(665, fields);
    Frames(1);
    const auto& lines = Guest()->GetBoard().GetLabel()->GetParagraphs();
    ASSERT_EQ(lines.size(), 4u);
    // Joins the texts of all elements in one paragraph, so the checks compare the line as it reads
    // and do not depend on how it is divided into elements.
    const auto shown = [&](std::size_t i) {
        std::wstring text;
        for (const RichElement* element : lines[i]->GetElements()) text += element->GetText();
        return text;
    };
    // The expected time and money come from the client's own formatters, so the test holds in any
    // time zone and checks only how the line is put together.
    CHUDString hm;
    FormatDateHM(hm, time);
    CHUDString money;
    FormatMoney(money, 300, false, kCurrencySilver);
    ASSERT_FALSE(hm.empty());
    EXPECT_EQ(shown(0), hm + L" [<阿&飞>] :你好");
    EXPECT_EQ(shown(1), hm + L"  :在吗") << "no name, no link: the time's blank, then \" :\"";
    const std::wstring sale = shown(2);
    // rfind with position 0 tests whether the line starts with this text. The item's name in the
    // middle is not compared, only the start and the end.
    EXPECT_EQ(sale.rfind(hm + L" [</Link>]购买了", 0), 0u) << hints::Utf8(sale);
    const std::wstring paid = L"2个，付出" + money;
    // Makes sure the line is longer than the expected ending; otherwise the unsigned subtraction
    // below would wrap round. The 300 is shown as the whole payment for the two pieces and is not
    // multiplied by the count.
    ASSERT_GT(sale.size(), paid.size());
    EXPECT_EQ(sale.substr(sale.size() - paid.size()), paid) << hints::Utf8(sale);
    // List 0 turns the sentence round: the stall bought, and the named player is the seller.
    EXPECT_EQ(shown(3).rfind(hm + L" 收购了[李]出售的", 0), 0u) << hints::Utf8(shown(3));

    StallMessage message;
    message.time = time;
    message.name = "n";
    // Not markup, or markup the parser takes but prints as markup it refuses (an unquoted value ending in a
    // cut UTF-8 sequence): no line.
    for (const char* bad : {"<Content><Paragraph>", "just text", "<Content/>",
                            "<Content><Paragraph><String color=\xE4>x</String></Paragraph></Content>",
                            "<Content><Paragraph><String>x</String><Image id=\xF0\x9F/></Paragraph></Content>"}) {
        message.markup = bad;
        EXPECT_EQ(StallBoard::MakeLine(message), "") << bad;
    }
}

TEST_F(StallTest, TheBoardKeepsFiftyLinesAndPostsOnceIn30Seconds) {
    StartStall();
    Visit({{0, 100, "id=10001,count=1"}}, {});
    std::vector<std::string> fields = {"u16:60"};
    for (int i = 0; i < 60; ++i)
        for (std::string& f : Record(1700000000 + i, "客" + std::to_string(i), Words("在吗"))) fields.push_back(f);
    Game(665, fields);
    Frames(1);
    ASSERT_EQ(Guest()->GetBoard().GetLabel()->GetParagraphs().size(), StallBoard::kMaxParagraphs);

    HUDRichEditBox* input = Guest()->GetInput();
    // Types the same text again each time, as a post that went out clears the box, and returns
    // only the operations sent by this attempt.
    const auto post = [&] {
        input->SetText(L"便宜点");
        const std::size_t mark = SentSize();
        Guest()->SendMessage();
        return Operations(mark);
    };
    EXPECT_EQ(post(), std::vector<std::int32_t>{CStallSpec::kOpPost});
    EXPECT_EQ(input->GetLength(), 0) << "the box is cleared";
    // At 29 seconds the post is refused, and one more second is enough. The refused attempt
    // therefore does not start the wait again; it runs from the last message that went out.
    engine_->StepClock(29000);
    PromptsAfter();
    EXPECT_TRUE(post().empty());
    EXPECT_EQ(PromptsAfter(), std::vector<std::string>{"留言太频繁，请30秒后再试"});
    EXPECT_GT(input->GetLength(), 0) << "the text stays";
    engine_->StepClock(1000);
    EXPECT_EQ(post(), std::vector<std::int32_t>{CStallSpec::kOpPost});

    Game(668);
    Frames(1);
    EXPECT_TRUE(Guest()->GetBoard().GetLabel()->GetParagraphs().empty());
}

TEST_F(StallTest, AFaceFromThePickerGoesIntoTheStallMessage) {
    StartStall();
    Visit({{0, 100, "id=10001,count=1"}}, {});
    auto* face = dynamic_cast<CHUDButton*>(Guest()->FindChildByName("DlgStallBuyer_Sale_BtnFace"));
    ASSERT_NE(face, nullptr);
    // The click is fired at the button as an event, without mouse input, so only its handler is
    // tested here.
    CHUDEventArgs click(face, face->GetID(), HUDEvent::Click);
    face->FireEvent(HUDEvent::Click, click);
    DlgChatFace* picker = ChatManager::Instance().GetFacePicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(Active()->IsPopup(picker));

    // Stands for the player's choice: the event carries the picker's id and the id of a face. The
    // list is checked first because front() on an empty list is undefined.
    GuiStringEvent chosen(picker->GetID(), DlgChatFace::kEventFaceChosen, std::string());
    ASSERT_FALSE(g_pDataTemplate->GetEmoteList().empty());
    chosen.value = g_pDataTemplate->GetEmoteList().front().id;
    picker->FireEvent(DlgChatFace::kEventFaceChosen, chosen);
    const auto& elements = Guest()->GetInput()->GetElements();
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_EQ(elements[0]->GetTypeId(), RichElement::kChatFace);
    // Choosing a face must also close the picker.
    EXPECT_FALSE(Active()->IsPopup(picker));
}

TEST_F(StallTest, ATypedFaceShortcutBecomesAFaceInTheStallMessage) {
    StartStall();
    Visit({{0, 100, "id=10001,count=1"}}, {});
    ASSERT_FALSE(g_pDataTemplate->GetEmoteList().empty());
    const EmoteRecord& emote = g_pDataTemplate->GetEmoteList().front();
    HUDRichEditBox* input = Guest()->GetInput();
    ASSERT_NE(input, nullptr);
    Frames(1);
    const HUD_RECT r = input->GetScreenRect();
    // The middle of the box in screen coordinates, where the three mouse messages below go. The
    // box needs the focus from them, since typed characters are sent to the engine and not to the
    // box.
    const int x = r.pos.x + r.size.width / 2, y = r.pos.y + r.size.height / 2;
    engine_->Mouse(0x200, x, y);
    engine_->Mouse(0x201, x, y);
    engine_->Mouse(0x202, x, y);
    Frames(1);
    ASSERT_TRUE(input->GetFocus());
    // Characters arrive one at a time, so the shortcut is recognised while typing. The text on
    // both sides shows that only the shortcut is replaced: the result is text, face, text.
    for (wchar_t c : L"好" + hints::Wide(emote.shortcut) + L"的") engine_->Char(static_cast<std::uint32_t>(c));
    Frames(1);
    const auto& elements = input->GetElements();
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0]->GetText(), L"好");
    EXPECT_EQ(elements[1]->GetTypeId(), RichElement::kChatFace);
    EXPECT_EQ(elements[2]->GetText(), L"的");
}

TEST_F(StallTest, TheWheelScrollsTheBoardOnlyOverIt) {
    StartStall();
    Visit({{0, 100, "id=10001,count=1"}}, {});
    std::vector<std::string> fields = {"u16:30"};
    for (int i = 0; i < 30; ++i)
        for (std::string& f : Record(1700000000 + i, "客" + std::to_string(i), Words("在吗"))) fields.push_back(f);
    Game(665, fields);
    Frames(1);
    const StallBoard& board = Guest()->GetBoard();
    ASSERT_TRUE(board.GetBar()->IsVisible()) << "thirty lines are taller than the board";
    const HUD_RECT area = board.GetLabel()->GetRect();
    CHUDMouseMsg wheel;
    wheel.code = CHUDMouseMsg::kWheel;
    wheel.point = HUD_POSITION(area.pos.x + 5, area.pos.y + 5);
    wheel.wheelDelta = -1000; // down past the end: held at the bar's end
    Guest()->OnMouseWheel(wheel);
    const int end = board.GetBar()->GetPos();
    // The end must be above zero, or there would be nothing to scroll back and the next checks
    // would mean nothing.
    ASSERT_GT(end, 0);
    wheel.wheelDelta = 20; // up: earlier lines (the bar keeps to its steps)
    Guest()->OnMouseWheel(wheel);
    const int up = board.GetBar()->GetPos();
    EXPECT_LT(up, end);
    // The bar moves in its own steps, so a turn of 20 need not move it by exactly 20; up to 25 is
    // accepted.
    EXPECT_GE(up, end - 25);
    // The label is moved against the bar: at position p its content is shifted by -p.
    EXPECT_EQ(board.GetLabel()->GetClientOffset().y, -up);
    wheel.point = HUD_POSITION(area.pos.x - 50, area.pos.y - 50); // not over the board
    // The message still carries the upward turn of 20, so the bar stays put only because the point
    // lies outside the board.
    Guest()->OnMouseWheel(wheel);
    EXPECT_EQ(board.GetBar()->GetPos(), up);
}

} // namespace
} // namespace shelltest
