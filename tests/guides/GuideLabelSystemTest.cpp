// The guide labels in the running shell (offline, the sample client with a few labels of the test's own):
// labels of the guides in progress made once per login, the label messages, the events that complete
// labels and the chain to the next one, disabled labels, the close button and the box that turns guide
// prompts off, the fade of a finished label, and the readers of anchors and control paths.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "GuiInterfaces/guides/DlgGuideLabel.h"
#include "GuiInterfaces/guides/DlgPicGuide.h"
#include "GuiInterfaces/character/DlgPlayerBuff.h"
#include "GuiInterfaces/character/DlgProperty.h"
#include "GuiInterfaces/items/DlgPackage.h"
#include "game/slots/HUDSlot.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/GameMessageIds.h"
#include "datalayer/ItemInstanceRecord.h"
#include "GuiInterfaces/guides/GuideLabelFade.h"
#include "common/ShellFixture.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGuideManage.h"
#include "datalayer/GameData.h"
#include "datalayer/PayloadCodec.h"
#include "GuiInterfaces/guides/GuideLabelAnchors.h"
#include "GuiInterfaces/guides/GuideLabelSystem.h"
#include "GuiInterfaces/screens/HeadGUIMgr.h"
#include "game/screens/ControlPath.h"
#include "game/screens/UIProfiles.h"
#include "game/settings/UIStateStore.h"
#include "host/BitMessage.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDCheckBox.h"
#include "hudlib/HUDDesktop.h"
#include "hudlib/HUDInput.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDRadioButton.h"
#include "scene/CameraMgr.h"

namespace shelltest {
namespace {

constexpr std::uint32_t kWmLButtonDown = 0x201;
constexpr std::uint32_t kWmLButtonUp = 0x202;
constexpr const char* kSocialPath = "x&DlgShortcutBar&DlgShortcutBar_BtnSocial";

// Labels of the test: a label guide 900 (labels 901 -> 902), label 12 for the label messages, labels that
// complete on events 20, 21, 86, a label whose failing show condition completes it, and one closed by
// the player's level; labels shown by an object, a radio button or a buff; labels completed by an equipped
// item's sub-kind, a talk option and a star level change.
const char* const kLabels =
    R"(  <row id="901" nextId="902" showKind="3" form="1" conditionKinds="21" conditionValues="0" conditionText1="q"/>
  <row id="902" showKind="3" form="2" conditionKinds="21" conditionValues="0" conditionText1="W"/>
  <row id="12" showKind="3" form="1" conditionKinds="21" conditionValues="0" conditionText1="A,b"/>
  <row id="20" showKind="3" form="1" conditionKinds="20" conditionValues="1" conditionText1="x&amp;DlgShortcutBar"/>
  <row id="21" showKind="3" form="1" conditionKinds="21" conditionValues="0" conditionText1=",Z"/>
  <row id="86" showKind="3" form="1" conditionKinds="86" conditionValues="0" conditionText1="x&amp;DlgShortcutBar&amp;DlgShortcutBar_BtnSocial"/>
  <row id="30" nextId="31" showKind="1" showValue="1" showText="DlgNoSuchDialog" doneWhenHidden="1" form="1"/>
  <row id="31" showKind="1" showValue="1" showText="DlgNoSuchDialog" form="1"/>
  <row id="64" showKind="3" form="1" conditionKinds="0,64" conditionValues="0,10"/>
  <row id="40" showKind="2" showValue="77" form="1"/>
  <row id="41" showKind="2" showValue="78" form="1"/>
  <row id="42" showKind="6" showValue="1" showText="x&amp;DlgStallHost&amp;DlgStallHost_RadBuy" form="1"/>
  <row id="43" showKind="6" showValue="0" showText="x&amp;DlgShortcutBar&amp;DlgShortcutBar_BtnSocial" form="1"/>
  <row id="44" showKind="7" showValue="2" showText="300001" form="1"/>
  <row id="50" showKind="3" form="1" conditionKinds="3" conditionValues="1"/>
  <row id="51" showKind="3" form="1" conditionKinds="29" conditionValues="7" conditionText1="打听消息"/>
  <row id="52" showKind="3" form="1" conditionKinds="91" conditionValues="0"/>
)";

class GuideLabelSystemTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        AddData();
        // The character's profile, as character selection makes it from the default settings.
        const std::string profiles = root_.File("Profiles");
        std::filesystem::create_directories(profiles + "/Server00");
        std::filesystem::copy_file(std::string(ZOR_SOURCE_DIR) + "/sample/Profiles/DefUserSetting.xml",
                                   profiles + "/Server00/77.xml");
        Attach();
        engine_->Console().Set("connect_to_server", "0");
        ASSERT_EQ(engine_->Start(), engine::LT_OK);
        engine_->Mouse(kWmLButtonDown, 512, 453); // the system menu of the offline start closes
        engine_->Mouse(kWmLButtonUp, 512, 453);
        engine_->RunFrame();
        LogIn();
    }

    void AddData() {
        const std::string labels = client_ + "/Data/GuideLabel.xds";
        std::ifstream in(labels);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        text.replace(text.rfind("</xds>"), 6, std::string(kLabels) + "</xds>");
        std::ofstream(labels) << text;
        const std::string guides = client_ + "/Data/Guide.xds";
        std::ifstream gin(guides);
        std::string g((std::istreambuf_iterator<char>(gin)), std::istreambuf_iterator<char>());
        g.replace(g.rfind("</xds>"), 6,
                  "  <row id=\"900\" kind=\"3\" firstLabelId=\"901\"/>\n"
                  "  <row id=\"902\" kind=\"3\" firstLabelId=\"20\" noLabels=\"40\"/>\n</xds>");
        std::ofstream(guides) << g;
    }

    void Game(std::uint32_t id, const std::function<void(engine::MessageWriter&)>& payload = {}) {
        engine::MessageWriter* w = host::NewMessageWriter();
        w->PutBits(7, 32);
        w->PutBits(id, 32);
        if (payload) payload(*w);
        engine::MessageReader* r = w->ToReader();
        engine_->QueueToClient(r);
        r->Release();
        w->Release();
    }
    void LogIn(int level = 1) {
        PlayerRecord me;
        me.SetAttr(PlayerRecord::kCharacterId, 77);
        me.SetAttr(PlayerRecord::kLevel, level);
        Game(3, [&](engine::MessageWriter& w) { datalayer::PayloadCodec::WritePlayerBody(w, me, 40); });
        engine_->RunFrame();
    }
    void AddLabel(std::int32_t id) {
        Game(357, [&](engine::MessageWriter& w) { w.PutBits(static_cast<std::uint32_t>(id), 32); });
        engine_->RunFrame();
        engine_->RunFrame();
    }
    static GuideLabelSystem& Labels() { return GuideLabelSystem_Instance(); }
    static const GuideLabelEntry* Watched(std::int32_t id) {
        auto it = Labels().GetWatched().find(id);
        return it == Labels().GetWatched().end() ? nullptr : &it->second;
    }
    std::size_t GuideOperations(std::uint32_t guide) const {
        std::size_t n = 0;
        for (const auto& m : engine_->Sent()) {
            if (m.engineClass != 6 || m.gameId != 359) continue;
            engine::MessageReader* r = host::NewMessageReader(m.bytes.data(), m.bits);
            r->TakeBits(32);
            r->TakeBits(32);
            if (r->TakeBits(32) == guide && r->TakeBits(32) == 1) ++n;
            r->Release();
        }
        return n;
    }
};

TEST_F(GuideLabelSystemTest, GuidesInProgressGetTheirLabelsOncePerLogin) {
    ASSERT_TRUE(Labels().IsInitialised());
    ASSERT_EQ(Labels().GetLabelsEnabled(), 1); // the character's stored "ShowGuide"
    Game(352, [](engine::MessageWriter& w) { w.PutBits(900, 32); });
    Game(352, [](engine::MessageWriter& w) { w.PutBits(902, 32); }); // marked as a guide without labels
    engine_->RunFrame();
    ASSERT_NE(Watched(901), nullptr); // 352 itself adds the guide's first label
    EXPECT_EQ(Watched(20), nullptr);
    Game(4);
    engine_->RunFrame();
    EXPECT_TRUE(Labels().GetWatched().empty());

    LogIn();
    Game(352, [](engine::MessageWriter& w) { w.PutBits(900, 32), w.PutBits(0, 32); }); // data layer's entry only
    Game(355);
    engine_->RunFrame();
    engine_->RunFrame();
    ASSERT_NE(Watched(901), nullptr);
    EXPECT_EQ(Watched(901)->guideId, 900);
    // A second 355 of the same login adds nothing; after logout the next one does again.
    Labels().RemoveGuideLabels(900);
    Game(355);
    engine_->RunFrame();
    EXPECT_EQ(Watched(901), nullptr);
    Game(4);
    engine_->RunFrame();
    LogIn();
    Game(352, [](engine::MessageWriter& w) { w.PutBits(900, 32), w.PutBits(0, 32); });
    Game(355);
    engine_->RunFrame();
    engine_->RunFrame();
    EXPECT_NE(Watched(901), nullptr);
    // 354 for a label guide no longer in progress removes its labels.
    Game(354, [](engine::MessageWriter& w) { w.PutBits(900, 32), w.PutBits(0, 8); });
    engine_->RunFrame();
    EXPECT_EQ(Watched(901), nullptr);
}

TEST_F(GuideLabelSystemTest, LabelMessagesAddRemoveAndReportTheFinishedLabel) {
    AddLabel(12);
    const GuideLabelEntry* entry = Watched(12);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->guideId, 20012);
    EXPECT_TRUE(entry->dialog->IsVisible());
    // Adding a label already watched makes no second dialog.
    EXPECT_EQ(Labels().AddLabel(5, g_pDataTemplate->GetGuideLabelTemplate(12)), 0);
    EXPECT_EQ(Labels().AddLabel(0, g_pDataTemplate->GetGuideLabelTemplate(21)), 0);
    Game(358, [](engine::MessageWriter& w) { w.PutBits(12, 32); });
    engine_->RunFrame();
    EXPECT_EQ(Watched(12), nullptr);

    AddLabel(12);
    engine_->KeyDown('B'); // "A,b": the second piece's first character, upper-cased
    engine_->RunFrame();
    EXPECT_EQ(Watched(12), nullptr);
    EXPECT_EQ(GuideOperations(20012), 1u);
    ASSERT_EQ(Labels().GetClosing().count(12), 1u); // fading out
}

TEST_F(GuideLabelSystemTest, EventsCompleteTheirLabelsAndTheNextShowsAFrameLater) {
    struct Case {
        std::int32_t label;
        std::function<int()> raise;
        int answer;
    };
    const Case cases[] = {
        {20, [] { return Labels().OnGuideEvent(20, 0, "1"); }, 1}, // the shortcut bar is shown
        {21, [] { return Labels().OnGuideEvent(21, 'z', nullptr); }, 1},
        {86,
         [this] {
             // A click on the bound button; the bar's own click runs too.
             const HUD_RECT r = FindControlByPath(kSocialPath)->GetScreenRect();
             const int x = r.pos.x + r.size.width / 2, y = r.pos.y + 1; // above the stance slots
             engine_->Mouse(kWmLButtonDown, x, y);
             engine_->Mouse(kWmLButtonUp, x, y);
             return 1;
         },
         1},
    };
    for (const Case& c : cases) {
        AddLabel(c.label);
        ASSERT_NE(Watched(c.label), nullptr) << c.label;
        EXPECT_EQ(Labels().OnGuideEvent(20, 0, "0"), 0) << c.label; // a hidden dialog of another id
        EXPECT_EQ(Labels().OnGuideEvent(21, 0, nullptr), 0) << c.label;
        EXPECT_EQ(c.raise(), c.answer) << c.label;
        engine_->RunFrame();
        EXPECT_EQ(Watched(c.label), nullptr) << c.label;
    }
    // The chain: 901 done, 902 pending for one frame, then watched and shown.
    Game(352, [](engine::MessageWriter& w) { w.PutBits(900, 32); });
    engine_->RunFrame();
    engine_->RunFrame();
    EXPECT_EQ(Labels().OnGuideEvent(21, 'Q', nullptr), 1);
    Labels().Update();
    EXPECT_EQ(Labels().GetPending().count(902), 1u);
    Labels().Update();
    ASSERT_NE(Watched(902), nullptr);
    EXPECT_TRUE(Watched(902)->dialog->IsVisible());
    EXPECT_NE(dynamic_cast<DlgPicGuide*>(Watched(902)->dialog), nullptr);
}

// Shown and hidden dialogs and their pages are guide events like any other: the data layer's guide manager
// hears each one (20, window id, "1" or "0"); only a dialog shown is also a guide trigger.
TEST_F(GuideLabelSystemTest, DialogsAndPagesShownOrHiddenReachTheGuideManager) {
    ASSERT_NE(g_pDlgProperty, nullptr);
    ASSERT_NE(g_pGuideManage, nullptr);
    g_pDlgProperty->ShowPage(DlgProperty::kPageEquipment);
    CHUDWindow* page = g_pDlgProperty->GetPage(DlgProperty::kPageReputation);
    ASSERT_NE(page, nullptr);
    g_pDlgProperty->Show(0);
    struct Case {
        const char* what;
        CHUDWindow* window;
        int show;
        const char* text;
        bool trigger;
    };
    const Case cases[] = {{"dialog shown", g_pDlgProperty, 1, "1", true},
                          {"page shown", page, 1, "1", false},
                          {"page hidden", page, 0, "0", false},
                          {"dialog hidden", g_pDlgProperty, 0, "0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_pGuideManage->NotifyGuideEvent(0, -1, nullptr);
        g_pGuideManage->TriggerGuide(0, -1, 0);
        c.window->Show(c.show);
        const CGuideManage::Event& event = g_pGuideManage->LastEvent();
        EXPECT_EQ(event.type, 20);
        EXPECT_EQ(event.argument, c.window->GetID());
        EXPECT_TRUE(event.hasText);
        EXPECT_EQ(event.text, c.text);
        const CGuideManage::Event& trigger = g_pGuideManage->LastTrigger();
        EXPECT_EQ(trigger.type, c.trigger ? 20 : 0);
        EXPECT_EQ(trigger.argument, c.trigger ? c.window->GetID() : -1);
    }
}

TEST_F(GuideLabelSystemTest, DisabledLabelsStayHiddenYetCompleteChainAndCloseByLevel) {
    Labels().SetLabelsEnabled(0);
    Game(352, [](engine::MessageWriter& w) { w.PutBits(900, 32); });
    engine_->RunFrame();
    engine_->RunFrame();
    ASSERT_NE(Watched(901), nullptr);
    EXPECT_FALSE(Watched(901)->dialog->IsVisible());
    Watched(901)->dialog->Show(1);
    EXPECT_FALSE(Watched(901)->dialog->IsVisible());
    Labels().OnGuideEvent(21, 'q', nullptr);
    engine_->RunFrame();
    engine_->RunFrame();
    ASSERT_NE(Watched(902), nullptr);
    EXPECT_FALSE(Watched(902)->dialog->IsVisible());
    // A hidden label has nothing to fade: it goes at once.
    EXPECT_EQ(Labels().GetClosing().count(901), 0u);

    // A failing show condition hides a label, or completes it when the label says so (and it chains).
    Labels().SetLabelsEnabled(1);
    AddLabel(30);
    engine_->RunFrame();
    EXPECT_EQ(Watched(30), nullptr);
    ASSERT_NE(Watched(31), nullptr);
    EXPECT_FALSE(Watched(31)->dialog->IsVisible());

    // The player's level reaching a level condition closes the label without a fade.
    AddLabel(64);
    ASSERT_NE(Watched(64), nullptr);
    LogIn(10);
    engine_->RunFrame();
    EXPECT_EQ(Watched(64), nullptr);
    EXPECT_EQ(Labels().GetClosing().count(64), 0u);
}

// Show conditions: an object that is present (the player himself), a radio button's check state (a control
// that is no radio button never shows), and a buff's level.
TEST_F(GuideLabelSystemTest, ShowConditionsOfObjectRadioAndBuff) {
    CHUDWindow* found = FindControlByPath("x&DlgStallHost&DlgStallHost_RadBuy");
    auto* radio = dynamic_cast<CHUDRadioButton*>(found);
    ASSERT_NE(radio, nullptr);
    const auto buffLevel = [this](int stack) {
        Game(datalayer::msg::kCharBuffs, [stack](engine::MessageWriter& w) {
            w.PutBits64(77, 64);
            w.PutBits(stack > 0 ? 1 : 0, 16);
            if (stack <= 0) return;
            w.PutBits(300001, 32);
            w.PutBits(30, 32);
            w.PutBits(1, 8);
            w.PutBits(static_cast<std::uint32_t>(stack), 32);
            for (int i = 0; i < 5; ++i) w.PutBits(0, 32);
        });
    };
    for (std::int32_t id : {40, 41, 42, 43, 44}) AddLabel(id);
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::int32_t label;
        bool shown;
    } cases[] = {
        {"the player is present", [] {}, 40, true},
        {"another object is not", [] {}, 41, false},
        {"radio checked", [radio] { radio->SetCheck(1); }, 42, true},
        {"radio unchecked", [radio] { radio->SetCheck(0); }, 42, false},
        {"a button is no radio", [] {}, 43, false},
        {"buff at level 2", [&] { buffLevel(2); }, 44, true},
        {"buff at level 3", [&] { buffLevel(3); }, 44, false},
        {"no buff", [&] { buffLevel(0); }, 44, false},
    };
    for (const auto& c : cases) {
        c.arrange();
        engine_->RunFrame();
        ASSERT_NE(Watched(c.label), nullptr) << c.name;
        EXPECT_EQ(Watched(c.label)->dialog->IsVisible(), c.shown) << c.name;
    }
}

// Completion by events: an equipped item of the condition's sub-kind (an unknown item meets nothing), a
// talk option of the NPC and text, and a star level change (message 734).
TEST_F(GuideLabelSystemTest, EquipTalkAndStarLevelEventsCompleteTheirLabels) {
    const struct {
        const char* name;
        std::int32_t label;
        std::function<void()> raise;
        bool met;
    } cases[] = {
        {"sub-kind 0", 50, [] { Labels().OnGuideEvent(3, 10001, nullptr); }, false},
        {"no such item", 50, [] { Labels().OnGuideEvent(3, 424242, nullptr); }, false},
        {"sub-kind 1", 50, [] { Labels().OnGuideEvent(3, 10201, nullptr); }, true},
        {"another NPC", 51, [] { Labels().OnGuideEvent(29, 8, "打听消息"); }, false},
        {"another option", 51, [] { Labels().OnGuideEvent(29, 7, "打听"); }, false},
        {"no option text", 51, [] { Labels().OnGuideEvent(29, 7, nullptr); }, false},
        {"the option", 51, [] { Labels().OnGuideEvent(29, 7, "打听消息"); }, true},
        {"star level", 52, [this] {
             Game(734, [](engine::MessageWriter& w) { w.PutBits(0, 32); });
             engine_->RunFrame();
         }, true},
    };
    for (const auto& c : cases) {
        if (!Watched(c.label)) AddLabel(c.label);
        ASSERT_NE(Watched(c.label), nullptr) << c.name;
        c.raise();
        const GuideLabelEntry* entry = Watched(c.label);
        const bool done = !entry || entry->state == GuideLabelEntry::kDone;
        EXPECT_EQ(done, c.met) << c.name;
        engine_->RunFrame();
        EXPECT_EQ(Watched(c.label) == nullptr, c.met) << c.name;
    }
}

TEST_F(GuideLabelSystemTest, CloseClicksStayOnTheLabelAndTheBoxTurnsGuidePromptsOff) {
    AddLabel(12);
    AddLabel(21);
    auto* label = dynamic_cast<DlgGuideLabel*>(Watched(12)->dialog);
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(Watched(21)->dialog->IsVisible());
    // Without an anchor the label lies below the screen, out of the mouse's reach; put it over the
    // shortcut bar's button: a click on the label's close button must not reach the bar.
    CHUDWindow* social = FindControlByPath(kSocialPath);
    ASSERT_NE(social, nullptr);
    const HUD_RECT button = social->GetScreenRect();
    label->PlaceAt(HUD_POSITION(button.pos.x, button.pos.y));
    EXPECT_EQ(GuideLabelSystem_OnLButtonDown(5, 5), 0);
    const std::size_t sentBefore = engine_->Sent().size();
    label->GetCheckBox()->SetCheck(1);
    const HUD_RECT close = label->GetCloseButton()->GetScreenRect();
    EXPECT_NE(GuideLabelSystem_OnLButtonDown(close.pos.x + 2, close.pos.y + 2), 0);
    EXPECT_NE(GuideLabelSystem_OnLButtonUp(close.pos.x + 2, close.pos.y + 2), 0);
    EXPECT_EQ(engine_->Sent().size(), sentBefore);
    EXPECT_FALSE(label->IsVisible());
    EXPECT_FALSE(Watched(21)->dialog->IsVisible());
    EXPECT_EQ(Labels().GetLabelsEnabled(), 0);
    UIProfile profile;
    ASSERT_TRUE(profile.Load(root_.File("Profiles") + "/Server00/77.xml"));
    int showGuide = -1;
    EXPECT_TRUE(profile.GetSetting("ShowGuide", showGuide));
    EXPECT_EQ(showGuide, 0);
    engine_->RunFrame();
    EXPECT_EQ(Watched(12), nullptr); // closed: deleted on the frame pass
}

TEST_F(GuideLabelSystemTest, AFinishedTextLabelFadesAndIsDeleted) {
    AddLabel(21);
    auto* label = dynamic_cast<DlgGuideLabel*>(Watched(21)->dialog);
    ASSERT_NE(label, nullptr);
    Labels().OnGuideEvent(21, 'Z', nullptr);
    engine_->RunFrame();
    ASSERT_EQ(Labels().GetClosing().count(21), 1u);
    EXPECT_TRUE(label->IsFading());
    engine_->StepClock(2000);
    engine_->RunFrame();
    engine_->RunFrame();
    EXPECT_TRUE(Labels().GetClosing().empty());
    EXPECT_TRUE(Labels().GetPopupScreen()->GetDialogs().empty());
}

TEST(GuideLabelFadeTest, AlphaFallsFromOpaqueToGoneInAboutASecondAndAHalf) {
    const struct {
        double elapsed;
        int alpha;
    } cases[] = {{0.0, 255}, {0.5, 175}, {1.0, 95}, {1.5, 15}, {1.6, 0}, {2.0, 0}, {11.0, 0}, {-1.0, 255}};
    for (const auto& c : cases) EXPECT_EQ(GuideLabelFadeAlpha(c.elapsed), c.alpha) << c.elapsed;
}

TEST_F(GuideLabelSystemTest, ArrowFollowsWhereTheTargetLiesOnTheScreen) {
    AddLabel(21);
    auto* label = dynamic_cast<DlgGuideLabel*>(Watched(21)->dialog);
    ASSERT_NE(label, nullptr);
    const HUD_SIZE size = label->GetSize();
    const struct {
        HUD_POSITION target;
        int direction;
    } cases[] = {
        {{10, 10}, 0}, {{1020, 5}, 3}, {{512, 384}, 5}, {{5, 760}, 4}, {{1020, 760}, 7}, {{512, size.height}, 1},
        {{size.width, 400}, 4}, {{1024 - size.width, 400}, 7},
    };
    for (const auto& c : cases) {
        label->PlaceAt(c.target);
        EXPECT_EQ(label->GetDirection(), c.direction) << c.target.x << "," << c.target.y;
        for (int i = 0; i < GuideArrowDialog::kDirectionCount; ++i)
            EXPECT_EQ(label->GetArrow(i)->IsVisible(), i == c.direction) << i;
        // The arrow shown reaches the target: its tip, at an edge of its picture, lies on it.
        const CHUDWindow* arrow = label->GetArrow(c.direction);
        const HUD_POSITION at = arrow->GetScreenPos();
        const HUD_SIZE extent = arrow->GetSize();
        EXPECT_TRUE(c.target.x >= at.x && c.target.x <= at.x + extent.width && c.target.y >= at.y &&
                    c.target.y <= at.y + extent.height)
            << "direction " << c.direction << ": target " << c.target.x << "," << c.target.y << ", arrow at "
            << at.x << "," << at.y << " size " << extent.width << "x" << extent.height;
    }
}

// Every anchor kind: with nothing of its kind about (no item, no open dialog, no object, no filled mall) the
// label goes below the screen; a control, a bag item by kind and by template are found at their centres.
TEST_F(GuideLabelSystemTest, EachAnchorKindFindsItsTargetOrGoesBelowTheScreen) {
    const HUD_POSITION off = GuideLabelOffscreenPoint;
    const auto at = [](std::int32_t kind, const std::string& text) {
        GuideLabelTemplate label;
        label.anchorKind = kind;
        label.anchorText = text;
        return ResolveLabelAnchor(label);
    };
    const struct {
        std::int32_t kind;
        const char* text;
    } missing[] = {
        {0, "x&DlgShortcutBar"},   {1, "x&NoSuchDialog"},  {2, "1"},          {3, "10002"},
        {4, "无此人"},             {5, "424242"},          {6, "1&7"},        {7, "1"},
        {8, "1"},                  {9, "x&5001&1"},        {10, "x&5001&1"},  {11, "1"},
        {12, "x&1&10&10"},         {13, "0"},              {14, "1"},         {15, "1"},
        {16, "x&NoSuchMission"},   {17, "1"},              {18, "buy&5001"},  {19, "x&DlgShortcutBar"},
    };
    for (const auto& c : missing) {
        const HUD_POSITION p = at(c.kind, c.text);
        EXPECT_TRUE(p.x == off.x && p.y == off.y) << "kind " << c.kind << " " << c.text << ": " << p.x << "," << p.y;
    }

    // Found: the centre of the control, of the bag slot holding the item.
    CHUDWindow* social = FindControlByPath(kSocialPath);
    ASSERT_NE(social, nullptr);
    const HUD_RECT socialRect = social->GetScreenRect();
    const HUD_POSITION control = at(1, "DlgShortcutBar&DlgShortcutBar_BtnSocial");
    EXPECT_EQ(control.x, socialRect.pos.x + socialRect.size.width / 2);
    EXPECT_EQ(control.y, socialRect.pos.y + socialRect.size.height / 2);
    EXPECT_EQ(at(1, "DlgShortcutBar&NoSuchButton").y, off.y);
    // The bag's fourth slot holds the sword, the first three are empty.
    std::vector<ItemInstanceRecord> bag(4);
    bag[3].templateId = 10002;
    bag[3].count = 1;
    Game(datalayer::msg::kItemContainerUpdate, [&](engine::MessageWriter& w) {
        w.PutBits(static_cast<std::uint32_t>(CItemDAO::kBag), 32);
        w.PutBits(static_cast<std::uint32_t>(bag.size()), 16);
        for (const ItemInstanceRecord& item : bag) datalayer::PayloadCodec::WriteItem(w, item);
    });
    engine_->RunFrame();
    ASSERT_NE(g_pDlgPackage, nullptr);
    // A hidden bag points nowhere.
    g_pDlgPackage->Show(0);
    EXPECT_EQ(at(3, "10002").y, off.y);
    g_pDlgPackage->Show(1);
    CHUDWindow* slot = g_pDlgPackage->FindSlotByIndex(3);
    ASSERT_NE(slot, nullptr);
    const HUD_POSITION slotAt = slot->GetScreenPos();
    const HUD_POSITION centre(slotAt.x + slot->GetSize().width / 2, slotAt.y + slot->GetSize().height / 2);
    for (const auto& c : {std::make_pair(3, "10002"), std::make_pair(2, "1")}) {
        const HUD_POSITION p = at(c.first, c.second);
        EXPECT_EQ(p.x, centre.x) << "kind " << c.first;
        EXPECT_EQ(p.y, centre.y) << "kind " << c.first;
    }
    g_pDlgPackage->Show(0);
}

// A buff anchor (kind 17) points at the buff bar's slot showing that buff, in the buff's own row.
TEST_F(GuideLabelSystemTest, BuffAnchorsPointAtTheSlotShowingTheBuff) {
    Game(datalayer::msg::kCharBuffs, [](engine::MessageWriter& w) {
        w.PutBits64(77, 64);
        w.PutBits(2, 16);
        for (std::uint32_t id : {300002u, 300008u}) {
            w.PutBits(id, 32);
            w.PutBits(30, 32);
            w.PutBits(1, 8);
            w.PutBits(1, 32);
            for (int i = 0; i < 5; ++i) w.PutBits(0, 32);
        }
    });
    engine_->RunFrame();
    engine_->RunFrame();
    ASSERT_NE(g_pDlgPlayerBuff, nullptr);
    const HUD_POSITION off = GuideLabelOffscreenPoint;
    const auto centre = [](std::int32_t buff) {
        HUDSlot* slot = g_pDlgPlayerBuff->FindBuffSlot(g_pDataTemplate->GetSpellEffectTemplate(buff));
        if (!slot) return GuideLabelOffscreenPoint;
        const HUD_RECT r = slot->GetScreenRect();
        return HUD_POSITION(r.pos.x + r.size.width / 2, r.pos.y + r.size.height / 2);
    };
    ASSERT_NE(centre(300002).y, off.y);
    ASSERT_NE(centre(300008).y, off.y);
    EXPECT_NE(centre(300002).y, centre(300008).y) << "a debuff and a buff in their own rows";
    const struct {
        const char* text;
        HUD_POSITION point;
    } cases[] = {{"300002", centre(300002)}, {"300008", centre(300008)}, {"300101", off}, {"1", off}};
    for (const auto& c : cases) {
        GuideLabelTemplate label;
        label.anchorKind = guide_anchor::kBuffSlot;
        label.anchorText = c.text;
        const HUD_POSITION p = ResolveLabelAnchor(label);
        EXPECT_TRUE(p.x == c.point.x && p.y == c.point.y) << c.text << ": " << p.x << "," << p.y;
    }
}

// The sample's first label points at a control the player sees: shown, with a picture of its own (not the
// plain style 10000) and at least the size of a function button.
TEST_F(GuideLabelSystemTest, TheSamplesFirstLabelPointsAtAPicturedControl) {
    const GuideLabelTemplate* label = g_pDataTemplate->GetGuideLabelTemplate(5001);
    ASSERT_NE(label, nullptr);
    ASSERT_EQ(label->anchorKind, guide_anchor::kWorldControl);
    CHUDWindow* target = ResolveDialogPath(label->anchorText.c_str());
    ASSERT_NE(target, nullptr) << label->anchorText;
    EXPECT_TRUE(target->IsVisibleInTree());
    EXPECT_NE(target->GetBGStyle(), CHUDRes_Instance().GetBGStyle(10000));
    EXPECT_GE(target->GetSize().width, 16);
    EXPECT_GE(target->GetSize().height, 16);
}

TEST_F(GuideLabelSystemTest, ControlPathsReadTheirSegmentsWithTheirOwnLimits) {
    CHUDWindow* bar = FindControlByPath("x&DlgShortcutBar");
    ASSERT_NE(bar, nullptr);
    const std::string longName(200, 'D');
    const struct {
        std::string path;
        bool found;
    } cases[] = {
        {"DlgShortcutBar", false},                          // no '&'
        {"&DlgShortcutBar", true},                          // a single '&': the rest names the dialog
        {"x&DlgShortcutBar&DlgShortcutBar_BtnSocial", true},
        {"x&DlgShortcutBar&&DlgShortcutBar_BtnSocial", false}, // an empty segment
        {"x&DlgShortcutBar&NoSuchChild", false},
        {"&" + longName, false},                                 // looked up unchanged: no such dialog
        {std::string(299, 'p') + "&DlgShortcutBar&DlgShortcutBar_BtnSocial", false}, // second '&' past 255
        {"&&DlgShortcutBar", false},                             // second '&' at position 1
    };
    for (const auto& c : cases) EXPECT_EQ(FindControlByPath(c.path.c_str()) != nullptr, c.found) << c.path;
    EXPECT_EQ(IsControlPathVisible(kSocialPath), 1);
    bar->Show(0);
    EXPECT_NE(FindControlByPath(kSocialPath), nullptr);
    EXPECT_EQ(IsControlPathVisible(kSocialPath), 0);
    EXPECT_EQ(FindPathDialog("x&DlgShortcutBar&NoSuchChild"), bar);
}

TEST_F(GuideLabelSystemTest, WorldPointsBehindOrFarAwayGoBelowTheScreen) {
    const HUD_POSITION off = GuideLabelOffscreenPoint;
    EXPECT_EQ(off.x, 512);
    EXPECT_EQ(off.y, 1536);
    host::HostObject* camera = engine_->Object(CameraMgr_Instance().GetActiveCameraObject());
    ASSERT_NE(camera, nullptr);
    const engine::LTVector eye = camera->position;
    // Straight ahead: the middle of the screen; behind the camera: off the screen.
    const HUD_POSITION ahead = ProjectToScreen({eye.x, eye.y, eye.z + 300});
    EXPECT_NEAR(ahead.x, 512, 1);
    EXPECT_NEAR(ahead.y, 384, 1);
    const HUD_POSITION behind = ProjectToScreen({eye.x, eye.y, eye.z - 300});
    EXPECT_EQ(behind.x, off.x);
    EXPECT_EQ(behind.y, off.y);
    // An object of the world: projected within 2000 units of the player, off the screen from 2000 on.
    engine::ObjectCreateRecord create;
    create.objectType = 1;
    create.position = {0, 0, 0};
    engine_->localPlayer = engine_->CreateObject(create);
    engine_->RunFrame();
    for (float distance : {1999.0f, 2000.0f}) {
        engine::ObjectCreateRecord npc;
        npc.objectType = 1;
        npc.position = {0, 0, distance};
        const engine::HOBJECT object = engine_->CreateObject(npc);
        const std::uint64_t id = 5000 + static_cast<std::uint64_t>(distance);
        Game(675, [&](engine::MessageWriter& w) {
            w.PutBits64(id, 64);
            w.PutObject(object);
            w.PutBits(32, 32);
        });
        engine_->RunFrame();
        const HUD_POSITION p = GetObjectAnchorPoint(id);
        EXPECT_EQ(p.y == off.y && p.x == off.x, distance >= 2000.0f) << distance;
    }
    engine_->localPlayer = engine::kNullObject;
    EXPECT_EQ(GetNearestGroundItemPoint(0).y, off.y);
}

// World anchors: an object by its name (kind 4) and by its NPC template (kind 5), and the nearest dropped
// item the player may take (kind 11, asked for with a non-zero text), each at its projected point.
TEST_F(GuideLabelSystemTest, WorldAnchorsFindTheirObjectsAhead) {
    const HUD_POSITION off = GuideLabelOffscreenPoint;
    engine::ObjectCreateRecord create;
    create.objectType = 1;
    create.position = {0, 0, 0};
    engine_->localPlayer = engine_->CreateObject(create);
    const auto place = [this](const engine::LTVector& at) {
        engine::ObjectCreateRecord record;
        record.objectType = 1;
        record.position = at;
        return engine_->CreateObject(record);
    };
    const engine::LTVector clerkAt{80, 0, 400}, dropAt{-60, 0, 300};
    const engine::HOBJECT clerk = place(clerkAt);
    Game(675, [&](engine::MessageWriter& w) {
        w.PutBits64(3001, 64);
        w.PutObject(clerk);
        w.PutBits(32, 32);
        w.PutBits(3, 8);
        w.PutBits(5001, 32);
        w.PutBits(0, 32);
        w.PutText("王掌柜");
        w.PutText("杂货铺");
    });
    const engine::HOBJECT drop = place(dropAt);
    Game(675, [&](engine::MessageWriter& w) {
        w.PutBits64(3002, 64);
        w.PutObject(drop);
        w.PutBits(16, 32);
        w.PutBits(4, 8);
        w.PutBits(20201, 32);
        w.PutBits(1, 32);
        w.PutBits(0, 32);
        w.PutBits64(0, 64);
    });
    engine_->RunFrame();
    const auto at = [](std::int32_t kind, const char* text) {
        GuideLabelTemplate label;
        label.anchorKind = kind;
        label.anchorText = text;
        return ResolveLabelAnchor(label);
    };
    // The frame drew the objects' head labels on their points: the guide points at them from above, two
    // pixels over their top line, so that the name it shows the way to stays in sight.
    const HeadGUIMgr& labels = HeadGUIMgr_Instance();
    const auto above = [&labels](const engine::LTVector& at, engine::HOBJECT object) {
        HUD_POSITION point = ProjectToScreen(at);
        int top = 0;
        if (labels.LabelTop(object, top) && top - 2 < point.y) point.y = top - 2;
        return point;
    };
    int clerkTop = 0;
    ASSERT_TRUE(labels.LabelTop(clerk, clerkTop)) << "王掌柜 and 杂货铺 over the clerk";
    const HUD_POSITION clerkPoint = above(clerkAt, clerk), dropPoint = above(dropAt, drop);
    ASSERT_NE(clerkPoint.y, off.y);
    EXPECT_EQ(clerkPoint.x, ProjectToScreen(clerkAt).x);
    EXPECT_EQ(clerkPoint.y, clerkTop - 2);
    EXPECT_LT(clerkPoint.y, ProjectToScreen(clerkAt).y);
    const struct {
        std::int32_t kind;
        const char* text;
        HUD_POSITION point;
    } cases[] = {{4, "王掌柜", clerkPoint}, {4, "李掌柜", off}, {5, "5001", clerkPoint}, {5, "5002", off},
                 {11, "1", dropPoint},     {11, "0", off}};
    for (const auto& c : cases) {
        const HUD_POSITION p = at(c.kind, c.text);
        EXPECT_TRUE(p.x == c.point.x && p.y == c.point.y) << "kind " << c.kind << " " << c.text << ": " << p.x << "," << p.y;
    }
    engine_->localPlayer = engine::kNullObject;
}

} // namespace
} // namespace shelltest
