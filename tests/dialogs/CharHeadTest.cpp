// The character portrait driven by the scripted server: the fill from the character data, the name styles,
// the low-HP mark, PK switch answers, team distribution notices and leader-only items, the PvP
// confirmation, the follower frame and its dismissal, and the hang-up count-down.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "DialogFixture.h"
#include "common/TempFolder.h"
#include "game/items/AutoHangUp.h"
#include "GuiInterfaces/character/DlgCharHead.h"
#include "GuiInterfaces/combat/DlgTarget.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "engine/ILTClient.h"
#include "datalayer/PayloadCodec.h"
#include "engine/LTMessage.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDMessageBox.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDProgressBar.h"
#include "hudlib/HUDSprite.h"
#include "hudlib/HUDStringTable.h"
#include "scene/ActionRules.h"
#include "services/text/TextConversion.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"

namespace shelltest {
namespace {

// Bottom prompts the client loops back to itself, as UTF-8 texts.
class PromptRecorder {
public:
    PromptRecorder() { DataLayer_Instance().Subscribe(196, NewDataLayerMessageHandler(this, &PromptRecorder::On)); }
    ~PromptRecorder() { DataLayer_Instance().Unsubscribe(196, this); }
    int On(std::uint32_t, engine::MessageReader* reader) {
        const engine::HSTRING text = reader->TakeEngineString();
        const char* chars = g_pLTClient ? g_pLTClient->EngineStringText(text) : nullptr;
        texts.emplace_back(chars ? chars : "");
        if (g_pLTClient) g_pLTClient->ReleaseEngineString(text);
        return 1;
    }
    std::vector<std::string> texts;
};

std::string Utf8(const std::wstring& text) {
    std::string out;
    WideToString(text, out, true);
    return out;
}

class CharHeadTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        host::Scenario::SetItemWriter(&DataLayerWriteItemField);
    }
    void TearDown() override {
        prompts.reset();
        DialogFixture::TearDown();
        host::Scenario::SetItemWriter(nullptr);
    }
    DlgCharHead* Start() {
        StartInWorld();
        auto* dialog = dynamic_cast<DlgCharHead*>(FindWorldScreenDialog("DlgChar_Head"));
        EXPECT_NE(dialog, nullptr);
        Game(3, {"u16:1", "u32:77", "str:云中客", "str:", "str:", "str:"});
        return dialog;
    }
    // Replaces the first `from` of the client's portrait layout with `to` (the file written anew, not through
    // the link it shares with the other cases' folders); false when the layout has no `from`.
    bool ReplaceInLayout(const std::string& from, const std::string& to) const {
        std::string text = root_.Read("client/HUD/DlgChar_Head.xml");
        const std::size_t at = text.find(from);
        if (at == std::string::npos) return false;
        text.replace(at, from.size(), to);
        TempFolder::WriteAnew(client_ + "/HUD/DlgChar_Head.xml", text);
        return true;
    }
    // Sets character attributes (number, value) and sends the character data.
    void Character(std::vector<std::pair<int, std::int64_t>> attrs, std::uint32_t message = 109) {
        std::vector<std::string> fields = {"u16:" + std::to_string(attrs.size())};
        for (const auto& a : attrs) {
            fields.push_back("u16:" + std::to_string(a.first));
            fields.push_back("u32:" + std::to_string(static_cast<std::uint32_t>(a.second)));
        }
        Game(776, fields);
        Game(message);
        Frames(1);
    }
    // The bytes of the game messages with the id sent from the index on (payload only).
    std::vector<std::vector<std::uint8_t>> Payloads(std::uint32_t id, std::size_t from) const {
        std::vector<std::vector<std::uint8_t>> out;
        const auto& sent = engine_->Sent();
        for (std::size_t i = from; i < sent.size(); ++i)
            if (sent[i].engineClass == 6 && sent[i].gameId == id)
                out.emplace_back(sent[i].bytes.begin() + 8, sent[i].bytes.end());
        return out;
    }
    static CHUDMessageBox* Question() {
        CHUDDesktop* screen = CHUDInput_Instance().GetActiveScreen();
        return screen && !screen->GetModalStack().empty()
                   ? dynamic_cast<CHUDMessageBox*>(screen->GetModalStack().back())
                   : nullptr;
    }
    // Answers the next modal question with its button 0 (Yes) or 1 (No).
    void AnswerNext(int button) {
        Script({{1, [button] {
                     if (CHUDMessageBox* box = Question()) box->GetButton(button)->Click();
                 }}});
    }
    static bool RuleActive(std::int32_t rule) {
        const auto& rules = GetActiveRules();
        return std::count(rules.begin(), rules.end(), rule) == 1;
    }
    std::unique_ptr<PromptRecorder> prompts = std::make_unique<PromptRecorder>();
};

TEST_F(CharHeadTest, CharacterDataFillsThePortrait) {
    DlgCharHead* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    Character({{20, 1}, {21, 1}, {34, 35}, {38, 2400}, {39, 3100}, {44, 1}, {45, 1}, {95, 2}, {98, 1}, {279, 10000},
               {280, 5000}});
    const DlgCharHead::Controls& ui = dialog->GetControls();
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(ui.m_pLblHP->GetCaption(), L"2400/10000");
    EXPECT_EQ(ui.m_pLblMP->GetCaption(), L"3100/5000");
    int low = 0, high = 0;
    ui.m_pProgessBarHP->GetProgressRange(low, high);
    EXPECT_EQ(high, 10000);
    EXPECT_EQ(ui.m_pProgessBarHP->GetProgress(), 2400);
    EXPECT_EQ(ui.m_pProgessBarMP->GetProgress(), 3100);
    EXPECT_EQ(ui.m_pLblName->GetCaption(), L"云中客");
    EXPECT_EQ(ui.m_pLblLevel->GetCaption(), L"35");
    EXPECT_EQ(ui.m_pBtnPkMode->GetCaption(), GetHUDString("IDS_DLG_SHORTCUT_PKMODE_GUILD"));
    EXPECT_TRUE(ui.m_pPicPVPSprShowBox->GetSprite()->IsVisible());
    EXPECT_EQ(ui.m_pPicFace->GetBGStyle(), CHUDRes_Instance().GetBGStyle(1000761));
    EXPECT_EQ(ui.m_pPicHair->GetBGStyle(), CHUDRes_Instance().GetBGStyle(1000763));

    // A face the data has no picture for leaves the picture as it was.
    Character({{44, 9}});
    EXPECT_EQ(ui.m_pPicFace->GetBGStyle(), CHUDRes_Instance().GetBGStyle(1000761));
}

TEST_F(CharHeadTest, NameStyleFollowsFlagsAndPkValue) {
    DlgCharHead* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    Character({{96, 0}, {37, 0}});
    CHUDLabel* name = dialog->GetControls().m_pLblName;
    const CHUDFontStyle* layoutFont = name->GetFontStyle();
    CHUDRes& res = CHUDRes_Instance();
    struct Case {
        std::int32_t flags, pk, colour;
        bool boldFont;
    };
    const Case cases[] = {{2, 0, 1252, true}, {2, 900, 1252, true}, {0, 499, 1250, false}, {0, 500, 1251, true},
                          {0, 0, 1250, false}};
    for (const Case& c : cases) {
        Character({{96, c.flags}, {37, c.pk}});
        EXPECT_EQ(name->GetColorStyle(), res.GetColorStyle(c.colour)) << c.flags << " " << c.pk;
        EXPECT_EQ(name->GetFontStyle(), c.boldFont ? res.GetFontStyle(1041) : layoutFont) << c.flags << " " << c.pk;
    }
}

TEST_F(CharHeadTest, TheNameGoesBackToTheFontOfTheHudItWasMadeWith) {
    // A HUD made again in the same process (the shell shut down and started anew) has fonts of its own: the
    // name's default must be the new layout's, never a style of the HUD that was freed.
    // The second HUD's layout gives the name another font, so that a style left from the first one shows
    // even where the new HUD's styles happen to lie at the old addresses.
    for (int run = 0; run < 2; ++run) {
        if (run == 1) {
            DialogFixture::TearDown();
            MakeClientFolder();
            ASSERT_TRUE(ReplaceInLayout("split=\"10000\" font=\"1040\"", "split=\"10000\" font=\"1050\""));
        }
        DlgCharHead* dialog = Start();
        ASSERT_NE(dialog, nullptr);
        CHUDLabel* name = dialog->GetControls().m_pLblName;
        const CHUDFontStyle* layoutFont = name->GetFontStyle();
        ASSERT_NE(layoutFont, nullptr);
        ASSERT_EQ(layoutFont->id, run == 0 ? 1040 : 1050);
        Character({{96, 0}, {37, 900}});
        ASSERT_EQ(name->GetFontStyle(), CHUDRes_Instance().GetFontStyle(1041)) << run;
        Character({{96, 0}, {37, 0}});
        ASSERT_NE(name->GetFontStyle(), nullptr) << run;
        EXPECT_EQ(name->GetFontStyle(), layoutFont) << run;
        EXPECT_EQ(name->GetFontStyle()->id, layoutFont->id) << run;
    }
}

TEST_F(CharHeadTest, LowHpMarkAtAQuarterOrBelow) {
    DlgCharHead* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    CHUDSprite* mark = dialog->GetControls().m_pPicAmort->GetSprite();
    ASSERT_NE(mark, nullptr);
    struct Case {
        std::int32_t hp, max;
        std::uint32_t message;
        bool shown;
    };
    const Case cases[] = {{250, 1000, 110, true}, {251, 1000, 814, false}, {0, 1000, 1055, true},
                          {0, 0, 110, false},     {1000, 1000, 110, false}};
    for (const Case& c : cases) {
        Character({{38, c.hp}, {279, c.max}}, c.message);
        EXPECT_EQ(mark->IsVisible(), c.shown) << c.hp << "/" << c.max;
    }
}

TEST_F(CharHeadTest, PkSwitchAnswers) {
    DlgCharHead* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    // The server's counter 3 asks for a confirmation before leaving peace.
    EXPECT_FALSE(DlgCharHead::NeedPkConfirm());
    Game(81, {"u8:5", "u32:40"});
    Game(81, {"u8:3", "u32:1"});
    Frames(1);
    EXPECT_TRUE(DlgCharHead::NeedPkConfirm());
    Character({{95, 0}});
    CHUDButton* button = dialog->GetControls().m_pBtnPkMode;
    Game(335, {"u32:0", "u32:3"});
    Frames(2);
    EXPECT_EQ(button->GetCaption(), GetHUDString("IDS_DLG_SHORTCUT_PKMODE_ALL"));
    ASSERT_EQ(prompts->texts.size(), 1u);
    EXPECT_EQ(prompts->texts[0], Utf8(GetHUDString("IDS_DLG_SHORTCUT_PKMODE_ALL")));

    // Mode 4 is none of the four: nothing changes and nothing is said; results 2 and 3 only speak.
    Game(335, {"u32:0", "u32:4"});
    Game(335, {"u32:2", "u32:1"});
    Game(335, {"u32:3", "u32:1"});
    Game(335, {"u32:9", "u32:1"});
    Frames(2);
    EXPECT_EQ(button->GetCaption(), GetHUDString("IDS_DLG_SHORTCUT_PKMODE_ALL"));
    EXPECT_EQ(prompts->texts, (std::vector<std::string>{Utf8(GetHUDString("IDS_DLG_SHORTCUT_PKMODE_ALL")),
                                                       Utf8(GetHUDString("IDS_DLG_SHORTCUT_PKMODE_AREA")),
                                                       Utf8(GetHUDString("IDS_DLG_SHORTCUT_PKMODE_SERVER_CONTROL"))}));

    // An answer cut before its mode would read as "peace, accepted": refused, nothing changes or is said.
    prompts->texts.clear();
    Game(335, {"u32:0"});
    Game(335, {});
    Frames(2);
    EXPECT_EQ(button->GetCaption(), GetHUDString("IDS_DLG_SHORTCUT_PKMODE_ALL"));
    EXPECT_TRUE(prompts->texts.empty());
}

TEST_F(CharHeadTest, DistributionNoticesAndLeaderOnlyItems) {
    DlgCharHead* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    CHUDMenu* menu = dialog->GetTeamMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->IsItemEnabled(menu->GetItem(0))) << "the name item";
    // A team of two in which the player is not the leader.
    const std::vector<std::string> member = {"u16:1", "u32:88", "u32:1", "u32:1", "u32:1", "u32:1", "u16:1",
                                             "u16:1", "u32:101", "f32:0", "f32:0", "f32:0", "str:队友", "u8:0", "u32:0"};
    std::vector<std::string> follower = member;
    follower.insert(follower.end(), {"u8:0", "u8:1"});
    Game(153, follower);
    Game(148, {"u32:1", "u32:0"});
    Game(148, {"u32:1", "u32:1"});
    Game(148, {"u32:7", "u32:1"});
    Frames(2);
    EXPECT_EQ(dialog->GetDistributeMode(), 7);
    EXPECT_EQ(menu->FindItemByID(1)->GetCaption(), GetHUDString("IDS_MENU_TEAM_RAND_DIST"));
    EXPECT_EQ(prompts->texts, std::vector<std::string>{"队伍分配方式已改为随机分配"}) << "only a changed mode is told";
    EXPECT_FALSE(menu->FindItemByID(DlgCharHead::kTeamDismiss)->IsVisible());
    EXPECT_FALSE(menu->FindItemByID(DlgCharHead::kTeamFreeJoin)->IsVisible());
    EXPECT_TRUE(menu->FindItemByID(DlgCharHead::kTeamLeave)->IsVisible());

    // A distribution mode or a dismissal needs the leader.
    prompts->texts.clear();
    std::size_t mark = SentSize();
    dialog->OnTeamMenuItem(DlgCharHead::kTeamRandom);
    dialog->OnTeamMenuItem(DlgCharHead::kTeamDismiss);
    Frames(2);
    EXPECT_EQ(prompts->texts, (std::vector<std::string>{"只有队长才能进行此操作", "只有队长才能进行此操作"}));
    EXPECT_TRUE(Payloads(210, mark).empty());

    // As the leader with free join open: the items show, the mode goes out and free join is closed.
    std::vector<std::string> leader = member;
    leader.insert(leader.end(), {"u8:1", "u8:1"});
    Game(153, leader);
    Game(148, {"u32:2", "u32:1"});
    Frames(2);
    EXPECT_TRUE(menu->FindItemByID(DlgCharHead::kTeamDismiss)->IsVisible());
    EXPECT_TRUE(menu->FindItemByID(DlgCharHead::kTeamFreeJoin)->IsVisible());
    mark = SentSize();
    dialog->OnTeamMenuItem(DlgCharHead::kTeamDemand);
    dialog->OnTeamMenuItem(DlgCharHead::kTeamFreeJoin);
    EXPECT_EQ(Payloads(210, mark).size(), 2u);

    // A mode cut before the previous one is refused: the mode stays and nothing is told.
    prompts->texts.clear();
    Game(148, {"u32:0"});
    Frames(2);
    EXPECT_EQ(dialog->GetDistributeMode(), 2);
    EXPECT_TRUE(prompts->texts.empty());
}

TEST_F(CharHeadTest, TeamBoxesSendOnlyOnYes) {
    DlgCharHead* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    const std::size_t mark = SentSize();
    AnswerNext(1);
    dialog->OnTeamMenuItem(DlgCharHead::kTeamLeave);
    EXPECT_TRUE(Payloads(210, mark).empty());
    AnswerNext(0);
    dialog->OnTeamMenuItem(DlgCharHead::kTeamLeave);
    EXPECT_EQ(Payloads(210, mark).size(), 1u);
}

TEST_F(CharHeadTest, PvpConfirmationAnswersAndEntersTheRule) {
    DlgCharHead* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    struct Case {
        std::size_t button;
        std::uint8_t answer;
    };
    for (const Case c : {Case{0, 2}, Case{1, 0}}) {
        Game(76);
        Frames(1);
        TZorMessageBox* box = dialog->GetPvpBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetLabel()->GetCaption(), GetHUDString("IDS_PVP_CONFIRM"));
        const std::size_t mark = SentSize();
        box->OnButtonClicked(box->GetButtonRecords().at(c.button));
        EXPECT_EQ(Payloads(DlgCharHead::kMsgPvpConfirm, mark), std::vector<std::vector<std::uint8_t>>{{c.answer}});
        EXPECT_TRUE(RuleActive(DlgCharHead::kPvpRule));
        Game(77);
        Frames(1);
        EXPECT_FALSE(RuleActive(DlgCharHead::kPvpRule));
    }
}

TEST_F(CharHeadTest, FollowerFrameCapsTheLevelAndDismissesOnlyOnYes) {
    DlgCharHead* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    Character({{34, 35}});
    Game(675, {"u64:9001", "obj:0", "u32:4", "u8:1", "u32:7003", "u8:6", "u32:0", "u8:0", "u32:40", "u32:600",
               "u32:800", "u64:77", "str:灵狐", "str:"});
    Game(289, {"u64:9001"});
    Frames(1);
    const DlgCharHead::Controls& ui = dialog->GetControls();
    EXPECT_TRUE(ui.m_pPnlPet->IsVisible());
    EXPECT_EQ(ui.m_pPetLevel->GetCaption(), L"30") << "the template's cap";
    EXPECT_EQ(ui.m_pProgessBarPetHP->GetProgress(), 600);
    EXPECT_EQ(ui.m_PicPetHead->GetBGStyle(), CHUDRes_Instance().GetBGStyle(3301)) << "the creature's head picture";
    EXPECT_EQ(dialog->GetFollowerMenu()->GetItem(0)->GetCaption(), L"灵狐");
    Character({{34, 12}});
    Game(291);
    Frames(1);
    EXPECT_EQ(ui.m_pPetLevel->GetCaption(), L"12");

    // Only Yes dismisses the follower. Deliberately: a box that goes without an answer (closed from
    // outside, or one that could not be shown) is no consent, and sending a follower away cannot be undone.
    std::size_t mark = SentSize();
    AnswerNext(1);
    dialog->OnFollowerMenuItem(1);
    EXPECT_TRUE(Payloads(288, mark).empty()) << "No keeps the follower";
    AnswerNext(0);
    dialog->OnFollowerMenuItem(1);
    const auto dismiss = Payloads(288, mark);
    ASSERT_EQ(dismiss.size(), 1u);
    ASSERT_EQ(dismiss[0].size(), 24u);
    EXPECT_EQ(dismiss[0][0] | dismiss[0][1] << 8, 9001) << "the follower";
    EXPECT_EQ(dismiss[0][8], 2) << "dismiss";

    Game(290);
    Frames(1);
    EXPECT_FALSE(ui.m_pPnlPet->IsVisible());
}

TEST_F(CharHeadTest, HangUpCountsDownToZero) {
    DlgCharHead* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    Game(344, {"u32:0", "u32:1000"});
    Game(259, {"u32:2", "u16:1", "item:id=25801,count=1,hangup=30,guid=HANG-1"});
    Game(82, {"str:HANG-1", "u32:1"});
    Frames(1);
    EXPECT_TRUE(AutoHangUp::IsCurrentItem("HANG-1"));
    EXPECT_EQ(AutoHangUp::RemainingSeconds(), 30);
    // An answer cut before its result is refused: the hang-up goes on.
    Game(82, {"str:HANG-1"});
    Frames(1);
    EXPECT_TRUE(AutoHangUp::IsCurrentItem("HANG-1"));
    Game(344, {"u32:0", "u32:1020"});
    Frames(1);
    EXPECT_EQ(AutoHangUp::RemainingSeconds(), 10);
    Game(344, {"u32:0", "u32:1031"});
    Frames(1);
    EXPECT_EQ(AutoHangUp::RemainingSeconds(), 0) << "never below 0";

    // Another result clears the state; an unknown item answers nothing either.
    Game(82, {"str:HANG-1", "u32:2"});
    Frames(1);
    EXPECT_FALSE(AutoHangUp::IsCurrentItem("HANG-1"));
    EXPECT_EQ(AutoHangUp::RemainingSeconds(), 0);
}

TEST_F(CharHeadTest, AMissingControlIsLoggedUnderItsMemberName) {
    ASSERT_TRUE(ReplaceInLayout("name=\"DlgChar_Head_Pic_Face\"", "name=\"DlgChar_Head_Pic_Gone\""));

    StartInWorld();
    EXPECT_EQ(FindWorldScreenDialog("DlgChar_Head"), nullptr);
    EXPECT_GE(LineIndex("Load Control Failed m_ui.m_pPicFace, File GuiInterfaces/DlgCharHead, Line "), 0);
}

TEST_F(CharHeadTest, TargetFrameFollowsTheSelection) {
    Start();
    // The frame shows objects the world has: the bandit's and the player's own.
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"player", "0", "0", "0"}, std::vector<std::string>{"object", "bandit", "at", "0", "0", "60"}}) {
        host::Scenario::Action action;
        action.verb = words[0];
        action.words.assign(words.begin() + 1, words.end());
        ASSERT_TRUE(host::Scenario::Run(*engine_, action));
    }
    Game(675, {"u64:9002", "obj:bandit", "u32:4", "u8:1", "u32:7001", "u8:3", "u32:0", "u8:0", "u32:18", "u32:1300",
               "u32:2000", "u64:0", "str:山贼", "str:"});
    Game(118, {"u64:9002"});
    Frames(1);
    ASSERT_NE(g_pDlgTarget, nullptr);
    EXPECT_EQ(g_pDlgTarget->GetTargetId(), 9002u);
    EXPECT_EQ(g_pDlgTarget->GetTargetName(), "山贼");
    EXPECT_TRUE(g_pDlgTarget->IsVisible());
    Game(118, {"u64:77"});
    Frames(1);
    EXPECT_EQ(g_pDlgTarget->GetTargetName(), "云中客") << "the player itself";
    Game(118, {"u64:0"});
    Frames(1);
    EXPECT_EQ(g_pDlgTarget->GetTargetId(), 0u);
    EXPECT_FALSE(g_pDlgTarget->IsVisible());
}

} // namespace
} // namespace shelltest
