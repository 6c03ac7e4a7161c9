// Questions that run whole frames while the server's messages go on: each row opens a feature's question
// (or its box), delivers during it the messages that rebuild what the feature showed, answers each button
// and checks what went to the server. Under the sanitizers a feature that kept a pointer, list entry or
// record across the question reports here.
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GuiInterfaces/common/CDlgTickMessageBox.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "GuiInterfaces/guides/DlgQuitCommon.h"
#include "GuiInterfaces/guides/DlgQuitFirst.h"
#include "GuiInterfaces/items/OpenSlotRequest.h"
#include "GuiInterfaces/mail/DlgMailViewer.h"
#include "GuiInterfaces/maps/DlgTransportBee.h"
#include "GuiInterfaces/maps/PnlTransportBeeItem.h"
#include "GuiInterfaces/pvp/DlgGuildBattle.h"
#include "GuiInterfaces/pvp/PnlGangBattleItem.h"
#include "GuiInterfaces/trade/DlgMake.h"
#include "GuiInterfaces/trade/DlgMake_Material.h"
#include "GuiInterfaces/gang/DlgClan_Possie.h"
#include "GuiInterfaces/gang/DlgGangAppoint.h"
#include "GuiInterfaces/gang/DlgGangMonger.h"
#include "GuiInterfaces/screens/DlgSystem.h"
#include "GuiInterfaces/trade/DlgBusiness.h"
#include "GuiInterfaces/screens/DlgMessage_IDLink.h"
#include "GuiInterfaces/trade/DlgBusiness_Buy.h"
#include "GuiInterfaces/trade/DlgJudge.h"
#include "GuiInterfaces/trade/DlgStallHost.h"
#include "GuiInterfaces/trade/DlgStall_SetUniPrice.h"
#include "GuiInterfaces/trade/PnlStallGuest.h"
#include "GuiInterfaces/trade/StallBuyDialog.h"
#include "datalayer/CClanSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGuideManage.h"
#include "datalayer/CGuildBattleSpec.h"
#include "datalayer/CServerObjectMgr.h"
#include "datalayer/GameData.h"
#include "datalayer/CStallSpec.h"
#include "datalayer/PayloadCodec.h"
#include "host/Scenario.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/ItemSlotObject.h"
#include "gang/GangFixture.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDComboBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDInputBox.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDList.h"
#include "hudlib/HUDListItem.h"
#include "hudlib/HUDListWindow.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDNumberEditBox.h"
#include "hudlib/HUDRadioButton.h"
#include "platform/VirtualKeys.h"
#include "trade/TradeFixture.h"

namespace {

using gangtest::SocietyAction;

// The ids of 聂风, 步惊云 and 秦霜 in the gang and clan tests. A member keeps the id across the lists
// sent during a question, so a feature can find the person again after its own records were
// rebuilt.
constexpr std::uint32_t kFeng = 9201;
constexpr std::uint32_t kYun = 9202;
constexpr std::uint32_t kShuang = 9203;
constexpr std::uint32_t kEnter = 13;  // agrees with an OK/Cancel box
constexpr std::uint32_t kEscape = 27; // cancels it

using Bytes = std::vector<std::uint8_t>;

class ModalQuestionTest : public gangtest::GangFixture {
protected:
    // The item writer goes in before the base fixture starts, so a message with an "item:" field
    // can be written from the first moment on.
    void SetUp() override {
        host::Scenario::SetItemWriter(&DataLayerWriteItemField); // "item:" fields of the stall's lists
        gangtest::GangFixture::SetUp();
    }
    // Undoes SetUp in reverse. The writer is set through the class and not through an object, so
    // without the reset it would still be in place for whatever test runs next.
    void TearDown() override {
        gangtest::GangFixture::TearDown();
        host::Scenario::SetItemWriter(nullptr);
    }
    // A game message from the server, queued for the next frame pass (frames run inside a question).
    void Queue(std::uint32_t id, const std::function<void(engine::MessageWriter&)>& payload = {}) {
        // The message starts with two 32-bit words, 7 and the game id, and the payload follows.
        // The payload function runs before Queue returns, so callers may capture their locals by
        // reference. Both references taken here are given up at the end; nothing may use the
        // writer or reader after that.
        engine::MessageWriter* w = host::NewMessageWriter();
        w->PutBits(7, 32);
        w->PutBits(id, 32);
        if (payload) payload(*w);
        engine::MessageReader* r = w->ToReader();
        engine_->QueueToClient(r);
        r->Release();
        w->Release();
    }

    // Runs `ask`. In the first frame of each message box (or count-down box) the question shows, `during`
    // runs; three frames later the box is answered with the key (0: its run is ended from outside, a
    // count-down box's own button otherwise).
    void AskDuring(const std::function<void()>& ask, const std::function<void()>& during, std::uint32_t key) {
        // Each call starts its own list of captions, so a row can assert that exactly one box came
        // up in its own run.
        questions.clear();
        // No frame matches -1, because the hook counts up from 1. Nothing is answered before a box
        // has been seen.
        int answerAt = -1;
        int frame = 0;
        // The hook holds references to this function's locals and to its arguments. That works
        // because `ask` returns only when the question's run has ended, and the hook is taken off
        // right after it. The screen and the modal stack are read anew in each frame, since the
        // messages delivered in between may have closed or replaced windows.
        engine_->SetFrameHook([&](std::uint64_t) {
            ++frame;
            CHUDDesktop* screen = Active();
            if (!screen || screen->GetModalStack().empty()) return;
            CHUDWindow* top = screen->GetModalStack().back();
            bool seen = false;
            // The mark sits on the window itself, so a second box opened above the first counts as
            // new: it is recorded, triggers `during` again and gets its own waiting time.
            if (!top->GetPropDynamic().GetBool("TestSeen", seen) || !seen) {
                top->GetPropDynamic().SetBool("TestSeen", true);
                auto* box = dynamic_cast<CHUDMessageBox*>(top);
                // A modal window that is no message box, such as a count-down box of another
                // class, is recorded as "?". The number of questions stays right even where no
                // caption can be read.
                questions.push_back(box ? box->GetLabel()->GetCaption() : L"?");
                // A box first seen in frame 1 is answered in frame 4. The gap leaves whole frame
                // passes in which the messages queued by `during` reach the features while the
                // question is still open.
                answerAt = frame + 3;
                // `during` may remove dialogs, so the hook leaves at once and does not touch `top`
                // again in this frame.
                if (during) during();
                return;
            }
            if (frame != answerAt) return;
            // Key 0 ends the modal runs from outside with no button pressed. For a count-down box
            // a non-zero key only means "press its button"; its value is not used. Other boxes
            // receive the key itself, so the caller must pick one that box understands.
            if (key == 0)
                screen->CancelModals();
            else if (auto* tick = dynamic_cast<CDlgTickMessageBox*>(top))
                tick->GetButton()->Click();
            else
                Press(key);
        });
        ask();
        // Must come before the return: the hook refers to `frame`, `answerAt` and the two
        // callbacks, which end with this call.
        engine_->SetFrameHook({});
    }

    // ---- the gang merchants ----

    static SocialityPerson Merchant(std::uint32_t id, const std::string& name, bool monger) {
        // The post is 0, a plain member, because being a merchant is a flag and not a post. The
        // flags are overwritten as a whole, so a person made here carries that flag or none.
        SocialityPerson p = Member(id, name, 0, 10);
        p.flags = monger ? SocialityPerson::kFlagGangMonger : 0;
        return p;
    }
    // 聂风 in slot 1 and 秦霜 in slot 2 are merchants, 步惊云 is not.
    static std::vector<SocialityPerson> Members() {
        // The slots are addressed from 0 in the tests: GetSlotBox(0) shows 聂风, GetSlotBox(1) shows
        // 秦霜 and GetSlotBox(2) is vacant with the text 无.
        return {Merchant(kFeng, "聂风", true), Merchant(kYun, "步惊云", false), Merchant(kShuang, "秦霜", true)};
    }
    // Sends the gang state afresh before showing the page, so a row does not depend on the member
    // list that the row before it left behind.
    void ShowMerchants() {
        SendGang(1u << 1, 0, Members());
        // A failed ASSERT leaves only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_NE(g_pDlgGangMonger, nullptr);
        g_pDlgGangMonger->Show(1);
        Frames(1);
    }
    // The member list again (553), as the server sends it after any change of a member.
    void QueueMembers(const std::vector<SocialityPerson>& others, std::int32_t ownPost = 0) {
        // The count includes the player's own record, which goes first: three others give a count
        // of 4. `ownPost` has to match the post given to SendGang, or the refill would also change
        // what the player himself holds and the row would test something else.
        Queue(553, [&](engine::MessageWriter& w) {
            w.PutBits(static_cast<std::uint32_t>(others.size() + 1), 16);
            SocialityPerson own = gangtest::Person(invitetest::kLocalId, "本人");
            own.gangPost = ownPost;
            own.gangFigure = 120;
            gangtest::PutPerson(w, own);
            for (const SocialityPerson& p : others) gangtest::PutPerson(w, p);
        });
    }
    // The player presses the slot's row in the drop-down list, as the mouse does: selected, then pressed.
    static void PressRow(int slot, const std::wstring& text) { PressRow(g_pDlgGangMonger->GetSlotBox(slot), text); }
    // Finds the row by its text, then looks for a point where the list reports that same row, and
    // presses there. This goes through the list's own mouse handling, so the combo box reacts as
    // it does for a player.
    static void PressRow(CHUDComboBox* box, const std::wstring& text) {
        CHUDListWindow* list = box->GetList()->GetListWindow();
        CHUDListItem* row = nullptr;
        // There is no break, so with two rows of the same text the last one would be taken. The
        // names in these tests differ.
        for (int i = 0; i < box->GetItemCount(); ++i)
            if (box->GetItemText(box->GetItem(i)) == text) row = box->GetItem(i);
        ASSERT_NE(row, nullptr) << "no row";
        // Tries the points (2, 0) to (2, 399) downwards and uses the first one that hits the row.
        // A row scrolled out of that stretch is not found and ends in the FAIL below.
        for (int y = 0; y < 400; ++y) {
            if (list->ItemFromPoint(HUD_POSITION(2, y)) != row) continue;
            CHUDMouseMsg msg;
            msg.point = HUD_POSITION(2, y);
            msg.code = CHUDMouseMsg::kLeftDown;
            // The question runs inside this call. When it returns, a member message may have
            // rebuilt the list, so neither `row` nor `list` may be used any more; hence the
            // immediate return.
            list->OnLeftButtonDown(msg);
            return;
        }
        FAIL() << "the row is not in the list";
    }
    // Society actions (210) sent from the mark on.
    std::vector<Bytes> Actions(std::size_t from) const {
        // Takes whole messages with their bytes, so a comparison covers the name, the operation,
        // the post and the second name at once, and also the order of several actions.
        std::vector<Bytes> out;
        for (const auto& m : SentFrom(from))
            if (m.gameId == 210) out.push_back(m.bytes);
        return out;
    }

    // ---- the stall ----

    // Another player's stall shows its sale list (664) of (slot, price, item) on the guest page.
    struct Sale {
        // `slot` is the stall slot and need not follow the position in the list: the buy test
        // sells from slots 2 and 4, and the entry for slot 4 is the second one.
        int slot, price;
        std::string item;
    };
    void SaleList(const std::vector<Sale>& sale) {
        // The field texts are written in the order in which the message is built: owner, number of
        // entries, then slot, price, item and a zero byte for each entry. The count comes from the
        // vector, so an empty list is a valid message too.
        std::vector<std::string> s = {"u32:" + std::to_string(kOwner), "u16:" + std::to_string(sale.size())};
        for (const Sale& g : sale) {
            s.push_back("i32:" + std::to_string(g.slot));
            s.push_back("i32:" + std::to_string(g.price));
            s.push_back("item:" + g.item);
            s.push_back("u8:0");
        }
        Game(664, s);
    }
    void VisitStall(const std::vector<Sale>& sale) {
        // The purses and both lists are sent before 518 names the stall's owner, and one frame
        // runs before the asserts look at the guest page.
        Game(322, {"i64:0", "i64:0", "i64:4000", "i64:0"});
        SaleList(sale);
        Game(663, {"u32:" + std::to_string(kOwner), "u16:0"});
        Game(518, {"u32:1", "u32:" + std::to_string(kOwner)});
        Frames(1);
        ASSERT_NE(g_pDlgStallHost, nullptr);
        ASSERT_TRUE(g_pDlgStallHost->GetGuestPage()->IsVisible());
    }
    // Trades (670 operation 8) sent from the mark on: owner, count, side, slot.
    std::vector<std::vector<std::int32_t>> Trades(std::size_t from) const {
        // Picks the trades out of the stall's messages; other stall operations sent in the same
        // stretch are left out. The operation stays as the first element, so an expected row
        // starts with kOpTrade.
        std::vector<std::vector<std::int32_t>> out;
        for (const auto& m : SentFrom(from)) {
            if (m.gameId != DlgStallHost::kMsgOperation) continue;
            std::vector<std::int32_t> fields;
            // Decodes little-endian 32-bit fields from byte 8 on, past the two leading words.
            // Fewer than four bytes at the end are dropped. The top byte is widened to unsigned
            // before the shift by 24, so a negative number does not shift into the sign bit of an
            // int.
            for (std::size_t b = 8; b + 4 <= m.bytes.size(); b += 4)
                fields.push_back(static_cast<std::int32_t>(m.bytes[b] | m.bytes[b + 1] << 8 | m.bytes[b + 2] << 16 |
                                                           static_cast<std::uint32_t>(m.bytes[b + 3]) << 24));
            if (!fields.empty() && fields[0] == CStallSpec::kOpTrade) out.push_back(fields);
        }
        return out;
    }

    static constexpr std::uint32_t kOwner = 1001;
    // The captions of the boxes seen in the last AskDuring call, in the order in which they
    // appeared.
    std::vector<std::wstring> questions;
};

// ---- the gang merchants: a member message during the appointment or dismissal question ----

struct MerchantRow {
    const char* name;
    int slot;                   // the slot whose row is pressed; -1: the gang page appoints 步惊云
    const wchar_t* row;         // the row pressed
    std::uint32_t message;      // sent during the question: 553, 809 or 182
    std::vector<SocialityPerson> membersThen; // 553's members
    std::uint32_t key;
    // The complete society actions expected, byte for byte. An empty list means that no action may
    // go out, even though the question was answered.
    std::vector<Bytes> sent;
    const wchar_t* slotAfter;   // the slot's text afterwards (null: not checked)
};

// Each row opens one appointment or dismissal question, lets the server refill the drop-down boxes
// under it and then answers. The expected action names the people again from the list as it stands
// at the answer: with 步惊云 pressed in the slot of 聂风 it is operation 522 for 步惊云 in place of 聂风. If
// a refill shows that the change is already made or the person is gone, nothing is sent.
TEST_F(ModalQuestionTest, MerchantQuestionsFindTheMembersAgainAfterTheBoxesWereRefilled) {
    const std::vector<SocialityPerson> same = Members();
    const std::vector<SocialityPerson> yunAppointed = {Merchant(kFeng, "聂风", true), Merchant(kYun, "步惊云", true),
                                                       Merchant(kShuang, "秦霜", true)};
    const std::vector<SocialityPerson> yunLeft = {Merchant(kFeng, "聂风", true), Merchant(kShuang, "秦霜", true)};
    const std::vector<SocialityPerson> shuangLeft = {Merchant(kFeng, "聂风", true), Merchant(kYun, "步惊云", false)};
    // OK rows of a replacement or dismissal leave the slot's text unchecked, since no answer of
    // the server follows here. Cancel and a run ended from outside must put the old merchant's
    // name back. In the row where 步惊云 left, slot 2 was vacant before and shows 无 again even though
    // OK was pressed.
    const MerchantRow rows[] = {
        {"replace, refilled, OK", 0, L"步惊云", 553, same, kEnter, {SocietyAction("步惊云", 522, 0, "聂风")}, nullptr},
        {"replace, refilled, Cancel", 0, L"步惊云", 553, same, kEscape, {}, L"聂风"},
        {"replace, closed from outside", 0, L"步惊云", 553, same, 0, {}, L"聂风"},
        {"replace, rights again, OK", 0, L"步惊云", 809, {}, kEnter, {SocietyAction("步惊云", 522, 0, "聂风")}, nullptr},
        {"replace, ability, Cancel", 0, L"步惊云", 182, {}, kEscape, {}, L"聂风"},
        {"appointed by someone else meanwhile", 0, L"步惊云", 553, yunAppointed, kEnter, {}, nullptr},
        {"the member left meanwhile", 2, L"步惊云", 553, yunLeft, kEnter, {}, L"无"},
        {"dismiss, refilled, OK", 1, L"无", 553, same, kEnter, {SocietyAction("", 522, 0, "秦霜")}, nullptr},
        {"dismiss, refilled, Cancel", 1, L"无", 553, same, kEscape, {}, L"秦霜"},
        {"dismiss, the merchant left meanwhile", 1, L"无", 553, shuangLeft, kEnter, {}, nullptr},
        {"gang page, refilled, OK", -1, nullptr, 553, same, kEnter, {SocietyAction("步惊云", 522, 0, "")}, nullptr},
        {"gang page, the member left meanwhile", -1, nullptr, 553, yunLeft, kEnter, {}, nullptr},
    };
    for (const MerchantRow& r : rows) {
        SCOPED_TRACE(r.name);
        ShowMerchants();
        const std::size_t from = SentSize();
        AskDuring(
            [&] {
                // A slot row goes through the drop-down list. The gang page has no such row, so
                // its appointment is called directly, with null for the list arguments and the
                // member given by id.
                if (r.slot >= 0)
                    PressRow(r.slot, r.row);
                else
                    g_pDlgGangMonger->ChangeMonger(nullptr, nullptr, 3, kYun);
            },
            [&] {
                // 553 brings new members, 809 sends the same right again as ShowMerchants did, and
                // 182 has no payload. The last two change no member, so the question's answer must
                // still take effect as asked.
                if (r.message == 553)
                    QueueMembers(r.membersThen);
                else if (r.message == 809)
                    Queue(809, [](engine::MessageWriter& w) { w.PutBits(1u << 1, 32); });
                else
                    Queue(r.message);
            },
            r.key);
        // Without this check a row that expects nothing sent would also pass if the question had
        // never opened.
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(Actions(from), r.sent);
        // The gang page rows have slot -1 and a null text, so GetSlotBox is not called with -1. A
        // new row with slot -1 must leave the text null as well.
        if (r.slotAfter) {
            EXPECT_EQ(g_pDlgGangMonger->GetSlotBox(r.slot)->GetText(), r.slotAfter);
        }
        // The slot takes nothing back later: a refill showed the server's merchants.
        Frames(2);
        if (r.slotAfter) {
            EXPECT_EQ(g_pDlgGangMonger->GetSlotBox(r.slot)->GetText(), r.slotAfter);
        }
    }
}

// ---- the gang's posts: a member message during the appointment question ----

TEST_F(ModalQuestionTest, AppointmentsNameOnlyMembersStillInTheGang) {
    // 聂风 holds post 3 and 秦霜 post 16, while post 6, the one asked about, is vacant. With OK and an
    // unchanged list the action is 520 with 秦霜 and 6; if she is missing from the new list, nothing
    // goes out.
    const std::vector<SocialityPerson> members = {Member(kFeng, "聂风", 3, 300), Member(kYun, "步惊云", 0, 45),
                                                  Member(kShuang, "秦霜", 16, 80)};
    const std::vector<SocialityPerson> shuangLeft = {Member(kFeng, "聂风", 3, 300), Member(kYun, "步惊云", 0, 45)};
    const struct {
        const char* name;
        std::vector<SocialityPerson> membersThen;
        std::uint32_t key;
        std::vector<Bytes> sent;
    } rows[] = {
        {"refilled, OK", members, kEnter, {SocietyAction("秦霜", 520, 6, "")}},
        {"refilled, Cancel", members, kEscape, {}},
        {"the member left meanwhile", shuangLeft, kEnter, {}},
    };
    ASSERT_NE(g_pDlgGangAppoint, nullptr);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Own post 1 here and in QueueMembers below, so the refill during the question changes
        // only the others.
        SendGang(1u << 1, 1, members);
        g_pDlgGangAppoint->Show(1);
        Frames(1);
        const std::size_t from = SentSize();
        AskDuring([&] { PressRow(g_pDlgGangAppoint->GetPostBox(6), L"秦霜"); }, [&] { QueueMembers(r.membersThen, 1); },
                  r.key);
        ASSERT_EQ(questions.size(), 1u);
        std::vector<Bytes> sent;
        for (const auto& m : SentFrom(from))
            if (m.gameId == 210) sent.push_back(m.bytes);
        EXPECT_EQ(sent, r.sent);
        // Expected after OK as well: the box does not keep the player's choice on its own. Until
        // the server sends a list with the new holder, post 6 stays vacant on the screen.
        EXPECT_EQ(g_pDlgGangAppoint->GetPostBox(6)->GetText(), L"无") << "the post as the server has it";
    }
}

// ---- the clan's posts: the clan's members come again during the appointment question ----

TEST_F(ModalQuestionTest, ClanPostsNameOnlyMembersStillInTheClan) {
    // Sets the clan post only. The gang's post is a separate field of the same record and plays no
    // part here.
    auto clanMember = [](std::uint32_t id, const std::string& name, std::int32_t post) {
        SocialityPerson p = gangtest::Person(id, name);
        p.clanPost = post;
        return p;
    };
    const std::vector<SocialityPerson> members = {clanMember(kFeng, "聂风", 0), clanMember(kYun, "步惊云", 0),
                                                  clanMember(kShuang, "秦霜", 3)};
    const std::vector<SocialityPerson> fengLeft = {clanMember(kYun, "步惊云", 0), clanMember(kShuang, "秦霜", 3)};
    // 547: the clan's members, the local character leading.
    auto queueMembers = [this](const std::vector<SocialityPerson>& others) {
        // Same layout as the gang's list: the count includes the own record, which comes first.
        // For the two members of `fengLeft` the message says 3.
        Queue(547, [&](engine::MessageWriter& w) {
            w.PutBits(static_cast<std::uint32_t>(others.size() + 1), 16);
            SocialityPerson own = gangtest::Person(invitetest::kLocalId, "本人");
            own.clanPost = 1;
            gangtest::PutPerson(w, own);
            for (const SocialityPerson& p : others) gangtest::PutPerson(w, p);
        });
    };
    const struct {
        const char* name;
        std::vector<SocialityPerson> membersThen;
        std::uint32_t key;
        std::size_t sent;
    } rows[] = {
        {"filled again, Yes", members, 'Y', 1},
        {"filled again, No", members, 'N', 0},
        {"the member left meanwhile", fengLeft, 'Y', 0},
    };
    ASSERT_NE(g_pDlgClan_Possie, nullptr);
    // The player's own record and the own entry in 547 both have to say post 1; the page is shown
    // for a character who may give out posts.
    SetAttr(PlayerRecord::kClanPost, 1);
    Deliver(548, [&](engine::MessageWriter& w) {
        w.PutBits(77, 32);
        w.PutText("逍遥");
        for (std::uint32_t v : {3u, 12345u, 80u, 0u, 0u}) w.PutBits(v, 32);
        w.PutText("");
    });
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // This message is only queued, so the frame after it has to run before the page is filled,
        // or the page would still show the members of the row before.
        queueMembers(members);
        Frames(1);
        // The clan's record is fetched anew for each row, because messages in between may have
        // replaced it.
        g_pDlgClan_Possie->SetClanRecord(g_pClanSpec->GetMyClan());
        g_pDlgClan_Possie->Fill(true);
        g_pDlgClan_Possie->Show(1);
        Frames(1);
        const std::size_t from = SentSize();
        AskDuring([&] { PressRow(g_pDlgClan_Possie->GetPostBox(2), L"聂风"); },
                  [&] {
                      // The members go first and 549 second. Its empty list makes the page fill
                      // again, and by then the new members are already in place.
                      queueMembers(r.membersThen);
                      Queue(549, [](engine::MessageWriter& w) { w.PutBits(0, 16); }); // the clan page fills again
                  },
                  r.key);
        ASSERT_EQ(questions.size(), 1u);
        // Counts whatever was sent since the mark, of any kind, so an unexpected extra message
        // fails the row as well.
        EXPECT_EQ(SentFrom(from).size(), r.sent) << "society actions 774";
        EXPECT_EQ(g_pDlgClan_Possie->GetPostBox(2)->GetText(), L"无") << "the post as the server has it";
        g_pDlgClan_Possie->Show(0);
    }
}

// ---- the stall buy box: the stall's sale list changes while it is open ----

struct StallRow {
    const char* name;
    // Runs while the buy box is open. The box does not hold up the caller, so no frame hook is
    // needed: the test changes the list, draws two frames and then presses the button itself.
    std::function<void()> meanwhile;
    bool ok; // OK, else Cancel
    std::vector<std::vector<std::int32_t>> trades;
};

// The box is opened for slot 4 with item 10001. It has to keep showing that item whatever happens
// to the list, and to buy only if slot 4 still offers it when OK is pressed.
TEST_F(ModalQuestionTest, TheStallBuyBoxKeepsItsGoodsAndBuysOnlyWhatItShows) {
    constexpr std::int32_t kOwnerId = static_cast<std::int32_t>(kOwner);
    // Reads as operation, owner, 0, count 2, side 1, slot 4. The goods are named by their slot, so
    // selling out slot 2 in front of them must not shift the purchase.
    const std::vector<std::int32_t> buyTwo = {CStallSpec::kOpTrade, kOwnerId, 0, 2, 1, 4};
    // 669 gives a slot, the side and what is left. With 3 left the purchase of 2 still goes
    // through, with 0 it does not. In the new page slot 4 holds item 10002 and item 10001 has
    // moved to slot 9 for 20; the box may neither buy the other item nor follow its own to the new
    // slot.
    const StallRow rows[] = {
        {"unchanged", [] {}, true, {buyTwo}},
        {"partly sold", [this] { Game(669, {"u32:4", "u32:1", "i32:3"}); }, true, {buyTwo}},
        {"sold out", [this] { Game(669, {"u32:4", "u32:1", "i32:0"}); }, true, {}},
        {"the goods before it sold out", [this] { Game(669, {"u32:2", "u32:1", "i32:0"}); }, true, {buyTwo}},
        {"a new page with other goods in the slot",
         [this] { SaleList({{4, 150, "id=10002,count=5"}, {9, 20, "id=10001,count=1"}}); }, true, {}},
        {"a new page, Cancel", [this] { SaleList({{4, 150, "id=10002,count=5"}}); }, false, {}},
    };
    for (const StallRow& r : rows) {
        SCOPED_TRACE(r.name);
        VisitStall({{2, 10, "id=10002,count=1"}, {4, 150, "id=10001,count=5"}});
        PnlStallGuest* guest = g_pDlgStallHost->GetGuestPage();
        // The click goes through the input system at the middle of the slot, so the selection that
        // OnAction works on comes about as it does for a player.
        const HUD_RECT rect = guest->GetSlot(4)->GetScreenRect();
        const HUD_POSITION point(rect.pos.x + rect.size.width / 2, rect.pos.y + rect.size.height / 2);
        CHUDInput_Instance().OnLeftButtonDown(point);
        CHUDInput_Instance().OnLeftButtonUp(point);
        ASSERT_EQ(guest->GetSelected(), 4);
        guest->OnAction();
        StallBuyDialog* buy = g_pStallBuyDialog;
        ASSERT_TRUE(buy->IsVisible());
        // The icon is fetched once, before the list changes, and looked at again afterwards. If
        // the box's icon still led into the old sale list, the second look would read a record
        // that has gone.
        auto* icon = dynamic_cast<ItemSlotObject*>(buy->GetSlot()->GetObject());
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(icon->GetItem(), nullptr);
        EXPECT_EQ(icon->GetItem()->templateId, 10001);

        r.meanwhile();
        Frames(2); // the box and its icon are drawn with the list as it is now
        ASSERT_NE(icon->GetItem(), nullptr);
        EXPECT_EQ(icon->GetItem()->templateId, 10001) << "the icon shows what the box offers";

        // Taken after the list changed and before the count is set, so only what the button itself
        // sends is compared.
        const std::size_t from = SentSize();
        buy->GetCountBox()->SetNumber(2);
        buy->UpdateTotal();
        if (r.ok)
            buy->OnOkClick();
        else
            buy->OnCancelClick();
        EXPECT_EQ(Trades(from), r.trades);
        // The box closes after Cancel, after a purchase and also after an OK that bought nothing.
        EXPECT_FALSE(buy->IsVisible());
    }
}

// ---- the system menu: the menu goes while its count-down box runs ----

class CountdownOwnerGoneTest : public ModalQuestionTest, public ::testing::WithParamInterface<std::uint32_t> {};

// The menu is removed while its own handler of 106 is still waiting for the count-down box. When
// the box ends, control returns into that handler, which must neither touch the removed menu nor
// write to its pointer.
TEST_P(CountdownOwnerGoneTest, TheBoxLeavesTheMenusPointerAlone) {
    ASSERT_NE(g_pDlgSystem, nullptr);
    g_pDlgSystem->RequestLeave(false);
    // The mark comes after RequestLeave, so whatever the request itself sends is not counted
    // against the empty list expected below.
    const std::size_t from = SentSize();
    AskDuring(
        [&] {
            Game(106, {"u32:10"});
            Frames(1); // the box runs inside the menu's handler of 106
        },
        [&] { Active()->RemoveDialog(g_pDlgSystem, true); }, GetParam());
    ASSERT_EQ(questions.size(), 1u);
    // Confirms that the menu really went during the box. Otherwise the empty list of sent messages
    // would prove nothing.
    EXPECT_EQ(g_pDlgSystem, nullptr);
    EXPECT_EQ(SentIds(from), std::vector<std::uint32_t>{}) << "the menu that would send 99 has gone";
}

// The box's own button, and a run ended from outside.
INSTANTIATE_TEST_SUITE_P(Answers, CountdownOwnerGoneTest, ::testing::Values(1u, 0u));

// ==== Questions kept by key: teleport rename, gang and clan posts, guild challenge, crafting, mail, open
// slot, leave question ====

// ---- the gang tab: the member's post changes during the appointment question ----

TEST_F(ModalQuestionTest, TheGangTabVacatesOnlyThePostTheMemberStillHolds) {
    // Only the post of 聂风 varies; 步惊云 stays a plain member. The same function builds the list
    // before the question and the one that comes during it.
    auto with = [](std::int32_t fengPost) {
        return std::vector<SocialityPerson>{Member(kFeng, "聂风", fengPost, 300), Member(kYun, "步惊云", 0, 45)};
    };
    // 聂风 holds post 3 and is to get post 6. That takes two actions in this order: post 3 is
    // vacated with an empty name, then he is named for post 6. If the list shows any other post
    // for him at the answer, the first action would hit a post he no longer holds, so neither is
    // sent.
    const struct {
        const char* name;
        std::int32_t postThen; // 聂风's post in the member list sent during the question
        std::vector<Bytes> sent;
    } rows[] = {
        {"the same post", 3, {SocietyAction("", 520, 3, ""), SocietyAction("聂风", 520, 6, "")}},
        {"moved to another post", 4, {}},
        {"given the asked post meanwhile", 6, {}},
        {"a plain member again", 0, {}},
    };
    ASSERT_NE(g_pDlgGangAppoint, nullptr);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        SendGang(1u << 1, 1, with(3));
        Frames(1);
        const std::size_t from = SentSize();
        // A list item that belongs to no list stands in for the pressed row. It lives on the stack
        // until after AskDuring, so it outlasts the question that Appoint opens.
        CHUDListItem item(nullptr, nullptr, L"x");
        AskDuring([&] { g_pDlgGangAppoint->Appoint(&item, nullptr, 6, kFeng); },
                  [&] { QueueMembers(with(r.postThen), 1); }, kEnter);
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(Actions(from), r.sent);
    }
}

// ---- the clan's posts: a dismissal asked while the clan's members come again ----

TEST_F(ModalQuestionTest, ClanDismissalsVacateOnlyAPostItsHolderStillHolds) {
    auto clanMember = [](std::uint32_t id, const std::string& name, std::int32_t post) {
        SocialityPerson p = gangtest::Person(id, name);
        p.clanPost = post;
        return p;
    };
    auto queueMembers = [this](const std::vector<SocialityPerson>& others) {
        Queue(547, [&](engine::MessageWriter& w) {
            w.PutBits(static_cast<std::uint32_t>(others.size() + 1), 16);
            SocialityPerson own = gangtest::Person(invitetest::kLocalId, "本人");
            own.clanPost = 1;
            gangtest::PutPerson(w, own);
            for (const SocialityPerson& p : others) gangtest::PutPerson(w, p);
        });
    };
    // 秦霜 holds post 3.
    const std::vector<SocialityPerson> members = {clanMember(kFeng, "聂风", 0), clanMember(kYun, "步惊云", 0),
                                                  clanMember(kShuang, "秦霜", 3)};
    // In the last two rows the answer is yes but post 3 is no longer held by 秦霜. A dismissal by
    // post number alone would then throw out 步惊云, who took it over, or vacate a post that is
    // already empty.
    const struct {
        const char* name;
        std::vector<SocialityPerson> membersThen;
        std::uint32_t key;
        std::size_t sent;
    } rows[] = {
        {"filled again, Yes", members, 'Y', 1},
        {"filled again, No", members, 'N', 0},
        {"the holder left and another took the post",
         {clanMember(kFeng, "聂风", 0), clanMember(kYun, "步惊云", 3)}, 'Y', 0},
        {"the holder moved to another post",
         {clanMember(kFeng, "聂风", 0), clanMember(kYun, "步惊云", 0), clanMember(kShuang, "秦霜", 2)}, 'Y', 0},
    };
    ASSERT_NE(g_pDlgClan_Possie, nullptr);
    SetAttr(PlayerRecord::kClanPost, 1);
    Deliver(548, [&](engine::MessageWriter& w) {
        w.PutBits(77, 32);
        w.PutText("逍遥");
        for (std::uint32_t v : {3u, 12345u, 80u, 0u, 0u}) w.PutBits(v, 32);
        w.PutText("");
    });
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        queueMembers(members);
        Frames(1);
        g_pDlgClan_Possie->SetClanRecord(g_pClanSpec->GetMyClan());
        g_pDlgClan_Possie->Fill(true);
        g_pDlgClan_Possie->Show(1);
        Frames(1);
        // The row rests on this: pressing 无 is a dismissal only if the box shows a holder first.
        ASSERT_EQ(g_pDlgClan_Possie->GetPostBox(3)->GetText(), L"秦霜");
        const std::size_t from = SentSize();
        AskDuring([&] { PressRow(g_pDlgClan_Possie->GetPostBox(3), L"无"); },
                  [&] {
                      queueMembers(r.membersThen);
                      Queue(549, [](engine::MessageWriter& w) { w.PutBits(0, 16); }); // the clan page fills again
                  },
                  r.key);
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(SentFrom(from).size(), r.sent) << "society actions 774";
        g_pDlgClan_Possie->Show(0);
    }
}

// ---- the guild challenge: its confirmation does not block, and a battle list may come meanwhile ----

class GuildChallengeQuestionTest : public ModalQuestionTest {
protected:
    static constexpr std::uint32_t kOtherGang = 30;
    static constexpr std::uint32_t kSunday = 1798934400; // Sunday 2027-01-03 00:00 UTC
    static constexpr std::uint32_t kDay = 86400;

    void SetUp() override {
        // Remembers whether TZ was set at all, because an unset variable and an empty one are
        // restored differently. The value is copied into a string, since the pointer from getenv
        // need not survive the setenv below.
        hadTz_ = std::getenv("TZ") != nullptr;
        oldTz_ = hadTz_ ? std::getenv("TZ") : "";
        setenv("TZ", "UTC", 1);
        // The C library reads TZ anew only here. Both calls come before the base SetUp, so the
        // client's local times are in UTC from the start and the weekday and hour in the expected
        // messages do not depend on the machine.
        tzset();
        ModalQuestionTest::SetUp();
        ASSERT_NE(g_pDlgGuildBattle, nullptr);
        // The server's clock decides which days the form offers. Wednesday 10:00 is 1798934400 + 3
        // * 86400 + 10 * 3600 = 1799229600, which leaves Saturday of the same week still ahead.
        Deliver(344, [](engine::MessageWriter& w) { // Wednesday 10:00
            w.PutBits(0, 32);
            w.PutBits(kSunday + 3 * kDay + 10 * 3600, 32);
        });
        SetAttr(PlayerRecord::kGangId, static_cast<std::int32_t>(gangtest::kGangId));
        Deliver(552, [](engine::MessageWriter& w) {
            w.PutBits(1, 8);
            w.PutBits(gangtest::kGangId, 32);
            w.PutText("天下会");
            for (std::uint32_t v : {3u, 200000u, 500u}) w.PutBits(v, 32);
        });
        Deliver(809, [](engine::MessageWriter& w) { w.PutBits(2, 32); });
    }
    // The client is shut down first and the time zone restored after it, so no part of it sees the
    // zone change while it is still running.
    void TearDown() override {
        ModalQuestionTest::TearDown();
        if (hadTz_)
            setenv("TZ", oldTz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // Sets the check mark and then fires the Checked event by hand, so the form's handler learns
    // of the choice. A disabled button fails here and is not pressed, which shows when the form is
    // locked.
    static void Pick(CHUDRadioButton* radio) {
        ASSERT_TRUE(radio->IsEnable());
        radio->SetCheck(1);
        CHUDCheckEventArgs args(radio, radio->GetID(), HUDEvent::Checked);
        args.checked = 1;
        radio->FireEvent(HUDEvent::Checked, args);
    }
    // 684: one battle of the own gang against 朱雀门 in that state.
    void SendBattle(std::int32_t state) {
        Deliver(684, [&](engine::MessageWriter& w) {
            // Challenger first, then the challenged gang, here the own gang against 31. The state
            // is the last field but one. Compare putBattle in the test below, where the own gang
            // is the one challenged.
            for (std::uint32_t v : {gangtest::kGangId, 31u, kSunday, kSunday + 5 * kDay, 1u, 31u,
                                    static_cast<std::uint32_t>(state), 0u})
                w.PutBits(v, 32);
            w.PutText("朱雀门");
        });
    }

private:
    bool hadTz_ = false;
    std::string oldTz_;
};

// The confirmation box does not block, so a battle message can reset or lock the form behind it.
// OK may send the challenge only while the form still holds what the box asked about; otherwise it
// sends nothing.
TEST_F(GuildChallengeQuestionTest, OkSendsTheChallengeAskedAboutOrNothing) {
    // 1798934400 + 6 * 86400 + 20 * 3600 = 1799524800, Saturday 20:00. This is what the second day
    // button and the second time button stand for in the form opened on Wednesday.
    const std::uint32_t saturday20 = kSunday + 6 * kDay + 20 * 3600;
    const Bytes asked = gangtest::ToServer(691, [&](engine::MessageWriter& w) {
        w.PutBits(0, 8);
        w.PutBits(kOtherGang, 32);
        w.PutBits(saturday20, 32);
        w.PutBits(1, 16);
        w.PutBits(kOtherGang, 32);
    });
    const struct {
        const char* name;
        std::int32_t battleState; // of a 684 while the box is open; -1 none
        std::vector<Bytes> sent;
    } rows[] = {
        {"nothing meanwhile", -1, {asked}},
        {"a refused battle resets the form", 1, {}},
        {"a pending battle locks the form", 2, {}},
    };
    DlgGuildBattle* dlg = g_pDlgGuildBattle;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // An empty battle list before each row: with no battle of its own pending, the gang may
        // fill in the form.
        Deliver(683, [](engine::MessageWriter& w) { // no battles: the form opens
            w.PutBits(0, 32);
            w.PutBits(0, 8);
            w.PutBits(0, 16);
        });
        dlg->Show(1);
        Frames(1);
        dlg->SetEnemyGang(L"白虎堂", kOtherGang);
        Pick(dlg->m_ui.m_pRadDay[1]);
        Pick(dlg->m_ui.m_pRadTime[1]);
        Pick(dlg->m_ui.m_pRadMode[0]);
        Pick(dlg->m_ui.m_pRadSide[0]);
        // The OK button is enabled once gang, day, time, mode and side are chosen. If one of them
        // had not arrived, the row would stop here and not pass with nothing sent.
        ASSERT_TRUE(dlg->m_ui.m_pBtnOK->IsEnable());
        const std::size_t from = SentSize();
        dlg->OnOk(nullptr);
        TZorMessageBox* box = dlg->GetConfirmBox();
        ASSERT_NE(box, nullptr);
        if (r.battleState >= 0) SendBattle(r.battleState);
        Frames(2);
        // The same box, not a new one: the battle message may change the form but must not close
        // or replace the question.
        ASSERT_EQ(dlg->GetConfirmBox(), box) << "the box stays open";
        for (const auto& record : box->GetButtonRecords())
            if (record.buttonId == kMessageBoxOk) {
                // The record is copied because the click can close the box and destroy its list of
                // records while the handler is still using the argument. The break is needed for
                // the same reason, as the loop must not step on.
                const TZorMessageBox::ButtonRecord copy = record;
                box->OnButtonClicked(copy);
                break;
            }
        Frames(1);
        EXPECT_EQ(SentBytes(from), r.sent);
        dlg->Show(0);
        // Battles from this row would otherwise still be listed when the next one opens the form.
        g_pGuildBattleSpec->ClearBattles();
    }
}

// The rows' accept and refuse boxes stay open while the battle list comes again (684) and the rows are handed
// out anew: OK answers the battle the box asked about, found again in the list, or nothing when it no longer
// waits for an answer. A gang notice of an accepted battle cut short is refused.
TEST_F(GuildChallengeQuestionTest, RowQuestionsAnswerTheBattleTheyAskedAbout) {
    constexpr std::uint32_t kWhen = kSunday + 5 * kDay;
    auto putBattle = [](engine::MessageWriter& w, std::uint32_t challenger, std::uint32_t state, const char* name) {
        for (std::uint32_t v : {challenger, gangtest::kGangId, kSunday, kWhen, 1u, gangtest::kGangId, state, 0u})
            w.PutBits(v, 32);
        w.PutText(name);
    };
    // Two battles declared on the own gang, by 31 and by 32, in that order or the other.
    auto list = [&](bool reversed) {
        Deliver(683, [&](engine::MessageWriter& w) {
            w.PutBits(3, 32); // refusing is free
            w.PutBits(0, 8);
            w.PutBits(2, 16);
            putBattle(w, reversed ? 32 : 31, 0, reversed ? "玄武门" : "朱雀门");
            putBattle(w, reversed ? 31 : 32, 0, reversed ? "朱雀门" : "玄武门");
        });
    };
    // Brings a single battle again with a different gang name. The battle has to be recognised by
    // its challenger and time, as the name no longer matches the one in the list.
    auto update = [&](std::uint32_t challenger, std::uint32_t state) {
        Deliver(684, [&](engine::MessageWriter& w) { putBattle(w, challenger, state, "某帮"); });
    };
    // The expected answer names challenger 31 in every row of the table, since the box is opened
    // from that battle's row. Action 1 accepts and 2 refuses.
    auto answer = [](std::uint8_t action) {
        return gangtest::ToServer(691, [&](engine::MessageWriter& w) {
            w.PutBits(action, 8);
            w.PutBits(31, 32);
            w.PutBits(kWhen, 32);
            w.PutBits(1, 16);
            w.PutBits(gangtest::kGangId, 32);
        });
    };
    // After the reordering the first row shows the battle of 32, but the box asked about 31, so
    // the answer must still go to 31. With state 2 the battle is already accepted, and with state
    // 9 it has left the rows and its row now shows the other one; in both cases OK sends nothing.
    const struct {
        const char* name;
        bool accept;
        std::function<void()> meanwhile;
        std::vector<Bytes> sent;
    } rows[] = {
        {"accept, nothing meanwhile", true, [] {}, {answer(1)}},
        {"accept, the list reordered: the row shows the other battle",
         true,
         [&] {
             list(true);
             update(32, 0);
         },
         {answer(1)}},
        {"refuse, the list reordered", false, [&] {
             list(true);
             update(32, 0);
         },
         {answer(2)}},
        {"accept, the battle accepted by another officer meanwhile", true, [&] { update(31, 2); }, {}},
        {"refuse, the battle hidden meanwhile: its row went to the other battle", false, [&] { update(31, 9); }, {}},
    };
    DlgGuildBattle* dlg = g_pDlgGuildBattle;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        list(false);
        update(31, 0); // the rows: 朱雀门 (31), then 玄武门 (32)
        ASSERT_EQ(dlg->GetRows().size(), 2u);
        PnlGangBattleItem* row = dlg->GetRows()[0];
        // Makes sure the first row is the battle of 31, because the expected answers are built for
        // it.
        ASSERT_EQ(row->GetBattle().challengerId, 31u);
        if (r.accept)
            row->OnAccept(nullptr);
        else
            row->OnRefuse(nullptr);
        // The row does not hand out its box, so it is looked up among the desktop's dialogs. The
        // test for visibility passes over boxes that an earlier row has closed but that are still
        // in the list.
        auto* box = dynamic_cast<TZorMessageBox*>(Active()->FindDialogIf(
            [](CHUDWindow* w, void*) { return dynamic_cast<TZorMessageBox*>(w) && w->IsVisible(); }, nullptr, true));
        ASSERT_NE(box, nullptr);
        const std::size_t from = SentSize();
        r.meanwhile();
        Frames(1);
        for (const auto& record : box->GetButtonRecords())
            if (record.buttonId == kMessageBoxOk) {
                const TZorMessageBox::ButtonRecord copy = record;
                box->OnButtonClicked(copy);
                break;
            }
        Frames(1);
        EXPECT_EQ(SentBytes(from), r.sent);
        g_pGuildBattleSpec->ClearBattles();
    }

    // 687 cut short (the flag without the gang's name): refused, no gang notice.
    Deliver(687, [](engine::MessageWriter& w) { w.PutBits(1, 1); });
    EXPECT_TRUE(Logged("DlgGuildBattle: message 687 cut short was refused"));
}

// ---- the bag, the teleport records, crafting and the mail viewer: the server's messages during a question ----

class QuestionSweepTest : public shelltest::TradeFixture {
protected:
    // `steps` run in the frames of the question (frame 1 is the first frame it shows).
    void During(const std::function<void()>& ask, std::map<std::uint64_t, std::function<void()>> steps) {
        // The steps refer to the caller's locals. The hook is removed as soon as `ask` returns, so
        // a step whose frame never came cannot run later on dead references.
        Script(std::move(steps));
        ask();
        engine_->SetFrameHook({});
    }
    // The 32-bit fields of the mail operations (612) sent from the mark on: operation and argument.
    std::vector<std::vector<std::int32_t>> MailOperations(std::size_t from) const {
        std::vector<std::vector<std::int32_t>> out;
        for (auto fields : SentFields(612, from)) {
            // Brings each operation to exactly two fields: a longer message is cut and a shorter
            // one filled with 0, so the comparison looks at the operation and its argument only.
            fields.resize(2);
            out.push_back(fields);
        }
        return out;
    }
};

struct SweepRow {
    const char* name;
    std::function<void()> meanwhile;
    bool sent;
};

// The rename question is bound to one teleport record. A logout, or a new record list without it,
// must leave an OK without effect, even when the record comes back looking the same after a new
// login.
TEST_F(QuestionSweepTest, TheTeleportRenameNamesOnlyARecordStillListed) {
    StartWithBag(10, {});
    auto enter = [this] {
        std::vector<std::string> fields = {"u16:177", "u32:77"};
        // The id 77 and 176 zeros make up the 177 numbers announced in front; four strings follow,
        // of which only the first is filled.
        for (int i = 1; i < 177; ++i) fields.push_back("u32:0");
        for (int i = 0; i < 4; ++i) fields.push_back(i == 0 ? "str:Hero" : "str:");
        Game(3, fields);
        Container(2, 10, {"", "", "id=97002,count=1,value=3"});
        Game(625, {"u16:1", "u32:0", "u32:101", "f32:1024", "f32:512", "str:老家"});
    };
    const SweepRow rows[] = {
        {"nothing meanwhile", [] {}, true},
        {"a logout", [this] { Game(4); }, false},
        {"a logout and a login", [this, enter] {
             Game(4);
             enter();
         }, false},
        {"the records again without it", [this] { Game(625, {"u16:0"}); }, false},
    };
    for (const SweepRow& r : rows) {
        SCOPED_TRACE(r.name);
        // A row that left records in the dialog is logged out first, so the login below starts
        // from an empty list. The pointer is tested first because the dialog may not exist yet.
        if (g_pDlgTransportBee && g_pDlgTransportBee->GetRowCount()) Game(4);
        enter();
        Game(626, {"u16:4", "u32:0", "u32:0"});
        Frames(2);
        ASSERT_TRUE(g_pDlgTransportBee->IsVisible());
        PnlTransportBeeItem* row = g_pDlgTransportBee->GetRow(0);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->GetRenameButton()->IsEnable());
        const std::size_t from = SentSize();
        During([&] { row->GetRenameButton()->Click(); },
               {{1, [&] {
                     // The new name goes in before the messages are delivered, since a logout may
                     // take the box away. In frame 4 the box is looked up again and answered only
                     // if it is still there, so a row passes both when the question was closed and
                     // when its answer was ignored.
                     if (auto* box = TopBox<CHUDInputBox>()) box->SetText(L"新家");
                     r.meanwhile();
                 }},
                {4, [] {
                     if (auto* box = TopBox<CHUDInputBox>()) AnswerBox(box, CHUDInputBox::kResultOK);
                 }}});
        EXPECT_EQ(SentFields(DlgTransportBee::kMsgTitleChange, from).size(), r.sent ? 1u : 0u);
    }
}

// The bag has 35 open slots, so slot index 35 is the first closed one. The question is about that
// slot: if the bag comes again with 36 slots it is already open, and Enter must not open, and pay
// for, the next one.
TEST_F(QuestionSweepTest, TheOpenSlotQuestionOpensOnlyTheSlotItAskedAbout) {
    StartWithBag(35, {});
    ASSERT_NE(OpenSlotCostOf(2, BagSlot(35)), nullptr) << "slot 35 has a cost";
    const SweepRow rows[] = {
        {"nothing meanwhile", [] {}, true},
        {"the bag again as it was", [this] { Container(2, 35, {}); }, true},
        {"the bag again with the slot open", [this] { Container(2, 36, {}); }, false},
        {"a logout", [this] { Game(4); }, false},
    };
    for (const SweepRow& r : rows) {
        SCOPED_TRACE(r.name);
        // Logs the character in again if an earlier row logged out, so the order of the rows does
        // not matter.
        if (!g_pServerObjectMgr->GetLocalPlayerRecord()) Game(3, {"u16:1", "u32:77", "str:Hero", "str:", "str:", "str:"});
        Container(2, 35, {});
        Frames(1);
        const std::size_t from = SentSize();
        During([&] { g_pDlgPackage->GetOpenSlotButton()->Click(); },
               {{1, [&] { r.meanwhile(); }}, {4, [this] { Press(platform::VK_RETURN); }}});
        const auto sent = SentFields(474, from);
        if (r.sent) {
            // Container 2 and slot 35, the slot named when the question was asked.
            EXPECT_EQ(sent, (std::vector<std::vector<std::int32_t>>{{2, 35}}));
        } else {
            EXPECT_TRUE(sent.empty());
        }
    }
}

// The question belongs to one showing of the crafting dialog. Closed and shown again it has the
// same recipes, but the old answer must not start a batch there.
TEST_F(QuestionSweepTest, TheBindQuestionMakesOnlyInTheCraftingDialogItWasAskedIn) {
    StartWithBag(8, {"id=28001,count=6,flags=2", "id=20001,count=3"});
    Game(776, {"u16:1", "u16:34", "u32:20"});
    Game(322, {"i64:0", "i64:0", "i64:100000", "i64:100000"});
    const std::vector<std::string> show = {"u32:1", "u8:1", "u16:3", "u32:901", "u32:902", "u32:903", "u16:2",
                                           "u32:1", "u32:2", "u32:5001", "u32:120"};
    const SweepRow rows[] = {
        {"nothing meanwhile", [] {}, true},
        {"the dialog closed (496)", [this] { Game(496, {"u32:0"}); }, false},
        {"closed and shown again", [this, show] {
             Game(496, {"u32:0"});
             Game(496, show);
         }, false},
        {"a logout", [this] { Game(4); }, false},
    };
    for (const SweepRow& r : rows) {
        SCOPED_TRACE(r.name);
        if (!g_pServerObjectMgr->GetLocalPlayerRecord()) {
            Game(3, {"u16:1", "u32:77", "str:Hero", "str:", "str:", "str:"});
            Container(2, 8, {"id=28001,count=6,flags=2", "id=20001,count=3"});
            Game(776, {"u16:1", "u16:34", "u32:20"});
        }
        Game(496, show);
        Frames(2);
        ASSERT_TRUE(g_pDlgMake->IsVisible());
        DlgMake_Material* panel = g_pDlgMake->GetPanel();
        panel->SetCategory(1);
        panel->SelectRecipe(g_pDataTemplate->GetMakeRecipeTemplate(901));
        panel->SetBatchCount(2);
        // Checks the starting point: a batch of 2 gives two plans, both 1. The rows ask their
        // question from this state.
        ASSERT_EQ(panel->GetPlans(), (std::vector<std::int32_t>{1, 1}));
        const std::size_t from = SentSize();
        During([&] { panel->RequestMake(); },
               {{1, [&] { r.meanwhile(); }}, {4, [this] { Press(platform::VK_RETURN); }}});
        const auto sent = SentFields(DlgMake_Material::kMsgMakeRequest, from);
        if (r.sent) {
            // Recipe 901 and the batch count 2, as chosen before the question.
            EXPECT_EQ(sent, (std::vector<std::vector<std::int32_t>>{{901, 2}}));
        } else {
            EXPECT_TRUE(sent.empty());
        }
        g_pDlgMake->Show(0);
    }
}

// The viewer shows mail "u", which asks 12000. The answer counts only if that mail is still listed
// and asks no more than the question said: the same detail again changes nothing, while 20000
// makes the old consent void. The other mail, "n", stays in the list and must not be paid or
// deleted in its place.
TEST_F(QuestionSweepTest, TheMailViewerPaysAndDeletesOnlyTheMailAsAsked) {
    StartWithBag(8, {});
    // 614: the list with the mails (key, state); 616: the open mail's detail asking that much silver.
    auto list = [this](const std::vector<std::pair<std::string, int>>& mails) {
        std::vector<std::string> f = {"u8:1", "u16:" + std::to_string(mails.size())};
        for (const auto& m : mails)
            for (const std::string& v : {"str:" + m.first, std::string("str:林月如"), std::string("str:标题"),
                                         std::string("u32:0"), std::string("u32:0"), "u32:" + std::to_string(m.second),
                                         std::string("u32:0"), std::string("u32:3600")})
                f.push_back(v);
        Game(614, f);
    };
    auto detail = [this](const std::string& key, std::uint32_t money) {
        Game(616, {"str:" + key, "str:信", "u8:3", "u32:" + std::to_string(money), "u8:0"});
    };
    const struct {
        const char* name;
        bool pay; // the pay question, else the delete question
        std::function<void()> meanwhile;
        bool sent;
    } rows[] = {
        {"pay, nothing meanwhile", true, [] {}, true},
        {"pay, the same mail again", true, [detail] { detail("u", 12000); }, true},
        {"pay, the mail again asking more", true, [detail] { detail("u", 20000); }, false},
        {"pay, the mail left the list", true, [list] { list({{"n", 0}}); }, false},
        {"pay, a logout", true, [this] { Game(4); }, false},
        {"delete, nothing meanwhile", false, [] {}, true},
        {"delete, the mail left the list", false, [list] { list({{"n", 0}}); }, false},
        {"delete, a logout", false, [this] { Game(4); }, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        if (!g_pServerObjectMgr->GetLocalPlayerRecord()) Game(3, {"u16:1", "u32:77", "str:Hero", "str:", "str:", "str:"});
        // The state of "u" differs by question, 2 for the pay rows and 1 for the delete rows. The
        // list has to be there before Open, which finds the mail by its key.
        list({{"u", r.pay ? 2 : 1}, {"n", 0}});
        Frames(1);
        g_pDlgMailViewer->Open("u");
        detail("u", 12000);
        Frames(1);
        const std::size_t from = SentSize();
        During([&] { r.pay ? g_pDlgMailViewer->Pay() : g_pDlgMailViewer->Delete(); },
               {{1, [&] { r.meanwhile(); }}, {4, [this] { Press(platform::VK_RETURN); }}});
        // Operation 5 pays and 3 deletes, both with 0 as the argument.
        const std::vector<std::int32_t> op = {r.pay ? 5 : 3, 0};
        EXPECT_EQ(MailOperations(from), r.sent ? std::vector<std::vector<std::int32_t>>{op}
                                               : std::vector<std::vector<std::int32_t>>{});
        g_pDlgMailViewer->Show(0);
    }
}

// ---- the system menu's leave question: an answer that opens no reminder still answers it ----

TEST_F(QuestionSweepTest, AnAnswerWithoutAReminderEndsTheLeaveQuestion) {
    // An answer that opens nothing, or that is cut short, must still use up the question. Each row
    // sends such an answer and then a complete one that nobody asked for; if the question were
    // still pending, the second would open the reminder out of nowhere.
    StartWithBag(4, {});
    Game(776, {"u16:3", "u16:20", "u32:1", "u16:34", "u32:20", "u16:48", "u32:0"});
    Frames(1);
    ASSERT_NE(g_pDlgQuitCommon, nullptr);
    const struct {
        const char* name;
        std::vector<std::string> first; // the answer to the question
        bool opened;                    // whether a later unasked answer of kind 1 opens the reminder
    } rows[] = {
        {"kind 3", {"u8:3"}, false},
        {"kind 200", {"u8:200", "u32:1"}, false},
        {"no kind", {}, false},
        {"kind 1 without its choice", {"u8:1"}, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        g_pGuideManage->OnGuideEvent(0, 1); // the system menu's leave question
        Game(363, r.first);
        Frames(1);
        EXPECT_FALSE(g_pDlgQuitCommon->IsVisible());
        EXPECT_FALSE(g_pDlgQuitFirst->IsVisible());
        Game(363, {"u8:1", "bits1:1"});
        Frames(1);
        EXPECT_EQ(g_pDlgQuitCommon->IsVisible(), r.opened) << "an answer nobody asked for";
        g_pDlgQuitCommon->Show(0);
    }
    // The reminder's own answer still opens it.
    g_pGuideManage->OnGuideEvent(0, 1);
    // The counterpart to the rows: the same message that was ignored there opens the reminder when
    // the question was asked just before. Without it the rows would also pass if the reminder
    // never opened.
    Game(363, {"u8:1", "bits1:1"});
    Frames(1);
    EXPECT_TRUE(g_pDlgQuitCommon->IsVisible());
}

// ---- the bag sent again while a question about one of its items is open ----

class BagQuestionTest : public shelltest::TradeFixture {
protected:
    // Runs `ask`; the second frame of the question sends the bag again (259 with `bagThen`), the fifth
    // answers with the key.
    void AskWhileTheBagChanges(const std::function<void()>& ask, const std::vector<std::string>& bagThen,
                               std::uint32_t key) {
        // Frame 2 replaces the bag and frame 5 presses the key, so the question stands for some
        // frames over a bag whose records are new. The steps hold references to the arguments,
        // which is why the hook goes as soon as `ask` returns.
        Script({{2, [&] { Container(2, 8, bagThen); }}, {5, [&] { Press(key); }}});
        ask();
        engine_->SetFrameHook({});
    }
};

struct BagRow {
    const char* name;
    // The contents from slot 0 on. Slots beyond the list are empty, so an empty list clears the
    // bag.
    std::vector<std::string> bagThen;
    bool sent;
};

// A box that a message opens while a question is open (the play-time notice, 22) runs inside the question's
// run: it draws above the question, and closing it leaves the question open for its own answer.
TEST_F(BagQuestionTest, ANoticeOpenedDuringAQuestionClosesAlone) {
    StartWithBag(8, {});
    Game(543, {"u32:5000", "u32:1", "u8:0", "u16:1", "i32:0", "i32:100", "u16:0"});
    Frames(1);
    ASSERT_NE(g_pDlgMessageIDLink, nullptr);
    g_pDlgBusiness->BuyRow(0);
    g_pDlgBusiness_Buy->GetOkButton()->Click(); // one unit at 100
    const std::size_t mark = SentSize();
    CHUDWindow* question = nullptr;
    bool open = false;
    // The position in the desktop's dialog list; a greater one is drawn later and lies on top. For
    // a window not in the list it would be the list's size.
    auto drawnAt = [this](CHUDWindow* w) {
        const auto& dialogs = Active()->GetDialogs();
        return std::find(dialogs.begin(), dialogs.end(), w) - dialogs.begin();
    };
    // Frame 2 notes the question and lets the notice open above it, frame 4 closes the notice, and
    // frame 6 looks whether the question is still there and answers it. Each gap gives the run
    // that just ended a frame to unwind, so it would show if closing the notice took the question
    // with it.
    Script({{2,
             [&] {
                 question = Active()->GetModalStack().back();
                 Game(22, {"u32:1", "u32:3600"}); // an hour played: the notice
             }},
            {4,
             [&] {
                 ASSERT_EQ(Active()->GetModalStack().back(), g_pDlgMessageIDLink);
                 EXPECT_GT(drawnAt(g_pDlgMessageIDLink), drawnAt(question)) << "the notice draws on top";
                 g_pDlgMessageIDLink->GetCloseButton()->Click();
             }},
            {6,
             [&] {
                 // Has to be read before the key is pressed, because the answer closes the
                 // question.
                 open = Active()->IsModal(question) && question->IsVisible();
                 Press('Y');
             }}});
    Game(545, {"u32:120", "u8:2"}); // the price moved: the question
    Frames(1);
    engine_->SetFrameHook({});
    EXPECT_TRUE(open) << "closing the notice left the question open";
    EXPECT_FALSE(g_pDlgMessageIDLink->IsVisible());
    // One request since the mark, with the new price of 120 and not the 100 the purchase began
    // with. The first request went out before the mark.
    EXPECT_EQ(SentFields(544, mark), (std::vector<std::vector<std::int32_t>>{{0, 10, 120, 0, 1}}));
}

// The fee is agreed for the item in container 2, slot 0. If the slot holds another item or none at
// the answer, the request is not sent and RequestAppraisal returns false, so its caller can tell a
// dropped request from one that went out.
TEST_F(BagQuestionTest, TheAppraisalFeeIsPaidOnlyForTheItemAskedAbout) {
    StartWithBag(8, {"id=22001,count=1"});
    Game(322, {"i64:0", "i64:0", "i64:100000", "i64:0"});
    Frames(1);
    const BagRow rows[] = {
        {"the same bag", {"id=22001,count=1"}, true},
        {"another item in the slot", {"id=10001,count=5"}, false},
        {"the slot emptied", {}, false},
    };
    for (const BagRow& r : rows) {
        SCOPED_TRACE(r.name);
        Container(2, 8, {"id=22001,count=1"});
        Frames(1);
        const std::size_t mark = SentSize();
        bool result = false;
        AskWhileTheBagChanges([&] { result = g_pDlgJudge->RequestAppraisal(50, 2, 0); }, r.bagThen, 'Y');
        EXPECT_EQ(result, r.sent);
        EXPECT_EQ(SentFields(DlgJudge::kMsgJudgeRequest, mark).size(), r.sent ? 1u : 0u);
    }
}

TEST_F(BagQuestionTest, TheMerchantGuildBuysOnlyTheGoodsAskedAbout) {
    StartWithBag(8, {"id=20001,count=2", "id=28101,count=4"});
    // 543: cash, market 1, prices of twelve goods, silk (goods 101) bought at 1.5 times its base price.
    std::vector<std::string> f = {"u32:5000", "u32:1", "u8:0", "u16:12"};
    // Goods 0 to 11 cost 100 to 111, so each one has a price of its own.
    for (int i = 0; i < 12; ++i) {
        f.push_back("i32:" + std::to_string(i));
        f.push_back("i32:" + std::to_string(100 + i));
    }
    for (const char* v : {"u16:1", "i32:101", "f32:1.5"}) f.push_back(v);
    Game(543, f);
    Frames(1);
    // The goods and the amount both have to match. The same count of another item is refused, and
    // so are 3 units where the question spoke of 4.
    const BagRow rows[] = {
        {"the same bag", {"id=20001,count=2", "id=28101,count=4"}, true},
        {"other goods in the slot", {"id=20001,count=2", "id=20001,count=4"}, false},
        {"fewer of them", {"id=20001,count=2", "id=28101,count=3"}, false},
    };
    for (const BagRow& r : rows) {
        SCOPED_TRACE(r.name);
        // A sale that was sent leaves the dialog waiting, because no reply comes from the server
        // here. It is shown first so that the second call really hides it, which ends the waiting;
        // otherwise the next row could not sell.
        if (g_pDlgBusiness->IsSelling()) { // hiding finishes the last sell
            g_pDlgBusiness->Show(1);
            g_pDlgBusiness->Show(0);
        }
        ASSERT_FALSE(g_pDlgBusiness->IsSelling());
        Container(2, 8, {"id=20001,count=2", "id=28101,count=4"});
        Frames(1);
        const std::size_t mark = SentSize();
        AskWhileTheBagChanges([&] { g_pDlgBusiness->SellItem(1); }, r.bagThen, platform::VK_RETURN);
        const auto sent = SentFields(544, mark);
        if (r.sent) {
            EXPECT_EQ(sent, (std::vector<std::vector<std::int32_t>>{{1, 2, 600, 1, 4}}));
        } else {
            EXPECT_TRUE(sent.empty());
        }
    }
}

TEST_F(BagQuestionTest, TheOwnStallPutsUpOnlyTheItemThePriceWasAskedFor) {
    StartWithBag(8, {"id=10001,count=1", "id=20201,count=5"});
    // 659: style 1 current (14 slots); 660: the stall being set up.
    Game(659, {"i32:1", "i32:1", "u16:1", "i32:1", "i32:1", "u8:0", "i32:0"});
    Game(660, {"u32:0"});
    Frames(1);
    ASSERT_NE(g_pDlgStallHost, nullptr);
    const BagRow rows[] = {
        {"the same bag", {"id=10001,count=1", "id=20201,count=5"}, true},
        {"another item in the slot", {"id=10001,count=1", "id=10001,count=5"}, false},
        {"the slot emptied", {"id=10001,count=1"}, false},
    };
    for (const BagRow& r : rows) {
        SCOPED_TRACE(r.name);
        Container(2, 8, {"id=10001,count=1", "id=20201,count=5"});
        Frames(1);
        const std::size_t mark = SentSize();
        DlgStall_SetUniPrice* price = g_pDlgStall_SetUniPrice;
        // The price dialog is open while the bag changes. In frame 5 a price is entered and
        // confirmed in each row, so a row with nothing sent shows that the item was checked after
        // the confirmation and not that the player gave up.
        Script({{2, [&] { Container(2, 8, r.bagThen); }},
                {5, [&] {
                     price->GetWen()->SetNumber(9);
                     price->OnOkClick();
                 }}});
        // Puts the item from bag slot 1 on stall slot 0. The call returns only after the price was
        // answered, so the hook can be removed right after it.
        g_pDlgStallHost->PutItem(BagSlot(1), 0);
        engine_->SetFrameHook({});
        EXPECT_EQ(SentFields(672, mark).size(), r.sent ? 1u : 0u);
    }
}

} // namespace
