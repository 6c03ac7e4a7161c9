// The bank and area rights dialogs: rows filled from the rights, what OK sends, the rights rule and the
// answers of other areas.
#include <gtest/gtest.h>

#include <functional>

#include "GuiInterfaces/gang/DlgGangBankAuthority.h"
#include "GuiInterfaces/gang/DlgGangStorageAuthority.h"
#include "GuiInterfaces/gang/PnlGangBankAuthoritySet.h"
#include "GuiInterfaces/gang/PnlGangStorageAuthoritySet.h"
#include "gang/GangStorageFixture.h"
#include "game/gang/GangStorageRules.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDNumberEditBox.h"
#include "platform/VirtualKeys.h"

namespace {

using gangtest::GangStorageFixture;
using Bytes = std::vector<std::uint8_t>;

class GangStorageRightsTest : public GangStorageFixture {
protected:
    void SetUp() override {
        GangStorageFixture::SetUp();
        ASSERT_NE(g_pDlgGangBankAuthority, nullptr);
        ASSERT_NE(g_pDlgGangStorageAuthority, nullptr);
    }
    static Bytes Right(std::uint32_t op, std::uint16_t key, std::int32_t post, std::int32_t devotion, std::int32_t quota) {
        return StorageRequest(op, key, {post, devotion, quota});
    }
};

TEST_F(GangStorageRightsTest, RowsEditPostsTwoToSixThenZero) {
    const std::pair<int, int> rows[] = {{0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {5, 0}, {6, -1}, {-1, -1}};
    for (const auto& [row, post] : rows) EXPECT_EQ(GangStoragePostOfRow(row), post) << row;
}

TEST_F(GangStorageRightsTest, BankRowsShowTheRightsAndOkSendsEveryRow) {
    SendMember(1, 0, true);
    Rights bank = AllRights(0, -1);
    bank[2] = {300, 1234567};
    bank[3] = {0, 0};
    bank[0] = {10, 500};
    SendHeader(0, 1, 1, bank);
    DlgGangBankAuthority* dlg = g_pDlgGangBankAuthority;
    dlg->Show(1);
    EXPECT_TRUE(dlg->GetCheck(0)->GetCheck());
    EXPECT_EQ(dlg->GetRowPanel(0)->GetDevotionEdit()->GetText(), L"300");
    EXPECT_EQ(dlg->GetRowPanel(0)->GetDingEdit()->GetText(), L"123");
    EXPECT_EQ(dlg->GetRowPanel(0)->GetLiangEdit()->GetText(), L"45");
    EXPECT_EQ(dlg->GetRowPanel(0)->GetWenEdit()->GetText(), L"67");
    EXPECT_TRUE(dlg->GetCheck(1)->GetCheck()) << "no limit is a checked row at 0";
    EXPECT_EQ(dlg->GetRowPanel(1)->GetMoney(), 0);
    EXPECT_FALSE(dlg->GetCheck(2)->GetCheck());
    EXPECT_EQ(dlg->GetRowPanel(2)->GetDevotionEdit()->GetText(), L"");
    EXPECT_FALSE(dlg->GetRowPanel(2)->IsEnable());
    EXPECT_TRUE(dlg->GetRowPanel(0)->IsEnable());
    ExpectPicture("gang/storage-rights", "gang-bank-rights.png");

    // Row 5 (post 0) unchecked: -1 and -1; every row is sent, changed or not.
    dlg->GetCheck(5)->SetCheck(0);
    std::size_t before = SentSize();
    Click(dlg->GetOkButton());
    EXPECT_EQ(SentBytes(before), (std::vector<Bytes>{Right(2, 0, 2, 300, 1234567), Right(2, 0, 3, 0, 0),
                                                      Right(2, 0, 4, -1, -1), Right(2, 0, 5, -1, -1),
                                                      Right(2, 0, 6, -1, -1), Right(2, 0, 0, -1, -1)}));
    EXPECT_FALSE(dlg->IsVisible());

    // Money beyond the request's signed 32-bit field: nothing is sent, the dialog stays with what was
    // typed and says why.
    dlg->Show(1);
    dlg->GetRowPanel(0)->GetDingEdit()->SetText(L"300000");
    PromptsAfter();
    before = SentSize();
    Click(dlg->GetOkButton());
    EXPECT_TRUE(SentBytes(before).empty());
    EXPECT_TRUE(dlg->IsVisible());
    EXPECT_EQ(PromptsAfter(), (std::vector<std::string>{"每日支取上限过大，请重新输入"}));

    // A refused answer leaves the rows; a good one refills them.
    Deliver(586, [](engine::MessageWriter& w) { w.PutBits(0, 8); });
    EXPECT_EQ(dlg->GetRowPanel(0)->GetDingEdit()->GetText(), L"300000");
    Deliver(586, [&](engine::MessageWriter& w) {
        w.PutBits(1, 8);
        PutRights(w, bank);
    });
    EXPECT_EQ(dlg->GetRowPanel(0)->GetDingEdit()->GetText(), L"123");
}

// A header notice (576) comes with every change of the bank's balance: while the dialog is shown, only other
// bank rights fill the rows anew, and the player is told when that replaces what was typed; hidden, the rows
// follow the rights. A header the data layer refused as cut leaves them.
TEST_F(GangStorageRightsTest, BankRowsKeepWhatWasTypedUntilTheRightsChange) {
    SendMember(1, 0, true);
    Rights bank = AllRights(0, -1);
    bank[2] = {300, 1234567};
    SendHeader(100, 1, 1, bank);
    DlgGangBankAuthority* dlg = g_pDlgGangBankAuthority;
    const auto ding = [&] { return dlg->GetRowPanel(0)->GetDingEdit()->GetText(); };
    dlg->Show(1);
    dlg->GetRowPanel(0)->GetDingEdit()->SetText(L"7");
    dlg->GetCheck(1)->SetCheck(1);
    PromptsAfter();

    SendHeader(250, 1, 1, bank);
    Deliver(576, [](engine::MessageWriter& w) { w.PutBits(900, 32); });
    EXPECT_EQ(ding(), L"7") << "the balance changed, the rights did not";
    EXPECT_TRUE(dlg->GetCheck(1)->GetCheck());
    EXPECT_TRUE(PromptsAfter().empty());

    Rights changed = bank;
    changed[2] = {300, 50000};
    SendHeader(250, 1, 1, changed);
    EXPECT_EQ(ding(), L"5");
    EXPECT_FALSE(dlg->GetCheck(1)->GetCheck());
    EXPECT_EQ(PromptsAfter(), (std::vector<std::string>{"银库权限已被更改，未提交的修改已按新的权限重新填写"}));

    // Other rights again on rows the player left as filled: refilled without a word.
    SendHeader(250, 1, 1, bank);
    EXPECT_EQ(ding(), L"123");
    EXPECT_TRUE(PromptsAfter().empty());

    // Hidden, the rows follow every header.
    dlg->GetRowPanel(0)->GetDingEdit()->SetText(L"7");
    dlg->Show(0);
    SendHeader(300, 1, 1, bank);
    EXPECT_EQ(ding(), L"123");
}

// Cancel, the close button and Escape discard what was typed: shown again with no message between, the rows
// are the bank's rights, and OK sends those.
TEST_F(GangStorageRightsTest, CancelCloseAndEscapeDiscardTheEdits) {
    SendMember(1, 0, true);
    Rights bank = AllRights(0, -1);
    bank[2] = {300, 200000};
    SendHeader(100, 1, 1, bank);
    DlgGangBankAuthority* dlg = g_pDlgGangBankAuthority;
    const struct {
        const char* way;
        std::function<void()> hide;
    } ways[] = {
        {"Cancel", [&] { Click(dlg->GetCancelButton()); }},
        {"the close button", [&] { Click(dlg->GetCloseButton()); }},
        {"Escape", [&] { Press(platform::VK_ESCAPE); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        dlg->Show(1);
        dlg->GetRowPanel(0)->GetDingEdit()->SetText(L"207");
        dlg->GetCheck(1)->SetCheck(1);
        Check(dlg->GetCheck(1));
        w.hide();
        ASSERT_FALSE(dlg->IsVisible());

        dlg->Show(1);
        EXPECT_EQ(dlg->GetRowPanel(0)->GetDingEdit()->GetText(), L"20");
        EXPECT_FALSE(dlg->GetCheck(1)->GetCheck());
        EXPECT_FALSE(dlg->GetRowPanel(1)->IsEnable());
        const std::size_t before = SentSize();
        Click(dlg->GetOkButton());
        EXPECT_EQ(SentBytes(before),
                  (std::vector<Bytes>{Right(2, 0, 2, 300, 200000), Right(2, 0, 3, -1, -1), Right(2, 0, 4, -1, -1),
                                      Right(2, 0, 5, -1, -1), Right(2, 0, 6, -1, -1), Right(2, 0, 0, -1, -1)}));
    }
}

TEST_F(GangStorageRightsTest, WithoutGangRightOneNothingCanBeSent) {
    SendMember(3, 0, false);
    SendHeader(0, 1, 1, AllRights(0, 0));
    g_pDlgGangBankAuthority->Show(1);
    for (int row = 0; row < DlgGangStorageRightsBase::kRows; ++row) {
        EXPECT_FALSE(g_pDlgGangBankAuthority->GetCheck(row)->IsEnable());
        EXPECT_TRUE(g_pDlgGangBankAuthority->GetRow(row)->IsEnable()) << "checked rows stay editable";
    }
    EXPECT_FALSE(g_pDlgGangBankAuthority->GetOkButton()->IsEnable());
    Deliver(809, [](engine::MessageWriter& w) { w.PutBits(2, 32); });
    EXPECT_TRUE(g_pDlgGangBankAuthority->GetOkButton()->IsEnable());
    EXPECT_TRUE(g_pDlgGangBankAuthority->GetCheck(0)->IsEnable());
}

TEST_F(GangStorageRightsTest, AreaRowsFollowTheirAreaOnly) {
    SendMember(1, 0, true);
    SendHeader(0, 1, 3, AllRights(0, 0));
    Rights left = AllRights(0, -1);
    left[4] = {20, 6};
    SendArea(0x0001, "", left, {});
    SendArea(0x0000, "", AllRights(0, 0), {});
    ShowStorage();
    Click(Area(1)->GetRightsButton());
    DlgGangStorageAuthority* dlg = g_pDlgGangStorageAuthority;
    ASSERT_TRUE(dlg->IsVisible());
    EXPECT_EQ(dlg->GetArea(), 0x0001);
    EXPECT_TRUE(dlg->GetCheck(2)->GetCheck());
    EXPECT_EQ(dlg->GetRowPanel(2)->GetDevotionEdit()->GetText(), L"20");
    EXPECT_EQ(dlg->GetRowPanel(2)->GetItemsEdit()->GetText(), L"6");
    EXPECT_FALSE(dlg->GetCheck(0)->GetCheck());

    // 587 for another area changes nothing; for this area it refills.
    Rights changed = AllRights(5, 9);
    for (std::uint16_t key : {std::uint16_t{0x0000}, std::uint16_t{0x0001}}) {
        Deliver(587, [&](engine::MessageWriter& w) {
            w.PutBits(1, 8);
            w.PutBits(key, 16);
            PutRights(w, changed);
        });
        EXPECT_EQ(dlg->GetCheck(0)->GetCheck() != 0, key == 0x0001);
    }
    const std::size_t before = SentSize();
    Click(dlg->GetOkButton());
    const auto sent = SentBytes(before);
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0], Right(3, 0x0001, 2, 5, 9));
    EXPECT_EQ(sent[5], Right(3, 0x0001, 0, 5, 9));
}

} // namespace
