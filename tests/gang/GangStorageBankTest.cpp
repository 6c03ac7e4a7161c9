// The gang storage window and its bank: opening and closing by the server, the caption, the quota label,
// the deposit and withdraw boxes, the purchase page and the two log pages.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "GuiInterfaces/gang/PnlGangStorageBuy.h"
#include "GuiInterfaces/gang/PnlGangStorageLog.h"
#include "datalayer/GangStorageRecords.h"
#include "game/slots/HUDSlot.h"
#include "gang/GangStorageFixture.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMultilineEditBox.h"
#include "hudlib/HUDRadioButton.h"

namespace {

using gangtest::GangStorageFixture;
using Bytes = std::vector<std::uint8_t>;

// Builds the expected bytes through the same writer helper the fixtures use, so a notice can be
// compared whole: message 213, a 64-bit value, then an 8-bit 2.
Bytes GuiControlClosed() {
    return gangtest::ToServer(213, [](engine::MessageWriter& w) {
        w.PutBits64(0x8000000, 64);
        w.PutBits(2, 8);
    });
}

class GangStorageBankTest : public GangStorageFixture {
protected:
    void SetUp() override {
        GangStorageFixture::SetUp();
        ASSERT_NE(Dlg(), nullptr);
    }
    // The GUI-control notices (213) sent from the index on.
    std::vector<Bytes> GuiControls(std::size_t from) const {
        // Bytes 4 and 5 hold the message id, low byte first, so 213 appears as 213 and 0. The size
        // check comes first because index 5 is read. Requests() in the fixture is the counterpart
        // that drops these notices.
        std::vector<Bytes> out;
        for (const Bytes& bytes : SentBytes(from))
            if (bytes.size() > 5 && bytes[4] == 213 && bytes[5] == 0) out.push_back(bytes);
        return out;
    }
};

// Walks one window through show, tab change, server close, second show and logout. The order
// matters: the second show has to undo the tab chosen before the close.
TEST_F(GangStorageBankTest, TheServerOpensAndClosesTheWindow) {
    SendMember(2, 0, true);
    // The three numbers are distinct so the caption can be traced: it must show the 4. The gang
    // record sent by SendMember carries a 2 in its own first number, so a caption built from that
    // would fail.
    Deliver(593, [](engine::MessageWriter& w) {
        w.PutBits(gangtest::kGangId, 32);
        w.PutBits(1, 16);
        for (std::uint32_t v : {12u, 4u, 3u}) w.PutBits(v, 32);
    });
    // 1234567 wen reads as 123锭45两67文, because 10000 wen make one 锭 and 100 make one 两.
    SendHeader(1234567, 1, 1, AllRights(0, 0));
    ShowStorage();
    ASSERT_TRUE(Dlg()->IsVisible());
    EXPECT_EQ(Dlg()->GetCaption(), L"帮会仓库（4级）");
    EXPECT_TRUE(Dlg()->IsStoragePageShown());
    EXPECT_TRUE(Dlg()->GetAuthorityButton()->IsEnable());
    EXPECT_EQ(Dlg()->GetBalanceLabel()->GetCaption(), L"余额：123锭45两67文银币");
    // The item log tab hides the storage page: no right-click deposits then.
    Dlg()->GetRadio(2)->SetCheck(1);
    // The radio was set by code, not clicked, so the test asks for the page switch itself.
    Dlg()->ShowPagesByRadios();
    EXPECT_FALSE(Dlg()->IsStoragePageShown());
    EXPECT_TRUE(Dlg()->GetItemLog()->IsVisible());

    // Taken just before the message, so that only notices caused by this close are compared. The
    // comparison is with a list of one, so a second notice for the same close fails too.
    std::size_t before = SentSize();
    Deliver(592, [](engine::MessageWriter& w) { w.PutBits(0, 32); });
    EXPECT_FALSE(Dlg()->IsVisible());
    EXPECT_EQ(GuiControls(before), std::vector<Bytes>{GuiControlClosed()});
    // Shown again it starts on the storage page; logging out hides it.
    ShowStorage();
    EXPECT_TRUE(Dlg()->IsStoragePageShown());
    before = SentSize();
    Deliver(4);
    EXPECT_FALSE(Dlg()->IsVisible());
    EXPECT_EQ(GuiControls(before), std::vector<Bytes>{GuiControlClosed()});
}

// The label depends on the post, the devotion, the bank right of that post and the money already
// taken. Each case sends all of them anew, so no case leans on the one before. The storage is not
// opened here: the caption has to be right without ShowStorage().
TEST_F(GangStorageBankTest, QuotaLabelFollowsPostDevotionAndWhatWasTaken) {
    struct Case {
        const char* name;
        std::int32_t post, devotion;
        GangStorageRight right;
        std::int64_t taken;
        const wchar_t* text;
    };
    // A right is {minimum devotion, quota}: quota -1 means no right, 0 no limit, and a positive
    // number is the daily limit in wen. With 50000 allowed and 20000 taken, 30000 remain, shown as
    // 3锭. With 60000 taken the difference would be negative, and the label stops at 0.
    const Case cases[] = {
        {"below the minimum devotion, even without a limit", 3, 10, {50, 0}, 0, L"今日可取：无权取款"},
        {"no right", 3, 100, {0, -1}, 0, L"今日可取：无权取款"},
        {"no limit", 3, 100, {0, 0}, 0, L"今日可取：不限"},
        {"what is left today", 3, 100, {0, 50000}, 20000, L"今日可取：3锭银币"},
        {"more taken than the quota shows zero", 3, 100, {0, 50000}, 60000, L"今日可取：0银币"},
        {"the leader has no special case", 1, 100, {0, -1}, 0, L"今日可取：无权取款"},
        {"post 9 counts as post 0", 9, 100, {0, 0}, 0, L"今日可取：不限"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendMember(c.post, c.devotion, false);
        // The other posts get a devotion of 1000000 and no right, so a label that reads the wrong
        // row shows 无权取款 and fails the cases that expect an amount or 不限.
        Rights bank = AllRights(1000000, -1);
        // Mirrors the rule under test: posts 0 to 6 index their own row and others fall back to
        // row 0, so post 9 puts its right there.
        bank[c.post >= 0 && c.post <= 6 ? c.post : 0] = c.right;
        SendTaken(c.taken, 0, 0);
        // The balance is 0 throughout, so 不限 and 3锭 also show that the quota text is not capped by
        // what the bank holds.
        SendHeader(0, 1, 1, bank);
        EXPECT_EQ(Dlg()->GetQuotaLabel()->GetCaption(), c.text);
    }
}

TEST_F(GangStorageBankTest, DepositAndWithdrawSendOnlyAnAmountThatFits) {
    SendMember(2, 0, false);
    SendHeader(0, 1, 1, AllRights(0, 0));
    ShowStorage();
    // Expected request 573: the operation (4 deposits, 5 withdraws), a 16-bit key of 0, then the
    // amount in wen as 32 bits.
    const auto money = [](std::uint32_t op, std::uint32_t amount) {
        return gangtest::ToServer(573, [&](engine::MessageWriter& w) {
            w.PutBits(op, 32);
            w.PutBits(0, 16);
            w.PutBits(amount, 32);
        });
    };
    struct Case {
        const char* name;
        bool deposit;
        std::uint32_t key;
        std::vector<std::wstring> units;
        std::vector<Bytes> sent;
        std::vector<std::string> prompts;
    };
    // The typed units are 锭, 两 and 文: 1, 2, 3 gives 10000 + 200 + 3 = 10203. 500000锭 would be
    // 5000000000 wen, above the 4294967295 that 32 bits hold, so it must be refused and not
    // wrapped. The withdrawal of 50 is sent although the header gave a balance of 0: the window
    // leaves that check to the receiver.
    const Case cases[] = {
        {"deposit", true, 'Y', {L"1", L"2", L"3"}, {money(4, 10203)}, {}},
        {"deposit of nothing asks for an amount", true, 'Y', {}, {}, {"请输入要存入的金额"}},
        {"deposit beyond the request's 32 bits is refused as too large", true, 'Y', {L"500000"}, {}, {"存入金额过大，请分次存入"}},
        {"deposit cancelled", true, 'N', {L"1"}, {}, {}},
        {"deposit box ended from outside", true, 0, {L"1"}, {}, {}},
        {"withdraw", false, 'Y', {L"0", L"0", L"50"}, {money(5, 50)}, {}},
        {"withdraw of nothing is ignored", false, 'Y', {}, {}, {}},
        {"withdraw cancelled", false, 'N', {L"1"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The result is dropped on purpose: this clears prompts left from earlier, so the later
        // call returns only those of this case.
        PromptsAfter();
        // Must be set before the click, since the frame hook types and presses while the box is
        // open. It also empties boxTexts, which lets the last check demand exactly one box per
        // case.
        AnswerMoneyBox(c.key, c.units);
        const std::size_t before = SentSize();
        Click(c.deposit ? Dlg()->GetDepositButton() : Dlg()->GetWithdrawButton());
        EXPECT_EQ(SentBytes(before), c.sent);
        EXPECT_EQ(PromptsAfter(), c.prompts);
        EXPECT_EQ(boxTexts, (std::vector<std::wstring>{c.deposit ? L"存入帮会钱庄" : L"从帮会钱庄取出"}));
    }
}

// The purchase page is its layout only: each of its five buttons takes its click and changes nothing: no
// request, no question, no dialog shown or hidden, no label or slot filled.
TEST_F(GangStorageBankTest, PurchasePageButtonsDoNothing) {
    ShowStorage();
    PnlGangStorageBuy* page = Dlg()->GetBuyPage();
    ASSERT_NE(page, nullptr);
    // Collects the visible dialogs as pointers, so a comparison notices one dialog replacing
    // another even when the number stays the same.
    const auto shownDialogs = [this] {
        std::vector<CHUDWindow*> shown;
        for (CHUDWindow* dialog : Active()->GetDialogs())
            if (dialog->IsVisible()) shown.push_back(dialog);
        return shown;
    };
    const auto texts = [page] {
        std::vector<std::wstring> out;
        for (const char* name : {"DlgGangStorage_Buy_LblCount", "DlgGangStorage_Buy_LblTitle",
                                 "DlgGangStorage_Buy_LblUnitPrice", "DlgGangStorage_Buy_LblTotalPrice"}) {
            auto* label = dynamic_cast<CHUDLabel*>(page->FindWindowByName(name));
            out.push_back(label ? label->GetCaption() : L"<missing>");
        }
        return out;
    };
    // Counts a slot that cannot be found as filled, so a result of 0 proves both that each of the
    // kSlots names exists and that none holds an object. The names carry two digits, such as
    // Slot07.
    const auto filledSlots = [page] {
        int n = 0;
        for (int i = 0; i < PnlGangStorageBuy::kSlots; ++i) {
            char name[40];
            std::snprintf(name, sizeof name, "DlgGangStorage_Slot_Slot%02d", i);
            auto* slot = dynamic_cast<HUDSlot*>(page->FindWindowByName(name));
            n += !slot || slot->GetObject() ? 1 : 0;
        }
        return n;
    };
    page->Show(1);
    ASSERT_TRUE(page->IsVisible());
    // The snapshots are taken after the page is shown, so that showing it does not count as an
    // effect of a button.
    const std::vector<CHUDWindow*> dialogsBefore = shownDialogs();
    const std::vector<std::wstring> textsBefore = texts();
    for (const char* name : {"DlgGangStorage_Buy_BtnSetPrice", "DlgGangStorage_Buy_BtnGetDown",
                             "DlgGangStorage_Buy_BtnGetDownAll", "DlgGangStorage_Buy_BtnStop",
                             "DlgGangStorage_Buy_BtnReName"}) {
        CHUDWindow* button = page->FindWindowByName(name);
        ASSERT_NE(button, nullptr) << name;
        // Requests() leaves out the 213 notices, so only other messages count. The two frames
        // after the click give an effect that is not immediate time to appear before the checks.
        const std::size_t before = SentSize();
        Click(button);
        Frames(2);
        EXPECT_TRUE(Requests(before).empty()) << name;
        EXPECT_TRUE(Active()->GetModalStack().empty()) << name;
        EXPECT_EQ(shownDialogs(), dialogsBefore) << name;
        EXPECT_TRUE(page->IsVisible()) << name;
        EXPECT_EQ(texts(), textsBefore) << name;
        EXPECT_EQ(filledSlots(), 0) << name;
    }
}

// Log lines print local time, so the tests pin the process to UTC and put the old zone back
// afterwards. Without this the expected texts would hold only on machines set to UTC.
class GangStorageLogTest : public GangStorageFixture {
protected:
    void SetUp() override {
        GangStorageFixture::SetUp();
        const char* tz = std::getenv("TZ");
        // Copied into a string because setenv may invalidate the pointer from getenv. hadTz_ is
        // kept apart because an unset TZ and an empty one are different settings to restore.
        savedTz_ = tz ? tz : "";
        hadTz_ = tz != nullptr;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        if (hadTz_)
            setenv("TZ", savedTz_.c_str(), 1);
        else
            unsetenv("TZ");
        // The C library keeps the zone it has parsed, so tzset must follow the change of the
        // variable here as it does in SetUp.
        tzset();
        GangStorageFixture::TearDown();
    }

private:
    std::string savedTz_;
    bool hadTz_ = false;
};

TEST_F(GangStorageLogTest, LinesByOperation) {
    constexpr std::uint32_t kMarch7 = 1299456300; // 2011-03-07 00:05:00 UTC
    struct Case {
        const char* name;
        GangStorageLogRecord record;
        const wchar_t* line;
    };
    // Operations 4 and 5 print the money, 6 and 7 the item name and count. Dates and times have no
    // leading zeros: 3661 seconds after 0:5:0 is 1:6:1. An empty title leaves the space before the
    // verb, while operation 8 yields an empty string without even a line break.
    const Case cases[] = {
        {"item in", {kMarch7, "聂风", 2, 6, 20201, 20, 0}, L"2011-3-7 0:5:0 [聂风]副帮主 存入 续命丹×20\n"},
        {"item out", {kMarch7 + 3661, "步惊云", 0, 7, 10001, 1, 0}, L"2011-3-7 1:6:1 [步惊云]帮众 取出 青锋剑×1\n"},
        {"unknown item: no name, still the count", {kMarch7, "秦霜", 5, 6, 99999, 3, 0}, L"2011-3-7 0:5:0 [秦霜]长老 存入 ×3\n"},
        {"money in", {kMarch7, "聂风", 2, 4, 0, 0, 1234567}, L"2011-3-7 0:5:0 [聂风]副帮主 存入 123锭45两67文银币\n"},
        {"money out, title 18 is empty", {kMarch7, "孔慈", 18, 5, 0, 0, 50}, L"2011-3-7 0:5:0 [孔慈] 取出 50文银币\n"},
        {"operation 8 adds nothing", {kMarch7, "孔慈", 2, 8, 0, 0, 0}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PnlGangStorageLog::FormatLine(c.record), c.line);
    }
}

TEST_F(GangStorageLogTest, EachLogPageShowsItsOwnLogAndLogoutEmptiesThem) {
    ShowStorage();
    // Two records in one message, differing only in operation, 6 then 7. The page must join them
    // in the order sent, and the coin log must stay empty.
    Deliver(579, [](engine::MessageWriter& w) {
        w.PutBits(0, 8);
        w.PutBits(2, 16);
        for (std::uint32_t op : {6u, 7u}) {
            w.PutBits(1299456300, 32);
            w.PutText("聂风");
            for (std::uint32_t v : {2u, op, 20201u, 2u}) w.PutBits(v, 32);
            w.PutBits64(0, 64);
        }
    });
    EXPECT_EQ(Dlg()->GetItemLog()->GetEdit()->GetText(),
              L"2011-3-7 0:5:0 [聂风]副帮主 存入 续命丹×2\n2011-3-7 0:5:0 [聂风]副帮主 取出 续命丹×2\n");
    EXPECT_EQ(Dlg()->GetCoinLog()->GetEdit()->GetText(), L"");
    Deliver(4);
    EXPECT_EQ(Dlg()->GetItemLog()->GetEdit()->GetText(), L"");
}

} // namespace
