// The mail boxes, the opened mail's detail and the call-back notice as the intake keeps them.
#include <gtest/gtest.h>

#include "DataLayerFixture.h"
#include "datalayer/CDAOMail.h"
#include "datalayer/GameData.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/PayloadCodec.h"
#include "platform/Clock.h"

namespace {

namespace msg = datalayer::msg;
using datalayer::PayloadCodec;
using engine::MessageWriter;

// A mail as a test describes it. The key comes first and the rest have defaults, so {"p"} alone
// gives a mail in box 0 with state 0 and 3600 seconds left.
struct Mail {
    std::string key;
    std::uint32_t box = 0;
    std::int32_t state = 0;
    std::uint32_t seconds = 3600;
};

// Writes one mail in the field order shared by the full list and the single add. The order and the
// widths are the format: a change here shifts every field that follows.
void PutMail(MessageWriter& w, const Mail& m) {
    w.PutText(m.key.c_str());
    w.PutText("发件人");
    w.PutText("标题");
    w.PutBits(m.box, 32);
    w.PutBits(0, 32);
    w.PutBits(static_cast<std::uint32_t>(m.state), 32);
    w.PutBits(1, 32);
    w.PutBits(m.seconds, 32);
}

class MailIntakeTest : public dltest::DataLayerTest {
protected:
    void SetUp() override {
        DataLayerTest::SetUp();
        // The clock is installed before the fixture loads, so loading and all later messages run
        // on the stepped time.
        platform::SetClock(&clock_);
        LoadFixture();
    }
    void TearDown() override {
        // The platform holds a bare pointer to `clock_`, a member of this object, so it is taken
        // back before the object goes away.
        platform::SetClock(nullptr);
        DataLayerTest::TearDown();
    }
    void Init(const std::vector<Mail>& mails) {
        Apply(msg::kMailListInit, [&](MessageWriter& w) {
            // The leading 8 bits are the new-mail flag; 1 makes HasNewMail true.
            w.PutBits(1, 8);
            w.PutBits(static_cast<std::uint32_t>(mails.size()), 16);
            for (const Mail& m : mails) PutMail(w, m);
        });
    }
    // Sends the answer to one mail operation. For most operations `result` is 1 for success and 0
    // for failure; operation 6 carries a bit mask in it.
    void Answer(std::uint32_t op, std::uint32_t result, const char* key) {
        Apply(msg::kMailOperateResponse, [&](MessageWriter& w) {
            w.PutBits(op, 32);
            w.PutBits(result, 32);
            w.PutText(key);
        });
    }
    // GetMailList hands out pointers to records, so the keys are copied and the result stays
    // usable after later messages change the boxes.
    static std::vector<std::string> Keys(int box) {
        std::vector<MailRecord*> list;
        g_pDaoMail->GetMailList(list, box);
        std::vector<std::string> keys;
        for (const MailRecord* m : list) keys.push_back(m->key);
        return keys;
    }
    // Sends an opened mail with one attachment for each entry of `slots`. The slot also forms the
    // guid, so slot 2 arrives as "G2".
    void Detail(const char* key, std::uint32_t money, const std::vector<std::uint8_t>& slots) {
        Apply(msg::kMailDetailResponse, [&](MessageWriter& w) {
            w.PutText(key);
            // A backslash followed by the letter n, not a line break: the body is expected back
            // with these four characters unchanged.
            w.PutText("a\\nb");
            w.PutBits(3, 8);
            w.PutBits(money, 32);
            w.PutBits(static_cast<std::uint32_t>(slots.size()), 8);
            for (std::uint8_t slot : slots) {
                ItemInstanceRecord item;
                item.templateId = 20201;
                item.slot = slot;
                item.guid = "G" + std::to_string(slot);
                PayloadCodec::WriteItem(w, item);
            }
        });
    }

    // Time moves only through Advance, which is what lets the tests compare remaining seconds
    // exactly.
    platform::SteppedClock clock_{1000};
};

TEST_F(MailIntakeTest, BoxesKeepArrivalOrderAndCountDown) {
    Init({{"a", 0}, {"s1", 1}, {"b", 0}});
    Apply(msg::kMailListAdd, [](MessageWriter& w) { PutMail(w, {"c", 0, 2, 90}); });
    EXPECT_EQ(Keys(0), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Keys(1), (std::vector<std::string>{"s1"}));
    // Counts box 0 only: four mails are held, and "s1" is counted by GetSystemMailCount.
    EXPECT_EQ(g_pDaoMail->GetMailCount(), 3);
    EXPECT_EQ(g_pDaoMail->GetSystemMailCount(), 1);
    EXPECT_TRUE(g_pDaoMail->HasNewMail());
    const MailRecord* c = g_pDaoMail->FindMail("c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->title, "标题");
    EXPECT_EQ(c->state, MailRecord::kUnpaid);
    EXPECT_DOUBLE_EQ(c->GetRemainingSeconds(), 90.0);
    // 30.5 seconds pass, yet 60.0 of the 90 are expected to remain, not 59.5: the started second
    // is not taken off yet.
    clock_.Advance(30500);
    EXPECT_DOUBLE_EQ(c->GetRemainingSeconds(), 60.0);
    // Now 130.5 seconds have passed, more than the 90 given, and the remainder stops at 0 instead
    // of going negative.
    clock_.Advance(100000);
    EXPECT_DOUBLE_EQ(c->GetRemainingSeconds(), 0.0);
    EXPECT_EQ(g_pDaoMail->FindMail("nope"), nullptr);
    EXPECT_EQ(g_pDaoMail->FindMail(""), nullptr);
}

TEST_F(MailIntakeTest, OperationAnswersChangeTheRecords) {
    Init({{"a", 0, 0}, {"b", 0, 2}, {"c", 0, 0}, {"s", 1, 0}});
    Detail("b", 500, {0, 3, 6});
    Answer(2, 1, "a");
    EXPECT_EQ(g_pDaoMail->FindMail("a")->state, MailRecord::kRead);
    Answer(5, 0, "b");
    EXPECT_EQ(g_pDaoMail->FindMail("b")->state, MailRecord::kUnpaid) << "a failed payment changes nothing";
    Answer(5, 1, "b");
    EXPECT_EQ(g_pDaoMail->FindMail("b")->state, MailRecord::kRead);
    // Taken before the attachments are answered, to compare the address afterwards. Index 2 is the
    // attachment in slot 6, one of the two named by the mask below.
    const ItemInstanceRecord* third = &g_pDaoMail->GetCurrentMail()->attachments[2];
    // Bits 0 and 6 make 1 + 64 = 65; they match the slots 0 and 6 of the detail, not positions in
    // its list of three.
    Answer(6, (1u << 0) | (1u << 6), "b");
    ASSERT_NE(g_pDaoMail->GetCurrentMail(), nullptr);
    EXPECT_EQ(&g_pDaoMail->GetCurrentMail()->attachments[2], third) << "records keep their addresses";
    Answer(7, 1, "b");
    EXPECT_EQ(g_pDaoMail->GetCurrentMail()->money, 0u);
    // Operation 8 marks mails as read in both boxes at once: "c" in box 0 and "s" in box 1.
    Answer(8, 1, "");
    EXPECT_EQ(g_pDaoMail->FindMail("c")->state, MailRecord::kRead);
    EXPECT_EQ(g_pDaoMail->FindMail("s")->state, MailRecord::kRead);
    // Operation 3 removes a mail from box 0 and operation 4 one from box 1.
    Answer(3, 1, "b");
    Answer(4, 1, "s");
    EXPECT_EQ(Keys(0), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(g_pDaoMail->GetSystemMailCount(), 0);
    EXPECT_EQ(g_pDaoMail->GetCurrentMail(), nullptr) << "the deleted mail's detail goes with it";
}

TEST_F(MailIntakeTest, DetailAndCallBackNotice) {
    // No list was sent, so the detail is kept even when no box holds a mail with its key.
    Detail("k", 1234, {1, 2});
    const MailDetailRecord* detail = g_pDaoMail->GetCurrentMail();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->key, "k");
    EXPECT_EQ(detail->body, "a\\nb");
    EXPECT_EQ(detail->currencyType, 3);
    EXPECT_EQ(detail->money, 1234u);
    ASSERT_EQ(detail->attachments.size(), 2u);
    EXPECT_EQ(detail->attachments[1].guid, "G2");

    Apply(msg::kClientCallUrlNotify, [](MessageWriter& w) {
        w.PutBits(77, 32);
        w.PutText("http://127.0.0.1/proof?a=1");
    });
    std::string url;
    g_pDaoMail->GetCallUrl(url);
    EXPECT_EQ(url, "http://127.0.0.1/proof?a=1");
    EXPECT_EQ(g_pDaoMail->GetCallUrlId(), 77u);

    Apply(msg::kPlayerLogout);
    // `url` still holds the earlier address, so the getter has to empty the string it is given
    // when there is no notice.
    g_pDaoMail->GetCallUrl(url);
    EXPECT_TRUE(url.empty());
    EXPECT_EQ(g_pDaoMail->GetCurrentMail(), nullptr);
}

TEST_F(MailIntakeTest, MalformedMessagesAreRefused) {
    Init({{"a", 0}});
    // Eight attachments, a cut attachment, a cut notice: each refused, the earlier state kept.
    Detail("x", 1, {0, 1, 2, 3, 4, 5, 6, 0});
    EXPECT_EQ(g_pDaoMail->GetCurrentMail(), nullptr);
    // One attachment is promised, but the payload ends after its 32-bit template id.
    Apply(msg::kMailDetailResponse, [](MessageWriter& w) {
        w.PutText("x");
        w.PutText("");
        w.PutBits(0, 8);
        w.PutBits(0, 32);
        w.PutBits(1, 8);
        w.PutBits(20201, 32);
    });
    EXPECT_EQ(g_pDaoMail->GetCurrentMail(), nullptr);
    EXPECT_TRUE(Logged("message 616"));
    // Only 16 of the 32 bits of the id are there, so the id stays 0.
    Apply(msg::kClientCallUrlNotify, [](MessageWriter& w) { w.PutBits(5, 16); });
    EXPECT_EQ(g_pDaoMail->GetCallUrlId(), 0u);
    // A list cut after its first mail, or inside its count, changes nothing: the boxes and the new-mail flag
    // stay as they were.
    Apply(msg::kMailListInit, [](MessageWriter& w) {
        // The flag is 0 while the kept state has 1, so storing it before the list was read whole
        // would turn HasNewMail false.
        w.PutBits(0, 8);
        w.PutBits(3, 16);
        PutMail(w, {"p"});
        w.PutText("q");
    });
    Apply(msg::kMailListInit, [](MessageWriter& w) {
        w.PutBits(0, 8);
        // Half of the 16-bit count. This is refused, while a payload that ends right after the
        // flag, as further below, is accepted.
        w.PutBits(3, 8);
    });
    EXPECT_EQ(Keys(0), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(g_pDaoMail->HasNewMail());
    // The old form without a list empties the boxes.
    Apply(msg::kMailListInit, [](MessageWriter& w) { w.PutBits(0, 8); });
    EXPECT_TRUE(Keys(0).empty());
    EXPECT_FALSE(g_pDaoMail->HasNewMail());
    // An over-long key is cut to 127 bytes.
    Apply(msg::kMailListAdd, [](MessageWriter& w) { PutMail(w, {std::string(200, 'k')}); });
    EXPECT_NE(g_pDaoMail->FindMail(std::string(127, 'k')), nullptr);
}

} // namespace
