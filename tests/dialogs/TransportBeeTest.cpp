// The teleport-record dialog: its rows for the bought places, the names of the records, the buttons of a
// row and the server's answers, the guide's lookup of a record, and the memory-item prompt's answers.
#include "BagFixture.h"
#include "GuiInterfaces/maps/DlgTransportBee.h"
#include "GuiInterfaces/maps/PnlTransportBeeItem.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "GuiInterfaces/guides/GuideLabelAnchors.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "GuiInterfaces/maps/MapManager.h"
#include "datalayer/GuideLabelTemplate.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDEditBox.h"
#include "hudlib/HUDInputBox.h"
#include "hudlib/HUDLabel.h"

namespace shelltest {
namespace {

constexpr int kTeleportItem = 97002;

// Server messages are faked with Game(id, fields), where each field is "type:value" in wire order,
// and Frames(n) lets the client act on them. The dialog is the global g_pDlgTransportBee, so a
// test reaches rows and boxes through it afresh instead of keeping pointers across a login.
class TransportBeeTest : public BagFixture {
protected:
    // In the world as character 77 with `extra` bought places; the bag holds the teleport item with
    // `uses` uses left in slot 2 (none when negative) and a memory item in slot 4.
    void Login(int extra, int uses = 3) {
        // StartWithBag runs once per test and Enter may follow it many times. Tests that loop over
        // logins therefore call StartWithBag themselves and then Enter for each case.
        StartWithBag(10, {});
        Enter(extra, uses);
    }
    // Logged out (when in) and in again.
    void Enter(int extra, int uses = 3) {
        // A row count above zero stands for being logged in, since login builds at least eight
        // rows and logout removes them. A test that has already sent the logout thus doesn't send
        // it twice.
        if (g_pDlgTransportBee && g_pDlgTransportBee->GetRowCount()) {
            Game(4);
            Frames(1);
        }
        // The leading 177 counts the u32-sized values: the character id 77 at index 0, then
        // indexes 1 to 176 from the loop. Index 176 holds the bought places, the same index that
        // message 776 changes later. It is sent signed so that a case can pass -3.
        std::vector<std::string> fields = {"u16:177", "u32:77"};
        for (int i = 1; i < 177; ++i) fields.push_back(i == 176 ? "i32:" + std::to_string(extra) : "u32:0");
        for (int i = 0; i < 4; ++i) fields.push_back(i == 0 ? "str:Hero" : "str:");
        Game(3, fields);
        std::vector<std::string> bag(10, "");
        if (uses >= 0) bag[2] = "id=97002,count=1,value=" + std::to_string(uses);
        // The fractions and the negative z are there for the memory prompt, which must show this
        // position as (512,-33).
        bag[4] = "id=24201,count=1,map=1102001,x=512.7,z=-33.9";
        Container(2, 10, bag);
        Frames(2);
        // A failed ASSERT in a helper returns from the helper alone. The calling test goes on, so
        // the first failure reported is the one to read.
        ASSERT_NE(g_pDlgTransportBee, nullptr);
        ASSERT_TRUE(g_pDlgTransportBee->IsLoaded());
    }
    // Records: place 0 "老家" on map 101 at (1024, 512); place 3 unnamed on map 102 at (100.9, 2047.5).
    void Records() {
        // After the count, a record is five fields: place index, map, x, z and name. The index
        // picks the row, not the order of arrival, which is why the second record lands in row 3
        // and rows 1 and 2 stay empty.
        Game(625, {"u16:2", "u32:0", "u32:101", "f32:1024", "f32:512", "str:老家", "u32:3", "u32:102", "f32:100.9",
                   "f32:2047.5", "str:"});
        Frames(1);
    }
    // The first field of message 626 is the operation: 4 shows the dialog and 5 hides it. With 0
    // (record) or 2 (rename) the second field is the reason for a refusal.
    void Open() {
        Game(626, {"u16:4", "u32:0", "u32:0"});
        Frames(1);
        ASSERT_TRUE(g_pDlgTransportBee->IsVisible());
    }
    static PnlTransportBeeItem* Row(int i) { return g_pDlgTransportBee->GetRow(i); }
    static std::wstring Name(int i) { return Row(i)->GetNameLabel()->GetCaption(); }
    static void PressConfirm(std::int32_t button) {
        TZorMessageBox* box = g_pDlgTransportBee->GetConfirmBox();
        ASSERT_NE(box, nullptr);
        for (const auto& record : box->GetButtonRecords())
            if (record.buttonId == button) {
                // The click gets a copy because its handler may close the box or change its button
                // list, and a reference into that list would then dangle. Returning straight after
                // the click keeps the loop off the list for the same reason.
                const TZorMessageBox::ButtonRecord copy = record;
                box->OnButtonClicked(copy);
                return;
            }
        FAIL() << "no button " << button;
    }
};

TEST_F(TransportBeeTest, RowsFollowTheBoughtPlaces) {
    struct Case {
        int extra;
        int rows;
        bool canBuy;
    };
    StartWithBag(10, {});
    // Rows are 8 plus the bought places, held between 8 and 20: 11 gives 19, 40 would give 48 but
    // stops at 20, and -3 counts as 0. Buying stays possible while there are fewer than 20 rows.
    for (const Case& c : {Case{0, 8, true}, Case{11, 19, true}, Case{12, 20, false}, Case{40, 20, false},
                          Case{-3, 8, true}}) {
        SCOPED_TRACE(c.extra);
        Enter(c.extra);
        EXPECT_EQ(g_pDlgTransportBee->GetRowCount(), c.rows);
        EXPECT_EQ(g_pDlgTransportBee->GetOpenButton()->IsEnable(), c.canBuy);
        EXPECT_EQ(Row(c.rows - 1)->GetRecordIndex(), c.rows - 1);
        // No records have been sent since this login, so the row is empty: there is nothing to
        // teleport to, but the place can still be recorded.
        EXPECT_FALSE(Row(0)->IsFilled());
        EXPECT_FALSE(Row(0)->GetTransmitButton()->IsEnable());
        EXPECT_TRUE(Row(0)->GetRecordButton()->IsEnable());
        // Logout takes the rows away.
        Game(4);
        Frames(1);
        EXPECT_EQ(g_pDlgTransportBee->GetRowCount(), 0);
    }
}

TEST_F(TransportBeeTest, BuyingThe20thPlaceAddsRow19AndDisablesTheButton) {
    Login(11);
    // The answer is scripted before the click because the question is asked and answered while
    // Click is still running. The request is checked right after it with no frame in between.
    Script({{1, [] {
                 if (CHUDMessageBox* box = TopBox()) box->GetButton(0)->Click();
             }}});
    std::size_t before = SentSize();
    g_pDlgTransportBee->GetOpenButton()->Click();
    // The second number is the count of places bought before this purchase. The first is the same
    // 25 that message 259 carries when the server reports the growth.
    EXPECT_EQ(SentFields(DlgTransportBee::kMsgRequestOpenSlot, before), (std::vector<std::vector<std::int32_t>>{{25, 11}}));
    // The server raises the count, then says the container grew.
    Game(776, {"u16:1", "u16:176", "u32:12"});
    Game(259, {"u32:25", "u16:0"});
    Frames(1);
    // The new value 12 gives 8 + 12 = 20 rows, which is the limit, so the button goes off together
    // with the last row.
    ASSERT_EQ(g_pDlgTransportBee->GetRowCount(), 20);
    EXPECT_EQ(Row(19)->GetRecordIndex(), 19);
    EXPECT_FALSE(g_pDlgTransportBee->GetOpenButton()->IsEnable());
}

TEST_F(TransportBeeTest, RecordsShowTheirNamesAndServerAnswers) {
    Login(0);
    Records();
    // Place 3 has an empty name, so its caption is built from the map. The expected numbers fit a
    // scale of 1000 across the map with rounding: 100.9 / 4096 * 1000 is 24.6, shown as 25, and
    // 2047.5 gives 499.9, shown as 500.
    EXPECT_EQ(Name(0), L"老家");
    EXPECT_TRUE(Row(0)->IsFilled());
    // Unnamed: the map's name and the display coordinates (map 102 is 4096 wide).
    EXPECT_EQ(Name(3), L"落霞谷(25,500)");
    EXPECT_TRUE(Row(3)->GetRenameButton()->IsEnable());
    EXPECT_EQ(Name(1), L"（未记录）");

    // The count label shows the teleport item's uses.
    Game(627);
    Frames(1);
    // Message 627 carries no fields, so the 3 can't come from it. It is the value of the teleport
    // item that Enter put in the bag.
    EXPECT_EQ(g_pDlgTransportBee->GetCountLabel()->GetCaption(), L"传送符剩余次数：3");

    Open();
    // A refused record shows the error box; a second refusal reuses it.
    Game(626, {"u16:0", "u32:2", "u32:0"});
    Frames(1);
    TZorMessageBox* error = g_pDlgTransportBee->GetErrorBox();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetLabel()->GetCaption(), L"当前地图不能记录传送点");
    Game(626, {"u16:2", "u32:3", "u32:0"});
    Frames(1);
    // The pointer comparison shows that the box is the same object with a new caption, not a
    // second box on top of the first.
    EXPECT_EQ(g_pDlgTransportBee->GetErrorBox(), error);
    EXPECT_EQ(error->GetLabel()->GetCaption(), L"名称含有不允许的文字");

    // Hiding tells the server and closes the boxes.
    Row(0)->GetRecordButton()->Click();
    // Place 0 is filled, so recording into it asks first. That leaves both an error box and a
    // confirm box open for the hide to close.
    ASSERT_NE(g_pDlgTransportBee->GetConfirmBox(), nullptr);
    const std::size_t before = SentSize();
    Game(626, {"u16:5", "u32:0", "u32:0"});
    Frames(1);
    EXPECT_FALSE(g_pDlgTransportBee->IsVisible());
    // Exactly one request: the hide tells the server once, even though the server itself asked for
    // it.
    EXPECT_EQ(SentFields(DlgTransportBee::kMsgOperationRequest, before).size(), 1u);
    EXPECT_EQ(g_pDlgTransportBee->GetErrorBox(), nullptr);
    EXPECT_EQ(g_pDlgTransportBee->GetConfirmBox(), nullptr);
    // This goes through everything sent since the start of the test, not just since `before`. A
    // step added above that sends another operation of this class would fail here. After the first
    // 8 bytes come the operation in two bytes and the record in four, low byte first.
    for (const auto& sent : engine_->Sent())
        if (sent.gameId == DlgTransportBee::kMsgOperationRequest && sent.engineClass == 6) {
            EXPECT_EQ(std::vector<std::uint8_t>(sent.bytes.begin() + 8, sent.bytes.end()),
                      (std::vector<std::uint8_t>{5, 0, 0, 0, 0, 0})); // operation 5, record 0
        }
}

TEST_F(TransportBeeTest, RecordRenameAndPreview) {
    Login(0);
    Records();
    Open();
    // Recording into a filled place asks to overwrite; OK sends operation 0 with the index.
    std::size_t before = SentSize();
    Row(3)->GetRecordButton()->Click();
    EXPECT_EQ(g_pDlgTransportBee->GetConfirmBox()->GetLabel()->GetCaption(), L"这个记录点已有记录，确定用当前位置覆盖吗？");
    PressConfirm(kMessageBoxOk);
    ASSERT_EQ(SentIds(before), std::vector<std::uint32_t>{DlgTransportBee::kMsgOperationRequest});
    const auto& op = engine_->Sent().back();
    EXPECT_EQ(std::vector<std::uint8_t>(op.bytes.begin() + 8, op.bytes.end()),
              (std::vector<std::uint8_t>{0, 0, 3, 0, 0, 0}));

    // Rename: OK sends the name; Cancel, or a box closed without a button, sends nothing.
    for (int button : {CHUDInputBox::kResultOK, CHUDInputBox::kResultCancel, 0}) {
        SCOPED_TRACE(button);
        // Each round expects the old name in the edit box, also the rounds after OK has sent the
        // new one. The client doesn't rename the row by itself, and no server answer is played
        // here.
        Script({{1, [button] {
                     auto* box = TopBox<CHUDInputBox>();
                     ASSERT_NE(box, nullptr);
                     EXPECT_EQ(box->GetActiveEdit()->GetText(), L"老家");
                     box->SetText(L"新家");
                     AnswerBox(box, button);
                 }}});
        before = SentSize();
        Row(0)->GetRenameButton()->Click();
        const std::vector<std::uint32_t> ids = SentIds(before);
        if (button == CHUDInputBox::kResultOK) {
            ASSERT_EQ(ids, std::vector<std::uint32_t>{DlgTransportBee::kMsgTitleChange});
            const auto& bytes = engine_->Sent().back().bytes;
            // The text starts four bytes later than the operation data above. The closing zero is
            // sent too and has to be appended by hand, because a std::string made from a literal
            // leaves it out.
            EXPECT_EQ(std::string(bytes.begin() + 12, bytes.end()), std::string("新家") + '\0');
        } else {
            EXPECT_TRUE(ids.empty());
        }
    }

    // Preview: the big map on the record's map with the sign at the record.
    Row(0)->GetPreviewButton()->Click();
    Frames(1);
    EXPECT_EQ(MapManager::Instance().GetShownMapId(), 101);
    // This checks that a sign exists, not where on the map it stands.
    EXPECT_NE(MapManager::Instance().GetTransportMark(), nullptr);
}

TEST_F(TransportBeeTest, TeleportAsksWithTheUsesLeft) {
    StartWithBag(10, {});
    // With 3 uses left the question adds the remaining count, with 9 it leaves it out, and with 0
    // there is no question but a prompt saying the uses are gone. The exact number at which the
    // count starts to show lies between 3 and 9 and isn't fixed here.
    for (int uses : {3, 9, 0}) {
        SCOPED_TRACE(uses);
        Enter(0, uses);
        Records();
        Open();
        // The result is dropped on purpose: prompts from the login and from opening are taken away
        // here, so the later call returns those of the click.
        PromptsAfter();
        const std::size_t before = SentSize();
        Row(0)->GetTransmitButton()->Click();
        if (uses == 0) {
            EXPECT_EQ(g_pDlgTransportBee->GetConfirmBox(), nullptr);
            const std::vector<std::string> prompts = PromptsAfter();
            EXPECT_NE(std::find(prompts.begin(), prompts.end(), "传送符的次数已用完"), prompts.end());
        } else {
            ASSERT_NE(g_pDlgTransportBee->GetConfirmBox(), nullptr);
            const std::wstring text = g_pDlgTransportBee->GetConfirmBox()->GetLabel()->GetCaption();
            EXPECT_EQ(text, uses == 3 ? L"确定传送到老家吗？（传送符还剩3次）" : L"确定传送到老家吗？");
            PressConfirm(kMessageBoxOk);
            // The first two numbers match container 2 and slot 2, where Enter put the teleport
            // item.
            EXPECT_EQ(SentFields(262, before), (std::vector<std::vector<std::int32_t>>{{2, 2, 0, 0}}));
        }
        Game(626, {"u16:5", "u32:0", "u32:0"});
        Frames(1);
    }
}

TEST_F(TransportBeeTest, GuideFindsARecordRowOnlyWhileShown) {
    Login(0);
    Records();
    EXPECT_EQ(g_pDlgTransportBee->FindRecordWindow("&101&1024&512"), nullptr); // hidden
    Open();
    struct Case {
        const char* text;
        CHUDWindow* expected;
    };
    // The text is read as prefix, map, x, z and an optional child name. Positions match on their
    // whole part, so 100.9 and 2047.5 are found as 100 and 2047, while 1025 misses 1024. A child
    // that isn't found, including one with more text behind it, falls back to the row. Without a
    // leading '&' the 101 is taken as the prefix and a number is missing at the end.
    const Case cases[] = {
        {"&101&1024&512", Row(0)},
        {"&102&100&2047", Row(3)},
        {"guide&101&1024&512", Row(0)}, // the label's prefix before the first '&' is not read
        {"&101&1024&512&DlgTransport_Item_BtnTransmit", Row(0)->GetTransmitButton()},
        {"&101&1024&512&NoSuchControl", Row(0)},
        {"&101&1024&512&DlgTransport_Item_BtnTransmit&x", Row(0)},
        {"&101&1024", nullptr},
        {"&101&abc&512", nullptr},
        {"101&1024&512", nullptr},
        {"&101&1025&512", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(g_pDlgTransportBee->FindRecordWindow(c.text), c.expected) << c.text;
    EXPECT_EQ(g_pDlgTransportBee->FindRecordWindow(nullptr), nullptr);
    // Forty digits fit no built-in integer type, so the lookup has to refuse the number instead of
    // wrapping it into some valid coordinate.
    const std::string longNumber = "&101&" + std::string(40, '1') + "&512";
    EXPECT_EQ(g_pDlgTransportBee->FindRecordWindow(longNumber.c_str()), nullptr);

    // A guide label's teleport anchor (kind 12) points at the centre of the row or of its child.
    GuideLabelTemplate label;
    label.anchorKind = guide_anchor::kTeleportRecord;
    const auto centre = [](CHUDWindow* w) {
        const HUD_RECT r = w->GetScreenRect();
        return HUD_POSITION(r.pos.x + r.size.width / 2, r.pos.y + r.size.height / 2);
    };
    const struct {
        const char* text;
        HUD_POSITION point;
    } anchors[] = {{"x&101&1024&512", centre(Row(0))},
                   {"x&101&1024&512&DlgTransport_Item_BtnTransmit", centre(Row(0)->GetTransmitButton())},
                   {"x&101&1025&512", GuideLabelOffscreenPoint}};
    // A record that isn't found gives the fixed offscreen point, so the label doesn't stay at the
    // anchor resolved before it.
    for (const auto& a : anchors) {
        label.anchorText = a.text;
        const HUD_POSITION p = ResolveLabelAnchor(label);
        EXPECT_TRUE(p.x == a.point.x && p.y == a.point.y) << a.text << ": " << p.x << "," << p.y;
    }
}

TEST_F(TransportBeeTest, MemoryItemPromptAnswersOnlyOkAsConsent) {
    Login(0);
    ASSERT_TRUE(DlgTransportBee::IsStarted());
    struct Case {
        std::uint32_t question;
        int button; // 0 OK, 2 Cancel, -1 closed without a button
        std::int32_t answer;
        const wchar_t* text;
    };
    // The answer is question * 2, plus 1 for anything but OK: question 1 with Cancel gives 3.
    // Closing the box counts as Cancel. The coordinates are cut toward zero, so -33.9 shows as -33
    // and not -34, and they aren't scaled as in the row captions.
    const Case cases[] = {
        {0, 0, 0, L"确定在当前位置记录吗？"},
        {0, 2, 1, nullptr},
        {0, -1, 1, nullptr},
        {1, 0, 2, L"确定传送到落霞谷(512,-33)吗？"},
        {1, 2, 3, nullptr},
    };
    for (const Case& c : cases) {
        // The question is unsigned, so the case closed without a button (0 * 10 - 1) appears in
        // the trace as 4294967295.
        SCOPED_TRACE(c.question * 10 + c.button);
        std::wstring shown;
        Script({{2, [&c, &shown] {
                     CHUDMessageBox* box = TopBox();
                     ASSERT_NE(box, nullptr);
                     shown = box->GetLabel()->GetCaption();
                     if (c.button < 0)
                         box->Close();
                     else
                         box->GetButton(c.button)->Click();
                 }}});
        const std::size_t before = SentSize();
        Game(DlgTransportBee::kMsgMemoryItemAsk, {"u32:" + std::to_string(c.question), "u32:4"});
        Frames(1);
        // The 4 is the bag slot of the memory item, handed back as it came in the question. One
        // answer per question is expected.
        EXPECT_EQ(SentFields(DlgTransportBee::kMsgMemoryItemResponse, before),
                  (std::vector<std::vector<std::int32_t>>{{c.answer, 4}}));
        if (c.text) { EXPECT_EQ(shown, c.text); }
    }
    // Another question is not answered.
    const std::size_t before = SentSize();
    // No script is set, as no box should open: an unknown question must not be taken for a refusal
    // and answered with a code.
    Game(DlgTransportBee::kMsgMemoryItemAsk, {"u32:7", "u32:4"});
    Frames(1);
    EXPECT_TRUE(SentFields(DlgTransportBee::kMsgMemoryItemResponse, before).empty());
}

} // namespace
} // namespace shelltest
