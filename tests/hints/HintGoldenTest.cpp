// Golden markup of about twenty item tooltips (the test string table echoes each key with its values), each
// laid out as a rich document 200 wide without losing a paragraph. ZOR_UPDATE_GOLDENS=1 rewrites the files.
#include <gtest/gtest.h>

#include "game/items/AutoHangUp.h"
#include "GuiInterfaces/trade/DlgBusiness.h"
#include "GuiInterfaces/trade/DlgNpcShop.h"
#include "HintFixture.h"
#include "HintItems.h"
#include "common/GoldenMarkup.h"
#include "datalayer/CBusinessSpec.h"
#include "datalayer/CDataTemplate.h"
#include "datalayer/CGameStatusManage.h"
#include "game/hints/FellowHint.h"
#include "game/hints/ShopGoodsHint.h"
#include "game/hints/TemplateItemHint.h"

using namespace goldentest;
using namespace hinttest;

namespace {

// Sets up one world state and then reads many hints against it. The login, worn pieces, cooldown,
// stall item, shop and running incense come first, because the cases hand a hint only a template,
// a record or a flag and the rest has to reach it through shared game objects. Each case is a
// named lambda that builds a fresh hint and returns its text to CheckGoldens. The helpers cover
// the repeated ways to fill a hint, and cases with another record type build theirs in place. A
// change to the shared setup can therefore alter several goldens at once.
class HintGoldenTest : public HintFixture {
protected:
    std::string Template(std::int32_t id, const ItemAttributeRecord* source = nullptr) {
        ItemHint hint;
        hint.SetTemplate(g_pDataTemplate->GetItemTemplate(id));
        hint.SetSource(source);
        return TextOf(hint);
    }
    std::string Instance(const ItemInstanceRecord& item, int equipped = 0) {
        ItemInstanceHint hint;
        hint.SetInstance(&item);
        hint.SetEquipped(equipped);
        return TextOf(hint);
    }
    // Takes -1 as "keep the grade that follows from the trump record". Grade 0 is itself a case,
    // so the test below is >= 0 and not a plain truth check.
    std::string Talisman(int aptitude, int forcedGrade) {
        // The qualifier is needed: inside this class the plain name finds the two-argument member
        // and hides the namespace function.
        const TrumpRecord trump = hinttest::Talisman(aptitude);
        const ItemInstanceRecord item = TalismanItem();
        GradedTalismanHint hint;
        hint.SetInstance(&item);
        hint.SetTrump(&trump);
        if (forcedGrade >= 0) hint.ForceGrade(forcedGrade);
        hint.SetEquipped(1);
        return TextOf(hint);
    }
};

TEST_F(HintGoldenTest, TooltipsMatchTheirGoldenMarkupAndLayOutWhole) {
    Login(2, 2, 30, 50, 2);
    Wear({Piece(10101, 9.5f), Piece(10102, 50), Piece(10103, 0), Piece(10104, 0)});
    g_pRequtationSpec->SetReputation(1, 100);
    g_pTitelSpec->AddTitle(11);
    g_pMakeMaterialSpec->LearnRecipe(801);
    g_pStallSpec->AddStallItem(24001);
    // Template 20201 is read by both life_pill_cooling and template_item_own_time, so this
    // cooldown is in force for both.
    g_pItemDAO->SetItemCooldown(20201, 30, 12.5f);
    g_pBusinessSpec->sellFactors = {{2, 9.0f}, {3, 2.0f}};
    g_pGameStatusSpec->SetObjectStatus(77, 0, ItemHint::kBusinessTradeStatus, true);
    DlgBusiness business;
    business.SetMarketValue(2);
    DlgNpcShop shop;
    shop.Show(1);
    shop.SetRepairMode(true);
    // Runs under a guid other than the "incense-2" of the owned incense below, so that the
    // idle_incense_owned case describes an item that is not the one in use.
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

    CheckGoldens("hints", {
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
             return TextOf(hint);
         }},
        {"shop_goods",
         [&] {
             ShopGoodsHint hint;
             // The template id comes from the record itself (10102), so the hint's template and
             // its goods cannot drift apart when Goods() changes.
             hint.SetTemplate(g_pDataTemplate->GetItemTemplate(goods.itemTemplateId));
             hint.SetRecord(&goods);
             return TextOf(hint);
         }},
        {"template_item_own_time",
         [&] {
             TemplateItemHint hint;
             hint.SetTemplate(g_pDataTemplate->GetItemTemplate(timed.itemTemplateId));
             hint.SetRecord(&timed);
             return TextOf(hint);
         }},
        {"mana_tea_owned_used_up", [&] { return Instance(tea); }},
    });
    // The hang-up was started through the class, not through a local object, so it would outlive
    // this test body and still be running for later tests without this call.
    AutoHangUp::Stop();
}

} // namespace
