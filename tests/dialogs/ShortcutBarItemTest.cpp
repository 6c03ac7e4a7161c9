// Items on the shortcut bar against the bag the scripted server fills: a bar entry stands for the bound or
// the unbound stock of its item, and its key uses a unit of that stock and no other.
#include "BagFixture.h"
#include "GuiInterfaces/combat/DlgShortcutBar.h"

namespace shelltest {
namespace {

class ShortcutBarItemTest : public BagFixture {};

constexpr std::int32_t kPill = 20001;
constexpr std::int32_t kBoundStock = 1 << 24;
// The engine command of the key '3', which uses bar slot 2.
constexpr std::uint32_t kKey3Command = 33;

TEST_F(ShortcutBarItemTest, AnItemEntryUsesOnlyTheStockItStandsFor) {
    StartWithBag(4, {});
    ASSERT_NE(g_pDlgShortcutBar, nullptr);
    const std::vector<std::string> bound = {"id=20001,count=2,flags=2"};
    const std::vector<std::string> unbound = {"id=20001,count=3"};
    const std::vector<std::string> both = {"id=20001,count=2,flags=2", "id=20001,count=3"};
    const std::vector<std::string> none = {};
    const struct {
        const char* name;
        const std::vector<std::string>& bag;
        bool boundEntry;
        int usedSlot; // the bag slot used, -1: none ("not in the bag")
    } cases[] = {
        {"bound units, bound entry", bound, true, 0},
        {"bound units, unbound entry", bound, false, -1},
        {"unbound units, bound entry", unbound, true, -1},
        {"unbound units, unbound entry", unbound, false, 0},
        {"both, bound entry", both, true, 0},
        {"both, unbound entry", both, false, 1},
        {"none, bound entry", none, true, -1},
        {"none, unbound entry", none, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Container(2, 4, c.bag);
        const std::int32_t id = kPill | (c.boundEntry ? kBoundStock : 0);
        Game(333, {"u16:1", "u8:2", "u8:1", "u32:" + std::to_string(id)});
        PromptsAfter(2);
        const std::size_t before = SentSize();
        engine_->Command(kKey3Command, {});
        const std::vector<std::string> prompts = PromptsAfter();
        const auto uses = SentFields(262, before);
        if (c.usedSlot < 0) {
            EXPECT_TRUE(uses.empty());
            EXPECT_EQ(prompts, std::vector<std::string>{"背包中没有该物品"});
        } else {
            EXPECT_TRUE(prompts.empty());
            ASSERT_EQ(uses.size(), 1u);
            ASSERT_GE(uses[0].size(), 2u);
            EXPECT_EQ(uses[0][0], 2);
            EXPECT_EQ(uses[0][1], c.usedSlot);
        }
    }
}

} // namespace
} // namespace shelltest
