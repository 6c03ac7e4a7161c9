// The NPC talk, the mission log, the tracker and the timers in the shell, fed from the scripted server:
// where each talk type goes, the mission buttons and the reward choice, the actions sent back, the log's
// tree and tracking, the tracker's numbers and size, and the timers shown.
#include <functional>
#include <string>
#include <vector>

#include "GuiInterfaces/combat/DlgTarget.h"
#include "GuiInterfaces/guides/DlgRankReward.h"
#include "GuiInterfaces/guides/GuideLabelAnchors.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "GuiInterfaces/maps/DlgMissionMap.h"
#include "GuiInterfaces/maps/HUDMap.h"
#include "GuiInterfaces/maps/MapManager.h"
#include "GuiInterfaces/npc/DlgMissionTimer.h"
#include "GuiInterfaces/npc/MissionGuiProxy.h"
#include "GuiInterfaces/npc/MissionTimerSet.h"
#include "GuiInterfaces/npc/MissionTrackGuiProxy.h"
#include "GuiInterfaces/npc/PanelMissionItem.h"
#include "GuiInterfaces/npc/TalkGuiProxy.h"
#include "game/slots/HUDSlot.h"
#include "game/slots/SlotObject.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CMissionManage.h"
#include "datalayer/GameData.h"
#include "datalayer/GuideLabelTemplate.h"
#include "datalayer/PlayerMissionRecord.h"
#include "dialogs/DialogFixture.h"
#include "engine/EngineWindow.h"
#include "engine/ILTClient.h"
#include "engine/LTMessage.h"
#include "game/richtext/GuiIconEvent.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichIconElement.h"
#include "game/richtext/RichParagraph.h"
#include "game/richtext/RichRadioButtonElement.h"
#include "host/BitMessage.h"
#include "hudlib/CHUDBGStyle.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDEventArgs.h"
#include "hudlib/CHUDFontStyle.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/CHUDSplitStyle.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDMouseMsg.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTextBlock.h"
#include "hudlib/HUDTreeView.h"
#include "hudlib/HUDTreeViewItem.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"

namespace shelltest {
namespace {

// One condition's two words in a mission image. Both default to 0, so a condition left out reads
// as untouched; {10, 1} means count 10 in state 1.
struct Cond {
    int count = 0, state = 0;
};

// The 32 words of a mission image.
std::vector<std::string> Image(int id, int state, std::vector<Cond> conds = {}, int circle = 0, int kind = 0) {
    // The head is seven words with the mission id at index 1 and the state at index 3. MissionList
    // reads index 1 again as the mission id, so moving the id here breaks that helper as well.
    std::vector<int> w = {0, id, 0, state, 0, circle, kind};
    // Six blocks of four words are written whatever the list holds: missing conditions become
    // zeros, and entries past the sixth are not sent. With the 7 head words and the closing word
    // this gives 7 + 24 + 1 = 32. Count sits before state inside a block.
    for (int i = 0; i < 6; ++i) {
        const Cond c = i < static_cast<int>(conds.size()) ? conds[i] : Cond();
        w.insert(w.end(), {0, 0, c.count, c.state});
    }
    w.push_back(0);
    std::vector<std::string> out;
    // The words are returned in the script's text form, for example "u32:7003", so that callers
    // can splice them straight into the field list of a Game call.
    for (int v : w) out.push_back("u32:" + std::to_string(v));
    return out;
}

// The fixture drives the real dialogs from both ends: Game feeds a server message, Frames lets the
// shell work on it, and the results are read from the global dialogs or from the messages the
// client sent. Tests take SentSize before an action and look at what follows that index, because
// the list also holds earlier traffic.
class NpcDialogsTest : public DialogFixture {
protected:
    // The world has to be started before the globals are checked, as the dialogs are expected to
    // exist from then on. The ASSERTs stop a test whose layout did not load: googletest skips the
    // body after a fatal failure in SetUp, so the tests may use these pointers without checking
    // them again.
    void SetUp() override {
        DialogFixture::SetUp();
        // The reward choice and the button's mission are held statically by the class, not by a
        // dialog instance, so they would carry over from one test to the next. They are cleared
        // here and again in TearDown.
        TalkGuiProxy::ResetTalkChoices();
        StartInWorld();
        ASSERT_NE(g_pTalkGuiProxy, nullptr);
        ASSERT_NE(g_pTalkGuiProxy->m_BaseCtrl.pDynamicPanel, nullptr) << "the talk layout did not load";
        ASSERT_NE(g_pMissionGuiProxy, nullptr);
        ASSERT_NE(g_pMissionGuiProxy->m_ui.pTree, nullptr) << "the mission log layout did not load";
        ASSERT_NE(g_pMissionTrackGuiProxy, nullptr);
        ASSERT_NE(g_pMissionTrackGuiProxy->m_ui.m_pTree, nullptr) << "the tracker layout did not load";
        Game(3, {"u16:1", "u32:77", "str:Hero", "str:", "str:", "str:"});
        Frames(1);
    }
    // The static choices are cleared before the base fixture takes the shell down, so a test that
    // ends with a reward still chosen leaves nothing behind for the next one.
    void TearDown() override {
        TalkGuiProxy::ResetTalkChoices();
        DialogFixture::TearDown();
    }

    // The missions the player has, all delivered with the list's start and end.
    void MissionList(const std::vector<std::vector<std::string>>& images) {
        // An empty 233 opens the list, one 229 follows for each mission, and 234 closes it. The
        // missions are sent in the caller's order, which lets a test hand them over unsorted and
        // check the order the log makes of them.
        Game(233);
        for (const auto& image : images) {
            // A 229 names the mission before its image, so the image's own id word is reused as
            // the first field. The message then has 33 fields: the id and the 32 words.
            std::vector<std::string> f = {image[1]};
            f.insert(f.end(), image.begin(), image.end());
            Game(229, f);
        }
        Game(234);
        Frames(2);
    }
    // Only the data layer's records (no 229): the list in one 233.
    void Records(const std::vector<std::vector<std::string>>& images) {
        // Here the images follow a 16-bit count directly, with no separate id before each one as
        // in 229. One mission makes "u16:1" and its 32 words. The count must match the images
        // appended below it.
        std::vector<std::string> f = {"u16:" + std::to_string(images.size())};
        for (const auto& image : images) f.insert(f.end(), image.begin(), image.end());
        Game(233, f);
        Game(234);
        Frames(2);
    }
    // The type picks the dialog that gets the page. Two frames are run because handling a page can
    // loop a further message back to the client; the mission page test relies on that second
    // message having arrived when this returns.
    void Talk(const std::string& page, std::uint32_t type) {
        Game(48, {"u32:0", "estr:" + page, "u32:" + std::to_string(type), "u64:0"});
        Frames(2);
    }
    // The action texts of INLMSG_NPC_TALK_SELECT sent from the index on.
    std::vector<std::string> Actions(std::size_t from = 0) const {
        // Only messages of engine class 6 with game id 47 are taken, and ones shorter than 10
        // bytes are skipped because the text's length could not be read from them. The result
        // keeps the order of sending, so tests can compare whole lists and notice an extra action.
        std::vector<std::string> out;
        const auto& sent = engine_->Sent();
        for (std::size_t i = from; i < sent.size(); ++i) {
            const auto& m = sent[i];
            if (m.engineClass != 6 || m.gameId != 47 || m.bytes.size() < 10) continue;
            // The length is a 16-bit little-endian number at bytes 8 and 9, and the text starts at
            // byte 10. For "close" byte 8 is 5, byte 9 is 0 and the text fills bytes 10 to 14. The
            // min on the next line keeps a length larger than the message from reading past its
            // end.
            const std::size_t length = m.bytes[8] | m.bytes[9] << 8;
            out.emplace_back(m.bytes.begin() + 10, m.bytes.begin() + 10 + std::min(length, m.bytes.size() - 10));
        }
        return out;
    }
    // Counts the prompts and bulletins the client loops back to itself (an error shown).
    struct PromptWatch {
        // Counts calls without looking at the message, so a test learns that something was shown
        // but not which error it was. The numbers given in the tests' failure texts are therefore
        // not compared.
        int seen = 0;
        int OnMessage(std::uint32_t, engine::MessageReader*) {
            ++seen;
            return 1;
        }
    };
    // Runs the action and the frame after it; true when it showed an error.
    bool ShowsError(const std::function<void()>& action) {
        // The watch lives on this function's stack while the data layer holds a handler pointing
        // at it. Both subscriptions must be removed before the return, or a later prompt would
        // call into a dead object.
        PromptWatch watch;
        for (std::uint32_t id : {196u, 308u})
            DataLayer_Instance().Subscribe(id, NewDataLayerMessageHandler(&watch, &PromptWatch::OnMessage));
        // The handlers are in place before the action runs, and the frames come before they are
        // removed: the prompt travels as a looped back message and may not have arrived when the
        // action returns.
        action();
        Frames(2);
        for (std::uint32_t id : {196u, 308u}) DataLayer_Instance().Unsubscribe(id, &watch);
        return watch.seen > 0;
    }
    // Fires the event on the window itself instead of sending mouse input, so the caller needs no
    // cursor position. Tests about hovering and hit testing use engine_->Mouse or the row's own
    // mouse methods instead.
    static void Click(CHUDWindow* button) {
        CHUDEventArgs args(button, button->GetID(), HUDEvent::Click);
        button->FireEvent(HUDEvent::Click, args);
    }
    // The event is raised on the page document, not on the icon, and carries the icon's id and
    // type. In the summary test type 1 is an optional award that can be chosen and type 0 a fixed
    // one that cannot.
    static void ClickIcon(int id, int type) {
        RichDocument* page = g_pTalkGuiProxy->GetPageDocument();
        GuiIconEvent args(page->GetID(), RichIconElement::kEventClick, id, type, 0);
        page->FireEvent(RichIconElement::kEventClick, args);
    }
    // Which optional award icons show their choice marker.
    static std::vector<int> MarkedIcons() {
        // An icon may lack a slot, a slot may lack an object and an object may lack an effect
        // sprite; each of these counts as unmarked. The ids come in page order, so a result with
        // two entries would show that an old marker was not removed.
        std::vector<int> marked;
        for (RichParagraph* p : g_pTalkGuiProxy->GetPageDocument()->GetParagraphs())
            for (RichElement* e : p->GetElements()) {
                if (e->GetTypeId() != RichElement::kIcon) continue;
                auto* icon = static_cast<RichIconElement*>(e);
                SlotObject* object = icon->GetSlot() ? icon->GetSlot()->GetObject() : nullptr;
                CHUDSprite* marker = object ? object->GetEffectSprite() : nullptr;
                if (marker && marker->IsVisible()) marked.push_back(icon->GetIconId());
            }
        return marked;
    }
    // Reads the mission ids from the children of the type's group in the order the tree holds
    // them. The group must exist, as the pointer is used unchecked, so call it after a list with a
    // mission of that type has been delivered.
    static std::vector<std::int32_t> TreeOrder(int type) {
        std::vector<std::int32_t> ids;
        CHUDTreeViewItem* group = g_pMissionGuiProxy->GetGroupItem(type);
        for (CHUDTreeViewItem* child : group->GetChildren()) ids.push_back(child->GetData());
        return ids;
    }
    // The numbers are listed in the order of the tracker's entries, not sorted, so comparing with
    // 1, 2, 3 checks both the numbering and the order.
    static std::vector<int> Numbers() {
        std::vector<int> out;
        for (const MissionTrackEntry& e : g_pMissionTrackGuiProxy->GetEntries()) out.push_back(e.number);
        return out;
    }
};

// Type 1 opens the talk dialog with its farewell button but no accept button, and type 0x10006
// goes to the rank reward dialog. The last two pages must cause no answer to the server.
TEST_F(NpcDialogsTest, EachTalkTypeReachesItsTarget) {
    Talk("<Content><Paragraph><String>hi</String></Paragraph></Content>", 1);
    EXPECT_TRUE(g_pTalkGuiProxy->IsVisible());
    EXPECT_EQ(g_pTalkGuiProxy->m_BaseCtrl.pNpcLabel->GetCaption(), L"");
    EXPECT_TRUE(g_pTalkGuiProxy->m_BaseCtrl.pButtonCancel->IsVisible()) << "the farewell button";
    EXPECT_FALSE(g_pTalkGuiProxy->m_BaseCtrl.pButtonAccept->IsVisible());
    ASSERT_NE(g_pDlgRankReward, nullptr);
    Talk("<Content><Paragraph><String>rank</String></Paragraph></Content>", 0x10006);
    EXPECT_TRUE(g_pDlgRankReward->IsVisible());
    EXPECT_EQ(g_pDlgRankReward->GetPage()->GetParagraphs().size(), 1u);
    // Silence is the sign looked for here: a page that replaces an open talk page makes the client
    // send "close", as the close test shows, so an ignored page must leave the list of actions
    // empty.
    const std::size_t before = SentSize();
    Talk("", 0);
    Talk("<Content/>", 77);
    EXPECT_TRUE(Actions(before).empty()) << "an empty page and an unknown type are ignored";
}

// The page's text keeps clear of the frame drawn round it: a page of long lines lies inside every frame
// of the dialog that holds it, within the frame's border (its pieces are 4 pixels).
TEST_F(NpcDialogsTest, TheTalkPageLiesInsideItsFrameBorder) {
    std::string line;
    // Forty repeats of two characters make a line of 80, long enough to be wrapped across the
    // page. A short text would say little about the room at the right edge.
    for (int i = 0; i < 40; ++i) line += "谢礼";
    Talk("<Content><Paragraph><String>" + line + "</String></Paragraph></Content>", 1);
    RichDocument* page = g_pTalkGuiProxy->GetPageDocument();
    ASSERT_NE(page, nullptr);
    const HUD_RECT text = page->GetScreenRect();
    constexpr int kBorder = 4;
    int frames = 0;
    for (CHUDWindow* child : g_pTalkGuiProxy->GetChildren()) {
        const CHUDSplitStyle* style = child->GetSplitStyle();
        if (!style || style->id != 1006) continue;
        const HUD_RECT frame = child->GetScreenRect();
        // A frame that ends at or before the page's left or top edge belongs to another part of
        // the dialog. For instance, a frame at x 10 with width 100 ends at 110 and is passed over
        // when the page starts at 110.
        if (text.pos.x >= frame.pos.x + frame.size.width || text.pos.y >= frame.pos.y + frame.size.height) continue;
        ++frames;
        EXPECT_GE(text.pos.x, frame.pos.x + kBorder) << child->GetWindowName();
        EXPECT_GE(text.pos.y, frame.pos.y + kBorder) << child->GetWindowName();
        EXPECT_LE(text.pos.x + text.size.width, frame.pos.x + frame.size.width - kBorder) << child->GetWindowName();
    }
    // The checks above run only for frames that pass both filters, so without this count the test
    // would also succeed if no frame had been found at all.
    EXPECT_EQ(frames, 1) << "one frame round the page";
}

// Guide label talk anchors ("prefix&NPC template&number"): kind 9 the page's link of that id, kind 10 the
// icon of that item (at its middle), both only while the player talks to an NPC of that template.
TEST_F(NpcDialogsTest, GuideTalkAnchorsPointIntoThePageOfTheTargetNpc) {
    // Creates the NPC the page belongs to: 3001 is the object id given to SetTarget below, and
    // 5001 is the template id that the middle part of the anchor texts has to match.
    Game(675, {"u64:3001", "obj:0", "u32:1", "u8:1", "u32:5001", "u8:0", "u32:0", "u8:0", "u32:1", "u32:100",
               "u32:100", "u64:0", "str:王掌柜", "str:杂货铺"});
    Frames(1);
    ASSERT_NE(g_pDlgTarget, nullptr);
    g_pDlgTarget->SetTarget(3001);
    // The icon has id 1 but item 20201, and the two differ on purpose for the cases below: an
    // anchor of kind 10 is found by the item, so "x&5001&1" must not find this icon.
    Talk("<Content><Paragraph><String>你好</String><Link id=\"7\" color=\"0xFF38FF45\" fontstyle=\"10000\">问路</Link>"
         "<Icon id=\"1\" type=\"3\" item=\"20201\" sum=\"1\"></Icon></Paragraph></Content>",
         1);
    RichDocument* page = g_pTalkGuiProxy->GetPageDocument();
    ASSERT_NE(page, nullptr);
    RichElement* link = nullptr;
    RichElement* icon = nullptr;
    for (RichParagraph* p : page->GetParagraphs())
        for (RichElement* e : p->GetElements()) {
            if (e->GetTypeId() == RichElement::kLink && !link) link = e;
            if (e->GetTypeId() == RichElement::kIcon && !icon) icon = e;
        }
    ASSERT_TRUE(link && icon);
    // GetElementPos already includes the page's own position within its parent, so that is taken
    // off the screen position first to avoid counting it twice. With the page at (10, 20) in its
    // parent and at (310, 220) on screen, the origin is (300, 200).
    const HUD_POSITION origin = page->GetScreenPos() - page->GetPos();
    const HUD_POSITION linkAt = origin + page->GetElementPos(link);
    HUD_POSITION iconAt = origin + page->GetElementPos(icon);
    // Only x is moved to the middle; the expected point stays at the icon's top. The link's point
    // is left at its corner.
    iconAt.x += icon->GetSize().width / 2;
    const HUD_POSITION off = GuideLabelOffscreenPoint;
    const struct {
        std::int32_t kind;
        const char* text;
        HUD_POSITION point;
    } cases[] = {{9, "x&5001&7", linkAt}, {9, "x&5001&8", off},   {9, "x&5002&7", off}, {10, "x&5001&20201", iconAt},
                 {10, "x&5001&1", off},   {10, "x&5002&20201", off}};
    // Each kind is tried with the right ids, with an unknown last number and with a different NPC
    // template. The last two must give the offscreen point, so that a label never points at
    // another NPC's page.
    for (const auto& c : cases) {
        GuideLabelTemplate label;
        label.anchorKind = c.kind;
        label.anchorText = c.text;
        const HUD_POSITION p = ResolveLabelAnchor(label);
        EXPECT_TRUE(p.x == c.point.x && p.y == c.point.y)
            << "kind " << c.kind << " " << c.text << ": " << p.x << "," << p.y << " not " << c.point.x << "," << c.point.y;
    }
    // With the target cleared, the same text that found the link above must stop resolving
    // although the page has not been replaced. The match therefore depends on the current target
    // as well as on the page.
    g_pDlgTarget->SetTarget(0);
    GuideLabelTemplate label;
    label.anchorKind = 9;
    label.anchorText = "x&5001&7";
    EXPECT_EQ(ResolveLabelAnchor(label).y, off.y) << "no target";
}

// The page carries nothing but the mission id. The id takes two routes, one with the page and one
// with the looped back 221, and both have to agree before accepting, as the action sent must name
// 7003.
TEST_F(NpcDialogsTest, MissionPageShowsAcceptAndGiveUpAndAccepts) {
    Talk("<?xml version=\"1.0\"?><questpage id=\"7003\"/>", 0);
    EXPECT_EQ(g_pTalkGuiProxy->GetCurrentMissionId(), 7003);
    EXPECT_EQ(TalkGuiProxy::GetButtonMissionId(), 7003) << "221 looped back after the page";
    EXPECT_TRUE(g_pTalkGuiProxy->m_BaseCtrl.pButtonAccept->IsVisible());
    EXPECT_TRUE(g_pTalkGuiProxy->m_BaseCtrl.pButtonCancel->IsVisible());
    const std::size_t before = SentSize();
    Click(g_pTalkGuiProxy->m_BaseCtrl.pButtonAccept);
    EXPECT_EQ(Actions(before), std::vector<std::string>{"quest-accept?id=7003"});
}

// Follows one reward choice from start to end: made automatically, left alone by a fixed icon,
// replaced by a click, sent with the completion and then cleared to -1 so that it cannot be used
// for another mission.
TEST_F(NpcDialogsTest, SummaryChoosesTheOnlyRaceRewardAndCompletesWithIt) {
    // The record has to be there before the page is shown, because the summary is about a mission
    // the player already has. It is given state 1 and a first condition with count 10.
    Records({Image(7003, 1, {{10, 1}})});
    Talk("<questsummary id='7003'/>", 1);
    // Of the two optional awards only the first suits race 0: chosen and marked without a click.
    EXPECT_EQ(TalkGuiProxy::GetRewardChoice(), 11);
    EXPECT_EQ(MarkedIcons(), std::vector<int>{11});
    ClickIcon(2, 0); // a fixed award's icon records nothing
    EXPECT_EQ(TalkGuiProxy::GetRewardChoice(), 11);
    // Clicking the second optional icon must move the marker and not add one, hence the comparison
    // with a list of exactly one id.
    ClickIcon(12, 1);
    EXPECT_EQ(MarkedIcons(), std::vector<int>{12});
    const std::size_t before = SentSize();
    Click(g_pTalkGuiProxy->m_BaseCtrl.pButtonAccept);
    // The server is sent a position counted from 0, not the icon's id. Optional icons are numbered
    // from 11, so icon 12 goes out as itemid 1, and the automatic choice 11 would go out as itemid
    // 0.
    EXPECT_EQ(Actions(before), std::vector<std::string>{"quest-complete?id=7003&itemid=1"});
    EXPECT_EQ(TalkGuiProxy::GetRewardChoice(), -1);
}

// The choice stays at -1, so accepting must stop at the client: an error appears, no completion is
// sent, and the page stays open for the player to go on.
TEST_F(NpcDialogsTest, CompletingWithoutTheRequiredChoiceShowsErrorAndSendsNothing) {
    // Mission 7001's optional awards name no award record: nothing can be chosen for the player.
    Records({Image(7001, 1, {{1, 1}})});
    Talk("<questsummary id='7001'/>", 1);
    EXPECT_EQ(TalkGuiProxy::GetRewardChoice(), -1);
    const std::size_t before = SentSize();
    EXPECT_TRUE(ShowsError([] { Click(g_pTalkGuiProxy->m_BaseCtrl.pButtonAccept); })) << "error 3032";
    EXPECT_TRUE(Actions(before).empty());
    EXPECT_TRUE(g_pTalkGuiProxy->IsVisible());
}

// The automatic choice 11 is added to the first link's action as itemid 0 and used up by it. The
// second link must go out bare, or the server would be told of the same reward twice.
TEST_F(NpcDialogsTest, ALinkAfterAChoiceCarriesTheRewardOnce) {
    Records({Image(7003, 1, {{10, 1}})});
    Talk("<questsummary id='7003'/>", 1);
    const std::size_t before = SentSize();
    g_pTalkGuiProxy->OnLinkActivated("talk?x=1");
    g_pTalkGuiProxy->OnLinkActivated("talk?x=2");
    EXPECT_EQ(Actions(before), (std::vector<std::string>{"talk?x=1&itemid=0", "talk?x=2"}));
}

// Whichever side ends the talk, the server must get exactly one "close". Three ways are tried: the
// player's button, the server's 49 alone, and a new page arriving over an open one.
TEST_F(NpcDialogsTest, CloseGoesOutOnlyWhenThePlayerDidNotCauseIt) {
    const std::string page = "<Content><Paragraph><String>hi</String></Paragraph></Content>";
    Talk(page, 1);
    std::size_t before = SentSize();
    Click(g_pTalkGuiProxy->m_BaseCtrl.pButtonCancel);
    // The server's confirmation follows the player's click. Since the click has already sent
    // "close", handling this 49 must hide the dialog without sending a second one.
    Game(49);
    Frames(1);
    EXPECT_EQ(Actions(before), std::vector<std::string>{"close"}) << "the player's click only";
    EXPECT_FALSE(g_pTalkGuiProxy->IsVisible());

    Talk(page, 1);
    before = SentSize();
    Game(49);
    Frames(1);
    EXPECT_EQ(Actions(before), std::vector<std::string>{"close"}) << "the server closed it on its own";

    Talk(page, 1);
    before = SentSize();
    // The index was taken after the first page had opened, so the one "close" counted here comes
    // from the old page making way for the new.
    Talk(page, 1);
    EXPECT_EQ(Actions(before), std::vector<std::string>{"close"}) << "a new page closes the old one";
}

// The missions arrive as 7003, 7001, 7002 so that the expected order can come only from sorting by
// level and not from the order of arrival.
TEST_F(NpcDialogsTest, TheLogBuildsItsTreeByLevelAndTracksEveryMission) {
    // 7001 level 1, 7002 level 5, 7003 level 12: all of type 0.
    MissionList({Image(7003, 0, {{4, 0}}), Image(7001, 0), Image(7002, 0)});
    EXPECT_EQ(TreeOrder(0), (std::vector<std::int32_t>{7001, 7002, 7003}));
    EXPECT_EQ(g_pMissionGuiProxy->m_ui.pMissionLabel->GetCaption(), L"3/50");
    EXPECT_EQ(g_pMissionTrackGuiProxy->GetEntryCount(), 3) << "no saved list: every mission with conditions";
    for (std::int32_t id : {7001, 7002, 7003}) EXPECT_TRUE(g_pMissionManage->GetMission(id)->IsTracked()) << id;

    // A 230 holds the mission id, its image before the change and its image after it: 1 + 32 + 32
    // = 65 fields. The old image must come first, as here the state goes from 0 to 2. The mission
    // then has to leave both the log and the tracker.
    std::vector<std::string> update = {"u32:7002"};
    for (const auto& image : {Image(7002, 0), Image(7002, 2)}) update.insert(update.end(), image.begin(), image.end());
    Game(230, update);
    Frames(1);
    EXPECT_EQ(TreeOrder(0), (std::vector<std::int32_t>{7001, 7003})) << "state 2 leaves the log";
    EXPECT_EQ(g_pMissionTrackGuiProxy->FindEntry(7002), nullptr);
}

// Removing a mission shifts the numbers of those after it, and the points already drawn on the map
// must change with them; otherwise the tracker and the open map would give one mission two
// numbers.
TEST_F(NpcDialogsTest, TrackerNumbersFollowTheTreeAndTellTheMap) {
    ASSERT_NE(g_pDlgMissionMap, nullptr);
    // 7101 has its places on the sample town's map.
    MissionList({Image(7001, 0), Image(7002, 0), Image(7101, 0)});
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2, 3}));
    g_pMissionTrackGuiProxy->ShowOnMap(7101);
    ASSERT_TRUE(g_pDlgMissionMap->IsVisible());
    // Collects the captions of one mission's points and skips points that have no widget. The list
    // is read afresh at each call, since the points may be rebuilt when missions change.
    const auto pointsOf = [](std::int32_t missionId) {
        std::vector<std::wstring> captions;
        for (const DlgMissionMap::MissionPoint& point : g_pDlgMissionMap->GetPoints())
            if (point.missionId == missionId && point.widget) captions.push_back(point.widget->GetCaption());
        return captions;
    };
    ASSERT_FALSE(pointsOf(7101).empty()) << "the shown mission has its places on the map";
    // The number is copied and the entry looked up again after the removal, because a pointer to
    // an entry should not be kept while the list changes. With 7001 gone, 7101 goes from 3 to 2.
    const int before = g_pMissionTrackGuiProxy->FindEntry(7101)->number;
    Game(231, {"u32:7001", "u8:0"});
    Frames(1);
    EXPECT_EQ(Numbers(), (std::vector<int>{1, 2}));
    const int after = g_pMissionTrackGuiProxy->FindEntry(7101)->number;
    EXPECT_EQ(after, before - 1);
    for (const std::wstring& caption : pointsOf(7101)) EXPECT_EQ(caption, std::to_wstring(after));
    EXPECT_TRUE(pointsOf(7001).empty());
}

// The mission shown on the map keeps a visible, checked look on both sides, and every number is written in
// the number font (the small discs are unreadable in the text font).
TEST_F(NpcDialogsTest, TheMissionShownOnTheMapIsCheckedInTheTrackerAndOnTheMapAndReadsItsNumber) {
    ASSERT_NE(g_pDlgMissionMap, nullptr);
    MissionList({Image(7001, 0), Image(7101, 0)});
    g_pMissionTrackGuiProxy->ShowOnMap(7101);
    ASSERT_TRUE(g_pDlgMissionMap->IsVisible());
    // The picture a box draws in its present state: the style's second item while checked.
    const auto drawnWidth = [](const CHUDWindow& box, int checked) {
        const CHUDBGStyle* style = box.GetBGStyle();
        return style ? style->items[checked ? 1 : 0][0].width : 0;
    };
    int points = 0;
    for (const DlgMissionMap::MissionPoint& point : g_pDlgMissionMap->GetPoints()) {
        ASSERT_NE(point.widget, nullptr);
        ++points;
        EXPECT_EQ(point.widget->GetCheck(), 1) << "only the shown mission has points on its map";
        EXPECT_GT(drawnWidth(*point.widget, 1), 0) << "a checked point keeps its disc";
        ASSERT_NE(point.widget->GetFontStyle(), nullptr);
        EXPECT_EQ(point.widget->GetFontStyle()->id, MissionTrackGuiProxy::kNumberFont);
    }
    // The loop checks each point it meets but would pass with none, so this makes sure that the
    // map had something to check.
    EXPECT_GT(points, 0);
    std::vector<int> checks;
    for (std::int32_t id : {7001, 7101}) {
        const MissionTrackEntry* entry = g_pMissionTrackGuiProxy->FindEntry(id);
        ASSERT_TRUE(entry && entry->headerItem);
        auto* header = dynamic_cast<RichDocument*>(entry->headerItem->GetControl());
        ASSERT_NE(header, nullptr);
        for (RichParagraph* p : header->GetParagraphs())
            for (RichElement* e : p->GetElements()) {
                if (e->GetTypeId() != RichElement::kRadioButton) continue;
                auto* radio = static_cast<RichRadioButtonElement*>(e);
                // A header can hold several radio elements. Type 0 is the numbered box; others,
                // such as the team button of type 3, have no number and are left out.
                if (radio->GetControlType() != 0) continue;
                const CHUDRadioButton& box = *radio->GetButton();
                checks.push_back(box.GetCheck());
                EXPECT_GT(drawnWidth(box, box.GetCheck()), 0) << id;
                EXPECT_EQ(box.GetCaption(), std::to_wstring(entry->number));
                ASSERT_NE(box.GetFontStyle(), nullptr);
                EXPECT_EQ(box.GetFontStyle()->id, MissionTrackGuiProxy::kNumberFont);
            }
    }
    // One box is expected for each header, in the order the ids were visited: 0 for 7001 and 1 for
    // 7101. A further entry would mean that a header has two numbered boxes.
    EXPECT_EQ(checks, (std::vector<int>{0, 1}));
}

// A guide label's tracker anchor (kind 16, "T<type>I<id>") points at the top left of the tracker's control
// of that type and id; another id or type points below the screen.
TEST_F(NpcDialogsTest, AGuideTrackerAnchorPointsAtItsControl) {
    MissionList({Image(7001, 0), Image(7101, 0)});
    const MissionTrackEntry* entry = g_pMissionTrackGuiProxy->FindEntry(7101);
    ASSERT_TRUE(entry && entry->headerItem);
    auto* header = dynamic_cast<RichDocument*>(entry->headerItem->GetControl());
    ASSERT_NE(header, nullptr);
    RichRadioButtonElement* number = nullptr;
    for (RichParagraph* p : header->GetParagraphs())
        for (RichElement* e : p->GetElements())
            if (e->GetTypeId() == RichElement::kRadioButton && !number) number = static_cast<RichRadioButtonElement*>(e);
    ASSERT_NE(number, nullptr);
    // The anchor text is built from the element found in the header, so the test does not depend
    // on how control ids are given out. A control of type 0 with id 12 would give "T0I12".
    const std::string text = "T" + std::to_string(number->GetControlType()) + "I" + std::to_string(number->GetControlId());
    const HUD_POSITION box = number->GetButton()->GetScreenRect().pos;
    const struct {
        std::string text;
        HUD_POSITION point;
    } cases[] = {{text, box},
                 {"T" + std::to_string(number->GetControlType()) + "I424242", GuideLabelOffscreenPoint},
                 {"T9I" + std::to_string(number->GetControlId()), GuideLabelOffscreenPoint}};
    for (const auto& c : cases) {
        GuideLabelTemplate label;
        label.anchorKind = guide_anchor::kMissionTrackItem;
        label.anchorText = c.text;
        const HUD_POSITION p = ResolveLabelAnchor(label);
        EXPECT_TRUE(p.x == c.point.x && p.y == c.point.y)
            << c.text << ": " << p.x << "," << p.y << " not " << c.point.x << "," << c.point.y;
    }
}

// Only the left and bottom edges move. The right edge is 600 + 250 = 850, so x has to become 850
// minus the new width: 350, 750 and 550 for the three cases, while y stays at 100.
TEST_F(NpcDialogsTest, TrackerResizingKeepsTheRightEdgeWithinItsLimits) {
    MissionTrackGuiProxy& tracker = *g_pMissionTrackGuiProxy;
    tracker.SetPos(HUD_POSITION(600, 100));
    tracker.SetSize(HUD_SIZE(250, 260));
    const int right = 850;
    struct Case {
        // Moving left widens the tracker. A dx of -1000 asks for a width of 1250 and is held at
        // 500, a dx of 1000 asks for -750 and is held at 100, and -50 gives 300. The height
        // follows dy directly: 260 + 20 = 280, with limits at 100 and 400.
        int dx, dy, width, height;
    } cases[] = {{-1000, 1000, 500, 400}, {1000, -1000, 100, 100}, {-50, 20, 300, 280}};
    for (const Case& c : cases) {
        // Position and size are put back before BeginResize, since the expected values are worked
        // out from the start rectangle and not from the result of the case before.
        tracker.SetPos(HUD_POSITION(600, 100));
        tracker.SetSize(HUD_SIZE(250, 260));
        tracker.BeginResize();
        tracker.ResizeBy(c.dx, c.dy);
        EXPECT_EQ(tracker.GetSize().width, c.width) << c.dx;
        EXPECT_EQ(tracker.GetSize().height, c.height) << c.dy;
        EXPECT_EQ(tracker.GetPos().x + tracker.GetSize().width, right);
        EXPECT_EQ(tracker.GetPos().y, 100);
    }
    EXPECT_TRUE(ShowsError([&tracker] { tracker.ContinueLastPath(); })) << "error 13265 without a last path";
}

// The two missions start a timer each, and two more are started by hand. The newest come first in
// the dialogs, so 7004, the oldest of the four, has an entry but no dialog until another timer
// goes away.
TEST_F(NpcDialogsTest, OfFourTimersTheThreeNewestShowAndAFailureDropsOne) {
    MissionList({Image(7004, 0), Image(7005, 0)});
    MissionTimerSet& timers = g_pMissionGuiProxy->GetTimers();
    ASSERT_EQ(timers.GetEntries().size(), 2u);
    timers.Start(1, "a", 100, true);
    timers.Start(2, "b", 100, true);
    timers.Start(2, "again", 5, true); // a second start keeps the first
    ASSERT_EQ(timers.GetEntries().size(), 4u);
    std::vector<std::int32_t> shown;
    for (int i = 0; i < MissionTimerSet::kDialogs; ++i) shown.push_back(timers.GetDialog(i)->GetMissionId());
    EXPECT_EQ(shown, (std::vector<std::int32_t>{2, 1, 7005}));

    std::vector<std::string> update = {"u32:7005"};
    // State 3 is the failure. It removes the timer of 7005, and 7004 must move up into the freed
    // third dialog while 2 and 1 keep their places.
    for (const auto& image : {Image(7005, 0), Image(7005, 3)}) update.insert(update.end(), image.begin(), image.end());
    Game(230, update);
    Frames(1);
    shown.clear();
    for (int i = 0; i < MissionTimerSet::kDialogs; ++i) shown.push_back(timers.GetDialog(i)->GetMissionId());
    EXPECT_EQ(shown, (std::vector<std::int32_t>{2, 1, 7004}));

    // Message 4 must clear the hand-started timers as well as the mission's own, and hide the
    // dialogs along with the entries.
    Game(4);
    Frames(1);
    EXPECT_TRUE(timers.GetEntries().empty());
    EXPECT_FALSE(timers.GetDialog(0)->IsVisible());
}

// The same stored point on map 101 is continued from three maps, and what counts is the walk
// request that goes out: straight to the point, to the link on the way, or none.
TEST_F(NpcDialogsTest, ContinuingTheLastPathWalksOnThisMapOrRoutesFromAnother) {
    // The sample's route joins map 101 (node 1) and map 102 (node 2) through the link point (60, 0, 1536).
    struct Case {
        const char* name;
        std::uint32_t currentMap;
        std::vector<float> walk; // the point of the walk request; empty: none
    } cases[] = {
        {"on the path's own map: straight to the point", 101, {500, 0, 700}},
        {"from the next map: the first leg to the link point", 102, {60, 0, 1536}},
        {"from map 998: never continued", 998, {}},
    };
    for (const Case& c : cases) {
        Game(370, {"u32:" + std::to_string(c.currentMap)});
        Frames(1);
        // The point is stored anew for each case and after the map message, so that neither the
        // map change nor the previous case decides what is continued.
        g_pMissionTrackGuiProxy->SetLastPathPoint(101, 500, 0, 700);
        const std::size_t before = SentSize();
        g_pMissionTrackGuiProxy->ContinueLastPath();
        std::vector<float> walk;
        for (std::size_t i = before; i < engine_->Sent().size(); ++i) {
            const host::SentMessage& m = engine_->Sent()[i];
            if (m.engineClass != 100) continue;
            // The sent bytes are written into a fresh message to get a reader for them. The exact
            // bit count is passed, as a message need not end on a byte boundary.
            engine::MessageWriter* w = host::NewMessageWriter();
            w->PutData(m.bytes.data(), m.bits);
            engine::MessageReader* r = w->ToReader();
            r->TakeBits(32); // class
            r->TakeBits(32); // move mode
            float xyz[3] = {};
            // Three floats of 32 bits make the 96 bits. The two TakeBits calls before it must stay
            // even though their values are dropped, because they move the reader past the class
            // and the move mode.
            r->TakeData(xyz, 96);
            walk.assign(xyz, xyz + 3);
            r->Release();
            w->Release();
        }
        EXPECT_EQ(walk, c.walk) << c.name;
    }
}

// A mission point is drawn where its place lies on the scaled map picture, and clicking it walks to that
// place. Mission 7101's place is the blacksmith (stand point about (880, 1210) on the town map).
TEST_F(NpcDialogsTest, AMissionPointIsDrawnAtItsPlaceAndClickingItWalksThere) {
    ASSERT_NE(g_pDlgMissionMap, nullptr);
    Game(370, {"u32:101"});
    Frames(1);
    MissionList({Image(7101, 0)});
    g_pMissionTrackGuiProxy->ShowOnMap(7101);
    ASSERT_TRUE(g_pDlgMissionMap->IsVisible());
    HUDMap* map = g_pDlgMissionMap->GetMap();
    ASSERT_NE(map, nullptr);
    // At scale 1 widget and picture coordinates would measure the same, and a point placed without
    // scaling could pass unnoticed.
    ASSERT_NE(map->GetScale(), 1.0f) << "the sample draws the town picture scaled";
    const MapTemplate* town = g_pDataTemplate->GetMapTemplate(101);
    ASSERT_NE(town, nullptr);
    // Positions on the picture are whole pixels, so the comparison has to allow for rounding. With
    // a picture 512 pixels wide one pixel is 2048 / 512 = 4 world units, and the allowance of two
    // pixels below would be 8 units.
    const float pixel = 2048.0f / static_cast<float>(map->GetPictureSize().width); // world units per picture pixel
    ASSERT_EQ(g_pDlgMissionMap->GetPoints().size(), 1u);
    CHUDCheckBox* widget = g_pDlgMissionMap->GetPoints()[0].widget;
    ASSERT_NE(widget, nullptr);

    // Drawn: the picture point under the widget's centre is the blacksmith's.
    const HUD_POSITION centre(widget->GetPos().x + widget->GetSize().width / 2,
                              widget->GetPos().y + widget->GetSize().height / 2);
    HUD_POSITION drawn;
    // The way back has two steps: from the widget's centre to a picture point, which takes out the
    // map's scale, and from there to the world with the picture's size and the town's template.
    ASSERT_TRUE(map->PicturePointAt(centre, drawn));
    engine::LTVector drawnAt;
    ASSERT_TRUE(MapManager_MapToWorld(drawn, map->GetPictureSize(), *town, drawnAt));
    EXPECT_NEAR(drawnAt.x, 880.0f, 2 * pixel);
    EXPECT_NEAR(drawnAt.z, 1210.0f, 2 * pixel);

    // Clicked: the walk goes to the blacksmith.
    const std::size_t before = SentSize();
    // The point is a check box, so the walk is started by its Checked event and not by Click,
    // which the Click helper would send.
    CHUDEventArgs args(widget, widget->GetID(), HUDEvent::Checked);
    widget->FireEvent(HUDEvent::Checked, args);
    Frames(1);
    std::vector<float> walk;
    for (std::size_t i = before; i < engine_->Sent().size(); ++i) {
        const host::SentMessage& m = engine_->Sent()[i];
        if (m.engineClass != 100) continue;
        engine::MessageWriter* w = host::NewMessageWriter();
        w->PutData(m.bytes.data(), m.bits);
        engine::MessageReader* r = w->ToReader();
        r->TakeBits(32); // class
        r->TakeBits(32); // move mode
        float xyz[3] = {};
        r->TakeData(xyz, 96);
        walk.assign(xyz, xyz + 3);
        r->Release();
        w->Release();
    }
    // This has to be fatal: with no request the vector is empty and reading walk[0] below would be
    // out of range.
    ASSERT_EQ(walk.size(), 3u) << "a walk request goes out";
    EXPECT_NEAR(walk[0], 880.0f, 2 * pixel);
    EXPECT_NEAR(walk[2], 1210.0f, 2 * pixel);
}

// The path's target is held as a place number, and the object is found by comparing names when
// message 379 reports the end of the path. The test covers a match, a second 379 with nothing
// pending, and a place without an object.
TEST_F(NpcDialogsTest, TheEndOfAnAutomaticPathSelectsTheObjectNamedLikeThePlace) {
    engine::ObjectCreateRecord record;
    // The object needs a real client handle, because the handle is written into the 675 and must
    // come back unchanged in the selection message.
    const engine::HOBJECT smith = g_pLTClient->SpawnClientObject(record);
    // A world object named like place 2 ("铁匠王大锤"), of a kind that stands once in the world.
    Game(675, {"u64:4001", "obj:" + std::to_string(smith), "u32:4", "u8:1", "u32:0", "u8:0", "u32:0", "u8:0",
               "u32:1", "u32:1", "u32:1", "u64:0", "str:铁匠王大锤", "str:"});
    Frames(1);
    const auto selected = [this](std::size_t from) {
        std::vector<engine::HOBJECT> objects;
        for (std::size_t i = from; i < engine_->Sent().size(); ++i) {
            const host::SentMessage& m = engine_->Sent()[i];
            if (m.engineClass != 8) continue;
            engine::MessageWriter* w = host::NewMessageWriter();
            w->PutData(m.bytes.data(), m.bits);
            engine::MessageReader* r = w->ToReader();
            r->TakeBits(32);
            const engine::HOBJECT object = r->TakeObject();
            // The fields have to be read in order: a skipped word, the object, then the word that
            // must be 2 for the message to count as a selection. Reading the object later would
            // take the wrong bits.
            if (r->TakeBits(32) == 2) objects.push_back(object);
            r->Release();
            w->Release();
        }
        return objects;
    };
    g_pMissionGuiProxy->SetAutoPathTarget(2);
    std::size_t before = SentSize();
    Game(379);
    Frames(1);
    EXPECT_EQ(selected(before), std::vector<engine::HOBJECT>{smith});
    EXPECT_EQ(g_pMissionGuiProxy->GetAutoPathTarget(), 0) << "the pending target is used once";
    before = SentSize();
    Game(379);
    Frames(1);
    EXPECT_TRUE(selected(before).empty());
    g_pMissionGuiProxy->SetAutoPathTarget(3); // a place nobody around is named after
    before = SentSize();
    Game(379);
    Frames(1);
    EXPECT_TRUE(selected(before).empty());
}

// A row holds a check box but gets the mouse messages itself. handledBy tells who took the
// release: the box under the cursor while it is enabled, otherwise the row.
TEST_F(NpcDialogsTest, AMissionRowPassesAReleaseToItsEnabledControlAndTakesTheRestItself) {
    MissionList({Image(7003, 0, {{4, 0}})});
    PanelMissionItem* panel = g_pMissionGuiProxy->GetPanel(7003);
    ASSERT_NE(panel, nullptr);
    CHUDCheckBox* check = panel->m_pChk;
    ASSERT_TRUE(check->IsVisible());
    const int was = check->GetCheck();
    CHUDMouseMsg msg;
    // The point is given in the row's coordinates, 2 pixels inside the corner of the box, because
    // the message is handed to the row directly and not sent through the desktop.
    msg.point = check->GetPos() + HUD_POSITION(2, 2);
    panel->OnLeftButtonDown(msg);
    // The press may have set handledBy already. Clearing it makes the value checked below come
    // from the release alone.
    msg.handledBy = nullptr;
    panel->OnLeftButtonUp(msg);
    EXPECT_EQ(msg.handledBy, check);
    EXPECT_NE(check->GetCheck(), was) << "the check box took the click";

    check->Enable(0);
    msg.handledBy = nullptr;
    panel->OnLeftButtonUp(msg);
    EXPECT_EQ(msg.handledBy, panel) << "over a disabled control the row takes the release";
}

// The words of the log's description panel.
std::wstring DescribedText() {
    // The texts of the elements are joined without separators. That is enough here, as the result
    // is only compared with another description and never shown.
    std::wstring text;
    for (CHUDWindow* child : g_pMissionGuiProxy->m_ui.pDynamicPanelDes->GetChildren())
        if (auto* doc = dynamic_cast<RichDocument*>(child))
            for (RichParagraph* p : doc->GetParagraphs())
                for (RichElement* e : p->GetElements()) text += e->GetText();
    return text;
}

// Ticks a row's tracking box the way the mouse does.
void TickRow(PanelMissionItem* row) {
    CHUDMouseMsg msg;
    msg.point = row->m_pChk->GetPos() + HUD_POSITION(2, 2);
    row->OnLeftButtonDown(msg);
    msg.handledBy = nullptr;
    row->OnLeftButtonUp(msg);
}

// Answers the top message box with its button (0 Yes, 1 No).
void AnswerTopBox(int button) {
    // The last window on the modal stack is the top one. With no active screen, an empty stack or
    // a top window that is not a message box nothing is clicked, so a question that never appeared
    // does not crash the step.
    CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
    if (!screen || screen->GetModalStack().empty()) return;
    if (auto* box = dynamic_cast<CHUDMessageBox*>(screen->GetModalStack().back())) box->GetButton(button)->Click();
}

// The tick box, the tree's highlight, the description and the selected mission must move together.
// If one lagged behind, the give-up button would act on a mission other than the one the player is
// reading about.
TEST_F(NpcDialogsTest, TickingAnotherRowsBoxSelectsThatRowSoGivingUpActsOnTheMissionDescribed) {
    MissionList({Image(7001, 0), Image(7002, 0)});
    MissionGuiProxy& log = *g_pMissionGuiProxy;
    log.SelectMission(7002);
    const std::wstring described7002 = DescribedText();
    // The highlight and the selected mission are set by separate calls, so both are put on 7001
    // here to give the tick on 7002 something to change.
    log.m_ui.pTree->SelectItem(log.GetTaken().at(7001).item);
    log.SelectMission(7001);
    // If both missions had the same description, the comparison after the tick would prove
    // nothing, so the difference is required first.
    ASSERT_NE(DescribedText(), described7002);

    PanelMissionItem* row = log.GetPanel(7002);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->m_pChk->IsVisible());
    const int was = row->m_pChk->GetCheck();
    TickRow(row);
    ASSERT_NE(row->m_pChk->GetCheck(), was);
    EXPECT_EQ(log.GetSelectedMission(), 7002);
    ASSERT_NE(log.m_ui.pTree->GetSelectedItem(), nullptr);
    EXPECT_EQ(log.m_ui.pTree->GetSelectedItem()->GetData(), 7002) << "the highlight moved with the tick";
    EXPECT_EQ(DescribedText(), described7002) << "and so did the description";
    EXPECT_EQ(log.m_ui.pChbxTrack->GetCheck(), row->m_pChk->GetCheck());
    EXPECT_EQ(g_pMissionManage->GetMission(7002)->IsTracked(), row->m_pChk->GetCheck() != 0);

    const std::size_t before = SentSize();
    // The answer is arranged before the click because the question is asked inside the click: the
    // sent messages are checked right after it, with no frame in between.
    Script({{1, [] { AnswerTopBox(0); }}});
    log.m_ui.pBtnCancel->Click();
    ASSERT_EQ(SentIds(before), std::vector<std::uint32_t>{236});
    // The mission id sits at bytes 8 to 11, lowest byte first: 0x1B5A is 27 * 256 + 90 = 7002.
    EXPECT_EQ(std::vector<std::uint8_t>(engine_->Sent().back().bytes.begin() + 8, engine_->Sent().back().bytes.begin() + 12),
              (std::vector<std::uint8_t>{0x5A, 0x1B, 0, 0})) << "7002 given up";
}

// The question stays open while server messages keep coming, so the mission has to be looked up
// again once the player answers. A Yes about a mission that has gone must send nothing.
TEST_F(NpcDialogsTest, GivingUpAsksAboutAMissionAndSendsNothingWhenItLeftTheLogMeanwhile) {
    // While the question is open: the mission is cancelled (231), or the log is rebuilt with it still in.
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        bool sent;
    };
    const std::vector<Case> cases = {
        {"cancelled", [this] { Game(231, {"u32:7002", "u8:0"}); }, false},
        {"rebuilt without it", [this] {
             Game(233);
             std::vector<std::string> f = {"u32:7001"};
             for (const std::string& w : Image(7001, 0)) f.push_back(w);
             Game(229, f);
             Game(234);
         }, false},
        {"rebuilt with it", [this] {
             // 7002 comes back ahead of 7001, so it returns as a new entry in a changed order of
             // arrival. The answer must still reach it by its id.
             Game(233);
             for (int id : {7002, 7001}) {
                 std::vector<std::string> f = {"u32:" + std::to_string(id)};
                 for (const std::string& w : Image(id, 0)) f.push_back(w);
                 Game(229, f);
             }
             Game(234);
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is delivered anew for each case, since the case before may have taken 7002 out
        // of the log.
        MissionList({Image(7001, 0), Image(7002, 0)});
        MissionGuiProxy& log = *g_pMissionGuiProxy;
        log.m_ui.pTree->SelectItem(log.GetTaken().at(7002).item);
        log.SelectMission(7002);
        const std::size_t before = SentSize();
        // The change comes at step 1 and the Yes at step 3, so the log has been altered before the
        // answer is given. Both run while GiveUpSelected is waiting, which keeps the captured case
        // valid.
        Script({{1, [&] { c.meanwhile(); }}, {3, [] { AnswerTopBox(0); }}});
        log.GiveUpSelected();
        EXPECT_EQ(SentIds(before), c.sent ? std::vector<std::uint32_t>{236} : std::vector<std::uint32_t>{});
        if (c.sent) {
            EXPECT_EQ(std::vector<std::uint8_t>(engine_->Sent().back().bytes.begin() + 8,
                                                engine_->Sent().back().bytes.begin() + 12),
                      (std::vector<std::uint8_t>{0x5A, 0x1B, 0, 0}));
        }
    }
}

// The button's position is noted while the dialog is open, then the dialog is closed and the
// cursor moved there. Reopening it without a further mouse message shows that hovering is worked
// out again when windows appear.
TEST_F(NpcDialogsTest, HoverFollowsTheTalkDialogWhenItAppearsUnderTheCursor) {
    Talk("<Content><Paragraph><String>hi</String></Paragraph></Content>", 1);
    CHUDButton* farewell = g_pTalkGuiProxy->m_BaseCtrl.pButtonCancel;
    const HUD_POSITION at = farewell->GetScreenPos() + HUD_POSITION(4, 4);
    Game(49);
    Frames(1);
    ASSERT_FALSE(g_pTalkGuiProxy->IsVisible());
    engine_->Mouse(engine::kWmMouseMove, at.x, at.y);
    Frames(1);
    Talk("<Content><Paragraph><String>again</String></Paragraph></Content>", 1);
    EXPECT_TRUE(farewell->IsHovered()) << "the cursor did not move, yet the button under it is hovered";
}

// Clicking a running mission's numbered box shows it on the map and leaves its lines open: only finished
// missions fold by themselves.
TEST_F(NpcDialogsTest, ClickingTheNumberedBoxOfARunningMissionKeepsItsLinesOpen) {
    MissionList({Image(7101, 0)});
    const MissionTrackEntry* entry = g_pMissionTrackGuiProxy->FindEntry(7101);
    ASSERT_TRUE(entry && entry->headerItem);
    CHUDTreeView* tree = g_pMissionTrackGuiProxy->m_ui.m_pTree;
    // The item must be open beforehand, or the last check would not show that the click left it
    // open.
    ASSERT_TRUE(tree->IsExpanded(entry->headerItem));
    auto* header = dynamic_cast<RichDocument*>(entry->headerItem->GetControl());
    ASSERT_NE(header, nullptr);
    CHUDWindow* box = nullptr;
    for (RichParagraph* p : header->GetParagraphs())
        for (RichElement* e : p->GetElements())
            if (e->GetTypeId() == RichElement::kRadioButton &&
                static_cast<RichRadioButtonElement*>(e)->GetControlType() == 0)
                box = static_cast<RichRadioButtonElement*>(e)->GetButton();
    ASSERT_NE(box, nullptr);
    // The centre is taken from the box's place on the screen, because engine_->Mouse expects
    // screen coordinates and not those of the header.
    const HUD_RECT r = box->GetScreenRect();
    const int x = r.pos.x + r.size.width / 2, y = r.pos.y + r.size.height / 2;
    engine_->Mouse(engine::kWmMouseMove, x, y);
    engine_->Mouse(engine::kWmLButtonDown, x, y);
    engine_->Mouse(engine::kWmLButtonUp, x, y);
    Frames(1);
    EXPECT_TRUE(g_pDlgMissionMap->IsVisible()) << "the box shows the mission on the map";
    EXPECT_TRUE(tree->IsExpanded(entry->headerItem)) << "a running mission stays open";
}

// The team button takes its face's size, which leaves its two-character caption room from both edges: a
// 17-pixel button cut the caption at its edges, a face smaller than the button left the caption beside it.
TEST_F(NpcDialogsTest, TheTrackersTeamButtonIsAsLargeAsItsFaceAndItsCaptionFitsInside) {
    MissionList({Image(7004, 0)});
    const MissionTrackEntry* entry = g_pMissionTrackGuiProxy->FindEntry(7004);
    ASSERT_TRUE(entry && entry->headerItem);
    auto* header = dynamic_cast<RichDocument*>(entry->headerItem->GetControl());
    ASSERT_NE(header, nullptr);
    int teamButtons = 0;
    for (RichParagraph* p : header->GetParagraphs())
        for (RichElement* e : p->GetElements()) {
            if (e->GetTypeId() != RichElement::kRadioButton) continue;
            auto* radio = static_cast<RichRadioButtonElement*>(e);
            if (radio->GetControlType() != 3) continue;
            ++teamButtons;
            CHUDRadioButton* button = radio->GetButton();
            const CHUDBGStyle* face = button->GetBGStyle();
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->items[0][0].width, button->GetSize().width);
            EXPECT_EQ(face->items[0][0].height, button->GetSize().height);
            EXPECT_EQ(radio->GetSize().width, button->GetSize().width) << "the line makes room for the whole face";
            const CHUDFontStyle* font = button->GetFontStyle();
            ASSERT_NE(font, nullptr);
            // A text block with the same font and caption gives the width in pixels. It belongs to
            // the manager and has to be handed back, so the width is copied before the release.
            CHUDTextBlock* block = CHUDManager_Instance().CreateTextBlock(__FILE__, __LINE__);
            ASSERT_NE(block, nullptr);
            block->SetFont(*font);
            block->SetText(button->GetCaption());
            const int caption = block->GetTextSize().width;
            CHUDManager_Instance().ReleaseTextBlock(block);
            EXPECT_EQ(button->GetCaption(), GetHUDString("IDS_CLOSE_PLAYER_LIST_QUEST"));
            EXPECT_NE(font->id, 1090) << "the caption keeps the text size, not the tiny caption font";
            // Two edges of 3 pixels add 6 to the caption's width: a caption of 24 pixels needs a
            // button of at least 30.
            EXPECT_LE(caption + 2 * 3, button->GetSize().width) << "3 pixels from each edge of the face";
        }
    // Exactly one team button is expected in this header. The count also makes sure that the
    // checks inside the loop have run.
    EXPECT_EQ(teamButtons, 1);
}

} // namespace
} // namespace shelltest
