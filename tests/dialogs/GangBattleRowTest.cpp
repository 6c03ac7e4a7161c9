// The rolling digit picture and the guild battle rows, loaded into a holder dialog on the world screen
// (nothing opens them yet), filled and drawn; the shell's widget class names and the integer power.
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <map>
#include <vector>

#include "common/PictureReferences.h"
#include "DialogFixture.h"
#include "GuiInterfaces/screens/DlgSystem.h"
#include "GuiInterfaces/common/IntPow.h"
#include "GuiInterfaces/pvp/PnlGangBattleItem.h"
#include "GuiInterfaces/items/PnlRollerPicture.h"
#include "GuiInterfaces/common/ShellWidgetClassName.h"
#include "GuiInterfaces/common/TZorMessageBox.h"
#include "datalayer/CGuildBattleSpec.h"
#include "datalayer/GameData.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDButton.h"
#include "hudlib/HUDLabel.h"
#include "hudlib/HUDPicture.h"
#include "hudlib/HUDStringTable.h"
#include "hudlib/HUDWidgetFactory.h"
#include "hudlib/HUDWidgetTypes.h"
#include "host/SoftwareFramebuffer.h"
#include "shell/EngineInterfaces.h"

namespace shelltest {
namespace {

constexpr std::uint32_t kOwnGang = 10;
constexpr std::uint32_t kOtherGang = 20;
constexpr std::uint32_t kThirdGang = 30;
constexpr std::uint32_t kNow = 1'800'000'000; // server seconds

class GangBattleRowTest : public DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // The engine reads texture files relative to the working folder, as the game does in its own.
        home_ = std::filesystem::current_path();
        std::filesystem::current_path(client_);
        StartInWorld();
        if (g_pDlgSystem) g_pDlgSystem->Show(0); // the system menu the start-up script opens
        holder_ = new CHUDDialog(nullptr, -1, HUD_RECT(HUD_POSITION(150, 120), HUD_SIZE(660, 330)));
        ASSERT_EQ(Active()->AddDialog(holder_), 1);
        holder_->SetSplitStyle(CHUDRes_Instance().GetSplitStyle(1000));
        holder_->Show(1);
        Game(552, {"u8:1", "u32:" + std::to_string(kOwnGang), "str:青龙帮", "u32:3", "i32:0", "i32:0"});
        Game(344, {"u32:0", "u32:" + std::to_string(kNow)});
        Frames(1);
    }
    void TearDown() override {
        DialogFixture::TearDown();
        std::filesystem::current_path(home_);
    }
    // Saved beside the test build for a look ("dialogs/<name>").
    void Screenshot(const std::string& name) {
        const std::string folder = std::string(ZOR_BINARY_DIR) + "/dialogs";
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(engine_->Framebuffer().SavePng(folder + "/" + name));
        ExpectPicturesMatchReferences("dialogs/" + name.substr(0, name.size() - 4), folder, {name});
    }
    template <class T>
    T* Load(const char* layout, int x, int y) {
        auto* panel = new T(holder_);
        EXPECT_EQ(CHUDWidgetFactory_Instance().LoadPanelUi(panel, layout), 1);
        panel->SetPos(HUD_POSITION(x, y));
        panel->Show(1);
        return panel;
    }
    static GuildBattleRecord Battle(std::uint32_t challenger, std::uint32_t challenged, std::int32_t state,
                                    std::uint32_t declaredAgo = 3600) {
        GuildBattleRecord b;
        b.challengerId = challenger;
        b.challengedId = challenged;
        b.declaredTime = kNow - declaredAgo;
        b.battleTime = kNow + 2 * 86400;
        b.modeId = 1;
        b.defenderId = challenged;
        b.state = state;
        b.winnerId = kOwnGang;
        b.gangName = "白虎堂";
        return b;
    }
    // The newest message box of the screen that is shown, or null.
    TZorMessageBox* ShownBox() const {
        return dynamic_cast<TZorMessageBox*>(Active()->FindDialogIf(
            [](CHUDWindow* w, void*) { return dynamic_cast<TZorMessageBox*>(w) && w->IsVisible(); }, nullptr, true));
    }
    static void Press(TZorMessageBox* box, std::int32_t button) {
        for (const auto& record : box->GetButtonRecords())
            if (record.buttonId == button) {
                const TZorMessageBox::ButtonRecord copy = record;
                box->OnButtonClicked(copy);
                return;
            }
    }

    CHUDDialog* holder_ = nullptr;
    std::filesystem::path home_;
};

// Which pictures show and in which style: -1 hidden.
std::vector<int> Styles(const PnlRollerPicture* roller) {
    std::vector<int> out;
    for (int position = 0; position < 3; ++position) {
        const CHUDPicture* picture = roller->GetPicture(position);
        int style = -1;
        if (picture->IsVisible())
            for (int id = 1100; id < 1120; ++id)
                if (picture->GetBGStyle() == CHUDRes_Instance().GetBGStyle(id)) style = id;
        out.push_back(style);
    }
    return out;
}

TEST_F(GangBattleRowTest, RollingDigitsShowValuesAndCountUp) {
    auto* roller = Load<PnlRollerPicture>("DlgItemSplit_SprPoint.xml", 30, 40);
    struct Case {
        int value;
        std::vector<int> styles;
    };
    const Case cases[] = {{0, {-1, -1, 1100}},       {7, {-1, -1, 1117}},      {105, {1111, 1100, 1105}},
                          {250, {1112, 1105, 1100}}, {40, {-1, 1114, 1100}},   {999, {1119, 1109, 1109}},
                          {1500, {1119, 1109, 1109}}, {-4, {-1, -1, 1100}}};
    for (const Case& c : cases) {
        roller->ShowValue(c.value);
        EXPECT_EQ(Styles(roller), c.styles) << c.value;
        // The shown digits stand centred in the panel, however many of them show.
        int left = roller->GetSize().width, right = 0;
        for (int position = 0; position < 3; ++position) {
            const CHUDPicture* picture = roller->GetPicture(position);
            if (!picture->IsVisible()) continue;
            left = std::min(left, picture->GetPos().x);
            right = std::max(right, picture->GetPos().x + picture->GetSize().width);
        }
        EXPECT_NEAR((left + right) / 2.0, roller->GetSize().width / 2.0, 1.0) << c.value;
    }

    roller->SetTarget(250);
    const float start = g_pLTClient->GetEngineTime();
    EXPECT_EQ(roller->GetShownValue(), 0);
    roller->Advance(start + 2.5f);
    EXPECT_EQ(roller->GetShownValue(), 125);
    roller->Advance(start + 5.0f);
    EXPECT_EQ(roller->GetShownValue(), 250);
    roller->Advance(start + 60.0f);
    EXPECT_EQ(roller->GetShownValue(), 250);
    // Drawing counts on by itself.
    roller->SetTarget(105);
    Frames(120);
    EXPECT_EQ(roller->GetShownValue(), 105);
}

TEST_F(GangBattleRowTest, BattleRowsShowTheirState) {
    Game(809, {"u32:2"}); // the deputy's right
    Frames(1);
    holder_->SetCaption(GetHUDString("IDS_DLG_GANGBATTLE_CAPTION"));
    auto* challenged = Load<PnlGangBattleItem>("DlgGangBattle_Item.xml", 20, 110);
    auto* challenger = Load<PnlGangBattleItem>("DlgGangBattle_Item.xml", 20, 150);
    auto* finished = Load<PnlGangBattleItem>("DlgGangBattle_Item.xml", 20, 190);
    auto* late = Load<PnlGangBattleItem>("DlgGangBattle_Item.xml", 20, 230);

    challenged->SetBattle(Battle(kOtherGang, kOwnGang, 0));
    EXPECT_EQ(challenged->GetLabel(0)->GetCaption(), L"白虎堂");
    EXPECT_EQ(challenged->GetLabel(1)->GetCaption(), L"据点战");
    EXPECT_EQ(challenged->GetLabel(2)->GetCaption(), L"防守");
    EXPECT_EQ(challenged->GetSplitStyle(), CHUDRes_Instance().GetSplitStyle(2124));
    EXPECT_EQ(challenged->GetResponseSeconds(), 86400u - 3600u);
    EXPECT_TRUE(challenged->GetAcceptButton()->IsVisible());
    EXPECT_TRUE(challenged->GetRefuseButton()->IsVisible());
    EXPECT_FALSE(challenged->GetEstate()->IsVisible());

    challenger->SetBattle(Battle(kOwnGang, kOtherGang, 0));
    EXPECT_EQ(challenger->GetSplitStyle(), CHUDRes_Instance().GetSplitStyle(2125));
    EXPECT_EQ(challenger->GetLabel(2)->GetCaption(), L"进攻");
    EXPECT_EQ(challenger->GetEstate()->GetCaption(), L"等待对方答复");
    EXPECT_FALSE(challenger->GetAcceptButton()->IsVisible());

    finished->SetBattle(Battle(kOwnGang, kOtherGang, 8));
    EXPECT_EQ(finished->GetEstate()->GetCaption(), L"胜利");
    EXPECT_EQ(finished->GetResponseSeconds(), 0u);

    // Declared a day and more ago: its count-down is spent (the time column stays empty), yet a battle still
    // waiting for the answer keeps offering accept and refuse; a late answer is the server's to judge.
    late->SetBattle(Battle(kThirdGang, kOwnGang, 0, 90000));
    EXPECT_EQ(late->GetResponseSeconds(), 0u);
    EXPECT_TRUE(late->GetAcceptButton()->IsVisible());
    EXPECT_TRUE(late->GetRefuseButton()->IsVisible());
    Frames(2);
    Screenshot("gang-battle-rows.png");

    // Accept: OK sends the answer with the other gang, the battle's time, mode and defender, for the battle
    // as the list holds it.
    g_pGuildBattleSpec->SetBattle(Battle(kOtherGang, kOwnGang, 0));
    challenged->GetAcceptButton()->Click();
    TZorMessageBox* box = ShownBox();
    ASSERT_NE(box, nullptr);
    std::size_t before = engine_->Sent().size();
    Press(box, kMessageBoxOk);
    ASSERT_EQ(engine_->Sent().size(), before + 1);
    const host::SentMessage& sent = engine_->Sent().back();
    EXPECT_EQ(sent.gameId, PnlGangBattleItem::kMsgBattleAction);
    const std::uint32_t when = kNow + 2 * 86400;
    const std::vector<std::uint8_t> expected = {1,
                                                kOtherGang, 0, 0, 0,
                                                static_cast<std::uint8_t>(when), static_cast<std::uint8_t>(when >> 8),
                                                static_cast<std::uint8_t>(when >> 16), static_cast<std::uint8_t>(when >> 24),
                                                1, 0,
                                                kOwnGang, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(sent.bytes.begin() + 8, sent.bytes.end()), expected);
    EXPECT_EQ(sent.flags, 1u);

    // A row that goes away closes its open question.
    late->GetAcceptButton()->Click();
    ASSERT_NE(ShownBox(), nullptr);
    holder_->RemoveChild(late);
    Frames(2);
    EXPECT_EQ(ShownBox(), nullptr);

    // Refusing at tier 1 asks with that tier's fee; without a right nothing is sent.
    Game(683, {"i32:1", "u8:0", "u16:0"});
    Game(809, {"u32:0"});
    Frames(1);
    challenged->GetRefuseButton()->Click();
    box = ShownBox();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->GetLabel()->GetCaption().find(L"20"), std::wstring::npos);
    before = engine_->Sent().size();
    Press(box, kMessageBoxOk);
    EXPECT_EQ(engine_->Sent().size(), before);

    // A challenged gang already fighting another battle sees no buttons.
    Game(683, {"i32:0", "u8:0", "u16:1", "u32:" + std::to_string(kOwnGang), "u32:" + std::to_string(kThirdGang),
               "u32:0", "u32:0", "u32:1", "u32:" + std::to_string(kThirdGang), "u32:6", "u32:0", "str:玄武门"});
    Frames(1);
    challenged->SetBattle(Battle(kOtherGang, kOwnGang, 0));
    EXPECT_FALSE(challenged->GetAcceptButton()->IsVisible());
    EXPECT_FALSE(challenged->GetRefuseButton()->IsVisible());
}

// No leading zeros; the first shown digit in its leading style, the others in the plain one; 0 alone as a
// plain unit digit. What is drawn follows: a hidden place looks like the place of a panel whose digits are
// all hidden, and the same style draws the same pixels wherever it stands.
TEST_F(GangBattleRowTest, RollingDigitsPicture) {
    const struct {
        int value;
        int styles[3]; // hundreds, tens, units; 0 hidden
    } rows[] = {
        {7, {0, 0, 1117}},
        {105, {1111, 1100, 1105}},
        {250, {1112, 1105, 1100}},
        {0, {0, 0, 1100}},
    };
    holder_->SetCaption(GetHUDString("IDS_DLG_ITEMSPLIT_CAPTION"));
    std::vector<PnlRollerPicture*> panels;
    for (int i = 0; i < 4; ++i) {
        panels.push_back(Load<PnlRollerPicture>("DlgItemSplit_SprPoint.xml", 30 + 90 * i, 60));
        panels.back()->ShowValue(rows[i].value);
    }
    // A fifth panel with every digit hidden: how an empty place looks.
    PnlRollerPicture* empty = Load<PnlRollerPicture>("DlgItemSplit_SprPoint.xml", 30 + 90 * 4, 60);
    for (int position = 0; position < 3; ++position) empty->GetPicture(position)->Show(0);
    Frames(2);

    const host::SoftwareFramebuffer& frame = engine_->Framebuffer();
    // The pixels under a screen rectangle, row by row.
    const auto pixels = [&frame](const HUD_RECT& r) {
        std::vector<std::uint32_t> out;
        for (int y = r.pos.y; y < r.pos.y + r.size.height; ++y)
            for (int x = r.pos.x; x < r.pos.x + r.size.width; ++x) {
                const host::Rgba p = frame.Pixel(x, y);
                out.push_back(std::uint32_t(p.r) | std::uint32_t(p.g) << 8 | std::uint32_t(p.b) << 16 |
                              std::uint32_t(p.a) << 24);
            }
        return out;
    };
    const auto blank = [&](int position) { return pixels(empty->GetPicture(position)->GetScreenRect()); };
    std::map<int, std::vector<std::uint32_t>> drawnByStyle;
    for (int i = 0; i < 4; ++i) {
        for (int position = 0; position < 3; ++position) {
            SCOPED_TRACE(testing::Message() << rows[i].value << " place " << position);
            CHUDPicture* picture = panels[i]->GetPicture(position);
            ASSERT_NE(picture, nullptr);
            const int style = rows[i].styles[position];
            EXPECT_EQ(picture->IsVisible() != 0, style != 0);
            const std::vector<std::uint32_t> drawn = pixels(picture->GetScreenRect());
            if (style == 0) {
                EXPECT_EQ(drawn, blank(position)) << "a hidden digit draws nothing";
                continue;
            }
            EXPECT_EQ(picture->GetBGStyle(), CHUDRes_Instance().GetBGStyle(style));
            EXPECT_NE(drawn, blank(position)) << "a shown digit is drawn";
            const auto [known, fresh] = drawnByStyle.emplace(style, drawn);
            if (!fresh) {
                EXPECT_EQ(drawn, known->second) << "style " << style << " draws alike everywhere";
            }
        }
    }
    EXPECT_NE(drawnByStyle.at(1100), drawnByStyle.at(1105)) << "different digits look different";

    // The picture shows the four numbers; the empty panel served the comparison only.
    empty->Show(0);
    Frames(2);
    Screenshot("rolling-digits.png");
}

TEST(ShellWidgetClassNames, NamesOfTheShellsOwnTypes) {
    EXPECT_EQ(GetShellWidgetClassName(42), nullptr);
    EXPECT_STREQ(GetShellWidgetClassName(43), "CHUDMap");
    EXPECT_STREQ(GetShellWidgetClassName(49), "CHUDSlot");
    EXPECT_STREQ(GetShellWidgetClassName(52), "CPnlShrink");
    EXPECT_EQ(GetShellWidgetClassName(53), nullptr);
    SetShellWidgetNameProvider(&GetShellWidgetClassName);
    EXPECT_STREQ(GetWidgetClassName(42), "CHUDWindow");
    EXPECT_STREQ(GetWidgetClassName(45), "CHUDModelPicture");
    EXPECT_STREQ(GetWidgetClassName(53), "CHUDWindow");
    SetShellWidgetNameProvider(nullptr);
}

TEST(IntPow, PowersAndInverses) {
    struct Case {
        std::int64_t base;
        int exponent;
        std::int64_t expected;
    };
    const Case cases[] = {{2, 0, 1}, {2, 10, 1024}, {3, 5, 243}, {-2, 3, -8}, {0, 0, 1}, {0, 3, 0},
                          {1, -4, 1}, {2, -1, 0}, {-1, -3, -1}, {0, -2, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(IntPow(c.base, c.exponent), c.expected) << c.base << "^" << c.exponent;
        EXPECT_EQ(IntPowF(c.base, c.exponent), static_cast<double>(c.expected));
    }
}

} // namespace
} // namespace shelltest
