// Damaged menu files: mutated menu XML, deeply nested child menus and random bytes either build a menu
// or answer null; nothing crashes, and a built menu can be laid out, hovered and destroyed.
#include <gtest/gtest.h>

#include <string>

#include "Mutator.h"
#include "hudlib/HUDManager.h"
#include "hudlib/HUDMenu.h"
#include "hudlib/HUDMenuItem.h"
#include "hudlib/HUDWidgetFactory.h"
#include "common/HudFixture.h"

namespace {

const char* const kMenu = R"(<?xml version="1.0" encoding="UTF-8"?>
<ChildMenu id="500" name="Top">
  <MenuItem id="1" caption="IDS_A" tips="IDS_B"/>
  <MenuItem id="2" caption="IDS_B" interval="4">
    <ChildMenu id="501" name="Child">
      <MenuItem id="21" caption="IDS_A"/>
      <MenuItem id="22" caption="IDS_B"><ChildMenu id="502" name="Grand"><MenuItem id="221" caption="X"/></ChildMenu></MenuItem>
    </ChildMenu>
  </MenuItem>
</ChildMenu>)";

class MenuFileFuzz : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        CHUDManager_Instance().SetHUDFolder("HUD\\");
    }
    // Loads the text as a menu file; a menu that was built is exercised and deleted.
    void LoadAndUse(const std::string& text) {
        WriteFile("HUD/Menu.xml", text);
        CHUDMenu* menu = CHUDWidgetFactory_Instance().LoadMenu("Menu.xml");
        if (!menu) return;
        for (int i = 0; i < menu->GetItemCount(); ++i) {
            (void)GetMenuItemText(menu->GetItem(i));
            (void)menu->ItemFromPoint(menu->GetItemPos(menu->GetItem(i)));
        }
        menu->EnableAll(0);
        menu->SetFixedWidth(40);
        delete menu;
    }
};

TEST_F(MenuFileFuzz, MutatedMenusBuildOrAnswerNull) {
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        robustness::Mutator m(seed);
        LoadAndUse(m.Mutate(kMenu, 6));
    }
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        robustness::Mutator m(seed);
        const auto bytes = m.Bytes(static_cast<std::size_t>(m.Int(0, 400)));
        LoadAndUse(std::string(bytes.begin(), bytes.end()));
    }
}

TEST_F(MenuFileFuzz, DeepNestingIsRefused) {
    std::string text;
    const int depth = 100; // more than the factory's nesting limit
    for (int i = 0; i < depth; ++i) text += "<ChildMenu id=\"1\" name=\"m\"><MenuItem id=\"1\" caption=\"A\">";
    for (int i = 0; i < depth; ++i) text += "</MenuItem></ChildMenu>";
    WriteFile("HUD/Menu.xml", text);
    EXPECT_EQ(CHUDWidgetFactory_Instance().LoadMenu("Menu.xml"), nullptr);
}

TEST_F(MenuFileFuzz, GapsTallerThanAScreenAreIgnored) {
    // Two items with gaps of nearly 2^31 pixels used to overflow the menu's height.
    WriteFile("HUD/Menu.xml", R"(<ChildMenu id="500" name="Top">
  <MenuItem id="1" caption="A" interval="-1908874354"/>
  <MenuItem id="2" caption="B" interval="-1908874354"/>
  <MenuItem id="3" caption="C" interval="2000000000"/>
  <MenuItem id="4" caption="D" interval="4"/>
</ChildMenu>)");
    CHUDMenu* menu = CHUDWidgetFactory_Instance().LoadMenu("Menu.xml");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetItemCount(), 4);
    const int plain = menu->GetItem(0)->GetSize().height;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(menu->GetItem(i)->GetExtraHeight(), 0) << i;
    EXPECT_EQ(menu->GetItem(3)->GetExtraHeight(), 4);
    EXPECT_EQ(menu->GetItem(3)->GetSize().height, plain + 4);
    EXPECT_GE(menu->GetSize().height, 0);
    delete menu;
}

} // namespace
