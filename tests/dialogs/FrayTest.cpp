// The durability figure driven by the equipment messages: the levels at their edges, both gloves coloured
// by one worn item, a bag update leaving the figure alone, a repaired set hiding it, and the worn-item
// notices with a count the message cannot hold.
#include "DialogFixture.h"
#include "GuiInterfaces/character/DlgFray.h"
#include "datalayer/CItemDAO.h"
#include "datalayer/PayloadCodec.h"
#include "datalayer/GameData.h"
#include "engine/ILTClient.h"
#include "engine/LTMessage.h"
#include "game/screens/FindWorldScreenDialog.h"
#include "hudlib/CHUDRes.h"
#include "hudlib/HUDPicture.h"
#include "shell/DataLayer.h"
#include "shell/EngineInterfaces.h"

namespace shelltest {
namespace {

class FrayTest : public DialogFixture {
protected:
    DlgFray* Start() {
        StartInWorld();
        auto* dialog = dynamic_cast<DlgFray*>(FindWorldScreenDialog("Dlg_Equipment_Life"));
        EXPECT_NE(dialog, nullptr);
        DataLayer_Instance().Subscribe(196, NewDataLayerMessageHandler(this, &FrayTest::OnPrompt));
        Game(3, {"u16:1", "u32:77", "str:云中客", "str:", "str:", "str:"});
        return dialog;
    }
    void SetUp() override {
        DialogFixture::SetUp();
        host::Scenario::SetItemWriter(&DataLayerWriteItemField);
    }
    void TearDown() override {
        if (engine_) DataLayer_Instance().Unsubscribe(196, this);
        DialogFixture::TearDown();
        host::Scenario::SetItemWriter(nullptr);
    }
    int OnPrompt(std::uint32_t, engine::MessageReader* reader) {
        const engine::HSTRING text = reader->TakeEngineString();
        const char* chars = g_pLTClient->EngineStringText(text);
        prompts.emplace_back(chars ? chars : "");
        g_pLTClient->ReleaseEngineString(text);
        return 1;
    }
    // The nine equipment slots (container 1) with the durabilities given (-1: empty), items of 100 at most.
    void Equip(const std::vector<int>& durability) {
        static const char* const templates[] = {"10001", "10201", "0", "10202", "10203", "10204", "10205", "10206", "10207"};
        std::vector<std::string> fields = {"u32:1", "u16:9"};
        for (std::size_t slot = 0; slot < 9; ++slot) {
            const int d = slot < durability.size() ? durability[slot] : 100;
            if (d < 0 || std::string(templates[slot]) == "0") {
                fields.push_back("item:id=0");
                continue;
            }
            fields.push_back("item:id=" + std::string(templates[slot]) + ",count=1,durability=" + std::to_string(d) +
                             ",guid=EQ-" + std::to_string(slot));
        }
        Game(259, fields);
        Frames(1);
    }
    std::vector<std::string> prompts;
};

TEST_F(FrayTest, LevelsAtTheirEdges) {
    Start();
    struct Case {
        int durability;
        int level;
    };
    for (const Case c : {Case{30, 1}, Case{31, 0}, Case{11, 1}, Case{10, 2}, Case{0, 2}, Case{100, 0}}) {
        Equip({100, c.durability});
        EXPECT_EQ(DlgFray::GetDurabilityLevel(g_pItemDAO->GetItem(1, 1)), c.level) << c.durability;
    }
    EXPECT_EQ(DlgFray::GetDurabilityLevel(nullptr), 0);
}

TEST_F(FrayTest, WornGlovesColourBothPicturesAndRepairHidesTheFigure) {
    DlgFray* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    CHUDRes& res = CHUDRes_Instance();
    Equip({100, 100, -1, 100, 100, 25});
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(dialog->GetPart(3)->GetBGStyle(), res.GetBGStyle(1000105));
    EXPECT_EQ(dialog->GetPart(4)->GetBGStyle(), res.GetBGStyle(1000138));
    EXPECT_EQ(dialog->GetPart(0)->GetBGStyle(), res.GetBGStyle(DlgFray::kNormalStyle));

    Equip({5});
    EXPECT_EQ(dialog->GetPart(8)->GetBGStyle(), res.GetBGStyle(1000120)) << "a broken weapon";
    EXPECT_EQ(dialog->GetPart(3)->GetBGStyle(), res.GetBGStyle(DlgFray::kNormalStyle));

    // A bag update does not touch the figure; the next equipment update after the repair hides it.
    Game(259, {"u32:2", "u16:1", "item:id=10001,count=1,durability=100"});
    Frames(1);
    EXPECT_TRUE(dialog->IsVisible());
    Equip({100});
    EXPECT_FALSE(dialog->IsVisible());
}

TEST_F(FrayTest, WornItemNotices) {
    DlgFray* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    Equip({0, 25, -1, 8, 100});
    prompts.clear();
    Game(249, {"u32:5", "str:EQ-1", "str:EQ-3", "str:EQ-0", "str:EQ-4", "str:NO-SUCH-ITEM"});
    Frames(2);
    EXPECT_EQ(prompts, (std::vector<std::string>{"你的装备[玄铁盔]耐久度过低，请尽快修理",
                                                 "你的装备[玄铁护肩]即将损坏，请尽快修理",
                                                 "你的装备[青锋剑]已经损坏，请修理后再使用"}));

    // A count beyond what the message holds stops the handler before any notice.
    prompts.clear();
    Game(249, {"u32:4000000000", "str:EQ-1"});
    Game(249, {"u32:3", "str:EQ-1"});
    Frames(2);
    EXPECT_TRUE(prompts.empty());
}

} // namespace
} // namespace shelltest
