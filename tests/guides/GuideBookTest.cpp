// The guide book in the running shell (offline, the sample client's guides for race 1): the help topic a
// page's help opens, the version check at login, the VIP card message and the request sent on showing,
// the hint buttons, the prompts, the level and surprise pages, the learner dialogs, the VIP card page,
// the placard's version page, and prompts and learner dialogs in a second HUD of the same process.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "GuiInterfaces/guides/DlgGuideSystem.h"
#include "GuiInterfaces/guides/DlgLearner.h"
#include "GuiInterfaces/guides/GuideInfoGui.h"
#include "GuiInterfaces/guides/GuideLevelGui.h"
#include "GuiInterfaces/guides/GuidePromptMgr.h"
#include "GuiInterfaces/guides/LearnerGuiProxy.h"
#include "GuiInterfaces/guides/PanelGuideOnlineSurprise.h"
#include "GuiInterfaces/guides/PnlHelp.h"
#include "GuiInterfaces/guides/PnlPlacard.h"
#include "GuiInterfaces/login/DlgServerList.h"
#include "GuiInterfaces/maps/DlgMiniMap.h"
#include "GuiInterfaces/guides/PnlVipCard.h"
#include "dialogs/DialogFixture.h"
#include "datalayer/CGuideManage.h"
#include "datalayer/GameData.h"
#include "engine/LTMessage.h"
#include "game/hints/HintText.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichFormatStringElement.h"
#include "game/richtext/RichParagraph.h"
#include "game/login/ServerListEntry.h"
#include "host/BitMessage.h"
#include "hudlib/HUDBrowser.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDListView.h"
#include "hudlib/HUDListViewItem.h"
#include "hudlib/HUDRadioButton.h"
#include "hudlib/HUDScrollBar.h"
#include "hudlib/CHUDBGStyle.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDTree.h"
#include "hudlib/HUDTreeItem.h"
#include "platform/Clock.h"
#include "services/cmdline/CommandLine.h"

namespace shelltest {
namespace {

// Plays the server's side of the guide book: the tests push numbered messages in with Game, let
// Frames run, and then read pages, hint buttons, prompt windows and the messages the client sent
// back. Guide state therefore arrives mostly by message, while direct calls stand in for the
// player's clicks and tab changes. This id marks the outgoing report of an operation on a guide;
// Operations filters on it, and the lists of 1 (shown) and 3 (prize claimed) expected below are
// read from it.
constexpr std::uint32_t kGuideAction = 359;

// Each test calls Start first, except that changes to the sample client's files under client_ come
// before it, so that they are in place when the world starts. The prompt manager, the learner
// proxy and the command line are reached as process-wide instances, so whatever a test leaves in
// them can reach the next one.
class GuideBookTest : public DialogFixture {
protected:
    // The command line outlives the fixture. Without this reset the "-v" option of the version
    // test would still be set at the logins of later tests and open the book there.
    void TearDown() override {
        const char* const words[] = {"zorhost"};
        CommandLine::Instance().SetWords(1, words);
        DialogFixture::TearDown();
    }
    // Offline in the world, a character of race 1 logged in.
    void Start() {
        StartInWorld();
        Login();
        ASSERT_NE(g_pDlgGuideSystem, nullptr);
    }
    // Kept apart from Start so that a test can log in again in the same world, as the version test
    // does. In message 776 the first u16 is the number of attribute/value pairs that follow, here
    // 2; it has to change with the list.
    void Login() {
        Game(3, {"u16:0", "str:李逍遥", "str:", "str:", "str:"});
        Game(776, {"u16:2", "u16:20", "u32:1", "u16:34", "u32:15"});
        Frames(2);
    }
    // A guide in progress: finished, viewed, prize taken, check-point 1 state.
    void Add(std::uint32_t id, int finished = 0, int operated = 0, int taken = 0, int point = 0) {
        // The order of the fields is fixed and the last three stay zero here. Add(12, 1, 0, 0, 1)
        // thus means guide 12 finished, not viewed, prize not taken, check point 1 reached.
        // Sending a guide that is already in progress updates it, as the learner test does with
        // guide 11.
        Game(352, {"u32:" + std::to_string(id), "u32:" + std::to_string(finished), "u32:" + std::to_string(operated),
                   "u32:" + std::to_string(taken), "u32:" + std::to_string(point), "u32:0", "u32:0", "u32:0"});
    }
    // Operations reported for a guide (message 359), in order.
    std::vector<std::uint32_t> Operations(std::uint32_t guide) const {
        // Walks everything sent since the engine started, not just what followed the last step, so
        // results accumulate: a guide shown and then claimed gives {1}, later {1, 3}.
        std::vector<std::uint32_t> out;
        for (const auto& m : engine_->Sent()) {
            // The game id counts only within engine class 6, so both are compared before the body
            // is decoded.
            if (m.engineClass != 6 || m.gameId != kGuideAction) continue;
            engine::MessageReader* r = host::NewMessageReader(m.bytes.data(), m.bits);
            // The reader is sequential: these two leading 32-bit fields must be consumed, though
            // unused, or the guide id and the operation would be read from the wrong place.
            r->TakeBits(32);
            r->TakeBits(32);
            const std::uint32_t id = r->TakeBits(32);
            const std::uint32_t op = r->TakeBits(32);
            // Release comes after the last read and before the filter, so the reader is given back
            // for other guides' messages too.
            r->Release();
            if (id == guide) out.push_back(op);
        }
        return out;
    }
    static std::string DocumentText(RichDocument* document) {
        // Elements and paragraphs are joined without any separator, so expected texts run on: two
        // paragraphs "A" and "B" give "AB". A null document gives an empty string.
        std::wstring text;
        if (document)
            for (RichParagraph* p : document->GetParagraphs())
                for (RichElement* e : p->GetElements()) text += e->GetText();
        return hints::Utf8(text);
    }
    static bool Checked(const char* radio) {
        // An unknown radio name counts as not checked, so a renamed control fails the expectation
        // instead of crashing the test.
        CHUDRadioButton* r = g_pDlgGuideSystem->GetTabRadio(radio);
        return r && r->GetCheck() != 0;
    }
    static std::vector<std::uint32_t> ShownHints() {
        std::vector<std::uint32_t> ids;
        // The surprise button lives in the same list under the index kSurpriseIndex. It is left
        // out here, so the expected ids are those of the ordinary guide buttons, in list order.
        for (GuideHintGui* b : g_pDlgGuideSystem->GetHintList())
            if (b->IsVisible() && b->GetIndex() < GuideHintGui::kSurpriseIndex) ids.push_back(b->GetGuideId());
        return ids;
    }
    static std::vector<std::int32_t> PromptIds() {
        std::vector<std::int32_t> ids;
        // Hidden windows keep their slot and appear as 0, so the result shows order and free
        // places at once: {12, 13, 0} is two prompts open and one window unused.
        for (GuideInfoGui* p : GuidePromptMgr_Instance().GetPrompts()) ids.push_back(p->IsVisible() ? p->GetGuideId() : 0);
        return ids;
    }
};

// Tab flashes: each of kinds 0, 1, 2 and 4 lights its tab; the mini map's help glows while any tab
// flashes, and another kind lights neither.
TEST_F(GuideBookTest, TheHelpGlowsWhileAnyTabFlashes) {
    Start();
    ASSERT_NE(g_pDlgMiniMap, nullptr);
    CHUDWindow* glow = g_pDlgMiniMap->GetHelpSpriteBoxNew();
    ASSERT_NE(glow, nullptr);
    // A window without a sprite counts as unlit, since a tab that never flashed need not have one.
    const auto lit = [](const CHUDWindow* w) { return w && w->GetSprite() && w->GetSprite()->IsVisible(); };
    // Indexed by flash kind. Kind 3 has no tab, so its entry is null and the loop checks only the
    // mini map for it.
    const char* const tabs[] = {"DlgGuide_RadTeaching", "DlgGuide_RadLevelFamulus", "DlgGuide_RadGrowlFamulus", nullptr,
                                "DlgGuide_RadOnlineReward"};
    // The steps build on each other, so their order matters. Kinds 0 and 4 are lit together;
    // switching 0 off, and later 1 on and off, leaves the glow because 4 still flashes, and only
    // {4, 0} puts it out.
    const struct {
        int kind, on;
        bool glows;
    } steps[] = {{3, 1, false}, {0, 1, true}, {4, 1, true}, {0, 0, true}, {1, 1, true},
                 {1, 0, true},  {4, 0, false}, {2, 1, true}, {2, 0, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.kind) + (step.on ? " on" : " off"));
        g_pDlgGuideSystem->SetTabFlash(step.kind, step.on);
        EXPECT_EQ(lit(glow), step.glows);
        if (tabs[step.kind]) {
            EXPECT_EQ(lit(g_pDlgGuideSystem->GetTabRadio(tabs[step.kind])), step.on != 0);
        }
    }
}

// The help mark on the mini map plays one pass, not looping: a gold one as the book opens, a grey one as
// it closes; the sample's passes last long enough to be seen.
TEST_F(GuideBookTest, TheBookPlaysTheHelpMarkOnceAsItOpensAndCloses) {
    Start();
    ASSERT_NE(g_pDlgMiniMap, nullptr);
    CHUDWindow* mark = g_pDlgMiniMap->GetHelpSpriteBox();
    ASSERT_NE(mark, nullptr);
    const struct {
        int show;
        const char* sprite;
        float seconds; // at least
    } steps[] = {{1, "GuideSpr_1.spr", 3.0f}, {0, "GuideSpr_2.spr", 1.5f}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.sprite);
        g_pDlgGuideSystem->Show(step.show);
        // Fetched again after each Show, because opening and closing put different sprites on the
        // same window.
        CHUDSprite* sprite = mark->GetSprite();
        ASSERT_NE(sprite, nullptr);
        const std::string& name = sprite->GetName();
        // Compares only the end of the name, so a folder in front does not matter. The min keeps
        // the start from wrapping below zero: the expected name has 14 characters, and a
        // 10-character name gives start 0, not a huge unsigned offset that makes substr throw.
        EXPECT_EQ(name.substr(name.size() - std::min(name.size(), std::strlen(step.sprite))), step.sprite);
        EXPECT_FALSE(sprite->IsLoop());
        EXPECT_TRUE(sprite->IsVisible());
        EXPECT_GT(sprite->GetSize().width, 0);
        EXPECT_GE(sprite->GetPlayTime(), step.seconds);
    }
}

TEST_F(GuideBookTest, PagesHelpOpensItsTopicAndTheVipMessageItsTab) {
    Start();
    DlgGuideSystem& guide = *g_pDlgGuideSystem;
    guide.Show(1);
    guide.SelectTeachingTab();
    ASSERT_TRUE(guide.GetLevelPage()->IsVisible());
    // The cast also yields null when the window exists but is no button, so the next assertion
    // covers both cases.
    auto* help = dynamic_cast<CHUDButton*>(guide.FindWindowByName("DlgGuide_BtnHelp"));
    ASSERT_NE(help, nullptr);
    help->Click();
    EXPECT_EQ(guide.GetHelpId(), 61) << "the level page's HelpID";
    EXPECT_TRUE(Checked("DlgGuide_RadHelp"));
    EXPECT_TRUE(guide.GetHelpPage()->IsVisible());
    EXPECT_FALSE(guide.GetLevelPage()->IsVisible());
    EXPECT_EQ(guide.GetHelpPage()->GetTitle()->GetCaption(), L"新手指引") << "the topic's tree caption";

    // Closed first, so that finding the book visible afterwards proves that message 253 opened it.
    guide.Show(0);
    // Remembers how much had been sent, so that the count below leaves out what the earlier Show
    // sent.
    const std::size_t mark = SentSize();
    Game(253);
    Frames(1);
    EXPECT_TRUE(guide.IsVisible());
    EXPECT_TRUE(Checked("DlgGuide_RadVipCard"));
    EXPECT_TRUE(guide.GetVipCardPage()->IsVisible());
    const auto sent = SentIds(mark);
    // Exactly one: opening the book and switching its tab in the same step must not ask twice.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), DlgGuideSystem::kMsgInstanceInfoUp), 1) << "530 on showing";
}

TEST_F(GuideBookTest, HelpTreeListsValidCataloguesWithTheirTopics) {
    // Written before Start so that the tree is built from it. The stream is a temporary, closed at
    // the end of this statement, so the file is complete by then.
    std::ofstream(client_ + "/HUD/TreeHelp.xml")
        << "<Root><Catalog name=\"A\" id=\"1\"/><Catalog name=\"bad\" id=\"x\"/><Catalog name=\"C\" id=\"3\"/></Root>";
    Start();
    CHUDTree* tree = g_pDlgGuideSystem->GetHelpPage()->GetTree();
    ASSERT_EQ(tree->GetItemCount(), 2) << "the catalogue with a bad id is skipped";
    EXPECT_EQ(tree->GetItem(1)->GetText(), L"C") << "the next one takes its place";
    // The topics hang on the catalogue's id and not on its place: "C" sits at index 1 but has id
    // 3, and still gets its own two.
    EXPECT_EQ(tree->GetChildItemCount(tree->GetItem(1)), 2) << "topics 61 and 62";
    GuideSystem_ShowHelp(13); // catalogue 2 is not in the tree: the text still shows
    EXPECT_EQ(g_pDlgGuideSystem->GetHelpId(), 13);
    EXPECT_EQ(g_pDlgGuideSystem->GetHelpPage()->FindTopicItem(13), nullptr);
}

TEST_F(GuideBookTest, VersionOptionOpensTheBookAtTheFirstLoginOfAVersionOnly) {
    Start();
    const char* const words[] = {"zorhost", "-v", "1.0.7"};
    CommandLine::Instance().SetWords(3, words);
    // The same version logs in twice: the first login opens the book, the second finds the version
    // already seen and leaves it closed.
    for (bool expected : {true, false}) {
        // Hidden before each login, or the book opened in the first round would still be visible
        // in the second and hide the result.
        g_pDlgGuideSystem->Show(0);
        Login();
        EXPECT_EQ(g_pDlgGuideSystem->IsVisible(), expected);
        // Holds in both rounds: the placard tab is selected even when the login leaves the book
        // closed.
        EXPECT_TRUE(Checked("DlgGuide_RadPlacard"));
    }
    const char* const none[] = {"zorhost"};
    CommandLine::Instance().SetWords(1, none);
    g_pDlgGuideSystem->Show(0);
    Login();
    EXPECT_FALSE(g_pDlgGuideSystem->IsVisible()) << "without the option never";
}

TEST_F(GuideBookTest, HintButtonsFollowTheGuidesInProgress) {
    Start();
    for (std::uint32_t id : {14u, 15u, 16u}) Add(id);
    Add(41, 1);
    Add(42);
    Game(361, {"u32:2"});
    Game(355);
    Frames(1);
    EXPECT_EQ(ShownHints(), (std::vector<std::uint32_t>{14, 15, 16}));
    // The surprise button is the last of the list; the index check makes sure of that before it is
    // used.
    GuideHintGui* surprise = g_pDlgGuideSystem->GetHintList().back();
    ASSERT_EQ(surprise->GetIndex(), GuideHintGui::kSurpriseIndex);
    // Both 41 and 42 are candidates on day 2. Only 41 is finished with its prize still untaken, so
    // it is preferred to 42, which is merely in progress.
    GuideHint_UpdateSurprise(g_pDlgGuideSystem->GetHintList(), 2);
    EXPECT_TRUE(surprise->IsVisible());
    EXPECT_EQ(surprise->GetGuideId(), 41u) << "the finished, unclaimed surprise wins";

    g_pDlgGuideSystem->Show(1);
    g_pDlgGuideSystem->SelectOnlineRewardTab();
    // Visibility is decided inside this call, so it is repeated after the tab change.
    GuideHint_UpdateSurprise(g_pDlgGuideSystem->GetHintList(), 2);
    EXPECT_FALSE(surprise->IsVisible()) << "hidden while its tab is open";

    // Only a new first guide flashes.
    GuideHintGui* first = g_pDlgGuideSystem->GetHintList().front();
    // The sprite may be missing on a button that has not flashed, hence the null check. The button
    // is looked up at each call, not held from before a rebuild.
    auto flashing = [first] { return first->GetHintButton()->GetSprite() && first->GetHintButton()->GetSprite()->IsVisible(); };
    GuideHint_Rebuild(g_pDlgGuideSystem->GetHintList(), 1);
    EXPECT_FALSE(flashing()) << "the same first guide";
    Game(354, {"u32:14", "u8:0"}); // guide 14 ends: 15 comes first
    Frames(1);
    first->GetHintButton()->ShowSprite(0);
    GuideHint_Rebuild(g_pDlgGuideSystem->GetHintList(), 1);
    EXPECT_EQ(first->GetGuideId(), 15u);
}

TEST_F(GuideBookTest, PromptsStackReuseTheOldestAndClose) {
    Start();
    Add(11);
    Add(12);
    Add(14);
    Frames(1);
    EXPECT_EQ(PromptIds(), (std::vector<std::int32_t>{11, 12, 14}));
    Add(13); // a fourth: the oldest's window, now on top
    Frames(1);
    // With three windows in use the fourth prompt takes over that of 11, the oldest. The list runs
    // from oldest to newest, so {11, 12, 14} becomes {12, 14, 13}.
    EXPECT_EQ(PromptIds(), (std::vector<std::int32_t>{12, 14, 13}));
    const auto& prompts = GuidePromptMgr_Instance().GetPrompts();
    // Screen y grows downward, so the newer prompt has the smaller y.
    EXPECT_LT(prompts[2]->GetPos().y, prompts[1]->GetPos().y) << "stacked upward";
    Add(14); // shown already
    Frames(1);
    EXPECT_EQ(PromptIds(), (std::vector<std::int32_t>{12, 14, 13}));

    // Taken before the middle prompt closes, to show that closing moves only the prompts above the
    // gap.
    const int lowest = prompts[0]->GetPos().y;
    // The list is checked without a Frames call in between: hiding a prompt closes the gap at
    // once. 13 moves from the third slot to the second and the freed window goes last.
    prompts[1]->Show(0); // the middle one goes: the highest moves down
    EXPECT_EQ(PromptIds(), (std::vector<std::int32_t>{12, 13, 0}));
    EXPECT_EQ(prompts[0]->GetPos().y, lowest);

    Game(43);
    Frames(1);
    EXPECT_EQ(PromptIds(), (std::vector<std::int32_t>{0, 0, 0})) << "a map change hides them all";

    GuidePromptMgr_Instance().AddPrompt(15, 0); // 15 is not in progress
    EXPECT_EQ(PromptIds(), (std::vector<std::int32_t>{0, 0, 0}));
    Add(15);
    Frames(1);
    // The call refused a moment ago is accepted now that guide 15 is in progress.
    GuidePromptMgr_Instance().AddPrompt(15, 0);
    ASSERT_EQ(PromptIds()[0], 15);
    // The clock steps are milliseconds: 9900 stops just short of the limit, and the further 100
    // below make up the full 10000.
    engine_->StepClock(9900);
    Frames(1);
    EXPECT_EQ(PromptIds()[0], 15);
    engine_->StepClock(100);
    Frames(1);
    EXPECT_EQ(PromptIds()[0], 0) << "closed after ten seconds";
}

// A guide newly finished (353) is prompted with the finished sign when its template asks for it, also
// after the guide was viewed (which stops a new-guide prompt); label guides and surprises never are.
TEST_F(GuideBookTest, NewlyFinishedGuidesArePromptedByTheirTemplate) {
    // Two guides are added to the sample's data before Start: a label guide and a surprise. Both
    // ask for prompts on adding and on finishing, so when none appears the reason is their kind
    // and not their flags.
    const std::string guides = client_ + "/Data/Guide.xds";
    std::ifstream in(guides);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed before the same path is opened again for writing.
    in.close();
    // Replaces the six characters of the closing tag with the new rows, which end in that tag
    // again, so the document stays well formed.
    data.replace(data.rfind("</xds>"), 6,
                 "  <row id=\"302\" name=\"标签指引\" kind=\"3\" promptText=\"标签\" promptOnAdd=\"1\" "
                 "promptOnFinish=\"1\" raceFlags=\"1,1,0,0,0,0\"/>\n"
                 "  <row id=\"45\" name=\"五日惊喜\" kind=\"4\" surpriseDay=\"5\" promptText=\"惊喜\" "
                 "promptOnAdd=\"1\" promptOnFinish=\"1\" raceFlags=\"1,1,0,0,0,0\"/>\n</xds>");
    std::ofstream(guides) << data;
    Start();
    Add(11, 1, 1); // finished and viewed: no new-guide prompt
    Add(14, 1);    // asks for a prompt when added, not when finished
    Add(302, 1);
    Add(45, 1);
    Frames(1);
    // Four guides were added and one is prompted: 11 has been viewed already, 302 is a label guide
    // and 45 a surprise.
    EXPECT_EQ(PromptIds(), (std::vector<std::int32_t>{14, 0, 0}));
    // Frees the window, so that the cases below start from three empty slots.
    GuidePromptMgr_Instance().GetPrompts()[0]->Show(0);

    struct Case {
        std::uint32_t guide;
        bool prompted;
    };
    // 11 differs from 14 in its template, 302 and 45 in their kind, and 12 in having no progress
    // at all. Message 353 carries only the id, so these differences come from the template and the
    // stored progress.
    const Case cases[] = {{11, true}, {14, false}, {302, false}, {45, false}, {12, false} /* not in progress */};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guide);
        Game(353, {"u32:" + std::to_string(c.guide)});
        Frames(1);
        const std::vector<std::int32_t> ids = PromptIds();
        if (!c.prompted) {
            EXPECT_EQ(ids, (std::vector<std::int32_t>{0, 0, 0}));
            continue;
        }
        ASSERT_EQ(ids, (std::vector<std::int32_t>{static_cast<std::int32_t>(c.guide), 0, 0}));
        GuideInfoGui* prompt = GuidePromptMgr_Instance().GetPrompts()[0];
        // Checked before the style's id is read in the next line; a sign without a style would
        // otherwise be a null access.
        ASSERT_NE(prompt->GetSign()->GetBGStyle(), nullptr);
        EXPECT_EQ(prompt->GetSign()->GetBGStyle()->id, GuideInfoGui::kSignFinished);
        EXPECT_EQ(prompt->GetTitle()->GetCaption(), L"初识江湖");
        // Closing the prompt empties its slot; the next case expects {0, 0, 0}.
        prompt->Show(0);
    }
    // The new-guide sign, for comparison: a guide added and not yet viewed.
    Add(12);
    Frames(1);
    ASSERT_EQ(PromptIds(), (std::vector<std::int32_t>{12, 0, 0}));
    ASSERT_NE(GuidePromptMgr_Instance().GetPrompts()[0]->GetSign()->GetBGStyle(), nullptr);
    EXPECT_EQ(GuidePromptMgr_Instance().GetPrompts()[0]->GetSign()->GetBGStyle()->id, GuideInfoGui::kSignNew);
}

// The bulletin (312) fills the placard page: a new one replaces the last, and the scroll bar shows only
// while the text is taller than its label.
TEST_F(GuideBookTest, EachBulletinReplacesTheLastOnThePlacardPage) {
    Start();
    PnlPlacard* page = g_pDlgGuideSystem->GetPlacardPage();
    ASSERT_NE(page, nullptr);
    auto paragraph = [](const std::string& text) {
        return "<Paragraph><String color=\"0xffffffff\" fontstyle=\"10000\">" + text + "</String></Paragraph>";
    };
    std::string tall;
    std::string tallText;
    // Forty paragraphs are enough to outgrow the label. The expected text is built alongside,
    // without separators, to match how DocumentText joins paragraphs.
    for (int i = 0; i < 40; ++i) {
        tall += paragraph("第" + std::to_string(i) + "条");
        tallText += "第" + std::to_string(i) + "条";
    }
    struct Case {
        const char* what;
        std::string markup;
        std::string text;
        bool scrolls;
    };
    // The order matters: the short text after the tall one shows that the scroll bar disappears
    // again and that nothing of the forty paragraphs stays behind.
    const Case cases[] = {{"short", paragraph("今晚八点停机维护"), "今晚八点停机维护", false},
                          {"tall", tall, tallText, true},
                          {"short again", paragraph("维护结束"), "维护结束", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game(312, {"str:" + c.markup});
        Frames(1);
        EXPECT_EQ(DocumentText(page->GetBulletin()), c.text);
        ASSERT_NE(page->GetScrollBar(), nullptr);
        EXPECT_EQ(page->GetScrollBar()->IsVisible(), c.scrolls);
    }
    // A bulletin without its text, or with a text cut before its end, is refused: the page keeps the last.
    Game(312, {});
    Game(312, {"u8:65"});
    Frames(1);
    EXPECT_EQ(DocumentText(page->GetBulletin()), "维护结束");
}

TEST_F(GuideBookTest, LevelPageListsReportsAndClaims) {
    Start();
    Add(12, 1, 0, 0, 1); // finished, prize waiting
    Add(11, 0, 0, 0, 1);
    // The finished guides of the past: a count of 1, then the id 16. This guide is not in
    // progress, so its row and its claimed state on the growth tab come from here.
    Game(356, {"u16:1", "u32:16"});
    Frames(1);
    g_pDlgGuideSystem->Show(1);
    g_pDlgGuideSystem->SelectTeachingTab();
    GuideLevelGui* page = g_pDlgGuideSystem->GetLevelPage();
    CHUDListView* list = page->GetListView();
    ASSERT_EQ(list->GetRowCount(), 2) << "11 and 12 for race 1; 13 is race 2's";
    // Bit 0 belongs to the teaching tab. It is set by guide 12, finished with its prize untaken;
    // guide 11 is not finished.
    EXPECT_EQ(g_pDlgGuideSystem->GetFlashBits() & 1, 1) << "a teaching prize waits";

    // The first value picks the tab, 0 for teaching and 2 for growth as with the tab flashes, and
    // the second the guide to select on it.
    Game(362, {"u32:0", "u32:12"});
    Frames(1);
    EXPECT_EQ(page->GetCurrentGuide(), 12u);
    EXPECT_EQ(page->GetTitle()->GetCaption(), L"拜见师父");
    EXPECT_TRUE(page->GetClaimButton()->IsEnable());
    EXPECT_EQ(Operations(12), (std::vector<std::uint32_t>{1}));
    page->GetClaimButton()->Click();
    // The earlier 1 is still in the list because Operations reads the whole log; the click added
    // only the 3.
    EXPECT_EQ(Operations(12), (std::vector<std::uint32_t>{1, 3}));

    g_pDlgGuideSystem->SelectGrowlFamulusTab();
    ASSERT_EQ(list->GetRowCount(), 1) << "growth guide 16 from the history";
    Game(362, {"u32:2", "u32:16"});
    Frames(1);
    // A guide from the history has had its prize already, so the button is disabled and its
    // caption says so.
    EXPECT_FALSE(page->GetClaimButton()->IsEnable());
    EXPECT_EQ(page->GetClaimButton()->GetCaption(), GetHUDString("IDS_DLG_GUIDELEVEL_BTNGETPRIZED"));
}

// Showing a guide must not cost it its progress: a finished guide whose prize waits stays claimable after the
// page is rebuilt, is reported shown once, and its check point keeps its "[完成]" tag.
TEST_F(GuideBookTest, ViewedGuideKeepsItsProgressAcrossTabs) {
    Start();
    Add(12, 1, 0, 0, 1);
    Frames(1);
    g_pDlgGuideSystem->Show(1);
    g_pDlgGuideSystem->SelectTeachingTab();
    GuideLevelGui* page = g_pDlgGuideSystem->GetLevelPage();
    // The second round repeats the first after the tabs were switched, so progress lost while
    // showing or rebuilding the page would appear there.
    for (int round = 0; round < 2; ++round) {
        Game(362, {"u32:0", "u32:12"});
        Frames(1);
        ASSERT_EQ(page->GetCurrentGuide(), 12u) << "round " << round;
        EXPECT_NE(g_pGuideManage->GetGuideProgress(12), nullptr) << "round " << round;
        EXPECT_TRUE(page->GetClaimButton()->IsEnable()) << "round " << round;
        EXPECT_NE(DocumentText(page->GetCheckPoints()).find("找到门派师父[完成]"), std::string::npos)
            << "round " << round << ": " << DocumentText(page->GetCheckPoints());
        // Leaving for the growth tab and coming back rebuilds the teaching page, which must then
        // draw on progress that is still stored.
        g_pDlgGuideSystem->SelectGrowlFamulusTab();
        g_pDlgGuideSystem->SelectTeachingTab();
    }
    // Guide 12 was selected in both rounds, so a single 1 shows that the first view was
    // remembered.
    EXPECT_EQ(Operations(12), (std::vector<std::uint32_t>{1})) << "reported shown once";
}

TEST_F(GuideBookTest, SurpriseTabOpensOnTheClaimableTask) {
    Start();
    Game(344, {"u32:0", "u32:1700481600"});
    Game(361, {"u32:2"});
    // 42 arrives before 41, so choosing 41 below cannot be a matter of arrival order.
    Add(42);
    Add(41, 1);
    Game(355);
    Frames(1);
    g_pDlgGuideSystem->Show(1);
    g_pDlgGuideSystem->SelectOnlineRewardTab();
    PanelGuideOnlineSurprise* page = g_pDlgGuideSystem->GetSurprisePage();
    EXPECT_EQ(page->GetCurrentGuide(), 41u) << "claimable first";
    EXPECT_TRUE(page->GetClaimButton()->IsEnable());
    // Bucket 3 holds the tasks without progress. 41 and 42 have been added, so they are not in it.
    EXPECT_EQ(page->GetBuckets()[3].size(), 2u) << "43 and 44 not started";
    EXPECT_EQ(Operations(42), (std::vector<std::uint32_t>{1})) << "a task in progress is reported viewed";
    EXPECT_EQ(Operations(41), (std::vector<std::uint32_t>{1}));
    // Message 361 sets the surprise day. The page takes on the new number at once, while its
    // buckets stay as they were built for day 2.
    Game(361, {"u32:4"});
    Frames(1);
    EXPECT_EQ(page->GetSurpriseDay(), 4);
    EXPECT_EQ(page->GetBuckets()[3].size(), 2u) << "the day changes without a rebuild";
}

TEST_F(GuideBookTest, LearnerDialogPerGuideAndItsClaim) {
    Start();
    Add(11, 0, 0, 0, 0);
    Add(14);
    Frames(1);
    LearnerGuiProxy& proxy = LearnerGuiProxy_Instance();
    DlgLearner* learner = proxy.FindDialog(11);
    ASSERT_NE(learner, nullptr);
    EXPECT_TRUE(learner->IsVisible());
    ASSERT_NE(proxy.FindDialog(14), nullptr) << "a dialog for every guide added";
    EXPECT_FALSE(proxy.FindDialog(14)->IsVisible()) << "only teaching guides fill and show it";
    // The same guide again, now marked viewed: the dialog is updated, not replaced, so the pointer
    // taken above stays valid.
    Add(11, 0, 1);
    Frames(1);
    EXPECT_EQ(proxy.FindDialog(11), learner) << "one per guide";

    learner->GetRewardButton()->Click();
    EXPECT_EQ(Operations(11), (std::vector<std::uint32_t>{1})) << "not finished: error 13904, no claim";
    // The u8 tells an update (1) from the end of a guide (0, as in the hint test). The values
    // after it follow the order used in Add: finished, viewed, prize not taken, check point 1
    // reached, then three zeros. Only now does the reward button send the claim.
    Game(354, {"u32:11", "u8:1", "u32:1", "u32:1", "u32:0", "u32:1", "u32:0", "u32:0", "u32:0"});
    Frames(1);
    learner->GetRewardButton()->Click();
    EXPECT_EQ(Operations(11), (std::vector<std::uint32_t>{1, 3}));

    Game(4);
    Frames(1);
    EXPECT_FALSE(learner->IsVisible()) << "logout hides them";
}

TEST_F(GuideBookTest, VipCardPageCountsDaysAndColoursThem) {
    Start();
    const std::int32_t start = 1700049600;
    struct Case {
        std::int32_t reference;
        const wchar_t* days;
        int colour;
    };
    // The page shows 29 less the days from start to reference: 29 - 27 = 2, 29 - 26 = 3, 29 - 25 =
    // 4, 29 - 35 = -6. The colour for few days applies at 2 and 3 and ends before 4. A negative
    // count is neither cut to zero nor coloured as few.
    const std::vector<Case> cases = {
        {start + 27 * 86400, L"2", PnlVipCard::kColourFew},
        {start + 26 * 86400, L"3", PnlVipCard::kColourFew},
        {start + 25 * 86400, L"4", PnlVipCard::kColourMany},
        {start + 35 * 86400, L"-6", PnlVipCard::kColourMany}, // past the term: shown as it is
    };
    PnlVipCard* page = g_pDlgGuideSystem->GetVipCardPage();
    for (const Case& c : cases) {
        // Three pairs, as the leading count says. Attribute 150 is the card's start and 151 the
        // time it is measured against, both in seconds, so 86400 makes one day.
        Game(776, {"u16:3", "u16:149", "u32:1", "u16:150", "u32:" + std::to_string(start), "u16:151",
                   "u32:" + std::to_string(c.reference)});
        Game(809);
        Frames(1);
        EXPECT_EQ(page->GetTimerLabel()->GetCaption(), std::wstring(c.days) + GetHUDString("IDS_TIME_DAY"));
        EXPECT_EQ(page->GetTimerColourStyle(), c.colour) << c.days;
        EXPECT_EQ(page->GetTypeLabel()->GetCaption(), L"白银贵宾卡");
    }
    // Logout must clear both labels, or the next character would see the last one's card.
    Game(4);
    Frames(1);
    EXPECT_EQ(page->GetTimerLabel()->GetCaption(), GetHUDString("IDS_NULL"));
    EXPECT_EQ(page->GetTypeLabel()->GetCaption(), GetHUDString("IDS_DLG_GUIDE_VIPCARD_TYPE_0"));
}

TEST_F(GuideBookTest, PlacardGoesToTheChosenServersVersionPageOnEveryShow) {
    Start();
    ASSERT_NE(g_pDlgServerList, nullptr);
    CHUDListView* servers = g_pDlgServerList->m_ui.m_pLstvList;
    g_pDlgServerList->StartFetching();
    // The list is fetched on another thread and taken over by polling from this one. The loop
    // waits at most 250 times 20 ms, five seconds, and ends as soon as a row appears.
    for (int i = 0; i < 250 && servers->GetRowCount() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        g_pDlgServerList->PollServerListThread();
    }
    ASSERT_GT(servers->GetRowCount(), 0);
    servers->SetSelectedRow(servers->GetCell(0, 0));
    ServerListEntry chosen;
    ASSERT_TRUE(g_pDlgServerList->GetSelectedServer(chosen));
    // Built from the id of the row really selected, so the test does not depend on which server
    // the list puts first.
    const std::wstring address = L"http://127.0.0.1:8088/verinfo.html?sid=" + std::to_wstring(chosen.id);

    DlgGuideSystem& guide = *g_pDlgGuideSystem;
    CHUDBrowser* browser = guide.GetPlacardPage()->GetBrowser();
    guide.Show(0);
    ASSERT_TRUE(Checked("DlgGuide_RadPlacard")) << "the page login opens";
    // Pages may have loaded before this point, so the count serves as a baseline. Each ++count
    // below demands exactly one more load, a plain count none.
    int count = browser->GetNavigationCount();
    guide.Show(1);
    EXPECT_EQ(browser->GetNavigationCount(), ++count) << "showing the book";
    EXPECT_EQ(browser->GetURL(), address);
    EXPECT_NE(browser->GetAttachedWindow(), 0);
    guide.Show(0);
    guide.Show(1);
    EXPECT_EQ(browser->GetNavigationCount(), ++count) << "the same address loads again";
    guide.SelectTeachingTab();
    EXPECT_EQ(browser->GetNavigationCount(), count) << "another tab";
    guide.GetTabRadio("DlgGuide_RadPlacard")->SetCheck(1);
    // Setting the check alone is not relied on to switch pages; this call applies the checked tab,
    // which loads the placard again.
    guide.RefreshPages();
    EXPECT_EQ(browser->GetNavigationCount(), ++count) << "back on the placard tab";
    EXPECT_EQ(browser->GetURL(), address);

    // With the selection cleared there is no server id to build an address from, so opening the
    // book must leave the browser alone.
    servers->SetSelectedRow(nullptr);
    guide.Show(0);
    guide.Show(1);
    EXPECT_EQ(browser->GetNavigationCount(), count) << "no server chosen: no page";
}

TEST_F(GuideBookTest, PromptsAndLearnersWorkInASecondHud) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        if (round == 1) {
            // Named with its class to run the base's version, not the override above. SetUp then
            // builds a fresh HUD in the same process, and the framework's own TearDown later ends
            // that second one.
            DialogFixture::TearDown(); // the first HUD goes with its screens
            // Both instances survive the HUD, but their windows belong to it. They must be empty
            // here, or the second round would find dialogs of a HUD that no longer exists.
            EXPECT_EQ(LearnerGuiProxy_Instance().GetDialogCount(), 0u);
            EXPECT_TRUE(GuidePromptMgr_Instance().GetPrompts().empty());
            DialogFixture::SetUp();
        }
        Start();
        Add(11);
        Frames(1);
        EXPECT_EQ(PromptIds().front(), 11);
        ASSERT_NE(LearnerGuiProxy_Instance().FindDialog(11), nullptr);
        EXPECT_TRUE(LearnerGuiProxy_Instance().FindDialog(11)->IsVisible());
    }
}

} // namespace
} // namespace shelltest
