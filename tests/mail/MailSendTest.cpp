// The mail box's send form in the world: attachments from the bag (seven at most, bound and time-limited
// items refused), postage, cash on delivery, amounts that do not fit the message, the send message's
// fields, and the contacts remembered after a successful send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiInterfaces/mail/DlgMailBox.h"
#include "GuiInterfaces/mail/PnlMailSend.h"
#include "datalayer/ItemInstanceRecord.h"
#include "game/common/utlCurrency.h"
#include "game/screens/UIProfile.h"
#include "game/screens/UIProfiles.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDStringTable.h"
#include "invites/InviteFixture.h"
#include "platform/Format.h"

namespace {

class MailSendTest : public invitetest::InviteFixture {
protected:
    void SetUp() override {
        InviteFixture::SetUp();
        // The postage: its currency (4), the base (5) and the price of an attachment (6), one a message.
        for (std::int32_t kind : {4, 5, 6})
            Deliver(81, [kind](engine::MessageWriter& w) {
                w.PutBits(static_cast<std::uint32_t>(kind), 8);
                w.PutBits(static_cast<std::uint32_t>(kind == 4 ? 3 : kind == 5 ? 30 : 10), 32);
            });
        for (std::uint8_t slot = 0; slot < 10; ++slot) {
            ItemInstanceRecord item;
            item.templateId = 20201;
            item.count = slot + 1;
            item.slot = slot;
            if (slot == 8) item.flags = ItemInstanceRecord::kFlagBound;
            if (slot == 9) item.timeLimit = 3600;
            PutItem(2, item);
        }
        Deliver(521);
        g_pDlgMailBox->m_ui.m_pRadSend->SetCheck(1);
        g_pDlgMailBox->SyncPanels();
        form = g_pPnlMailSend;
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->IsVisible());
    }
    void Set(CHUDEditBox* box, const wchar_t* text) {
        box->SetText(CHUDString(text));
        form->UpdateSendButton();
    }
    void Receiver(const wchar_t* name) {
        form->m_ui.m_pCbbReciverName->SetText(name);
        form->UpdateSendButton();
    }
    // The postage label for an amount in the postage currency (counter 4: silver).
    static CHUDString Postage(std::int32_t amount) {
        CHUDString money;
        FormatCurrency(money, 3, amount, 0);
        return platform::FormatWide(GetHUDString("IDS_DLGMAIL_LBLPOSTAGE"), money);
    }
    bool SendEnabled() const { return form->m_ui.m_pBtnSend->IsEnable(); }

    PnlMailSend* form = nullptr;
};

// The player's silver stands on the silver coin's row, right after the coin: the coin is its label's mark,
// not a lone button.
TEST_F(MailSendTest, TheSilverStandsBesideItsCoin) {
    Deliver(322, [](engine::MessageWriter& w) {
        for (std::uint64_t amount : {0ull, 0ull, 125030ull, 0ull}) w.PutBits64(amount, 64);
        w.PutBits(0, 8);
        w.PutBits(0, 8);
    });
    CHUDString silver;
    FormatCurrency(silver, 3, 125030, 0);
    EXPECT_EQ(form->m_ui.m_pLblCash->GetCaption(), silver);
    const HUD_RECT coin = form->m_ui.m_pPicMoney->GetScreenRect();
    const HUD_RECT cash = form->m_ui.m_pLblCash->GetScreenRect();
    EXPECT_LT(cash.pos.y, coin.pos.y + coin.size.height) << "on the coin's row";
    EXPECT_GT(cash.pos.y + cash.size.height, coin.pos.y) << "on the coin's row";
    EXPECT_GE(cash.pos.x, coin.pos.x + coin.size.width) << "after the coin";
    EXPECT_LE(cash.pos.x, coin.pos.x + coin.size.width + 8) << "right after the coin";
}

TEST_F(MailSendTest, SevenAttachmentsAreSentInSlotOrder) {
    Receiver(L"赵灵儿");
    for (std::int32_t slot = 0; slot < 8; ++slot) form->AddAttachment(slot);
    EXPECT_EQ(form->AttachmentCount(), 7) << "an eighth item does nothing";
    EXPECT_FALSE(form->m_ui.m_pEdtTitle->GetText().empty()) << "the first item names the mail";
    EXPECT_EQ(form->m_ui.m_pLblPostage->GetCaption(), Postage(100)) << "30 + 7 x 10";
    ASSERT_TRUE(SendEnabled());
    const std::size_t from = SentSize();
    form->OnSend(nullptr); // no money: no question
    const auto sent = SentFrom(from);
    ASSERT_EQ(sent.size(), 1u);
    engine::MessageReader* r = host::NewMessageReader(sent[0].bytes.data(), sent[0].bits);
    EXPECT_EQ(r->TakeBits(32), 6u);
    EXPECT_EQ(r->TakeBits(32), 611u);
    EXPECT_EQ(r->TakeString(), "赵灵儿");
    r->TakeString();
    EXPECT_EQ(r->TakeString(), "");
    EXPECT_EQ(r->TakeBits(32), 0u) << "money sent with the mail";
    EXPECT_EQ(r->TakeBits(32), 0u);
    EXPECT_EQ(r->TakeBits(8), 7u);
    for (std::uint64_t slot = 0; slot < 7; ++slot) EXPECT_EQ(r->TakeBits64(64), slot | ((slot + 1) << 32));
    EXPECT_FALSE(r->Overrun());
    EXPECT_TRUE(r->AtEnd());
    r->Release();
}

// An attachment whose item has left the bag is taken off and the mail waits for the next press.
TEST_F(MailSendTest, AnAttachmentWhoseItemHasGoneIsTakenOffAndNothingIsSent) {
    Receiver(L"赵灵儿");
    form->AddAttachment(2);
    form->AddAttachment(3);
    ItemInstanceRecord gone;
    gone.slot = 3;
    PutItem(2, gone);
    const std::size_t from = SentSize();
    form->OnSend(nullptr);
    EXPECT_TRUE(SentFrom(from).empty());
    EXPECT_EQ(form->AttachmentCount(), 1);
    EXPECT_EQ(form->GetAttachments()[1], -1);
    EXPECT_EQ(form->m_ui.m_pLblPostage->GetCaption(), Postage(40)) << "30 + 1 x 10";
    form->OnSend(nullptr);
    const auto sent = SentFrom(from);
    ASSERT_EQ(sent.size(), 1u);
    engine::MessageReader* r = host::NewMessageReader(sent[0].bytes.data(), sent[0].bits);
    r->TakeBits(32), r->TakeBits(32), r->TakeString(), r->TakeString(), r->TakeString(), r->TakeBits(32), r->TakeBits(32);
    EXPECT_EQ(r->TakeBits(8), 1u);
    EXPECT_EQ(r->TakeBits64(64), 2u | (3ull << 32));
    EXPECT_TRUE(r->AtEnd());
    r->Release();
}

TEST_F(MailSendTest, BoundAndTimedItemsAreRefusedAndTheFormResetsOnHide) {
    form->AddAttachment(8);
    form->AddAttachment(9);
    EXPECT_EQ(form->AttachmentCount(), 0);
    form->AddAttachment(3);
    EXPECT_EQ(form->GetAttachments()[0], 3);
    EXPECT_EQ(form->m_ui.m_pLblPostage->GetCaption(), Postage(40));
    g_pDlgMailBox->Show(0);
    EXPECT_EQ(form->AttachmentCount(), 0) << "hiding the mail box gives the items back";
}

TEST_F(MailSendTest, CashOnDeliveryNeedsAPriceAndAnAttachment) {
    Receiver(L"林月如");
    Set(form->m_ui.m_pEdtTitle, L"剑");
    EXPECT_TRUE(SendEnabled());
    form->m_ui.m_pRadAskMoney->SetCheck(1);
    form->UpdateMoneyInputs();
    Set(form->m_ui.m_pEdtAskMoney_Liang, L"20");
    EXPECT_FALSE(SendEnabled()) << "a price without an attachment";
    form->AddAttachment(0);
    EXPECT_TRUE(SendEnabled());
    EXPECT_EQ(form->AskAmount(), 2000);
    // An amount that does not fit the message's 32-bit field keeps the button off.
    Set(form->m_ui.m_pEdtAskMoney_Ding, L"500000");
    EXPECT_EQ(form->AskAmount(), -1);
    EXPECT_FALSE(SendEnabled());
    Set(form->m_ui.m_pEdtAskMoney_Ding, L"99999999999");
    EXPECT_FALSE(SendEnabled());
    Set(form->m_ui.m_pEdtAskMoney_Ding, L"1");
    EXPECT_EQ(form->AskAmount(), 12000);
    const std::size_t from = SentSize();
    form->SendMail();
    const auto sent = SentFrom(from);
    ASSERT_EQ(sent.size(), 1u);
    engine::MessageReader* r = host::NewMessageReader(sent[0].bytes.data(), sent[0].bits);
    r->TakeBits(32);
    r->TakeBits(32);
    for (int i = 0; i < 3; ++i) r->TakeString();
    EXPECT_EQ(r->TakeBits(32), 2u) << "cash on delivery";
    EXPECT_EQ(r->TakeBits(32), 12000u);
    EXPECT_EQ(r->TakeBits(8), 1u);
    r->Release();
}

TEST_F(MailSendTest, ASuccessfulSendRemembersTheReceiverOnce) {
    ASSERT_TRUE(g_ProfileAccount.Create(root_.File("account.xml")));
    for (int round = 0; round < 2; ++round) {
        Receiver(L"韩菱纱");
        Set(form->m_ui.m_pEdtTitle, L"信");
        Deliver(617, [](engine::MessageWriter& w) {
            w.PutBits(1, 32);
            w.PutBits(1, 32);
            w.PutText("");
        });
        EXPECT_EQ(form->m_ui.m_pCbbReciverName->GetText(), L"韩菱纱") << "the receiver stays";
        EXPECT_TRUE(form->m_ui.m_pEdtTitle->GetText().empty()) << "the rest is reset";
    }
    EXPECT_EQ(form->GetContacts(), (std::vector<std::string>{"韩菱纱"}));
    EXPECT_EQ(form->m_ui.m_pCbbReciverName->GetItemCount(), 1);
    std::vector<std::string> stored;
    ASSERT_TRUE(g_ProfileAccount.GetStringList(PnlMailSend::kContactList, stored));
    EXPECT_EQ(stored, form->GetContacts());
    // A failed send keeps the form filled.
    Set(form->m_ui.m_pEdtTitle, L"信");
    Deliver(617, [](engine::MessageWriter& w) {
        w.PutBits(1, 32);
        w.PutBits(0, 32);
        w.PutText("");
    });
    EXPECT_EQ(form->m_ui.m_pEdtTitle->GetText(), L"信");
}

} // namespace

// The bag is sent whole again while the form is open or while its money question runs: the mail carries
// the item the player put in, found by its key wherever it now lies, and never what took its slot.
TEST_F(MailSendTest, ABagSentAgainChangesNothingButWhereTheAttachedItemLies) {
    auto keyed = [](std::uint8_t slot, const char* guid, std::int32_t count) {
        ItemInstanceRecord item;
        item.templateId = 20201;
        item.count = count;
        item.slot = slot;
        item.guid = guid;
        return item;
    };
    auto resendBag = [&](const std::vector<ItemInstanceRecord>& items) {
        engine::MessageWriter* w = host::NewMessageWriter();
        w->PutBits(7, 32);
        w->PutBits(259, 32);
        w->PutBits(2, 32);
        w->PutBits(10, 16);
        for (std::uint8_t i = 0; i < 10; ++i) {
            ItemInstanceRecord record;
            for (const ItemInstanceRecord& item : items)
                if (item.slot == i) record = item;
            datalayer::PayloadCodec::WriteItem(*w, record);
        }
        engine::MessageReader* r = w->ToReader();
        engine_->QueueToClient(r);
        r->Release();
        w->Release();
    };
    // The attached stack of 4 (key "A") at slot 2: another stack of 4 of the same kind takes its slot, or
    // it moves to slot 6.
    const struct {
        const char* name;
        std::vector<ItemInstanceRecord> bag;
        bool sent;
    } bags[] = {{"another item in its slot", {keyed(2, "B", 4), keyed(5, "C", 1)}, false},
                {"the item moved to slot 6", {keyed(6, "A", 4), keyed(2, "B", 4)}, true}};
    for (const bool asked : {false, true}) {
        for (const auto& b : bags) {
            SCOPED_TRACE(std::string(b.name) + (asked ? ", during the question" : ", while the form is open"));
            PutItem(2, keyed(2, "A", 4));
            Receiver(L"赵灵儿");
            form->AddAttachment(2);
            ASSERT_EQ(form->AttachmentCount(), 1);
            if (asked) {
                Deliver(322, [](engine::MessageWriter& w) {
                    for (std::int64_t amount : {0, 0, 2000000, 0}) w.PutBits64(static_cast<std::uint64_t>(amount), 64);
                });
                Set(form->m_ui.m_pEdtSendMoney_Wen, L"5");
                ASSERT_TRUE(SendEnabled());
                int stage = 0;
                engine_->SetFrameHook([&](std::uint64_t) {
                    CHUDDesktop* screen = Active();
                    if (!screen || screen->GetModalStack().empty() || stage > 3) return;
                    if (stage == 0) resendBag(b.bag);
                    if (stage++ == 3) Press('Y');
                });
            } else {
                resendBag(b.bag);
                Frames(1);
            }
            const std::size_t from = SentSize();
            form->OnSend(nullptr);
            engine_->SetFrameHook({});
            const auto sent = SentFrom(from);
            ASSERT_EQ(sent.size(), b.sent ? 1u : 0u);
            if (b.sent) {
                engine::MessageReader* r = host::NewMessageReader(sent[0].bytes.data(), sent[0].bits);
                r->TakeBits(32), r->TakeBits(32), r->TakeString(), r->TakeString(), r->TakeString();
                EXPECT_EQ(r->TakeBits(32), 0u);
                EXPECT_EQ(r->TakeBits(32), asked ? 5u : 0u);
                EXPECT_EQ(r->TakeBits(8), 1u);
                EXPECT_EQ(r->TakeBits64(64), 6u | (4ull << 32)) << "the item's slot now, and its count";
                EXPECT_TRUE(r->AtEnd());
                r->Release();
            } else {
                EXPECT_EQ(form->AttachmentCount(), 0) << "the attachment is taken off for the player to see";
            }
            form->ResetForm();
        }
    }
}

// The money question runs frames: the mail box closed meanwhile empties the form (opened again and filled
// the same, it is another form), and an amount typed meanwhile is not what the player agreed to send. Either
// way Yes sends nothing; an untouched form is sent.
TEST_F(MailSendTest, AMoneyQuestionSendsOnlyTheFormThePlayerAgreedTo) {
    Deliver(322, [](engine::MessageWriter& w) {
        for (std::int64_t amount : {0, 0, 2000000, 0}) w.PutBits64(static_cast<std::uint64_t>(amount), 64);
    });
    const struct {
        const char* name;
        int change; // 0 nothing, 1 the mail box closed, 2 another amount typed, 3 closed, opened, the same typed
        bool sent;
    } cases[] = {{"the form untouched", 0, true},
                 {"the mail box closed", 1, false},
                 {"another amount", 2, false},
                 {"closed and opened again, the same form typed", 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!form->IsVisible()) {
            g_pDlgMailBox->Show(1);
            g_pDlgMailBox->m_ui.m_pRadSend->SetCheck(1);
            g_pDlgMailBox->SyncPanels();
        }
        Receiver(L"赵灵儿");
        Set(form->m_ui.m_pEdtTitle, L"信");
        Set(form->m_ui.m_pEdtSendMoney_Wen, L"5");
        ASSERT_TRUE(SendEnabled());
        int stage = 0;
        engine_->SetFrameHook([&](std::uint64_t) {
            CHUDDesktop* screen = Active();
            if (!screen || screen->GetModalStack().empty()) return;
            if (stage == 0 && c.change == 1) g_pDlgMailBox->Show(0);
            if (stage == 0 && c.change == 2) Set(form->m_ui.m_pEdtSendMoney_Wen, L"7");
            if (stage == 0 && c.change == 3) {
                g_pDlgMailBox->Show(0);
                g_pDlgMailBox->Show(1);
                g_pDlgMailBox->m_ui.m_pRadSend->SetCheck(1);
                g_pDlgMailBox->SyncPanels();
                Receiver(L"赵灵儿");
                Set(form->m_ui.m_pEdtTitle, L"信");
                Set(form->m_ui.m_pEdtSendMoney_Wen, L"5");
            }
            if (++stage == 3) {
                // The mail box shown again takes the keys: the question's OK is pressed with the mouse.
                auto* box = dynamic_cast<CHUDMessageBox*>(screen->GetModalStack().back());
                if (c.change == 3 && box)
                    box->GetButton(0)->Click();
                else
                    Press('Y');
            }
            if (stage == 20) {
                ADD_FAILURE() << "the question did not take its answer";
                screen->CancelModals();
            }
        });
        const std::size_t from = SentSize();
        form->OnSend(nullptr);
        engine_->SetFrameHook({});
        std::size_t mails = 0;
        for (const host::SentMessage& m : SentFrom(from)) {
            engine::MessageReader* r = host::NewMessageReader(m.bytes.data(), m.bits);
            r->TakeBits(32);
            mails += r->TakeBits(32) == PnlMailSend::kMsgSend ? 1 : 0;
            r->Release();
        }
        EXPECT_EQ(mails, c.sent ? 1u : 0u);
        form->ResetForm();
    }
}
