// The mail box and the viewer in the world, on mail lists sent through the data layer's intake: pages,
// the full caption, sequential deletes, open-all, the row texts, and the viewer's unpaid mail, payment,
// attachments and deletes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuiInterfaces/guides/GuideLabelAnchors.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "GuiInterfaces/mail/DlgMailBox.h"
#include "GuiInterfaces/mail/DlgMailViewer.h"
#include "GuiInterfaces/mail/PnlMailList.h"
#include "GuiInterfaces/mail/PnlMailSend.h"
#include "game/slots/HUDSlot.h"
#include "datalayer/GuideLabelTemplate.h"
#include "datalayer/PayloadCodec.h"
#include "game/mail/MailTitle.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDEntry.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMultilineEditBox.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTimerLabel.h"
#include "invites/InviteFixture.h"

namespace {

// One mail as the server would list it. Box 0 is the player's box and 1 the system box; kind 1
// shows the system as sender, kind 2 is a returned mail, and state 2 is unpaid. The tests
// brace-initialise it by position, so reordering the members changes their data.
struct Mail {
    std::string key;
    std::uint32_t box = 0;
    std::int32_t kind = 0;
    std::int32_t state = 0;
    std::string title = "标题";
    std::string sender = "林月如";
};

// A mail request reduced to the three fields the tests compare. As used below, op 2 opens a mail,
// 3 deletes, 5 pays, 6 takes attachments and 8 opens all.
struct Operation {
    std::uint32_t op, arg;
    std::string key;
    bool operator==(const Operation& o) const { return op == o.op && arg == o.arg && key == o.key; }
};

// Lets gtest print the fields when two lists of operations differ; it must stay in Operation's
// namespace to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const Operation& o) {
    return os << "{" << o.op << ", " << o.arg << ", " << o.key << "}";
}

// Keys count from 0, so 41 mails with prefix "s" end at "s40". Mails for box 1 also get kind 1,
// which makes them system mails.
std::vector<Mail> Numbered(const char* prefix, int n, std::uint32_t box = 0) {
    std::vector<Mail> mails;
    for (int i = 0; i < n; ++i) mails.push_back({prefix + std::to_string(i), box, box == 1 ? 1 : 0});
    return mails;
}

class MailBoxTest : public invitetest::InviteFixture {
protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests may use these pointers
    // without checking them again.
    void SetUp() override {
        InviteFixture::SetUp();
        ASSERT_NE(g_pDlgMailBox, nullptr);
        ASSERT_NE(g_pDlgMailViewer, nullptr);
        inbox = g_pDlgMailBox->GetPlayerBox();
        ASSERT_NE(inbox, nullptr);
    }
    // Delivers both boxes in one message; the box field of a mail decides which list shows it. A
    // new message replaces the earlier lists: after a case with 9 player mails, one with none
    // expects 0 pages.
    void SendLists(const std::vector<Mail>& mails) {
        Deliver(614, [&](engine::MessageWriter& w) {
            w.PutBits(1, 8);
            // The count is written in 16 bits and must match the number of records that follow.
            w.PutBits(static_cast<std::uint32_t>(mails.size()), 16);
            for (const Mail& m : mails) {
                w.PutText(m.key.c_str());
                w.PutText(m.sender.c_str());
                w.PutText(m.title.c_str());
                // The order on the wire differs from the order in Mail: key, sender and title come
                // first, then five 32-bit numbers starting with box, kind and state.
                for (std::int32_t v : {static_cast<std::int32_t>(m.box), m.kind, m.state, 0, 3600})
                    w.PutBits(static_cast<std::uint32_t>(v), 32);
            }
        });
    }
    // The meaning of result depends on op: for a delete or a payment 1 is success, for a delete 0
    // is failure, and for op 6 it is the mask of attachments taken.
    void Answer(std::uint32_t op, std::uint32_t result, const std::string& key) {
        Deliver(617, [&](engine::MessageWriter& w) {
            w.PutBits(op, 32);
            w.PutBits(result, 32);
            w.PutText(key.c_str());
        });
    }
    // Delivers the content of a mail. Every attachment is one item of template 20201, so
    // attachments differ just by slot and by a guid such as "G3".
    void Detail(const std::string& key, std::uint32_t money, const std::vector<std::uint8_t>& slots) {
        Deliver(616, [&](engine::MessageWriter& w) {
            w.PutText(key.c_str());
            // The text holds a backslash followed by the letter n, not a line break; the viewer
            // test expects it to be shown as a real line break.
            w.PutText("a\\nb");
            w.PutBits(3, 8);
            w.PutBits(money, 32);
            w.PutBits(static_cast<std::uint32_t>(slots.size()), 8);
            for (std::uint8_t slot : slots) {
                ItemInstanceRecord item;
                item.templateId = 20201;
                item.count = 1;
                item.slot = slot;
                item.guid = "G" + std::to_string(slot);
                datalayer::PayloadCodec::WriteItem(w, item);
            }
        });
    }
    // Decodes the 612 messages sent since the given mark, which a test takes from SentSize before
    // it acts. Messages with other numbers are skipped, so unrelated traffic does not disturb the
    // comparison.
    std::vector<Operation> Operations(std::size_t from) const {
        std::vector<Operation> out;
        for (const host::SentMessage& m : SentFrom(from)) {
            if (m.gameId != 612) continue;
            engine::MessageReader* r = host::NewMessageReader(m.bytes.data(), m.bits);
            // Two leading 32-bit fields come before the operation; they must be read past or the
            // later fields are misaligned.
            r->TakeBits(32);
            r->TakeBits(32);
            Operation o;
            o.op = r->TakeBits(32);
            o.arg = r->TakeBits(32);
            o.key = r->TakeString();
            r->Release();
            out.push_back(o);
        }
        return out;
    }
    // Returns a key for every visible row, with an empty string for a row that has no mail.
    std::vector<std::string> RowKeys(PnlMailList* list) const {
        std::vector<std::string> keys;
        for (int i = 0; i < PnlMailList::kRows; ++i) keys.push_back(list->GetRowKey(i));
        return keys;
    }

    // The player's list inside the mail box dialog; the fixture borrows it and does not delete it.
    PnlMailList* inbox = nullptr;
};

TEST_F(MailBoxTest, PagesAndTheFullCaption) {
    // A page has 8 rows, so 8 mails give one page, 9 give two and 40 give five. The last case has
    // 80 mails over both boxes and is still not full, while 41 in the system box alone are: the
    // limit is not on the sum.
    struct Case {
        int player, system;
        int pages;
        bool nextOnFirst;
        const char* caption;
    };
    const Case cases[] = {
        {8, 0, 1, false, "IDS_DLGMAIL"},
        {9, 0, 2, true, "IDS_DLGMAIL"},
        {0, 41, 0, false, "IDS_DLGMAIL_FULL"},
        {40, 40, 5, true, "IDS_DLGMAIL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.player) + " + " + std::to_string(c.system));
        std::vector<Mail> mails = Numbered("p", c.player);
        for (const Mail& m : Numbered("s", c.system, 1)) mails.push_back(m);
        SendLists(mails);
        Deliver(521);
        ASSERT_TRUE(g_pDlgMailBox->IsVisible());
        EXPECT_EQ(g_pDlgMailBox->GetCaption(), GetHUDString(c.caption));
        EXPECT_EQ(inbox->PageCount(), c.pages);
        EXPECT_EQ(inbox->m_ui.m_pBtnPageNext->IsEnable(), c.nextOnFirst);
        EXPECT_FALSE(inbox->m_ui.m_pBtnPagePrior->IsEnable());
        // Closes the dialog so that the next case opens it again and starts on the first page.
        Deliver(4);
        EXPECT_FALSE(g_pDlgMailBox->IsVisible());
    }
    // A system box of 41 shows five pages and never a sixth.
    SendLists(Numbered("s", 41, 1));
    PnlMailList* system = g_pDlgMailBox->GetSystemBox();
    // Four clicks lead from page 1 to page 5; the remaining ones must do nothing.
    for (int i = 0; i < 7; ++i) system->m_ui.m_pBtnPageNext->Click();
    EXPECT_EQ(system->GetPage(), 5);
    EXPECT_FALSE(system->m_ui.m_pBtnPageNext->IsEnable());
    // The last row of page 5 is index 4 x 8 + 7 = 39, so the 41st mail, "s40", is not reachable by
    // paging.
    EXPECT_EQ(system->GetRowKey(7), "s39");
}

TEST_F(MailBoxTest, RowsShowSenderTitleStateAndHint) {
    SendLists({{"a", 0, 0, 0, "一二三四五六七八九十甲乙丙"},
               {"b", 0, 2, 2, "退回的信"},
               {"c", 0, 1, 1, "系统"},
               {"d", 1, 1, 0}});
    Deliver(521);
    const PnlMailList::Row& a = inbox->m_ui.rows[0];
    EXPECT_EQ(a.sender->GetCaption(), L"林月如");
    // The title has 13 characters: 12 are kept and two dots are added. The label text in front
    // does not count towards the 12.
    EXPECT_EQ(a.title->GetCaption(), GetHUDString("IDS_DLGMAIL_INBOXITEM_LBLTITLE") + L"一二三四五六七八九十甲乙..");
    EXPECT_EQ(a.state->GetCaption(), GetHUDString("IDS_DLGMAILOPEN_NOREAD"));
    EXPECT_EQ(inbox->m_ui.rows[1].state->GetCaption(), GetHUDString("IDS_DLGMAILOPEN_PAY"));
    // This mail lies in the player's box, so the sender caption follows the kind and not the box.
    EXPECT_EQ(inbox->m_ui.rows[2].sender->GetCaption(), GetHUDString("IDS_DLGMAIL_INBOXITEM_SENDER_SYS"));
    // A returned mail's title is cut after its prefix has been added.
    EXPECT_EQ(MailTitleForDisplay("一二三四五六七八九十", 2),
              (GetHUDString("IDS_PNLMAIL_BACK_SUFIX") + L"一二三四五六七八九十").substr(0, 12) + L"..");
    // Exactly 12 characters is the boundary: nothing is cut and no dots are added.
    EXPECT_EQ(MailTitleForDisplay("十二个字的标题正好十二个", 0), L"十二个字的标题正好十二个");
    EXPECT_EQ(RowKeys(inbox), (std::vector<std::string>{"a", "b", "c", "", "", "", "", ""}));
    EXPECT_EQ(RowKeys(g_pDlgMailBox->GetSystemBox())[0], "d");
    // A row without a mail cannot be checked, so it cannot be picked for deletion.
    EXPECT_FALSE(inbox->m_ui.rows[3].check->IsEnable());
}

TEST_F(MailBoxTest, CheckedRowsAreDeletedOneAfterAnother) {
    // 17 mails fill two pages of 8 and leave "m16" alone on page 3.
    SendLists(Numbered("m", 17));
    Deliver(521);
    // Page 3 holds one mail; deleting it steps back to page 2.
    inbox->m_ui.m_pBtnPageNext->Click();
    inbox->m_ui.m_pBtnPageNext->Click();
    ASSERT_EQ(inbox->GetPage(), 3);
    inbox->m_ui.rows[0].check->SetCheck(1);
    std::size_t from = SentSize();
    inbox->DeleteChecked();
    EXPECT_EQ(Operations(from), (std::vector<Operation>{{3, 0, "m16"}}));
    Answer(3, 1, "m16");
    EXPECT_EQ(inbox->GetPage(), 2);
    // Page 2 starts at index 8.
    EXPECT_EQ(inbox->GetRowKey(0), "m8");

    // Three checked rows: each request waits for the answer to the previous one, a failed one too.
    for (int row : {0, 2, 5}) inbox->m_ui.rows[row].check->SetCheck(1);
    from = SentSize();
    inbox->DeleteChecked();
    // Rows 0, 2 and 5 of page 2 are "m8", "m10" and "m13"; just the first request may be out until
    // its answer comes.
    EXPECT_EQ(Operations(from).size(), 1u);
    Answer(3, 1, "x9"); // a delete this list did not ask for (the viewer's)
    EXPECT_EQ(Operations(from).size(), 1u) << "only the answer to a pending delete sends the next";
    // Result 0 refuses the delete, yet the queue must go on to "m10".
    Answer(3, 0, "m8");
    Answer(3, 1, "m10");
    Answer(3, 1, "m13");
    EXPECT_EQ(Operations(from), (std::vector<Operation>{{3, 0, "m8"}, {3, 0, "m10"}, {3, 0, "m13"}}));
    EXPECT_TRUE(inbox->GetPendingDeletes().empty());
    EXPECT_EQ(inbox->GetRowKey(0), "m8") << "the failed delete keeps its mail";
}

// A click anywhere on a row opens its mail: the title, the sender, the time and the state lie over the
// row's background and took its click, so only the envelope icon opened it. A row waiting for open-all's
// answer opens nothing.
TEST_F(MailBoxTest, AClickOnARowsTextsOpensItsMail) {
    SendLists({{"a"}, {"b"}, {"c"}});
    Deliver(521);
    ASSERT_TRUE(g_pDlgMailBox->IsVisible());
    const PnlMailList::Row& row = inbox->m_ui.rows[1];
    // Sends mouse events at the centre of the part, in screen coordinates. The part itself is not
    // named to the desktop, so the click reaches whatever window lies on top there, which calling
    // a handler directly would not test.
    const auto clickOn = [](const CHUDWindow* part) {
        const HUD_RECT r = part->GetScreenRect();
        const int x = r.pos.x + r.size.width / 2, y = r.pos.y + r.size.height / 2;
        HUDOnMouseMove(x, y);
        HUDOnLeftButtonDown(x, y);
        HUDOnLeftButtonUp(x, y);
    };
    for (const CHUDWindow* part : {static_cast<const CHUDWindow*>(row.title), static_cast<const CHUDWindow*>(row.sender),
                                   static_cast<const CHUDWindow*>(row.timer), static_cast<const CHUDWindow*>(row.state),
                                   static_cast<const CHUDWindow*>(row.picture)}) {
        const std::size_t from = SentSize();
        clickOn(part);
        EXPECT_EQ(Operations(from), (std::vector<Operation>{{2, 0, "b"}})) << part->GetWindowName();
        EXPECT_TRUE(g_pDlgMailViewer->IsVisible()) << part->GetWindowName();
        // Hidden again so that the next round's visibility check proves a new opening.
        g_pDlgMailViewer->Show(0);
    }
    inbox->OpenAll();
    // The mark is taken after OpenAll so that its own request is not counted.
    const std::size_t from = SentSize();
    clickOn(row.title);
    EXPECT_TRUE(Operations(from).empty());
}

TEST_F(MailBoxTest, OpenAllWaitsForItsAnswer) {
    SendLists({{"a"}, {"b"}, {"s", 1, 1}});
    Deliver(521);
    std::size_t from = SentSize();
    inbox->m_ui.m_pBtnOpenAll->Click();
    g_pDlgMailBox->GetSystemBox()->OpenAll();
    // Both lists send operation 8; the system box adds 128 to the argument, 1 + 128 = 129.
    EXPECT_EQ(Operations(from), (std::vector<Operation>{{8, 1, ""}, {8, 129, ""}}));
    EXPECT_FALSE(inbox->m_ui.m_pBtnOpenAll->IsEnable());
    EXPECT_FALSE(inbox->m_ui.rows[0].picture->IsEnable());
    // The answer carries no mail key; result 1 releases the player's list, its button and its
    // rows.
    Answer(8, 1, "");
    EXPECT_TRUE(inbox->m_ui.m_pBtnOpenAll->IsEnable());
    EXPECT_TRUE(inbox->m_ui.rows[1].background->IsEnable());
}

TEST_F(MailBoxTest, ViewerPaysAnUnpaidMailAndTakesItsAttachments) {
    SendLists({{"u", 0, 0, 2}, {"n", 0, 0, 0}});
    Deliver(521);
    std::size_t from = SentSize();
    inbox->OpenMail("u");
    Detail("u", 12000, {0, 3, 7});
    DlgMailViewer* viewer = g_pDlgMailViewer;
    ASSERT_TRUE(viewer->IsVisible());
    EXPECT_EQ(Operations(from), (std::vector<Operation>{{2, 0, "u"}}));
    // The list remembers the mail after the opened one, which the delete at the end of this test
    // relies on.
    EXPECT_EQ(inbox->GetNextKey(), "n");
    EXPECT_EQ(viewer->m_ui.m_pEdtSubject->GetText(), L"a\nb");
    // For an unpaid mail the money is a price to pay, so the pay button is shown in place of the
    // one that takes money.
    EXPECT_TRUE(viewer->m_ui.m_pBtnPay4Get->IsVisible());
    EXPECT_FALSE(viewer->m_ui.m_pBtnTakeMoney->IsVisible());
    EXPECT_FALSE(viewer->m_ui.m_pBtnDelete->IsEnable()) << "an unpaid mail cannot be deleted";
    ASSERT_NE(viewer->m_ui.m_pSlots[3]->GetObject(), nullptr);
    EXPECT_TRUE(viewer->m_ui.m_pSlots[3]->GetObjectFlags() & DlgMailViewer::kGreyFlag);
    EXPECT_EQ(viewer->m_ui.m_pSlots[1]->GetObject(), nullptr);
    // Slots 0, 3 and 7 all hold template 20201; the search returns the first.
    EXPECT_EQ(viewer->FindAttachmentSlot(20201), viewer->m_ui.m_pSlots[0]);
    // A guide label's mail anchor (kind 13) points at the centre of that attachment's slot.
    GuideLabelTemplate label;
    label.anchorKind = guide_anchor::kMailSlot;
    label.anchorText = "20201";
    const HUD_RECT slot = viewer->m_ui.m_pSlots[0]->GetScreenRect();
    const HUD_POSITION at = ResolveLabelAnchor(label);
    EXPECT_EQ(at.x, slot.pos.x + slot.size.width / 2);
    EXPECT_EQ(at.y, slot.pos.y + slot.size.height / 2);
    // No attachment has this template, so the anchor falls back to the offscreen point.
    label.anchorText = "30001";
    EXPECT_EQ(ResolveLabelAnchor(label).y, GuideLabelOffscreenPoint.y);

    // A click on an attachment asks to pay; OK sends operation 5.
    AnswerBoxes({'Y'});
    from = SentSize();
    viewer->ClickAttachment(3);
    // The question needs a frame to run before the prepared answer is given and the request goes
    // out.
    Frames(1);
    ASSERT_EQ(boxTexts.size(), 1u);
    EXPECT_EQ(Operations(from), (std::vector<Operation>{{5, 0, "u"}}));
    Answer(5, 1, "u");
    EXPECT_TRUE(viewer->IsPaid());
    EXPECT_FALSE(viewer->m_ui.m_pSlots[3]->GetObjectFlags() & DlgMailViewer::kGreyFlag);
    EXPECT_TRUE(viewer->m_ui.m_pBtnDelete->IsEnable());
    EXPECT_FALSE(viewer->m_ui.m_pBtnPay4Get->IsVisible());
    // The payment also updates the row in the list, not just the viewer.
    EXPECT_EQ(inbox->m_ui.rows[0].state->GetCaption(), GetHUDString("IDS_DLGMAILOPEN_READ"));

    // Now a click takes the attachment: operation 6 with its bit; the answer's mask empties the slots.
    from = SentSize();
    viewer->ClickAttachment(3);
    // The argument is a bit mask by slot: slot 3 is 1 << 3 = 8.
    EXPECT_EQ(Operations(from), (std::vector<Operation>{{6, 8, "u"}}));
    // The mask 8 | 1 = 9 names slots 3 and 0 although slot 3 alone was asked for; the viewer must
    // follow the answer, not its request.
    Answer(6, 8 | 1, "u");
    EXPECT_EQ(viewer->m_ui.m_pSlots[3]->GetObject(), nullptr);
    EXPECT_EQ(viewer->m_ui.m_pSlots[0]->GetObject(), nullptr);

    // Deleting the open mail hides the viewer and opens the next mail of its list.
    AnswerBoxes({'Y'});
    from = SentSize();
    viewer->Delete();
    Frames(1);
    Answer(3, 1, "u");
    // The delete goes out first, and its successful answer triggers the open request for "n".
    EXPECT_EQ(Operations(from), (std::vector<Operation>{{3, 0, "u"}, {2, 0, "n"}}));
    EXPECT_EQ(viewer->GetOpenKey(), "n");
    EXPECT_TRUE(viewer->IsVisible());
}

TEST_F(MailBoxTest, ViewerOfASystemAndAReturnedMail) {
    SendLists({{"s", 1, 1, 0}, {"r", 0, 2, 2}});
    DlgMailViewer* viewer = g_pDlgMailViewer;
    // The viewer is opened by key straight from the delivered lists, without the mail box being
    // shown first.
    viewer->Open("s");
    EXPECT_EQ(viewer->m_ui.m_pLblFrom->GetCaption(), GetHUDString("IDS_DLGMAILOPEN_SENDER_SYS"));
    EXPECT_FALSE(viewer->m_ui.m_pBtnReply->IsEnable());
    EXPECT_FALSE(viewer->m_ui.m_pBtnRTS->IsEnable());
    viewer->Open("r");
    EXPECT_TRUE(viewer->m_ui.m_pBtnDelete->IsEnable()) << "a returned unpaid mail can be deleted";
    // A mail that has already been returned cannot be returned a second time, though it can still
    // be answered.
    EXPECT_FALSE(viewer->m_ui.m_pBtnRTS->IsEnable());
    EXPECT_TRUE(viewer->m_ui.m_pBtnReply->IsEnable());
    // An unpaid mail without a price: no money line, attachments still greyed.
    Detail("r", 0, {1});
    EXPECT_FALSE(viewer->m_ui.m_pBtnPay4Get->IsVisible());
    EXPECT_TRUE(viewer->m_ui.m_pSlots[1]->GetObjectFlags() & DlgMailViewer::kGreyFlag);
    // Reply opens the send form with the prefix and the shown title, cut to 12 characters.
    viewer->Reply();
    ASSERT_NE(g_pPnlMailSend, nullptr);
    EXPECT_TRUE(g_pPnlMailSend->IsVisible());
    EXPECT_EQ(g_pPnlMailSend->m_ui.m_pCbbReciverName->GetText(), L"林月如");
    // The receiver of a reply is fixed to the sender of the mail.
    EXPECT_FALSE(g_pPnlMailSend->m_ui.m_pCbbReciverName->IsEnable());
    // The shown title already carries the returned-mail prefix, so the reply prefix goes in front
    // of that and the whole is cut to 12 characters, with no dots added after this cut.
    EXPECT_EQ(g_pPnlMailSend->m_ui.m_pEdtTitle->GetText(),
              (GetHUDString("IDS_PNLMAIL_RE_SUFIX") + MailTitleForDisplay("标题", 2)).substr(0, 12));
}

} // namespace
