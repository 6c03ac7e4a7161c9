// Golden markup of about twenty item tooltips (the test string table echoes each key with its values), each
// laid out as a rich document 200 wide without losing a paragraph. ZOR_UPDATE_GOLDENS=1 rewrites the files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "GuiInterfaces/AutoHangUp.h"
#include "GuiInterfaces/DlgBusiness.h"
#include "GuiInterfaces/DlgNpcShop.h"
#include "HintFixture.h"
#include "HintItems.h"
#include "datalayer/CBusinessSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGameStatusManage.h"
#include "game/hints/FellowHint.h"
#include "game/hints/ShopGoodsHint.h"
#include "game/hints/TemplateItemHint.h"
#include "game/richtext/RichDocument.h"
#include "game/richtext/RichMarkup.h"

using namespace hinttest;

namespace {

std::string GoldenPath(const std::string& name) {
    return std::string(ZOR_SOURCE_DIR) + "/tests/hints/golden/" + name + ".txt";
}

// One paragraph a line, so that a changed line shows as one line of the diff.
std::string Readable(const std::string& markup) {
    std::string out = markup;
    for (std::size_t at = 0; (at = out.find("</Paragraph>", at)) != std::string::npos;) {
        at += 12;
        out.insert(at, "\n");
    }
    return out;
}

std::size_t Count(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = text.find(piece, at)) != std::string::npos; at += piece.size()) ++n;
    return n;
}

class HintGoldenTest : public HintFixture {
protected:
    std::string Template(std::int32_t id, const ItemAttributeRecord* source = nullptr) {
        ItemHint hint;
        hint.SetTemplate(g_pDataTemplate->GetItemTemplate(id));
        hint.SetSource(source);
        std::string out;
        return *hint.GetText(&out);
    }
    std::string Instance(const ItemInstanceRecord& item, int equipped = 0) {
        ItemInstanceHint hint;
        hint.SetInstance(&item);
        hint.SetEquipped(equipped);
        std::string out;
        return *hint.GetText(&out);
    }
    std::string Talisman(int aptitude, int forcedGrade) {
        const TrumpRecord trump = hinttest::Talisman(aptitude);
        const ItemInstanceRecord item = TalismanItem();
        GradedTalismanHint hint;
        hint.SetInstance(&item);
        hint.SetTrump(&trump);
        if (forcedGrade >= 0) hint.ForceGrade(forcedGrade);
        hint.SetEquipped(1);
        std::string out;
        return *hint.GetText(&out);
    }
};

TEST_F(HintGoldenTest, TooltipsMatchTheirGoldenMarkupAndLayOutWhole) {
    Login(2, 2, 30, 50, 2);
    Wear({Piece(10101, 9.5f), Piece(10102, 50), Piece(10103, 0), Piece(10104, 0)});
    g_pRequtationSpec->SetReputation(1, 100);
    g_pTitelSpec->AddTitle(11);
    g_pMakeMaterialSpec->LearnRecipe(801);
    g_pStallSpec->AddStallItem(24001);
    g_pItemDAO->SetItemCooldown(20201, 30, 12.5f);
    g_pBusinessSpec->sellFactors = {{2, 9.0f}, {3, 2.0f}};
    g_pGameStatusSpec->SetObjectStatus(77, 0, ItemHint::kBusinessTradeStatus, true);
    DlgBusiness business;
    business.SetMarketValue(2);
    DlgNpcShop shop;
    shop.Show(1);
    shop.SetRepairMode(true);
    AutoHangUp::Start("incense-1", 0, 0);

    const ItemAttributeRecord helmSource = HelmSource();
    const ItemInstanceRecord helm = HelmInstance();
    const TemplateItemRecord timed{20201, 7200};
    const ShopGoodsRecord goods = Goods();
    const PartnerRecord fox = Fox();
    ItemInstanceRecord snack, incense, stone, tea;
    snack.templateId = 24801;
    incense.templateId = 25801;
    incense.hangUpSeconds = 5400;
    incense.guid = "incense-2";
    stone.templateId = 24201;
    stone.mapId = 2003002; // instance 3002 of map 3
    stone.posX = 120.7f;
    stone.posZ = -33.2f;
    tea.templateId = 20202;
    tea.availableValue = 0;

    struct Case {
        const char* name;
        std::function<std::string()> build;
    };
    const Case cases[] = {
        {"suited_helm_template", [&] { return Template(10101, &helmSource); }},
        {"suited_helm_instance", [&] { return Instance(helm, 1); }},
        {"ruby_jewel", [&] { return Template(30101); }},
        {"life_pill_cooling", [&] { return Template(20201); }},
        {"mana_tea_over_time", [&] { return Template(20202); }},
        {"energy_flask", [&] { return Template(20601); }},
        {"spell_book", [&] { return Template(20501); }},
        {"gift_box", [&] { return Template(21201); }},
        {"trade_silk", [&] { return Template(23701); }},
        {"sealed_amulet", [&] { return Template(22001); }},
        {"mixing_charm", [&] { return Template(25301); }},
        {"mail_pattern_recipe", [&] { return Template(23901); }},
        {"looping_recipe", [&] { return Template(23902); }},
        {"partner_snack_owned", [&] { return Instance(snack); }},
        {"stall_permit", [&] { return Template(24001); }},
        {"loud_horn", [&] { return Template(25401); }},
        {"idle_incense_owned", [&] { return Instance(incense); }},
        {"partner_collar", [&] { return Template(25101); }},
        {"old_letter", [&] { return Template(26401); }},
        {"fox_partner_item", [&] { return Template(24701); }},
        {"homing_stone_owned", [&] { return Instance(stone); }},
        {"talisman_grade0", [&] { return Talisman(2000, 0); }},
        {"talisman_grade7", [&] { return Talisman(2000, -1); }},
        {"talisman_grade12", [&] { return Talisman(2000, 12); }},
        {"fox_partner",
         [&] {
             FellowHint hint;
             hint.SetTemplate(g_pDataTemplate->GetItemTemplate(24701));
             hint.SetFellow(&fox);
             std::string out;
             return *hint.GetText(&out);
         }},
        {"shop_goods",
         [&] {
             ShopGoodsHint hint;
             hint.SetTemplate(g_pDataTemplate->GetItemTemplate(goods.itemTemplateId));
             hint.SetRecord(&goods);
             std::string out;
             return *hint.GetText(&out);
         }},
        {"template_item_own_time",
         [&] {
             TemplateItemHint hint;
             hint.SetTemplate(g_pDataTemplate->GetItemTemplate(timed.itemTemplateId));
             hint.SetRecord(&timed);
             std::string out;
             return *hint.GetText(&out);
         }},
        {"mana_tea_owned_used_up", [&] { return Instance(tea); }},
    };
    const bool update = std::getenv("ZOR_UPDATE_GOLDENS") != nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string markup = c.build();
        ASSERT_FALSE(markup.empty());
        const std::string text = Readable(markup);
        if (update) {
            std::ofstream(GoldenPath(c.name), std::ios::binary) << text;
        } else {
            std::ifstream in(GoldenPath(c.name), std::ios::binary);
            ASSERT_TRUE(in) << "no golden file";
            std::stringstream golden;
            golden << in.rdbuf();
            EXPECT_EQ(text, golden.str());
        }
        RichDocument doc(nullptr, 1, HUD_RECT(0, 0, 200, 0));
        ASSERT_EQ(doc.AppendMarkup(RichMarkup_Open(1) + markup + RichMarkup_Close(1)), 1);
        EXPECT_EQ(doc.GetParagraphs().size(), Count(markup, "<Paragraph>")) << "a paragraph was rejected";
    }
    AutoHangUp::Stop();
}

} // namespace
