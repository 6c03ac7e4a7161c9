// The action dialog and its panel in the shell: the slot grid from the action rows, the hotkey, each
// action's request or refusal, drops onto the shortcut bar and the ride icon.
#include <array>
#include <fstream>
#include <sstream>

#include "BagFixture.h"
#include "GuiInterfaces/character/DlgAction.h"
#include "GuiInterfaces/combat/DlgShortcutBar.h"
#include "GuiInterfaces/character/PanelAction.h"
#include "GuiInterfaces/combat/PanelShortcutFunc.h"
#include "game/slots/RewardSlotObject.h"
#include "game/slots/SlotDragData.h"
#include "datalayer/ActionSlotRecord.h"
#include "datalayer/PlayerRecord.h"
#include "host/BitMessage.h"
#include "hudlib/HUDDragArgs.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/HUDKeyMsg.h"
#include "hudlib/HUDScrollBar.h"
#include "scene/WorldObjectMgr.h"

namespace shelltest {
namespace {

// The same id the fixture's login message carries ("u32:77"), so selecting it means the player
// selects itself.
constexpr std::uint32_t kLocalId = 77;
constexpr std::uint64_t kOtherId = 55;

// Runs the real shell with the action dialog open to inspection. Server messages come in through
// Game or DeliverGame, and what the client sends back is read from the engine's sent list.
class ActionTest : public BagFixture {
protected:
    // Replaces the sample's action rows: (id, kind, type) in order.
    void WriteRows(const std::vector<std::array<int, 3>>& rows) {
        // Call before Start: the rows have to be on disk when the shell starts and fills the panel
        // from them.
        std::ofstream out(client_ + "/Data/NobleSlot.xds");
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xds kind=\"NobleSlot\">\n";
        // The icon style cycles through 3700 to 3729 by id: row 1 gets 3701, row 101 gets 3711 and
        // row 201 gets 3721.
        for (const auto& r : rows)
            out << "  <row id=\"" << r[0] << "\" kind=\"" << r[1] << "\" name=\"a\" iconStyle=\"" << 3700 + r[0] % 30
                << "\" type=\"" << r[2] << "\"/>\n";
        out << "</xds>\n";
    }
    // A failed ASSERT here ends only this helper, not the test that called it, so a test may still
    // run on into a null panel.
    void Start() {
        StartWithBag(1, {});
        ASSERT_NE(g_pDlgAction, nullptr);
        ASSERT_TRUE(g_pDlgAction->IsLoaded());
        ASSERT_NE(g_pPanelAction, nullptr);
    }
    PanelAction& Panel() { return *g_pPanelAction; }
    // Gives null both for an id without a slot object and for a slot object of another type.
    const ActionSlotRecord* Action(std::int32_t id) {
        auto* object = dynamic_cast<RewardSlotObject*>(g_pDlgAction->FindSlotObject(id));
        return object ? object->GetAction() : nullptr;
    }
    // Another character known to the data layer, and the target selection.
    void AddOtherPlayer() {
        PlayerRecord record;
        record.attr[PlayerRecord::kCharacterId] = static_cast<std::int32_t>(kOtherId);
        record.name = "Other";
        // The payload has no field names, so the order and widths below must match what the reader
        // takes: a 64-bit id, the object, 32 bits, the 8-bit record kind, then the body.
        DeliverGame(WorldObjectMgr::kMsgObjectAdd, [&](engine::MessageWriter& w) {
            w.PutBits64(kOtherId, 64);
            w.PutObject(engine::kNullObject);
            w.PutBits(2, 32);
            w.PutBits(2, 8); // character record
            datalayer::PayloadCodec::WritePlayerBody(w, record, 100);
        });
    }
    // The key Y reaches the shell as its bound engine command.
    void HotkeyY() {
        // The word is an engine command number; it has nothing to do with game message 118, which
        // Select sends.
        host::Scenario::Action action;
        action.verb = "command";
        action.words = {"118"};
        ASSERT_TRUE(host::Scenario::Run(*engine_, action));
    }
    // An id of 0 clears the selection. The id need not belong to a known object, which the refusal
    // cases use with 999.
    void Select(std::uint64_t id) { Game(118, {"u64:" + std::to_string(id)}); }
    // For payloads that a codec writes straight into the message, which Game's text fields do not
    // cover. Two 32-bit words, 7 and the message id, come before the payload. The reader and the
    // writer are both released here, once the delivery has returned.
    void DeliverGame(std::uint32_t id, const std::function<void(engine::MessageWriter&)>& payload) {
        engine::MessageWriter* w = host::NewMessageWriter();
        w->PutBits(7, 32);
        w->PutBits(id, 32);
        payload(*w);
        engine::MessageReader* r = w->ToReader();
        g_pLTServer->LoopMessageToClient(r, 0, 0);
        r->Release();
        w->Release();
    }
    // Searches from the end, so the newest message with the id wins; null when none was sent. The
    // pointer leads into the engine's own list, so read it before anything else is sent.
    const host::SentMessage* LastSent(std::uint32_t id) const {
        const auto& sent = engine_->Sent();
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->engineClass == 6 && it->gameId == id) return &*it;
        return nullptr;
    }
};

TEST_F(ActionTest, EightBaseActionsTakeTwoRowsAndTheTitlesFollowTheSections) {
    Start(); // the sample's rows: 8 base actions, 4 invitations, 10 emotions, 1 privilege (not shown)
    ASSERT_EQ(Panel().GetSection(1).size(), 8u);
    ASSERT_EQ(Panel().GetSection(2).size(), 4u);
    ASSERT_EQ(Panel().GetSection(3).size(), 10u);
    const PanelAction::Controls& ui = Panel().GetControls();
    // Every position below is 4 + row * step, where the titles take rows of their own: title 0,
    // base 1 and 2, title 3, invitations 4, title 5, emotions 6 and 7.
    const int step = ui.m_pSlotArray[0]->GetSize().height + PanelAction::kSpacing;
    // Index 7 lies in the first column again, one row further down, so a row holds seven slots.
    const HUDSlot* eighth = Panel().GetSection(1)[7];
    EXPECT_EQ(eighth->GetPos(), HUD_POSITION(ui.m_pSlotArray[0]->GetPos().x, 4 + 2 * step));
    EXPECT_EQ(eighth->slotTag, PanelAction::kSlotContainer);
    EXPECT_EQ(eighth->slotIndex, 8);
    const int firstInvite = Panel().GetSection(2)[0]->GetPos().y;
    EXPECT_EQ(firstInvite, 4 + 4 * step); // title row 3 after the base rows 1 and 2
    EXPECT_EQ(Panel().GetSection(3)[0]->GetPos().y, 4 + 6 * step);
    // The titles sit one row above their section's first slot.
    EXPECT_EQ(ui.m_pLblInvite->GetPos().y, ui.m_pLblBase->GetPos().y + 3 * step);
    EXPECT_EQ(ui.m_pFrmTitleBG_2->GetPos().y, ui.m_pFrmTitleBG_0->GetPos().y + 5 * step);
    // Seven rows of slots do not fit: the bar scrolls the grid.
    ASSERT_TRUE(ui.m_pScrollBar->IsVisible());
    // The last emotion row starts at 4 + 7 * step; its slot height and a margin of 4 below it
    // complete the content height.
    EXPECT_EQ(ui.m_pScrollBar->GetRangeMax(), 4 + 7 * step + ui.m_pSlotArray[0]->GetSize().height + 4);
    // The new position travels in the event's value. Scrolling down by one step moves the content
    // up, hence the negative offset.
    CHUDValueEventArgs moved(ui.m_pScrollBar, -1, HUDEvent::DragCursor);
    moved.value = step;
    ui.m_pScrollBar->FireEvent(HUDEvent::DragCursor, moved);
    EXPECT_EQ(Panel().GetClientOffset(), HUD_POSITION(0, -step));
}

TEST_F(ActionTest, ShortContentHidesTheBarAndAnEmptySectionKeepsTheTitlesInPlace) {
    struct Case {
        std::vector<std::array<int, 3>> rows;
        bool titlesMoved;
    };
    // In the first case each section has one slot: title 0, base 1, title 2, invitation 3, title
    // 4, emotion 5. That gives 4 + 5 * step for the emotion and 4 * step between the first and the
    // last title.
    const Case cases[] = {
        {{{1, 1, 0}, {101, 2, 2}, {201, 3, 1}}, true},
        {{{1, 1, 0}, {2, 1, 0}, {201, 3, 1}, {202, 3, 2}}, false}, // no invitation
    };
    for (const Case& c : cases) {
        WriteRows(c.rows);
        Start();
        const PanelAction::Controls& ui = Panel().GetControls();
        EXPECT_FALSE(ui.m_pScrollBar->IsVisible());
        // When the content fits, the range comes from the panel's height plus one instead of the
        // content height.
        EXPECT_EQ(ui.m_pScrollBar->GetRangeMax(), Panel().GetSize().height + 1);
        const int step = ui.m_pSlotArray[0]->GetSize().height + PanelAction::kSpacing;
        // One title row between sections; without invitations the emotions start on row 1 and the
        // titles keep the layout's places, 240 px apart.
        EXPECT_EQ(Panel().GetSection(3)[0]->GetPos().y, c.titlesMoved ? 4 + 5 * step : 4 + step);
        EXPECT_EQ(ui.m_pLblFace->GetPos().y - ui.m_pLblBase->GetPos().y, c.titlesMoved ? 4 * step : 240);
        // Each case needs a shell started on its own rows. The SetUp after the last case leaves a
        // fixture for the framework's closing TearDown; ui refers to the old panel and must not be
        // used past this point.
        TearDown();
        SetUp();
    }
}

TEST_F(ActionTest, KeyYTogglesTheDialogWithTheShortcutButtonAndEscapeOrLoginHideIt) {
    Start();
    ASSERT_NE(g_pPanelShortcutFunc, nullptr); // the shortcut bar's function buttons
    EXPECT_FALSE(g_pDlgAction->IsVisible());
    HotkeyY();
    Frames(2);
    EXPECT_TRUE(g_pDlgAction->IsVisible());
    EXPECT_TRUE(g_pPanelShortcutFunc->IsFuncChecked(DlgAction::kShortcutActionButton));
    HotkeyY();
    Frames(2);
    EXPECT_FALSE(g_pDlgAction->IsVisible());
    EXPECT_FALSE(g_pPanelShortcutFunc->IsFuncChecked(DlgAction::kShortcutActionButton));

    g_pDlgAction->Show(1);
    // The key goes straight to the dialog's handler; 27 is the virtual key code of Escape.
    CHUDKeyMsg escape;
    escape.virtualKey = 27;
    g_pDlgAction->OnKeyDown(escape);
    EXPECT_FALSE(g_pDlgAction->IsVisible());

    g_pDlgAction->Show(1);
    // The same login message that Start already sent: a repeated login must close a dialog left
    // open.
    Game(3, {"u16:1", "u32:77", "str:Hero", "str:", "str:", "str:"});
    Frames(2);
    EXPECT_FALSE(g_pDlgAction->IsVisible());
}

TEST_F(ActionTest, EachActionSendsItsRequestOrShowsItsRefusal) {
    Start();
    AddOtherPlayer();
    Frames(1);
    struct Case {
        std::int32_t action;
        std::uint64_t target; // selected before the action (0 = none)
        std::string prompt;   // the refusal, or "" when a request goes out
        std::uint32_t sent;   // the request's id (0 = none)
    };
    // 999 is selected but was never added to the data layer, and the two kinds of action refuse it
    // differently: action 4 has no information on the target, action 101 says it is no player.
    const Case cases[] = {
        {1, 0, "附近没有可以选中的目标", 0},
        {4, 0, "请先选择一个目标", 0},
        {4, 999, "无法获取目标的信息", 0},
        {4, kOtherId, "", 610},
        {5, 0, "请先选择一个目标", 0},
        {101, 0, "请先选择一个目标", 0},
        {101, kLocalId, "无法对自身执行此操作", 0},
        {101, 999, "目标不是玩家", 0},
        {101, kOtherId, "", 210},
        {103, kOtherId, "", 210},
    };
    for (const Case& c : cases) {
        Select(c.target);
        // The result is dropped on purpose: this clears prompts left by the selection or the
        // previous case, so that only the action's own are compared.
        PromptsAfter(2);
        // Taken after the selection, so that messages sent because of it do not count as the
        // action's request.
        const std::size_t before = SentSize();
        g_pDlgAction->UseAction(Action(c.action));
        // Prompts reach the recorder as a message looped back to the client, so frames must run
        // before they can be read.
        const std::vector<std::string> prompts = PromptsAfter(2);
        // The text streamed after the expectation is evaluated only when it fails, and then the
        // list has a first entry.
        if (c.prompt.empty())
            EXPECT_TRUE(prompts.empty()) << c.action << " " << prompts.front();
        else
            EXPECT_EQ(prompts, std::vector<std::string>{c.prompt}) << c.action;
        // Comparing the whole list also catches a second, unwanted message beside the expected
        // one.
        const std::vector<std::uint32_t> ids = SentIds(before);
        if (c.sent)
            EXPECT_EQ(ids, std::vector<std::uint32_t>{c.sent}) << c.action;
        else
            EXPECT_TRUE(ids.empty()) << c.action;
    }
}

TEST_F(ActionTest, EmotionsGoOutAsMessage600WithSendFlagOne) {
    Start();
    AddOtherPlayer();
    Select(kOtherId);
    Frames(2);
    struct Case {
        std::int32_t action;
        std::uint32_t target, type, flag;
    };
    // A base action's greeting goes to everyone around; an emotion to the target.
    for (const Case& c : {Case{6, 0, 30, 1}, Case{201, 55, 1, 0}, Case{210, 55, 10, 0}}) {
        // The three cases also cover three ways to the same request: a right click on the panel,
        // the shortcut bar and a direct call.
        if (c.action == 201) {
            // Right-clicking the slot performs its action.
            HUDSlot* slot = Panel().GetSection(3)[0];
            CHUDEventArgs right(slot, slot->GetID(), HUDSlot::kEventRightClick);
            slot->FireEvent(HUDSlot::kEventRightClick, right);
        } else if (c.action == 6) {
            // The shortcut bar performs an action through the action dialog.
            SlotObject* object = g_pDlgAction->FindSlotObject(6);
            ASSERT_NE(object, nullptr);
            DlgShortcutBar::UseSlot(object);
        } else {
            g_pDlgAction->UseAction(Action(c.action));
        }
        // A case that sent nothing would find the previous case's message here; the differing
        // types 30, 1 and 10 make that show.
        const host::SentMessage* sent = LastSent(PanelAction::kMsgEmotion);
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->flags, 1u);
        // SentFields reads whole 32-bit groups after the 8-byte header: the low and high halves of
        // the target id, then the type. The single flag bit at the end fills no group and is
        // checked on its own below.
        EXPECT_EQ(SentFields(PanelAction::kMsgEmotion).back(), (std::vector<std::int32_t>{std::int32_t(c.target), 0,
                                                                                        std::int32_t(c.type)}));
        // 64 header bits, a 64-bit target, a 32-bit type and one flag bit make 161. The flag is
        // therefore the lowest bit of byte 20 (8 + 8 + 4), and the ASSERT keeps the next line from
        // reading a byte that is not there.
        ASSERT_EQ(sent->bits, 32u * 2 + 64 + 32 + 1);
        // The flag is 1 for the greeting, which goes out with target 0 although a player is
        // selected, and 0 for emotions with a target.
        EXPECT_EQ(sent->bytes[20] & 1, c.flag) << c.action;
    }
}

TEST_F(ActionTest, ADropOnAnEnabledShortcutSlotAsksForTheExchange) {
    Start();
    HUDSlot* source = Panel().GetSection(2)[1]; // action 102
    CHUDDialog holder(nullptr, 900, HUD_RECT(0, 0, 200, 40));
    auto* shortcut = new HUDSlot(&holder, 1, HUD_RECT(0, 0, 36, 36));
    shortcut->slotTag = PanelAction::kShortcutContainer;
    shortcut->slotIndex = 5;
    auto* other = new HUDSlot(&holder, 2, HUD_RECT(40, 0, 36, 36));
    // Any tag other than the shortcut container's will do; the slot itself is enabled, so only the
    // tag can cause the refusal.
    other->slotTag = 2;

    SlotDragData data;
    IndexedSlotDragData appraisal(3);
    // Fresh arguments for each call, so that an earlier answer cannot carry over into the next
    // one.
    const auto accepts = [source](HUDSlot* target, CHUDDragData* dragged) {
        CHUDDragArgs over(source, dragged);
        return over.FireDragOver(target);
    };
    EXPECT_EQ(accepts(shortcut, &data), 1);
    EXPECT_EQ(accepts(other, &data), 0);
    EXPECT_EQ(accepts(shortcut, &appraisal), 0); // only slot drags count
    shortcut->SetSlotEnabled(0);
    EXPECT_EQ(accepts(shortcut, &data), 0);
    shortcut->SetSlotEnabled(1);

    const std::size_t before = SentSize();
    CHUDDragArgs drop(source, &data);
    drop.FireDrop(shortcut);
    EXPECT_TRUE(drop.TestResultFlag(0x4));
    // Source first, then target: 102 is the dragged action and 5 the slotIndex given to the
    // shortcut slot above.
    EXPECT_EQ(SentFields(338, before), (std::vector<std::vector<std::int32_t>>{{16, 102, 7, 5}}));
    CHUDDragArgs elsewhere(source, &data);
    // Set beforehand to prove that a drop elsewhere clears the flag, not merely that it leaves it
    // unset.
    elsewhere.result = 0x4;
    elsewhere.FireDrop(other);
    EXPECT_FALSE(elsewhere.TestResultFlag(0x4));
    // Still the one request from the first drop, so the second drop sent nothing.
    EXPECT_EQ(SentFields(338, before).size(), 1u);
}

TEST_F(ActionTest, TheRideIconChangesOnlyTheRideActionUntilLogout) {
    Start();
    SlotObject* ride = g_pDlgAction->FindSlotObject(PanelAction::kRideAction);
    SlotObject* sit = g_pDlgAction->FindSlotObject(2);
    ASSERT_NE(ride, nullptr);
    ASSERT_NE(sit, nullptr);
    EXPECT_EQ(g_pDlgAction->FindSlotObject(12345), nullptr);
    // The icons are compared by the address of their style piece, so these pointers serve as the
    // state to return to after logout.
    const CHUDStylePiece* rideIcon = ride->GetIcon().GetImage();
    const CHUDStylePiece* sitIcon = sit->GetIcon().GetImage();
    g_pDlgAction->SetRideActionIcon(3713);
    EXPECT_NE(ride->GetIcon().GetImage(), rideIcon);
    EXPECT_EQ(sit->GetIcon().GetImage(), sitIcon);
    Game(4);
    Frames(2);
    EXPECT_EQ(ride->GetIcon().GetImage(), rideIcon);
}

TEST_F(ActionTest, SelectTakesTheNearestObjectUpTo250Units) {
    Start();
    // Runs one scenario line: the first word is the verb, the rest are its arguments.
    const auto run = [this](const std::string& line) {
        host::Scenario::Action action;
        std::istringstream words(line);
        words >> action.verb;
        for (std::string w; words >> w;) action.words.push_back(w);
        ASSERT_TRUE(host::Scenario::Run(*engine_, action)) << line;
    };
    run("player 0 0 0");
    run("object box at 250 0 0");
    // Ties object id 900 to the box placed above; placing the box again below moves the object
    // that the action searches for.
    run("game 675 u64:900 obj:box u32:16");
    Frames(2);
    PromptsAfter(1);
    struct Case {
        const char* place;
        bool selected;
    };
    // The limit itself still counts: 250 units away is selected, 250.5 is not and brings a prompt
    // instead.
    for (const Case& c : {Case{"object box at 250 0 0", true}, Case{"object box at 250.5 0 0", false}}) {
        run(c.place);
        Frames(1);
        // Counted anew for each case, because the first one adds a selection message to the total.
        const std::size_t selects = SentCount(8);
        g_pDlgAction->UseAction(Action(1));
        EXPECT_EQ(SentCount(8), selects + (c.selected ? 1 : 0)) << c.place;
        EXPECT_EQ(PromptsAfter(2).empty(), c.selected) << c.place;
    }
}

} // namespace
} // namespace shelltest
